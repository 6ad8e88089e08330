#pragma once

// The night planner's astronomy: the night's time grid with the sun's events, and for every
// object its zenith-distance curve, transit, usable intervals and the state "now". Plain
// functions and value types on QtCore and ERFA only, so that they run and are tested without
// any window, and on copies of the list so that a recomputation never touches live records.
//
// Times are UTC in seconds since 1970-01-01 (as QDateTime::toSecsSinceEpoch counts them, as a
// double). UT1 is taken as UTC: the difference (under a second) moves nothing by more than a
// quarter of an arc minute. No refraction is applied anywhere: "set" and "rise" mean the
// geometric horizon, for the sun its centre.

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
};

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

// Kasten and Young (1989), valid down to the horizon; NaN below it.
double plan_airmass(double z_deg);

// ERFA wrappers, shared with the tests and the benchmark so that both call the same functions.
double plan_tt_offset(double utc); // TT - UTC in seconds (leap seconds + 32.184)
double plan_lmst(double utc, double longitude_deg); // radians, 0 .. 2 pi
// The sun's mean place of date (radians) and its altitude at the site (degrees).
void plan_sun_radec(double utc, double &ra, double &dec);
double plan_sun_altitude(double utc, const ZEB_site &site);

// Zenith distance (degrees) at hour angle h and declination dec (radians).
inline double plan_zenith_deg(double h, double dec, double sin_lat, double cos_lat)
{
    const double c = sin_lat * std::sin(dec) + cos_lat * std::cos(dec) * std::cos(h);
    return std::acos(c < -1 ? -1 : (c > 1 ? 1 : c)) * (180.0 / M_PI);
}
