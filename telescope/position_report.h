#pragma once

// What the observer is told about the telescope link between and beside the replies: the
// permanent status-bar field, whether the sky view's telescope marker may be trusted, and the
// question before pointing outside the drawn band. Plain functions over the link's facts, so
// that the rules can be read from tables; the main window only shows their results.

#include "objects/pointing_check.h"
#include "telescope/telescope_position.h"

#include <QString>
#include <QtGlobal>

// What the field and the marker are made of, gathered afresh from the link for every showing.
struct Position_facts
{
    bool host_chosen = false;
    bool state_ok = false; // the last reply was good
    qint64 state_age_ms = 0; // since the last good state reply
    int poll_interval_ms = 0; // the polling interval in use
    QString mode = QStringLiteral("Unknown"); // the mode word as the link holds it
    double sidereal_time = -1; // seconds of time; negative while none is known
    Telescope_position position; // as the last good reply left it
};

// A state older than this is no longer current: three polls missed, and never less than 45 s,
// so that a fast poll interval does not make a single slow reply look like a dead link.
qint64 state_age_limit_ms(int poll_interval_ms);

// The field "A −12.3° Z 35.2° · LST 07:20:40 · 3 s ago": lead is everything before the age,
// age the part that turns red (alarm) once the state is too old or there is none.
struct Position_field_text
{
    QString lead;
    QString age;
    bool alarm = false;

    // The age as the field shows it: after the lead's separator, which it keeps when the lead
    // gives way to a message. lead + age_part() is the whole field.
    QString age_part() const;
};

Position_field_text position_field_text(const Position_facts &facts);

// How the sky view draws the telescope: not at all (no position was ever reported), as a hollow
// grey cross (the position is not current: the last reply failed or it is too old), or as the
// red cross and circle of a live position.
enum class Telescope_marker { none, stale, current };

// None before the first good reply: a position never reported is not drawn anywhere.
Telescope_marker telescope_marker(const Position_facts &facts);

// Where the marker stands: a current one moves on along the reported rates while the telescope
// slews; a stale one stays where the last good reply put it, which is what the field says.
Horizontal_position marker_position(const Position_facts &facts);

// Degrees from arc seconds with one decimal and a true minus sign: "−12.3", "35.2".
QString degrees_text(double arcsec);

// The sidereal time as hh:mm:ss, whole seconds.
QString sidereal_text(double seconds);

// The text of the question before "Send and Point ZEB" when check is not inside; name is the
// object as the form names it (empty: the coordinates stand in for it).
QString pointing_question_text(
    const QString &name, const QString &ra, const QString &dec, const Pointing_check &check);
