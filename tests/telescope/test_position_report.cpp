#include "objects/pointing_check.h"
#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"
#include "sky/sky_geometry.h"
#include "telescope/position_report.h"
#include "tests/common/paint_probes.h"
#include "tests/telescope/link_fixture.h"

#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QtTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(Position_facts)
Q_DECLARE_METATYPE(Telescope_marker)
Q_DECLARE_METATYPE(Pointing_verdict)

namespace {

const QString dot = QStringLiteral(" \u00b7 ");
const QString minus = QString(QChar(0x2212));

// The site's latitude: on the meridian an object at declination phi - z stands at zenith
// distance z due south.
const double phi = std::asin(0.6902957888) * 180 / 3.141592653589793;

Position_facts tracking(qint64 age_ms, int interval_ms)
{
    Position_facts f;
    f.host_chosen = true;
    f.position.seen = true;
    f.state_ok = true;
    f.state_age_ms = age_ms;
    f.poll_interval_ms = interval_ms;
    f.position.tel_a = -12.3 * 3600;
    f.position.tel_z = 35.2 * 3600;
    f.sidereal_time = 7 * 3600 + 20 * 60 + 40;
    return f;
}

QSet<ZEB_sky *> sky_views()
{
    QSet<ZEB_sky *> found;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *sky = qobject_cast<ZEB_sky *>(top))
            found << sky;
    }
    return found;
}

// A main window with its fake service, and the sky view it made. The windows of earlier tests
// keep their sky views (a main window never deletes its windows), so the new one is the one
// that was not there before.
struct Scene
{
    const QSet<ZEB_sky *> before = sky_views();
    Link link;
    ZEB_sky *sky = (sky_views() - before).values().value(0);
    ZEB_Obj_List &w = link.win();
};

QString lead(ZEB_Obj_List &w)
{
    return label(w, "zeb_position_lead_lab")->text();
}

QString age(ZEB_Obj_List &w)
{
    return label(w, "zeb_position_age_lab")->text();
}

// The seconds of "· N s ago", -1 for any other text.
int age_seconds(ZEB_Obj_List &w)
{
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("^(\\d+) s ago$")).match(age(w));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool age_in_red(ZEB_Obj_List &w)
{
    return label(w, "zeb_position_age_lab")->palette().color(QPalette::WindowText)
        == QColor(Qt::red);
}

// One poll, answered, with the polling timer held back afterwards so that no other reply comes.
bool answered(Link &link, const QByteArray &body)
{
    const bool done = link.poll_answered(body);
    ZEB_test_probe::link(link.win()).get_timer()->stop();
    return done;
}

const QColor red(255, 0, 0);
const QColor dim_gray(105, 105, 105);

} // namespace

class TestPositionReport : public QObject
{
    Q_OBJECT

private slots:
    void one_repaint_per_reply();
    void the_map_repaints_only_what_moved();
    void age_limit_data();
    void age_limit();
    void field_text_data();
    void field_text();
    void field_text_as_the_observer_reads_it();
    void field_text_under_a_decimal_comma();
    void marker_rule_data();
    void marker_rule();
    void position_taken_data();
    void position_taken();
    void marker_position_data();
    void marker_position();
    void degrees_and_sidereal_text_data();
    void degrees_and_sidereal_text();
    void pointing_band_data();
    void pointing_band();
    void question_text();

    void field_without_a_host();
    void field_under_the_password_row();
    void field_before_the_first_reply();
    void field_during_tracking();
    void field_counts_every_second();
    void failed_reply_leaves_a_stale_marker();
    void network_error_leaves_a_stale_marker();
    void marker_with_an_empty_list();
    void one_position_through_a_failure_data();
    void one_position_through_a_failure();
    void stale_marker_stands_where_reported();
    void new_host_forgets_the_position();
};

void TestPositionReport::age_limit_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<qint64>("limit");
    QTest::newRow("first poll") << 1000 << qint64(45000);
    QTest::newRow("pointing") << 2000 << qint64(45000);
    QTest::newRow("tracking, 15 s") << 15000 << qint64(45000);
    QTest::newRow("standing, 16 s") << 16000 << qint64(48000);
    QTest::newRow("standing, 30 s") << 30000 << qint64(90000);
    QTest::newRow("none yet") << 0 << qint64(45000);
}

void TestPositionReport::age_limit()
{
    QFETCH(int, interval);
    QFETCH(qint64, limit);
    QCOMPARE(state_age_limit_ms(interval), limit);
}

void TestPositionReport::field_text_data()
{
    QTest::addColumn<Position_facts>("facts");
    QTest::addColumn<QString>("lead");
    QTest::addColumn<QString>("age");
    QTest::addColumn<bool>("alarm");

    const QString position = QStringLiteral("A ") + minus + QStringLiteral("12.3° Z 35.2°") + dot
        + QStringLiteral("LST 07:20:40");
    QTest::newRow("fresh") << tracking(3400, 5000) << position << "3 s ago" << false;
    QTest::newRow("at the 45 s floor") << tracking(45000, 5000) << position << "45 s ago" << false;
    QTest::newRow("just past the floor")
        << tracking(45001, 5000) << position << "no state for 45 s" << true;
    QTest::newRow("slow polls stretch the limit")
        << tracking(89000, 30000) << position << "89 s ago" << false;
    QTest::newRow("past three slow polls")
        << tracking(91000, 30000) << position << "no state for 91 s" << true;
    QTest::newRow("two minutes") << tracking(125000, 5000) << position << "no state for 2 min"
                                 << true;
    QTest::newRow("an hour") << tracking(3600000, 5000) << position << "no state for 60 min"
                             << true;
    // The age counts from the last good reply; a failed one since does not reset it.
    Position_facts failed = tracking(12000, 5000);
    failed.state_ok = false;
    QTest::newRow("last reply failed") << failed << position << "12 s ago" << false;

    Position_facts unseen = tracking(0, 1000);
    unseen.position.seen = false;
    QTest::newRow("no good reply yet")
        << unseen << QStringLiteral("LST 07:20:40") << "no state yet" << true;
    unseen.sidereal_time = -1;
    QTest::newRow("no reply, no sidereal time") << unseen << QString() << "no state yet" << true;

    Position_facts nohost = tracking(500, 1000);
    nohost.host_chosen = false;
    nohost.position.seen = false;
    QTest::newRow("no host") << nohost
                             << QStringLiteral("No web host chosen") + dot
            + QStringLiteral("LST 07:20:40")
                             << QString() << false;
    nohost.sidereal_time = -1;
    QTest::newRow("no host, no sidereal time")
        << nohost << QStringLiteral("No web host chosen") << QString() << false;

    Position_facts east = tracking(0, 1000);
    east.position.tel_a = 90 * 3600;
    east.position.tel_z = 0.04 * 3600;
    east.sidereal_time = 86399.7;
    QTest::newRow("west, near the zenith")
        << east << QStringLiteral("A 90.0° Z 0.0°") + dot + QStringLiteral("LST 23:59:59")
        << "0 s ago" << false;
}

void TestPositionReport::field_text()
{
    QFETCH(Position_facts, facts);
    QFETCH(QString, lead);
    QFETCH(QString, age);
    QFETCH(bool, alarm);
    const Position_field_text shown = position_field_text(facts);
    QCOMPARE(shown.lead, lead);
    QCOMPARE(shown.age, age);
    QCOMPARE(shown.alarm, alarm);
    QCOMPARE(shown.lead + shown.age_part(),
        lead.isEmpty() || age.isEmpty() ? lead + age : lead + dot + age);
}

void TestPositionReport::field_text_as_the_observer_reads_it()
{
    const Position_field_text shown = position_field_text(tracking(3000, 5000));
    QCOMPARE(shown.lead + shown.age_part(),
        QStringLiteral("A \u221212.3° Z 35.2° \u00b7 LST 07:20:40 \u00b7 3 s ago"));
}

void TestPositionReport::field_text_under_a_decimal_comma()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const Position_field_text shown = position_field_text(tracking(3000, 5000));
    QLocale::setDefault(before);
    QCOMPARE(shown.lead,
        QStringLiteral("A ") + minus + QStringLiteral("12.3° Z 35.2°") + dot
            + QStringLiteral("LST 07:20:40"));
}

void TestPositionReport::marker_rule_data()
{
    QTest::addColumn<Position_facts>("facts");
    QTest::addColumn<Telescope_marker>("marker");
    QTest::newRow("tracking") << tracking(3000, 5000) << Telescope_marker::current;
    QTest::newRow("at the limit") << tracking(45000, 5000) << Telescope_marker::current;
    QTest::newRow("past the limit") << tracking(45001, 5000) << Telescope_marker::stale;
    QTest::newRow("slow polls") << tracking(80000, 30000) << Telescope_marker::current;
    QTest::newRow("past three slow polls") << tracking(90001, 30000) << Telescope_marker::stale;
    Position_facts f = tracking(1000, 5000);
    f.state_ok = false;
    QTest::newRow("last reply failed") << f << Telescope_marker::stale;
    f = tracking(1000, 5000);
    f.position.seen = false;
    QTest::newRow("no good reply yet") << f << Telescope_marker::none;
    f.state_ok = false;
    QTest::newRow("no good reply, last failed") << f << Telescope_marker::none;
    f = tracking(1000, 5000);
    f.host_chosen = false;
    QTest::newRow("host taken away") << f << Telescope_marker::stale;
}

void TestPositionReport::marker_rule()
{
    QFETCH(Position_facts, facts);
    QFETCH(Telescope_marker, marker);
    QCOMPARE(telescope_marker(facts), marker);
}

void TestPositionReport::position_taken_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<double>("a"); // degrees
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("va"); // arc seconds per second
    QTest::addColumn<QString>("ra");
    // Before each reply the record holds A 10, Z 20, VA 5, ra2000 05:34:31.9 from a good one.
    QTest::newRow("good, every line")
        << QByteArray("A=1\nZ=2\nVA=3\nVZ=4\nra2000=01:00:00\nState=Ok\n") << true << 1.0 << 2.0
        << 3.0 << "01:00:00";
    QTest::newRow("good, only Z") << QByteArray("Z=30\nState=Ok\n") << true << 10.0 << 30.0 << 5.0
                                  << "05:34:31.9";
    QTest::newRow("good, no position at all")
        << QByteArray("TelMode=Stopped\nState=Ok\n") << true << 10.0 << 20.0 << 5.0 << "05:34:31.9";
    QTest::newRow("no State line") << QByteArray("A=50\nZ=60\nVA=7\nra2000=02:00:00\n") << true
                                   << 10.0 << 20.0 << 5.0 << "05:34:31.9";
    QTest::newRow("State=Err") << QByteArray("A=50\nZ=60\nState=Err\n") << true << 10.0 << 20.0
                               << 5.0 << "05:34:31.9";
}

void TestPositionReport::position_taken()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, seen);
    QFETCH(double, a);
    QFETCH(double, z);
    QFETCH(double, va);
    QFETCH(QString, ra);
    Telescope_position p;
    QVERIFY(!p.seen);
    take_position(p, read_state_reply("A=10\nZ=20\nVA=5\nra2000=05:34:31.9\nState=Ok\n"));
    take_position(p, read_state_reply(body));
    QCOMPARE(p.seen, seen);
    QCOMPARE(p.tel_a, a * 3600);
    QCOMPARE(p.tel_z, z * 3600);
    QCOMPARE(p.tel_va, va);
    QCOMPARE(p.tel_ra, ra);

    // A bad reply before any good one leaves nothing seen.
    Telescope_position fresh;
    take_position(fresh, read_state_reply("A=50\nZ=60\n"));
    QVERIFY(!fresh.seen);
    QCOMPARE(fresh.tel_a, 0.0);
}

void TestPositionReport::marker_position_data()
{
    QTest::addColumn<Position_facts>("facts");
    QTest::addColumn<double>("a"); // arc seconds
    QTest::addColumn<double>("z");
    Position_facts f = tracking(2000, 5000);
    f.position.tel_va = 15;
    f.position.tel_vz = -12;
    f.mode = QStringLiteral("Pointing");
    const double a0 = -12.3 * 3600;
    const double z0 = 35.2 * 3600;
    QTest::newRow("slewing: moved on") << f << a0 + 30 << z0 - 24;
    Position_facts g = f;
    g.mode = QStringLiteral("Stopped");
    QTest::newRow("stopped: where reported") << g << a0 << z0;
    g = f;
    g.mode = QStringLiteral("Off");
    QTest::newRow("off: where reported") << g << a0 << z0;
    g = f;
    g.position.tel_va = 10;
    g.position.tel_vz = -10;
    QTest::newRow("slow: where reported") << g << a0 << z0;
    g = f;
    g.state_ok = false;
    QTest::newRow("last reply failed: where reported") << g << a0 << z0;
    g = f;
    g.state_age_ms = 45001;
    QTest::newRow("too old: where reported") << g << a0 << z0;
    g = f;
    g.host_chosen = false;
    QTest::newRow("host taken away: where reported") << g << a0 << z0;
    g = f;
    g.state_age_ms = 0;
    QTest::newRow("just reported") << g << a0 << z0;
}

void TestPositionReport::marker_position()
{
    QFETCH(Position_facts, facts);
    QFETCH(double, a);
    QFETCH(double, z);
    const Horizontal_position at = ::marker_position(facts);
    QCOMPARE(at.azimuth, a);
    QCOMPARE(at.zenith_dist, z);
    // The field shows what was reported, moving or not.
    if (facts.host_chosen)
        QVERIFY(position_field_text(facts).lead.startsWith(
            QStringLiteral("A ") + minus + QStringLiteral("12.3° Z 35.2°")));
}

void TestPositionReport::degrees_and_sidereal_text_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    QTest::newRow("east") << degrees_text(-12.34 * 3600) << minus + QStringLiteral("12.3");
    QTest::newRow("west") << degrees_text(35.16 * 3600) << QStringLiteral("35.2");
    QTest::newRow("minus zero") << degrees_text(-0.04 * 3600) << QStringLiteral("0.0");
    QTest::newRow("north") << degrees_text(-648000) << minus + QStringLiteral("180.0");
    QTest::newRow("no number") << degrees_text(std::numeric_limits<double>::quiet_NaN())
                               << QStringLiteral("?");
    QTest::newRow("lst") << sidereal_text(26440.9) << QStringLiteral("07:20:40");
    QTest::newRow("lst midnight") << sidereal_text(0) << QStringLiteral("00:00:00");
    QTest::newRow("lst last second") << sidereal_text(86399.99) << QStringLiteral("23:59:59");
    QTest::newRow("lst none") << sidereal_text(-1) << QStringLiteral("?");
}

void TestPositionReport::degrees_and_sidereal_text()
{
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QCOMPARE(shown, expected);
}

void TestPositionReport::pointing_band_data()
{
    QTest::addColumn<double>("sidereal");
    QTest::addColumn<double>("hour_angle"); // hours
    QTest::addColumn<double>("delta"); // degrees
    QTest::addColumn<Pointing_verdict>("verdict");
    QTest::newRow("30 degrees south") << 30000.0 << 0.0 << phi - 30 << Pointing_verdict::inside;
    QTest::newRow("5.01 degrees") << 30000.0 << 0.0 << phi - 5.01 << Pointing_verdict::inside;
    QTest::newRow("4.99 degrees") << 30000.0 << 0.0 << phi - 4.99 << Pointing_verdict::outside;
    QTest::newRow("the zenith") << 30000.0 << 0.0 << phi << Pointing_verdict::outside;
    QTest::newRow("79.99 degrees") << 30000.0 << 0.0 << phi - 79.99 << Pointing_verdict::inside;
    QTest::newRow("80.01 degrees") << 30000.0 << 0.0 << phi - 80.01 << Pointing_verdict::outside;
    QTest::newRow("below the horizon")
        << 30000.0 << 12.0 << 0.0 << Pointing_verdict::outside; // lower culmination
    QTest::newRow("no sidereal time")
        << -1.0 << 0.0 << phi - 30 << Pointing_verdict::no_sidereal_time;
}

void TestPositionReport::pointing_band()
{
    QFETCH(double, sidereal);
    QFETCH(double, hour_angle);
    QFETCH(double, delta);
    QFETCH(Pointing_verdict, verdict);
    sidereal_time = sidereal;
    const double ra = std::fmod(sidereal - hour_angle * 3600 + 86400, 86400);
    const Pointing_check check = check_pointing(ra, delta * 3600);
    QCOMPARE(check.verdict, verdict);
    if (verdict != Pointing_verdict::no_sidereal_time) {
        double a, z;
        to_horizontal(ra, delta * 3600, a, z);
        QCOMPARE(check.azimuth, a);
        QCOMPARE(check.zenith_dist, z);
    }
    sidereal_time = 30000;
    QCOMPARE(check_pointing(std::numeric_limits<double>::quiet_NaN(), 0).verdict,
        Pointing_verdict::outside);
}

void TestPositionReport::question_text()
{
    Pointing_check low;
    low.verdict = Pointing_verdict::outside;
    low.zenith_dist = 95.14 * 3600;
    low.azimuth = -170.06 * 3600;
    QCOMPARE(pointing_question_text(QStringLiteral("M31"), QStringLiteral("00:42:44.3"),
                 QStringLiteral("+41:16:09"), low),
        QStringLiteral("M31 stands at Z 95.1°, A %1°, outside the band of 5° to 80° from the "
                       "zenith.\n\nPoint anyway?")
            .arg(minus + QStringLiteral("170.1")));
    QCOMPARE(pointing_question_text(
                 QString(), QStringLiteral("00:42:44.3"), QStringLiteral("+41:16:09"), low),
        QStringLiteral("the object at R.A. 00:42:44.3, Decl. +41:16:09 stands at Z 95.1°, A "
                       "%1°, outside the band of 5° to 80° from the zenith.\n\nPoint anyway?")
            .arg(minus + QStringLiteral("170.1")));
    QCOMPARE(pointing_question_text(QStringLiteral("M31"), QStringLiteral("00:42:44.3"),
                 QStringLiteral("+41:16:09"), Pointing_check()),
        QStringLiteral("The sidereal time is not known, so the position of M31 cannot be "
                       "checked.\n\nPoint anyway?"));
}

void TestPositionReport::field_without_a_host()
{
    Scene scene;
    ZEB_Obj_List &w = scene.w;
    QCOMPARE(lead(w),
        QStringLiteral("No web host chosen") + dot + QStringLiteral("LST ")
            + sidereal_text(sidereal_time));
    QCOMPARE(age(w), QString());
    QCOMPARE(scene.sky->telescope_marker(), Telescope_marker::none);
}

void TestPositionReport::field_under_the_password_row()
{
    Scene scene;
    Link &link = scene.link;
    ZEB_Obj_List &w = scene.w;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *field = w.findChild<QWidget *>(QStringLiteral("zeb_position_field"));
    QVERIFY(field);
    // In the form, below the password row, and never in the status bar: a message there can
    // push none of it aside.
    QVERIFY(!w.statusBar()->isAncestorOf(field));
    auto *passwd = w.findChild<QWidget *>(QStringLiteral("zeb_passwd_edt"));
    const int passwd_bottom = passwd->mapTo(&w, QPoint(0, passwd->height())).y();
    QVERIFY(field->mapTo(&w, QPoint(0, 0)).y() >= passwd_bottom);
    QVERIFY(field->mapTo(&w, QPoint(0, field->height())).y()
        <= w.findChild<QWidget *>(QStringLiteral("groupBox_3"))->mapTo(&w, QPoint(0, 0)).y()
            + w.findChild<QWidget *>(QStringLiteral("groupBox_3"))->height());
    link.connect_quietly();
    QVERIFY(answered(link, good_state("Tracking")));
    w.statusBar()->showMessage(QStringLiteral("Object M1 accepted, pointing"));
    for (const char *name : { "zeb_position_lead_lab", "zeb_position_age_lab" }) {
        QVERIFY(label(w, name)->isVisible());
        QVERIFY(!label(w, name)->text().isEmpty());
    }
    // However long its text grows, the field never widens the window.
    QCOMPARE(w.width(), 310);
}

void TestPositionReport::field_before_the_first_reply()
{
    Scene scene;
    Link &link = scene.link;
    ZEB_Obj_List &w = scene.w;
    link.connect_quietly();
    QCOMPARE(age(w), QStringLiteral("no state yet"));
    QVERIFY(age_in_red(w));
    QCOMPARE(scene.sky->telescope_marker(), Telescope_marker::none);
    // A reply that is not good still leaves the position unknown: no marker at all.
    QVERIFY(answered(link, "Level=4\nA=10\nZ=20\nState=Err\n"));
    QCOMPARE(age(w), QStringLiteral("no state yet"));
    QCOMPARE(scene.sky->telescope_marker(), Telescope_marker::none);
}

void TestPositionReport::field_during_tracking()
{
    Scene scene;
    Link &link = scene.link;
    ZEB_Obj_List &w = scene.w;
    link.connect_quietly();
    QVERIFY(answered(link, good_state("Tracking")));
    QCOMPARE(lead(w), QStringLiteral("A 10.0° Z 20.0°") + dot + QStringLiteral("LST 06:30:00"));
    QCOMPARE(age(w), QStringLiteral("0 s ago"));
    QVERIFY(!age_in_red(w));
    QCOMPARE(scene.sky->telescope_marker(), Telescope_marker::current);
}

void TestPositionReport::field_counts_every_second()
{
    Scene scene;
    Link &link = scene.link;
    ZEB_Obj_List &w = scene.w;
    link.connect_quietly();
    QVERIFY(answered(link, good_state("Tracking")));
    QCOMPARE(age(w), QStringLiteral("0 s ago"));
    // No reply comes meanwhile: only the window's own once-a-second refresh can change it.
    // Under load a tick can come late and skip a second; what counts is that the age grows.
    QTRY_VERIFY_WITH_TIMEOUT(age_seconds(w) >= 1, 10000);
    const int first = age_seconds(w);
    QTRY_VERIFY_WITH_TIMEOUT(age_seconds(w) > first, 10000);
    QVERIFY(age(w).endsWith(QLatin1String(" s ago")));
    QVERIFY(!age_in_red(w));
    QCOMPARE(link.tcs.count(get_path), 1);
}

void TestPositionReport::failed_reply_leaves_a_stale_marker()
{
    Scene scene;
    Link &link = scene.link;
    ZEB_Obj_List &w = scene.w;
    link.connect_quietly();
    QVERIFY(answered(link, good_state("Tracking")));
    ZEB_sky *sky = scene.sky;
    QCOMPARE(sky->telescope_marker(), Telescope_marker::current);
    QVERIFY(answered(link, "Level=4\nA=50\nZ=60\nTelMode=Tracking\n"));
    QCOMPARE(sky->telescope_marker(), Telescope_marker::stale);
    // The field keeps the last good position and its age.
    QVERIFY(lead(w).startsWith(QStringLiteral("A 10.0° Z 20.0°")));
    QVERIFY(age(w).endsWith(QLatin1String(" s ago")));
    QVERIFY(answered(link, good_state("Tracking")));
    QCOMPARE(sky->telescope_marker(), Telescope_marker::current);
}

void TestPositionReport::network_error_leaves_a_stale_marker()
{
    Scene scene;
    Link &link = scene.link;
    ZEB_Obj_List &w = scene.w;
    link.connect_quietly();
    QVERIFY(answered(link, good_state("Tracking")));
    ZEB_sky *sky = scene.sky;
    link.tcs.answer_once(get_path, Fake_tcs::status(500, "Internal Server Error", "oops\n"));
    // Stale as soon as the error is known, before its box is even answered.
    Telescope_marker under_the_box = Telescope_marker::current;
    link.boxes.before_close = [&] { under_the_box = sky->telescope_marker(); };
    ZEB_test_probe::link(w).poll();
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QCOMPARE(under_the_box, Telescope_marker::stale);
    QVERIFY(link.wait_state_idle());
    QCOMPARE(sky->telescope_marker(), Telescope_marker::stale);
}

void TestPositionReport::marker_with_an_empty_list()
{
    // An observer without a list still sees the telescope, and sees when it is not current.
    Scene scene;
    Link &link = scene.link;
    ZEB_Obj_List &w = scene.w;
    link.connect_quietly();
    ZEB_sky *sky = scene.sky;
    sky->resize(550, 550);
    // Between the grid's circles (40 and 50 degrees) and spokes (every 10 degrees).
    QVERIFY(answered(link, good_state("Tracking", 4, "A=45\nZ=45\n")));
    QImage image = sky->grab().toImage();
    ZEB_object *scope = ZEB_test_probe::telescope(w);
    const QPoint at(scope->sky_x, scope->sky_y);
    QVERIFY(QRect(0, 0, 550, 550).contains(at));
    QCOMPARE(image.pixelColor(at + QPoint(-7, 0)), red); // the live cross
    QCOMPARE(image.pixelColor(at + QPoint(0, -12)), red); // and its circle

    QVERIFY(answered(link, "Level=4\nTelMode=Tracking\n"));
    image = sky->grab().toImage();
    QCOMPARE(pixels_near(image, at, 15, red), 0);
    QVERIFY(pixels_near(image, at, 15, dim_gray) > 20);
    // Hollow: the middle of an arm shows the sky beneath.
    QCOMPARE(image.pixelColor(at + QPoint(-7, 0)), QColor(Qt::white));
    QCOMPARE(image.pixelColor(at + QPoint(-7, -3)), dim_gray);
}

namespace {

// The field, the telescope record the map draws, the link's tel_a and tel_z and the marker all
// say the same position, in degrees.
void check_one_position(ZEB_Obj_List &w, ZEB_sky *sky, double a, double z, Telescope_marker marker)
{
    QCOMPARE(ZEB_test_probe::link(w).state().position.tel_a, a * 3600);
    QCOMPARE(ZEB_test_probe::link(w).state().position.tel_z, z * 3600);
    const ZEB_object *scope = ZEB_test_probe::telescope(w);
    QCOMPARE(scope->azimuth, a * 3600);
    QCOMPARE(scope->zenith_dist, z * 3600);
    QVERIFY2(lead(w).startsWith(
                 QStringLiteral("A %1° Z %2°").arg(degrees_text(a * 3600), degrees_text(z * 3600))),
        qPrintable(lead(w)));
    QCOMPARE(sky->telescope_marker(), marker);
    // Where the map put it at its last painting.
    sky->grab();
    int x = 0;
    int y = 0;
    sky_project(Sky_map { ZEB_test_probe::map_w(*sky), ZEB_test_probe::all_sky(*sky) }, a * 3600,
        z * 3600, x, y);
    QCOMPARE(QPoint(scope->sky_x, scope->sky_y), QPoint(x, y));
}

} // namespace

void TestPositionReport::one_position_through_a_failure_data()
{
    QTest::addColumn<bool>("network_error");
    QTest::newRow("a reply that is not good") << false;
    QTest::newRow("a network error") << true;
}

void TestPositionReport::one_position_through_a_failure()
{
    QFETCH(bool, network_error);
    Scene scene;
    Link &link = scene.link;
    ZEB_Obj_List &w = scene.w;
    ZEB_sky *sky = scene.sky;
    link.connect_quietly();
    QVERIFY(answered(link, good_state("Tracking")));
    check_one_position(w, sky, 10, 20, Telescope_marker::current);

    if (network_error) {
        link.tcs.answer_once(get_path, Fake_tcs::status(500, "Internal Server Error", "A=50\n"));
        ZEB_test_probe::link(w).poll();
        QTRY_COMPARE(link.boxes.seen.size(), 1);
        QVERIFY(link.wait_state_idle());
        ZEB_test_probe::link(w).get_timer()->stop();
    } else {
        // Position lines in a reply that does not say its state is good are no position.
        QVERIFY(answered(link, "Level=4\nA=50\nZ=60\nTelMode=Tracking\n"));
    }
    check_one_position(w, sky, 10, 20, Telescope_marker::stale);

    // A good reply with only some of the lines: the others stand as the last good reply said.
    QVERIFY(answered(link, "Level=4\nZ=30\nTelMode=Tracking\nState=Ok\n"));
    check_one_position(w, sky, 10, 30, Telescope_marker::current);
}

void TestPositionReport::stale_marker_stands_where_reported()
{
    Scene scene;
    Link &link = scene.link;
    ZEB_Obj_List &w = scene.w;
    ZEB_sky *sky = scene.sky;
    link.connect_quietly();
    QVERIFY(answered(link, good_state("Pointing", 4, "VA=100\nVZ=-100\n")));
    ZEB_test_probe::link(w).view_timer()->stop();
    QTRY_VERIFY(ZEB_test_probe::state_age(w).elapsed() >= 100);
    ZEB_test_probe::link(w).view_tick();
    // On its way between the replies, while the field keeps what was reported.
    const ZEB_object *scope = ZEB_test_probe::telescope(w);
    QVERIFY(scope->azimuth > 10 * 3600);
    QVERIFY(scope->zenith_dist < 20 * 3600);
    QVERIFY(lead(w).startsWith(QStringLiteral("A 10.0° Z 20.0°")));
    ZEB_test_probe::link(w).view_timer()->stop();

    // Once the state is not current, the marker stands where the field says the telescope was.
    QVERIFY(answered(link, "Level=4\nTelMode=Pointing\n"));
    check_one_position(w, sky, 10, 20, Telescope_marker::stale);
    ZEB_test_probe::link(w).view_tick();
    QCOMPARE(scope->azimuth, 10 * 3600.0);
    QVERIFY(!ZEB_test_probe::link(w).view_timer()->isActive());
}

void TestPositionReport::new_host_forgets_the_position()
{
    Scene scene;
    Link &link = scene.link;
    ZEB_Obj_List &w = scene.w;
    link.connect_quietly();
    QVERIFY(answered(link, good_state("Tracking")));
    QCOMPARE(ZEB_test_probe::link(w).state().position.tel_a, 36000.0);
    link.choose_host(QStringLiteral("127.0.0.1:9"));
    QCOMPARE(scene.sky->telescope_marker(), Telescope_marker::none);
    QCOMPARE(age(w), QStringLiteral("no state yet"));
    QVERIFY(!lead(w).contains(QStringLiteral("A 10.0")));
    // Nothing of the first host's position is left for the new host's replies to complete.
    QCOMPARE(ZEB_test_probe::link(w).state().position.tel_a, 0.0);
    QCOMPARE(ZEB_test_probe::link(w).state().position.tel_z, 0.0);
    QCOMPARE(ZEB_test_probe::telescope(w)->azimuth, 0.0);
}

void TestPositionReport::one_repaint_per_reply()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    ZEB_sky *sky = ZEB_test_probe::sky(w);
    sky->show();
    QVERIFY(QTest::qWaitForWindowExposed(sky));
    // The field's one-second tick turns the sky too; here only the replies paint.
    for (QTimer *timer : w.findChildren<QTimer *>()) {
        if (timer->interval() == 1000 && !timer->isSingleShot())
            timer->stop();
    }
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    QCoreApplication::processEvents();
    Paint_counter counter;
    sky->installEventFilter(&counter);
    for (int i = 1; i <= 5; ++i) {
        const QByteArray moved = "A=" + QByteArray::number(10 + i) + "\n";
        QVERIFY(link.poll_answered(good_state("Tracking", 4, moved)));
        QTRY_COMPARE(counter.paints, i);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, i);
    }
    QCOMPARE(ZEB_test_probe::telescope(w)->azimuth, 15 * 3600.0);
    // A reply that is not good turns the marker grey and moves it back to the last good
    // position: still one painting.
    QVERIFY(link.poll_answered("Level=4\nA=40\nTelMode=Tracking\n"));
    QTRY_COMPARE(counter.paints, 6);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 6);
    QCOMPARE(sky->telescope_marker(), Telescope_marker::stale);
    QCOMPARE(ZEB_test_probe::telescope(w)->azimuth, 15 * 3600.0);
}

namespace {

// The rectangle of the last painting of the widget it filters.
class Paint_band : public QObject
{
public:
    QRect last;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            last = static_cast<QPaintEvent *>(event)->rect();
        return false;
    }
};

} // namespace

void TestPositionReport::the_map_repaints_only_what_moved()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    ZEB_sky *sky = ZEB_test_probe::sky(w);
    sky->show();
    QVERIFY(QTest::qWaitForWindowExposed(sky));
    qint64 now = 1000000;
    ZEB_test_probe::link(w).sidereal_clock().clock_ms = [&now] { return now; };
    ZEB_test_probe::clock_tick(w);
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Stopped")));
    ZEB_test_probe::link(w).get_timer()->stop(); // no reply sets the sidereal time meanwhile
    ZEB_list *list = ZEB_test_probe::list(w);
    list->insert_entry(0, QStringLiteral("M31"), QStringLiteral("00:42:44.3"),
        QStringLiteral("+41:16:09"), QStringLiteral("2000.0"));
    sidereal_time = 5 * 3600; // M31 stands in the west, 5° to 80° from the zenith
    sky->mark_row(-1); // the row just added is marked: its figures would move every second
    sky->grab();
    QCoreApplication::processEvents();
    Paint_counter counter;
    sky->installEventFilter(&counter);
    // The field ticks on, the sky has not turned by a pixel: the map stays as it is.
    for (int i = 0; i < 5; ++i) {
        now += 200;
        ZEB_test_probe::clock_tick(w);
        QCoreApplication::processEvents();
    }
    QCOMPARE(counter.paints, 0);
    QVERIFY2(lead(w).contains(QStringLiteral("LST 05:00:01")), qPrintable(lead(w)));
    // Ten minutes of sky move M31 by pixels: one painting for each tick.
    for (int i = 1; i <= 3; ++i) {
        now += 600000;
        ZEB_test_probe::clock_tick(w);
        QTRY_COMPARE(counter.paints, i);
    }
    // Marked, its data block shows the time's A and Z: a change of the mark paints, and so does
    // a change of the figures; that painting is the block's band alone.
    sky->mark_row(0);
    QTRY_COMPARE(counter.paints, 4);
    Paint_band band;
    sky->installEventFilter(&band);
    now += 5000;
    ZEB_test_probe::clock_tick(w);
    QTRY_COMPARE(counter.paints, 5);
    QVERIFY2(
        band.last.height() < sky->height() / 2, qPrintable(QString::number(band.last.height())));
    QCOMPARE(band.last.width(), sky->width());
    // A view of the other kind paints whether or not anything moved.
    sky->set_az_grid(false);
    QTRY_COMPARE(counter.paints, 6);
    QCOMPARE(band.last, sky->rect());
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 6);
}

QTEST_MAIN(TestPositionReport)
#include "test_position_report.moc"
