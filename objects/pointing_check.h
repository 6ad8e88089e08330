#pragma once

// Whether an object may be pointed at without asking: it must stand in the band of zenith
// distance that the sky view draws, strictly between 5 and 80 degrees, at the sidereal time in
// use. Outside it the telescope would be sent towards the horizon or through the zenith, where
// an alt-azimuth mount cannot follow.

enum class Pointing_verdict {
    inside, // point without asking
    outside, // ask first
    no_sidereal_time, // the position cannot be known: ask first
};

struct Pointing_check
{
    Pointing_verdict verdict = Pointing_verdict::no_sidereal_time;
    double azimuth = 0; // arc seconds, from the south towards the west
    double zenith_dist = 0; // arc seconds
};

struct ZEB_site;

// ra in seconds of time, dec in arc seconds, at the sidereal time st (seconds of time, negative
// while none is known) at the site.
Pointing_check check_pointing(double ra, double dec, double st, const ZEB_site &site);
// The same at the global sidereal_time and the build's site.
Pointing_check check_pointing(double ra, double dec);

// The band in arc seconds, shared with the sky view's dots.
constexpr double pointing_band_low = 18000; // 5 degrees
constexpr double pointing_band_high = 288000; // 80 degrees
