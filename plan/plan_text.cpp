#include "plan/plan_text.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cmath>

namespace {

const QString dash = QStringLiteral("\u2014");

QString two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

QString plan_clock_text(double utc, const ZEB_site &site)
{
    if (std::isnan(utc))
        return dash;
    const qint64 minutes = qint64(std::floor((utc + site.utc_offset_minutes * 60.0) / 60.0 + 0.5));
    const int m = int(((minutes % 1440) + 1440) % 1440);
    return two(m / 60) + QLatin1Char(':') + two(m % 60);
}

QString plan_ut_hour_text(double utc)
{
    const qint64 hours = qint64(std::floor(utc / 3600.0 + 0.5));
    return two(int(((hours % 24) + 24) % 24));
}

QString plan_duration_text(double seconds)
{
    const qint64 minutes = std::max<qint64>(0, qint64(std::floor(seconds / 60.0 + 0.5)));
    return QString::number(minutes / 60) + QLatin1Char(':') + two(int(minutes % 60));
}

QString plan_ha_text(double hours)
{
    const qint64 minutes = qint64(std::floor(std::fabs(hours) * 60.0 + 0.5));
    return QLatin1Char(hours < 0 && minutes > 0 ? '-' : '+') + two(int(minutes / 60))
        + QLatin1Char(':') + two(int(minutes % 60));
}

QString plan_intervals_text(const QVector<Plan_interval> &intervals, const ZEB_site &site)
{
    if (intervals.isEmpty())
        return dash;
    QStringList parts;
    for (const Plan_interval &i : intervals)
        parts.append(plan_clock_text(i.begin, site) + QChar(0x2013) + plan_clock_text(i.end, site));
    return parts.join(QStringLiteral(", "));
}

QString plan_degrees_text(double value)
{
    return QString::number(value, 'f', 1);
}

QString plan_airmass_text(double airmass)
{
    return std::isnan(airmass) ? dash : QString::number(airmass, 'f', 2);
}

QString plan_state_text(const Plan_now &now, const ZEB_site &site, double utc)
{
    switch (now.state) {
    case Plan_state::none:
        return QString();
    case Plan_state::up:
        return QCoreApplication::translate("ZEB_plan", "up, sets in %1")
            .arg(plan_duration_text(now.until - utc));
    case Plan_state::up_to_hole:
        return QCoreApplication::translate("ZEB_plan", "up, in the zenith hole at %1")
            .arg(plan_clock_text(now.until, site));
    case Plan_state::up_no_set:
        return QCoreApplication::translate("ZEB_plan", "up, does not set");
    case Plan_state::in_hole:
        return QCoreApplication::translate("ZEB_plan", "in the zenith hole until %1")
            .arg(plan_clock_text(now.until, site));
    case Plan_state::rises:
        return QCoreApplication::translate("ZEB_plan", "rises at %1")
            .arg(plan_clock_text(now.until, site));
    case Plan_state::not_tonight:
        return QCoreApplication::translate("ZEB_plan", "not tonight");
    case Plan_state::below_limit:
        return QCoreApplication::translate("ZEB_plan", "below the limit");
    }
    return QString();
}
