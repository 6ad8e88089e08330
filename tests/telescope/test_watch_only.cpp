// The watch-only screen: whatever asks for a command, none is built; polling, the map's marker
// and the large view go on as usual; no password goes out and no night is logged.
#include "link_fixture.h"
#include "tests/common/own_night_log.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

class TestWatchOnly : public QObject
{
    Q_OBJECT

private slots:
    void no_command_request_is_ever_built();
    void polls_and_shows_as_usual();
    void the_note_is_read_whole();
};

void TestWatchOnly::no_command_request_is_ever_built()
{
    qputenv("ZEB_PASSWORD", "s3cret");
    Own_night_log night;
    Link link(true);
    qunsetenv("ZEB_PASSWORD");
    ZEB_Obj_List &w = link.win();
    // Any command path is a failure of the test's service.
    link.tcs.answer(send_path, Fake_tcs::status(500, "a watcher must send nothing"));
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("05:34:31.9"));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("+22:00:52"));
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("typed"));

    for (const char *slot :
        { "on_zeb_send_btn_clicked", "on_zeb_slew_btn_clicked", "on_zeb_stop_btn_clicked" })
        QVERIFY(QMetaObject::invokeMethod(&w, slot));
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_Period, Qt::ControlModifier);
    w.findChild<QAction *>(QStringLiteral("actionStop_telescope"))->trigger();
    // The link itself refuses to build one, whoever calls it.
    ZEB_link &l = ZEB_test_probe::link(w);
    Command_form form;
    form.passwd = QStringLiteral("typed");
    form.ra = QStringLiteral("05:34:31.9");
    form.dec = QStringLiteral("+22:00:52");
    l.send_command(form, QStringLiteral("Slew"), QStringLiteral("Send and Point ZEB"));
    l.send_stop(QStringLiteral("typed"), QStringLiteral("Stopping ZEB"));
    l.set_password(QStringLiteral("typed"));
    QVERIFY(link.poll_answered(good_state("Tracking")));
    QVERIFY(link.wait_settled());

    QCOMPARE(link.tcs.count(send_path), 0);
    QVERIFY(l.send_reply() == nullptr);
    // No password of any kind goes out with the polls.
    QVERIFY(link.tcs.count(get_path) >= 2);
    for (const auto &request : link.tcs.requests(get_path))
        QCOMPARE(request.query, QByteArray());
    for (const char *name : { "zeb_send_btn", "zeb_slew_btn", "zeb_stop_btn", "zeb_passwd_edt" })
        QVERIFY2(!w.findChild<QWidget *>(QLatin1String(name))->isVisible(), name);
    QVERIFY(!w.findChild<QMenu *>(QStringLiteral("menuTelescope"))->menuAction()->isVisible());
    // The observer's program keeps the night; a watcher adds nothing to it.
    QVERIFY(night.entries().isEmpty());
}

void TestWatchOnly::polls_and_shows_as_usual()
{
    Link link(true);
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Pointing")));
    CHECK_POLLING(w);
    QWidget *view = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("ZEB_watch"))
            view = top;
    }
    QVERIFY(view && view->isVisible());
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("zeb_watch_mode_lab"))->text(),
        QStringLiteral("Pointing"));
    QVERIFY(view->findChild<QLabel *>(QStringLiteral("zeb_watch_lead_lab"))
                ->text()
                .startsWith(QStringLiteral("A 10.0° Z 20.0°")));
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("zeb_watch_place_lab"))->text(),
        QStringLiteral("R.A. 05:34:31.9   Decl. +22:00:52.0 (J2000)"));
    // The same colours as the main window's state label.
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("zeb_watch_mode_lab"))
                 ->palette()
                 .color(QPalette::Window),
        label(w, "zeb_state_lab")->palette().color(QPalette::Window));
    QVERIFY(link.poll_answered(good_state("Tracking")));
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("zeb_watch_mode_lab"))->text(),
        QStringLiteral("Tracking"));
}

// The note that stands where the command buttons stood wraps in the window's narrow column; all
// its lines show, and it covers nothing the window still shows.
void TestWatchOnly::the_note_is_read_whole()
{
    Link link(true);
    ZEB_Obj_List &w = link.win();
    auto *note = w.findChild<QLabel *>(QStringLiteral("zeb_watch_note_lab"));
    QVERIFY(note && note->isVisible());
    QVERIFY2(note->heightForWidth(note->width()) <= note->height(),
        qPrintable(QStringLiteral("%1 px of text in %2 px")
                       .arg(note->heightForWidth(note->width()))
                       .arg(note->height())));
    const QRect shown(note->mapTo(&w, QPoint(0, 0)), note->size());
    for (const char *name :
        { "zeb_get_btn", "zeb_position_field", "zeb_offa_edt", "zeb_offz_edt", "zeb_host_edt" }) {
        const QWidget *other = w.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(other, name);
        QVERIFY2(!shown.intersects(QRect(other->mapTo(&w, QPoint(0, 0)), other->size())), name);
    }
}

QTEST_MAIN(TestWatchOnly)
#include "test_watch_only.moc"
