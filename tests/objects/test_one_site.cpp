// One site for every computation: the horizon conversion, the sidereal estimate, the pointing
// check and the planner, for the build's site and for one far from it, in the same run, against
// ERFA; and at the build's site the same numbers as the formulas with the site's constants
// written in as literals.
#include "objects/pointing_check.h"
#include "objects/site.h"
#include "objects/zeb_object.h"
#include "plan/plan_night.h"

#include <QtTest>

#include <erfa.h>
#include <erfam.h>

#include <cmath>

Q_DECLARE_METATYPE(ZEB_site)

namespace {

const ZEB_site far_site { 50.0, 10.0, 60 };

// Azimuth from the south towards the west and zenith distance, both in degrees, as ERFA gives
// them for hour angle ha and declination dec (radians) at latitude lat_deg.
void erfa_horizontal(double ha, double dec, double lat_deg, double &a_deg, double &z_deg)
{
    double az, el;
    eraHd2ae(ha, dec, lat_deg * ERFA_DD2R, &az, &el);
    a_deg = std::remainder(az * ERFA_DR2D - 180, 360.0);
    z_deg = 90 - el * ERFA_DR2D;
}

// Local mean sidereal time in seconds of time at a UTC instant (UTC standing in for UT1).
double erfa_lmst_seconds(qint64 utc_ms, double lon_deg)
{
    double u1, u2, t1, t2;
    const double jd = utc_ms / 86400000.0 + 2440587.5;
    u1 = 2400000.5;
    u2 = jd - 2400000.5;
    eraUtctai(u1, u2, &t1, &t2);
    eraTaitt(t1, t2, &t1, &t2);
    const double g = eraAnp(eraGmst06(u1, u2, t1, t2) + lon_deg * ERFA_DD2R);
    return g * ERFA_DR2D / 15 * 3600;
}

double short_way(double a, double b, double turn)
{
    return std::remainder(a - b, turn);
}

// The conversion's formula for the default site, with the latitude's cosine and sine as
// literals: what the site-general conversion must still give there.
void old_to_horizontal(double st, double ra, double dec, double &azimuth, double &zenith_dist)
{
    constexpr double cos_phi = 0.7235272793;
    constexpr double sin_phi = 0.6902957888;
    double h = (st - ra) * 15;
    if (h < 0)
        h += 1296000;
    h *= 4.84813681109536e-06;
    const double d = dec * M_PI / 648000;
    double cos_z = std::cos(h) * (cos_phi * std::cos(d)) + sin_phi * std::sin(d);
    cos_z = std::max(-1.0, std::min(1.0, cos_z));
    azimuth = std::atan2(std::sin(h) * std::cos(d),
                  sin_phi * std::cos(d) * std::cos(h) - std::sin(d) * cos_phi)
        * 648000 / M_PI;
    zenith_dist = std::acos(cos_z) * 648000 / M_PI;
}

// The estimate's formula for the default site, with the sidereal time of the reference as a
// literal: what the site-general estimate must still give there.
double old_estimate(const QDateTime &now)
{
    const QDateTime reference(QDate(2023, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 180 * 60);
    const qint64 s = reference.msecsTo(now) / 1000;
    const qint64 k = static_cast<qint64>(s * 1.002737909350795);
    return static_cast<double>((k + 23210) % 86400);
}

} // namespace

class TestOneSite : public QObject
{
    Q_OBJECT

private slots:
    void sites_data();
    void horizon_data() { sites_data(); }
    void horizon();
    void estimate_data() { sites_data(); }
    void estimate();
    void pointing_data() { sites_data(); }
    void pointing();
    void planner_data() { sites_data(); }
    void planner();
    void adapters_use_the_build_site();
    void default_site_as_before();
};

void TestOneSite::sites_data()
{
    QTest::addColumn<ZEB_site>("site");
    QTest::newRow("build site") << zeb_site();
    QTest::newRow("50 N 10 E") << far_site;
}

void TestOneSite::horizon()
{
    QFETCH(ZEB_site, site);
    for (double st = 0; st < 86400; st += 3917)
        for (double ra = 0; ra < 86400; ra += 5311)
            for (double dec = -300000; dec <= 324000; dec += 41000) {
                double a, z, ea, ez;
                to_horizontal(ra, dec, st, site, a, z);
                erfa_horizontal(
                    (st - ra) * 15 * ERFA_DAS2R, dec * ERFA_DAS2R, site.latitude_deg, ea, ez);
                QVERIFY2(
                    std::fabs(z / 3600 - ez) < 1e-8, qPrintable(QString::number(z / 3600 - ez)));
                if (ez > 1e-6 && ez < 180 - 1e-6)
                    QVERIFY(std::fabs(short_way(a / 3600, ea, 360)) < 1e-7);
            }
}

void TestOneSite::estimate()
{
    QFETCH(ZEB_site, site);
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 0), Qt::UTC);
    for (qint64 step = 0; step < 1500; ++step) {
        const QDateTime t = start.addSecs(step * 123457);
        const double mine = sidereal_estimate_at(t, site);
        const double erfa = erfa_lmst_seconds(t.toMSecsSinceEpoch(), site.longitude_deg);
        QVERIFY2(std::fabs(short_way(mine, erfa, 86400)) < 2.5,
            qPrintable(t.toString(Qt::ISODate) + QStringLiteral(" ")
                + QString::number(short_way(mine, erfa, 86400))));
    }
}

void TestOneSite::pointing()
{
    QFETCH(ZEB_site, site);
    QCOMPARE(check_pointing(0, 0, -1, site).verdict, Pointing_verdict::no_sidereal_time);
    int inside = 0, outside = 0;
    for (double st = 0; st < 86400; st += 7001)
        for (double dec = -250000; dec <= 324000; dec += 23000) {
            const double ra = 3000;
            const Pointing_check c = check_pointing(ra, dec, st, site);
            double ea, ez;
            erfa_horizontal(
                (st - ra) * 15 * ERFA_DAS2R, dec * ERFA_DAS2R, site.latitude_deg, ea, ez);
            QVERIFY(std::fabs(c.zenith_dist / 3600 - ez) < 1e-8);
            if (std::fabs(ez - 5) < 1e-6 || std::fabs(ez - 80) < 1e-6)
                continue;
            const bool erfa_inside = ez > 5 && ez < 80;
            QCOMPARE(c.verdict, erfa_inside ? Pointing_verdict::inside : Pointing_verdict::outside);
            ++(erfa_inside ? inside : outside);
        }
    QVERIFY(inside > 0 && outside > 0);
}

void TestOneSite::planner()
{
    QFETCH(ZEB_site, site);
    const Plan_night night = plan_night(QDate(2026, 3, 20), site);
    Plan_target target;
    target.row = 0;
    target.ra = 10 * 3600 + 7 * 60; // 10:07:00, +12:00:00 J2000
    target.dec = 12 * 3600;
    target.epoch = 2000.0;
    const Plan_object object = plan_object(night, target);
    // The mean place of date, as the planner precesses it (to within its own model).
    double rnpb[3][3];
    const double utc_s = night.midnight;
    const double jd = utc_s / 86400 + 2440587.5;
    eraPmat06(2400000.5, jd - 2400000.5, rnpb);
    double v[3], w[3];
    eraS2c(target.ra * 15 * ERFA_DAS2R, target.dec * ERFA_DAS2R, v);
    eraRxp(rnpb, v, w);
    double ra_date, dec_date;
    eraC2s(w, &ra_date, &dec_date);
    for (int k = -3; k <= 3; ++k) {
        const double utc = night.midnight + k * 3600.0;
        const Plan_now now = plan_now(night, object, utc);
        const double lmst
            = erfa_lmst_seconds(qint64(utc * 1000), site.longitude_deg) / 3600 * 15 * ERFA_DD2R;
        double ea, ez;
        erfa_horizontal(lmst - ra_date, dec_date, site.latitude_deg, ea, ez);
        QVERIFY2(std::fabs(now.z_deg - ez) < 0.01,
            qPrintable(QString::number(now.z_deg) + QStringLiteral(" ") + QString::number(ez)));
        QVERIFY(std::fabs(short_way(now.a_deg, ea, 360)) < 0.02);
    }
}

void TestOneSite::adapters_use_the_build_site()
{
    const QDateTime t(QDate(2026, 12, 21), QTime(17, 0), Qt::UTC);
    QCOMPARE(sidereal_estimate_at(t), sidereal_estimate_at(t, zeb_site()));
    const double saved = sidereal_time;
    sidereal_time = 12345.5;
    double a1, z1, a2, z2;
    to_horizontal(40000, 150000, a1, z1);
    to_horizontal(40000, 150000, 12345.5, zeb_site(), a2, z2);
    QCOMPARE(a1, a2);
    QCOMPARE(z1, z2);
    const Pointing_check c1 = check_pointing(40000, 150000);
    const Pointing_check c2 = check_pointing(40000, 150000, 12345.5, zeb_site());
    QCOMPARE(c1.zenith_dist, c2.zenith_dist);
    QCOMPARE(c1.azimuth, c2.azimuth);
    // A different site gives a different place: the site really reaches the conversion.
    const ZEB_site other { zeb_site().latitude_deg > 0 ? -30.0 : 30.0, 0, 0 };
    to_horizontal(40000, 150000, 12345.5, other, a2, z2);
    QVERIFY(std::fabs(z1 - z2) > 3600);
    sidereal_time = saved;
}

void TestOneSite::default_site_as_before()
{
    if (zeb_site().latitude_deg != 43.6535 || zeb_site().longitude_deg != 41.44
        || zeb_site().utc_offset_minutes != 180)
        QSKIP("built for another site");
    // The estimate is the same to the bit: the sidereal time of the reference instant, derived
    // from the longitude, rounds to the 23210 s of the literal formula.
    const QDateTime start(QDate(2022, 6, 1), QTime(0, 0, 0, 317), Qt::UTC);
    for (qint64 step = 0; step < 3000; ++step) {
        const QDateTime t = start.addMSecs(step * 98765431);
        QCOMPARE(sidereal_estimate_at(t), old_estimate(t));
    }
    // The conversion takes its cosine and sine from the latitude itself; the literals stand for
    // 43.65352768 degrees, 0.1 arc second away, so places differ by at most that much.
    double worst = 0;
    for (double st = 0; st < 86400; st += 3001)
        for (double dec = -300000; dec <= 324000; dec += 17000) {
            double a, z, oa, oz;
            to_horizontal(20000, dec, st, zeb_site(), a, z);
            old_to_horizontal(st, 20000, dec, oa, oz);
            worst = std::max(worst, std::fabs(z - oz));
            if (oz > 60 && oz < 648000 - 60)
                worst = std::max(
                    worst, std::fabs(short_way(a, oa, 1296000)) * std::sin(oz / 206264.8));
        }
    QVERIFY2(worst < 0.12, qPrintable(QString::number(worst)));
    QVERIFY(worst > 0); // it did change, by this little
}

QTEST_GUILESS_MAIN(TestOneSite)
#include "test_one_site.moc"
