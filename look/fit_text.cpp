#include "look/fit_text.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

QString shown_text(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int room_of(QWidget *w)
{
    const int width = std::min(w->width(), w->maximumWidth());
    if (auto *label = qobject_cast<QLabel *>(w)) {
        const QMargins m = label->contentsMargins();
        return width - m.left() - m.right() - 2 * label->margin() - std::max(label->indent(), 0);
    }
    if (auto *button = qobject_cast<QPushButton *>(w)) {
        QStyleOption opt;
        opt.initFrom(button);
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, button);
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, button);
        int room = width - 2 * frame - margin;
        if (!button->icon().isNull())
            room -= button->iconSize().width() + 4;
        return room;
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        return combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo)
            .width();
    }
    return -1;
}

int need_of(QWidget *w, const QFont &font)
{
    const QFontMetrics fm(font);
    if (auto *label = qobject_cast<QLabel *>(w))
        return fm.horizontalAdvance(shown_text(label->text()));
    if (auto *button = qobject_cast<QPushButton *>(w))
        return fm.horizontalAdvance(shown_text(button->text()));
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        return widest;
    }
    return 0;
}

} // namespace

void fit_text(QWidget *widget)
{
    const char *const key = "zeb_form_font";
    if (!widget->property(key).isValid())
        widget->setProperty(key, widget->font());
    const QFont form = widget->property(key).value<QFont>();
    if (widget->font() != form)
        widget->setFont(form);
    const int room = room_of(widget);
    if (room < 0 || form.pointSizeF() <= 0)
        return;
    QFont font = form;
    while (need_of(widget, font) > room && font.pointSizeF() > 6.5)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font != form)
        widget->setFont(font);
}
