#include "objects/coordinate_forms.h"
#include "objects/zeb_object.h"

#include <QtTest>

class TestCoordinateForms : public QObject
{
    Q_OBJECT

private slots:
    void ra_forms_data();
    void ra_forms();
    void dec_forms_data();
    void dec_forms();
    void pairs_data();
    void pairs();
    void lines_that_look_like_coordinates_data();
    void lines_that_look_like_coordinates();
    void every_form_read_passes_the_send_check_data();
    void every_form_read_passes_the_send_check();
    void send_check_keeps_the_ranges_data();
    void send_check_keeps_the_ranges();
};

void TestCoordinateForms::ra_forms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("colon");
    QTest::addColumn<QString>("reason");

    const QString three = QStringLiteral("it needs three numbers: hours, minutes and seconds");
    QTest::newRow("blanks") << "00 42 44.3" << true << "00:42:44.3" << QString();
    QTest::newRow("tabs and runs") << "\t0  42\t\t44.3 " << true << "00:42:44.3" << QString();
    QTest::newRow("letters") << "00h42m44.3s" << true << "00:42:44.3" << QString();
    QTest::newRow("capital letters") << "16H41M41.6S" << true << "16:41:41.6" << QString();
    QTest::newRow("letters and blanks") << "00h 42m 44.3s" << true << "00:42:44.3" << QString();
    QTest::newRow("colon form stays") << "12:34:56.78" << true << "12:34:56.78" << QString();
    QTest::newRow("short fields padded") << "1:2:3" << true << "01:02:03" << QString();
    QTest::newRow("one number") << "16.6949" << false << QString() << three;
    QTest::newRow("two numbers") << "12 30" << false << QString() << three;
    QTest::newRow("four numbers") << "12 30 00 5" << false << QString() << three;
    QTest::newRow("word") << "abc" << false << QString()
                          << QStringLiteral("\"a\" is neither a number nor a unit");
    QTest::newRow("stray text") << "12 30 00 x" << false << QString()
                                << QStringLiteral("\"x\" is neither a number nor a unit");
    QTest::newRow("empty") << "  " << false << QString() << QStringLiteral("it is empty");
    QTest::newRow("signed") << "-01 02 03" << false << QString()
                            << QStringLiteral("an R.A. has no sign");
    QTest::newRow("24 hours") << "24 00 00" << false << QString()
                              << QStringLiteral("the hours must be below 24");
    QTest::newRow("60 minutes") << "12 60 00" << false << QString()
                                << QStringLiteral("the minutes must be below 60");
    QTest::newRow("60 seconds") << "12 00 60.0" << false << QString()
                                << QStringLiteral("the seconds must be below 60");
    QTest::newRow("decimal minutes") << "12 30.5 00" << false << QString()
                                     << QStringLiteral("hours and minutes must be whole numbers");
    // A number too long for a whole number would be read as 0.
    QTest::newRow("ten digits") << "99999999999 00 00" << false << QString()
                                << QStringLiteral("\"99999999999\" has too many digits");
    QTest::newRow("ten digits of minutes") << "12 0000000030 00" << false << QString()
                                           << QStringLiteral("\"0000000030\" has too many digits");
    QTest::newRow("nine digits") << "000000012 30 00" << true << "12:30:00" << QString();
    QTest::newRow("degree sign")
        << QStringLiteral("10\u00b041\u203200\u2033") << false << QString()
        << QStringLiteral("an R.A. is written in hours: \"\u00b0\" is a sign of degrees");
    QTest::newRow("degrees as d") << "10d41m00s" << false << QString()
                                  << QStringLiteral(
                                         "an R.A. is written in hours: \"d\" is a sign of degrees");
    QTest::newRow("units out of order")
        << "12m30h45s" << false << QString()
        << QStringLiteral("the units are out of order: \"m\" where \"h\" belongs");
    QTest::newRow("seconds before minutes")
        << "12h30s45m" << false << QString()
        << QStringLiteral("the units are out of order: \"s\" where \"m\" belongs");
}

void TestCoordinateForms::ra_forms()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, colon);
    QFETCH(QString, reason);
    const Coord_reading r = read_ra_form(text);
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.text, colon);
    QCOMPARE(r.reason, reason);
    // The importers' reader takes and refuses the same texts, for the same reason.
    double degrees = -1;
    QString why;
    QCOMPARE(read_sexagesimal_degrees(text, false, degrees, why), ok);
    QCOMPARE(why, reason);
    if (ok)
        QVERIFY(qAbs(degrees - ra_from_text(colon) / 240.0) < 1e-12);
}

void TestCoordinateForms::dec_forms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("colon");

    QTest::newRow("blanks") << "+41 16 09" << true << "+41:16:09";
    QTest::newRow("degree signs") << QStringLiteral("+41\u00b016\u203209\u2033") << true
                                  << "+41:16:09";
    QTest::newRow("ascii primes") << "+41\u00b016'09\"" << true << "+41:16:09";
    QTest::newRow("two apostrophes") << "-05d30'00''" << true << "-05:30:00";
    QTest::newRow("letters, no sign") << "41d16m09s" << true << "+41:16:09";
    QTest::newRow("minus sign") << QStringLiteral("\u221205 30 00.5") << true << "-05:30:00.5";
    QTest::newRow("sign apart") << "- 00 30 00" << true << "-00:30:00";
    QTest::newRow("colon form stays") << "+45:12:34.5" << true << "+45:12:34.5";
    QTest::newRow("pole") << "+90 00 00" << true << "+90:00:00";
    QTest::newRow("beyond the pole") << "+90 00 01" << false << QString();
    QTest::newRow("one number") << "16.6949" << false << QString();
    QTest::newRow("word") << "abc" << false << QString();
    QTest::newRow("empty") << QString() << false << QString();
    QTest::newRow("ten digits") << "+9999999999 00 00" << false << QString();
    QTest::newRow("units out of order") << "+16m41d09s" << false << QString();
    QTest::newRow("hours in a declination") << "+41h16m09s" << false << QString();
}

void TestCoordinateForms::dec_forms()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, colon);
    const Coord_reading r = read_dec_form(text);
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.text, colon);
    QCOMPARE(r.reason.isEmpty(), ok);
    double degrees = -100;
    QString why;
    QCOMPARE(read_sexagesimal_degrees(text, true, degrees, why), ok);
    QCOMPARE(why, r.reason);
    if (ok)
        QVERIFY(qAbs(degrees - dec_from_text(colon) / 3600.0) < 1e-12);
}

void TestCoordinateForms::pairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("name");

    QTest::newRow("blanks") << "00 42 44.3 +41 16 09" << true << "00:42:44.3"
                            << "+41:16:09" << QString();
    QTest::newRow("colons") << "00:42:44.3 +41:16:09" << true << "00:42:44.3"
                            << "+41:16:09" << QString();
    QTest::newRow("letters") << "00h42m44.3s +41d16m09s" << true << "00:42:44.3"
                             << "+41:16:09" << QString();
    QTest::newRow("with a name") << "00 42 44.3 +41 16 09 M31  Andromeda" << true << "00:42:44.3"
                                 << "+41:16:09"
                                 << "M31 Andromeda";
    QTest::newRow("name after letters") << "00h42m44.3s +41d16m09s Mira" << true << "00:42:44.3"
                                        << "+41:16:09"
                                        << "Mira";
    QTest::newRow("name starting with a unit letter")
        << "05 14 32.3 -08 12 06 Sirius" << true << "05:14:32.3"
        << "-08:12:06"
        << "Sirius";
    QTest::newRow("comma between") << "00:42:44.3, +41:16:09" << true << "00:42:44.3"
                                   << "+41:16:09" << QString();
    QTest::newRow("only R.A.") << "00 42 44.3" << false << QString() << QString() << QString();
    QTest::newRow("a name") << "M31" << false << QString() << QString() << QString();
    QTest::newRow("out of range") << "25 42 44.3 +41 16 09" << false << QString() << QString()
                                  << QString();
}

void TestCoordinateForms::pairs()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    QFETCH(QString, name);
    const Coord_pair p = read_coord_pair(text);
    QCOMPARE(p.ok, ok);
    QCOMPARE(p.ra, ra);
    QCOMPARE(p.dec, dec);
    QCOMPARE(p.name, name);
}

void TestCoordinateForms::lines_that_look_like_coordinates_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("looks");

    QTest::newRow("colon form") << "12:34:56 ; +45:12:34 ; 2000.0 ; Vega" << true;
    QTest::newRow("no separator") << "12 34 56 +45 12 34 2000.0 Vega" << true;
    QTest::newRow("letters") << "16h41m41.6s +36d27m41s M13" << true;
    QTest::newRow("comment") << "# 12 34 56 : +45 12 34" << false;
    QTest::newRow("blank") << "" << false;
    QTest::newRow("text") << "Observing run, night 3" << false;
    QTest::newRow("a year") << "2023 10 05 log" << false;
}

void TestCoordinateForms::lines_that_look_like_coordinates()
{
    QFETCH(QString, line);
    QFETCH(bool, looks);
    QCOMPARE(looks_like_coordinates(line), looks);
}

void TestCoordinateForms::every_form_read_passes_the_send_check_data()
{
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    QTest::newRow("blanks") << "00 42 44.3"
                            << "+41 16 09";
    QTest::newRow("letters") << "00h42m44.3s"
                             << "41d16m09s";
    QTest::newRow("signs") << "16h41m41.6s" << QStringLiteral("+36\u00b027\u203241\u2033");
    QTest::newRow("whole seconds") << "1 2 3"
                                   << "-0 0 1";
}

void TestCoordinateForms::every_form_read_passes_the_send_check()
{
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    const Coord_reading r = read_ra_form(ra);
    const Coord_reading d = read_dec_form(dec);
    QVERIFY(r.ok);
    QVERIFY(d.ok);
    QVERIFY2(ra_text_ok(r.text), qPrintable(r.text));
    QVERIFY2(dec_text_ok(d.text), qPrintable(d.text));
    // The raw forms themselves are what the command refuses.
    QCOMPARE(ra_text_ok(ra), ra.contains(QLatin1Char(':')));
}

void TestCoordinateForms::send_check_keeps_the_ranges_data()
{
    // The colon form the command sends is held to the same ranges as every other form: a text
    // outside them names another place (or none) than the one the form and the list show.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("declination");
    QTest::addColumn<bool>("ok");
    QTest::newRow("R.A. 23:59:59.99") << "23:59:59.99" << false << true;
    QTest::newRow("R.A. 24:00:00") << "24:00:00" << false << false;
    QTest::newRow("R.A. 99:00:00") << "99:00:00" << false << false;
    QTest::newRow("R.A. 60 minutes") << "12:60:00" << false << false;
    QTest::newRow("R.A. 60 seconds") << "12:00:60" << false << false;
    QTest::newRow("R.A. 60.5 seconds") << "12:00:60.5" << false << false;
    QTest::newRow("R.A. two points") << "12:00:00.5.5" << false << false;
    QTest::newRow("R.A. one field of two digits") << "12" << false << false;
    QTest::newRow("Decl. +90:00:00") << "+90:00:00" << true << true;
    QTest::newRow("Decl. -90:00:00") << "-90:00:00" << true << true;
    QTest::newRow("Decl. 22:00:52 unsigned") << "22:00:52" << true << true;
    QTest::newRow("Decl. +90:00:01") << "+90:00:01" << true << false;
    QTest::newRow("Decl. -91:00:00") << "-91:00:00" << true << false;
    QTest::newRow("Decl. 60 minutes") << "+41:60:00" << true << false;
    QTest::newRow("Decl. 60 seconds") << "-41:00:60" << true << false;
    QTest::newRow("Decl. two signs") << "--12:00:00" << true << false;
    QTest::newRow("Decl. mixed signs") << "+-12:00:00" << true << false;
}

void TestCoordinateForms::send_check_keeps_the_ranges()
{
    QFETCH(QString, text);
    QFETCH(bool, declination);
    QFETCH(bool, ok);
    QCOMPARE(declination ? dec_text_ok(text) : ra_text_ok(text), ok);
    // One rule: the check and the reader never differ on a text of the colon form.
    const Coord_reading r = declination ? read_dec_form(text) : read_ra_form(text);
    QCOMPARE(r.ok && text.count(QLatin1Char(':')) == 2, ok);
}

QTEST_GUILESS_MAIN(TestCoordinateForms)
#include "test_coordinate_forms.moc"
