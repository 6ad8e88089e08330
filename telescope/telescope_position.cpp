/*
 * Keeps the last good report in a record and works out later positions from it without changing
 * it.
 */
#include "telescope/telescope_position.h"

void take_position(Telescope_position &p, const State_reading &r)
{
    if (!r.state_ok)
        return;
    p.seen = true;
    if (r.a)
        p.tel_a = *r.a;
    if (r.z)
        p.tel_z = *r.z;
    if (r.va)
        p.tel_va = *r.va;
    if (r.vz)
        p.tel_vz = *r.vz;
    if (r.ra2000)
        p.tel_ra = *r.ra2000;
    if (r.dec2000)
        p.tel_dec = *r.dec2000;
}

Horizontal_position position_after(const Telescope_position &p, bool moving, qint64 age_ms)
{
    if (!moving)
        return { p.tel_a, p.tel_z };
    // Dividing by a floating-point number keeps part seconds: 1500 ms at a rate of 20 adds 30.
    const double t = age_ms / 1000.0;
    return { p.tel_a + p.tel_va * t, p.tel_z + p.tel_vz * t };
}
