#pragma once

// The night planner's astronomy: the night's time grid with the sun's events, and for every
// object its zenith-distance curve, transit, usable intervals and the state "now". Plain
// functions and value types on QtCore and ERFA only, so that they run and are tested without
// any window, and on copies of the list so that a recomputation never touches live records.
//
// Times are UTC in seconds since 1970-01-01 (as QDateTime::toSecsSinceEpoch counts them, as a
// double). UT1 is taken as UTC: the difference (under a second) moves nothing by more than a
// quarter of an arc minute. No refraction is applied anywhere: "set" and "rise" mean the
// geometric horizon, for the sun and the Moon their centres (the Moon's seen from the site).

#include "objects/site.h"

#include <QList>

#include <QDate>
#include <QString>
#include <QVector>

#include <cmath>

// One object of the list, copied out of its record.
struct Plan_target
{
    int row = -1; // the entry's position in the shared list
    QString name;
    QString ra_text; // as written in the record
    QString dec_text;
    double ra = 0; // seconds of time
    double dec = 0; // arc seconds
    double epoch
        = 2000.0; // Julian epoch year of the epoch written (NaN when no year); see plan_epoch()
    QString epoch_text; // as written in the record
    bool sendable = true; // the telescope takes the epoch (Send would not refuse it)
};

struct Plan_interval
{
    double begin = 0;
    double end = 0;
    bool operator==(const Plan_interval &o) const { return begin == o.begin && end == o.end; }
};

// The sun's altitudes whose crossings the planner shades: sunset, civil, nautical and
// astronomical twilight.
constexpr int plan_sun_levels = 4;
constexpr double plan_sun_level_deg[plan_sun_levels] = { 0.0, -6.0, -12.0, -18.0 };
constexpr double plan_hole_deg = 5.0; // the telescope cannot follow nearer the zenith
constexpr double plan_limit_deg = 80.0; // nor lower than 10 degrees of altitude
constexpr double plan_dark_deg = -12.0; // usable only while the sun is below this

struct Plan_night
{
    QDate date; // the evening on which the night starts, in site time
    ZEB_site site {};
    double noon = 0; // local noon of that date
    double midnight = 0; // the local midnight that follows
    // Evening and morning crossings of plan_sun_level_deg; NaN when the sun does not cross that
    // level in that half of the night.
    double evening[plan_sun_levels] {};
    double morning[plan_sun_levels] {};
    double begin = 0; // one hour before sunset
    double end = 0; // one hour after sunrise
    double step = 300;
    QVector<double> times; // begin, begin + step, ... up to and including end
    QVector<double> lst; // local mean sidereal time at each sample, radians
    QVector<Plan_interval> dark; // the sun below plan_dark_deg, within [begin, end]
    // The Moon from the site at each sample: zenith distance (degrees) and place of date.
    QVector<float> moon_z;
    QVector<double> moon_ra;
    QVector<double> moon_dec;
    // Its first rise and first set from the noon of the date to the next noon, NaN for none.
    double moon_rise = NAN;
    double moon_set = NAN;
    double moon_illuminated = NAN; // at midnight, 0 new to 1 full
};

// Which kinds of tonight's state an object can be in.
enum class Plan_state {
    none, // no "now" for this night (another date)
    up, // between the limit and the hole; `until` is when it sinks below the limit
    up_to_hole, // between them, and it enters the hole (at `until`) before it sinks below the limit
    up_no_set, // between them and it never sinks below the limit
    in_hole, // within the zenith hole; `until` is when it leaves it
    rises, // below the limit; `until` is when it rises above it, tonight
    not_tonight, // below the limit and rises above it only after the night has ended
    below_limit, // never rises above the limit at this site
};

struct Plan_object
{
    int row = -1;
    QString name;
    bool epoch_assumed = false; // the epoch was no plausible year and 2000.0 was taken
    bool sendable = true; // the telescope takes its epoch: Send and Point would not refuse it
    double ra_date = 0; // mean place of date, radians
    double dec_date = 0;
    double transit = 0; // upper culmination nearest the night's local midnight
    double z_transit_deg = 0;
    bool circumpolar = false; // never sets below the horizon
    bool never_rises = false; // never rises above the horizon
    bool never_usable = false; // never rises above the limit
    QVector<float> z_deg; // zenith distance at each sample of the night's grid
    QVector<Plan_interval> usable; // dark, and between the hole and the limit
    QVector<Plan_interval> band; // between the hole and the limit, whatever the sun does
    // For each usable interval: the least distance from the Moon (degrees) at the samples where
    // the Moon is above the horizon, NaN when it is below throughout; and the highest field
    // rotation rate (degrees per minute, unsigned).
    QVector<float> moon_least;
    QVector<float> rotation_most;
    // Where the field turns faster than the build's limit, within the night.
    QVector<Plan_interval> fast_rotation;
};

struct Plan_now
{
    double z_deg = 0;
    double a_deg = 0; // from the south, positive to the west
    double ha_hours = 0; // -12 .. +12, positive to the west
    double airmass = NAN; // NaN below the horizon
    Plan_state state = Plan_state::none;
    double until = NAN; // the time the state names, see Plan_state
    bool leaving = false; // leaves the usable band within 30 minutes
    double moon_deg = NAN; // distance from the Moon; NaN while the Moon is below the horizon
    double parallactic_deg = 0; // eraHd2pa, -180 .. 180
    double rotation = 0; // field rotation rate, degrees per minute, signed as the angle turns
};

// What "now" is for every object alike: computed once for a table's refresh.
struct Plan_sky_now
{
    double utc = 0;
    double lmst = 0; // radians
    double moon_ra = 0; // topocentric, of date
    double moon_dec = 0;
    bool moon_up = false;
};
Plan_sky_now plan_sky_now(const ZEB_site &site, double utc);

// The epoch used for precession: a Julian epoch year when it is a plausible year (1800 to 2200),
// otherwise 2000.0 with `assumed` set. plan_targets() gives it what read_epoch_text() makes of
// the record's text (J2000 is 2000.0, B1950 its Julian year), NaN for a text that is no year.
double plan_epoch(double written, bool *assumed = nullptr);

// The night that starts on the evening of `date` at the site, with samples every `step` seconds.
Plan_night plan_night(const QDate &date, const ZEB_site &site, double step = 300);

// The night that is "tonight" at `utc`: after local noon this evening's, before it the one that
// is ending.
QDate plan_tonight(double utc, const ZEB_site &site);

Plan_object plan_object(const Plan_night &night, const Plan_target &target);

class ZEB_object;

// Value copies of the list's objects, comments left out, each with its row in the list.
QVector<Plan_target> plan_targets(const QList<ZEB_object *> &list);

// The objects of a night in list order; rows without coordinates are not among the targets.
QVector<Plan_object> plan_objects(const Plan_night &night, const QVector<Plan_target> &targets);

Plan_now plan_now(const Plan_night &night, const Plan_object &object, double utc);
Plan_now plan_now(const Plan_night &night, const Plan_object &object, const Plan_sky_now &sky);

// Kasten and Young (1989), valid down to the horizon; NaN below it.
double plan_airmass(double z_deg);

// ERFA wrappers, shared with the tests and the benchmark so that both call the same functions.
double plan_tt_offset(double utc); // TT - UTC in seconds (leap seconds + 32.184)
double plan_lmst(double utc, double longitude_deg); // radians, 0 .. 2 pi
// The sun's mean place of date (radians) and its altitude at the site (degrees).
void plan_sun_radec(double utc, double &ra, double &dec);
double plan_sun_altitude(double utc, const ZEB_site &site);
// The Moon seen from the site (objects/solar_system), on the mean equator of date (radians); its
// altitude there (degrees, the centre, no refraction); its illuminated fraction, 0 new to 1 full.
void plan_moon_radec(double utc, const ZEB_site &site, double &ra, double &dec);
double plan_moon_altitude(double utc, const ZEB_site &site);
double plan_moon_illuminated(double utc);

// The angle on the sky between two places (radians in, degrees out).
double plan_separation_deg(double ra1, double dec1, double ra2, double dec2);

// The parallactic angle (degrees, eraHd2pa) and the rate at which the field turns in an
// alt-azimuth telescope (degrees per minute of time), at hour angle h and declination dec
// (radians) from latitude lat_deg.
double plan_parallactic_deg(double h, double dec, double lat_deg);
double plan_rotation_rate(double h, double dec, double lat_deg);

// The times within the night at which the field of an object turns faster than `limit` degrees
// per minute: stretches around the transits of an object that culminates near the zenith, found
// to half a minute; empty for every other object.
QVector<Plan_interval> plan_rotation_stretches(
    const Plan_night &night, double ra_date, double dec_date, double transit, double limit);

// Local mean sidereal time (radians) at a time within the night, from the night's samples.
double plan_lst_at(const Plan_night &night, double utc);

// Zenith distance (degrees) at hour angle h and declination dec (radians).
inline double plan_zenith_deg(double h, double dec, double sin_lat, double cos_lat)
{
    const double c = sin_lat * std::sin(dec) + cos_lat * std::cos(dec) * std::cos(h);
    return std::acos(c < -1 ? -1 : (c > 1 ? 1 : c)) * (180.0 / M_PI);
}
