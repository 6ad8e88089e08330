#include "tools/tcs_sim/sim_sky.h"

#include <cmath>

namespace tcs_sim {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double rad = pi / 180;

} // namespace

const double cos_latitude = std::cos(default_latitude * rad);
const double sin_latitude = std::sin(default_latitude * rad);

double local_sidereal_hours(double unix_seconds, double longitude_deg)
{
    // Mean sidereal time at Greenwich from the days since J2000.0 (2000-01-01 12:00 UT).
    const double days = unix_seconds / 86400.0 - 10957.5;
    const double hours = 18.697374558 + 24.06570982441908 * days + longitude_deg / 15;
    const double lst = std::fmod(hours, 24.0);
    return lst < 0 ? lst + 24 : lst;
}

double wrap180(double deg)
{
    double w = std::fmod(deg, 360.0);
    if (w <= -180)
        w += 360;
    else if (w > 180)
        w -= 360;
    return w;
}

void to_horizontal(double hour_angle, double dec, double &azimuth, double &zenith_dist)
{
    const double h = hour_angle * rad;
    const double d = dec * rad;
    const double cos_z = std::cos(h) * cos_latitude * std::cos(d) + sin_latitude * std::sin(d);
    zenith_dist = std::acos(std::fmax(-1.0, std::fmin(1.0, cos_z))) / rad;
    azimuth = std::atan2(std::sin(h) * std::cos(d),
                  sin_latitude * std::cos(d) * std::cos(h) - std::sin(d) * cos_latitude)
        / rad;
}

void to_equatorial(double azimuth, double zenith_dist, double &hour_angle, double &dec)
{
    const double a = azimuth * rad;
    const double z = zenith_dist * rad;
    const double sin_d = sin_latitude * std::cos(z) - cos_latitude * std::sin(z) * std::cos(a);
    dec = std::asin(std::fmax(-1.0, std::fmin(1.0, sin_d))) / rad;
    hour_angle = std::atan2(std::sin(z) * std::sin(a),
                     cos_latitude * std::cos(z) + sin_latitude * std::sin(z) * std::cos(a))
        / rad;
}

} // namespace tcs_sim
