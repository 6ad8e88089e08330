#include "list/lst_format.h"

#include <QLocale>
#include <QtTest>

class TestLstFormat : public QObject
{
    Q_OBJECT

private slots:
    // Line feeds, carriage returns with line feeds, and carriage returns alone (which end the
    // lines of a file without any line feed); a carriage return elsewhere is dropped.
    void line_ends_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QStringList three { "# a", " 01 02 03 : +04 05 06 ; 2000.0 # B", "" };
        QTest::newRow("LF") << QByteArray("# a\n 01 02 03 : +04 05 06 ; 2000.0 # B\n\n") << three;
        QTest::newRow("CR LF") << QByteArray("# a\r\n 01 02 03 : +04 05 06 ; 2000.0 # B\r\n\r\n")
                               << three;
        QTest::newRow("CR") << QByteArray("# a\r 01 02 03 : +04 05 06 ; 2000.0 # B\r\r") << three;
        QTest::newRow("UTF-16, CR") << (QByteArray("\xff\xfe")
            + QByteArray(reinterpret_cast<const char *>(u"# a\rb\r"), 12))
                                    << QStringList { "# a", "b" };
        QTest::newRow("a CR inside a line of LF lines")
            << QByteArray("# a\rb\nc\n") << QStringList { "# ab", "c" };
    }
    void line_ends()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(decode_lst_bytes(bytes).lines, lines);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ra");
        QTest::addColumn<QString>("dec");
        QTest::addColumn<QString>("epoch");

        const QString none;
        QTest::newRow("canonical, 4 fields with '#'")
            << " 12 34 56.78 : +45 12 34.5 ; 2000.0 # M31" << false << "M31"
            << "12:34:56.78"
            << "+45:12:34.5"
            << "2000.0";
        QTest::newRow("2 fields") << "12 34 56.0 : -05 06 07" << false << "Unknown"
                                  << "12:34:56.0"
                                  << "-05:06:07"
                                  << "2000.0";
        QTest::newRow("3 fields, no '#'") << "01 02 03 ; +04 05 06 ; 1950.0" << false << "Unknown"
                                          << "01:02:03"
                                          << "+04:05:06"
                                          << "1950.0";
        QTest::newRow("3 fields with '#', inner blanks")
            << "01 02 03 : +04 05 06 # NGC  1234" << false << "NGC 1234"
            << "01:02:03"
            << "+04:05:06"
            << "2000.0";
        QTest::newRow("4 fields, no '#'")
            << "01 02 03 ; +04 05 06 ; 2000.0 ; Vega" << false << "Vega"
            << "01:02:03"
            << "+04:05:06"
            << "2000.0";
        QTest::newRow("5 fields, last one")
            << "01 02 03 ; +04 05 06 ; 2000.0 ; x ; Vega" << false << "Vega"
            << "01:02:03"
            << "+04:05:06"
            << "2000.0";
        QTest::newRow("separators in the name")
            << "01 02 03 : +04 05 06 : 2000.0 # A: B; C" << false << "A: B; C"
            << "01:02:03"
            << "+04:05:06"
            << "2000.0";
        QTest::newRow("5+ fields with '#', empty fields") << "1 2 3;;;: # x # y" << false << "x # y"
                                                          << "1:2:3"
                                                          << ""
                                                          << "";
        QTest::newRow("odd spacing and tabs")
            << "\t 05  34\t31.9 :  +22 00   52 ;  J2000  #   Crab   Nebula " << false
            << "Crab Nebula"
            << "05:34:31.9"
            << "+22:00:52"
            << "J2000";
        QTest::newRow("date epoch") << "01 02 03 : +04 05 06 : 15-Mar-2023 # X" << false << "X"
                                    << "01:02:03"
                                    << "+04:05:06"
                                    << "2023.2";
        QTest::newRow("date epoch, 31-Dec")
            << "01 02 03 ; +04 05 06 ; 31-Dec-2023" << false << "Unknown"
            << "01:02:03"
            << "+04:05:06"
            << "2024.0";
        QTest::newRow("date epoch, unknown month kept")
            << "01 02 03 ; +04 05 06 ; 15-mar-2023" << false << "Unknown"
            << "01:02:03"
            << "+04:05:06"
            << "15-mar-2023";
        QTest::newRow("common epoch with blanks around")
            << "01 02 03 ; +04 05 06 ;  2000.0\t ; Vega" << false << "Vega"
            << "01:02:03"
            << "+04:05:06"
            << "2000.0";
        QTest::newRow("epoch close to the common one")
            << "01 02 03 ; +04 05 06 ; 2000.00 ; Vega" << false << "Vega"
            << "01:02:03"
            << "+04:05:06"
            << "2000.00";
        QTest::newRow("epoch with an inner blank")
            << "01 02 03 ; +04 05 06 ; 20  00.0 ; Vega" << false << "Vega"
            << "01:02:03"
            << "+04:05:06"
            << "20 00.0";
        QTest::newRow("separators next to each other") << "1 2 3;4#5" << false << "5"
                                                       << "1:2:3"
                                                       << "4"
                                                       << "2000.0";
        QTest::newRow("'#' first, more separators after it")
            << "1 2 3 # a : b ; c" << false << "a : b ; c"
            << "1:2:3"
            << "a"
            << "b";
        QTest::newRow("no '#', many fields") << "1 2 3:a:b:c:d:e:f:g" << false << "g"
                                             << "1:2:3"
                                             << "a"
                                             << "b";
        // Characters whose code holds a separator's byte, and a full-width colon.
        QTest::newRow("wide characters are no separators")
            << QStringLiteral("01 02 03 \u233a\u3b23\uff1a +04 ; 5") << false << "Unknown"
            << QStringLiteral("01:02:03:\u233a\u3b23\uff1a:+04") << "5"
            << "2000.0";
        QTest::newRow("full-width colon only is a comment")
            << QStringLiteral("01 02 03 \uff1a +04 05 06") << true << none << none << none << none;
        QTest::newRow("colon R.A. is a comment")
            << "12:34:56 ; +45:12:34 ; 2000.0 ; Vega" << true << none << none << none << none;
        QTest::newRow("no separator is a comment")
            << "12 34 56 +45 12 34 2000.0 Vega" << true << none << none << none << none;
        QTest::newRow("two numbers only")
            << "12 34 : +45 12 34" << true << none << none << none << none;
        QTest::newRow("text first")
            << "M31 00 42 44 : +41 16 09" << true << none << none << none << none;
        QTest::newRow("canonical comment")
            << "# 00 42 44 : +41 16 09" << true << none << none << none << none;
        QTest::newRow("blank") << "" << true << none << none << none << none;
        QTest::newRow("blanks only") << "   \t" << true << none << none << none << none;
    }

    void parse()
    {
        QFETCH(QString, line);
        QFETCH(bool, empty);
        QFETCH(QString, name);
        QFETCH(QString, ra);
        QFETCH(QString, dec);
        QFETCH(QString, epoch);

        QCOMPARE(is_object_line(line), !empty);
        const ZEB_lst_line entry = parse_lst_line(line);
        QCOMPARE(entry.empty, empty);
        QCOMPARE(entry.name, name);
        QCOMPARE(entry.ra, ra);
        QCOMPARE(entry.dec, dec);
        QCOMPARE(entry.epoch, epoch);
    }

    void date_epoch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("epoch");
        QTest::newRow("mid March") << "15-Mar-2023"
                                   << "2023.2";
        QTest::newRow("1 January counts as day 1") << "1-Jan-2000"
                                                   << "2000.0";
        QTest::newRow("31 December") << "31-Dec-2023"
                                     << "2024.0";
        QTest::newRow("leap year, 1 July") << "1-Jul-2024"
                                           << "2024.5";
        QTest::newRow("two-digit year as written") << "15-Mar-23"
                                                   << "23.2";
        QTest::newRow("lower-case month kept") << "15-mar-2023"
                                               << "15-mar-2023";
        QTest::newRow("full month name kept") << "15-March-2023"
                                              << "15-March-2023";
        QTest::newRow("31 April kept") << "31-Apr-2023"
                                       << "31-Apr-2023";
        QTest::newRow("year 0 kept") << "1-Jan-0"
                                     << "1-Jan-0";
        QTest::newRow("29 February of a common year kept") << "29-Feb-2023"
                                                           << "29-Feb-2023";
        QTest::newRow("plain number") << "1950.0"
                                      << "1950.0";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("leading zeros") << "015-Mar-02023"
                                       << "2023.2";
        QTest::newRow("nine-digit year") << "1-Jul-999999999"
                                         << "999999999.5";
        QTest::newRow("ten-digit year") << "1-Jul-1000000000"
                                        << "1000000000.5";
        QTest::newRow("ten-digit day") << "0000000015-Mar-2023"
                                       << "2023.2";
        QTest::newRow("a fourth piece is ignored") << "15-Mar-2023-1"
                                                   << "2023.2";
        QTest::newRow("text after the year kept") << "15-Mar-2023 x"
                                                  << "15-Mar-2023 x";
    }

    void date_epoch()
    {
        QFETCH(QString, text);
        QFETCH(QString, epoch);
        QCOMPARE(::date_epoch(text), epoch);
    }

    // The file format is written with '.', whatever the observer's locale says.
    void date_epoch_under_decimal_comma()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString epoch = ::date_epoch(QStringLiteral("15-Mar-2023"));
        QLocale::setDefault(before);
        QCOMPARE(epoch, QStringLiteral("2023.2"));
    }

    void row_texts_data()
    {
        QTest::addColumn<QString>("ra");
        QTest::addColumn<QString>("dec");
        QTest::addColumn<QString>("epoch");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("M31") << "00:42:44.3"
                             << "+41:16:09"
                             << "2000.0"
                             << "M31"
                             << " 00 42 44.3  : +41 16 09   ; 2000.0 # M31";
        QTest::newRow("form's start texts, no name") << "00:00:00.00"
                                                     << "+00:00:00.0"
                                                     << "2000.0"
                                                     << ""
                                                     << " 00 00 00.00 : +00 00 00.0 ; 2000.0 # ";
        QTest::newRow("long texts are not cut")
            << "12:34:56.789012"
            << "-45:12:34.56789"
            << "1950.25"
            << "Vega"
            << " 12 34 56.789012 : -45 12 34.56789 ; 1950.25 # Vega";
        QTest::newRow("percent signs stay") << "1:2:3"
                                            << "%2"
                                            << "%1"
                                            << "%3"
                                            << " 1 2 3       : %2          ; %1     # %3";
    }

    void row_texts()
    {
        QFETCH(QString, ra);
        QFETCH(QString, dec);
        QFETCH(QString, epoch);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(object_row_text(ra, dec, epoch, name), text);
    }

    void comment_text()
    {
        QCOMPARE(comment_row_text(QStringLiteral("check focus")), QStringLiteral("# check focus"));
        QCOMPARE(comment_row_text(QString()), QStringLiteral("# "));
    }

    // What the form inserts must come back the same from a saved file.
    void canonical_reads_back_data()
    {
        QTest::addColumn<QString>("ra");
        QTest::addColumn<QString>("dec");
        QTest::addColumn<QString>("epoch");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("empty");
        QTest::newRow("colon coordinates") << "05:34:31.94"
                                           << "+22:00:52.2"
                                           << "2000.0"
                                           << "Crab Nebula" << false;
        QTest::newRow("name with separators") << "1:2:3"
                                              << "-4:5:6"
                                              << "1950.0"
                                              << "a: b; #c" << false;
        QTest::newRow("empty name") << "00:00:00.00"
                                    << "+00:00:00.0"
                                    << "2000.0"
                                    << "" << false;
        QTest::newRow("R.A. in two parts reads back as a comment") << "12:34"
                                                                   << "+45:12:34"
                                                                   << "2000.0"
                                                                   << "X" << true;
    }

    void canonical_reads_back()
    {
        QFETCH(QString, ra);
        QFETCH(QString, dec);
        QFETCH(QString, epoch);
        QFETCH(QString, name);
        QFETCH(bool, empty);
        const ZEB_lst_line entry = parse_lst_line(object_row_text(ra, dec, epoch, name));
        QCOMPARE(entry.empty, empty);
        if (empty)
            return;
        QCOMPARE(entry.ra, ra);
        QCOMPARE(entry.dec, dec);
        QCOMPARE(entry.epoch, epoch);
        QCOMPARE(entry.name, name);
    }

    void coordinates_check_data()
    {
        QTest::addColumn<QString>("ra");
        QTest::addColumn<QString>("dec");
        QTest::addColumn<bool>("passes");
        QTest::newRow("colon forms") << "00:42:44.3"
                                     << "+41:16:09" << true;
        QTest::newRow("blanks around") << "  12:34:56  "
                                       << "  -05:00:00  " << true;
        // Send refuses these, so a row must not hold them either.
        QTest::newRow("two fields") << "12:34"
                                    << "-5:00" << false;
        QTest::newRow("blanks between") << "12 34 56"
                                        << "-05 00 00" << false;
        QTest::newRow("24 hours") << "24:00:00"
                                  << "+41:16:09" << false;
        QTest::newRow("60 minutes of Decl.") << "12:00:00"
                                             << "+41:60:00" << false;
        QTest::newRow("one-character R.A.") << "5"
                                            << "+41:16:09" << false;
        QTest::newRow("R.A. not beginning with a digit") << "h12"
                                                         << "+41:16:09" << false;
        QTest::newRow("empty Decl.") << "12:34"
                                     << "" << false;
        QTest::newRow("one-character Decl.") << "12:34"
                                             << "5" << false;
        QTest::newRow("several signs") << "12:34:56"
                                       << "+-12:00:00" << false;
        QTest::newRow("signs only") << "12:34"
                                    << "+-" << false;
        QTest::newRow("Decl. not beginning with a digit") << "12:34"
                                                          << "d12" << false;
        QTest::newRow("empty R.A.") << ""
                                    << "+41" << false;
    }

    void coordinates_check()
    {
        QFETCH(QString, ra);
        QFETCH(QString, dec);
        QFETCH(bool, passes);
        QCOMPARE(coordinates_pass(ra, dec), passes);
    }

    void empty_file_name_is_refused()
    {
        QCOMPARE(
            write_lst_file(QString(), { QStringLiteral("x") }).error, ZEB_lst_error::no_file_name);
    }
};

QTEST_APPLESS_MAIN(TestLstFormat)
#include "test_lst_format.moc"
