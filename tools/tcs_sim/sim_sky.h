#pragma once

namespace tcs_sim {

// The site's latitude enters only as these two numbers, the same the application uses, so that
// both draw the sky alike.
constexpr double cos_latitude = 0.7235272793;
constexpr double sin_latitude = 0.6902957888;

// The site's longitude in degrees east; it sets the sidereal time on the clock.
constexpr double default_longitude = 41.4405;

// Local sidereal time in hours (0 to 24) at a moment given in seconds since 1970 (UTC).
double local_sidereal_hours(double unix_seconds, double longitude_deg);

// Degrees into (-180, 180].
double wrap180(double deg);

// Hour angle and declination (degrees) to azimuth, counted from the south towards the west, and
// zenith distance (degrees); and back.
void to_horizontal(double hour_angle, double dec, double &azimuth, double &zenith_dist);
void to_equatorial(double azimuth, double zenith_dist, double &hour_angle, double &dec);

} // namespace tcs_sim
