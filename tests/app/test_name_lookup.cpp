// The name field as a search: Return fills the coordinates from the catalogue and says what was
// found; a name not found changes nothing; the completer offers names while typing; the texts in
// Russian.
#include "app/zeb_obj_list.h"
#include "objects/site.h"
#include "objects/solar_system.h"
#include "objects/zeb_object.h"
#include "tests/common/main_window_fixture.h"

#include <QtTest>

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QLineEdit>
#include <QStatusBar>

class Test_name_lookup : public Main_window_test
{
    Q_OBJECT

private:
    QLineEdit *field(const char *name) { return child<QLineEdit>(name); }

    void type_into(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
        }
    }

    // Return where no completer popup stands in the way.
    void press_return(QLineEdit *edit)
    {
        if (edit->completer() && edit->completer()->popup()->isVisible())
            edit->completer()->popup()->hide();
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QString status() { return window->statusBar()->currentMessage(); }

private slots:
    // The files beside this program carry the application's name, not the test's.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("zeb_obj_list")); }
    void init() { make_window(true); }
    void cleanup() { drop_window(); }

    void return_fills_the_coordinates_data();
    void return_fills_the_coordinates();
    void not_found_changes_nothing_data();
    void not_found_changes_nothing();
    void bodies_take_their_place_now_data();
    void bodies_take_their_place_now();
    void fast_star_says_its_motion();
    void return_in_a_coordinate_field_keeps_its_meaning();
    void completer_offers_names();
    void russian_texts();
};

void Test_name_lookup::return_fills_the_coordinates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("said");
    QTest::newRow("Messier") << "m 51"
                             << "13:29:52.71"
                             << "+47:11:42.6"
                             << "NGC 5194 (M51): galaxy, 8.36 mag, CVn";
    QTest::newRow("common name") << "Orion Nebula"
                                 << "05:35:16.48"
                                 << "-05:23:22.8"
                                 << "NGC 1976 (M42): cluster with nebula, 4.00 mag, Ori";
    QTest::newRow("duplicate") << "M102"
                               << "14:03:12.54"
                               << "+54:20:56.2"
                               << "NGC 5457 (M101): galaxy, 7.90 mag, UMa, M102 is listed as its "
                                  "duplicate";
}

void Test_name_lookup::return_fills_the_coordinates()
{
    QFETCH(QString, typed);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    QFETCH(QString, said);
    QLineEdit *name = field("zeb_obj_edt");
    field("zeb_epoch_edt")->setText("1950.0");
    type_into(name, typed);
    press_return(name);
    QCOMPARE(field("zeb_ra_edt")->text(), ra);
    QCOMPARE(field("zeb_decl_edt")->text(), dec);
    QCOMPARE(field("zeb_epoch_edt")->text(), QString("2000.0"));
    QCOMPARE(name->text(), typed);
    QCOMPARE(status(), said);
}

void Test_name_lookup::not_found_changes_nothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    QTest::newRow("misspelt") << "Vegaa"
                              << "\"Vegaa\" not found; nearest: Vega";
    QTest::newRow("non-existent") << "NGC 412"
                                  << "NGC 412 (NGC 412): listed as non-existent";
    QTest::newRow("ambiguous") << "Antennae Galaxies"
                               << "\"Antennae Galaxies\" may be: NGC 4038, NGC 4039";
}

void Test_name_lookup::not_found_changes_nothing()
{
    QFETCH(QString, typed);
    QFETCH(QString, said);
    field("zeb_ra_edt")->setText("01:02:03.00");
    field("zeb_decl_edt")->setText("+04:05:06.0");
    field("zeb_epoch_edt")->setText("1950.0");
    QLineEdit *name = field("zeb_obj_edt");
    type_into(name, typed);
    press_return(name);
    QCOMPARE(status(), said);
    QCOMPARE(field("zeb_ra_edt")->text(), QString("01:02:03.00"));
    QCOMPARE(field("zeb_decl_edt")->text(), QString("+04:05:06.0"));
    QCOMPARE(field("zeb_epoch_edt")->text(), QString("1950.0"));
    QCOMPARE(name->text(), typed);
}

void Test_name_lookup::bodies_take_their_place_now_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("body");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Jupiter") << "Jupiter" << int(Solar_body::jupiter) << "Jupiter: planet";
    QTest::newRow("Saturn") << "saturn" << int(Solar_body::saturn) << "Saturn: planet";
    QTest::newRow("Russian") << "Юпитер" << int(Solar_body::jupiter) << "Jupiter: planet";
    QTest::newRow("Moon") << "Moon" << int(Solar_body::moon) << "Moon: satellite";
}

void Test_name_lookup::bodies_take_their_place_now()
{
    QFETCH(QString, typed);
    QFETCH(int, body);
    QFETCH(QString, shown);
    field("zeb_epoch_edt")->setText("1950.0");
    QLineEdit *name = field("zeb_obj_edt");
    type_into(name, typed);
    const QDateTime before = QDateTime::currentDateTimeUtc();
    press_return(name);
    const Body_place place = body_place(Solar_body(body), before, &zeb_site());
    // The Moon moves half an arc second in a second; the texts are good to 0.15″.
    const double ra = ra_from_text(field("zeb_ra_edt")->text());
    const double dec = dec_from_text(field("zeb_decl_edt")->text());
    QVERIFY2(std::abs(ra - place.ra) * 15 < 2 && std::abs(dec - place.dec) < 2,
        qPrintable(field("zeb_ra_edt")->text() + ' ' + field("zeb_decl_edt")->text()));
    QCOMPARE(field("zeb_epoch_edt")->text(), QString("2000.0"));
    QCOMPARE(name->text(), typed);
    QVERIFY2(status().startsWith(shown + ", place for " + before.toString("yyyy-MM-dd ")),
        qPrintable(status()));
    QVERIFY2(status().endsWith(" UTC, equinox J2000; it moves"), qPrintable(status()));
}

void Test_name_lookup::fast_star_says_its_motion()
{
    QLineEdit *name = field("zeb_obj_edt");
    type_into(name, "61 Cyg A");
    press_return(name);
    // Today's place, not the catalogue's 21:06:53.94 of 2000.0.
    QVERIFY(field("zeb_ra_edt")->text() > QString("21:07:0"));
    QVERIFY2(status().contains("proper motion 1"), qPrintable(status()));
    QVERIFY(status().contains("″ to 20") && status().contains("equinox J2000"));
}

void Test_name_lookup::return_in_a_coordinate_field_keeps_its_meaning()
{
    field("zeb_obj_edt")->setText("M51");
    QLineEdit *ra = field("zeb_ra_edt");
    type_into(ra, "12h30m00s");
    press_return(ra);
    QCOMPARE(ra->text(), QString("12:30:00"));
    QCOMPARE(field("zeb_obj_edt")->text(), QString("M51"));
    QCOMPARE(field("zeb_decl_edt")->text(), QString("+00:00:00.0"));
}

void Test_name_lookup::completer_offers_names()
{
    QLineEdit *name = field("zeb_obj_edt");
    QCompleter *completer = name->completer();
    QVERIFY(completer);
    type_into(name, "whirl");
    QTRY_VERIFY(completer->popup()->isVisible());
    QStringList offered;
    for (int r = 0; r < completer->completionModel()->rowCount(); ++r)
        offered << completer->completionModel()->index(r, 0).data().toString();
    QVERIFY2(offered.contains("Whirlpool Galaxy"), qPrintable(offered.join(", ")));
    // Ten at most, for a prefix that many numbers share.
    type_into(name, "NGC 1");
    QTRY_COMPARE(completer->completionModel()->rowCount(), 10);
    // Choosing an offer looks it up at once.
    type_into(name, "alpha lyr");
    QTRY_VERIFY(completer->popup()->isVisible());
    const QModelIndex first = completer->completionModel()->index(0, 0);
    QCOMPARE(first.data().toString(), QString("α Lyr"));
    completer->popup()->setCurrentIndex(first);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QTRY_COMPARE(name->text(), QString("α Lyr"));
    QTRY_VERIFY(status().startsWith("HR 7001 (Vega): "));
    QVERIFY(field("zeb_ra_edt")->text().startsWith("18:36:5"));
    // Nothing else in the form moved.
    QCOMPARE(name->parentWidget()->geometry(), QRect(10, 30, 281, 328));
}

void Test_name_lookup::russian_texts()
{
    window->findChild<QAction *>("actionNatLang")->trigger();
    QLineEdit *name = field("zeb_obj_edt");
    type_into(name, "M51");
    press_return(name);
    QCOMPARE(status(), QString("NGC 5194 (M51): галактика, 8.36 зв. вел., CVn"));
    type_into(name, "NGC 412");
    press_return(name);
    QCOMPARE(status(), QString("NGC 412 (NGC 412): в каталоге отмечен как несуществующий"));
}

QTEST_MAIN(Test_name_lookup)
#include "test_name_lookup.moc"
