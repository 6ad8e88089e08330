#pragma once

// The decisions of the telescope link, kept free of widgets and of the network so that each one
// can be checked by a table: what goes into a request, what a reply says, how often to poll, and
// what the state display looks like.

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <optional>

using Query_items = QList<QPair<QString, QString>>;

extern const QString state_program_path; // "/tcs/ctrl/zeb_get.cgi"
extern const QString command_program_path; // "/tcs/ctrl/zeb_send.cgi"

// "http://" + host + path, read tolerantly, with the items in their order (no query when none).
QUrl request_url(const QString &web_host, const QString &path, const Query_items &items);

// The state request carries the password only when it has more than one character.
Query_items state_query_items(const QString &passwd);

// The texts of the form as a command takes them (each already simplified).
struct Command_form
{
    QString passwd;
    QString ra;
    QString dec;
    QString epoch;
    QString name;
    QString off_a;
    QString off_z;
};

enum class Command_refusal { none, empty_password, wrong_ra, wrong_dec };

struct Command_items
{
    Command_refusal refusal = Command_refusal::none;
    Query_items items; // empty when refused
};

// The items of "Send" or "Slew", or the first check that refuses the command.
Command_items send_query_items(const Command_form &form, const QString &command);
Command_items stop_query_items(const QString &passwd);

// The standard-error line of a refusal, without its newline.
QString refusal_log_text(Command_refusal refusal, const Command_form &form);

// What one state reply said. A field stays empty when its line was missing, so that the caller
// keeps the value it had; a key sent twice counts with its last occurrence.
struct State_reading
{
    QString message = QStringLiteral("State=Err"); // the first line, whole
    int lines = 0;
    QVector<int> levels; // every "Level" line in order, clamped to 1..4
    std::optional<double> sidereal_time; // seconds of time
    std::optional<double> a; // arc seconds
    std::optional<double> z; // arc seconds
    std::optional<double> va;
    std::optional<double> vz;
    std::optional<double> off_a;
    std::optional<double> off_z;
    std::optional<QString> ra2000;
    std::optional<QString> dec2000;
    std::optional<QString> mode;
    bool state_ok = false;
};

State_reading read_state_reply(const QByteArray &body);

// The lines of a command reply, each decoded and keeping its line end.
struct Command_reading
{
    QStringList lines;
    QString queued; // the second line when it is a message for the status bar, else empty
    std::optional<bool> state_ok; // from the last "State" line after the first line
};

Command_reading read_command_reply(const QByteArray &body);

// The body split the way QIODevice::readLine would hand it out (each piece with its '\n').
QList<QByteArray> reply_lines(const QByteArray &body);

// Text of a line as the control service meant it: UTF-8 up to the first NUL.
QString decode_line(const QByteArray &line);

int clamp_level(int level);

// The interval of the next timer poll after a state reply that the timer asked for.
int next_poll_interval(int get_interval, const QString &mode, double va, double vz, bool state_ok,
    const QString &shown_mode);

struct Label_colors
{
    QString text; // a null name keeps the label's current colour
    QString back;
};

// The state label's colours for a mode word; unknown words keep the colours as they are.
Label_colors mode_label_colors(const QString &mode);
Label_colors unknown_label_colors();

struct Command_buttons
{
    bool send = false;
    bool stop = false;
    bool slew = false;
};

Command_buttons command_buttons_for_level(int level);

// Whether the state extrapolation between replies is worth running.
bool telescope_moving(const QString &mode, double va, double vz);

// Why a reply ended before its time, decided by the guard that watches it.
enum class Reply_fault { none, timed_out, too_large };

enum class Error_kind { network, timed_out, too_large };

// The transfer time-out ends a reply as a cancel, the same code as an abort; we abort only for a
// fault we record, so a cancel without a recorded fault is the transfer time-out.
Error_kind classify_error(QNetworkReply::NetworkError code, Reply_fault fault);

// The request URL as it may be shown: no query (the password travels there) and no user info.
QString shown_url(const QUrl &url);

// Removes from an error text every form of the request URL that carries the query or user info,
// and then every remaining occurrence of the password, so that neither is ever written or shown.
QString clean_error_text(const QString &text, const QUrl &url, const QString &passwd);
