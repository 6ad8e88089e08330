// The telescope commands, their replies and the password field.
#include "app/zeb_obj_list.h"

#include "app/status_bar.h"
#include "objects/diagnostics.h"
#include "telescope/error_text.h"
#include "telescope/replies.h"
#include "ui_zeb_obj_list.h"

#include <QTimer>

void ZEB_Obj_List::on_zeb_send_btn_clicked()
{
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
    link.passwd = ui->zeb_passwd_edt->text().simplified();
    if (link.passwd.length() > 1)
        request_state();
}

void ZEB_Obj_List::on_zeb_passwd_edt_editingFinished()
{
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
    bar->notice(status_text);
    log_error(log_text);
}

void ZEB_Obj_List::zeb_send_finish()
{
    // Errors are reported and released by zeb_send_error before finished() comes.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != send_reply)
        return;
    QByteArray body;
    Error_facts facts = error_facts(reply, true);
    const bool readable = reply_readable(reply, body, facts);
    release_reply(send_reply);
    show_position();
    if (!readable) {
        report_network_error(facts);
        return;
    }
    const Command_reading r = read_command_reply(body);
    for (const QString &line : r.lines) {
        // Each line keeps the line end it came with; nothing is added, except to a line that is
        // withheld whole.
        QString out = service_text(line, link.passwd, false);
        if (out != line && line.endsWith(QLatin1Char('\n')))
            out += QLatin1Char('\n');
        log_text(out);
    }
    if (!r.lines.isEmpty()) {
        // The reply is what the observer asked for: each of its two lines stays its full time.
        bar->notice(service_text(r.lines.first(), link.passwd));
        stat_msg = service_text(r.queued, link.passwd);
    } else {
        bar->finish(); // the waiting for it is over
    }
    if (r.state_ok)
        link.state_ok = *r.state_ok;
}
