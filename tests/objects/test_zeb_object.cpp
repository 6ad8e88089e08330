#include "objects/site.h"
#include "objects/zeb_object.h"

#include <QtTest>

#include <QRandomGenerator>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Records every call that reaches the overridable operations, to prove the forwarding goes
// through the virtual table.
class Recorder : public ZEB_object
{
public:
    QStringList calls;
    void set_object(QString name, QString ra, QString dec, QString epoch) override
    {
        calls << QStringLiteral("4:%1|%2|%3|%4").arg(name, ra, dec, epoch);
        ZEB_object::set_object(name, ra, dec, epoch);
    }
    void set_object(QString name, QString ra, QString dec) override
    {
        calls << QStringLiteral("3:%1|%2|%3").arg(name, ra, dec);
        ZEB_object::set_object(name, ra, dec);
    }
};

} // namespace

class TestZebObject : public QObject
{
    Q_OBJECT

private slots:
    void init() { sidereal_time = -1; }

    void ra_reading_data();
    void ra_reading();
    void reading_agrees_with_the_toolkit_data();
    void reading_agrees_with_the_toolkit();
    void dec_reading_data();
    void dec_reading();
    void ra_formatting_data();
    void ra_formatting();
    void dec_formatting_data();
    void dec_formatting();
    void seconds_are_written_as_printf_writes_them();
    void formatting_under_decimal_comma_locale();
    void horizontal_data();
    void horizontal();
    void horizontal_stays_finite_at_the_pole();
    void sidereal_estimate();
    void record_filling();
    void forwarding_goes_through_the_virtual_table();
};

void TestZebObject::ra_reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds");
    QTest::newRow("three parts") << "12:34:56.78" << 45296.78;
    QTest::newRow("two parts") << "12:30" << 45000.0;
    QTest::newRow("hours only") << "12" << 43200.0;
    QTest::newRow("blanks are no separator") << "12 30 00" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("parts beyond the third ignored") << "01:02:03:04" << 3723.0;
    QTest::newRow("empty middle part counts 0") << "01::03" << 3603.0;
    QTest::newRow("padded parts") << " 01 : 02 : 03 " << 3723.0;
    QTest::newRow("empty last part") << "12:30:" << 45000.0;
    QTest::newRow("empty first part") << ":30" << 1800.0;
    QTest::newRow("a part that is no plain decimal") << "1e1:30:00" << 37800.0;
}

void TestZebObject::ra_reading()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);
    QCOMPARE(ra_from_text(text), seconds);
}

void TestZebObject::reading_agrees_with_the_toolkit_data()
{
    QTest::addColumn<QString>("piece");
    for (const char *piece :
        { "12", " 12 ", "\t7\t", "+5", "-0", "-12.5", "5.", ".5", "007", "1.2.3", "1e3", "1E-2",
            "0x10", "inf", "-nan", "nAn ", "-inf", "1e999", "", " ", "+", "-", ".", "12a", "1 2",
            "59.999999999999999999", "1234567890123456789012345678901234567890",
            "0.1000000000000000055511151231257827", "++1", "+-1", "123456789012345",
            "1234567890123456", "0.12345678901234", "0.123456789012345", "99999999999999.9",
            "9007199254740993", "000000000000000001", "1.000000000000001", " 56.78\t", "56.78 x" })
        QTest::newRow(piece) << QString::fromLatin1(piece);
    QTest::newRow("no-break space") << QStringLiteral("12\u00a0");
    QTest::newRow("arabic digits") << QStringLiteral("\u0661\u0662");
}

// The readers take a fast path for plain decimals; it must give the toolkit's answer bit for bit,
// except that what the toolkit reads as NaN or an infinity ("inf", "-nan") counts 0.
void TestZebObject::reading_agrees_with_the_toolkit()
{
    QFETCH(QString, piece);
    const double toolkit = piece.toDouble();
    const double part = std::isfinite(toolkit) ? toolkit : 0.0;
    const double expected = part * 3600;
    const double got = ra_from_text(piece);
    QVERIFY2(std::memcmp(&got, &expected, sizeof got) == 0,
        qPrintable(QStringLiteral("%1 != %2").arg(got, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    const double seconds = ra_from_text(QStringLiteral("0:0:") + piece);
    QCOMPARE(seconds, part);
    QVERIFY(std::isfinite(dec_from_text(piece)));
}

void TestZebObject::dec_reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("arcsec");
    QTest::newRow("south") << "-05:30:00" << -19800.0;
    QTest::newRow("minus zero degrees") << "-00:30:00" << -1800.0;
    QTest::newRow("north") << "+45:12:34.5" << 162754.5;
    QTest::newRow("leading blanks") << "  -01:00" << -3600.0;
    QTest::newRow("no sign") << "22:00:52" << 79252.0;
    QTest::newRow("garbage") << "abc" << 0.0;
}

void TestZebObject::dec_reading()
{
    QFETCH(QString, text);
    QFETCH(double, arcsec);
    QCOMPARE(dec_from_text(text), arcsec);
}

void TestZebObject::ra_formatting_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("half second") << 45000.5 << "12:30:00.50";
    QTest::newRow("negative wraps once") << -3600.0 << "23:00:00.00";
    QTest::newRow("never 60 seconds") << 86399.999 << "23:59:59.99";
    QTest::newRow("full day") << 86400.0 << "00:00:00.00";
    QTest::newRow("59.996 s") << 59.996 << "00:00:59.99";
    QTest::newRow("zero") << 0.0 << "00:00:00.00";
    QTest::newRow("negative zero") << -0.0 << "00:00:00.00";
    QTest::newRow("just below two hours") << std::nextafter(7200.0, 0.0) << "01:59:59.99";
    QTest::newRow("far negative keeps C remainder") << -100000.0 << "-3:-46:-40.00";
    QTest::newRow("beyond int hours") << 1e20 << ra_to_text(std::fmod(1e20, 86400.0));
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "--:--:--.--";
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << "--:--:--.--";
}

void TestZebObject::ra_formatting()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(ra_to_text(seconds), text);
}

void TestZebObject::dec_formatting_data()
{
    QTest::addColumn<double>("arcsec");
    QTest::addColumn<QString>("text");
    QTest::newRow("south") << -19800.0 << "-05:30:00.0";
    QTest::newRow("zero") << 0.0 << "+00:00:00.0";
    QTest::newRow("negative zero") << -0.0 << "+00:00:00.0";
    QTest::newRow("just below one degree") << std::nextafter(-3600.0, 0.0) << "-00:59:59.9";
    QTest::newRow("never 60 seconds") << 3599.97 << "+00:59:59.9";
    QTest::newRow("north") << 162754.5 << "+45:12:34.5";
    QTest::newRow("degrees modulo 360") << 370.0 * 3600 << "+10:00:00.0";
    QTest::newRow("beyond int degrees") << -1e300 << dec_to_text(-std::fmod(1e300, 1296000.0));
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "---:--:--.-";
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << "+--:--:--.-";
}

void TestZebObject::dec_formatting()
{
    QFETCH(double, arcsec);
    QFETCH(QString, text);
    QCOMPARE(dec_to_text(arcsec), text);
}

// The seconds are rounded as printf rounds them, ties and values just beside them included.
void TestZebObject::seconds_are_written_as_printf_writes_them()
{
    QRandomGenerator random(29);
    for (int i = 0; i < 20000; ++i) {
        // Below a minute the hours and minutes are zero and the seconds go through unchanged;
        // every fourth value sits on a tie of the last place, the others anywhere.
        const double ra_s
            = i % 4 == 0 ? (random.bounded(5999) + 0.5) / 100.0 : random.bounded(59.99);
        const double dec_s = i % 4 == 0 ? (random.bounded(599) + 0.5) / 10.0 : random.bounded(59.9);
        char ra[32];
        char dec[32];
        std::snprintf(ra, sizeof ra, "00:00:%05.2f", ra_s);
        std::snprintf(dec, sizeof dec, "+00:00:%04.1f", dec_s);
        QCOMPARE(ra_to_text(ra_s), QString::fromLatin1(ra));
        QCOMPARE(dec_to_text(dec_s), QString::fromLatin1(dec));
    }
}

void TestZebObject::formatting_under_decimal_comma_locale()
{
    const QByteArray saved(std::setlocale(LC_NUMERIC, nullptr));
    bool comma = false;
    for (const char *name : { "de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8" }) {
        if (!std::setlocale(LC_NUMERIC, name))
            continue;
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        comma = QByteArray(probe).contains(',');
        if (comma)
            break;
    }
    const QString ra = ra_to_text(45000.5);
    const QString dec = dec_to_text(162754.5);
    std::setlocale(LC_NUMERIC, saved.constData());
    if (!comma)
        QSKIP("no decimal-comma locale is generated on this machine (locale-gen de_DE.UTF-8)");
    QCOMPARE(ra, QStringLiteral("12:30:00.50"));
    QCOMPARE(dec, QStringLiteral("+45:12:34.5"));
}

void TestZebObject::horizontal_data()
{
    QTest::addColumn<double>("stime");
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("zenith");
    // The equator crosses the meridian at the latitude from the zenith; the pole stands at its
    // complement.
    const double z0 = zeb_site().latitude_deg * 3600; // ~157153 at the default site
    const double zpole = (90 - zeb_site().latitude_deg) * 3600; // ~166847
    QTest::newRow("meridian, equator") << 0.0 << 0.0 << 0.0 << 0.0 << z0;
    QTest::newRow("pole is north") << 0.0 << 0.0 << 324000.0 << 648000.0 << zpole;
    QTest::newRow("six hours west") << 21600.0 << 0.0 << 0.0 << 324000.0 << 324000.0;
    QTest::newRow("no sidereal time") << -1.0 << 1000.0 << 5000.0 << 0.0 << 0.0;
}

void TestZebObject::horizontal()
{
    QFETCH(double, stime);
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(double, azimuth);
    QFETCH(double, zenith);
    sidereal_time = stime;
    double a = -1, z = -1;
    to_horizontal(ra, dec, a, z);
    QVERIFY2(std::fabs(std::fabs(a) - azimuth) <= 1.0, qPrintable(QString::number(a, 'f', 3)));
    QVERIFY2(std::fabs(z - zenith) <= 1.0, qPrintable(QString::number(z, 'f', 3)));
    // Independent of the table: a star of the equator on the meridian stands at the site's
    // latitude from the zenith.
    if (stime >= 0 && dec == 0.0 && ra == stime)
        QVERIFY2(std::fabs(z - zeb_site().latitude_deg * 3600) <= 1.0,
            qPrintable(QString::number(z, 'f', 3)));
}

void TestZebObject::horizontal_stays_finite_at_the_pole()
{
    // The zenith itself: cos Z can round past 1 there.
    sidereal_time = 12345;
    const double zenith_dec = std::asin(0.6902957888) * 648000 / M_PI;
    for (double d = zenith_dec - 1e-6; d < zenith_dec + 1e-6; d += 1e-8) {
        double a, z;
        to_horizontal(12345, d, a, z);
        QVERIFY(std::isfinite(a));
        QVERIFY(std::isfinite(z));
        QVERIFY(z >= 0);
    }
}

void TestZebObject::sidereal_estimate()
{
    // The reference instant is midnight in the site's civil time, whatever the computer's zone.
    const QDateTime reference(
        QDate(2023, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, zeb_site().utc_offset_minutes * 60);
    // 23210 s at the default site; at any other the same instant whatever the time spec.
    const double at_reference
        = zeb_site().longitude_deg == 41.44 ? 23210.0 : sidereal_estimate_at(reference);
    QCOMPARE(sidereal_estimate_at(reference), at_reference);
    QCOMPARE(sidereal_estimate_at(reference.toUTC()), at_reference);
    QCOMPARE(sidereal_estimate_at(reference.addMSecs(qint64(86400) * 1000)),
        std::fmod(at_reference + 236, 86400.0));
    // Elsewhere a solar day gains 236.56 s, which the whole-second truncation shows as 236 or 237.
    for (const QDateTime &day : { QDateTime(QDate(2026, 12, 20), QTime(3, 0), Qt::LocalTime),
             QDateTime(QDate(2024, 6, 30), QTime(23, 59, 59), Qt::LocalTime) }) {
        double gain
            = sidereal_estimate_at(day.addMSecs(qint64(86400) * 1000)) - sidereal_estimate_at(day);
        if (gain < 0)
            gain += 86400;
        QVERIFY2(gain == 236.0 || gain == 237.0, qPrintable(QString::number(gain)));
    }
    estimate_sidereal_time();
    QVERIFY(sidereal_time >= 0 && sidereal_time < 86400);
}

void TestZebObject::record_filling()
{
    sidereal_time = 21600;
    ZEB_object record;
    QVERIFY(record.empty);
    QCOMPARE(record.epoch, 2000.0);
    QCOMPARE(QLocale().language(), QLocale::C);

    record.set_coords(QStringLiteral("12:00:00"), QStringLiteral("+30:00:00"));
    QCOMPARE(record.name, QStringLiteral("Unknown"));
    QCOMPARE(record.epoch_text, QStringLiteral("2000.0"));
    QCOMPARE(record.ra, 43200.0);
    QCOMPARE(record.dec, 108000.0);
    QCOMPARE(record.epoch, 2000.0);
    QVERIFY(record.empty);
    double a, z;
    to_horizontal(43200, 108000, a, z);
    QCOMPARE(record.azimuth, a);
    QCOMPARE(record.zenith_dist, z);

    record.set_object(QStringLiteral("M1"), QStringLiteral("05:34:31.9"),
        QStringLiteral("+22:00:52"), QStringLiteral("J2000"));
    QCOMPARE(record.epoch, 0.0);
    QCOMPARE(record.epoch_text, QStringLiteral("J2000"));

    sidereal_time = -1;
    record.set_object(QStringLiteral("M1"), QStringLiteral("05:34:31.9"),
        QStringLiteral("+22:00:52"), QStringLiteral("2000.0"));
    QCOMPARE(record.azimuth, 0.0);
    QCOMPARE(record.zenith_dist, 0.0);
}

void TestZebObject::forwarding_goes_through_the_virtual_table()
{
    Recorder record;
    ZEB_object *base = &record;
    base->set_coords(QStringLiteral("1:2:3"), QStringLiteral("+4:5:6"));
    QCOMPARE(record.calls,
        QStringList({ QStringLiteral("3:Unknown|1:2:3|+4:5:6"),
            QStringLiteral("4:Unknown|1:2:3|+4:5:6|2000.0") }));
    record.calls.clear();
    base->set_object(
        QStringLiteral("Vega"), QStringLiteral("18:36:56"), QStringLiteral("+38:47:01"));
    QCOMPARE(record.calls,
        QStringList({ QStringLiteral("3:Vega|18:36:56|+38:47:01"),
            QStringLiteral("4:Vega|18:36:56|+38:47:01|2000.0") }));
}

QTEST_APPLESS_MAIN(TestZebObject)
#include "test_zeb_object.moc"
