#include "telescope/core/zeb_link.h"

#include "objects/diagnostics.h"
#include "objects/zeb_object.h"
#include "telescope/core/reply_guard.h"
#include "telescope/replies.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <cmath>

static_assert(net_code::none == QNetworkReply::NoError, "toolkit error codes moved");
static_assert(
    net_code::remote_closed == QNetworkReply::RemoteHostClosedError, "toolkit error codes moved");
static_assert(
    net_code::canceled == QNetworkReply::OperationCanceledError, "toolkit error codes moved");

namespace {

// The link's texts are the main window's: the observer reads them there.
QString window_text(const char *text)
{
    return QCoreApplication::translate("ZEB_Obj_List", text);
}

} // namespace

ZEB_link::ZEB_link(QObject *parent)
    : QObject(parent)
    , poll_timer(new QTimer(this))
    , step_timer(new QTimer(this))
{
    qRegisterMetaType<Sent_command>();
    qRegisterMetaType<Telescope_position>();
    qRegisterMetaType<Label_look>();
    qRegisterMetaType<Error_report>();
    qRegisterMetaType<Error_kind>();
    poll_timer->setSingleShot(true);
    poll_timer->setInterval(link.get_interval);
    connect(poll_timer, &QTimer::timeout, this, &ZEB_link::poll);
    step_timer->setSingleShot(true);
    step_timer->setInterval(view_interval);
    connect(step_timer, &QTimer::timeout, this, &ZEB_link::view_tick);
    age.start();
}

ZEB_link::~ZEB_link()
{
    // Aborting a reply emits finished(), which must reach no one any more.
    for (QNetworkReply *reply : manager.findChildren<QNetworkReply *>()) {
        reply->disconnect(this);
        reply->abort();
    }
    poll_timer->stop();
    step_timer->stop();
}

void ZEB_link::set_password(const QString &passwd)
{
    if (!watching)
        link.passwd = passwd;
}

void ZEB_link::take_typed_password(const QString &typed)
{
    if (!typed.isEmpty() && !watching)
        link.passwd = typed;
}

Position_facts ZEB_link::position_facts() const
{
    Position_facts facts;
    facts.host_chosen = host_chosen();
    facts.state_ok = link.state_ok;
    facts.state_age_ms = age.elapsed();
    facts.poll_interval_ms = link.get_interval;
    facts.mode = link.tel_mode;
    facts.sidereal_time = sidereal_time;
    facts.position = link.position;
    return facts;
}

QString ZEB_link::command_waiting() const
{
    return command_reply ? command_in_flight : QString();
}

// The web host

void ZEB_link::take_host(const QString &text)
{
    if (text == host)
        return;
    // A late reply of the previous host must not be shown as the new host's.
    const bool was_waiting = state_reply != nullptr;
    abort_reply(state_reply);
    if (command_reply) {
        // The command went out; whether it was taken is not known, and the observer must know
        // that its answer will not come.
        const QString note
            = window_text(QT_TRANSLATE_NOOP("ZEB_Obj_List", "the reply of %1 to %2 was abandoned"))
                  .arg(host, command_in_flight);
        log_error(QStringLiteral("ZEB command reply abandoned: the web host changed"));
        const QString button = command_in_flight;
        abort_reply(command_reply);
        emit command_abandoned(button, note);
    }
    host = text;
    // What the previous host said is no state of this one.
    link.position = Telescope_position();
    emit host_taken(host);
    emit position_changed(false);
    if (was_waiting && link.polling && !poll_timer->isActive())
        poll_timer->start(link.get_interval);
}

void ZEB_link::start_polling()
{
    // A fresh start: what the previous request still owes is not waited for.
    abort_reply(state_reply);
    if (host.length() <= 1) {
        link.polling = false; // an empty host stops every request
        poll_timer->stop();
        emit polling_stopped();
        emit position_changed(false);
        return;
    }
    link.polling = true;
    link.poll_by_timer = false;
    link.get_interval = 1000;
    poll_timer->start(1000);
    emit polling_started(host);
    emit position_changed(false);
}

// Requests

QNetworkReply *ZEB_link::issue_get(const QUrl &url)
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
    QNetworkReply *reply = manager.get(request);
    // The guard connects first, so that it has read the data before finished() reaches us.
    new Reply_guard(reply, deadline_ms, silence_ms, max_reply_bytes);
    return reply;
}

void ZEB_link::request_state()
{
    if (host.isEmpty() || state_reply)
        return; // the callers' flags stay set; the reply in flight serves them
    if (link.polling) {
        // Whoever asks, this reply is now what keeps polling alive.
        poll_timer->stop();
        link.poll_by_timer = true;
    }
    state_reply = issue_get(request_url(host, state_program_path, state_query_items(link.passwd)));
    QNetworkReply *reply = state_reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { state_finished(reply); });
    connect(reply, &QNetworkReply::errorOccurred, this, [this, reply] { state_error(reply); });
}

void ZEB_link::poll()
{
    link.poll_by_timer = true;
    request_state();
}

void ZEB_link::ask_coords()
{
    link.want_coords = true;
    request_state();
}

void ZEB_link::ask_offsets()
{
    link.want_offsets = true;
    request_state();
}

void ZEB_link::restart_polling(int ms)
{
    if (!poll_timer->isActive())
        return;
    poll_timer->stop();
    link.get_interval = ms;
    link.poll_by_timer = false;
    poll_timer->start(ms);
}

void ZEB_link::view_tick()
{
    if (!link.state_ok
        || !telescope_moving(link.tel_mode, link.position.tel_va, link.position.tel_vz))
        return;
    // The marker moves on along the reported rates; the field keeps what was reported.
    emit position_changed(false);
    step_timer->start(view_interval);
}

void ZEB_link::state_finished(QNetworkReply *reply)
{
    // Errors are reported and released by state_error before finished() comes; a reply that
    // reaches us is the one in flight and came without an error from the toolkit.
    if (!reply || reply != state_reply)
        return;
    QByteArray body;
    Error_facts facts = error_facts(reply, false);
    if (!reply_readable(reply, body, facts)) {
        release_reply(state_reply);
        report_network_error(facts);
        return;
    }
    release_reply(state_reply);

    const State_reading r = read_state_reply(body);
    const State_step step = apply_state_reading(link, r);
    for (const int level : step.new_levels)
        tell_level(level);
    if (r.sidereal_time)
        clock.take(*r.sidereal_time); // a reply without one leaves the clock running
    if (step.next_poll_ms)
        poll_timer->start(*step.next_poll_ms);

    if (step.good) {
        age.restart();
        if (step.label)
            emit mode_changed(*step.label);
        if (step.fill_coords)
            emit coords_reported(link.position.tel_ra, link.position.tel_dec);
        if (step.offsets)
            emit offsets_reported(step.offsets->first, step.offsets->second);
        if (step.start_view_timer)
            step_timer->start(view_interval);
        if (step.log_read_ok)
            log_line(QStringLiteral("ZEB read Ok! "));
        // The field, the telescope record and the map, from what this reply left: the map is
        // asked once, as the objects stand at the reply's sidereal time.
        emit position_changed(true);
        emit state_replied(true, link.tel_mode, link.position, link.get_interval);
        return;
    }

    emit state_lost(step.status);
    clock.estimate();
    if (step.log_went_bad) {
        log_line(QStringLiteral("stime=") + ra_to_text(sidereal_time));
        log_line(step.message);
    }
    tell_level(0);
    emit position_changed(true);
    emit state_replied(false, link.tel_mode, link.position, link.get_interval);
}

void ZEB_link::tell_level(int level)
{
    emit level_changed(level);
    // The log says what the label says, once for each change.
    if (level == logged_level)
        return;
    logged_level = level;
    log_line(level > 0 ? QStringLiteral("Passwd Level = %1").arg(level)
                       : QStringLiteral("Passwd Level = ?"));
}

// Commands

bool ZEB_link::refuse_while_waiting(const QString &button, const QString &command)
{
    if (!command_reply)
        return false;
    refuse_command(button,
        window_text(
            QT_TRANSLATE_NOOP("ZEB_Obj_List", "%1 not sent: %2 is still waiting for its reply"))
            .arg(button, command_in_flight),
        QStringLiteral("ZEB command not sent, another is waiting: ") + command);
    return true;
}

void ZEB_link::refuse_command(
    const QString &button, const QString &status_text, const QString &log_text)
{
    log_error(log_text);
    emit command_refused(button, status_text);
}

void ZEB_link::send_command(const Command_form &form, const QString &command, const QString &button)
{
    if (watching)
        return;
    const Command_items built = send_query_items(form, command);
    const QString log_text = refusal_log_text(built.refusal, form);
    switch (built.refusal) {
    case Command_refusal::empty_password:
        refuse_command(button,
            window_text(QT_TRANSLATE_NOOP("ZEB_Obj_List", "Empty ZEB password!")), log_text);
        return;
    case Command_refusal::wrong_ra:
        refuse_command(button,
            window_text(QT_TRANSLATE_NOOP("ZEB_Obj_List", "Wrong or Empty R.A.!")), log_text);
        return;
    case Command_refusal::wrong_dec:
        refuse_command(button,
            window_text(QT_TRANSLATE_NOOP("ZEB_Obj_List", "Wrong or Empty Decl.")), log_text);
        return;
    case Command_refusal::wrong_epoch:
        refuse_command(button,
            window_text(
                QT_TRANSLATE_NOOP("ZEB_Obj_List",
                    "Not sent: the epoch \"%1\" is no year from 1950 to 2098 (J2000 is taken "
                    "as 2000.0)"))
                .arg(form.epoch),
            log_text);
        return;
    case Command_refusal::none:
        break;
    }
    if (command == QLatin1String("Slew")) {
        pointing_button = button;
        if (!point_without_asking(form, built.items))
            return;
    }
    issue_command(built.items, button);
}

void ZEB_link::send_stop(const QString &typed_passwd, const QString &button)
{
    if (watching)
        return;
    withdraw_pointing_question(); // a Yes given after a Stop must not move the telescope
    if (command_reply) {
        // A slow service must not swallow a Stop: the reply still owed is given up.
        log_error(QStringLiteral("ZEB command reply abandoned: Stop goes out"));
        const QString abandoned = command_in_flight;
        abort_reply(command_reply);
        emit command_abandoned(abandoned, QString());
    }
    take_typed_password(typed_passwd);
    const Command_items built = stop_query_items(typed_passwd);
    if (built.refusal != Command_refusal::none) {
        refuse_command(button,
            window_text(QT_TRANSLATE_NOOP("ZEB_Obj_List", "Empty ZEB password!")),
            refusal_log_text(built.refusal, {}));
        return;
    }
    issue_command(built.items, button);
}

void ZEB_link::issue_command(const Query_items &items, const QString &button)
{
    if (watching)
        return;
    command_reply = issue_get(request_url(host, command_program_path, items));
    QNetworkReply *reply = command_reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { command_finished(reply); });
    connect(reply, &QNetworkReply::errorOccurred, this, [this, reply] { command_error(reply); });
    command_in_flight = button;
    emit command_sent(sent_command(button, items));
    emit position_changed(false);
}

void ZEB_link::command_finished(QNetworkReply *reply)
{
    // Errors are reported and released by command_error before finished() comes.
    if (!reply || reply != command_reply)
        return;
    QByteArray body;
    Error_facts facts = error_facts(reply, true);
    const bool readable = reply_readable(reply, body, facts);
    release_reply(command_reply);
    emit position_changed(false);
    if (!readable) {
        report_network_error(facts);
        return;
    }
    const Command_reading r = read_command_reply(body);
    QStringList shown;
    for (const QString &line : r.lines) {
        // Each line keeps the line end it came with; nothing is added, except to a line that is
        // withheld whole.
        QString out = service_text(line, link.passwd, false);
        if (out != line && line.endsWith(QLatin1Char('\n')))
            out += QLatin1Char('\n');
        log_text(out);
        shown << service_text(line, link.passwd);
    }
    if (r.state_ok)
        link.state_ok = *r.state_ok;
    emit command_replied(
        command_in_flight, shown, service_text(r.queued, link.passwd), link.state_ok);
}

// The question before pointing

bool ZEB_link::point_without_asking(const Command_form &form, const Query_items &items)
{
    const Pointing_check check = check_pointing(ra_from_text(form.ra), dec_from_text(form.dec));
    if (check.verdict == Pointing_verdict::inside)
        return true;

    // One question at a time: the newer one is about what the form holds now.
    withdraw_pointing_question();
    // What goes out after Yes is the request as it was built now, the object that the question
    // names, whatever the form holds by then.
    asking = true;
    pointing_items = items;
    pointing_host = host;
    pointing_name = form.name;
    pointing_ra = form.ra;
    pointing_dec = form.dec;
    pointing_check = check;
    emit pointing_question(pointing_question_text(form.name, form.ra, form.dec, check));
    return false;
}

void ZEB_link::answer_pointing(bool yes)
{
    if (!asking)
        return;
    asking = false;
    if (!yes) {
        cancel_pointing();
        return;
    }
    if (!host_chosen() || host != pointing_host || command_reply) {
        // The host changed under the question, or another command went out meanwhile: the
        // answer was about a situation that has passed.
        cancel_pointing();
        return;
    }
    // A second look, with the sidereal time and the link of this moment: the answer was about
    // the sky and the link as they were when asked.
    if (!command_buttons().slew) {
        cancel_pointing();
        emit notice(window_text(QT_TRANSLATE_NOOP("ZEB_Obj_List",
            "Send and Point refused: the link is not good now, the telescope "
            "was not moved.")));
        return;
    }
    const Pointing_check now
        = check_pointing(ra_from_text(pointing_ra), dec_from_text(pointing_dec));
    // A tenth of a degree: the sky turns that far in 24 s at the most; what moved less is what
    // the observer read.
    constexpr double moved_arcsec = 360;
    if (now.verdict != pointing_check.verdict
        || std::fabs(now.zenith_dist - pointing_check.zenith_dist) > moved_arcsec
        || std::fabs(now.azimuth - pointing_check.azimuth) > moved_arcsec) {
        if (now.verdict == Pointing_verdict::inside) {
            // Now inside the band: no question is needed any more, but nothing goes out on an
            // answer about another position either.
            cancel_pointing();
            emit notice(window_text(QT_TRANSLATE_NOOP("ZEB_Obj_List",
                "Send and Point not sent: the object has moved into the band "
                "since the question; press Send and Point again.")));
            return;
        }
        Command_form form;
        form.name = pointing_name;
        form.ra = pointing_ra;
        form.dec = pointing_dec;
        if (!point_without_asking(form, Query_items(pointing_items)))
            emit notice(window_text(QT_TRANSLATE_NOOP(
                "ZEB_Obj_List", "The object has moved since the question: asked again.")));
        return;
    }
    issue_command(pointing_items, pointing_button);
    restart_polling(600);
}

void ZEB_link::withdraw_pointing_question()
{
    if (!asking)
        return;
    asking = false; // the box's closing is no answer any more
    emit pointing_withdrawn();
    cancel_pointing();
}

void ZEB_link::cancel_pointing()
{
    // The object as the question named it: by its name, else by its coordinates.
    const QString what
        = pointing_name.isEmpty() ? pointing_ra + QLatin1Char(' ') + pointing_dec : pointing_name;
    emit notice(window_text(QT_TRANSLATE_NOOP(
        "ZEB_Obj_List", "Send and Point cancelled: the telescope was not moved.")));
    log_error(QStringLiteral("Send and Point not confirmed <%1>").arg(what));
}

// Replies and errors

void ZEB_link::release_reply(QNetworkReply *&channel)
{
    QNetworkReply *reply = channel;
    channel = nullptr;
    reply->disconnect(this); // finished() and the error signal, the only two we connect
    reply->close();
    reply->deleteLater();
}

void ZEB_link::drop_reply(QNetworkReply *&channel)
{
    // From its own error signal: closing it there would have the toolkit report it once more.
    QNetworkReply *reply = channel;
    channel = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
}

void ZEB_link::abort_reply(QNetworkReply *&channel)
{
    if (!channel)
        return;
    QNetworkReply *reply = channel;
    drop_reply(channel); // disconnected first: its abort reports nothing
    reply->abort();
    emit position_changed(false); // a command given up is no longer on its way
}

bool ZEB_link::reply_readable(QNetworkReply *reply, QByteArray &body, Error_facts &facts)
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

Error_facts ZEB_link::error_facts(QNetworkReply *reply, bool command_channel) const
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
    f.web_host = host;
    f.passwd = link.passwd;
    return f;
}

void ZEB_link::state_error(QNetworkReply *reply)
{
    if (!reply || reply != state_reply)
        return;
    const Error_facts facts = error_facts(reply, false);
    drop_reply(state_reply); // disconnected: its finished() does not reach us any more
    report_network_error(facts);
}

void ZEB_link::command_error(QNetworkReply *reply)
{
    if (!reply || reply != command_reply)
        return;
    const Error_facts facts = error_facts(reply, true);
    drop_reply(command_reply);
    report_network_error(facts);
}

void ZEB_link::report_network_error(const Error_facts &facts)
{
    const Error_report report = describe_network_error(facts);
    log_error(report.log_line);
    forget_state(link);
    tell_level(0);
    emit position_changed(false);
    // Polling goes on under the box: a state request in flight re-arms it when it comes back;
    // otherwise the next try is a minute away, whether or not anyone reads the box.
    if (link.polling && !state_reply)
        poll_timer->start(60000); // get_interval stays: the poll after it goes on from there
    emit request_failed(report, facts.kind, facts.command_channel,
        facts.command_channel ? command_in_flight : QString());
}
