#include "night/night_log.h"

#include "objects/site.h"
#include "telescope/error_text.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace {

struct Kind_word
{
    Log_kind kind;
    const char *word;
};

// The words are part of the file format: a script that reads last year's logs relies on them.
constexpr Kind_word kind_words[] = {
    { Log_kind::start, "start" },
    { Log_kind::stop, "stop" },
    { Log_kind::host, "host" },
    { Log_kind::level, "level" },
    { Log_kind::command, "command" },
    { Log_kind::reply, "reply" },
    { Log_kind::refused, "refused" },
    { Log_kind::abandoned, "abandoned" },
    { Log_kind::timed_out, "timed-out" },
    { Log_kind::failed, "failed" },
    { Log_kind::mode, "mode" },
    { Log_kind::gap, "gap" },
    { Log_kind::resumed, "resumed" },
    { Log_kind::settled, "settled" },
    { Log_kind::flag, "flag" },
    { Log_kind::note, "note" },
    { Log_kind::lost, "time-lost" },
};

constexpr int field_count = 10;
// The remark after a line that its writer did not finish.
const char *const torn_mark = "# the line above was cut short when its program stopped";
const char *const utc_form = "yyyy-MM-ddTHH:mm:ss'Z'";
const char *const site_form = "yyyy-MM-dd HH:mm:ss";

// A field's text as it may stand between tabs: line breaks and tabs become blanks, so that one
// event is always one line of the documented fields.
QString field_text(const QString &text, const QStringList &passwords)
{
    for (const QString &password : passwords) {
        if (!password.isEmpty() && holds_password(text, password))
            return withheld_notice(false);
    }
    QString out = text;
    for (QChar &c : out) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029))
            c = u' ';
    }
    return out;
}

bool ends_with_line_end(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return true;
    f.seek(f.size() - 1);
    char last = 0;
    return f.getChar(&last) && last == '\n';
}

QDateTime site_time(const QDateTime &utc)
{
    return utc.toUTC().toOffsetFromUtc(zeb_site().utc_offset_minutes * 60);
}

} // namespace

Log_group log_group(Log_kind kind)
{
    switch (kind) {
    case Log_kind::command:
    case Log_kind::reply:
    case Log_kind::refused:
    case Log_kind::abandoned:
    case Log_kind::timed_out:
    case Log_kind::failed:
        return Log_group::commands;
    case Log_kind::note:
    case Log_kind::lost:
        return Log_group::notes;
    case Log_kind::flag:
        return Log_group::flags;
    default:
        return Log_group::states;
    }
}

QString log_kind_word(Log_kind kind)
{
    for (const Kind_word &k : kind_words) {
        if (k.kind == kind)
            return QString::fromLatin1(k.word);
    }
    return QString();
}

std::optional<Log_kind> log_kind_from_word(const QString &word)
{
    for (const Kind_word &k : kind_words) {
        if (word == QLatin1String(k.word))
            return k.kind;
    }
    return std::nullopt;
}

bool Log_entry::operator==(const Log_entry &o) const
{
    return utc == o.utc && kind == o.kind && command == o.command && object == o.object
        && ra == o.ra && dec == o.dec && epoch == o.epoch && offsets == o.offsets && text == o.text;
}

QDate night_of(const QDateTime &utc)
{
    return site_time(utc).addSecs(-12 * 3600).date();
}

QString night_file_name(const QDate &night)
{
    return night.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".tsv");
}

QString night_log_folder()
{
    const QString moved = qEnvironmentVariable("ZEB_LOG_DIR");
    if (!moved.isEmpty())
        return moved;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/nights");
}

bool night_log_enabled()
{
    return qEnvironmentVariable("ZEB_NIGHT_LOG") != QLatin1String("0");
}

QString log_line_text(const Log_entry &e, const QStringList &passwords)
{
    // Seconds are enough for a night's record, and a whole second reads the same in both times.
    const QDateTime utc = e.utc.toUTC();
    const QStringList fields {
        utc.toString(QLatin1String(utc_form)),
        site_time(utc).toString(QLatin1String(site_form)),
        log_kind_word(e.kind),
        field_text(e.command, passwords),
        field_text(e.object, passwords),
        field_text(e.ra, passwords),
        field_text(e.dec, passwords),
        field_text(e.epoch, passwords),
        field_text(e.offsets, passwords),
        field_text(e.text, passwords),
    };
    return fields.join(u'\t');
}

std::optional<Log_entry> log_entry_from_line(const QString &line)
{
    if (line.isEmpty() || line.startsWith(u'#'))
        return std::nullopt;
    const QStringList f = line.split(u'\t');
    if (f.size() < field_count)
        return std::nullopt;
    Log_entry e;
    e.utc = QDateTime::fromString(f[0], QLatin1String(utc_form));
    e.utc.setTimeSpec(Qt::UTC);
    const std::optional<Log_kind> kind = log_kind_from_word(f[2]);
    if (!e.utc.isValid() || !kind)
        return std::nullopt;
    e.kind = *kind;
    e.command = f[3];
    e.object = f[4];
    e.ra = f[5];
    e.dec = f[6];
    e.epoch = f[7];
    e.offsets = f[8];
    e.text = f[9];
    return e;
}

QVector<Log_entry> read_night_log(const QString &path, QString *error)
{
    QVector<Log_entry> entries;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return entries;
    }
    bool last_was_entry = false;
    while (!f.atEnd()) {
        QByteArray raw = f.readLine();
        // A line cut short by a killed writer has no line end (or, once the next writer closed
        // it off, too few fields): it is no whole event.
        if (!raw.endsWith('\n'))
            break;
        raw.chop(1);
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw == torn_mark) {
            if (last_was_entry)
                entries.removeLast();
            last_was_entry = false;
            continue;
        }
        const std::optional<Log_entry> e = log_entry_from_line(QString::fromUtf8(raw));
        last_was_entry = bool(e);
        if (e)
            entries.append(*e);
    }
    return entries;
}

Night_log::Night_log(const QString &folder)
    : log_folder(folder)
{ }

bool Night_log::open_for(const QDate &night)
{
    if (file.isOpen() && night == open_night)
        return true;
    file.close();
    path = QDir(log_folder).filePath(night_file_name(night));
    if (!QDir().mkpath(log_folder)) {
        failure = QStringLiteral("%1: the folder cannot be made").arg(log_folder);
        return false;
    }
    file.setFileName(path);
    // Unbuffered append: every line reaches the file with the one write that carries it, at
    // the end of the file whatever another program wrote there meanwhile.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        failure = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    open_night = night;
    if (file.size() == 0) {
        file.write("# utc\tsite\tkind\tcommand\tobject\tra\tdec\tepoch\toffsets\ttext\n");
    } else if (!ends_with_line_end(path)) {
        // A program killed in the middle of a line leaves its start behind (the kernel may stop
        // a write between two pages). It is closed off and marked, so that readers drop it
        // instead of taking a cut text for the whole, and it swallows no line written after it.
        file.write(QByteArray("\n") + torn_mark + '\n');
    }
    return true;
}

bool Night_log::write(const Log_entry &entry, const QStringList &passwords)
{
    if (!open_for(night_of(entry.utc)))
        return false;
    const QByteArray line = (log_line_text(entry, passwords) + u'\n').toUtf8();
    if (file.write(line) != line.size()) {
        failure = QStringLiteral("%1: %2").arg(path, file.errorString());
        file.close();
        return false;
    }
    return true;
}

QString Night_log::take_failure()
{
    if (failure.isEmpty() || failure_told)
        return QString();
    failure_told = true;
    return failure;
}
