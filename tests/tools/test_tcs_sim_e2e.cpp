// The real main window against the served simulator, driven as an observer drives it.

#include "app/zeb_obj_list.h"
#include "objects/zeb_object.h"
#include "tests/common/box_watcher.h"
#include "tests/common/own_night_log.h"
#include "tests/common/test_probe.h"
#include "tests/tools/sim_server.h"
#include "tools/tcs_sim/sim_cgi.h"
#include "tools/tcs_sim/sim_sky.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <cmath>

namespace {

using Probe = ZEB_test_probe;

const double m1_ra = 5 * 3600 + 34 * 60 + 31.9; // seconds of time

// A site longitude that puts M1 five minutes of time past the meridian now, well up in the sky
// whenever the test runs.
double longitude_for_m1()
{
    const double greenwich = tcs_sim::local_sidereal_hours(tcs_sim::clock_now(), 0);
    return tcs_sim::wrap180(((m1_ra + 300) / 3600 - greenwich) * 15);
}

template <typename T>
T *child(ZEB_Obj_List &w, const char *name)
{
    T *found = w.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

QString state_text(ZEB_Obj_List &w)
{
    return child<QLabel>(w, "zeb_state_lab")->text();
}

QString level_text(ZEB_Obj_List &w)
{
    return child<QLabel>(w, "zeb_level_lab")->text();
}

bool label_colors(ZEB_Obj_List &w, const char *text, const char *back)
{
    const QPalette palette = child<QLabel>(w, "zeb_state_lab")->palette();
    return palette.color(QPalette::WindowText) == QColor(QLatin1String(text))
        && palette.color(QPalette::Window) == QColor(QLatin1String(back));
}

// Types the host, confirms it and sets the password, as the observer does.
void connect_to(ZEB_Obj_List &w, const QString &host, const QString &password)
{
    auto *host_edit = child<QLineEdit>(w, "zeb_host_edt");
    QTest::keyClicks(host_edit, host);
    QTest::keyClick(host_edit, Qt::Key_Return);
    QTest::mouseClick(child<QPushButton>(w, "zeb_host_btn"), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(w, "zeb_passwd_edt"), password);
    QTest::mouseClick(child<QPushButton>(w, "zeb_passwd_set_btn"), Qt::LeftButton);
}

} // namespace

class Test_tcs_sim_e2e : public QObject
{
    Q_OBJECT

private slots:
    void point_track_stop();
    void errors_and_recovery();
    void settling_elsewhere_is_flagged_data();
    void settling_elsewhere_is_flagged();
};

void Test_tcs_sim_e2e::point_track_stop()
{
    Sim_options options;
    options.time_scale = 4; // M1 is 21.6 degrees from the parked zenith: about 5 s of Pointing
    options.longitude = longitude_for_m1();
    Sim_server server(options);
    QVERIFY2(server.running(), qPrintable(server.error()));
    Box_watcher boxes;
    ZEB_Obj_List w;
    w.show();

    connect_to(w, server.host(), QStringLiteral("pointer"));
    QTRY_COMPARE_WITH_TIMEOUT(level_text(w), QStringLiteral("Passwd Level = 4 "), 10000);
    QTRY_COMPARE(state_text(w), QStringLiteral("Stopped"));
    QVERIFY(label_colors(w, "Blue", "Yellow"));

    child<QLineEdit>(w, "zeb_obj_edt")->setText(QStringLiteral("M1"));
    child<QLineEdit>(w, "zeb_ra_edt")->setText(QStringLiteral("05:34:31.9"));
    child<QLineEdit>(w, "zeb_decl_edt")->setText(QStringLiteral("+22:00:52"));
    child<QLineEdit>(w, "zeb_epoch_edt")->setText(QStringLiteral("2000.0"));
    // The sky view draws its markers once the list holds an object.
    w.findChild<QAction *>(QStringLiteral("actionAdd_Object"))->trigger();
    auto *slew = child<QPushButton>(w, "zeb_slew_btn");
    QVERIFY(slew->isEnabled());
    QTest::mouseClick(slew, Qt::LeftButton);
    QTRY_VERIFY(
        w.statusBar()->currentMessage().startsWith(QLatin1String("Object M1 accepted, pointing")));

    QTRY_COMPARE_WITH_TIMEOUT(state_text(w), QStringLiteral("Pointing"), 10000);
    QVERIFY(label_colors(w, "Yellow", "Blue"));
    ZEB_object *telescope = Probe::telescope(w);
    const QPoint marker(telescope->sky_x, telescope->sky_y);
    // Between replies the window carries the marker on along the reported rates.
    QTRY_VERIFY_WITH_TIMEOUT(Probe::link(w).state().tel_mode == QLatin1String("Pointing")
            && std::fabs(telescope->zenith_dist - Probe::link(w).state().position.tel_z) > 60,
        10000);
    QTRY_VERIFY(QPoint(telescope->sky_x, telescope->sky_y) != marker);

    QTRY_COMPARE_WITH_TIMEOUT(state_text(w), QStringLiteral("Tracking"), 20000);
    QVERIFY(label_colors(w, "Blue", "LightGreen"));
    // Tracking M1 where the window itself places it on the sky.
    double a = 0;
    double z = 0;
    to_horizontal(m1_ra, dec_from_text(QStringLiteral("+22:00:52")), a, z);
    QVERIFY(std::fabs(Probe::link(w).state().position.tel_z - z) < 60);

    QTest::mouseClick(child<QPushButton>(w, "zeb_stop_btn"), Qt::LeftButton);
    QTRY_VERIFY(w.statusBar()->currentMessage().startsWith(QLatin1String("Telescope stopping")));
    QTRY_COMPARE_WITH_TIMEOUT(state_text(w), QStringLiteral("Stopped"), 10000);
    QVERIFY(label_colors(w, "Blue", "Yellow"));
    QCOMPARE(boxes.seen.size(), 0);
}

void Test_tcs_sim_e2e::errors_and_recovery()
{
    Sim_server server;
    QVERIFY2(server.running(), qPrintable(server.error()));
    Box_watcher boxes;
    ZEB_Obj_List w;
    w.show();
    // A hung reply is given up after this long instead of ten seconds.
    Probe::link(w).set_transfer_timeout(1500);
    connect_to(w, server.host(), QStringLiteral("pointer"));
    QTRY_COMPARE_WITH_TIMEOUT(state_text(w), QStringLiteral("Stopped"), 10000);
    auto *get = child<QPushButton>(w, "zeb_get_btn");
    const QString title = server.host() + QString::fromUtf8(" \u2014 HTTP error");

    QVERIFY(server.set_faults("status=500\nonly=get\n"));
    QTest::mouseClick(get, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, 10000);
    QCOMPARE(boxes.seen[0].title, title);
    QTRY_COMPARE(state_text(w), QStringLiteral("Unknown"));
    QTRY_COMPARE(level_text(w), QStringLiteral("Passwd Level = ? "));
    QVERIFY(!w.statusBar()->currentMessage().isEmpty());

    QVERIFY(server.set_faults(QByteArray()));
    // Emptied first, so that only the reply can fill the field (it starts as "00:00:00.00").
    auto *ra = child<QLineEdit>(w, "zeb_ra_edt");
    ra->clear();
    QTest::mouseClick(get, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(state_text(w), QStringLiteral("Stopped"), 10000);
    QTRY_COMPARE(level_text(w), QStringLiteral("Passwd Level = 4 "));
    // "Get from ZEB" was served by the good reply: the form shows the telescope's coordinates.
    QTRY_VERIFY(!ra->text().isEmpty());
    QCOMPARE(ra_from_text(ra->text()), Probe::telescope(w)->ra);

    QVERIFY(server.set_faults("hang=1\nonly=get\n"));
    QTest::mouseClick(get, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 2, 15000);
    QCOMPARE(boxes.seen[1].title, title);
    QTRY_COMPARE(state_text(w), QStringLiteral("Unknown"));

    QVERIFY(server.set_faults(QByteArray()));
    QTest::mouseClick(get, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(state_text(w), QStringLiteral("Stopped"), 10000);
    QCOMPARE(boxes.seen.size(), 2);
}

void Test_tcs_sim_e2e::settling_elsewhere_is_flagged_data()
{
    QTest::addColumn<QByteArray>("faults");
    QTest::addColumn<bool>("flagged");
    QTest::newRow("where it was sent") << QByteArray() << false;
    QTest::newRow("5' north of it") << QByteArray("elsewhere=300\nonly=get\n") << true;
}

// The night log of a Send and Point, against a simulated telescope that may be told to track
// somewhere other than where it was sent.
void Test_tcs_sim_e2e::settling_elsewhere_is_flagged()
{
    QFETCH(QByteArray, faults);
    QFETCH(bool, flagged);
    Own_night_log night;
    Sim_options options;
    options.time_scale = 4;
    options.longitude = longitude_for_m1();
    Sim_server server(options);
    QVERIFY2(server.running(), qPrintable(server.error()));
    QVERIFY(server.set_faults(faults));
    Box_watcher boxes;
    ZEB_Obj_List w;
    w.show();
    connect_to(w, server.host(), QStringLiteral("pointer"));
    QTRY_COMPARE_WITH_TIMEOUT(level_text(w), QStringLiteral("Passwd Level = 4 "), 10000);
    child<QLineEdit>(w, "zeb_obj_edt")->setText(QStringLiteral("M1"));
    child<QLineEdit>(w, "zeb_ra_edt")->setText(QStringLiteral("05:34:31.9"));
    child<QLineEdit>(w, "zeb_decl_edt")->setText(QStringLiteral("+22:00:52"));
    child<QLineEdit>(w, "zeb_epoch_edt")->setText(QStringLiteral("2000.0"));
    QTest::mouseClick(child<QPushButton>(w, "zeb_slew_btn"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(state_text(w), QStringLiteral("Tracking"), 30000);

    const auto kinds = [&night] {
        QStringList all;
        for (const Log_entry &e : night.entries())
            all << log_kind_word(e.kind);
        return all;
    };
    QTRY_VERIFY_WITH_TIMEOUT(kinds().contains(QStringLiteral("settled")), 10000);
    QCOMPARE(kinds().contains(QStringLiteral("flag")), flagged);
    for (const Log_entry &e : night.entries()) {
        if (e.kind == Log_kind::settled) {
            QCOMPARE(e.object, QStringLiteral("M1"));
            QCOMPARE(e.text.startsWith(
                         flagged ? QStringLiteral("tracking 5.0′") : QStringLiteral("tracking 0.")),
                true);
        }
    }
    QCOMPARE(boxes.seen.size(), 0);
}

QTEST_MAIN(Test_tcs_sim_e2e)
#include "test_tcs_sim_e2e.moc"
