#pragma once

// What an epoch text means, the Julian dates that ERFA counts time in, and a star's proper
// motion from one date to another. Every user of an epoch (the command, the planner, the export,
// the import readers) asks read_epoch_text() what it means and then says itself which epochs it
// takes and why it refuses the others.

#include <QDateTime>
#include <QString>

// An epoch text read: a Julian or Besselian year, nothing written, or no year at all.
//
// "J2000", "j2010.5" are Julian and "B1950", "b1975" Besselian years. A bare number follows the
// IAU's rule for years without a letter: before 1984 a Besselian year (the FK4 catalogues' B1950
// is written "1950" in most lists), from 1984 on a Julian one. "ICRS" and "FK5" stand for J2000,
// "FK4" for B1950. Only years that the precession models serve are taken.
struct Epoch_text
{
    enum Kind {
        empty, // nothing written
        julian,
        besselian,
        not_a_year, // neither a number nor one of the names above
        out_of_range, // a year, but before epoch_first_year or after epoch_last_year
    };
    Kind kind = empty;
    double year = 2000.0; // as written, Julian or Besselian; for out_of_range the number read
    bool is_year() const { return kind == julian || kind == besselian; }
    bool is_j2000() const { return kind == julian && year == 2000.0; }
    // The same moment as a Julian epoch year (B1950.0 is J1949.99979).
    double julian_year() const;
};

constexpr double epoch_first_year = 1800.0;
constexpr double epoch_last_year = 2200.0;

Epoch_text read_epoch_text(const QString &text);

// "J2000.0", "B1950.0": the epoch with its letter, one decimal or as many as it needs.
QString epoch_words(const Epoch_text &epoch);

// ERFA's two-part Julian date: the day number and the part of a day, summed.
struct Julian_date
{
    double day = 2451545.0;
    double fraction = 0.0;
};

// The Julian date (UTC) of an instant, and of seconds since 1970-01-01 00:00 UTC.
Julian_date julian_date(const QDateTime &when);
Julian_date julian_date_of_utc(double seconds_since_1970);
// The date of an epoch (TT; for a Besselian year its Besselian epoch) and the Julian epoch year
// of a date.
Julian_date julian_date_of_epoch(const Epoch_text &epoch);
double julian_year_of(const Julian_date &date);
// TT of a UTC date, with ERFA's leap seconds (a date past its table keeps the last value).
Julian_date terrestrial_time(const Julian_date &utc);

// A star's place (radians) moved by its proper motion from one date to another, along a
// straight line in space (ERFA's eraPmsafe): pm_ra is dRA/dt, pm_dec dDecl./dt, both radians a
// Julian year, and become the motion at the new date (on a straight line the motion in R.A. and
// Decl. changes as the star moves); parallax in arc seconds (0 when not known), radial velocity
// in km/s. False when ERFA cannot (the place and motion are then left as they were).
bool apply_proper_motion(double &ra, double &dec, double &pm_ra, double &pm_dec, double parallax,
    double radial_velocity, const Julian_date &from, const Julian_date &to);
