#pragma once

// The places of the imported lists' frames brought to the list's own: mean equator and equinox
// J2000, at the date of the import for a star that moves. ERFA throughout: FK4 to FK5 with its
// E-terms and the motion carried along (eraFk425), IAU 2006 precession for Julian equinoxes,
// and an apparent place back through the equation of the origins and eraAtic13.

#include "list/list_formats.h"

#include <QDateTime>

struct Import_place
{
    double ra = 0; // degrees, J2000
    double dec = 0;
    bool precessed = false; // the frame was another than J2000
    bool moved = false; // the proper motion was applied to the date
};

// An object's coordinates (obj.has_coords) in J2000 at `now`.
Import_place place_at_j2000(const Import_object &obj, const QDateTime &now);

// A place without a motion of its own moved to J2000 from the equinox an epoch text names
// (degrees in and out); nothing is done for J2000 and for a text that is no year.
void precess_to_j2000(const Epoch_text &epoch, double &ra, double &dec);
