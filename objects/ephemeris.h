#pragma once

// The sun and the Moon from ERFA, for every window that shows them: plain functions of the time
// (UTC seconds since 1970, as QDateTime::toSecsSinceEpoch counts them) with no state. Places are
// on the mean equator and equinox of date, the frame in which the local mean sidereal time turns
// them into hour angles. UT1 is taken as UTC.

#include "objects/site.h"

// TT - UTC in seconds: the leap seconds and 32.184 s; dates past ERFA's table keep its last value.
double ephemeris_tt_offset(double utc);

// Local mean sidereal time at a longitude (degrees east), radians 0 .. 2 pi.
double ephemeris_lmst(double utc, double longitude_deg);

// The sun's geocentric mean place of date with the annual aberration, radians.
void ephemeris_sun_radec(double utc, double &ra, double &dec);

struct Ephemeris_moon
{
    double ra = 0; // topocentric: as seen from the site, its parallax (up to a degree) applied
    double dec = 0;
    double distance_km = 0; // from the Earth's centre
};

// The Moon (eraMoon98, a few arc seconds) seen from the site at the given local mean sidereal
// time (radians), the site at sea level on the WGS84 ellipsoid.
Ephemeris_moon ephemeris_moon(double utc, double lmst, const ZEB_site &site);
Ephemeris_moon ephemeris_moon(double utc, const ZEB_site &site); // at the site's own sidereal time

// The Moon's illuminated fraction, 0 (new) to 1 (full), from the phase angle seen from the
// Earth's centre.
double ephemeris_moon_illuminated(double utc);

// The Moon's altitude at the site, degrees, of its centre above the geometric horizon (no
// refraction).
double ephemeris_moon_altitude(double utc, const ZEB_site &site);
