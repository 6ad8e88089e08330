#pragma once

namespace tcs_sim {

// The site as the build sets it for the application too (ZEB_SITE_LATITUDE, ZEB_SITE_LONGITUDE),
// so that both draw the same sky.
constexpr double default_latitude = ZEB_SIM_SITE_LATITUDE;
extern const double cos_latitude;
extern const double sin_latitude;

// The site's longitude in degrees east; it sets the sidereal time on the clock.
constexpr double default_longitude = ZEB_SIM_SITE_LONGITUDE;

// Local sidereal time in hours (0 to 24) at a moment given in seconds since 1970 (UTC).
double local_sidereal_hours(double unix_seconds, double longitude_deg);

// Degrees into (-180, 180].
double wrap180(double deg);

// Hour angle and declination (degrees) to azimuth, counted from the south towards the west, and
// zenith distance (degrees); and back.
void to_horizontal(double hour_angle, double dec, double &azimuth, double &zenith_dist);
void to_equatorial(double azimuth, double zenith_dist, double &hour_angle, double &dec);

} // namespace tcs_sim
