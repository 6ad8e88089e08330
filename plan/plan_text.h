#pragma once

// How the planner writes its times and states. Plain functions: the window only puts the texts
// into cells. Times are UTC seconds since 1970 (see plan_night.h), shown in the site's civil
// time.

#include "objects/site.h"
#include "plan/plan_night.h"

#include <QString>
#include <QVector>

// "hh:mm" in site time, rounded to the nearest minute.
QString plan_clock_text(double utc, const ZEB_site &site);
// "hh" of UT, for the chart's second row of ticks.
QString plan_ut_hour_text(double utc);
// "h:mm" of a duration, rounded to the nearest minute.
QString plan_duration_text(double seconds);
// "±hh:mm" of an hour angle in hours.
QString plan_ha_text(double hours);
// "hh:mm–hh:mm" for each interval, ", " between them; "—" when there is none.
QString plan_intervals_text(const QVector<Plan_interval> &intervals, const ZEB_site &site);
// Degrees with one decimal, '.' as the separator.
QString plan_degrees_text(double value);
// The airmass with two decimals, "—" below the horizon.
QString plan_airmass_text(double airmass);
// The "Now" column, translated in the context "ZEB_plan"; empty for Plan_state::none.
QString plan_state_text(const Plan_now &now, const ZEB_site &site, double utc);
// A rate in degrees per minute with one decimal, unsigned: "2.1".
QString plan_rate_text(double rate);
// The "Moon" column: the distance now in whole degrees (none when `now_deg` is NaN), then in
// brackets the least distance in each usable interval ("—" where the Moon is down throughout);
// "—" when there is neither.
QString plan_moon_text(double now_deg, const QVector<float> &least);
// The "rot." column: the rate now, then in brackets the highest in each usable interval.
QString plan_rotation_text(double now_rate, const QVector<float> &most);
// A slew's time, "m:ss", rounded to the second.
QString plan_slew_text(double seconds);
