// The planner's astronomy against values the test works out by other means: the closed forms
// of the culmination, a low-precision solar theory of its own, and ERFA's full chain from the
// catalogue place to the observed place (aberration, nutation and the rest that the planner
// leaves out, refraction off).
#include "objects/zeb_object.h"
#include "plan/plan_night.h"
#include "plan/plan_text.h"

#include <QtTest>

#include <erfa.h>

#include <cmath>

namespace {

// Multiply by this to go from degrees to radians, divide to come back.
constexpr double deg = M_PI / 180.0;
// Latitude, longitude and offset from UTC in minutes. The longitude counts positive to the east,
// and 180 minutes put the site's noon at 09:00 UTC.
const ZEB_site site { 43.6535, 41.44, 180 };

// Times here are seconds since the Unix epoch, as in the planner. Whole seconds are enough,
// because the tightest tolerance on a time worked out from the sky is a minute.
double utc_of(const QDateTime &t)
{
    return double(t.toSecsSinceEpoch());
}

double utc_of(int y, int m, int d, int hh, int mm)
{
    // The explicit Qt::UTC keeps the rows the same on a machine in another time zone.
    return utc_of(QDateTime(QDate(y, m, d), QTime(hh, mm), Qt::UTC));
}

struct Observed
{
    double z_deg;
    double a_deg; // from the south, positive to the west
    double ha_deg; // -180 .. 180
};

// ERFA's whole chain from an ICRS place to the observed place, without refraction.
Observed observed(double ra_h, double dec_deg, double utc)
{
    // ERFA fills all six outputs. The observed right ascension and the equation of the origins
    // (rob, eo) are not used.
    double aob, zob, hob, dob, rob, eo;
    // The date goes in as the Julian date of the Unix epoch plus the days since then. The zeros
    // before it are proper motion, parallax and radial velocity. UT1 is taken equal to UTC, and
    // the zero air pressure is what switches refraction off.
    const int status = eraAtco13(ra_h * 15 * deg, dec_deg * deg, 0, 0, 0, 0, 2440587.5,
        utc / 86400.0, 0, site.longitude_deg * deg, site.latitude_deg * deg, 0, 0, 0, 0, 0, 0, 0.55,
        &aob, &zob, &hob, &dob, &rob, &eo);
    // A positive status only warns of a dubious year, which the 2150 row needs to get through; a
    // negative one means that the date was refused.
    Q_ASSERT(status >= 0);
    // ERFA counts azimuth from the north through the east. Subtracting 180 makes south 0 and west
    // (270) +90. The wrap below keeps the result above -180 and up to 180, so due north comes out
    // as +180.
    double a = aob / deg - 180.0;
    if (a <= -180.0)
        a += 360.0;
    double h = std::remainder(hob / deg, 360.0);
    return { zob / deg, a, h };
}

// Low-precision solar coordinates (the Astronomical Almanac's formula, about 0.01 degree) and
// the classical sidereal-time polynomial: nothing shared with the planner's ERFA calls.
double sun_altitude_closed_form(double utc)
{
    // Days from J2000.0. UTC stands in for the dynamical time; the minute or so between them moves
    // the sun by only a few arc seconds.
    const double n = utc / 86400.0 + 2440587.5 - 2451545.0;
    const double L = 280.460 + 0.9856474 * n;
    const double g = (357.528 + 0.9856003 * n) * deg;
    const double lambda = (L + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * deg;
    const double eps = (23.439 - 0.0000004 * n) * deg;
    // atan2 keeps the right ascension in the same quadrant as the longitude, which a plain arc
    // tangent of the ratio would lose.
    const double ra = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda));
    const double dec = std::asin(std::sin(eps) * std::sin(lambda));
    // Sidereal time in hours is left unreduced, since the hour angle made from it is used only
    // inside a cosine.
    const double gmst_h = 18.697374558 + 24.06570982441908 * n;
    const double h = (gmst_h * 15.0 + site.longitude_deg) * deg - ra;
    const double phi = site.latitude_deg * deg;
    // Geometric altitude of the sun's centre, with no refraction and no allowance for the radius
    // of the disc.
    return std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h))
        / deg;
}

// Crossings of a level by a sampled function, bisected; sign +1 for upwards.
template <typename F>
QVector<QPair<double, int>> crossings(F f, double from, double to, double level, double step)
{
    // Each entry holds the time of a crossing and its direction, in order of time.
    QVector<QPair<double, int>> out;
    double t0 = from, v0 = f(t0) - level;
    // The half second of slack keeps rounding in the repeated addition from dropping the last
    // sample.
    for (double t1 = from + step; t1 <= to + 0.5; t1 += step) {
        const double v1 = f(t1) - level;
        // A value exactly on the level counts as not below it. Two crossings inside one step
        // cancel out and go unseen, so the step must be shorter than the time spent beyond the
        // level.
        if ((v0 < 0) != (v1 < 0)) {
            double lo = t0, hi = t1;
            // Twenty halvings shrink a step of 300 s to about 0.0003 s, far below the tolerances
            // of the tests.
            for (int k = 0; k < 20; ++k) {
                const double mid = 0.5 * (lo + hi);
                // The low end stays on the side of the level where the step began, so the crossing
                // remains between lo and hi whichever way the function runs.
                if ((f(mid) - level < 0) == (v0 < 0))
                    lo = mid;
                else
                    hi = mid;
            }
            out.append({ 0.5 * (lo + hi), v1 > v0 ? 1 : -1 });
        }
        t0 = t1;
        v0 = v1;
    }
    return out;
}

// Builds a planner target from hours and degrees. The planner's fields are in seconds of time and
// seconds of arc, so 5.5 h becomes 19800 and 30 degrees becomes 108000. The row is 0 for all of
// them.
Plan_target target(double ra_h, double dec_deg, double epoch = 2000.0)
{
    Plan_target t;
    t.row = 0;
    t.name = QStringLiteral("T");
    t.ra = ra_h * 3600.0;
    t.dec = dec_deg * 3600.0;
    t.epoch = epoch;
    return t;
}

// Mean place of a Julian epoch to the ICRS with the IAU 1976 precession, which the planner
// does not use (it uses the 2006 model), so that the epoch rows are checked independently.
void to_icrs_1976(double ra_h, double dec_deg, double epoch, double &ra_out_h, double &dec_out_deg)
{
    double d1, d2, r[3][3], rt[3][3], v[3], w[3], ra, dec;
    eraEpj2jd(epoch, &d1, &d2);
    eraPmat76(d1, d2, r); // J2000 -> epoch
    // The transpose of a rotation matrix is its inverse, so rt leads from the epoch back to J2000.
    // That mean place is then used as the ICRS one; the two frames differ by a few hundredths of
    // an arc second.
    eraTr(r, rt);
    eraS2c(ra_h * 15 * deg, dec_deg * deg, v);
    eraRxp(rt, v, w);
    eraC2s(w, &ra, &dec);
    // eraC2s can return a negative right ascension; eraAnp brings it into 0 to 24 hours.
    ra_out_h = eraAnp(ra) / deg / 15.0;
    dec_out_deg = dec / deg;
}

// Finds the usable intervals by testing the night sample by sample, with the sun from the closed
// form and the object from ERFA, so that none of the planner's own crossing times enter. Only the
// night's begin and end are taken from the planner.
QVector<Plan_interval> brute_usable(double ra_h, double dec_deg, const Plan_night &night)
{
    // The three conditions hold at once: the sun below the dark level, the object outside the hole
    // round the zenith, and above the lower limit. The bounds themselves count as unusable.
    auto usable = [&](double t) {
        const double z = observed(ra_h, dec_deg, t).z_deg;
        return sun_altitude_closed_form(t) < plan_dark_deg && z > plan_hole_deg
            && z < plan_limit_deg;
    };
    QVector<Plan_interval> out;
    bool in = false;
    double from = 0;
    // With steps of 30 s a begin or an end is recorded up to 30 s late, well inside the 120 s the
    // comparison allows.
    for (double t = night.begin; t <= night.end; t += 30.0) {
        const bool u = usable(t);
        if (u && !in)
            from = t;
        if (!u && in)
            out.append({ from, t });
        in = u;
    }
    // An object still usable at the last sample has no closing change of state, so its interval is
    // closed at the end of the night.
    if (in)
        out.append({ from, night.end });
    return out;
}

} // namespace

// Qt Test runs each private slot as a test. A slot with the same name plus _data runs first and
// supplies the rows that QFETCH reads, so the column names and types in the pair must agree.
class TestPlanNight : public QObject
{
    Q_OBJECT

private slots:
    void sun_events_data();
    void sun_events();
    void objects_against_erfa_data();
    void objects_against_erfa();
    void kinds_data();
    void kinds();
    void usable_against_sampling_data();
    void usable_against_sampling();
    void transit_at_dusk();
    void epochs_data();
    void epochs();
    void empty_and_comment_lists();
    void now_against_erfa_data();
    void now_against_erfa();
    void states_data();
    void states();
    void tonight_data();
    void tonight();
    void airmass_data();
    void airmass();
    void grid();
};

void TestPlanNight::sun_events_data()
{
    QTest::addColumn<QDate>("date");
    QTest::newRow("winter solstice") << QDate(2026, 12, 21);
    QTest::newRow("march equinox") << QDate(2027, 3, 20);
    QTest::newRow("summer solstice") << QDate(2027, 6, 21);
    QTest::newRow("september") << QDate(2027, 9, 23);
    QTest::newRow("leap day") << QDate(2028, 2, 29);
}

// Checks each evening and morning time against the crossings of the closed-form sun, then the
// begin, end and dark interval that are built from those times.
void TestPlanNight::sun_events()
{
    QFETCH(QDate, date);
    const Plan_night night = plan_night(date, site);
    for (int k = 0; k < plan_sun_levels; ++k) {
        // The search runs from noon to noon, so the descent in the evening comes first and the
        // ascent in the morning second. The checks on c[0] and c[1] rely on that order.
        const auto c = crossings(sun_altitude_closed_form, night.noon, night.noon + 86400.0,
            plan_sun_level_deg[k], 300.0);
        // At 43.65 degrees north the sun crosses every level once each way every day.
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[0].second, -1);
        // The sun's altitude changes by at most 15 x cos(43.65) = 10.9 degrees an hour here, so
        // 120 s stand for no more than 0.36 degree.
        QVERIFY2(std::fabs(night.evening[k] - c[0].first) <= 120.0,
            qPrintable(QStringLiteral("level %1 evening off by %2 s")
                           .arg(plan_sun_level_deg[k])
                           .arg(night.evening[k] - c[0].first)));
        QVERIFY2(std::fabs(night.morning[k] - c[1].first) <= 120.0,
            qPrintable(QStringLiteral("level %1 morning off by %2 s")
                           .arg(plan_sun_level_deg[k])
                           .arg(night.morning[k] - c[1].first)));
    }
    // QCOMPARE on doubles is relative, one part in 10^12. For times near 1.8e9 s that is about 2
    // ms, so these are practically exact comparisons.
    QCOMPARE(night.begin, night.evening[0] - 3600.0);
    QCOMPARE(night.end, night.morning[0] + 3600.0);
    // Index 2 is the sun level that bounds the dark. At this latitude the dark is a single
    // unbroken interval even at the summer solstice.
    QCOMPARE(night.dark.size(), 1);
    QCOMPARE(night.dark[0].begin, night.evening[2]);
    QCOMPARE(night.dark[0].end, night.morning[2]);
}

void TestPlanNight::objects_against_erfa_data()
{
    QTest::addColumn<double>("ra_h");
    QTest::addColumn<double>("dec_deg");
    QTest::addColumn<QDate>("date");
    QTest::newRow("Vega, winter") << 18.6156 << 38.7837 << QDate(2026, 12, 21);
    QTest::newRow("Sirius, winter") << 6.7525 << -16.7161 << QDate(2026, 12, 21);
    QTest::newRow("M31, summer") << 0.7123 << 41.2692 << QDate(2027, 6, 21);
    QTest::newRow("Polaris, spring") << 2.5303 << 89.2641 << QDate(2027, 3, 20);
    // Culminates little more than a degree from the zenith, where azimuth and hour angle change
    // fast but the zenith distance must still agree.
    QTest::newRow("through the zenith") << 12.0 << 45.0 << QDate(2027, 3, 20);
    QTest::newRow("far south") << 17.0 << -40.0 << QDate(2027, 6, 21);
    // Well over a century of precession, so an error in its rate would show here first.
    QTest::newRow("far future") << 5.0 << 20.0 << QDate(2150, 1, 1);
}

void TestPlanNight::objects_against_erfa()
{
    QFETCH(double, ra_h);
    QFETCH(double, dec_deg);
    QFETCH(QDate, date);
    const Plan_night night = plan_night(date, site);
    const Plan_object o = plan_object(night, target(ra_h, dec_deg));

    // Transit: ERFA's observed hour angle there is within one minute of time of zero. The
    // planner leaves out aberration and nutation (together under 40 arc seconds); near the pole
    // they move the hour angle by that much over cos(delta), which for Polaris is more than a
    // minute of time although its zenith distance does not change at all.
    const Observed at_transit = observed(ra_h, dec_deg, o.transit);
    // A minute of time is 0.25 degree, and that floor serves most rows. For Polaris 40 arc seconds
    // over cos(89.26) give about 0.87 degree, so the second term takes over.
    const double ha_tolerance = std::max(0.25, 40.0 / 3600.0 / std::cos(dec_deg * deg));
    QVERIFY2(std::fabs(at_transit.ha_deg) <= ha_tolerance,
        qPrintable(QStringLiteral("hour angle at transit %1 deg").arg(at_transit.ha_deg)));
    // Z at transit is |phi - delta| of date, and ERFA agrees.
    QVERIFY(std::fabs(o.z_transit_deg - std::fabs(site.latitude_deg - o.dec_date / deg)) < 1e-9);
    QVERIFY2(std::fabs(o.z_transit_deg - at_transit.z_deg) <= 0.05,
        qPrintable(
            QStringLiteral("Z transit %1, ERFA %2").arg(o.z_transit_deg).arg(at_transit.z_deg)));
    // The upper culmination nearest the local midnight.
    QVERIFY(std::fabs(o.transit - night.midnight) <= 0.5 * 86164.1);

    // Every sample of the curve.
    double worst = 0;
    // z_deg runs parallel to night.times, one zenith distance for each time, so both are read with
    // the same index.
    for (int i = 0; i < night.times.size(); ++i)
        worst = std::max(
            worst, std::fabs(o.z_deg[i] - observed(ra_h, dec_deg, night.times[i]).z_deg));
    QVERIFY2(worst <= 0.05, qPrintable(QStringLiteral("worst Z error %1 deg").arg(worst)));
}

void TestPlanNight::kinds_data()
{
    QTest::addColumn<double>("dec_deg");
    QTest::addColumn<bool>("circumpolar");
    QTest::addColumn<bool>("never_rises");
    QTest::addColumn<bool>("never_usable");
    // The borders follow from the latitude: circumpolar above 90 - phi = 46.35, never rising below
    // phi - 90 = -46.35, never within 80 degrees of the zenith below phi - 80 = -36.35. The rows
    // stand 0.1 degree to either side; at -36.45, for example, the best zenith distance is 80.1.
    const double phi = site.latitude_deg;
    QTest::newRow("just circumpolar") << 90.0 - phi + 0.1 << true << false << false;
    QTest::newRow("just not circumpolar") << 90.0 - phi - 0.1 << false << false << false;
    QTest::newRow("just never rises") << phi - 90.0 - 0.1 << false << true << true;
    QTest::newRow("grazes the horizon") << phi - 90.0 + 0.1 << false << false << true;
    QTest::newRow("never above 10 degrees") << phi - 80.0 - 0.1 << false << false << true;
    QTest::newRow("just above 10 degrees") << phi - 80.0 + 0.1 << false << false << false;
    QTest::newRow("zenith") << phi << false << false << false;
}

void TestPlanNight::kinds()
{
    QFETCH(double, dec_deg);
    QFETCH(bool, circumpolar);
    QFETCH(bool, never_rises);
    QFETCH(bool, never_usable);
    const Plan_night night = plan_night(QDate(2027, 1, 15), site);
    // The target is given of date (epoch = the night's year) so that the closed forms apply to
    // the declination as written.
    const double epoch = 2027.04;
    const Plan_object o = plan_object(night, target(3.0, dec_deg, epoch));
    // Guards the premise of the rows: they lie only 0.1 degree from a border, so the precession
    // left over must be far smaller than that.
    QVERIFY(std::fabs(o.dec_date / deg - dec_deg) < 0.001);
    QCOMPARE(o.circumpolar, circumpolar);
    QCOMPARE(o.never_rises, never_rises);
    QCOMPARE(o.never_usable, never_usable);
    // The flag has to agree with the rest of the object: no usable interval, no band, and no
    // sample clearly above the limit. The 0.05 degree is slack for rounding and the small shift in
    // declination.
    if (never_usable) {
        QVERIFY(o.usable.isEmpty());
        QVERIFY(o.band.isEmpty());
        QVERIFY(*std::min_element(o.z_deg.begin(), o.z_deg.end()) >= plan_limit_deg - 0.05);
    }
    if (never_rises)
        QVERIFY(*std::min_element(o.z_deg.begin(), o.z_deg.end()) > 90.0);
    if (circumpolar)
        QVERIFY(*std::max_element(o.z_deg.begin(), o.z_deg.end()) < 90.0);
}

void TestPlanNight::usable_against_sampling_data()
{
    QTest::addColumn<double>("ra_h");
    QTest::addColumn<double>("dec_deg");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("count");
    // Transits at about local midnight in winter: the hole splits the night.
    QTest::newRow("through the hole") << 6.5 << 45.0 << QDate(2026, 12, 21) << 2;
    // The zenith distance stays between about 36 and 56 degrees all night, so neither the hole nor
    // the limit cuts the dark.
    QTest::newRow("circumpolar, always usable") << 6.5 << 80.0 << QDate(2026, 12, 21) << 1;
    QTest::newRow("sets in the evening") << 20.0 << 10.0 << QDate(2026, 12, 21) << 1;
    QTest::newRow("rises in the morning") << 13.0 << 0.0 << QDate(2026, 12, 21) << 1;
    // At best 43.65 + 40 = 83.65 degrees from the zenith, beyond the limit of 80, so no interval
    // is expected.
    QTest::newRow("never above 10 degrees") << 6.0 << -40.0 << QDate(2026, 12, 21) << 0;
    QTest::newRow("summer, low") << 18.0 << -30.0 << QDate(2027, 6, 21) << 1;
    QTest::newRow("summer, through the hole") << 18.5 << 42.0 << QDate(2027, 6, 21) << 2;
}

void TestPlanNight::usable_against_sampling()
{
    QFETCH(double, ra_h);
    QFETCH(double, dec_deg);
    QFETCH(QDate, date);
    QFETCH(int, count);
    const Plan_night night = plan_night(date, site);
    const Plan_object o = plan_object(night, target(ra_h, dec_deg));
    const QVector<Plan_interval> brute = brute_usable(ra_h, dec_deg, night);
    // Both counts are checked before the loop. QCOMPARE leaves the test when it fails, so the
    // indexing below cannot run past either list.
    QCOMPARE(o.usable.size(), count);
    QCOMPARE(brute.size(), count);
    for (int i = 0; i < count; ++i) {
        QVERIFY2(std::fabs(o.usable[i].begin - brute[i].begin) <= 120.0,
            qPrintable(QStringLiteral("begin %1 off by %2 s")
                           .arg(i)
                           .arg(o.usable[i].begin - brute[i].begin)));
        QVERIFY2(std::fabs(o.usable[i].end - brute[i].end) <= 120.0,
            qPrintable(
                QStringLiteral("end %1 off by %2 s").arg(i).arg(o.usable[i].end - brute[i].end)));
    }
}

void TestPlanNight::transit_at_dusk()
{
    const Plan_night night = plan_night(QDate(2027, 3, 20), site);
    const double dusk = night.evening[2];
    // Right ascension of date equal to the sidereal time at dusk: it culminates then.
    const double ra_h = plan_lmst(dusk, site.longitude_deg) / deg / 15.0;
    // Epoch 2027.21 is the date of this night, so the right ascension needs next to no precession
    // and still equals the sidereal time at dusk.
    const Plan_object o = plan_object(night, target(ra_h, 20.0, 2027.21));
    QVERIFY2(std::fabs(o.transit - dusk) <= 60.0,
        qPrintable(QStringLiteral("transit %1 s from dusk").arg(o.transit - dusk)));
    QCOMPARE(o.usable.size(), 1);
    // Declination 20 culminates 23.65 degrees from the zenith, clear of the hole and the limit.
    // The object is therefore usable already at dusk, and the interval must start with the dark
    // itself.
    QCOMPARE(o.usable[0].begin, dusk);
}

// Epochs from 1800 to 2200, both ends included, are used as given; those outside are replaced by
// 2000 and flagged as assumed.
void TestPlanNight::epochs_data()
{
    QTest::addColumn<double>("epoch");
    QTest::addColumn<bool>("assumed");
    QTest::addColumn<double>("used");
    QTest::newRow("J2000 reads as 0") << 0.0 << true << 2000.0;
    QTest::newRow("below 1800") << 1799.9 << true << 2000.0;
    QTest::newRow("1800") << 1800.0 << false << 1800.0;
    QTest::newRow("B1950 written as 1950") << 1950.0 << false << 1950.0;
    QTest::newRow("2200") << 2200.0 << false << 2200.0;
    QTest::newRow("above 2200") << 2200.1 << true << 2000.0;
    QTest::newRow("negative") << -2000.0 << true << 2000.0;
    // NaN compares false with everything, so a check written as "below 1800 or above 2200" would
    // let it through.
    QTest::newRow("not a number") << double(NAN) << true << 2000.0;
}

void TestPlanNight::epochs()
{
    QFETCH(double, epoch);
    QFETCH(bool, assumed);
    QFETCH(double, used);
    // Starts at the opposite of the expected answer, so a call that never wrote the flag would
    // fail the next check but one.
    bool was_assumed = !assumed;
    QCOMPARE(plan_epoch(epoch, &was_assumed), used);
    QCOMPARE(was_assumed, assumed);

    const Plan_night night = plan_night(QDate(2026, 12, 21), site);
    const Plan_object o = plan_object(night, target(5.5, 30.0, epoch));
    QCOMPARE(o.epoch_assumed, assumed);
    // The place of date against ERFA's chain from the ICRS place that the 1976 precession
    // gives for the epoch actually used.
    double ra_icrs, dec_icrs;
    // Uses the epoch after replacement, not the one in the row, which may be NaN or out of range.
    to_icrs_1976(5.5, 30.0, used, ra_icrs, dec_icrs);
    const Observed at = observed(ra_icrs, dec_icrs, o.transit);
    QVERIFY(std::fabs(at.ha_deg) <= 0.25);
    QVERIFY(std::fabs(at.z_deg - o.z_transit_deg) <= 0.05);
}

void TestPlanNight::empty_and_comment_lists()
{
    const Plan_night night = plan_night(QDate(2026, 12, 21), site);
    QList<ZEB_object *> list;
    QVERIFY(plan_targets(list).isEmpty());
    QVERIFY(plan_objects(night, plan_targets(list)).isEmpty());

    ZEB_object a, b, c;
    list = { &a, &b };
    QVERIFY(plan_targets(list).isEmpty()); // comments only
    c.set_object(QStringLiteral("Vega"), QStringLiteral("18:36:56.3"), QStringLiteral("+38:47:01"),
        QStringLiteral("2000.0"));
    c.empty = false;
    list = { &a, &c, &b };
    const QVector<Plan_target> targets = plan_targets(list);
    QCOMPARE(targets.size(), 1);
    // The row is the position in the whole list, comments counted: the only target stands second
    // and so has row 1, not 0.
    QCOMPARE(targets[0].row, 1);
    QCOMPARE(targets[0].name, QStringLiteral("Vega"));
    const QVector<Plan_object> objects = plan_objects(night, targets);
    QCOMPARE(objects.size(), 1);
    QCOMPARE(objects[0].row, 1);
    // Planning a list must give the same result as planning its target alone.
    const Plan_object single = plan_object(night, targets[0]);
    QCOMPARE(objects[0].transit, single.transit);
    QCOMPARE(objects[0].usable, single.usable);
}

void TestPlanNight::now_against_erfa_data()
{
    QTest::addColumn<double>("ra_h");
    QTest::addColumn<double>("dec_deg");
    QTest::addColumn<double>("utc");
    QTest::newRow("Vega, evening") << 18.6156 << 38.7837 << utc_of(2026, 12, 21, 15, 0);
    QTest::newRow("Sirius, night") << 6.7525 << -16.7161 << utc_of(2026, 12, 21, 22, 30);
    QTest::newRow("Capella, east") << 5.2782 << 45.998 << utc_of(2026, 12, 21, 16, 0);
    // Near its lower culmination, at an hour angle of about -11.5 h, so the place below the
    // horizon is checked as well.
    QTest::newRow("Arcturus, below") << 14.261 << 19.1825 << utc_of(2026, 12, 21, 18, 0);
}

void TestPlanNight::now_against_erfa()
{
    QFETCH(double, ra_h);
    QFETCH(double, dec_deg);
    QFETCH(double, utc);
    const Plan_night night = plan_night(QDate(2026, 12, 21), site);
    const Plan_object o = plan_object(night, target(ra_h, dec_deg));
    const Plan_now now = plan_now(night, o, utc);
    const Observed e = observed(ra_h, dec_deg, utc);
    QVERIFY(std::fabs(now.z_deg - e.z_deg) <= 0.05);
    // The remainder compares the azimuths round the circle: 179.95 and -179.95 differ by 0.1
    // degree, not by 359.9.
    QVERIFY(std::fabs(std::remainder(now.a_deg - e.a_deg, 360.0)) <= 0.1);
    QVERIFY(std::fabs(now.ha_hours * 15.0 - e.ha_deg) <= 0.25);
}

void TestPlanNight::states_data()
{
    QTest::addColumn<double>("ra_h");
    QTest::addColumn<double>("dec_deg");
    QTest::addColumn<int>("minutes"); // after the night's dusk
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("leaving");
    const Plan_night night = plan_night(QDate(2026, 12, 21), site);
    const double lst_dusk = plan_lmst(night.evening[2], site.longitude_deg) / deg / 15.0;
    // Right ascension of an object that culminates the given number of sidereal hours after dusk;
    // a negative number means that it has already culminated. Adding 24 keeps fmod's argument
    // positive: a sidereal time of 1 h with -4.8 gives 20.2 h.
    auto ra = [&](double hours_after) { return std::fmod(lst_dusk + hours_after + 24.0, 24.0); };
    QTest::newRow("in the hole") << ra(0) << site.latitude_deg + 1 << 0 << int(Plan_state::in_hole)
                                 << false;
    QTest::newRow("up, into the hole")
        << ra(1.0) << site.latitude_deg + 1 << 0 << int(Plan_state::up_to_hole) << false;
    // Differs from the row above by 12 minutes of right ascension only; the two lie on either side
    // of the point where "leaving" switches on.
    QTest::newRow("up, into the hole soon")
        << ra(0.8) << site.latitude_deg + 1 << 0 << int(Plan_state::up_to_hole) << true;
    QTest::newRow("up, setting later") << ra(-1) << 20.0 << 0 << int(Plan_state::up) << false;
    // At an hour angle of 4.8 h it stands about 77 degrees from the zenith and reaches the limit
    // of 80 some 16 minutes later, hence "leaving".
    QTest::newRow("up, setting soon") << ra(-4.8) << 0.0 << 0 << int(Plan_state::up) << true;
    QTest::newRow("circumpolar") << ra(6) << 80.0 << 0 << int(Plan_state::up_no_set) << false;
    QTest::newRow("rises later") << ra(8) << 0.0 << 0 << int(Plan_state::rises) << false;
    // Declination -30 is above the limit only within about 2.3 h of culmination, so it gets there
    // roughly 14 h after dusk.
    QTest::newRow("rises after the night")
        << ra(16.5) << -30.0 << 0 << int(Plan_state::not_tonight) << false;
    QTest::newRow("below the limit")
        << ra(0) << -40.0 << 0 << int(Plan_state::below_limit) << false;
}

void TestPlanNight::states()
{
    QFETCH(double, ra_h);
    QFETCH(double, dec_deg);
    QFETCH(int, minutes);
    QFETCH(int, state);
    QFETCH(bool, leaving);
    const Plan_night night = plan_night(QDate(2026, 12, 21), site);
    const Plan_object o = plan_object(night, target(ra_h, dec_deg, 2027.0));
    const double utc = night.evening[2] + minutes * 60.0;
    const Plan_now now = plan_now(night, o, utc);
    QCOMPARE(int(now.state), state);
    QCOMPARE(now.leaving, leaving);
    // The time named is when the object really crosses the line, by ERFA's chain sampled each
    // minute (the ICRS place differs from the one of date by far less than that matters).
    if (now.state == Plan_state::up || now.state == Plan_state::rises
        || now.state == Plan_state::in_hole || now.state == Plan_state::up_to_hole) {
        // For these two states the next event is at the edge of the hole, whether going in or
        // coming out; for the other two it is at the lower limit.
        const bool hole = now.state == Plan_state::in_hole || now.state == Plan_state::up_to_hole;
        const double level = hole ? plan_hole_deg : plan_limit_deg;
        // The search starts at the moment asked about, so the first crossing is the next event,
        // which is what "until" must name.
        const auto c = crossings([&](double t) { return observed(ra_h, dec_deg, t).z_deg; }, utc,
            utc + 86400.0, level, 60.0);
        QVERIFY(!c.isEmpty());
        QVERIFY2(std::fabs(c[0].first - now.until) <= 120.0,
            qPrintable(QStringLiteral("off by %1 s").arg(c[0].first - now.until)));
    }
}

// A night carries the date of its evening and changes over at site noon, 09:00 UTC. At 03:00 UTC
// on 1 January it is 06:00 at the site, still the night of 31 December.
void TestPlanNight::tonight_data()
{
    QTest::addColumn<double>("utc");
    QTest::addColumn<QDate>("night");
    QTest::newRow("site noon") << utc_of(2026, 12, 21, 9, 0) << QDate(2026, 12, 21);
    QTest::newRow("a minute before site noon")
        << utc_of(2026, 12, 21, 8, 59) << QDate(2026, 12, 20);
    QTest::newRow("site evening") << utc_of(2026, 12, 21, 19, 0) << QDate(2026, 12, 21);
    QTest::newRow("after site midnight, before UTC's")
        << utc_of(2026, 12, 21, 22, 0) << QDate(2026, 12, 21);
    QTest::newRow("new year's morning") << utc_of(2027, 1, 1, 3, 0) << QDate(2026, 12, 31);
}

void TestPlanNight::tonight()
{
    QFETCH(double, utc);
    QFETCH(QDate, night);
    QCOMPARE(plan_tonight(utc, site), night);
}

void TestPlanNight::airmass_data()
{
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    // Near the zenith the secant law holds; at the horizon Kasten and Young give 37.92.
    QTest::newRow("zenith") << 0.0 << 1.0 << 0.001;
    QTest::newRow("30 degrees") << 30.0 << 1.0 / std::cos(30 * deg) << 0.002;
    // The formula falls slightly short of the secant here, about 1.994 against 2, which is why the
    // tolerance is wider than in the rows above.
    QTest::newRow("60 degrees") << 60.0 << 2.0 << 0.01;
    QTest::newRow("horizon") << 90.0 << 37.92 << 0.01;
}

void TestPlanNight::airmass()
{
    QFETCH(double, z);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    QVERIFY2(std::fabs(plan_airmass(z) - expected) <= tolerance,
        qPrintable(QString::number(plan_airmass(z))));
    // Below the horizon there is no air mass: the number is NaN and its text a dash.
    QVERIFY(std::isnan(plan_airmass(90.01)));
    QCOMPARE(plan_airmass_text(plan_airmass(90.5)), QStringLiteral("\u2014"));
}

// The last sample must be the night's end even when its length is no multiple of 300 s, so steps
// may be shorter than asked for but not longer.
void TestPlanNight::grid()
{
    const Plan_night night = plan_night(QDate(2026, 12, 21), site, 300);
    QCOMPARE(night.times.first(), night.begin);
    QCOMPARE(night.times.last(), night.end);
    for (int i = 1; i < night.times.size(); ++i) {
        QVERIFY(night.times[i] > night.times[i - 1]);
        QVERIFY(night.times[i] - night.times[i - 1] <= 300.0);
    }
    // One sidereal time for each sample, since the two lists share an index.
    QCOMPARE(night.lst.size(), night.times.size());
    // A December night at 43.65 degrees: about 15 hours of sun below the horizon plus two.
    QVERIFY(night.end - night.begin > 16 * 3600.0 && night.end - night.begin < 18 * 3600.0);
}

QTEST_GUILESS_MAIN(TestPlanNight)
#include "test_plan_night.moc"
