#pragma once

#include "objects/pointing_check.h"
#include "objects/sidereal_clock.h"
#include "telescope/error_text.h"
#include "telescope/position_report.h"
#include "telescope/query.h"
#include "telescope/reply_effects.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <QStringList>

class QNetworkReply;
class QTimer;

// The link to the control service: the web host in use, the state and command requests with
// their deadlines, state polling and its timers, the state the replies leave (password, level,
// mode, the telescope's position), the sidereal clock and the question before pointing outside
// the drawn band. It shows nothing: the windows call its operations and learn from its signals
// what it sent, what it heard and what changed, and a night log can listen to the same signals.
//
// Every text a signal carries is fit to be shown: the password is never in it.
class ZEB_link : public QObject
{
    Q_OBJECT

public:
    // One request may take this long in all; the transfer time-out only catches silence, not a
    // server that trickles.
    static constexpr int request_deadline_ms = 20000;
    static constexpr int transfer_timeout_ms = 10000;
    static constexpr qint64 max_reply_bytes = 1024 * 1024;
    static constexpr int view_interval = 500; // the marker's steps while the telescope slews

    explicit ZEB_link(QObject *parent = nullptr);
    // Cuts off the replies still on their way, telling no one.
    ~ZEB_link() override;

    // The web host
    const QString &web_host() const { return host; }
    // A host is chosen while the web host holds one, however it got there (Change, or an entry
    // taken from the host box); this is the one place that says so.
    bool host_chosen() const { return !host.isEmpty(); }
    // Takes a host the window has checked: a new one gives up what the previous host still owes
    // and forgets its state; polling goes on as it did, now with this host.
    void take_host(const QString &text);
    // "Change": polling starts afresh with the host taken (stops for a host of at most one
    // character). The host's notice says what taking it gave up.
    void start_polling();

    // A watching link polls and reads as any other but never commands: no command request is
    // ever built, whatever asks for one, and it takes no password.
    void set_watch_only()
    {
        watching = true;
        link.passwd.clear();
    }
    bool watch_only() const { return watching; }

    // The state
    const Telescope_link &state() const { return link; }
    void set_password(const QString &passwd);
    // A password typed for a command: an empty one refuses the command but keeps the password
    // the state requests use, so that the level does not drop behind the observer's back.
    void take_typed_password(const QString &typed);
    bool polling() const { return link.polling; }
    const QElapsedTimer &state_age() const { return age; }
    // What the position field and the marker are made of, as the link stands now.
    Position_facts position_facts() const;
    // The command whose reply is awaited, as its button names it; empty when none is.
    QString command_waiting() const;
    Command_buttons command_buttons() const { return buttons_of(link, host_chosen()); }
    Sidereal_clock &sidereal_clock() { return clock; }

    // Requests
    // A state request now, unless one is in flight (which then serves the asker).
    void request_state();
    void poll(); // the polling timer's request
    void ask_coords(); // "Get from ZEB": the form takes the next good reply's coordinates
    void ask_offsets();
    // After a command: the next poll comes ms from now, if polling runs.
    void restart_polling(int ms);
    // The marker's step between replies while the telescope slews.
    void view_tick();
    // A reply's end or error, as the toolkit tells it; a reply other than the one in flight on
    // its channel is ignored.
    void state_finished(QNetworkReply *reply);
    void command_finished(QNetworkReply *reply);
    void state_error(QNetworkReply *reply);
    void command_error(QNetworkReply *reply);
    // One command at a time: true, after telling so, when one is still waiting for its reply.
    bool refuse_while_waiting(const QString &button, const QString &command);
    // "Send" or "Slew" with the form's texts; button is the command as the observer knows it.
    void send_command(const Command_form &form, const QString &command, const QString &button);
    // A Stop goes out whatever waits: a reply still owed is given up, the question withdrawn.
    void send_stop(const QString &typed_passwd, const QString &button);
    // A command the window refused before it came here (a coordinate field it cannot read).
    void refuse_command(const QString &button, const QString &status_text, const QString &log_text);
    // The observer's answer to pointing_question(): only yes points, and only if the sky and the
    // link still are as the question said.
    void answer_pointing(bool yes);
    // A Stop, a newer question or another host: the open question goes unanswered.
    void withdraw_pointing_question();

    QNetworkAccessManager &net_manager() { return manager; }
    void set_proxy(const QNetworkProxy &proxy) { manager.setProxy(proxy); }
    QTimer *get_timer() const { return poll_timer; }
    QTimer *view_timer() const { return step_timer; }
    QNetworkReply *const &get_reply() const { return state_reply; }
    QNetworkReply *const &send_reply() const { return command_reply; }
    int request_deadline() const { return deadline_ms; }
    int transfer_timeout() const { return silence_ms; }
    void set_request_deadline(int ms) { deadline_ms = ms; }
    void set_transfer_timeout(int ms) { silence_ms = ms; }

signals:
    void host_taken(const QString &host);
    void polling_started(const QString &host);
    void polling_stopped();
    // A command went out: what was sent, and its query without the password.
    void command_sent(const Sent_command &command);
    // Its reply's lines as they may be shown (with their line ends); queued is the second line
    // when it is a message for the status bar.
    // state_ok is the link's after the reply.
    void command_replied(
        const QString &button, const QStringList &lines, const QString &queued, bool state_ok);
    void command_refused(const QString &button, const QString &status_text);
    // Its reply will not come: a Stop went out (note empty: the Stop says so), or the host
    // changed (note says so to the observer).
    void command_abandoned(const QString &button, const QString &note);
    // A request failed: a network error, a time-out, a reply that could not be read. button is
    // the command's, empty for a state request.
    void request_failed(
        const Error_report &report, Error_kind kind, bool command_channel, const QString &button);
    // A state reply was read: good or not, the mode and place it left, and the polling interval
    // in force, within which the next reply is due while polling runs.
    void state_replied(
        bool good, const QString &mode, const Telescope_position &position, int poll_interval_ms);
    // The state is not known: a bad reply ("?" for the level, "Unknown" for the mode).
    void state_lost(const QString &message);
    void level_changed(int level);
    void mode_changed(const Label_look &look);
    void coords_reported(const QString &ra2000, const QString &dec2000);
    void offsets_reported(const QString &off_a, const QString &off_z);
    // The position record, the command in flight or the state's currency changed; with
    // repaint_sky the map is to paint afresh even where the telescope neither moved nor changed.
    void position_changed(bool repaint_sky);
    // Before a Slew outside the drawn band: the window asks, and calls answer_pointing().
    void pointing_question(const QString &text);
    void pointing_withdrawn();
    // A notice the window shows about what the observer did.
    void notice(const QString &text);

private:
    QNetworkReply *issue_get(const QUrl &url);
    void issue_command(const Query_items &items, const QString &button);
    void release_reply(QNetworkReply *&channel);
    void drop_reply(QNetworkReply *&channel);
    void abort_reply(QNetworkReply *&channel);
    bool reply_readable(QNetworkReply *reply, QByteArray &body, Error_facts &facts);
    Error_facts error_facts(QNetworkReply *reply, bool command_channel) const;
    void report_network_error(const Error_facts &facts);
    void tell_level(int level);
    bool point_without_asking(const Command_form &form, const Query_items &items);
    void cancel_pointing();

    QNetworkAccessManager manager;
    QString host;
    Telescope_link link;
    QTimer *poll_timer;
    QTimer *step_timer;
    QElapsedTimer age;
    QNetworkReply *state_reply = nullptr;
    QNetworkReply *command_reply = nullptr;
    QString command_in_flight; // the button whose request command_reply is
    int deadline_ms = request_deadline_ms;
    int silence_ms = transfer_timeout_ms;
    Sidereal_clock clock;
    int logged_level = 0; // the level the log last named, 0 for "?"
    bool watching = false;

    // The open question before pointing: what it said, to be checked again at Yes against the
    // sky and the link of then, and the request as it was built when asked.
    bool asking = false;
    Query_items pointing_items;
    QString pointing_button;
    QString pointing_host;
    QString pointing_name;
    QString pointing_ra;
    QString pointing_dec;
    Pointing_check pointing_check;

    friend class ZEB_test_probe;
};

// The types the signals carry, for listeners that hold them in variants (a signal spy, a queued
// connection).
Q_DECLARE_METATYPE(Sent_command)
Q_DECLARE_METATYPE(Telescope_position)
Q_DECLARE_METATYPE(Label_look)
Q_DECLARE_METATYPE(Error_report)
Q_DECLARE_METATYPE(Error_kind)
