// The two request channels to the control service: state and command.
#include "app/zeb_obj_list.h"

#include "telescope/protocol.h"
#include "telescope/reply_guard.h"
#include "ui_zeb_obj_list.h"

#include <QNetworkRequest>

QNetworkReply *ZEB_Obj_List::issue_get(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(transfer_timeout);
    QNetworkReply *reply = net_manager.get(request);
    // The guard connects first, so that it has read the data before finished() reaches us.
    new Reply_guard(reply, request_deadline, max_reply_bytes);
    return reply;
}

void ZEB_Obj_List::request_state()
{
    if (web_host->isEmpty() || get_reply)
        return; // the callers' flags stay set; the reply in flight serves them
    get_reply = issue_get(request_url(*web_host, state_program_path, state_query_items(passwd)));
    connect(get_reply, &QNetworkReply::finished, this, &ZEB_Obj_List::zeb_get_finish);
    connect(get_reply, &QNetworkReply::errorOccurred, this, &ZEB_Obj_List::zeb_get_error);
}

void ZEB_Obj_List::send_stop()
{
    if (send_reply)
        return;
    passwd = ui->zeb_passwd_edt->text().simplified();
    const Command_items built = stop_query_items(passwd);
    if (built.refusal != Command_refusal::none) {
        refuse_command(tr("Empty ZEB password!"), refusal_log_text(built.refusal, {}));
        return;
    }
    send_reply = issue_get(request_url(*web_host, command_program_path, built.items));
    connect(send_reply, &QNetworkReply::finished, this, &ZEB_Obj_List::zeb_send_finish);
    connect(send_reply, &QNetworkReply::errorOccurred, this, &ZEB_Obj_List::zeb_send_error);
}

void ZEB_Obj_List::send_command(const QString &command)
{
    passwd = ui->zeb_passwd_edt->text().simplified();
    if (send_reply)
        return;
    Command_form form;
    form.passwd = passwd;
    form.ra = ui->zeb_ra_edt->text().simplified();
    form.dec = ui->zeb_decl_edt->text().simplified();
    form.epoch = ui->zeb_epoch_edt->text().simplified();
    form.name = ui->zeb_obj_edt->text().simplified();
    form.off_a = ui->zeb_offa_edt->text().simplified();
    form.off_z = ui->zeb_offz_edt->text().simplified();
    const Command_items built = send_query_items(form, command);
    switch (built.refusal) {
    case Command_refusal::empty_password:
        refuse_command(tr("Empty ZEB password!"), refusal_log_text(built.refusal, form));
        return;
    case Command_refusal::wrong_ra:
        refuse_command(tr("Wrong or Empty R.A.!"), refusal_log_text(built.refusal, form));
        return;
    case Command_refusal::wrong_dec:
        refuse_command(tr("Wrong or Empty Decl."), refusal_log_text(built.refusal, form));
        return;
    case Command_refusal::none:
        break;
    }
    if (command == QLatin1String("Slew") && !confirm_pointing(form.name, form.ra, form.dec))
        return;
    send_reply = issue_get(request_url(*web_host, command_program_path, built.items));
    connect(send_reply, &QNetworkReply::finished, this, &ZEB_Obj_List::zeb_send_finish);
    connect(send_reply, &QNetworkReply::errorOccurred, this, &ZEB_Obj_List::zeb_send_error);
}

void ZEB_Obj_List::release_reply(QNetworkReply *&channel)
{
    QNetworkReply *reply = channel;
    channel = nullptr;
    reply->disconnect(this); // finished() and the error signal, the only two we connect
    reply->close();
    delete_reply_later(reply);
}

void ZEB_Obj_List::delete_reply_later(QNetworkReply *reply)
{
    if (!boxed_replies.contains(reply))
        reply->deleteLater();
}
