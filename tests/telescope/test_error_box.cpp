// The network error box: polling goes on under it, the first good reply closes it, a new error
// updates it instead of stacking another, and it stands beside the main window.
#include "telescope/error_text.h"
#include "tests/telescope/link_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QtTest>

namespace {

QList<QMessageBox *> open_boxes(ZEB_Obj_List &w)
{
    QList<QMessageBox *> open;
    for (QMessageBox *box : w.findChildren<QMessageBox *>()) {
        if (box->isVisible())
            open << box;
    }
    return open;
}

} // namespace

class TestErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void polling_goes_on_under_the_box_data();
    void polling_goes_on_under_the_box();
    void one_box_with_the_latest_error();
    void the_box_stands_beside_the_window();
    void place_beside_data();
    void place_beside();
};

void TestErrorBox::polling_goes_on_under_the_box_data()
{
    QTest::addColumn<bool>("command_error");
    QTest::newRow("state request failed") << false;
    QTest::newRow("command failed") << true;
}

void TestErrorBox::polling_goes_on_under_the_box()
{
    QFETCH(bool, command_error);
    Link link;
    ZEB_Obj_List &w = link.win();
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("abc"));
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    link.boxes.keep_open_for(3600 * 1000); // nobody reads it
    if (command_error) {
        link.tcs.answer_once(send_path, Fake_tcs::status(500, "Internal Server Error"));
        QMetaObject::invokeMethod(button(w, "zeb_stop_btn"), "clicked");
    } else {
        link.tcs.answer_once(get_path, Fake_tcs::status(500, "Internal Server Error"));
        ZEB_test_probe::link(w).poll();
    }
    QTRY_COMPARE(open_boxes(w).size(), 1);
    QVERIFY(link.wait_state_idle());
    QVERIFY(link.wait_send_idle());
    QVERIFY(!ZEB_test_probe::link(w).get_reply() && !ZEB_test_probe::link(w).send_reply());
    // The next try is a minute away, box or no box.
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 60000);
    CHECK_POLLING(w);

    // That try fails too: still one box, which says so.
    link.tcs.answer_once(get_path, Fake_tcs::status(503, "Service Unavailable"));
    ZEB_test_probe::link(w).get_timer()->stop(); // what its time-out does, without the wait
    ZEB_test_probe::link(w).poll();
    QVERIFY(link.wait_state_idle());
    QCOMPARE(open_boxes(w).size(), 1);
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    CHECK_POLLING(w);

    // The next one is answered: the box goes, and the status bar says why.
    const QPointer<QMessageBox> box = open_boxes(w).first(); // deleted once closed
    QVERIFY(link.poll_answered(good_state("Tracking")));
    QTRY_VERIFY(open_boxes(w).isEmpty());
    QVERIFY(!box || !box->isVisible());
    QCOMPARE(status_text(w),
        QStringLiteral("The control service answers again; the error box was closed."));
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Tracking"));
    CHECK_POLLING(w);
}

void TestErrorBox::one_box_with_the_latest_error()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.boxes.keep_open_for(3600 * 1000);
    const QByteArray reasons[] = { "Not Found", "Internal Server Error", "Bad Gateway",
        "Service Unavailable", "Gateway Timeout" };
    const int codes[] = { 404, 500, 502, 503, 504 };
    QString first_text;
    for (int i = 0; i < 5; ++i) {
        link.tcs.answer_once(get_path, Fake_tcs::status(codes[i], reasons[i]));
        ZEB_test_probe::link(w).get_timer()->stop();
        ZEB_test_probe::link(w).poll();
        QVERIFY(link.wait_state_idle());
        QTRY_COMPARE(open_boxes(w).size(), 1);
        QMessageBox *box = open_boxes(w).first();
        if (i == 0)
            first_text = box->text();
        // The latest error, and how many came since the box opened.
        QVERIFY2(box->text().contains(QString::number(codes[i])), qPrintable(box->text()));
        QCOMPARE(box->informativeText(),
            i == 0 ? QString() : QStringLiteral("Errors since this box opened: %1").arg(i + 1));
        CHECK_POLLING(w);
    }
    QVERIFY(open_boxes(w).first()->text() != first_text);
    // Closed by the observer, the next error opens a box afresh, counting from one.
    open_boxes(w).first()->accept();
    QTRY_VERIFY(open_boxes(w).isEmpty());
    link.tcs.answer_once(get_path, Fake_tcs::status(404, "Not Found"));
    ZEB_test_probe::link(w).get_timer()->stop();
    ZEB_test_probe::link(w).poll();
    QVERIFY(link.wait_state_idle());
    QTRY_COMPARE(open_boxes(w).size(), 1);
    QCOMPARE(open_boxes(w).first()->informativeText(), QString());
    CHECK_POLLING(w);
}

void TestErrorBox::the_box_stands_beside_the_window()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    link.connect_quietly();
    link.boxes.keep_open_for(3600 * 1000);
    link.tcs.answer_once(get_path, Fake_tcs::status(404, "Not Found"));
    ZEB_test_probe::link(w).poll();
    QVERIFY(link.wait_state_idle());
    QTRY_COMPARE(open_boxes(w).size(), 1);
    QMessageBox *box = open_boxes(w).first();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // Never over the buttons, even on a screen too small to hold both beside each other.
    const QRect placed = box->frameGeometry();
    for (const char *name : { "zeb_send_btn", "zeb_slew_btn", "zeb_stop_btn", "zeb_get_btn" }) {
        QPushButton *b = button(w, name);
        const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
        QVERIFY2(!placed.intersects(at), name);
    }
    QVERIFY(w.screen()->availableGeometry().contains(placed));
}

void TestErrorBox::place_beside_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("placed");
    const QRect screen(0, 0, 1920, 1080);
    const QSize box(400, 130);
    QTest::newRow("room on the right")
        << QRect(100, 10, 314, 560) << box << screen << QPoint(422, 10);
    QTest::newRow("window at the right edge, on the left")
        << QRect(1500, 10, 314, 560) << box << screen << QPoint(1092, 10);
    QTest::newRow("near the bottom, kept on the screen")
        << QRect(100, 1000, 314, 560) << box << screen << QPoint(422, 950);
    QTest::newRow("screen full width, below")
        << QRect(0, 10, 1900, 500) << box << screen << QPoint(0, 518);
    QTest::newRow("no room anywhere, the top right corner")
        << QRect(0, 0, 1920, 1080) << box << screen << QPoint(1520, 0);
    QTest::newRow("second screen to the right")
        << QRect(2000, 100, 314, 560) << box << QRect(1920, 0, 1280, 1024) << QPoint(2322, 100);
}

void TestErrorBox::place_beside()
{
    QFETCH(QRect, window);
    QFETCH(QSize, box);
    QFETCH(QRect, screen);
    QFETCH(QPoint, placed);
    const QPoint at = ::place_beside(window, box, screen);
    QCOMPARE(at, placed);
    QVERIFY(screen.contains(QRect(at, box)));
}

QTEST_MAIN(TestErrorBox)
#include "test_error_box.moc"
