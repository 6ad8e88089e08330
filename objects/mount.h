#pragma once

// What the build knows of the telescope's mount (ZEB_ROTATION_LIMIT, ZEB_SLEW_AZ_RATE,
// ZEB_SLEW_EL_RATE, ZEB_SLEW_SETTLE, ZEB_AZ_RANGE, ZEB_NEXT_MINUTES): the field rotation the
// guider follows, how fast the axes slew, and which azimuths the cable wrap allows. The planner
// estimates slews and chooses the next object from these; nothing is ever sent from them.
#include <cmath>

struct ZEB_mount
{
    double rotation_limit = 2.0; // degrees per minute the guider follows
    double az_rate = 1.0; // degrees per second
    double el_rate = 0.5;
    double settle_s = 0; // after both axes have arrived
    // The azimuths (degrees from the south, positive to the west) the telescope may turn
    // between; both NaN when the azimuth may go either way round.
    double az_min = NAN;
    double az_max = NAN;
    double next_minutes = 20; // the "Next" object stays usable at least this long
};

const ZEB_mount &zeb_mount();
