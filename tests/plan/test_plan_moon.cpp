// The Moon and the field's rotation as the planner computes them, against outside values.
//
// The Moon's rows were computed with astropy 5.2.1 (Debian's python3-astropy) outside the
// program, for the build's site at sea level (lat 43.6535, lon 41.44, height 0):
//   m = get_body("moon", t, loc).transform_to(AltAz(obstime=t, location=loc, pressure=0))
// giving the topocentric altitude and azimuth without refraction (azimuth turned to the
// program's "from the south, positive to the west"); the illuminated fraction as
// (1 + cos i) / 2 with the phase angle i from get_body("sun") and get_body("moon") (astroplan's
// moon_illumination); rise and set as the first upward and downward crossings of altitude 0,
// sampled every 10 minutes from 09:00 UTC (site noon) of the date and bisected to a millisecond.
#include "plan/plan_night.h"

#include <QtTest>

#include <erfa.h>

#include <cmath>

namespace {

constexpr double deg = M_PI / 180.0;
const ZEB_site site { 43.6535, 41.44, 180 };

double wrap180(double a)
{
    a = std::fmod(a, 360.0);
    if (a > 180)
        a -= 360;
    else if (a <= -180)
        a += 360;
    return a;
}

} // namespace

class TestPlanMoon : public QObject
{
    Q_OBJECT

private slots:
    void place_data();
    void place();
    void rise_and_set_data();
    void rise_and_set();
    void least_distance_while_up();
    void rotation_against_difference_data();
    void rotation_against_difference();
    void rotation_near_the_hole_data();
    void rotation_near_the_hole();
    void rotation_most_in_interval();
    void rotation_stretches_data();
    void rotation_stretches();
};

void TestPlanMoon::place_data()
{
    QTest::addColumn<double>("utc");
    QTest::addColumn<double>("alt");
    QTest::addColumn<double>("az");
    QTest::addColumn<double>("illuminated");
    QTest::newRow("2025-01-13 21:00 full") << 1736802000.0 << 71.41833 << -16.99730 << 0.99834;
    QTest::newRow("2025-03-29 12:00 new") << 1743249600.0 << 36.73251 << 54.14544 << 0.00012;
    QTest::newRow("2026-06-15 19:30") << 1781551800.0 << -12.00641 << 146.95752 << 0.00885;
    QTest::newRow("2026-12-21 22:00") << 1797890400.0 << 47.98898 << 78.51435 << 0.93021;
    QTest::newRow("2027-01-03 23:00") << 1799017200.0 << -30.58566 << -82.22782 << 0.13231;
    QTest::newRow("2027-08-10 02:00") << 1817863200.0 << -62.89923 << 125.96106 << 0.59064;
}

void TestPlanMoon::place()
{
    QFETCH(double, utc);
    QFETCH(double, alt);
    QFETCH(double, az);
    QFETCH(double, illuminated);
    const double lmst = plan_lmst(utc, site.longitude_deg);
    double ra = 0, dec = 0;
    plan_moon_radec(utc, site, ra, dec);
    double a = 0, e = 0;
    eraHd2ae(lmst - ra, dec, site.latitude_deg * deg, &a, &e);
    const double our_az = wrap180(a / deg - 180.0);
    // Within an arc minute on the sky: the azimuth's error shrinks by cos(alt) there.
    QVERIFY2(std::fabs(e / deg - alt) < 1.0 / 60, qPrintable(QString::number(e / deg - alt)));
    QVERIFY2(std::fabs(wrap180(our_az - az)) * std::cos(alt * deg) < 1.0 / 60,
        qPrintable(QString::number(wrap180(our_az - az))));
    QCOMPARE(std::round(plan_moon_altitude(utc, site) * 1e6), std::round(e / deg * 1e6));
    QVERIFY(std::fabs(plan_moon_illuminated(utc) - illuminated) < 0.002);
}

void TestPlanMoon::rise_and_set_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("rise");
    QTest::addColumn<double>("set");
    QTest::newRow("2025-01-13") << QDate(2025, 1, 13) << 1736774218.9 << 1736832065.8;
    QTest::newRow("2026-06-15") << QDate(2026, 6, 15) << 1781576830.7 << 1781545617.8;
    QTest::newRow("2026-12-21") << QDate(2026, 12, 21) << 1797850769.3 << 1797907915.8;
    QTest::newRow("2027-01-03") << QDate(2027, 1, 3) << 1799028820.9 << 1798970394.0;
    QTest::newRow("2027-08-10") << QDate(2027, 8, 10) << 1817898762.1 << 1817929017.0;
}

void TestPlanMoon::rise_and_set()
{
    QFETCH(QDate, date);
    QFETCH(double, rise);
    QFETCH(double, set);
    const Plan_night night = plan_night(date, site);
    QVERIFY2(std::fabs(night.moon_rise - rise) < 120,
        qPrintable(QString::number(night.moon_rise - rise)));
    QVERIFY2(
        std::fabs(night.moon_set - set) < 120, qPrintable(QString::number(night.moon_set - set)));
    // The curve on the chart agrees with the events: above the horizon between them.
    for (int i = 0; i < night.times.size(); ++i) {
        const double t = night.times[i];
        if (std::fabs(t - rise) < 300 || std::fabs(t - set) < 300)
            continue;
        const bool up = rise < set ? (t > rise && t < set) : (t > rise || t < set);
        QCOMPARE(night.moon_z[i] < 90.0f, up);
    }
}

void TestPlanMoon::least_distance_while_up()
{
    // 2026-12-21, a Moon of 93 % that sets at 06:12 site time. An object 10 degrees north of
    // the Moon's place at midnight: the least distance is near 10 degrees while the Moon is up;
    // an interval after moonset counts no Moon at all.
    const Plan_night night = plan_night(QDate(2026, 12, 21), site);
    const int mid = int((night.midnight - night.begin) / night.step);
    Plan_target t;
    t.row = 0;
    t.name = QStringLiteral("near the Moon");
    t.epoch = 2026.97; // of date, so that the place is the Moon's frame
    t.ra = night.moon_ra[mid] / M_PI * 43200.0;
    t.dec = (night.moon_dec[mid] / deg + 10.0) * 3600.0;
    const Plan_object o = plan_object(night, t);
    QVERIFY(!o.usable.isEmpty());
    QCOMPARE(o.moon_least.size(), o.usable.size());
    for (int k = 0; k < o.usable.size(); ++k) {
        float least = NAN;
        for (int i = 0; i < night.times.size(); ++i) {
            if (night.times[i] < o.usable[k].begin || night.times[i] > o.usable[k].end
                || night.moon_z[i] > 90.0f)
                continue;
            const float d
                = float(eraSeps(night.moon_ra[i], night.moon_dec[i], o.ra_date, o.dec_date) / deg);
            if (!(least <= d))
                least = d;
        }
        if (std::isnan(least))
            QVERIFY(std::isnan(o.moon_least[k]));
        else
            QCOMPARE(o.moon_least[k], least);
        if (o.usable[k].begin <= night.midnight && night.midnight <= o.usable[k].end)
            QVERIFY(o.moon_least[k] <= 10.05f);
    }
    // Now: the distance while the Moon is up, none once it has set.
    const Plan_now at_midnight = plan_now(night, o, night.midnight);
    QVERIFY(std::fabs(at_midnight.moon_deg - 10.0) < 0.1);
    const Plan_now after_set = plan_now(night, o, night.moon_set + 600);
    QVERIFY(std::isnan(after_set.moon_deg));
}

void TestPlanMoon::rotation_against_difference_data()
{
    QTest::addColumn<double>("h_deg");
    QTest::addColumn<double>("dec_deg");
    QTest::newRow("east, low") << -60.0 << 10.0;
    QTest::newRow("west, high") << 30.0 << 40.0;
    QTest::newRow("meridian south") << 0.0 << 20.0;
    QTest::newRow("north of zenith, east") << -20.0 << 60.0;
    QTest::newRow("circumpolar, below the pole") << 170.0 << 80.0;
    QTest::newRow("near the hole") << 2.0 << 39.0;
}

void TestPlanMoon::rotation_against_difference()
{
    QFETCH(double, h_deg);
    QFETCH(double, dec_deg);
    // A central difference over 1 second of time.
    const double step = 2.0 * M_PI * 1.00273781191135448 / 86400.0;
    const double lat = site.latitude_deg * deg;
    const double before = eraHd2pa(h_deg * deg - step / 2, dec_deg * deg, lat);
    const double after = eraHd2pa(h_deg * deg + step / 2, dec_deg * deg, lat);
    const double per_minute = eraAnpm(after - before) / deg * 60.0;
    const double rate = plan_rotation_rate(h_deg * deg, dec_deg * deg, site.latitude_deg);
    QVERIFY2(std::fabs(rate - per_minute) < 1e-4 * std::max(1.0, std::fabs(rate)),
        qPrintable(QStringLiteral("%1 %2").arg(rate).arg(per_minute)));
    QCOMPARE(plan_parallactic_deg(h_deg * deg, dec_deg * deg, site.latitude_deg),
        eraHd2pa(h_deg * deg, dec_deg * deg, lat) / deg);
}

void TestPlanMoon::rotation_near_the_hole_data()
{
    // On the meridian south of the zenith, the altitude given: the rates this site has, to the
    // figures it is known by.
    QTest::addColumn<double>("altitude");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("figures");
    QTest::newRow("85 degrees, the hole's edge") << 85.0 << 2.1 << 0.05;
    QTest::newRow("88 degrees") << 88.0 << 5.2 << 0.05;
    QTest::newRow("89 degrees") << 89.0 << 10.0 << 0.5;
}

void TestPlanMoon::rotation_near_the_hole()
{
    QFETCH(double, altitude);
    QFETCH(double, rate);
    QFETCH(double, figures);
    const double dec = site.latitude_deg - (90.0 - altitude);
    const double r = plan_rotation_rate(0.0, dec * deg, site.latitude_deg);
    QVERIFY2(std::fabs(r - rate) < figures, qPrintable(QString::number(r)));
}

void TestPlanMoon::rotation_most_in_interval()
{
    // An object that culminates at 6 degrees from the zenith, south, at night: its highest
    // rate inside the interval is the rate at the transit, which no sample need hit.
    const Plan_night night = plan_night(QDate(2026, 12, 21), site);
    Plan_target t;
    t.row = 0;
    t.name = QStringLiteral("high");
    t.epoch = 2026.97;
    t.dec = (site.latitude_deg - 6.0) * 3600.0;
    t.ra = night.lst[night.lst.size() / 2] / M_PI * 43200.0 + 77.0;
    const Plan_object o = plan_object(night, t);
    QVERIFY(o.usable.size() >= 1);
    QCOMPARE(o.rotation_most.size(), o.usable.size());
    const double at_transit = std::fabs(plan_rotation_rate(0.0, o.dec_date, site.latitude_deg));
    bool found = false;
    for (int k = 0; k < o.usable.size(); ++k)
        if (o.usable[k].begin <= o.transit && o.transit <= o.usable[k].end) {
            QVERIFY(std::fabs(o.rotation_most[k] - at_transit) < 0.002);
            found = true;
        }
    QVERIFY(found);
    QVERIFY(at_transit > 1.7 && at_transit < 1.8);
}

void TestPlanMoon::rotation_stretches_data()
{
    // Objects culminating south of the zenith at midnight, at the zenith distance given: the
    // field turns faster than 2 degrees a minute only within about 5.2 degrees of it.
    QTest::addColumn<double>("z_transit");
    QTest::addColumn<bool>("any");
    QTest::newRow("1 degree") << 1.0 << true;
    QTest::newRow("5 degrees") << 5.0 << true;
    QTest::newRow("5.5 degrees") << 5.5 << false;
    QTest::newRow("30 degrees") << 30.0 << false;
    QTest::newRow("north, 3 degrees") << -3.0 << true;
}

void TestPlanMoon::rotation_stretches()
{
    QFETCH(double, z_transit);
    QFETCH(bool, any);
    const Plan_night night = plan_night(QDate(2026, 12, 21), site);
    const double dec = (site.latitude_deg - z_transit) * deg;
    const double ra = plan_lst_at(night, night.midnight);
    const QVector<Plan_interval> s = plan_rotation_stretches(night, ra, dec, night.midnight, 2.0);
    QCOMPARE(!s.isEmpty(), any);
    for (const Plan_interval &i : s) {
        QVERIFY(i.begin < night.midnight && night.midnight < i.end);
        // Inside faster than the limit, half a minute outside slower.
        for (double t : { i.begin + 1, 0.5 * (i.begin + i.end), i.end - 1 })
            QVERIFY(
                std::fabs(plan_rotation_rate(plan_lst_at(night, t) - ra, dec, site.latitude_deg))
                > 2.0);
        for (double t : { i.begin - 31, i.end + 31 })
            QVERIFY(
                std::fabs(plan_rotation_rate(plan_lst_at(night, t) - ra, dec, site.latitude_deg))
                <= 2.0);
    }
}

QTEST_APPLESS_MAIN(TestPlanMoon)
#include "test_plan_moon.moc"
