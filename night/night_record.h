#pragma once

#include "night/night_log.h"
#include "night/night_recorder.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// The night's record as the running program keeps it: what the link tells goes through the
// recorder into tonight's file, and every line written is announced for the log window. A log
// that cannot be written is announced once, and nothing else fails. Switched off
// (ZEB_NIGHT_LOG=0), it writes nothing and announces nothing.
class Night_record : public QObject
{
    Q_OBJECT

public:
    // The settle limit: how far (arc seconds) the tracked place may lie from the sent one.
    Night_record(
        const QString &folder, bool enabled, double settle_limit_arcsec, QObject *parent = nullptr);

    bool enabled() const { return on; }
    QString folder() const { return log.folder(); }
    // The file tonight's lines go into.
    QString tonight_path() const;

    // The passwords to keep out of the file (the configured one, the one in use, the field's).
    // Asked at every note, so that a password typed a moment ago is kept out too.
    void set_passwords(std::function<QStringList()> passwords) { secrets = std::move(passwords); }
    // The clock, for tests; the system's UTC clock by default.
    void set_clock(std::function<QDateTime()> now);

public slots:
    void started(const QString &text);
    void stopped();
    void host_taken(const QString &host);
    void level_changed(int level);
    void command_sent(const QString &command, const QString &name, const QString &ra,
        const QString &dec, const QString &epoch, const QString &offsets);
    void command_replied(const QString &command, const QString &first_line, const QString &state);
    void command_refused(const QString &command, const QString &reason);
    void command_abandoned(const QString &command);
    void command_timed_out(const QString &command);
    void command_failed(const QString &command, const QString &reason);
    void state_read(bool good, const QString &mode, const QString &ra2000, const QString &dec2000,
        qint64 due_ms);
    void polling_stopped();
    void note(const QString &text);
    void time_lost(int minutes, const QString &reason);
    // Looks for a gap in the state; a timer calls it every second.
    void tick();

signals:
    void written(const Log_entry &entry);
    // The log cannot be written: said once, with the reason.
    void failed(const QString &reason);

private:
    void put(const QVector<Log_entry> &entries, bool typed = false);

    bool on;
    Night_log log;
    Night_recorder recorder;
    std::function<QStringList()> secrets;
    QTimer ticker;
    std::function<QDateTime()> clock;
};
