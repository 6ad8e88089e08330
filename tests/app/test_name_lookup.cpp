// The name field as a search: Return fills the coordinates from the catalogue and says what was
// found; a name not found leaves no other object's place under it; the completer offers names
// while typing, and what it puts into the field is what is looked up; the texts in Russian.
#include "app/zeb_obj_list.h"
#include "catalogue/catalogue.h"
#include "objects/site.h"
#include "objects/solar_system.h"
#include "objects/zeb_object.h"
#include "tests/common/main_window_fixture.h"
#include "tests/common/test_probe.h"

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
    void not_found_leaves_no_place_data();
    void not_found_leaves_no_place();
    void found_after_not_found();
    void bodies_take_their_place_now_data();
    void bodies_take_their_place_now();
    void fast_star_says_its_motion();
    void return_in_a_coordinate_field_keeps_its_meaning();
    void completer_offers_names();
    void return_with_the_offers_open_data();
    void return_with_the_offers_open();
    void an_offer_passed_over_is_not_kept();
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

void Test_name_lookup::not_found_leaves_no_place_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    QTest::newRow("misspelt") << "Vegaa"
                              << "\"Vegaa\" not found; nearest: Vega";
    QTest::newRow("a companion the catalogue lacks") << "Sirius B"
                                                     << "\"Sirius B\" not found; nearest: Sirius";
    QTest::newRow("a star the catalogue lacks") << "Teegarden's Star"
                                                << "\"Teegarden's Star\" not found";
    // Two systems have the Bayer name without its index.
    QTest::newRow("ambiguous Bayer name") << "theta Ori"
                                          << "\"theta Ori\" may be: θ1 Ori, θ2 Ori";
    QTest::newRow("non-existent") << "NGC 412"
                                  << "NGC 412 (NGC 412): listed as non-existent";
    QTest::newRow("ambiguous") << "Antennae Galaxies"
                               << "\"Antennae Galaxies\" may be: NGC 4038, NGC 4039";
}

// The place of the object before must not stay under a name that was not found: R.A. and Decl.
// are emptied and marked with the reason, and Add says it.
void Test_name_lookup::not_found_leaves_no_place()
{
    QFETCH(QString, typed);
    QFETCH(QString, said);
    QLineEdit *name = field("zeb_obj_edt");
    type_into(name, "Vega");
    press_return(name);
    QVERIFY(!field("zeb_ra_edt")->text().isEmpty());
    field("zeb_epoch_edt")->setText("1950.0");
    type_into(name, typed);
    press_return(name);
    QCOMPARE(status(), said);
    QCOMPARE(name->text(), typed);
    for (const char *coord : { "zeb_ra_edt", "zeb_decl_edt" }) {
        QCOMPARE(field(coord)->text(), QString());
        QVERIFY(field(coord)->property("zeb_wrong").toBool());
        QCOMPARE(field(coord)->toolTip(), said);
    }
    QCOMPARE(field("zeb_epoch_edt")->text(), QString("1950.0"));
    const QList<ZEB_object *> *rows = ZEB_test_probe::records(window);
    const int before = rows->size();
    window->findChild<QAction *>("actionAdd_Object")->trigger();
    QCOMPARE(rows->size(), before);
    QCOMPARE(status(), "Nothing added: " + said);
    // Leaving the emptied field keeps the mark; a place typed in ends it.
    QLineEdit *ra = field("zeb_ra_edt");
    ra->setFocus();
    field("zeb_decl_edt")->setFocus();
    QVERIFY(ra->property("zeb_wrong").toBool());
    type_into(ra, "18:36:56");
    QVERIFY(!ra->property("zeb_wrong").toBool());
    QVERIFY(!field("zeb_decl_edt")->property("zeb_wrong").toBool());
    window->findChild<QAction *>("actionAdd_Object")->trigger();
    QCOMPARE(rows->size(), before);
    QCOMPARE(status(), QString("Nothing added: Decl. is empty"));
}

void Test_name_lookup::found_after_not_found()
{
    QLineEdit *name = field("zeb_obj_edt");
    type_into(name, "Vegaa");
    press_return(name);
    QCOMPARE(field("zeb_ra_edt")->text(), QString());
    type_into(name, "M51");
    press_return(name);
    QCOMPARE(field("zeb_ra_edt")->text(), QString("13:29:52.71"));
    QVERIFY(!field("zeb_ra_edt")->property("zeb_wrong").toBool());
    QVERIFY(!field("zeb_decl_edt")->property("zeb_wrong").toBool());
    const QList<ZEB_object *> *rows = ZEB_test_probe::records(window);
    window->findChild<QAction *>("actionAdd_Object")->trigger();
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->first()->name, QString("M51"));
    QCOMPARE(rows->first()->ra_text, QString("13:29:52.71"));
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

void Test_name_lookup::return_with_the_offers_open_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("Whirl") << "Whirl";
    QTest::newRow("Orion") << "Orion";
    QTest::newRow("Dumbbell") << "Dumbbell";
    QTest::newRow("Pinwheel") << "Pinwheel";
    QTest::newRow("Cat's Eye") << "Cat's Eye";
}

// The observer types and presses Return while the offers stand under the field: the key goes to
// the offers' list, as the system delivers it. Whatever name the field ends with, its
// coordinates are that name's.
void Test_name_lookup::return_with_the_offers_open()
{
    QFETCH(QString, typed);
    QLineEdit *name = field("zeb_obj_edt");
    type_into(name, "Vega");
    press_return(name);
    QCOMPARE(field("zeb_ra_edt")->text().left(7), QString("18:36:5"));
    type_into(name, typed);
    QTRY_VERIFY(name->completer()->popup()->isVisible());
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    QTRY_VERIFY(!name->completer()->popup()->isVisible());
    const QString shown = name->text();
    const QString ra = field("zeb_ra_edt")->text();
    const QString dec = field("zeb_decl_edt")->text();
    const Catalogue_hit hit = find_in_catalogue(shown);
    if (hit.outcome == Catalogue_hit::found) {
        QCOMPARE(ra, hit.ra);
        QCOMPARE(dec, hit.dec);
    } else {
        // Not found: none of Vega's place stays under the new name.
        QVERIFY2(!ra.startsWith("18:36:5"), qPrintable(shown + ' ' + ra));
        QVERIFY2(!dec.startsWith("+38:47:"), qPrintable(shown + ' ' + dec));
    }
}

// The arrow keys put each offer into the field while the list is open; closing the list without
// taking one gives the field back what was typed, so no offer stands there unlooked-up.
void Test_name_lookup::an_offer_passed_over_is_not_kept()
{
    QLineEdit *name = field("zeb_obj_edt");
    type_into(name, "Vega");
    press_return(name);
    const QString vega_ra = field("zeb_ra_edt")->text();
    type_into(name, "NGC 51");
    QAbstractItemView *offers = name->completer()->popup();
    QTRY_VERIFY(offers->isVisible());
    // As the arrow keys move through the list.
    offers->setCurrentIndex(offers->model()->index(1, 0));
    const QString passed = offers->currentIndex().data().toString();
    QCOMPARE(name->text(), passed);
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!offers->isVisible());
    QTRY_COMPARE(name->text(), QString("NGC 51"));
    QCOMPARE(field("zeb_ra_edt")->text(), vega_ra);
    // Taken with Return, the offer is looked up.
    type_into(name, "NGC 51");
    QTRY_VERIFY(offers->isVisible());
    offers->setCurrentIndex(offers->model()->index(2, 0));
    const QString offer = offers->currentIndex().data().toString();
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    QTRY_VERIFY(!offers->isVisible());
    QTest::qWait(0); // the closing's own check has had its turn
    QCOMPARE(name->text(), offer);
    QCOMPARE(field("zeb_ra_edt")->text(), find_in_catalogue(offer).ra);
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
