#pragma once

#include <QString>

// The forms in which catalogues print right ascension and declination, read into the colon
// form that the form fields, the list file and the control service use. Numbers are separated
// by blanks, ':' or a unit sign written right after a number ("00h42m44.3s", "+41°16′09″",
// "41d16m09s"); anything else is no coordinate and the reason says why.

// What one field's text comes to: the colon form when ok, otherwise the reason (for the
// observer, untranslated here: the window translates it by its key).
struct Coord_reading
{
    bool ok = false;
    QString text; // "hh:mm:ss[.s…]" or "±dd:mm:ss[.s…]"
    QString reason;
};

Coord_reading read_ra_form(const QString &text);
Coord_reading read_dec_form(const QString &text);

// A coordinate in any of these forms as degrees (an R.A. times 15), or false and the reason;
// the one reader of the importers, which takes what read_ra_form or read_dec_form takes.
bool read_sexagesimal_degrees(
    const QString &text, bool declination, double &degrees, QString &reason);

// A pasted pair, R.A. then Decl., and whatever follows as the name (simplified, maybe empty).
struct Coord_pair
{
    bool ok = false;
    QString ra;
    QString dec;
    QString name;
};

Coord_pair read_coord_pair(const QString &text);

// Whether a line starts with three numbers in one of the forms above: a comment line of a list
// that does so was most likely meant as an object.
bool looks_like_coordinates(const QString &line);

// The one validity rule for coordinates in the colon form, which a command applies before it
// sends them: three colon-separated numbers, the declination with an optional sign, within the
// ranges that read_ra_form and read_dec_form keep (hours below 24, degrees to 90, minutes and
// seconds below 60). Adding to the list applies it too, so that every object row reads back as
// the same object.
bool ra_text_ok(const QString &text);
bool dec_text_ok(const QString &text);
