// The night on record: what the link sent and heard goes into tonight's log, and the log
// window shows it and takes the observer's notes.
#include "app/zeb_obj_list.h"

#include "app/settings.h"
#include "app/status_bar.h"
#include "build_config.h"
#include "night/night_record.h"
#include "night/zeb_log.h"
#include "ui_zeb_obj_list.h"

#include <QPushButton>

namespace {

// The log names a command the same in every language and version: the buttons' texts change
// with both.
QString logged_command(const QString &cmd)
{
    if (cmd == QLatin1String("Slew"))
        return QStringLiteral("Send and Point");
    return cmd; // "Send", "Stop"
}

QString reply_state(std::optional<bool> state_ok)
{
    if (!state_ok)
        return QString();
    return *state_ok ? QStringLiteral("State=Ok") : QStringLiteral("State not Ok");
}

} // namespace

void ZEB_Obj_List::setup_night_log()
{
    night_record = new Night_record(night_log_folder(),
        // A watching screen sends nothing: the night is the observer's program's to keep.
        night_log_enabled() && !link.watch_only(), ZEB_SETTLE_LIMIT_ARCSEC, this);
    // Every password the program knows stays out of the file, the one being typed included.
    night_record->set_passwords([this] {
        return QStringList { default_password(), link.state().passwd,
            ui->zeb_passwd_edt->text().simplified() };
    });
    connect(night_record, &Night_record::failed, this, [this](const QString &reason) {
        bar->notice(tr("The night log cannot be written: %1").arg(reason));
    });
    Night_record *r = night_record;
    // The link tells the other events of a command by its button's text.
    const auto command_of = [this](const QString &button) {
        const auto name = [](const QPushButton *b) { return b->text().remove(QLatin1Char('&')); };
        if (button == name(ui->zeb_slew_btn))
            return QStringLiteral("Send and Point");
        if (button == name(ui->zeb_send_btn))
            return QStringLiteral("Send");
        if (button == name(ui->zeb_stop_btn))
            return QStringLiteral("Stop");
        return button;
    };
    connect(&link, &ZEB_link::host_taken, r, &Night_record::host_taken);
    connect(&link, &ZEB_link::polling_stopped, r, &Night_record::polling_stopped);
    connect(&link, &ZEB_link::level_changed, r, &Night_record::level_changed);
    connect(&link, &ZEB_link::command_sent, r, [r](const Sent_command &c) {
        const QString offsets = c.off_a.isEmpty() && c.off_z.isEmpty()
            ? QString()
            : c.off_a + QLatin1Char(' ') + c.off_z;
        r->command_sent(logged_command(c.cmd), c.name, c.ra, c.dec, c.epoch, offsets);
    });
    connect(&link, &ZEB_link::command_replied, r,
        [r, command_of](const QString &button, const QStringList &lines, const QString &,
            std::optional<bool> state_ok) {
            r->command_replied(command_of(button), lines.value(0), reply_state(state_ok));
        });
    connect(&link, &ZEB_link::command_refused, r,
        [r, command_of](const QString &button, const QString &text) {
            r->command_refused(command_of(button), text);
        });
    connect(&link, &ZEB_link::command_abandoned, r,
        [r, command_of](
            const QString &button, const QString &) { r->command_abandoned(command_of(button)); });
    connect(&link, &ZEB_link::request_failed, r,
        [r, command_of](const Error_report &report, Error_kind kind, bool command_channel,
            const QString &button) {
            // A state request that fails shows in the log as a gap, once it lasts.
            if (!command_channel)
                return;
            if (kind == Error_kind::timed_out)
                r->command_timed_out(command_of(button));
            else
                r->command_failed(command_of(button), report.status);
        });
    connect(&link, &ZEB_link::state_replied, r,
        [r](bool good, const QString &mode, const Telescope_position &p, int next_poll_ms) {
            r->state_read(good, mode, p.tel_ra, p.tel_dec, next_poll_ms);
        });
    r->started(QStringLiteral("ZEB_Obj_List " ZEB_VERSION));
}

ZEB_log *ZEB_Obj_List::log_window()
{
    if (log_win)
        return log_win;
    log_win = new ZEB_log(nullptr);
    log_win->set_record(night_record);
    // As every other window: it closes with Quit, carries the keys and counts among the windows
    // whose closing may end the run.
    carry_keys(log_win);
    log_win->installEventFilter(this);
    return log_win;
}

void ZEB_Obj_List::on_actionZEB_Log_triggered()
{
    log_window()->setVisible(!log_window()->isVisible());
}

void ZEB_Obj_List::on_actionLog_note_triggered()
{
    log_window()->open_for_note();
}
