// The two request channels to the control service: state and command.
#include "app/zeb_obj_list.h"

#include "app/status_bar.h"
#include "objects/diagnostics.h"
#include "telescope/error_text.h"
#include "telescope/query.h"
#include "telescope/reply_guard.h"
#include "ui_zeb_obj_list.h"

#include <QNetworkRequest>

static_assert(net_code::none == QNetworkReply::NoError, "toolkit error codes moved");
static_assert(
    net_code::remote_closed == QNetworkReply::RemoteHostClosedError, "toolkit error codes moved");
static_assert(
    net_code::canceled == QNetworkReply::OperationCanceledError, "toolkit error codes moved");

QNetworkReply *ZEB_Obj_List::issue_get(const QUrl &url)
{
    QNetworkRequest request(url);
    // The silence is timed by the guard: the toolkit's own transfer time-out runs on a coarse
    // timer, which cut "10 s" at about 9.6 s.
    // Asked for, the toolkit would inflate a compressed reply before the size cap sees it.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt (5.15 and 6 alike) re-sends a GET once when the connection closes before the answer and
    // offers no way to opt out of it for one request; the manual says so for the commands.
    QNetworkReply *reply = net_manager.get(request);
    // The guard connects first, so that it has read the data before finished() reaches us.
    new Reply_guard(reply, request_deadline, transfer_timeout, max_reply_bytes);
    return reply;
}

void ZEB_Obj_List::request_state()
{
    if (web_host->isEmpty() || get_reply)
        return; // the callers' flags stay set; the reply in flight serves them
    if (link.polling) {
        // Whoever asks, this reply is now what keeps polling alive.
        get_timer->stop();
        link.poll_by_timer = true;
    }
    get_reply
        = issue_get(request_url(*web_host, state_program_path, state_query_items(link.passwd)));
    connect(get_reply, &QNetworkReply::finished, this, &ZEB_Obj_List::zeb_get_finish);
    connect(get_reply, &QNetworkReply::errorOccurred, this, &ZEB_Obj_List::zeb_get_error);
}

QString ZEB_Obj_List::take_typed_password()
{
    // An emptied field refuses the command but keeps the password the state requests use, so
    // that the level does not drop to 1 behind the observer's back ("Set" empties it on purpose).
    const QString typed = ui->zeb_passwd_edt->text().simplified();
    if (!typed.isEmpty())
        link.passwd = typed;
    return typed;
}

void ZEB_Obj_List::send_stop()
{
    withdraw_pointing_question(); // a Yes given after a Stop must not move the telescope
    if (send_reply) {
        // A slow service must not swallow a Stop: the reply still owed is given up.
        log_error(QStringLiteral("ZEB command reply abandoned: Stop goes out"));
        abort_reply(send_reply);
    }
    const QString typed = take_typed_password();
    const Command_items built = stop_query_items(typed);
    if (built.refusal != Command_refusal::none) {
        refuse_command(tr("Empty ZEB password!"), refusal_log_text(built.refusal, {}));
        return;
    }
    issue_command(built.items, ui->zeb_stop_btn);
}

void ZEB_Obj_List::issue_command(const Query_items &items, QPushButton *button)
{
    send_reply = issue_get(request_url(*web_host, command_program_path, items));
    connect(send_reply, &QNetworkReply::finished, this, &ZEB_Obj_List::zeb_send_finish);
    connect(send_reply, &QNetworkReply::errorOccurred, this, &ZEB_Obj_List::zeb_send_error);
    command_in_flight = button->text().remove(QLatin1Char('&'));
    show_position();
}

void ZEB_Obj_List::send_command(const QString &command)
{
    const QString typed = take_typed_password();
    QPushButton *button = command == QLatin1String("Slew") ? ui->zeb_slew_btn : ui->zeb_send_btn;
    if (send_reply) {
        // One command at a time: the observer is told that this one did not go.
        refuse_command(tr("%1 not sent: %2 is still waiting for its reply")
                           .arg(button->text().remove(QLatin1Char('&')), command_in_flight),
            QStringLiteral("ZEB command not sent, another is waiting: ") + command);
        return;
    }
    Command_form form;
    form.passwd = typed;
    form.ra = ui->zeb_ra_edt->text().simplified();
    form.dec = ui->zeb_decl_edt->text().simplified();
    form.epoch = ui->zeb_epoch_edt->text().simplified();
    form.name = ui->zeb_obj_edt->text().simplified();
    form.off_a = ui->zeb_offa_edt->text().simplified();
    form.off_z = ui->zeb_offz_edt->text().simplified();
    // A coordinate the form's reader refuses (marked red) is never sent, whatever the pattern
    // below would let through.
    for (QLineEdit *edit : { ui->zeb_ra_edt, ui->zeb_decl_edt }) {
        if (edit->text().trimmed().isEmpty() || check_coord_field(edit))
            continue;
        refuse_command(tr("Not sent: %1").arg(bar->currentMessage()),
            refusal_log_text(
                edit == ui->zeb_ra_edt ? Command_refusal::wrong_ra : Command_refusal::wrong_dec,
                form));
        return;
    }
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
    case Command_refusal::wrong_epoch:
        refuse_command(
            tr("Not sent: the epoch \"%1\" is no year from 1950 to 2098 (J2000 is taken as 2000.0)")
                .arg(form.epoch),
            refusal_log_text(built.refusal, form));
        return;
    case Command_refusal::none:
        break;
    }
    if (command == QLatin1String("Slew")
        && !point_without_asking(form.name, form.ra, form.dec, built.items))
        return;
    issue_command(built.items, button);
}

void ZEB_Obj_List::release_reply(QNetworkReply *&channel)
{
    QNetworkReply *reply = channel;
    channel = nullptr;
    reply->disconnect(this); // finished() and the error signal, the only two we connect
    reply->close();
    reply->deleteLater();
}

void ZEB_Obj_List::drop_reply(QNetworkReply *&channel)
{
    // From its own error signal: closing it there would have the toolkit report it once more.
    QNetworkReply *reply = channel;
    channel = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
}

void ZEB_Obj_List::abort_reply(QNetworkReply *&channel)
{
    if (!channel)
        return;
    QNetworkReply *reply = channel;
    drop_reply(channel); // disconnected first: its abort reports nothing
    reply->abort();
    show_position(); // a command given up is no longer on its way
}

bool ZEB_Obj_List::reply_readable(QNetworkReply *reply, QByteArray &body, Error_facts &facts)
{
    Reply_guard *guard = Reply_guard::of(reply);
    body = guard ? guard->take_body() : reply->readAll();
    Reply_head head;
    head.http_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool known = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known)
        head.length = length;
    head.content_encoding = reply->rawHeader("Content-Encoding");
    switch (judge_reply(head, body.size())) {
    case Reply_problem::none:
        return true;
    case Reply_problem::status:
        facts.kind = Error_kind::status;
        break;
    case Reply_problem::encoded:
        facts.kind = Error_kind::encoded;
        break;
    case Reply_problem::truncated:
        facts.kind = Error_kind::truncated;
        break;
    }
    body.clear(); // none of it is applied
    return false;
}

Error_facts ZEB_Obj_List::error_facts(QNetworkReply *reply, bool command_channel) const
{
    const Reply_guard *guard = Reply_guard::of(reply);
    Error_facts f;
    f.command_channel = command_channel;
    f.code = reply->error();
    f.kind = classify_error(f.code, guard ? guard->fault() : Reply_fault::none);
    f.toolkit_text = reply->errorString();
    f.url = reply->url();
    f.http_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    f.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    f.content_encoding = reply->rawHeader("Content-Encoding");
    f.web_host = *web_host;
    f.passwd = link.passwd;
    return f;
}
