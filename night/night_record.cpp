#include "night/night_record.h"

#include <QDir>

Night_record::Night_record(
    const QString &folder, bool enabled, double settle_limit_arcsec, QObject *parent)
    : QObject(parent)
    , on(enabled)
    , log(folder)
    , recorder(settle_limit_arcsec)
    , clock([] { return QDateTime::currentDateTimeUtc(); })
{
    qRegisterMetaType<Log_entry>();
    ticker.setInterval(1000);
    connect(&ticker, &QTimer::timeout, this, &Night_record::tick);
    if (on)
        ticker.start();
}

QString Night_record::tonight_path() const
{
    return QDir(log.folder()).filePath(night_file_name(night_of(clock())));
}

void Night_record::set_clock(std::function<QDateTime()> now)
{
    clock = std::move(now);
}

void Night_record::put(const QVector<Log_entry> &entries, bool typed)
{
    if (!on)
        return;
    // What the link tells is fit to be shown already (its rules withhold a service text that
    // holds the password, and nothing else); what the observer types here has passed no such
    // rule, and a password typed into a note by mistake is withheld the same way.
    const QStringList withheld = typed && secrets ? secrets() : QStringList();
    for (const Log_entry &e : entries) {
        if (log.write(e, withheld)) {
            emit written(e);
            continue;
        }
        const QString failure = log.take_failure();
        if (!failure.isEmpty())
            emit failed(failure);
    }
}

void Night_record::started(const QString &text)
{
    put(recorder.started(clock(), text));
}

void Night_record::stopped()
{
    put(recorder.stopped(clock()));
}

void Night_record::host_taken(const QString &host)
{
    put(recorder.host_taken(clock(), host));
}

void Night_record::level_changed(int level)
{
    put(recorder.level_changed(clock(), level));
}

void Night_record::command_sent(const QString &command, const QString &name, const QString &ra,
    const QString &dec, const QString &epoch, const QString &offsets)
{
    put(recorder.command_sent(clock(), command, name, ra, dec, epoch, offsets));
}

void Night_record::command_replied(
    const QString &command, const QString &first_line, const QString &state)
{
    put(recorder.command_replied(clock(), command, first_line, state));
}

void Night_record::command_failed(const QString &command, const QString &reason)
{
    put(recorder.command_failed(clock(), command, reason));
}

void Night_record::command_refused(const QString &command, const QString &reason)
{
    put(recorder.command_refused(clock(), command, reason));
}

void Night_record::command_abandoned(const QString &command)
{
    put(recorder.command_abandoned(clock(), command));
}

void Night_record::command_timed_out(const QString &command)
{
    put(recorder.command_timed_out(clock(), command));
}

void Night_record::state_read(
    bool good, const QString &mode, const QString &ra2000, const QString &dec2000, qint64 due_ms)
{
    put(recorder.state_read(clock(), good, mode, ra2000, dec2000, due_ms));
}

void Night_record::polling_stopped()
{
    recorder.polling_stopped();
}

void Night_record::note(const QString &text)
{
    put(recorder.note(clock(), text), true);
}

void Night_record::time_lost(int minutes, const QString &reason)
{
    put(recorder.time_lost(clock(), minutes, reason), true);
}

void Night_record::tick()
{
    put(recorder.tick(clock()));
}
