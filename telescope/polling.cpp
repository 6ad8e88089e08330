// State polling and the state display: the state label, the level and the command buttons.
#include "app/zeb_obj_list.h"

#include "app/status_bar.h"
#include "look/night_palette.h"
#include "objects/diagnostics.h"
#include "sky/zeb_sky.h"
#include "telescope/error_text.h"
#include "telescope/reply_effects.h"
#include "ui_zeb_obj_list.h"

#include <QTimer>

void ZEB_Obj_List::zeb_get_timer()
{
    link.poll_by_timer = true;
    request_state();
}

void ZEB_Obj_List::on_zeb_get_btn_clicked()
{
    link.want_coords = true;
    request_state();
}

void ZEB_Obj_List::on_zeb_get_offset_btn_clicked()
{
    link.want_offsets = true;
    request_state();
}

void ZEB_Obj_List::zeb_get_finish()
{
    // Errors are reported and released by zeb_get_error before finished() comes; a reply that
    // reaches us is the one in flight and came without an error from the toolkit.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != get_reply)
        return;
    QByteArray body;
    Error_facts facts = error_facts(reply, false);
    if (!reply_readable(reply, body, facts)) {
        release_reply(get_reply);
        report_network_error(facts);
        return;
    }
    release_reply(get_reply);

    const State_reading r = read_state_reply(body);
    const State_step step = apply_state_reading(link, r);
    for (const int level : step.new_levels)
        show_level(level);
    if (r.sidereal_time) {
        // The clock runs on from the reply's value; a reply without one leaves it running.
        sidereal_time = *r.sidereal_time;
        restart_sidereal_clock();
    }
    telescope->empty = false;
    if (step.next_poll_ms)
        get_timer->start(*step.next_poll_ms);

    if (step.good) {
        state_age.restart();
        if (step.label)
            show_label(*step.label);
        if (step.fill_coords)
            set_object(
                QString(), link.position.tel_ra, link.position.tel_dec, QStringLiteral("2000.0"));
        if (step.offsets) {
            ui->zeb_offa_edt->setText(step.offsets->first);
            ui->zeb_offz_edt->setText(step.offsets->second);
        }
        if (step.start_view_timer)
            view_timer->start(view_interval);
        if (step.log_read_ok) {
            log_line(QStringLiteral("ZEB read Ok! "));
        }
        // The field, the telescope record and the map, from what this reply left: the map is
        // asked once, as the objects stand at the reply's sidereal time.
        show_position(true);
        close_error_box();
        return;
    }

    // A routine message: it waits behind a message about what the observer did, and a command
    // reply's second line still to come stays queued.
    bar->routine(step.status);
    estimate_sidereal_time();
    restart_sidereal_clock();
    if (step.log_went_bad) {
        log_line(QStringLiteral("stime=") + ra_to_text(sidereal_time));
        log_line(step.message);
    }
    show_unknown_state();
    show_position(true);
}

void ZEB_Obj_List::show_level(int level, bool logged)
{
    ui->zeb_level_lab->setText(
        level > 0 ? tr("Passwd Level = %1 ").arg(level) : tr("Passwd Level = ? "));
    show_command_buttons();
    // The log says what the label says, once for each change.
    if (!logged || level == logged_level)
        return;
    logged_level = level;
    log_line(level > 0 ? QStringLiteral("Passwd Level = %1").arg(level)
                       : QStringLiteral("Passwd Level = ?"));
}

void ZEB_Obj_List::show_command_buttons()
{
    const Command_buttons buttons = buttons_of(link, host_chosen());
    const QPair<QPushButton *, bool> states[] = { { ui->zeb_send_btn, buttons.send },
        { ui->zeb_stop_btn, buttons.stop }, { ui->zeb_slew_btn, buttons.slew } };
    for (const auto &state : states) {
        state.first->setEnabled(state.second);
        // Every bad reply greys the buttons again; restyling a button that already has the
        // style only fills the toolkit's pixmap cache, a little more at each poll.
        const QString style = button_text_style(state.second);
        if (state.first->styleSheet() != style)
            state.first->setStyleSheet(style);
    }
}

void ZEB_Obj_List::show_label(const Label_look &look)
{
    set_label_colors(ui->zeb_state_lab, look.colors.text, look.colors.back);
    // The word comes from the control service as it was sent; it is never markup.
    ui->zeb_state_lab->setTextFormat(Qt::PlainText);
    ui->zeb_state_lab->setText(look.text);
}

void ZEB_Obj_List::show_unknown_state()
{
    show_label(unknown_look());
    show_level(0);
}

void ZEB_Obj_List::zeb_view_timer()
{
    if (!link.state_ok
        || !telescope_moving(link.tel_mode, link.position.tel_va, link.position.tel_vz))
        return;
    // The marker moves on along the reported rates; the field keeps what was reported.
    show_position();
    view_timer->start(view_interval);
}

// The bar's message has had its time: the queued line of a command reply follows for its own
// time, otherwise what waited behind it, or nothing.
void ZEB_Obj_List::zeb_show_stat_msg()
{
    if (stat_msg.isEmpty()) {
        bar->finish();
        return;
    }
    bar->notice(stat_msg);
    stat_msg.clear();
}

void ZEB_Obj_List::restart_polling(int ms)
{
    if (!get_timer->isActive())
        return;
    get_timer->stop();
    link.get_interval = ms;
    link.poll_by_timer = false;
    get_timer->start(ms);
}

void ZEB_Obj_List::set_label_colors(
    QLabel *label, const QString &text_color, const QString &back_color)
{
    const QString text_name = label_colour(label, "zeb_day_text", text_color, true);
    const QString back_name = label_colour(label, "zeb_day_back", back_color, false);
    QPalette palette = label->palette();
    const QColor text
        = text_name.isNull() ? palette.color(QPalette::WindowText) : QColor(text_name);
    const QColor back = back_name.isNull() ? palette.color(QPalette::Window) : QColor(back_name);
    if (palette.color(QPalette::WindowText) == text && palette.color(QPalette::Window) == back)
        return;
    palette.setBrush(QPalette::WindowText, QBrush(text));
    palette.setBrush(QPalette::Window, QBrush(back));
    label->setPalette(palette);
}
