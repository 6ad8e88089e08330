#include "objects/ephemeris.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

constexpr double unix_jd = 2440587.5; // 1970-01-01 00:00 UTC
constexpr double deg = M_PI / 180.0;
constexpr double speed_of_light_au_per_day = 173.1446326846693;
constexpr double au_m = 149597870700.0;

double tt_days(double utc)
{
    return (utc + ephemeris_tt_offset(utc)) / 86400.0;
}

// The Moon's geocentric position on the mean equator and equinox of date, au.
void moon_of_date(double utc, double out[3])
{
    const double tt = tt_days(utc);
    double pv[2][3], p[3][3];
    eraMoon98(unix_jd, tt, pv);
    eraPmat06(unix_jd, tt, p);
    eraRxp(p, pv[0], out);
}

} // namespace

double ephemeris_tt_offset(double utc)
{
    int y = 0, m = 0, d = 0;
    double fd = 0, dat = 37.0;
    if (eraJd2cal(unix_jd, utc / 86400.0, &y, &m, &d, &fd) == 0)
        eraDat(y, m, d, fd, &dat);
    return dat + 32.184;
}

double ephemeris_lmst(double utc, double longitude_deg)
{
    return eraAnp(eraGmst06(unix_jd, utc / 86400.0, unix_jd, tt_days(utc)) + longitude_deg * deg);
}

void ephemeris_sun_radec(double utc, double &ra, double &dec)
{
    const double tt = tt_days(utc);
    double pvh[2][3], pvb[2][3];
    eraEpv00(unix_jd, tt, pvh, pvb);
    // Geocentric direction of the sun, then the annual aberration (20 arc seconds) from the
    // Earth's barycentric velocity; the rest of the apparent place is below a second.
    double s[3], r = 0, u[3];
    eraSxp(-1.0, pvh[0], s);
    eraPn(s, &r, u);
    for (int k = 0; k < 3; ++k)
        u[k] += pvb[1][k] / speed_of_light_au_per_day;
    double p[3][3], w[3];
    eraPmat06(unix_jd, tt, p);
    eraRxp(p, u, w);
    eraC2s(w, &ra, &dec);
    ra = eraAnp(ra);
}

Ephemeris_moon ephemeris_moon(double utc, double lmst, const ZEB_site &site)
{
    double g[3];
    moon_of_date(utc, g);
    // The site's place from the Earth's centre, turned to the equator of date by the sidereal
    // time; at the Moon's distance it moves the Moon by up to 57 arc minutes.
    double xyz[3] {};
    eraGd2gc(ERFA_WGS84, site.longitude_deg * deg, site.latitude_deg * deg, 0.0, xyz);
    const double rho_cos = std::hypot(xyz[0], xyz[1]) / au_m;
    const double rho_sin = xyz[2] / au_m;
    const double site_xyz[3] = { rho_cos * std::cos(lmst), rho_cos * std::sin(lmst), rho_sin };
    double t[3];
    eraPmp(g, const_cast<double *>(site_xyz), t);
    Ephemeris_moon moon;
    eraC2s(t, &moon.ra, &moon.dec);
    moon.ra = eraAnp(moon.ra);
    moon.distance_km = eraPm(g) * au_m / 1000.0;
    return moon;
}

Ephemeris_moon ephemeris_moon(double utc, const ZEB_site &site)
{
    return ephemeris_moon(utc, ephemeris_lmst(utc, site.longitude_deg), site);
}

double ephemeris_moon_illuminated(double utc)
{
    const double tt = tt_days(utc);
    double pv[2][3], pvh[2][3], pvb[2][3];
    eraMoon98(unix_jd, tt, pv);
    eraEpv00(unix_jd, tt, pvh, pvb);
    // Sun and Moon from the Earth, in the same (GCRS) axes.
    double sun[3];
    eraSxp(-1.0, pvh[0], sun);
    const double d_moon = eraPm(pv[0]);
    const double d_sun = eraPm(sun);
    const double elongation = eraSepp(sun, pv[0]);
    const double phase
        = std::atan2(d_sun * std::sin(elongation), d_moon - d_sun * std::cos(elongation));
    return 0.5 * (1.0 + std::cos(phase));
}

double ephemeris_moon_altitude(double utc, const ZEB_site &site)
{
    const double lmst = ephemeris_lmst(utc, site.longitude_deg);
    const Ephemeris_moon m = ephemeris_moon(utc, lmst, site);
    double az = 0, el = 0;
    eraHd2ae(lmst - m.ra, m.dec, site.latitude_deg * deg, &az, &el);
    return el / deg;
}
