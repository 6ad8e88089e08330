// The Sun, the Moon and the planets: their names, and their places against outside ephemerides.
#include "objects/site.h"
#include "objects/solar_system.h"

#include <QtTest>

#include <erfa.h>
#include <erfam.h>

Q_DECLARE_METATYPE(Solar_body)

namespace {

struct Reference
{
    const char *utc;
    Solar_body body;
    double ra; // seconds of time
    double dec; // arc seconds
    double distance_au;
};

// Astropy 5.2 (Debian's python3-astropy, with pyerfa 2.0), its builtin ephemeris, computed
// outside the program: the astrometric geocentric place, that is the body's barycentric position
// at the time its light left it (astropy's own light-time iteration) minus the Earth's at the
// moment, in ICRS axes:
//     solar_system_ephemeris.set('builtin'); t = Time(utc, scale='utc')
//     v = _get_apparent_body_position(body, t, 'builtin', None) - get_body_barycentric('earth', t)
//     v.represent_as(SphericalRepresentation)  ->  R.A., Decl., distance
// The builtin ephemeris takes the planets from eraPlan94 and the Earth from eraEpv00, as this
// program does, and its Moon is its own coding of the same series by Meeus as eraMoon98: these
// rows check the reduction (time scales, light time, frames), not the models.
const Reference astropy_builtin[] = {
    { "1987-03-10T04:00:00", Solar_body::sun, 84024.87687, -15341.0277, 0.992998306 },
    { "1987-03-10T04:00:00", Solar_body::moon, 26541.76594, 98434.6017, 0.002703846 },
    { "1987-03-10T04:00:00", Solar_body::mercury, 79647.44845, -33737.9696, 0.672524206 },
    { "1987-03-10T04:00:00", Solar_body::venus, 74518.39794, -63827.1376, 1.066969495 },
    { "1987-03-10T04:00:00", Solar_body::mars, 9503.67731, 57888.4912, 1.904874312 },
    { "1987-03-10T04:00:00", Solar_body::jupiter, 531.39538, -803.6524, 5.920141520 },
    { "1987-03-10T04:00:00", Solar_body::saturn, 62469.40103, -77708.8324, 10.002330161 },
    { "1987-03-10T04:00:00", Solar_body::uranus, 63939.08458, -84704.2402, 19.297627298 },
    { "1987-03-10T04:00:00", Solar_body::neptune, 66853.23640, -79858.5010, 30.540831695 },
    { "2000-01-01T12:00:00", Solar_body::sun, 67509.35576, -82919.7022, 0.983327620 },
    { "2000-01-01T12:00:00", Solar_body::moon, 53390.16955, -39250.7582, 0.002689964 },
    { "2000-01-01T12:00:00", Solar_body::mercury, 65300.47157, -87913.3204, 1.415468621 },
    { "2000-01-01T12:00:00", Solar_body::venus, 57576.30300, -66426.5258, 1.137580707 },
    { "2000-01-01T12:00:00", Solar_body::mars, 79326.10741, -47448.0678, 1.849656103 },
    { "2000-01-01T12:00:00", Solar_body::jupiter, 5726.98600, 30941.0000, 4.621320376 },
    { "2000-01-01T12:00:00", Solar_body::saturn, 9306.45683, 45416.5419, 8.651723688 },
    { "2000-01-01T12:00:00", Solar_body::uranus, 76195.87344, -61270.5124, 20.727878258 },
    { "2000-01-01T12:00:00", Solar_body::neptune, 73306.25080, -69164.8233, 31.024414645 },
    { "2012-06-06T01:30:00", Solar_body::sun, 17844.70902, 81569.7179, 1.014741977 },
    { "2012-06-06T01:30:00", Solar_body::moon, 66793.28770, -73208.8435, 0.002433934 },
    { "2012-06-06T01:30:00", Solar_body::mercury, 20803.68805, 90649.9184, 1.249053623 },
    { "2012-06-06T01:30:00", Solar_body::venus, 17834.69405, 82106.5438, 0.288701061 },
    { "2012-06-06T01:30:00", Solar_body::mars, 40344.60897, 22188.9889, 1.227842881 },
    { "2012-06-06T01:30:00", Solar_body::jupiter, 13554.26816, 68666.2022, 5.965788053 },
    { "2012-06-06T01:30:00", Solar_body::saturn, 48518.58981, -23135.3315, 9.089128178 },
    { "2012-06-06T01:30:00", Solar_body::uranus, 1788.18804, 8808.8174, 20.429280049 },
    { "2012-06-06T01:30:00", Solar_body::neptune, 80432.56161, -39469.8329, 29.759965666 },
    { "2020-12-21T18:00:00", Solar_body::sun, 64814.46231, -84372.3433, 0.983692582 },
    { "2020-12-21T18:00:00", Solar_body::moon, 86333.17422, -20986.7630, 0.002671972 },
    { "2020-12-21T18:00:00", Solar_body::mercury, 65055.33175, -90036.6361, 1.444412559 },
    { "2020-12-21T18:00:00", Solar_body::venus, 58962.99549, -73730.7826, 1.521267432 },
    { "2020-12-21T18:00:00", Solar_body::mars, 5030.90979, 34219.5350, 0.807940395 },
    { "2020-12-21T18:00:00", Solar_body::jupiter, 72599.93477, -74068.5789, 5.925680863 },
    { "2020-12-21T18:00:00", Solar_body::saturn, 72593.62532, -73711.7340, 10.826956284 },
    { "2020-12-21T18:00:00", Solar_body::uranus, 8277.97358, 47914.1661, 19.169123007 },
    { "2020-12-21T18:00:00", Solar_body::neptune, 83859.33915, -20638.3136, 30.117375418 },
    { "2024-04-08T18:17:00", Solar_body::sun, 4222.59248, 26872.7860, 1.001506955 },
    { "2024-04-08T18:17:00", Solar_body::moon, 4182.28328, 27972.4714, 0.002405148 },
    { "2024-04-08T18:17:00", Solar_body::mercury, 5183.31563, 43618.2972, 0.606694990 },
    { "2024-04-08T18:17:00", Solar_body::venus, 1047.83255, 934.1512, 1.646803018 },
    { "2024-04-08T18:17:00", Solar_body::mars, 82691.09356, -28572.8092, 2.060737965 },
    { "2024-04-08T18:17:00", Solar_body::jupiter, 11157.46337, 59830.0238, 5.851563619 },
    { "2024-04-08T18:17:00", Solar_body::saturn, 83044.98213, -28101.8719, 10.513297586 },
    { "2024-04-08T18:17:00", Solar_body::uranus, 11634.82109, 63720.8929, 20.440464618 },
    { "2024-04-08T18:17:00", Solar_body::neptune, 86045.03821, -7102.9515, 30.833091236 },
    { "2027-01-04T00:00:00", Solar_body::sun, 68190.80551, -82081.7776, 0.983335176 },
    { "2027-01-04T00:00:00", Solar_body::moon, 57089.53726, -91302.5790, 0.002691794 },
    { "2027-01-04T00:00:00", Solar_body::mercury, 68596.15073, -88355.2774, 1.431766762 },
    { "2027-01-04T00:00:00", Solar_body::venus, 56317.32148, -57572.4328, 0.676170357 },
    { "2027-01-04T00:00:00", Solar_body::mars, 39029.61080, 39702.9448, 0.890344946 },
    { "2027-01-04T00:00:00", Solar_body::jupiter, 35624.45153, 49627.2500, 4.573698298 },
    { "2027-01-04T00:00:00", Solar_body::saturn, 2012.20489, 3442.0458, 9.438842382 },
    { "2027-01-04T00:00:00", Solar_body::uranus, 14341.59609, 73392.3436, 18.672468724 },
    { "2027-01-04T00:00:00", Solar_body::neptune, 434.22235, -2574.4986, 30.058924861 },
    { "2038-11-15T09:45:00", Solar_body::sun, 55243.64052, -66288.8740, 0.989221386 },
    { "2038-11-15T09:45:00", Solar_body::moon, 21706.42771, 84152.8419, 0.002681526 },
    { "2038-11-15T09:45:00", Solar_body::mercury, 59094.40669, -84109.6182, 0.747213878 },
    { "2038-11-15T09:45:00", Solar_body::venus, 57025.82685, -71723.0717, 1.696499087 },
    { "2038-11-15T09:45:00", Solar_body::mars, 54171.97345, -61766.1617, 2.546866877 },
    { "2038-11-15T09:45:00", Solar_body::jupiter, 36415.77738, 44854.5939, 5.359171438 },
    { "2038-11-15T09:45:00", Solar_body::saturn, 42561.63775, 11979.1414, 9.929232823 },
    { "2038-11-15T09:45:00", Solar_body::uranus, 28894.15738, 75738.2710, 18.226460688 },
    { "2038-11-15T09:45:00", Solar_body::neptune, 6574.01343, 33744.5767, 28.910209147 },
};

// The same, seen from a site at 43.6535° N, 41.44° E on the WGS84 ellipsoid at height 0:
//     loc = EarthLocation.from_geodetic(lon=41.44*u.deg, lat=43.6535*u.deg, height=0*u.m)
//     obs = loc.get_gcrs_posvel(t)[0]    (astropy's IERS-B table offline: UT1 and polar motion)
//     v = _get_apparent_body_position(body, t, 'builtin', obs)
//         - (get_body_barycentric('earth', t) + obs)
const ZEB_site reference_site { 43.6535, 41.44, 180 };
const Reference astropy_topocentric[] = {
    { "2000-01-01T12:00:00", Solar_body::sun, 67509.05015, -82927.2796, 0.983317492 },
    { "2000-01-01T12:00:00", Solar_body::moon, 53231.81430, -41370.9132, 0.002700793 },
    { "2000-01-01T12:00:00", Solar_body::venus, 57575.91311, -66431.8088, 1.137585895 },
    { "2000-01-01T12:00:00", Solar_body::mars, 79326.14280, -47452.0237, 1.849633036 },
    { "2000-01-01T12:00:00", Solar_body::jupiter, 5727.06807, 30939.8047, 4.621301640 },
    { "2012-06-06T01:30:00", Solar_body::sun, 17845.11833, 81563.1821, 1.014743069 },
    { "2012-06-06T01:30:00", Solar_body::moon, 66671.31254, -76238.8932, 0.002422357 },
    { "2012-06-06T01:30:00", Solar_body::venus, 17836.13477, 82083.5752, 0.288702052 },
    { "2012-06-06T01:30:00", Solar_body::mars, 40344.43789, 22183.6177, 1.227866525 },
    { "2012-06-06T01:30:00", Solar_body::jupiter, 13554.34289, 68665.1991, 5.965782454 },
    { "2024-04-08T18:17:00", Solar_body::sun, 4222.29171, 26866.2080, 1.001524847 },
    { "2024-04-08T18:17:00", Solar_body::moon, 4058.47582, 25243.8411, 0.002423240 },
    { "2024-04-08T18:17:00", Solar_body::venus, 1047.69780, 930.4608, 1.646829162 },
    { "2024-04-08T18:17:00", Solar_body::mars, 82691.05130, -28575.3011, 2.060771919 },
    { "2024-04-08T18:17:00", Solar_body::jupiter, 11157.39080, 59828.9453, 5.851563532 },
    { "2027-01-04T00:00:00", Solar_body::sun, 68191.10778, -82085.5395, 0.983368240 },
    { "2027-01-04T00:00:00", Solar_body::moon, 57263.39538, -93256.1753, 0.002706354 },
    { "2027-01-04T00:00:00", Solar_body::venus, 56317.97378, -57581.0262, 0.676178581 },
    { "2027-01-04T00:00:00", Solar_body::mars, 39029.76266, 39697.5691, 0.890310589 },
    { "2027-01-04T00:00:00", Solar_body::jupiter, 35624.45827, 49626.2952, 4.573661434 },
    { "2027-01-04T18:00:00", Solar_body::sun, 68388.46071, -81810.9434, 0.983368879 },
    { "2027-01-04T18:00:00", Solar_body::moon, 59417.32555, -97393.6187, 0.002742707 },
    { "2027-01-04T18:00:00", Solar_body::venus, 56503.50465, -58217.6474, 0.681908252 },
    { "2027-01-04T18:00:00", Solar_body::mars, 39045.31313, 39705.7100, 0.884582521 },
    { "2027-01-04T18:00:00", Solar_body::jupiter, 35612.42364, 49700.6953, 4.565744052 },
};

// JPL Horizons, geocentric apparent places for 1980-03-25 00:00 UTC as astropy's own test suite
// quotes them (astropy/coordinates/tests/test_solar_system.py, TestPositionsGeocentric), brought
// to the astrometric J2000 place with astropy (TETE -> ICRS with the distance, minus the Earth's
// barycentric position). A true ephemeris (DE), so these rows measure the models themselves.
const Reference horizons_1980[] = {
    { "1980-03-25T00:00:00", Solar_body::sun, 1053.665, 6844.47, 0.9977 },
    { "1980-03-25T00:00:00", Solar_body::moon, 27191.836, 66696.47, 0.00264 },
    { "1980-03-25T00:00:00", Solar_body::mercury, 81771.688, -30190.22, 0.7606 },
    { "1980-03-25T00:00:00", Solar_body::jupiter, 37095.602, 43025.35, 4.5344 },
};

QDateTime utc(const char *text)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    t.setTimeSpec(Qt::UTC);
    return t;
}

double separation_arcsec(double ra1, double dec1, double ra2, double dec2)
{
    return eraSeps(ra1 * ERFA_DS2R, dec1 * ERFA_DAS2R, ra2 * ERFA_DS2R, dec2 * ERFA_DAS2R)
        / ERFA_DAS2R;
}

} // namespace

class Test_solar_system : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void against_astropy_data();
    void against_astropy();
    void from_the_site_data();
    void from_the_site();
    void against_horizons_data();
    void against_horizons();
    void moment_matters();
    void time_spec_is_utc();
};

void Test_solar_system::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("body");
    QTest::addColumn<int>("which");

    QTest::newRow("Jupiter") << "Jupiter" << true << int(Solar_body::jupiter);
    QTest::newRow("upper case") << "SATURN" << true << int(Solar_body::saturn);
    QTest::newRow("blanks") << "  mars " << true << int(Solar_body::mars);
    QTest::newRow("the Moon") << "the Moon" << true << int(Solar_body::moon);
    QTest::newRow("The Sun") << "The Sun" << true << int(Solar_body::sun);
    QTest::newRow("Mercury") << "Mercury" << true << int(Solar_body::mercury);
    QTest::newRow("Venus") << "venus" << true << int(Solar_body::venus);
    QTest::newRow("Uranus") << "Uranus" << true << int(Solar_body::uranus);
    QTest::newRow("Neptune") << "Neptune" << true << int(Solar_body::neptune);
    QTest::newRow("Russian Jupiter") << "Юпитер" << true << int(Solar_body::jupiter);
    QTest::newRow("Russian lower case") << "сатурн" << true << int(Solar_body::saturn);
    QTest::newRow("Russian upper case") << "ЛУНА" << true << int(Solar_body::moon);
    QTest::newRow("Russian Sun") << "Солнце" << true << int(Solar_body::sun);
    QTest::newRow("Russian Mercury") << "Меркурий" << true << int(Solar_body::mercury);
    QTest::newRow("Russian Venus") << "Венера" << true << int(Solar_body::venus);
    QTest::newRow("Russian Mars") << "Марс" << true << int(Solar_body::mars);
    QTest::newRow("Russian Uranus") << "Уран" << true << int(Solar_body::uranus);
    QTest::newRow("Russian Neptune") << "нептун" << true << int(Solar_body::neptune);
    QTest::newRow("Ghost of Jupiter") << "Ghost of Jupiter" << false << 0;
    QTest::newRow("Saturn Nebula") << "Saturn Nebula" << false << 0;
    QTest::newRow("NGC 3242") << "NGC 3242" << false << 0;
    QTest::newRow("prefix") << "Jup" << false << 0;
    QTest::newRow("Earth") << "Earth" << false << 0;
    QTest::newRow("the alone") << "the" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("long") << QString(500, QLatin1Char('x')) << false << 0;
}

void Test_solar_system::names()
{
    QFETCH(QString, name);
    QFETCH(bool, body);
    QFETCH(int, which);
    Solar_body found = Solar_body::neptune;
    QCOMPARE(solar_body_from_name(name, &found), body);
    if (body)
        QCOMPARE(int(found), which);
}

void Test_solar_system::against_astropy_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<Solar_body>("body");
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("tolerance");

    for (const Reference &r : astropy_builtin) {
        // The same models leave only the reduction to differ, and it agrees to a milliarcsecond;
        // the rows are rounded to 0.1 mas.
        const double tolerance = 0.01;
        QTest::addRow("%s %s", solar_body_name(r.body), r.utc)
            << utc(r.utc) << r.body << r.ra << r.dec << r.distance_au << tolerance;
    }
}

void Test_solar_system::against_astropy()
{
    QFETCH(QDateTime, when);
    QFETCH(Solar_body, body);
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(double, distance);
    QFETCH(double, tolerance);
    const Body_place p = body_place(body, when);
    QVERIFY(p.in_range);
    const double off = separation_arcsec(p.ra, p.dec, ra, dec);
    QVERIFY2(off < tolerance, qPrintable(QStringLiteral("%1″ off").arg(off)));
    QVERIFY(std::abs(p.distance_au - distance) < 1e-5 * distance + 2e-7);
    QVERIFY(p.ra >= 0 && p.ra < 86400);
}

void Test_solar_system::from_the_site_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<Solar_body>("body");
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    QTest::addColumn<double>("distance");

    for (const Reference &r : astropy_topocentric)
        QTest::addRow("%s %s", solar_body_name(r.body), r.utc)
            << utc(r.utc) << r.body << r.ra << r.dec << r.distance_au;
}

void Test_solar_system::from_the_site()
{
    QFETCH(QDateTime, when);
    QFETCH(Solar_body, body);
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(double, distance);
    const Body_place p = body_place(body, when, &reference_site);
    // UT1 taken as UTC and no polar motion move the site by some metres: 0.3″ at the Moon's
    // distance at most, far less for the others.
    const double tolerance = body == Solar_body::moon ? 0.3 : 0.01;
    const double off = separation_arcsec(p.ra, p.dec, ra, dec);
    QVERIFY2(off < tolerance, qPrintable(QStringLiteral("%1″ off").arg(off)));
    QVERIFY(std::abs(p.distance_au - distance) < 1e-5 * distance + 2e-7);
    // The parallax is real: the Moon stands far from its geocentric place.
    const Body_place centre = body_place(body, when);
    if (body == Solar_body::moon)
        QVERIFY(separation_arcsec(p.ra, p.dec, centre.ra, centre.dec) > 600);
}

void Test_solar_system::against_horizons_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<Solar_body>("body");
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    QTest::addColumn<double>("tolerance");

    // The models' own limits: eraEpv00 for the Sun a small fraction of 1″; eraMoon98 18″ at
    // worst; eraPlan94 7″ for Mercury and 78″ for Jupiter.
    const double tolerance[] = { 1.0, 18.0, 7.0, 0, 0, 78.0 };
    for (const Reference &r : horizons_1980)
        QTest::addRow("%s %s", solar_body_name(r.body), r.utc)
            << utc(r.utc) << r.body << r.ra << r.dec << tolerance[int(r.body)];
}

void Test_solar_system::against_horizons()
{
    QFETCH(QDateTime, when);
    QFETCH(Solar_body, body);
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(double, tolerance);
    const Body_place p = body_place(body, when);
    const double off = separation_arcsec(p.ra, p.dec, ra, dec);
    QVERIFY2(off < tolerance, qPrintable(QStringLiteral("%1″ off").arg(off)));
}

void Test_solar_system::moment_matters()
{
    // The Moon moves by about its own diameter in an hour: a place is for its moment.
    const QDateTime t = utc("2027-01-04T00:00:00");
    const Body_place a = body_place(Solar_body::moon, t);
    const Body_place b = body_place(Solar_body::moon, t.addSecs(3600));
    const double moved = separation_arcsec(a.ra, a.dec, b.ra, b.dec);
    QVERIFY(moved > 1500 && moved < 3000);
    QCOMPARE(b.year > a.year, true);
    // Light time: some 1.3 s to the Moon, 8.3 min to the Sun, over 4 h to Neptune.
    QVERIFY(std::abs(a.light_time_s - a.distance_au * ERFA_AULT) < 1e-6);
    QVERIFY(body_place(Solar_body::neptune, t).light_time_s > 4 * 3600);
}

void Test_solar_system::time_spec_is_utc()
{
    // The same instant written in another zone gives the same place.
    const QDateTime t = utc("2027-01-04T00:00:00");
    const QDateTime moscow = t.toOffsetFromUtc(3 * 3600);
    const Body_place a = body_place(Solar_body::moon, t);
    const Body_place b = body_place(Solar_body::moon, moscow);
    QCOMPARE(a.ra, b.ra);
    QCOMPARE(a.dec, b.dec);
    QVERIFY(!body_place(Solar_body::mars, utc("1850-01-01T00:00:00")).in_range);
}

QTEST_APPLESS_MAIN(Test_solar_system)
#include "test_solar_system.moc"
