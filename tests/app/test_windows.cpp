// Where the windows open: side by side inside the screen, at the places the application has
// always used where those stand clear; the planner within the screen with its Now column shown.
#include "app/windows.h"

#include <QtTest>

Q_DECLARE_METATYPE(Window_places)

class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    void places_data();
    void places();
    void plan_within_the_screen_data();
    void plan_within_the_screen();
};

void TestWindows::places_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("main");
    QTest::addColumn<Window_places>("expected");
    const QSize main(310, 544);
    QTest::newRow("1600x1000: three side by side")
        << QRect(0, 0, 1600, 1000) << main
        << Window_places { QRect(0, 0, 310, 544), QRect(318, 0, 550, 500),
               QRect(876, 0, 550, 550) };
    QTest::newRow("1024x700: the map below the list")
        << QRect(0, 0, 1024, 700) << main
        << Window_places { QRect(0, 0, 310, 544), QRect(318, 0, 550, 346),
               QRect(318, 354, 346, 346) };
    QTest::newRow("no main window: the list where it always was")
        << QRect(0, 0, 1600, 1000) << QSize()
        << Window_places { QRect(0, 0, 0, 0), QRect(100, 10, 550, 500), QRect(658, 0, 550, 550) };
    QTest::newRow("a panel above: the available area's corner")
        << QRect(0, 30, 1600, 970) << main
        << Window_places { QRect(0, 30, 310, 544), QRect(318, 30, 550, 500),
               QRect(876, 30, 550, 550) };
}

void TestWindows::places()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, main);
    QFETCH(Window_places, expected);
    const Window_places p = window_places(screen, main, QSize(550, 500), QSize(550, 550));
    QCOMPARE(p.main.topLeft(), expected.main.topLeft());
    QCOMPARE(p.list, expected.list);
    QCOMPARE(p.sky, expected.sky);
    // Inside the screen and over none of the others.
    for (const QRect &r : { p.list, p.sky })
        QVERIFY(screen.contains(r));
    QVERIFY(!p.list.intersects(p.sky));
    if (!main.isEmpty()) {
        QVERIFY(!p.main.intersects(p.list));
        QVERIFY(!p.main.intersects(p.sky));
    }
}

void TestWindows::plan_within_the_screen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("1600x1000: its own size, centred")
        << QRect(0, 0, 1600, 1000) << QRect(20, 140, 1560, 720);
    QTest::newRow("1024x700: the whole screen") << QRect(0, 0, 1024, 700) << QRect(0, 0, 1024, 700);
}

void TestWindows::plan_within_the_screen()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    QCOMPARE(plan_place(screen, QSize(1560, 720)), expected);
}

QTEST_APPLESS_MAIN(TestWindows)
#include "test_windows.moc"
