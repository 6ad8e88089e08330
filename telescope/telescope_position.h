#pragma once

// Where the telescope is, as the last good state reply reported it: the one record from which
// the position field, the sky view's marker, the telescope record the map draws and "Get from
// ZEB" take their values. A reply that is not good carries no position anyone may trust, so only
// a good reply writes it, and only with the lines it has.

#include "telescope/replies.h"

#include <QString>
#include <QtGlobal>

struct Telescope_position
{
    bool seen = false; // a good reply has reported since the web host was chosen
    double tel_a = 0; // azimuth, arc seconds from the south towards the west
    double tel_z = 0; // zenith distance, arc seconds
    double tel_va = 0; // arc seconds per second
    double tel_vz = 0;
    QString tel_ra = QStringLiteral("00:00:00.0"); // J2000, as the reply wrote them
    QString tel_dec = QStringLiteral("+00:00:00.0");
};

// Takes the position lines of a good reply; a line the reply lacks keeps what the last good
// reply said. A reply that is not good leaves the record as it was.
void take_position(Telescope_position &position, const State_reading &reading);

struct Horizontal_position
{
    double azimuth = 0; // arc seconds
    double zenith_dist = 0;
};

// Where the telescope stands age_ms after the report: moved on along the reported rates when
// moving, else where it was reported.
Horizontal_position position_after(const Telescope_position &position, bool moving, qint64 age_ms);
