#pragma once

// The next object: how long the telescope takes to reach each object from where it stands, and
// which object to take next. Plain functions over the planner's numbers and the mount's
// settings; nothing here sends anything.

#include "objects/mount.h"
#include "plan/plan_night.h"

#include <QVector>

// Where the slew starts: the telescope's reported position, or the zenith when none is known.
struct Plan_slew_start
{
    bool reported = false; // false: the zenith, whatever the azimuth
    double a_deg = 0; // from the south, positive to the west, as the telescope reports it
    double z_deg = 0;
};

// Seconds from the start to an object at (a_deg, z_deg): both axes at once, each at its rate,
// then the settling time. The azimuth turns the shorter way round, or, with the mount's azimuth
// range, the way that stays inside it (the start's azimuth read as the range counts it); NaN
// when the object's azimuth lies outside the range. From the zenith only the elevation counts:
// the azimuth turns on the way up to it.
double plan_slew_seconds(
    const Plan_slew_start &from, double a_deg, double z_deg, const ZEB_mount &mount);

// One object as "Next" weighs it.
struct Plan_next_input
{
    bool usable_long_enough = false; // usable now, and still for the mount's next_minutes
    double until = NAN; // when it sets or enters the hole; NaN: neither, tonight
    double slew_s = NAN; // NaN: out of reach
};

// Whether the object is inside one of its usable intervals at utc, with at least `seconds` of it
// left.
bool plan_usable_for(const Plan_object &object, double utc, double seconds);

// The index of the object to take next, -1 when none: among those usable long enough and within
// reach, the one that sets or enters the zenith hole soonest (those that do neither tonight
// last); ties, within the same minute, go to the shorter slew, then to the earlier in the list.
int plan_next_choice(const QVector<Plan_next_input> &objects);
