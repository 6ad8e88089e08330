// The main window owns what it makes: deleting it takes the list, sky, help and about windows
// with it, and a reply still in flight at that moment can no longer reach the window.
#include "tests/common/test_probe.h"
#include "tests/telescope/link_fixture.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

class TestWindowOwnership : public QObject
{
    Q_OBJECT

private slots:
    void no_window_outlives_the_main_window()
    {
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
        QList<QPointer<QWidget>> others;
        {
            ZEB_Obj_List w;
            w.show();
            others << ZEB_test_probe::list(w) << ZEB_test_probe::sky(w) << ZEB_test_probe::help(w)
                   << ZEB_test_probe::about(w) << ZEB_test_probe::plan(w);
            ZEB_test_probe::help(w)->show();
            for (const QPointer<QWidget> &other : others)
                QVERIFY(other);
        }
        for (const QPointer<QWidget> &other : others)
            QVERIFY(!other);
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    void a_reply_in_flight_goes_with_the_window()
    {
        Link link;
        link.connect_quietly();
        link.tcs.answer(get_path, Fake_tcs::hang());
        ZEB_test_probe::link(link.win()).poll();
        QPointer<QNetworkReply> reply = ZEB_test_probe::link(link.win()).get_reply();
        QVERIFY(reply);
        QTRY_VERIFY(!link.tcs.requests().isEmpty());
        link.w.reset();
        QVERIFY(!reply);
        // Whatever the cut connection still delivers finds no window to call.
        QCoreApplication::processEvents();
        QCOMPARE(link.boxes.seen.size(), 0);
    }
};

QTEST_MAIN(TestWindowOwnership)
#include "test_window_ownership.moc"
