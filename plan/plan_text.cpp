#include "plan/plan_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cmath>
#include <functional>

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

QString plan_rate_text(double rate)
{
    if (std::isnan(rate))
        return dash;
    return QString::number(std::fabs(rate), 'f', 1);
}

namespace {

QString now_and_intervals(const QString &now, const QVector<float> &per_interval,
    const std::function<QString(float)> &write)
{
    QStringList parts;
    for (float v : per_interval)
        parts.append(std::isnan(v) ? dash : write(v));
    QString out = now;
    if (!parts.isEmpty()) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return out.isEmpty() ? dash : out;
}

QString whole_degrees(double d)
{
    return QString::number(std::lround(d)) + QChar(0x00b0);
}

} // namespace

QString plan_moon_text(double now_deg, const QVector<float> &least)
{
    return now_and_intervals(std::isnan(now_deg) ? QString() : whole_degrees(now_deg), least,
        [](float v) { return whole_degrees(v); });
}

QString plan_rotation_text(double now_rate, const QVector<float> &most)
{
    return now_and_intervals(std::isnan(now_rate) ? QString() : plan_rate_text(now_rate), most,
        [](float v) { return plan_rate_text(v); });
}

QString plan_slew_text(double seconds)
{
    if (std::isnan(seconds))
        return dash;
    const qint64 s = qint64(std::llround(seconds));
    return QString::number(s / 60) + QLatin1Char(':') + two(int(s % 60));
}
