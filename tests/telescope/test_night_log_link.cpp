// The night log of the running window: what a Send and Point, its reply, the telescope's modes
// and where it settled write, under the names the log keeps in every language.
#include "link_fixture.h"
#include "tests/common/own_night_log.h"

namespace {

QByteArray tracking_at(const QByteArray &ra, const QByteArray &dec)
{
    return "Level=4\nStime=5.5\nA=10\nZ=20\nVA=0.0\nVZ=0.0\noffA=0\noffZ=0\nra2000=" + ra
        + "\ndec2000=" + dec + "\nTelMode=Tracking\nState=Ok\n";
}

void point_m1(Link &link)
{
    ZEB_Obj_List &w = link.win();
    edit(w, "zeb_obj_edt")->setText(QStringLiteral("M1"));
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("05:34:31.9"));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("+22:00:52"));
    edit(w, "zeb_epoch_edt")->setText(QStringLiteral("2000.0"));
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("abc"));
    // M1 near the meridian: Send and Point goes out without asking.
    sidereal_time = 5.5 * 3600;
    link.tcs.answer(send_path, Fake_tcs::ok("Slew accepted\nState=Ok\n"));
    QMetaObject::invokeMethod(button(w, "zeb_slew_btn"), "clicked");
    ZEB_test_probe::link(w).get_timer()->start(3600 * 1000);
}

} // namespace

class TestNightLogLink : public QObject
{
    Q_OBJECT

private slots:
    void a_send_and_point_as_logged_data();
    void a_send_and_point_as_logged();
};

void TestNightLogLink::a_send_and_point_as_logged_data()
{
    QTest::addColumn<QByteArray>("ra");
    QTest::addColumn<QByteArray>("dec");
    QTest::addColumn<bool>("flagged");
    QTest::newRow("settles where sent")
        << QByteArray("05:34:31.9") << QByteArray("+22:00:52.0") << false;
    QTest::newRow("settles 5' away")
        << QByteArray("05:34:31.9") << QByteArray("+22:05:52.0") << true;
}

void TestNightLogLink::a_send_and_point_as_logged()
{
    QFETCH(QByteArray, ra);
    QFETCH(QByteArray, dec);
    QFETCH(bool, flagged);
    Own_night_log night;
    Link link;
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Stopped")));
    point_m1(link);
    QVERIFY(link.wait_send_idle());
    QVERIFY(link.poll_answered(good_state("Pointing")));
    QVERIFY(link.poll_answered(tracking_at(ra, dec)));

    QVector<Log_entry> logged = night.entries();
    QStringList kinds;
    for (const Log_entry &e : logged)
        kinds << log_kind_word(e.kind);
    QStringList expected { "start", "host", "level", "mode", "command", "reply", "mode", "mode",
        "settled" };
    if (flagged)
        expected << "flag";
    QCOMPARE(kinds, expected);
    const Log_entry &command = logged[4];
    QCOMPARE(command.command, QStringLiteral("Send and Point"));
    QCOMPARE(command.object, QStringLiteral("M1"));
    QCOMPARE(command.ra, QStringLiteral("05:34:31.9"));
    QCOMPARE(command.dec, QStringLiteral("+22:00:52"));
    QCOMPARE(command.epoch, QStringLiteral("2000.0"));
    QCOMPARE(logged[5].command, QStringLiteral("Send and Point"));
    QCOMPARE(logged[5].text, QStringLiteral("Slew accepted · State=Ok"));
    QCOMPARE(logged[6].text, QStringLiteral("Pointing"));
    QCOMPARE(logged[8].object, QStringLiteral("M1"));
    QCOMPARE(logged[8].ra, QString::fromLatin1(ra));
    QCOMPARE(logged[8].dec, QString::fromLatin1(dec));
}

QTEST_MAIN(TestNightLogLink)
#include "test_night_log_link.moc"
