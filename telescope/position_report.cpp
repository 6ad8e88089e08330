/*
 * Turns one snapshot of the link's facts into the status-bar field, the marker's style and place,
 * and the question asked before pointing. It keeps no state, so the results agree when a caller
 * passes the same facts to each function. Field and marker share state_age_limit_ms, but a failed
 * reply makes the marker stale at once, while the field raises its alarm by age.
 */
#include "telescope/position_report.h"

#include "telescope/state_display.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

const QString separator = QStringLiteral(" \u00b7 ");

} // namespace

qint64 state_age_limit_ms(int poll_interval_ms)
{
    // Widening before the multiplication keeps a long interval from overflowing int. A 5000 ms
    // interval gives 15000 and is raised to 45000; 20000 ms gives 60000.
    return std::max<qint64>(3 * qint64(poll_interval_ms), 45000);
}

QString degrees_text(double arcsec)
{
    if (!std::isfinite(arcsec))
        return QStringLiteral("?");
    // For example, -44280 arc seconds gives "-12.3", and -100 gives "-0.0", which is mended next.
    QString text = QString::number(arcsec / 3600, 'f', 1);
    // Rounding can leave "-0.0", which is no direction anyone can point at.
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    // The sign is exchanged after the zero test, because that test looks for the ASCII hyphen.
    if (text.startsWith(QLatin1Char('-')))
        text.replace(0, 1, QChar(0x2212));
    return text;
}

QString sidereal_text(double seconds)
{
    // Must come before the cast below: converting a non-finite double to an integer is undefined.
    if (!std::isfinite(seconds) || seconds < 0)
        return QStringLiteral("?");
    // Whole days drop out, so 86400 shows as 00:00:00; 26440 shows as 07:20:40.
    const qint64 s = static_cast<qint64>(std::floor(seconds)) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString Position_field_text::age_part() const
{
    // With either part empty there is nothing to separate, so no separator is added.
    return lead.isEmpty() || age.isEmpty() ? age : separator + age;
}

Position_field_text position_field_text(const Position_facts &facts)
{
    Position_field_text shown;
    const QString lst = facts.sidereal_time >= 0
        ? QCoreApplication::translate("ZEB_Obj_List", "LST %1")
              .arg(sidereal_text(facts.sidereal_time))
        : QString();
    // Tested first, so a position left from an earlier host is not shown as text; the age stays
    // empty and no alarm is raised.
    if (!facts.host_chosen) {
        shown.lead = QCoreApplication::translate("ZEB_Obj_List", "No web host chosen");
        if (!lst.isEmpty())
            shown.lead += separator + lst;
        return shown;
    }
    if (!facts.position.seen) {
        shown.lead = lst;
        shown.age = QCoreApplication::translate("ZEB_Obj_List", "no state yet");
        shown.alarm = true;
        return shown;
    }
    shown.lead = QCoreApplication::translate("ZEB_Obj_List", "A %1° Z %2°")
                     .arg(degrees_text(facts.position.tel_a), degrees_text(facts.position.tel_z));
    if (!lst.isEmpty())
        shown.lead += separator + lst;
    // A negative age counts as 0, and part seconds are dropped: 1999 ms reads as 1 s.
    const qint64 age_s = std::max<qint64>(facts.state_age_ms, 0) / 1000;
    // The comparison uses milliseconds and is strict: with a 45000 ms limit, 45000 still reads "45
    // s ago" and 45001 reads "no state for 45 s". From 120 s the text changes to whole minutes, so
    // 179 s reads as 2 min.
    if (facts.state_age_ms > state_age_limit_ms(facts.poll_interval_ms)) {
        shown.age = age_s < 120
            ? QCoreApplication::translate("ZEB_Obj_List", "no state for %1 s").arg(age_s)
            : QCoreApplication::translate("ZEB_Obj_List", "no state for %1 min").arg(age_s / 60);
        shown.alarm = true;
    } else {
        shown.age = QCoreApplication::translate("ZEB_Obj_List", "%1 s ago").arg(age_s);
    }
    return shown;
}

Telescope_marker telescope_marker(const Position_facts &facts)
{
    if (!facts.position.seen)
        return Telescope_marker::none;
    // Losing the host or the last reply does not hide the marker once a position was seen; it only
    // turns stale.
    if (!facts.host_chosen || !facts.state_ok
        || facts.state_age_ms > state_age_limit_ms(facts.poll_interval_ms))
        return Telescope_marker::stale;
    return Telescope_marker::current;
}

Horizontal_position marker_position(const Position_facts &facts)
{
    const Telescope_position &p = facts.position;
    // Both conditions are needed: an old or failed state must not be extrapolated, however fast
    // the last reported rates were.
    const bool moving = telescope_marker(facts) == Telescope_marker::current
        && telescope_moving(facts.mode, p.tel_va, p.tel_vz);
    return position_after(p, moving, facts.state_age_ms);
}

QString pointing_question_text(
    const QString &name, const QString &ra, const QString &dec, const Pointing_check &check)
{
    const QString object = name.isEmpty()
        ? QCoreApplication::translate("ZEB_Obj_List", "the object at R.A. %1, Decl. %2")
              .arg(ra, dec)
        : name;
    if (check.verdict == Pointing_verdict::no_sidereal_time)
        return QCoreApplication::translate("ZEB_Obj_List",
            "The sidereal time is not known, so the position of %1 cannot be checked.\n\n"
            "Point anyway?")
            .arg(object);
    // One arg call with three texts substitutes them in a single pass, so a "%2" inside an
    // object's name is left alone.
    return QCoreApplication::translate("ZEB_Obj_List",
        "%1 stands at Z %2°, A %3°, outside the band of 5° to 80° from the zenith.\n\n"
        "Point anyway?")
        .arg(object, degrees_text(check.zenith_dist), degrees_text(check.azimuth));
}
