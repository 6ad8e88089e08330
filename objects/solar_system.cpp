#include "objects/solar_system.h"

#include "objects/epochs.h"
#include "objects/site.h"

#include <QCoreApplication>

#include <erfa.h>
#include <erfam.h>

namespace {

struct Body_names
{
    Solar_body body;
    const char *english;
    const char *russian; // UTF-8
    int plan94; // eraPlan94's number, 0 for the Sun and the Moon
};

const Body_names body_names[solar_body_count] = {
    { Solar_body::sun, QT_TRANSLATE_NOOP("ZEB_Obj_List", "Sun"), "Солнце", 0 },
    { Solar_body::moon, QT_TRANSLATE_NOOP("ZEB_Obj_List", "Moon"), "Луна", 0 },
    { Solar_body::mercury, QT_TRANSLATE_NOOP("ZEB_Obj_List", "Mercury"), "Меркурий", 1 },
    { Solar_body::venus, QT_TRANSLATE_NOOP("ZEB_Obj_List", "Venus"), "Венера", 2 },
    { Solar_body::mars, QT_TRANSLATE_NOOP("ZEB_Obj_List", "Mars"), "Марс", 4 },
    { Solar_body::jupiter, QT_TRANSLATE_NOOP("ZEB_Obj_List", "Jupiter"), "Юпитер", 5 },
    { Solar_body::saturn, QT_TRANSLATE_NOOP("ZEB_Obj_List", "Saturn"), "Сатурн", 6 },
    { Solar_body::uranus, QT_TRANSLATE_NOOP("ZEB_Obj_List", "Uranus"), "Уран", 7 },
    { Solar_body::neptune, QT_TRANSLATE_NOOP("ZEB_Obj_List", "Neptune"), "Нептун", 8 },
};

const Body_names &names_of(Solar_body body)
{
    return body_names[int(body)];
}

// Light time for one astronomical unit, in days.
constexpr double au_light_days = ERFA_AULT / ERFA_DAYSEC;

} // namespace

bool solar_body_from_name(const QString &name, Solar_body *body)
{
    // Names are a word or two; anything longer is another object's name, and is not folded.
    if (name.size() > 40)
        return false;
    QString key = name.simplified().toCaseFolded();
    if (key.startsWith(QLatin1String("the ")))
        key.remove(0, 4);
    if (key.isEmpty())
        return false;
    for (const Body_names &b : body_names) {
        if (key == QString::fromLatin1(b.english).toCaseFolded()
            || key == QString::fromUtf8(b.russian).toCaseFolded()) {
            if (body)
                *body = b.body;
            return true;
        }
    }
    return false;
}

const char *solar_body_name(Solar_body body)
{
    return names_of(body).english;
}

QString solar_body_shown_name(Solar_body body)
{
    return QCoreApplication::translate("ZEB_Obj_List", names_of(body).english);
}

QString solar_body_russian_name(Solar_body body)
{
    return QString::fromUtf8(names_of(body).russian);
}

Body_place body_place(Solar_body body, const QDateTime &when, const ZEB_site *site)
{
    const QDateTime at = when.isValid() ? when : QDateTime::currentDateTimeUtc();
    // Unix time counts no leap seconds, so it gives ERFA's quasi Julian Date of UTC as it is.
    const Julian_date utc = julian_date(at);
    const Julian_date tt = terrestrial_time(utc);
    const double utc1 = utc.day;
    const double utc2 = utc.fraction;
    const double tt1 = tt.day;
    const double tt2 = tt.fraction;
    // TDB differs from TT by under 2 ms, far below these models' errors.
    double earth_h[2][3];
    double earth_b[2][3];
    Body_place place;
    place.in_range = eraEpv00(tt1, tt2, earth_h, earth_b) == 0;
    place.year = eraEpj(tt1, tt2);
    double sun_b[2][3];
    eraPvmpv(earth_b, earth_h, sun_b);
    // Where the light arrives: the Earth's centre, or the site carried round by the Earth's
    // rotation into the celestial axes.
    double seen_from[3];
    eraCp(earth_b[0], seen_from);
    if (site) {
        double itrs[3];
        if (eraGd2gc(ERFA_WGS84, site->longitude_deg * ERFA_DD2R, site->latitude_deg * ERFA_DD2R,
                0.0, itrs)
            == 0) {
            double c2t[3][3];
            eraC2t06a(tt1, tt2, utc1, utc2, 0.0, 0.0, c2t);
            double gcrs[3];
            eraTrxp(c2t, itrs, gcrs);
            for (int i = 0; i < 3; ++i)
                seen_from[i] += gcrs[i] / ERFA_DAU;
        }
    }

    // Iterate the light time: the body where its light left it, seen from where the Earth is
    // at the moment. Three rounds settle it to well under a millisecond.
    double seen[3] = { 0, 0, 0 };
    double tau = 0;
    const Body_names &b = names_of(body);
    for (int round = 0; round < 3; ++round) {
        double body_b[3];
        if (body == Solar_body::moon) {
            // eraMoon98 is geocentric: the Moon at the emission time relative to the Earth then,
            // plus how far the Earth has moved since (some 38 km, 20″ at the Moon's distance).
            double moon[2][3];
            eraMoon98(tt1, tt2 - tau, moon);
            for (int i = 0; i < 3; ++i)
                body_b[i] = moon[0][i] + earth_b[0][i] - earth_b[1][i] * tau;
        } else {
            double helio[3] = { 0, 0, 0 };
            if (b.plan94) {
                double pv[2][3];
                if (eraPlan94(tt1, tt2 - tau, b.plan94, pv) != 0)
                    place.in_range = false;
                eraCp(pv[0], helio);
            }
            // The Sun moves round the barycentre by some 13 m/s; over the light time of a far
            // planet that is a few tens of kilometres, kept all the same.
            for (int i = 0; i < 3; ++i)
                body_b[i] = helio[i] + sun_b[0][i] - sun_b[1][i] * tau;
        }
        eraPmp(body_b, seen_from, seen);
        tau = eraPm(seen) * au_light_days;
    }
    double ra = 0;
    double dec = 0;
    double r = 0;
    eraP2s(seen, &ra, &dec, &r);
    place.ra = eraAnp(ra) / ERFA_DS2R;
    place.dec = dec / ERFA_DAS2R;
    if (place.ra >= ERFA_DAYSEC)
        place.ra = 0;
    place.distance_au = r;
    place.light_time_s = tau * ERFA_DAYSEC;
    return place;
}
