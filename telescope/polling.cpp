// State polling and the state display: the state label, the level and the command buttons.
#include "app/zeb_obj_list.h"

#include "app/night_palette.h"
#include "sky/zeb_sky.h"
#include "telescope/protocol.h"
#include "telescope/reply_guard.h"
#include "ui_zeb_obj_list.h"

#include <QTimer>

#include <cstdio>

void ZEB_Obj_List::zeb_get_timer()
{
    poll_by_timer = true;
    request_state();
}

void ZEB_Obj_List::on_zeb_get_btn_clicked()
{
    want_coords = true;
    request_state();
}

void ZEB_Obj_List::on_zeb_get_offset_btn_clicked()
{
    want_offsets = true;
    request_state();
}

void ZEB_Obj_List::zeb_get_finish()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    const bool old_ok = state_ok;
    state_ok = false;
    QString message = QStringLiteral("State=Err");
    // When the error slot has released the request already, the reply is no longer held here.
    const bool held = reply && reply == get_reply;

    if (held && reply->error() == QNetworkReply::NoError) {
        Reply_guard *guard = Reply_guard::of(reply);
        const State_reading r = read_state_reply(guard ? guard->take_body() : reply->readAll());
        message = r.message;
        for (const int level : r.levels)
            apply_level(level);
        if (r.sidereal_time)
            sidereal_time = *r.sidereal_time;
        if (r.a)
            telescope->azimuth = tel_a = *r.a;
        if (r.z)
            telescope->zenith_dist = tel_z = *r.z;
        if (r.va)
            tel_va = *r.va;
        if (r.vz)
            tel_vz = *r.vz;
        if (r.off_a)
            off_a = *r.off_a;
        if (r.off_z)
            off_z = *r.off_z;
        if (r.ra2000) {
            tel_ra = *r.ra2000;
            telescope->ra = ra_from_text(tel_ra);
        }
        if (r.dec2000) {
            tel_dec = *r.dec2000;
            telescope->dec = dec_from_text(tel_dec);
        }
        if (r.mode)
            tel_mode = *r.mode;
        state_ok = r.state_ok;

        telescope->empty = false;
        sky_win->repaint_if_ready();

        if (poll_by_timer) {
            get_interval
                = next_poll_interval(get_interval, tel_mode, tel_va, tel_vz, state_ok, shown_mode);
            poll_by_timer = false;
            get_timer->start(get_interval);
        }
    }
    if (held)
        release_reply(get_reply);

    if (state_ok) {
        state_age.restart();
        if (tel_mode != shown_mode) {
            const Label_colors colors = mode_label_colors(tel_mode);
            set_label_colors(ui->zeb_state_lab, colors.text, colors.back);
            show_state_word(tel_mode);
            shown_mode = tel_mode;
        }
        if (want_coords) {
            set_object(QString(), tel_ra, tel_dec, QStringLiteral("2000.0"));
            want_coords = false;
        }
        if (want_offsets) {
            ui->zeb_offa_edt->setText(QStringLiteral("%1").arg(off_a, 0, 'f', 1));
            ui->zeb_offz_edt->setText(QStringLiteral("%1").arg(off_z, 0, 'f', 1));
            want_offsets = false;
        }
        if (telescope_moving(tel_mode, tel_va, tel_vz))
            view_timer->start(view_interval);
        if (!old_ok) {
            std::fprintf(stdout, "ZEB read Ok! \n");
            std::fflush(stdout);
        }
        return;
    }

    statusBar()->showMessage(message);
    stat_msg.clear();
    QTimer::singleShot(3000, this, &ZEB_Obj_List::zeb_show_stat_msg);
    estimate_sidereal_time();
    if (old_ok) {
        std::fprintf(stdout, "stime=%s\n", ra_to_text(sidereal_time).toUtf8().constData());
        std::fflush(stdout);
        std::fprintf(stdout, "%s\n", message.toUtf8().constData());
        std::fflush(stdout);
    }
    const Label_colors unknown = unknown_label_colors();
    set_label_colors(ui->zeb_state_lab, unknown.text, unknown.back);
    shown_mode = tel_mode = QStringLiteral("Unknown");
    show_state_word(tel_mode);
    ui->zeb_level_lab->setText(tr("Passwd Level = ? "));
    passwd_level = 0;
    set_command_buttons(false, false, false);
}

void ZEB_Obj_List::apply_level(int level)
{
    if (level == passwd_level)
        return;
    passwd_level = level;
    ui->zeb_level_lab->setText(tr("Passwd Level = %1 ").arg(level));
    std::fprintf(stdout, "Passwd Level = %d\n", level);
    std::fflush(stdout);
    const Command_buttons buttons = command_buttons_for_level(level);
    set_command_buttons(buttons.send, buttons.stop, buttons.slew);
}

void ZEB_Obj_List::set_command_buttons(bool send, bool stop, bool slew)
{
    const QPair<QPushButton *, bool> states[]
        = { { ui->zeb_send_btn, send }, { ui->zeb_stop_btn, stop }, { ui->zeb_slew_btn, slew } };
    for (const auto &state : states) {
        state.first->setEnabled(state.second);
        // Every bad reply greys the buttons again; restyling a button that already has the
        // style only fills the toolkit's pixmap cache, a little more at each poll.
        const QString style = button_text_style(state.second);
        if (state.first->styleSheet() != style)
            state.first->setStyleSheet(style);
    }
}

void ZEB_Obj_List::show_state_word(const QString &word)
{
    // The word comes from the control service as it was sent; it is never markup.
    ui->zeb_state_lab->setTextFormat(Qt::PlainText);
    ui->zeb_state_lab->setText(word);
}

void ZEB_Obj_List::zeb_view_timer()
{
    if (!state_ok || !telescope_moving(tel_mode, tel_va, tel_vz))
        return;
    const double t = state_age.elapsed() / 1000.0;
    telescope->azimuth = tel_a + tel_va * t;
    telescope->zenith_dist = tel_z + tel_vz * t;
    sky_win->repaint_if_ready();
    view_timer->start(view_interval);
}

void ZEB_Obj_List::zeb_show_stat_msg()
{
    if (stat_msg.isEmpty()) {
        statusBar()->clearMessage();
        return;
    }
    statusBar()->showMessage(stat_msg);
    stat_msg.clear();
    QTimer::singleShot(3000, this, &ZEB_Obj_List::zeb_show_stat_msg);
}

void ZEB_Obj_List::restart_polling(int ms)
{
    if (!get_timer->isActive())
        return;
    get_timer->stop();
    get_interval = ms;
    poll_by_timer = false;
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
