#pragma once

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The night on record. Every line of the log is one event of the night, written the moment it
// happens and flushed with it, so that a killed program loses at most the line it was writing.
// A line is a fixed set of tab-separated fields, in this order:
//
//   utc  site  kind  command  object  ra  dec  epoch  offsets  text
//
// utc is "yyyy-MM-ddTHH:mm:ssZ", site the same moment in the site's civil time
// ("yyyy-MM-dd HH:mm:ss"), kind one of the words of log_kind_word, and the rest the event's own
// texts (empty where the event has none). A field never holds a tab or a line break. Lines that
// begin with '#' are remarks for a person; a reader skips them, and fields after the tenth, which
// a later version may append, are ignored.

enum class Log_kind {
    start, // the program started
    stop, // the program stopped
    host, // the web host taken or changed
    level, // the access level changed
    command, // a command went out: Send, Send and Point or Stop
    reply, // the command's reply: its first line and State
    refused, // a command that was not sent, and why
    abandoned, // a command whose reply was given up (a new host, the program closed)
    timed_out, // a command that got no reply in time
    failed, // a command whose request failed (a network error, a reply that could not be read)
    mode, // the telescope's mode changed
    gap, // no good state reply for longer than allowed
    resumed, // the service answers again after a gap
    settled, // where the telescope tracks after a Send and Point
    flag, // the telescope tracks somewhere other than where it was sent
    note, // the observer's note
    lost, // time lost, in minutes, with the observer's reason
};

// The groups the log window filters by.
enum class Log_group { commands, states, notes, flags };
Log_group log_group(Log_kind kind);

// The word a kind is written as ("timed-out", "time-lost", …) and back.
QString log_kind_word(Log_kind kind);
std::optional<Log_kind> log_kind_from_word(const QString &word);

struct Log_entry
{
    QDateTime utc;
    Log_kind kind = Log_kind::note;
    QString command; // "Send", "Send and Point", "Stop" for command events
    QString object; // the object's name
    QString ra; // as sent or as the telescope reported it
    QString dec;
    QString epoch;
    QString offsets; // "offA offZ" in arc seconds, as sent
    QString text; // the reply's line, the reason, the mode, the note

    bool operator==(const Log_entry &other) const;
};

Q_DECLARE_METATYPE(Log_entry)

// The night a moment belongs to: the site's civil date of the noon that began it, so that the
// whole dark part of one night goes into one file.
QDate night_of(const QDateTime &utc);

// The file of a night inside a log folder: "YYYY-MM-DD.tsv".
QString night_file_name(const QDate &night);

// The log folder: ZEB_LOG_DIR when set, otherwise "nights" in the user's data folder.
QString night_log_folder();

// Whether the log is kept: always, unless ZEB_NIGHT_LOG is "0".
bool night_log_enabled();

// One event as its line, without the line end. A field that holds one of the passwords (the
// configured one, the one in use, the one in the field) is withheld whole, as everywhere the
// service's texts are shown.
QString log_line_text(const Log_entry &entry, const QStringList &passwords = QStringList());

// A line back into its event; nothing for a remark, an empty line or a line that is no event.
std::optional<Log_entry> log_entry_from_line(const QString &line);

// Every event of a log file, in the order written. A file that cannot be read gives none, and
// the reason in *error.
QVector<Log_entry> read_night_log(const QString &path, QString *error = nullptr);

// The writer. It opens the night's file for appending and writes each line with one call, so
// that two programs logging the same night append whole lines that never mix. When the night
// changes the next line goes into the next night's file. A folder that cannot be written is
// reported once (failure()), and nothing else fails.
class Night_log
{
public:
    explicit Night_log(const QString &folder);

    // Writes the event; false when it could not be written.
    bool write(const Log_entry &entry, const QStringList &passwords = QStringList());

    QString folder() const { return log_folder; }
    // The file the last line went to (or would have gone to).
    QString current_path() const { return path; }
    // Why the log could not be written, once: the text is returned by the first call after the
    // failure and empty afterwards, so that the observer is told once, not at every line.
    QString take_failure();

private:
    bool open_for(const QDate &night);

    QString log_folder;
    QString path;
    QDate open_night;
    QFile file;
    QString failure;
    bool failure_told = false;
};
