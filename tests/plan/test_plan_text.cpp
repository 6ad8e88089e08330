#include "plan/plan_text.h"

#include <QtTest>

#include <clocale>

namespace {

const ZEB_site site { 43.6535, 41.44, 180 };

double utc_of(int y, int m, int d, int hh, int mm, int ss = 0)
{
    return double(QDateTime(QDate(y, m, d), QTime(hh, mm, ss), Qt::UTC).toSecsSinceEpoch());
}

} // namespace

Q_DECLARE_METATYPE(Plan_interval)

class TestPlanText : public QObject
{
    Q_OBJECT

private slots:
    void clock_data();
    void clock();
    void duration_data();
    void duration();
    void hour_angle_data();
    void hour_angle();
    void intervals_data();
    void intervals();
    void states_data();
    void states();
    void decimal_comma_locale();
    void moon_and_rotation_data();
    void moon_and_rotation();
};

void TestPlanText::clock_data()
{
    QTest::addColumn<double>("utc");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ut");
    QTest::newRow("site evening") << utc_of(2026, 12, 21, 15, 30) << "18:30"
                                  << "16";
    QTest::newRow("across site midnight") << utc_of(2026, 12, 21, 21, 5) << "00:05"
                                          << "21";
    QTest::newRow("rounds up at 30 s") << utc_of(2026, 12, 21, 20, 59, 30) << "00:00"
                                       << "21";
    QTest::newRow("rounds down below 30 s") << utc_of(2026, 12, 21, 20, 59, 29) << "23:59"
                                            << "21";
    QTest::newRow("not a time") << double(NAN) << "\u2014"
                                << "";
}

void TestPlanText::clock()
{
    QFETCH(double, utc);
    QFETCH(QString, text);
    QFETCH(QString, ut);
    QCOMPARE(plan_clock_text(utc, site), text);
    if (!ut.isEmpty())
        QCOMPARE(plan_ut_hour_text(utc), ut);
}

void TestPlanText::duration_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("two and a half hours") << 2 * 3600.0 + 35 * 60 << "2:35";
    QTest::newRow("under a minute") << 20.0 << "0:00";
    QTest::newRow("half a minute rounds up") << 30.0 << "0:01";
    QTest::newRow("long") << 13 * 3600.0 + 5 * 60 << "13:05";
    QTest::newRow("past") << -100.0 << "0:00";
}

void TestPlanText::duration()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(plan_duration_text(seconds), text);
}

void TestPlanText::hour_angle_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("text");
    QTest::newRow("west") << 1.5 << "+01:30";
    QTest::newRow("east") << -2.25 << "-02:15";
    QTest::newRow("tiny east is not negative zero") << -0.001 << "+00:00";
    QTest::newRow("twelve") << 12.0 << "+12:00";
}

void TestPlanText::hour_angle()
{
    QFETCH(double, hours);
    QFETCH(QString, text);
    QCOMPARE(plan_ha_text(hours), text);
}

void TestPlanText::intervals_data()
{
    QTest::addColumn<QVector<Plan_interval>>("intervals");
    QTest::addColumn<QString>("text");
    const double a = utc_of(2026, 12, 21, 15, 10);
    QTest::newRow("none") << QVector<Plan_interval>() << "\u2014";
    QTest::newRow("one") << QVector<Plan_interval> { { a, a + 3 * 3600.0 } } << "18:10\u201321:10";
    QTest::newRow("split by the hole")
        << QVector<Plan_interval> { { a, a + 3600.0 }, { a + 7200.0, a + 9 * 3600.0 } }
        << "18:10\u201319:10, 20:10\u201303:10";
}

void TestPlanText::intervals()
{
    QFETCH(QVector<Plan_interval>, intervals);
    QFETCH(QString, text);
    QCOMPARE(plan_intervals_text(intervals, site), text);
}

void TestPlanText::states_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("until");
    QTest::addColumn<QString>("text");
    const double now = utc_of(2026, 12, 21, 17, 0);
    QTest::newRow("none") << int(Plan_state::none) << 0.0 << "";
    QTest::newRow("up") << int(Plan_state::up) << now + 2 * 3600.0 + 35 * 60 << "up, sets in 2:35";
    QTest::newRow("up, to the hole") << int(Plan_state::up_to_hole) << utc_of(2026, 12, 21, 20, 30)
                                     << "up, in the zenith hole at 23:30";
    QTest::newRow("up, does not set") << int(Plan_state::up_no_set) << 0.0 << "up, does not set";
    QTest::newRow("hole") << int(Plan_state::in_hole) << utc_of(2026, 12, 21, 20, 41)
                          << "in the zenith hole until 23:41";
    QTest::newRow("rises") << int(Plan_state::rises) << utc_of(2026, 12, 21, 23, 10)
                           << "rises at 02:10";
    QTest::newRow("not tonight") << int(Plan_state::not_tonight) << 0.0 << "not tonight";
    QTest::newRow("below") << int(Plan_state::below_limit) << 0.0 << "below the limit";
}

void TestPlanText::states()
{
    QFETCH(int, state);
    QFETCH(double, until);
    QFETCH(QString, text);
    Plan_now now;
    now.state = Plan_state(state);
    now.until = until;
    QCOMPARE(plan_state_text(now, site, utc_of(2026, 12, 21, 17, 0)), text);
}

void TestPlanText::decimal_comma_locale()
{
    // The process's numeric locale never reaches the cells.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    QCOMPARE(plan_degrees_text(12.345), QStringLiteral("12.3"));
    QCOMPARE(plan_airmass_text(1.234), QStringLiteral("1.23"));
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(before);
}

void TestPlanText::moon_and_rotation_data()
{
    QTest::addColumn<double>("now");
    QTest::addColumn<QVector<float>>("per_interval");
    QTest::addColumn<QString>("moon");
    QTest::addColumn<QString>("rotation");
    const float nan = std::nanf("");
    QTest::newRow("now and two intervals")
        << 35.4 << QVector<float> { 21.6f, nan } << QString::fromUtf8("35° (22°, —)")
        << QString::fromUtf8("35.4 (21.6, —)");
    QTest::newRow("no now") << double(nan) << QVector<float> { 2.04f } << QString::fromUtf8("(2°)")
                            << QStringLiteral("(2.0)");
    QTest::newRow("now only") << -0.26 << QVector<float> {} << QString::fromUtf8("0°")
                              << QStringLiteral("0.3");
    QTest::newRow("nothing") << double(nan) << QVector<float> {} << QString::fromUtf8("—")
                             << QString::fromUtf8("—");
}

void TestPlanText::moon_and_rotation()
{
    QFETCH(double, now);
    QFETCH(QVector<float>, per_interval);
    QFETCH(QString, moon);
    QFETCH(QString, rotation);
    QCOMPARE(plan_moon_text(now, per_interval), moon);
    QCOMPARE(plan_rotation_text(now, per_interval), rotation);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(plan_rotation_text(now, per_interval), rotation);
    QLocale::setDefault(before);
}

QTEST_GUILESS_MAIN(TestPlanText)
#include "test_plan_text.moc"
