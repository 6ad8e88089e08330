#include "list/import_places.h"

#include "objects/epochs.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

constexpr double mas = ERFA_DAS2R / 1000.0;

// A place (and, where asked, its motion dRA/dt and dDecl./dt) in the axes that r turns the
// place's own axes into. The motion is turned as the vector it is on the sky.
void rotate(const double r[3][3], double &ra, double &dec, double *pm_ra = nullptr,
    double *pm_dec = nullptr)
{
    double p[3];
    eraS2c(ra, dec, p);
    double v[3] = { 0, 0, 0 };
    if (pm_ra) {
        const double east = *pm_ra * std::cos(dec);
        // The unit vectors towards growing R.A. and growing Decl. at the place.
        const double e_ra[3] = { -std::sin(ra), std::cos(ra), 0.0 };
        const double e_dec[3]
            = { -std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec) };
        for (int i = 0; i < 3; ++i)
            v[i] = east * e_ra[i] + *pm_dec * e_dec[i];
    }
    double q[3];
    eraRxp(const_cast<double(*)[3]>(r), p, q);
    eraC2s(q, &ra, &dec);
    ra = eraAnp(ra);
    if (!pm_ra)
        return;
    double w[3];
    eraRxp(const_cast<double(*)[3]>(r), v, w);
    const double e_ra[3] = { -std::sin(ra), std::cos(ra), 0.0 };
    const double e_dec[3]
        = { -std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec) };
    const double east = eraPdp(w, const_cast<double *>(e_ra));
    *pm_dec = eraPdp(w, const_cast<double *>(e_dec));
    *pm_ra = std::cos(dec) > 1e-12 ? east / std::cos(dec) : 0.0;
}

// From the mean equator and equinox of a Julian epoch to J2000 (the GCRS, frame bias included):
// the transpose of ERFA's bias-precession matrix.
void julian_to_j2000(double year, double r[3][3])
{
    Julian_date date;
    eraEpj2jd(year, &date.day, &date.fraction);
    double rbp[3][3];
    eraPmat06(date.day, date.fraction, rbp);
    eraTr(rbp, r);
}

// Newcomb's precession of the FK4 from one Besselian equinox to another, in Andoyer's
// expressions as the Explanatory Supplement (1961) gives them: T from 1900 and t between the
// two, in tropical centuries; angles in arc seconds.
void besselian_precession(double from, double to, double r[3][3])
{
    const double T = (from - 1900.0) / 100.0;
    const double t = (to - from) / 100.0;
    const double zeta = ((2304.250 + 1.396 * T) + (0.302 + 0.018 * t) * t) * t * ERFA_DAS2R;
    const double z = zeta + (0.791 + 0.001 * t) * t * t * ERFA_DAS2R;
    const double theta = ((2004.682 - 0.853 * T) - (0.426 + 0.042 * t) * t) * t * ERFA_DAS2R;
    eraIr(r);
    eraRz(-zeta, r);
    eraRy(theta, r);
    eraRz(-z, r);
}

Julian_date julian_date_of_julian_year(double year)
{
    Julian_date date;
    eraEpj2jd(year, &date.day, &date.fraction);
    return date;
}

} // namespace

void precess_to_j2000(const Epoch_text &epoch, double &ra, double &dec)
{
    if (!epoch.is_year() || epoch.is_j2000())
        return;
    Import_object obj;
    obj.ra = ra;
    obj.dec = dec;
    obj.has_coords = true;
    set_import_epoch(obj, epoch);
    // Without a motion nor a place of date, the date of the import plays no part.
    const Import_place place = place_at_j2000(obj, QDateTime());
    ra = place.ra;
    dec = place.dec;
}

Import_place place_at_j2000(const Import_object &obj, const QDateTime &now)
{
    Import_place place;
    double ra = obj.ra * ERFA_DD2R;
    double dec = obj.dec * ERFA_DD2R;
    // An invalid date (a place that needs none) is taken as J2000.
    const Julian_date now_tt = now.isValid() ? terrestrial_time(julian_date(now)) : Julian_date();
    const double cos_dec = std::cos(dec);
    double pm_ra = obj.has_pm && cos_dec > 1e-9 ? obj.pm_ra * mas / cos_dec : 0.0;
    double pm_dec = obj.has_pm ? obj.pm_dec * mas : 0.0;
    const Julian_date pm_from = julian_date_of_julian_year(obj.pm_epoch);
    double r[3][3];
    switch (obj.frame) {
    case Import_frame::j2000:
        if (obj.has_pm)
            place.moved = apply_proper_motion(ra, dec, pm_ra, pm_dec, 0, 0, pm_from, now_tt);
        break;
    case Import_frame::julian:
    case Import_frame::of_date: {
        // A turn of the axes and a straight motion in space commute: the motion is applied in
        // the file's own frame, then the place is turned into J2000's.
        if (obj.has_pm)
            place.moved = apply_proper_motion(ra, dec, pm_ra, pm_dec, 0, 0, pm_from, now_tt);
        julian_to_j2000(
            obj.frame == Import_frame::of_date ? julian_year_of(now_tt) : obj.frame_year, r);
        rotate(r, ra, dec);
        place.precessed = true;
        break;
    }
    case Import_frame::fk4: {
        // eraFk425 and eraFk45z take FK4 places of the equinox B1950: another Besselian equinox
        // is brought there by Newcomb's precession, the motion along.
        Epoch_text b1950;
        b1950.kind = Epoch_text::besselian;
        b1950.year = 1950.0;
        const Julian_date b1950_date = julian_date_of_epoch(b1950);
        if (obj.has_pm && std::abs(obj.pm_epoch - b1950.julian_year()) > 1e-9)
            apply_proper_motion(ra, dec, pm_ra, pm_dec, 0, 0, pm_from, b1950_date);
        if (obj.frame_year != 1950.0) {
            besselian_precession(obj.frame_year, 1950.0, r);
            if (obj.has_pm)
                rotate(r, ra, dec, &pm_ra, &pm_dec);
            else
                rotate(r, ra, dec);
        }
        double r2 = 0;
        double d2 = 0;
        if (obj.has_pm) {
            double pm_ra2 = 0;
            double pm_dec2 = 0;
            double parallax = 0;
            double rv = 0;
            eraFk425(ra, dec, pm_ra, pm_dec, 0, 0, &r2, &d2, &pm_ra2, &pm_dec2, &parallax, &rv);
            ra = r2;
            dec = d2;
            place.moved
                = apply_proper_motion(ra, dec, pm_ra2, pm_dec2, 0, 0, Julian_date(), now_tt);
        } else {
            // Without a motion the place is taken as fixed in FK5, at the epoch of the equinox.
            eraFk45z(ra, dec, obj.frame_year, &r2, &d2);
            ra = r2;
            dec = d2;
        }
        place.precessed = true;
        break;
    }
    case Import_frame::apparent: {
        // True equator and equinox of date to the CIRS (the equation of the origins), then
        // the CIRS back to the astrometric place, aberration and light bending undone.
        const double cirs_ra = eraAnp(ra + eraEo06a(now_tt.day, now_tt.fraction));
        double eo = 0;
        eraAtic13(cirs_ra, dec, now_tt.day, now_tt.fraction, &ra, &dec, &eo);
        place.precessed = true;
        break;
    }
    }
    place.ra = eraAnp(ra) * ERFA_DR2D;
    place.dec = dec * ERFA_DR2D;
    return place;
}
