#pragma once

// What goes out to the control service: the URL of a request, its query items in their order,
// the checks that a command passes first, and the web-host text that a request may use.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

using Query_items = QList<QPair<QString, QString>>;

extern const QString state_program_path; // "/tcs/ctrl/zeb_get.cgi"
extern const QString command_program_path; // "/tcs/ctrl/zeb_send.cgi"

// The query as it goes over the wire. Every value is encoded in full, so that what the observer
// typed reaches the service byte for byte ("%41" goes out as %2541, not as an "A"): only the
// unreserved characters, ':' and '+' stay as they are, and a blank becomes %20.
QByteArray encode_query(const Query_items &items);

// "http://" + host + path, read tolerantly, with the items in their order (no query when none).
QUrl request_url(const QString &web_host, const QString &path, const Query_items &items);

// A host text that would move the password or the command elsewhere ("host#x" sends both to
// "/" of "host") or that no host name can hold: '/', '?', '#', '@' or white space.
bool host_text_ok(const QString &web_host);

// Whether a host text is one of the passwords (the configured one, the one in use, the one in the
// field): such a text is never shown, logged or looked up.
bool host_is_password(const QString &host, const QStringList &passwords);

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

enum class Command_refusal { none, empty_password, wrong_ra, wrong_dec, wrong_epoch };

struct Command_items
{
    Command_refusal refusal = Command_refusal::none;
    Query_items items; // empty when refused
};

// The epoch as a command sends it (the text simplified): none for an empty field, J2000 (also
// written ICRS or FK5) as 2000.0, a year from 1950 to 2098 written as a bare number as it is
// typed; null for any other epoch, which the command refuses rather than leave out (the service
// would take the coordinates as 2000.0). An epoch written with its letter (B1950, J2010.5) is not
// rewritten as a bare number, which the service reads its own way. The planner and the list say
// ahead of Send which objects these are.
QString epoch_out(const QString &text);

// The items of "Send" or "Slew", or the first check that refuses the command.
Command_items send_query_items(const Command_form &form, const QString &command);
Command_items stop_query_items(const QString &passwd);

// The standard-error line of a refusal, without its newline.
QString refusal_log_text(Command_refusal refusal, const Command_form &form);

// A command as it went out, for those who keep a record of it: the texts as sent (empty when
// the command sent none) and the query without the password.
struct Sent_command
{
    QString command; // the command as the observer knows it: its button's text
    QString cmd; // the protocol's word for it: "Send", "Slew" or "Stop"
    QString name;
    QString ra;
    QString dec;
    QString epoch;
    QString off_a;
    QString off_z;
    QString query;
};

Sent_command sent_command(const QString &command, const Query_items &items);
