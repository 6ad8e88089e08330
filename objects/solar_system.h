#pragma once

#include <QDateTime>
#include <QString>

struct ZEB_site;

// The Sun, the Moon and the planets: found by their names and placed for a moment, as J2000
// coordinates like every catalogue object, so that the form, the list, the sky map and the
// planner take them as they take a star. They move: a place holds for its moment only.
//
// The place is astrometric: the body's barycentric position at the time its light left it, seen
// from the Earth's centre (or a site) at the moment asked for, in the J2000 (ICRS) axes; no
// aberration, deflection, precession or nutation (the telescope applies those as it does for a
// star). ERFA's models: eraEpv00 for the Earth (and the Sun), eraPlan94 for the planets,
// eraMoon98 for the Moon. Their own errors bound the place, not the reduction:
//   - eraPlan94 (Simon et al. 1994, against DE200/DE406, 1800-2100): heliocentric longitude off
//     by up to 7″ for Mercury and Venus, 26″ for Mars, 78″ for Jupiter, 87″ for Saturn, 86″ for
//     Uranus, 11″ for Neptune; seen from the Earth much the same angles.
//   - eraMoon98 (Meeus): 2.9″ RMS, 18″ at worst, against ELP/MPP02 over 1950-2100.
//   - eraEpv00: the Sun's direction good to a few milliarcseconds in 1900-2100.
// Against JPL Horizons on 1980-03-25 the places here were 0.04″ off for the Sun, 0.3″ for
// Mercury, 1.5″ for the Moon and 17″ for Jupiter; against astropy, which uses the same models,
// under 0.001″.
// A telescope on the Earth's surface sees the bodies displaced by their parallax: up to 61′ for
// the Moon, 9″ for the Sun, 30″ for Venus, 23″ for Mars, 2″ for Jupiter. Given a site, the place
// is the one seen from it (topocentric; the site at sea level on the WGS84 ellipsoid, UT1 taken
// as UTC, no polar motion: together under 2″ for the Moon); without, from the Earth's centre.
//
// Usage:
//     Solar_body body;
//     if (solar_body_from_name(text, &body)) {
//         const Body_place p = body_place(body, QDateTime::currentDateTimeUtc());
//         use(p.ra, p.dec); // seconds of time, arc seconds, J2000
//     }

enum class Solar_body { sun, moon, mercury, venus, mars, jupiter, saturn, uranus, neptune };

constexpr int solar_body_count = 9;

struct Body_place
{
    double ra = 0; // seconds of time, 0 <= ra < 86400, J2000 (ICRS) axes
    double dec = 0; // arc seconds
    double distance_au = 0; // from the Earth's centre (or the site) to where the light left it
    double light_time_s = 0; // how long that light took
    double year = 2000.0; // the moment, as a Julian year (TT)
    // False outside 1900-2100, where eraEpv00 and eraMoon98 lose their accuracy; the place is
    // computed all the same.
    bool in_range = true;
};

// The body the name means, in English or Russian, whatever the case and the blanks ("Jupiter",
// "JUPITER", "юпитер", "the Moon", "Луна"); false for any other name. Names of deep-sky
// objects that carry a planet's name ("Ghost of Jupiter", "Saturn Nebula") are not bodies.
bool solar_body_from_name(const QString &name, Solar_body *body);

// The body's name in English ("Jupiter"), as the look-up answers it; translate it in the context
// "ZEB_Obj_List" to show it (solar_body_shown_name).
const char *solar_body_name(Solar_body body);
QString solar_body_shown_name(Solar_body body);
// Its Russian name ("Юпитер"), which the look-up knows in any language.
QString solar_body_russian_name(Solar_body body);

// The place at the moment `when` (taken as UTC whatever its time spec; an invalid date is now),
// seen from the site, or from the Earth's centre when site is null.
Body_place body_place(Solar_body body, const QDateTime &when, const ZEB_site *site = nullptr);
