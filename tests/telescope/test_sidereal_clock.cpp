// One sidereal time, moved on by the computer's clock between replies: the map, the position field
// and the pointing check read the same value, with or without a host, before the first reply and
// while polling waits. The clock here is simulated.
#include "objects/pointing_check.h"
#include "telescope/position_report.h"
#include "tests/telescope/link_fixture.h"

#include <QLabel>
#include <QtTest>

#include <array>
#include <cmath>

namespace {

struct Fake_clock
{
    qint64 now = 1000000;
};

QString field_lst(ZEB_Obj_List &w)
{
    return label(w, "zeb_position_lead_lab")->text();
}

} // namespace

class TestSiderealClock : public QObject
{
    Q_OBJECT

private slots:
    void ten_minutes_without_a_reply_data();
    void ten_minutes_without_a_reply();
    void a_reply_sets_it_afresh();
    void a_reply_without_the_time_loses_none();
    void advanced_data();
    void advanced();
};

void TestSiderealClock::ten_minutes_without_a_reply_data()
{
    QTest::addColumn<QString>("link_state");
    QTest::newRow("no host chosen") << "none";
    QTest::newRow("before the first reply") << "waiting";
    QTest::newRow("polling waits after a good reply") << "replied";
}

void TestSiderealClock::ten_minutes_without_a_reply()
{
    QFETCH(QString, link_state);
    Link link;
    ZEB_Obj_List &w = link.win();
    Fake_clock clock;
    ZEB_test_probe::link(w).sidereal_clock().clock_ms = [&clock] { return clock.now; };
    ZEB_test_probe::clock_tick(w); // from the real clock to this one
    if (link_state != QLatin1String("none"))
        link.connect_quietly();
    if (link_state == QLatin1String("replied"))
        QVERIFY(link.poll_answered(good_state("Tracking")));
    // M31 in the list, and its place on the map at the sidereal time of now.
    ZEB_list *list = ZEB_test_probe::list(w);
    list->insert_entry(0, QStringLiteral("M31"), QStringLiteral("00:42:44.3"),
        QStringLiteral("+41:16:09"), QStringLiteral("2000.0"));
    ZEB_object *m31 = ZEB_test_probe::records(w)->first();
    ZEB_sky *sky = ZEB_test_probe::sky(w);
    sky->show();
    sidereal_time = 3 * 3600; // as a reply or the estimate left it
    ZEB_test_probe::clock_tick(w); // no time passed: the value stays
    QCOMPARE(sidereal_time, 3 * 3600.0);
    sky->grab();
    const double a0 = m31->azimuth;
    const double z0 = m31->zenith_dist;

    // Ten minutes in one-second ticks, no reply.
    for (int i = 0; i < 600; ++i) {
        clock.now += 1000;
        ZEB_test_probe::clock_tick(w);
    }
    const double expected = 3 * 3600 + 600 * 1.002737909350795;
    QCOMPARE(sidereal_time, expected);
    sky->grab();
    double a = 0;
    double z = 0;
    to_horizontal(m31->ra, m31->dec, a, z);
    QCOMPARE(m31->azimuth, a);
    QCOMPARE(m31->zenith_dist, z);
    // The hour angle moved 2.507°: M31 moved on the sky by that angle times cos δ, give or take
    // the curvature of so short an arc.
    const auto unit = [](double az, double zd) {
        const double k = M_PI / 648000;
        return std::array<double, 3> { std::sin(zd * k) * std::cos(az * k),
            std::sin(zd * k) * std::sin(az * k), std::cos(zd * k) };
    };
    const auto u0 = unit(a0, z0);
    const auto u1 = unit(m31->azimuth, m31->zenith_dist);
    const double moved_deg = std::acos(u0[0] * u1[0] + u0[1] * u1[1] + u0[2] * u1[2]) * 180 / M_PI;
    const double dec = m31->dec / 3600 * M_PI / 180;
    const double ha_deg = 600 * 1.002737909350795 * 15 / 3600;
    QVERIFY2(std::fabs(moved_deg - ha_deg * std::cos(dec)) < 0.001,
        qPrintable(QString::number(moved_deg)));

    // The field shows that same sidereal time, and the pointing check uses it.
    QVERIFY2(field_lst(w).contains(QStringLiteral("LST ") + sidereal_text(expected)),
        qPrintable(field_lst(w)));
    const Pointing_check check = check_pointing(m31->ra, m31->dec);
    QCOMPARE(check.zenith_dist, z);
}

void TestSiderealClock::a_reply_sets_it_afresh()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    Fake_clock clock;
    ZEB_test_probe::link(w).sidereal_clock().clock_ms = [&clock] { return clock.now; };
    ZEB_test_probe::clock_tick(w);
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // Stime=6.5
    QCOMPARE(sidereal_time, 6.5 * 3600);
    clock.now += 60000;
    ZEB_test_probe::clock_tick(w);
    QCOMPARE(sidereal_time, 6.5 * 3600 + 60 * 1.002737909350795);
    // A value set by any caller is kept and moves on from there.
    sidereal_time = 100;
    clock.now += 10000;
    ZEB_test_probe::clock_tick(w);
    QCOMPARE(sidereal_time, 100 + 10 * 1.002737909350795);
}

void TestSiderealClock::a_reply_without_the_time_loses_none()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    Fake_clock clock;
    ZEB_test_probe::link(w).sidereal_clock().clock_ms = [&clock] { return clock.now; };
    ZEB_test_probe::clock_tick(w);
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // Stime=6.5
    QCOMPARE(sidereal_time, 6.5 * 3600);
    // Half a second later a good reply without a sidereal time: the time goes on as it ran.
    clock.now += 500;
    QVERIFY(
        link.poll_answered("Level=4\nA=10\nZ=20\nVA=0.0\nVZ=0.0\nTelMode=Tracking\nState=Ok\n"));
    clock.now += 500;
    ZEB_test_probe::clock_tick(w);
    QCOMPARE(sidereal_time, 6.5 * 3600 + 1.002737909350795);
}

void TestSiderealClock::advanced_data()
{
    QTest::addColumn<double>("st");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<double>("expected");
    QTest::newRow("a second") << 0.0 << qint64(1000) << 1.002737909350795;
    QTest::newRow("over midnight")
        << 86399.5 << qint64(1000) << 86399.5 + 1.002737909350795 - 86400;
    QTest::newRow("none known stays none") << -1.0 << qint64(60000) << -1.0;
    QTest::newRow("no time") << 500.0 << qint64(0) << 500.0;
    QTest::newRow("a clock that went back") << 500.0 << qint64(-5000) << 500.0;
}

void TestSiderealClock::advanced()
{
    QFETCH(double, st);
    QFETCH(qint64, ms);
    QFETCH(double, expected);
    QCOMPARE(sidereal_advanced(st, ms), expected);
}

QTEST_MAIN(TestSiderealClock)
#include "test_sidereal_clock.moc"
