#pragma once

#include "night/night_log.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

// What a night's log comes to: the objects the telescope tracked, how long, and what was lost.

// One object the telescope tracked: from the moment it settled after a Send and Point until
// the next command that moved or stopped it (or the end of the log).
struct Night_observation
{
    QString name;
    QString ra; // J2000, as the telescope reported it when it settled
    QString dec;
    QDateTime begin;
    QDateTime end;
    bool flagged = false; // it tracked away from where it was sent
    QStringList remarks; // the observer's notes while it was tracked
};

QVector<Night_observation> night_observations(const QVector<Log_entry> &entries);

struct Night_summary
{
    int objects = 0; // distinct objects observed
    qint64 tracking_seconds = 0;
    int lost_minutes = 0;
    QStringList lost_reasons;
    int flags = 0;
    int refused = 0;
    int gaps = 0;
};

Night_summary night_summary(const QVector<Log_entry> &entries);

// The night's lines as CSV, a header row first. Text that a spreadsheet would take for a
// formula is guarded with a leading quote.
QByteArray night_csv(const QVector<Log_entry> &entries);

// The night as an Open Astronomy Log 2.x document: one session with the site and the night's
// begin and end, one target and one observation per tracked object, the notes as remarks.
QByteArray night_oal(const QVector<Log_entry> &entries);
