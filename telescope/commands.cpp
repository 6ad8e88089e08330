// The telescope commands, their replies and the password field.
#include "app/zeb_obj_list.h"

#include "telescope/protocol.h"
#include "telescope/reply_guard.h"
#include "ui_zeb_obj_list.h"

#include <QTimer>

#include <cstdio>

void ZEB_Obj_List::on_zeb_send_btn_clicked()
{
    // With no host set, the click neither sends anything nor touches the polling.
    if (web_host->isEmpty())
        return;
    send_command(QStringLiteral("Send"));
    restart_polling(1000);
}

void ZEB_Obj_List::on_zeb_slew_btn_clicked()
{
    if (web_host->isEmpty())
        return;
    send_command(QStringLiteral("Slew"));
    restart_polling(600);
}

void ZEB_Obj_List::on_zeb_stop_btn_clicked()
{
    if (web_host->isEmpty())
        return;
    // Stop has its own sender instead of going through send_command() as Send and Slew do.
    send_stop();
    restart_polling(600);
}

void ZEB_Obj_List::on_zeb_clear_btn_clicked()
{
    ui->zeb_obj_edt->clear();
    ui->zeb_ra_edt->clear();
    ui->zeb_decl_edt->clear();
    ui->zeb_epoch_edt->clear();
    ui->zeb_offa_edt->setText(QStringLiteral("0.0"));
    ui->zeb_offz_edt->setText(QStringLiteral("0.0"));
}

void ZEB_Obj_List::on_zeb_passwd_set_btn_clicked()
{
    // simplified() trims the ends and folds inner runs of white space, so "a  b" is kept as "a b".
    // An empty or one-character entry still replaces passwd, but asks for no state.
    passwd = ui->zeb_passwd_edt->text().simplified();
    if (passwd.length() > 1)
        request_state();
}

void ZEB_Obj_List::on_zeb_passwd_edt_editingFinished()
{
    // Qt emits editingFinished on Return and on loss of focus, so leaving the field also takes the
    // password over.
    on_zeb_passwd_set_btn_clicked();
}

void ZEB_Obj_List::on_zeb_show_pass_btn_pressed()
{
    ui->zeb_passwd_edt->setEchoMode(QLineEdit::Normal);
}

void ZEB_Obj_List::on_zeb_show_pass_btn_released()
{
    ui->zeb_passwd_edt->setEchoMode(QLineEdit::Password);
}

void ZEB_Obj_List::refuse_command(const QString &status_text, const QString &log_text)
{
    statusBar()->showMessage(status_text);
    std::fprintf(stderr, "%s\n", log_text.toUtf8().constData());
    std::fflush(stderr);
}

void ZEB_Obj_List::zeb_send_finish()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    // sender() is null when no signal made the call; a reply other than the current send_reply
    // must not be read or released here.
    if (!reply || reply != send_reply)
        return; // the error slot has released it already
    if (reply->error() == QNetworkReply::NoError) {
        Reply_guard *guard = Reply_guard::of(reply);
        const Command_reading r = read_command_reply(guard ? guard->take_body() : reply->readAll());
        for (const QString &line : r.lines) {
            // Each line keeps the line end it came with; nothing is added.
            std::fprintf(stdout, "%s", line.toUtf8().constData());
            std::fflush(stdout);
        }
        if (!r.lines.isEmpty()) {
            statusBar()->showMessage(r.lines.first());
            // Stored before the timer starts, since zeb_show_stat_msg() runs three seconds later,
            // leaving the first line visible until then.
            stat_msg = r.queued;
            QTimer::singleShot(3000, this, &ZEB_Obj_List::zeb_show_stat_msg);
        }
        // A reply that yields no state leaves the previous state_ok standing.
        if (r.state_ok)
            state_ok = *r.state_ok;
    }
    release_reply(send_reply);
}
