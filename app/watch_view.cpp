#include "app/watch_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *big_label(QWidget *parent, const char *name, double scale)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * scale);
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

ZEB_watch::ZEB_watch(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ZEB_watch"));
    auto *layout = new QVBoxLayout(this);
    mode_lab = big_label(this, "zeb_watch_mode_lab", 5.0);
    mode_lab->setAutoFillBackground(true);
    lead_lab = big_label(this, "zeb_watch_lead_lab", 2.5);
    place_lab = big_label(this, "zeb_watch_place_lab", 2.5);
    age_lab = big_label(this, "zeb_watch_age_lab", 2.0);
    layout->addWidget(mode_lab, 2);
    layout->addWidget(lead_lab, 1);
    layout->addWidget(place_lab, 1);
    layout->addWidget(age_lab, 1);
    resize(900, 520);
    retranslate();
}

void ZEB_watch::retranslate()
{
    setWindowTitle(tr("ZEB Watch"));
    place_lab->setText(
        ra_text.isEmpty() ? QString() : tr("R.A. %1   Decl. %2 (J2000)").arg(ra_text, dec_text));
}

void ZEB_watch::show_mode(const QString &word, const QPalette &colours)
{
    QPalette p = mode_lab->palette();
    p.setColor(QPalette::WindowText, colours.color(QPalette::WindowText));
    p.setColor(QPalette::Window, colours.color(QPalette::Window));
    mode_lab->setPalette(p);
    mode_lab->setText(word);
}

void ZEB_watch::show_position(
    const QString &lead, const QString &age, bool alarm, const QString &ra, const QString &dec)
{
    lead_lab->setText(lead);
    age_lab->setText(age);
    QPalette p = palette();
    if (alarm)
        p.setColor(QPalette::WindowText, QColor(QStringLiteral("Red")));
    age_lab->setPalette(p);
    ra_text = ra;
    dec_text = dec;
    retranslate();
}
