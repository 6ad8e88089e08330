#pragma once

#include <QDateTime>
#include <QString>

struct ZEB_site;

// One observation object, one comment entry of the list (empty set), or the telescope's own
// position. The three virtual operations double as the interface through which the list window
// and the sky view hand a chosen object to the main window, which overrides them to fill its form.
class ZEB_object
{
public:
    ZEB_object();
    virtual ~ZEB_object();

    virtual void set_object(QString name, QString ra, QString dec, QString epoch);
    virtual void set_object(QString name, QString ra, QString dec);
    virtual void set_coords(QString ra, QString dec);

    bool empty;
    double azimuth; // arc seconds, from the south towards the west
    double zenith_dist; // arc seconds
    double ra; // seconds of time
    double dec; // arc seconds
    double epoch; // years
    int sky_x;
    int sky_y;
    QString name;
    QString ra_text;
    QString dec_text;
    QString epoch_text;
};

// Local sidereal time at the site in seconds of time; negative while none is known. The program
// writes it only through its Sidereal_clock (objects/sidereal_clock.h), which moves it on from
// whatever set it last; everyone else reads it.
extern double sidereal_time;

double ra_from_text(const QString &text);
double dec_from_text(const QString &text);
QString ra_to_text(double seconds);
QString dec_to_text(double arcsec);
// ra, dec and the sidereal time st as ra; azimuth and zenith distance in arc seconds for the
// site's latitude; (0, 0) while st is negative (none known).
void to_horizontal(
    double ra, double dec, double st, const ZEB_site &site, double &azimuth, double &zenith_dist);
// The same at the global sidereal_time and the build's site.
void to_horizontal(double ra, double dec, double &azimuth, double &zenith_dist);

// The estimate for a given instant (any time spec; only the instant counts), from midnight of
// 2023-01-01 in the site's civil time; estimate_sidereal_time() applies it to the computer's
// clock (Sidereal_clock::estimate() is how the program asks for it).
double sidereal_estimate_at(const QDateTime &now, const ZEB_site &site);
double sidereal_estimate_at(const QDateTime &now); // at the build's site
void estimate_sidereal_time();
// The sidereal time st moved on by elapsed_ms of the computer's clock; a negative st (none known)
// stays as it is.
double sidereal_advanced(double st, qint64 elapsed_ms);
