// The sidereal clock, the one writer of the sidereal time: whatever set the value last (a reply,
// the estimate), the clock moves it on from that moment, at the sidereal rate.
#include "objects/sidereal_clock.h"
#include "objects/zeb_object.h"

#include <QtTest>

class TestOneSiderealWriter : public QObject
{
    Q_OBJECT

private slots:
    void init() { sidereal_time = -1; }
    void moves_on_from_what_set_it_data();
    void moves_on_from_what_set_it();
    void none_known_stays_none();
};

void TestOneSiderealWriter::moves_on_from_what_set_it_data()
{
    QTest::addColumn<qint64>("set_at");
    QTest::addColumn<qint64>("read_at");
    QTest::addColumn<double>("expected");
    // 1.002737909350795 sidereal seconds to the second of the computer's clock.
    QTest::newRow("at once") << qint64(5000) << qint64(5000) << 3600.0;
    QTest::newRow("a minute on") << qint64(5000) << qint64(65000) << 3600 + 60 * 1.002737909350795;
    QTest::newRow("past midnight")
        << qint64(0) << qint64(86400000) << std::fmod(3600 + 86400 * 1.002737909350795, 86400);
}

void TestOneSiderealWriter::moves_on_from_what_set_it()
{
    QFETCH(qint64, set_at);
    QFETCH(qint64, read_at);
    QFETCH(double, expected);
    qint64 now = 0;
    Sidereal_clock clock;
    clock.clock_ms = [&now] { return now; };
    clock.estimate();
    now = set_at;
    clock.take(3600); // a reply's value: the time since the estimate does not count
    now = read_at;
    clock.advance();
    QCOMPARE(sidereal_time, expected);
    // Two steps come to the same as one.
    clock.take(3600);
    now += 30000;
    clock.advance();
    now += 30000;
    clock.advance();
    QVERIFY(std::fabs(sidereal_time - (3600 + 60 * 1.002737909350795)) < 1e-9);
}

void TestOneSiderealWriter::none_known_stays_none()
{
    qint64 now = 0;
    Sidereal_clock clock;
    clock.clock_ms = [&now] { return now; };
    now = 10000;
    clock.advance();
    QCOMPARE(sidereal_time, -1.0);
}

QTEST_MAIN(TestOneSiderealWriter)
#include "test_one_sidereal_writer.moc"
