#include "plan/plan_next.h"

#include <cmath>
#include <limits>

namespace {

double wrap180(double a)
{
    a = std::fmod(a, 360.0);
    if (a > 180.0)
        a -= 360.0;
    else if (a <= -180.0)
        a += 360.0;
    return a;
}

} // namespace

double plan_slew_seconds(
    const Plan_slew_start &from, double a_deg, double z_deg, const ZEB_mount &mount)
{
    if (std::isnan(a_deg) || std::isnan(z_deg))
        return NAN;
    const double z0 = from.reported ? from.z_deg : 0.0;
    const double el = std::fabs(z_deg - z0) / mount.el_rate;
    double az = 0;
    const bool ranged = !std::isnan(mount.az_min) && !std::isnan(mount.az_max);
    if (ranged) {
        // The target's azimuth as the range counts it, nearest the start; none inside: out of
        // reach whatever the start.
        const double start = from.reported ? from.a_deg : NAN;
        double best = NAN;
        for (int k = -2; k <= 2; ++k) {
            const double a = a_deg + 360.0 * k;
            if (a < mount.az_min || a > mount.az_max)
                continue;
            if (std::isnan(start)) {
                best = 0;
                break;
            }
            const double d = std::fabs(a - start);
            if (!(d >= best))
                best = d;
        }
        if (std::isnan(best))
            return NAN;
        az = best / mount.az_rate;
    } else if (from.reported) {
        az = std::fabs(wrap180(a_deg - from.a_deg)) / mount.az_rate;
    }
    return std::max(az, el) + mount.settle_s;
}

bool plan_usable_for(const Plan_object &object, double utc, double seconds)
{
    for (const Plan_interval &i : object.usable)
        if (i.begin <= utc && utc < i.end)
            return i.end - utc >= seconds;
    return false;
}

int plan_next_choice(const QVector<Plan_next_input> &objects)
{
    constexpr double never = std::numeric_limits<double>::infinity();
    int best = -1;
    double best_minute = never;
    double best_slew = never;
    for (int i = 0; i < objects.size(); ++i) {
        const Plan_next_input &o = objects[i];
        if (!o.usable_long_enough || std::isnan(o.slew_s))
            continue;
        const double minute = std::isnan(o.until) ? never : std::floor(o.until / 60.0);
        if (best < 0 || minute < best_minute || (minute == best_minute && o.slew_s < best_slew)) {
            best = i;
            best_minute = minute;
            best_slew = o.slew_s;
        }
    }
    return best;
}
