#include "night/night_recorder.h"

#include "objects/coordinate_forms.h"
#include "objects/epochs.h"
#include "objects/zeb_object.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

Log_entry entry(const QDateTime &t, Log_kind kind, const QString &text = QString())
{
    Log_entry e;
    e.utc = t.toUTC();
    e.kind = kind;
    e.text = text;
    return e;
}

Log_entry command_entry(
    const QDateTime &t, Log_kind kind, const QString &command, const QString &text = QString())
{
    Log_entry e = entry(t, kind, text);
    e.command = command;
    return e;
}

bool is_send_and_point(const QString &command)
{
    return command == QLatin1String("Send and Point");
}

// The equinox an epoch text names, as a Julian date; J2000 where it names no year (the text's
// own rule, objects/epochs).
double epoch_jd(const QString &epoch)
{
    const Epoch_text e = read_epoch_text(epoch);
    if (!e.is_year())
        return ERFA_DJ00;
    double d1 = 0, d2 = 0;
    eraEpj2jd(e.julian_year(), &d1, &d2);
    return d1 + d2;
}

} // namespace

double settle_distance_arcsec(const QString &ra, const QString &dec, const QString &epoch,
    const QString &ra2000, const QString &dec2000)
{
    if (!ra_text_ok(ra) || !dec_text_ok(dec) || !ra_text_ok(ra2000) || !dec_text_ok(dec2000))
        return -1;
    const double to_rad = ERFA_DAS2R;
    double a = ra_from_text(ra) * 15 * to_rad;
    double d = dec_from_text(dec) * to_rad;
    const double jd = epoch_jd(epoch);
    if (std::fabs(jd - ERFA_DJ00) > 1) {
        // Mean place of the epoch back to J2000: the inverse of the precession from J2000 to it.
        // Within the settle limit of arc minutes the frame's finer points do not count.
        double p[3][3], v[3], w[3];
        eraPmat06(ERFA_DJ00, jd - ERFA_DJ00, p);
        eraS2c(a, d, v);
        eraTrxp(p, v, w);
        eraC2s(w, &a, &d);
    }
    const double a2 = ra_from_text(ra2000) * 15 * to_rad;
    const double d2 = dec_from_text(dec2000) * to_rad;
    return eraSeps(a, d, a2, d2) / to_rad;
}

Night_recorder::Night_recorder(double settle_limit_arcsec)
    : settle_limit(settle_limit_arcsec)
{ }

QVector<Log_entry> Night_recorder::started(const QDateTime &t, const QString &text)
{
    return { entry(t, Log_kind::start, text) };
}

QVector<Log_entry> Night_recorder::stopped(const QDateTime &t)
{
    return { entry(t, Log_kind::stop) };
}

QVector<Log_entry> Night_recorder::host_taken(const QDateTime &t, const QString &host)
{
    // What the old host's telescope did says nothing of the new one's.
    last_mode.clear();
    last_level = -1;
    awaiting_settle = false;
    polling_stopped();
    return { entry(t, Log_kind::host, host) };
}

QVector<Log_entry> Night_recorder::level_changed(const QDateTime &t, int level)
{
    if (level == last_level)
        return {};
    last_level = level;
    // Level 0 is the link's word for a level not known ("?" on the label).
    return { entry(t, Log_kind::level, level > 0 ? QString::number(level) : QStringLiteral("?")) };
}

QVector<Log_entry> Night_recorder::command_sent(const QDateTime &t, const QString &command,
    const QString &name, const QString &ra, const QString &dec, const QString &epoch,
    const QString &offsets)
{
    Log_entry e = command_entry(t, Log_kind::command, command);
    e.object = name;
    e.ra = ra;
    e.dec = dec;
    e.epoch = epoch;
    e.offsets = offsets;
    if (is_send_and_point(command)) {
        awaiting_settle = true;
        target = Target { name, ra, dec, epoch, t.toUTC(), false };
    } else if (command == QLatin1String("Stop")) {
        awaiting_settle = false;
    }
    return { e };
}

QVector<Log_entry> Night_recorder::command_replied(
    const QDateTime &t, const QString &command, const QString &first_line, const QString &state)
{
    const QString line = first_line.trimmed();
    return { command_entry(t, Log_kind::reply, command,
        state.isEmpty() ? line : line + QStringLiteral(" · ") + state) };
}

QVector<Log_entry> Night_recorder::command_refused(
    const QDateTime &t, const QString &command, const QString &reason)
{
    return { command_entry(t, Log_kind::refused, command, reason) };
}

QVector<Log_entry> Night_recorder::command_abandoned(const QDateTime &t, const QString &command)
{
    return { command_entry(t, Log_kind::abandoned, command) };
}

QVector<Log_entry> Night_recorder::command_timed_out(const QDateTime &t, const QString &command)
{
    return { command_entry(t, Log_kind::timed_out, command) };
}

QVector<Log_entry> Night_recorder::command_failed(
    const QDateTime &t, const QString &command, const QString &reason)
{
    return { command_entry(t, Log_kind::failed, command, reason) };
}

QVector<Log_entry> Night_recorder::state_read(const QDateTime &t, bool good, const QString &mode,
    const QString &ra2000, const QString &dec2000, qint64 due_ms)
{
    QVector<Log_entry> out;
    if (!good)
        return out;
    const QDateTime now = t.toUTC();
    if (in_gap) {
        in_gap = false;
        const qint64 silent = last_good.isValid() ? last_good.secsTo(now) : 0;
        out << entry(now, Log_kind::resumed,
            QStringLiteral("state again after %1 s without a good reply").arg(silent));
    }
    last_good = now;
    due_by = now.addMSecs(due_ms + gap_grace_ms);

    const QString word = mode.trimmed();
    if (word != last_mode) {
        out << entry(now, Log_kind::mode, word);
        last_mode = word;
    }
    if (!awaiting_settle)
        return out;
    if (word != QLatin1String("Tracking")) {
        target.moved = true;
        return out;
    }
    // The first Tracking after the command may still be the old object's, when the service has
    // not yet begun to move: it counts once the telescope was seen moving, or after a while.
    if (!target.moved && target.sent.msecsTo(now) < 5000)
        return out;
    awaiting_settle = false;
    const double sep = settle_distance_arcsec(target.ra, target.dec, target.epoch, ra2000, dec2000);
    Log_entry s = entry(now, Log_kind::settled);
    s.object = target.name;
    s.ra = ra2000;
    s.dec = dec2000;
    s.epoch = QStringLiteral("2000");
    if (sep < 0) {
        s.text = QStringLiteral("tracking; the reported place is no coordinate");
        out << s;
        return out;
    }
    s.text = QStringLiteral("tracking %1′ from where it was sent").arg(sep / 60.0, 0, 'f', 1);
    out << s;
    if (sep > settle_limit) {
        Log_entry f = s;
        f.kind = Log_kind::flag;
        f.text = QStringLiteral("the telescope tracks %1′ from where %2 was sent (limit %3′)")
                     .arg(sep / 60.0, 0, 'f', 1)
                     .arg(target.name.isEmpty() ? QStringLiteral("the object") : target.name)
                     .arg(settle_limit / 60.0, 0, 'g', 3);
        out << f;
    }
    return out;
}

QVector<Log_entry> Night_recorder::tick(const QDateTime &t)
{
    if (in_gap || !due_by.isValid() || t.toUTC() <= due_by)
        return {};
    in_gap = true;
    return { entry(t, Log_kind::gap,
        QStringLiteral("no good state reply since %1 UTC")
            .arg(last_good.toString(QStringLiteral("HH:mm:ss")))) };
}

void Night_recorder::polling_stopped()
{
    due_by = QDateTime();
    in_gap = false;
}

QVector<Log_entry> Night_recorder::note(const QDateTime &t, const QString &text)
{
    return { entry(t, Log_kind::note, text) };
}

QVector<Log_entry> Night_recorder::time_lost(const QDateTime &t, int minutes, const QString &reason)
{
    Log_entry e = entry(t, Log_kind::lost, reason);
    e.offsets.clear();
    e.epoch.clear();
    // The minutes stand in the text's front, where both a person and a script find them.
    e.text = QStringLiteral("%1 min").arg(minutes) + (reason.isEmpty() ? QString() : u' ' + reason);
    return { e };
}
