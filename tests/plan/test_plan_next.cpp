// The slew time and the choice of the next object, on cases whose answers are worked out by hand:
// the time is the longer of the two axes' (degrees over degrees per second) plus the settling.
#include "plan/plan_next.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(Plan_slew_start)
Q_DECLARE_METATYPE(Plan_next_input)

class TestPlanNext : public QObject
{
    Q_OBJECT

private slots:
    void slew_data();
    void slew();
    void usable_for();
    void choice_data();
    void choice();
};

void TestPlanNext::slew_data()
{
    QTest::addColumn<Plan_slew_start>("from");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("az_min");
    QTest::addColumn<double>("az_max");
    QTest::addColumn<double>("seconds");
    const Plan_slew_start zenith;
    const auto at = [](double a, double z) { return Plan_slew_start { true, a, z }; };
    const double none = NAN;
    // 1 degree a second in azimuth, 0.5 in elevation, 10 seconds to settle.
    QTest::newRow("from the zenith: 30 degrees down")
        << zenith << 120.0 << 30.0 << none << none << 70.0;
    QTest::newRow("90 degrees of azimuth") << at(0, 30) << 90.0 << 30.0 << none << none << 100.0;
    QTest::newRow("the shorter way across the north")
        << at(170, 30) << -170.0 << 30.0 << none << none << 30.0;
    QTest::newRow("elevation the longer") << at(0, 10) << 10.0 << 80.0 << none << none << 150.0;
    QTest::newRow("nowhere to go") << at(45, 40) << 45.0 << 40.0 << none << none << 10.0;
    QTest::newRow("wrap -270..270 lets it cross north")
        << at(170, 30) << -170.0 << 30.0 << -270.0 << 270.0 << 30.0;
    QTest::newRow("wrap -180..180 sends it the long way")
        << at(170, 30) << -170.0 << 30.0 << -180.0 << 180.0 << 350.0;
    QTest::newRow("wrap counts the start as it stands")
        << at(200, 30) << -150.0 << 30.0 << -270.0 << 270.0 << 20.0;
    QTest::newRow("outside the wrap") << at(45, 30) << -30.0 << 30.0 << 0.0 << 90.0 << none;
    QTest::newRow("wrap from the zenith") << zenith << 60.0 << 50.0 << 0.0 << 90.0 << 110.0;
}

void TestPlanNext::slew()
{
    QFETCH(Plan_slew_start, from);
    QFETCH(double, a);
    QFETCH(double, z);
    QFETCH(double, az_min);
    QFETCH(double, az_max);
    QFETCH(double, seconds);
    ZEB_mount mount;
    mount.az_rate = 1.0;
    mount.el_rate = 0.5;
    mount.settle_s = 10;
    mount.az_min = az_min;
    mount.az_max = az_max;
    const double s = plan_slew_seconds(from, a, z, mount);
    if (std::isnan(seconds))
        QVERIFY(std::isnan(s));
    else
        QCOMPARE(s, seconds);
}

void TestPlanNext::usable_for()
{
    Plan_object o;
    o.usable = { { 1000, 5000 }, { 8000, 9000 } };
    QVERIFY(plan_usable_for(o, 1000, 1200));
    QVERIFY(plan_usable_for(o, 3800, 1200));
    QVERIFY(!plan_usable_for(o, 3801, 1200));
    QVERIFY(!plan_usable_for(o, 6000, 10));
    QVERIFY(!plan_usable_for(o, 5000, 0));
    QVERIFY(plan_usable_for(o, 8000, 1000));
}

void TestPlanNext::choice_data()
{
    QTest::addColumn<QVector<Plan_next_input>>("objects");
    QTest::addColumn<int>("next");
    const double never = NAN;
    QTest::newRow("none") << QVector<Plan_next_input> {} << -1;
    QTest::newRow("sets first wins over a shorter slew")
        << QVector<Plan_next_input> { { true, 7200, 20 }, { true, 3600, 200 }, { true, never, 5 } }
        << 1;
    QTest::newRow("not usable long enough is passed over")
        << QVector<Plan_next_input> { { false, 600, 20 }, { true, 3600, 200 } } << 1;
    QTest::newRow("out of reach is passed over")
        << QVector<Plan_next_input> { { true, 600, never }, { true, 3600, 200 } } << 1;
    QTest::newRow("the same minute: the shorter slew")
        << QVector<Plan_next_input> { { true, 3600, 90 }, { true, 3659, 40 }, { true, 3660, 5 } }
        << 1;
    QTest::newRow("none sets: the shorter slew")
        << QVector<Plan_next_input> { { true, never, 90 }, { true, never, 40 } } << 1;
    QTest::newRow("equal in all: the earlier")
        << QVector<Plan_next_input> { { true, 3600, 40 }, { true, 3600, 40 } } << 0;
    QTest::newRow("nothing usable")
        << QVector<Plan_next_input> { { false, 3600, 40 }, { false, never, 40 } } << -1;
}

void TestPlanNext::choice()
{
    QFETCH(QVector<Plan_next_input>, objects);
    QFETCH(int, next);
    QCOMPARE(plan_next_choice(objects), next);
}

QTEST_APPLESS_MAIN(TestPlanNext)
#include "test_plan_next.moc"
