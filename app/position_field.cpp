// The position field under the password row: the telescope's last reported position, the sidereal
// time, the state's age and a command on its way; and the sky view's telescope marker, which
// follows the same rule of when a state is current.
#include "app/status_bar.h"
#include "app/zeb_obj_list.h"

#include "app/watch_view.h"
#include "sky/zeb_sky.h"
#include "telescope/position_report.h"
#include "ui_zeb_obj_list.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

void ZEB_Obj_List::setup_position_field()
{
    // In the form's free room under the password row, not in the status bar: the bar is as
    // narrow as the form, and the position, the sidereal time and the age together fill it, so
    // that every message pushed them aside or was cut by them. Here they are always in sight, and
    // every message has the whole bar.
    QWidget *box = ui->groupBox_3;
    ui->formLayout_10->activate();
    const QRect passwd_row(
        ui->zeb_passwd_edt->mapTo(box, QPoint(0, 0)), ui->zeb_passwd_edt->size());
    const QRect form = ui->formLayoutWidget->geometry();
    // Three lines of the window's font fit under the row with half the form's row spacing.
    const int top = passwd_row.bottom() + 1 + ui->formLayout_10->verticalSpacing() / 2;
    auto *field = position_field = new QWidget(box);
    field->setObjectName(QStringLiteral("zeb_position_field"));
    field->setGeometry(form.left(), top, form.width(), box->height() - top - 4);
    // The window's plain font, not the box's bold italic title font.
    field->setFont(font());
    auto *layout = new QVBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    position_lead_lab = new QLabel(field);
    position_lead_lab->setObjectName(QStringLiteral("zeb_position_lead_lab"));
    position_age_lab = new QLabel(field);
    position_age_lab->setObjectName(QStringLiteral("zeb_position_age_lab"));
    position_command_lab = new QLabel(field);
    position_command_lab->setObjectName(QStringLiteral("zeb_position_command_lab"));
    for (QLabel *label : { position_lead_lab, position_age_lab, position_command_lab }) {
        label->setTextFormat(Qt::PlainText);
        label->setFixedHeight(label->fontMetrics().height());
        layout->addWidget(label);
    }
    layout->addStretch(1);

    position_field_timer = new QTimer(this);
    position_field_timer->setInterval(1000);
    // Not a slot: the window's slots are what its menus, buttons and fields connect to, and a
    // timer's tick is none of those.
    connect(position_field_timer, &QTimer::timeout, this, [this] {
        link.sidereal_clock().advance();
        // The objects stand where the sky has turned them to; the map paints them afresh where
        // that moved what it draws.
        show_position(sky_win->isVisible());
    });
    position_field_timer->start();
    show_position();
}

void ZEB_Obj_List::show_position(bool repaint_sky)
{
    const Position_facts facts = link.position_facts();
    const Position_field_text shown = position_field_text(facts);
    position_lead_lab->setText(shown.lead);
    position_age_lab->setText(shown.age);
    if (watch_win) {
        watch_win->show_position(
            shown.lead, shown.age, shown.alarm, facts.position.tel_ra, facts.position.tel_dec);
    }
    // Until its reply or its deadline, whatever the status bar shows meanwhile.
    const QString waiting = link.command_waiting();
    // Cut at a word with a mark, as the status bar cuts its texts, never mid-letter; whole in
    // its tooltip.
    const QString command
        = waiting.isEmpty() ? QString() : tr("%1: sent, waiting for the reply").arg(waiting);
    position_command_lab->setText(elided_whole_words(
        command, position_command_lab->fontMetrics(), position_command_lab->width()));
    position_command_lab->setToolTip(command);
    QPalette palette = position_lead_lab->palette();
    if (shown.alarm)
        palette.setColor(QPalette::WindowText, QColor(QStringLiteral("Red")));
    if (position_age_lab->palette().color(QPalette::WindowText)
        != palette.color(QPalette::WindowText))
        position_age_lab->setPalette(palette);

    // The telescope record is what the map draws; it is placed here and nowhere else, from the
    // link's one position.
    const Horizontal_position at = marker_position(facts);
    const bool moved = at.azimuth != telescope->azimuth || at.zenith_dist != telescope->zenith_dist;
    telescope->azimuth = at.azimuth;
    telescope->zenith_dist = at.zenith_dist;
    telescope->ra = ra_from_text(facts.position.tel_ra);
    telescope->dec = dec_from_text(facts.position.tel_dec);
    // One repaint at most, and none when the map would look the same.
    const Telescope_marker marker = telescope_marker(facts);
    if (marker != sky_win->telescope_marker())
        sky_win->set_telescope_marker(marker);
    else if (moved || repaint_sky)
        sky_win->repaint_if_ready();
}
