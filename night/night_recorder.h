#pragma once

#include "night/night_log.h"

#include <QDateTime>
#include <QString>
#include <QVector>

// Turns what the link sent and heard into the night's events. Most events are written as they
// come; three need memory of what went before: a mode is logged when it changes, a gap when no
// good state reply has come for longer than allowed (and its end when one comes), and where the
// telescope settled after a Send and Point, flagged when that is not where it was sent.
//
// Each call returns the events to write, in order (often none). Times are passed in, so that
// the rules are tested without a clock.
class Night_recorder
{
public:
    // A state reply may come this much later than it was due before the state counts as lost:
    // the polling interval itself grows to 30 s while the telescope stands still, so a fixed
    // 30 s from the last reply would call every quiet poll a gap.
    static constexpr qint64 gap_grace_ms = 30000;

    // settle_limit_arcsec: how far the tracked place may lie from the sent one unflagged.
    explicit Night_recorder(double settle_limit_arcsec);

    QVector<Log_entry> started(const QDateTime &t, const QString &text);
    QVector<Log_entry> stopped(const QDateTime &t);
    QVector<Log_entry> host_taken(const QDateTime &t, const QString &host);
    // The level as each reply tells it: logged when it changes.
    QVector<Log_entry> level_changed(const QDateTime &t, int level);

    // A command that went out. command is the button's text ("Send", "Send and Point", "Stop");
    // the coordinates are the texts as sent, the epoch empty when none was sent.
    QVector<Log_entry> command_sent(const QDateTime &t, const QString &command, const QString &name,
        const QString &ra, const QString &dec, const QString &epoch, const QString &offsets);
    // state: what the reply said of the state ("State=Ok", "State not Ok"), empty for nothing.
    QVector<Log_entry> command_replied(const QDateTime &t, const QString &command,
        const QString &first_line, const QString &state);
    QVector<Log_entry> command_refused(
        const QDateTime &t, const QString &command, const QString &reason);
    QVector<Log_entry> command_abandoned(const QDateTime &t, const QString &command);
    QVector<Log_entry> command_timed_out(const QDateTime &t, const QString &command);
    QVector<Log_entry> command_failed(
        const QDateTime &t, const QString &command, const QString &reason);

    // A state reply. Only a good one counts for the mode, the gap and the settled place;
    // due_ms is how long until the next reply is due (the polling interval in force).
    QVector<Log_entry> state_read(const QDateTime &t, bool good, const QString &mode,
        const QString &ra2000, const QString &dec2000, qint64 due_ms);
    // Called every second or so: reports a gap once it has begun.
    QVector<Log_entry> tick(const QDateTime &t);
    // Polling stopped (no host): no reply is due, so none can be missed.
    void polling_stopped();

    QVector<Log_entry> note(const QDateTime &t, const QString &text);
    QVector<Log_entry> time_lost(const QDateTime &t, int minutes, const QString &reason);

private:
    double settle_limit;
    QString last_mode;
    int last_level = -1;
    QDateTime last_good;
    QDateTime due_by;
    bool in_gap = false;

    // The last Send and Point, until the telescope reports that it tracks.
    struct Target
    {
        QString name;
        QString ra;
        QString dec;
        QString epoch;
        QDateTime sent;
        bool moved = false; // a mode other than Tracking was seen since it was sent
    };
    bool awaiting_settle = false;
    Target target;
};

// How far apart two places are, in arc seconds: the sent one in its epoch (empty: J2000), the
// reported one in J2000. Negative when a text is no coordinate.
double settle_distance_arcsec(const QString &ra, const QString &dec, const QString &epoch,
    const QString &ra2000, const QString &dec2000);
