#include "objects/site.h"
#include "objects/zeb_object.h"

#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

// The site this build was made for; the checks hold wherever that is.
double site_longitude_deg()
{
    return zeb_site().longitude_deg;
}

// The site's own civil time as a zone without daylight saving: POSIX counts west of Greenwich.
QByteArray site_zone()
{
    const int minutes = -zeb_site().utc_offset_minutes;
    return QStringLiteral("SITE%1%2:%3")
        .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(minutes) / 60)
        .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

// The default site, for which the estimate's formula (whole seconds from local midnight of
// 2023-01-01 at the sidereal rate, from 06:26:50) is pinned bit for bit.
bool default_site()
{
    return zeb_site().latitude_deg == 43.6535 && zeb_site().longitude_deg == 41.44
        && zeb_site().utc_offset_minutes == 180;
}

// Local mean sidereal time in seconds of time at east longitude lon_deg, from the IAU 1982
// expression of Greenwich mean sidereal time in the form Meeus gives it (Astronomical
// Algorithms, 2nd ed., eq. 12.4). UTC stands in for UT1; they differ by less than 0.9 s.
double mean_sidereal_time(qint64 utc_ms, double lon_deg)
{
    const double d = utc_ms / 86400000.0 - 10957.5; // days from J2000.0, JD 2451545.0
    const double t = d / 36525.0;
    double theta = 280.46061837 + 360.98564736629 * d + 0.000387933 * t * t - t * t * t / 38710000.0
        + lon_deg;
    theta = std::fmod(theta, 360.0);
    if (theta < 0)
        theta += 360.0;
    return theta / 15.0 * 3600.0;
}

// The difference a - b of two sidereal times, taken the short way round the day.
double sidereal_gap(double a, double b)
{
    double gap = std::fmod(a - b, 86400.0);
    if (gap > 43200)
        gap -= 86400;
    else if (gap < -43200)
        gap += 86400;
    return gap;
}

// The zones the estimate must not care about: the site's own, UTC, one in Europe and one far west
// that keeps daylight-saving time (and changes it on dates unlike Europe's).
QList<QByteArray> zones()
{
    return { site_zone(), "UTC", "Europe/Moscow", "America/Santiago" };
}

void use_zone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

// The local date and time that the clock would give at utc_ms in the zone now in use.
QDateTime local_clock(qint64 utc_ms)
{
    return QDateTime::fromMSecsSinceEpoch(utc_ms, Qt::LocalTime);
}

} // namespace

class TestSiderealSiteTime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void zones_are_real();
    void same_value_in_every_zone_data();
    void same_value_in_every_zone();
    void unchanged_in_the_site_zone_data();
    void unchanged_in_the_site_zone();
    void clock_estimate_in_every_zone();

private:
    QByteArray start_zone;
    bool had_zone = false;
};

void TestSiderealSiteTime::initTestCase()
{
    had_zone = qEnvironmentVariableIsSet("TZ");
    start_zone = qgetenv("TZ");
}

void TestSiderealSiteTime::cleanup()
{
    if (had_zone)
        qputenv("TZ", start_zone);
    else
        qunsetenv("TZ");
    tzset();
}

void TestSiderealSiteTime::zones_are_real()
{
    // Without the zone database every name silently means UTC and the checks below prove nothing.
    const qint64 january = QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
    const qint64 july = QDateTime(QDate(2024, 7, 15), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
    use_zone("UTC");
    QCOMPARE(local_clock(january).offsetFromUtc(), 0);
    use_zone("Europe/Moscow");
    QCOMPARE(local_clock(january).offsetFromUtc(), 3 * 3600);
    QCOMPARE(local_clock(july).offsetFromUtc(), 3 * 3600);
    use_zone(site_zone());
    QCOMPARE(local_clock(january).offsetFromUtc(), zeb_site().utc_offset_minutes * 60);
    QCOMPARE(local_clock(july).offsetFromUtc(), zeb_site().utc_offset_minutes * 60);
    use_zone("America/Santiago");
    QCOMPARE(local_clock(january).offsetFromUtc(), -3 * 3600);
    QCOMPARE(local_clock(july).offsetFromUtc(), -4 * 3600);
}

void TestSiderealSiteTime::same_value_in_every_zone_data()
{
    QTest::addColumn<QDateTime>("utc");
    const auto row = [](const char *name, QDate date, QTime time) {
        QTest::newRow(name) << QDateTime(date, time, Qt::UTC);
    };
    row("reference instant", QDate(2022, 12, 31), QTime(21, 0));
    row("a second before it", QDate(2022, 12, 31), QTime(20, 59, 59));
    row("winter night", QDate(2026, 12, 21), QTime(3, 30, 12));
    row("summer noon", QDate(2024, 6, 30), QTime(12, 0));
    row("Santiago leaves summer time", QDate(2024, 4, 7), QTime(3, 30));
    row("Santiago enters summer time", QDate(2024, 9, 8), QTime(4, 30));
    row("leap day", QDate(2028, 2, 29), QTime(23, 59, 59));
    row("end of 2035", QDate(2035, 12, 31), QTime(23, 59, 59));
}

void TestSiderealSiteTime::same_value_in_every_zone()
{
    QFETCH(QDateTime, utc);
    const qint64 ms = utc.toMSecsSinceEpoch();
    const double expected = mean_sidereal_time(ms, site_longitude_deg());
    QList<double> values;
    for (const QByteArray &zone : zones()) {
        use_zone(zone);
        const double value = sidereal_estimate_at(local_clock(ms));
        QVERIFY2(std::fabs(sidereal_gap(value, expected)) < 2.0,
            qPrintable(QStringLiteral("%1: %2 s against %3 s")
                           .arg(QString::fromLatin1(zone))
                           .arg(value, 0, 'f', 0)
                           .arg(expected, 0, 'f', 2)));
        values << value;
    }
    for (const double value : qAsConst(values))
        QCOMPARE(value, values.at(0));
}

void TestSiderealSiteTime::unchanged_in_the_site_zone_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::newRow("reference instant") << QDateTime(QDate(2022, 12, 31), QTime(21, 0), Qt::UTC);
    QTest::newRow("winter night") << QDateTime(QDate(2026, 12, 21), QTime(3, 30, 12), Qt::UTC);
    QTest::newRow("summer evening") << QDateTime(QDate(2031, 7, 4), QTime(19, 45, 1), Qt::UTC);
}

void TestSiderealSiteTime::unchanged_in_the_site_zone()
{
    // What the estimate gave on a computer set to the site's zone, where it was right: whole
    // seconds from local midnight of 2023-01-01, at the sidereal rate, from 06:26:50.
    if (!default_site())
        QSKIP("the pinned formula holds for the default site only");
    QFETCH(QDateTime, utc);
    use_zone(site_zone());
    const QDateTime now = local_clock(utc.toMSecsSinceEpoch());
    const qint64 s = QDateTime(QDate(2023, 1, 1), QTime(0, 0), Qt::LocalTime).msecsTo(now) / 1000;
    const double before = static_cast<double>((qint64(s * 1.002737909350795) + 23210) % 86400);
    QCOMPARE(sidereal_estimate_at(now), before);
}

void TestSiderealSiteTime::clock_estimate_in_every_zone()
{
    // The zone the test was started in first (the suite starts it under several), then the rest.
    QList<QByteArray> tried { start_zone };
    tried << zones();
    for (const QByteArray &zone : qAsConst(tried)) {
        if (zone.isEmpty())
            continue;
        use_zone(zone);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        estimate_sidereal_time();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        // The estimate truncates to whole seconds, and the clock moved on while it ran.
        const double gap
            = sidereal_gap(sidereal_time, mean_sidereal_time(before, site_longitude_deg()));
        QVERIFY2(gap > -2.0 && gap < 2.0 + (after - before) / 1000.0,
            qPrintable(QStringLiteral("%1: %2 s off").arg(QString::fromLatin1(zone)).arg(gap)));
    }
}

QTEST_APPLESS_MAIN(TestSiderealSiteTime)
#include "test_sidereal_site_time.moc"
