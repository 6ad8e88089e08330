#include "app/zeb_obj_list.h"
#include "list/core/zeb_list.h"
#include "objects/zeb_mark.h"
#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"
#include "tests/common/main_window_fixture.h"
#include "tests/common/test_probe.h"
#include "tests/list/list_test_helpers.h"

#include <QAction>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

class TestListCommands : public Main_window_test
{
    Q_OBJECT

private:
    ZEB_list *list = nullptr;
    QListWidget *rows = nullptr;
    QList<ZEB_object *> *records = nullptr;

    QLineEdit *field(const char *name)
    {
        return window->findChild<QLineEdit *>(QLatin1String(name));
    }

    void fill_form(const QString &name, const QString &ra, const QString &dec,
        const QString &epoch = QStringLiteral("2000.0"))
    {
        field("zeb_obj_edt")->setText(name);
        field("zeb_ra_edt")->setText(ra);
        field("zeb_decl_edt")->setText(dec);
        field("zeb_epoch_edt")->setText(epoch);
    }

    void trigger(const char *action)
    {
        window->findChild<QAction *>(QLatin1String(action))->trigger();
    }

    QStringList row_texts() const
    {
        QStringList texts;
        for (int row = 0; row < rows->count(); ++row)
            texts << rows->item(row)->text();
        return texts;
    }

    // Five objects named A to E.
    void add_five()
    {
        for (const char *name : { "A", "B", "C", "D", "E" }) {
            fill_form(QLatin1String(name), QStringLiteral("01:02:03"), QStringLiteral("+04:05:06"));
            trigger("actionAdd_Object");
        }
        QCOMPARE(rows->count(), 5);
    }

private slots:
    void init()
    {
        make_window();
        list = ZEB_test_probe::list(window);
        records = ZEB_test_probe::records(window);
        rows = list->findChild<QListWidget *>(QStringLiteral("zeb_obj_lst"));
        QVERIFY(rows);
    }

    void cleanup() { drop_window(); }

    // Only what Send would accept goes into the list; the catalogue forms are read into the
    // colon form first, in the field as well.
    void add_object_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ra");
        QTest::addColumn<QString>("dec");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("text"); // the new row, or the status line of the refusal
        QTest::addColumn<QString>("form_ra");
        QTest::addColumn<QString>("form_dec");
        QTest::newRow("M31") << "M31"
                             << "00:42:44.3"
                             << "+41:16:09" << true << " 00 42 44.3  : +41 16 09   ; 2000.0 # M31"
                             << "00:42:44.3"
                             << "+41:16:09";
        // The form as the window opens names no object.
        QTest::newRow("start texts, no name")
            << ""
            << "00:00:00.00"
            << "+00:00:00.0" << false
            << "Nothing added: the form holds no object (no name, R.A. and Decl. 0)"
            << "00:00:00.00"
            << "+00:00:00.0";
        QTest::newRow("zero place, no name")
            << " "
            << "0:0:0"
            << "-00:00:00" << false
            << "Nothing added: the form holds no object (no name, R.A. and Decl. 0)"
            << "00:00:00"
            << "-00:00:00";
        QTest::newRow("zero place with a name")
            << "Origin"
            << "00:00:00.00"
            << "+00:00:00.0" << true << " 00 00 00.00 : +00 00 00.0 ; 2000.0 # Origin"
            << "00:00:00.00"
            << "+00:00:00.0";
        QTest::newRow("no name, a place")
            << ""
            << "00:00:00.00"
            << "+00:00:01.0" << true << " 00 00 00.00 : +00 00 01.0 ; 2000.0 # "
            << "00:00:00.00"
            << "+00:00:01.0";
        QTest::newRow("blanks around the texts")
            << "  NGC  1  "
            << "  01:02:03 "
            << " -04:05:06  " << true << " 01 02 03    : -04 05 06   ; 2000.0 # NGC  1"
            << "01:02:03"
            << "-04:05:06";
        QTest::newRow("catalogue forms")
            << "M31"
            << "00h42m44.3s" << QStringLiteral("+41\u00b016\u203209\u2033") << true
            << " 00 42 44.3  : +41 16 09   ; 2000.0 # M31"
            << "00:42:44.3"
            << "+41:16:09";
        QTest::newRow("letters that used to become a comment")
            << "M13"
            << "16h41m41.6s"
            << "+36 27 41" << true << " 16 41 41.6  : +36 27 41   ; 2000.0 # M13"
            << "16:41:41.6"
            << "+36:27:41";
        QTest::newRow("decimal hours")
            << "M13"
            << "16.6949"
            << "+36:27:41" << false
            << "Nothing added: R.A. \"16.6949\" is no coordinate: it needs three numbers: hours, "
               "minutes and seconds"
            << "16.6949"
            << "+36:27:41";
        QTest::newRow("one-character R.A.")
            << "M31"
            << "5"
            << "+41:16:09" << false
            << "Nothing added: R.A. \"5\" is no coordinate: it needs three numbers: hours, "
               "minutes and seconds"
            << "5"
            << "+41:16:09";
        QTest::newRow("R.A. not beginning with a digit")
            << "M31"
            << "h12"
            << "+41:16:09" << false
            << "Nothing added: R.A. \"h12\" is no coordinate: \"h\" is neither a number nor a unit"
            << "h12"
            << "+41:16:09";
        QTest::newRow("empty Decl.") << "M31"
                                     << "00:42:44.3"
                                     << "" << false << "Nothing added: Decl. is empty"
                                     << "00:42:44.3"
                                     << "";
        QTest::newRow("several signs") << "X"
                                       << "12:34:00"
                                       << "+-12" << false
                                       << "Nothing added: Decl. \"+-12\" is no coordinate: \"-\" "
                                          "is neither a number nor a unit"
                                       << "12:34:00"
                                       << "+-12";
    }

    void add_object()
    {
        QFETCH(QString, name);
        QFETCH(QString, ra);
        QFETCH(QString, dec);
        QFETCH(bool, added);
        QFETCH(QString, text);
        QFETCH(QString, form_ra);
        QFETCH(QString, form_dec);

        fill_form(QStringLiteral("first"), QStringLiteral("01:00:00"), QStringLiteral("+01:00:00"));
        trigger("actionAdd_Object");
        fill_form(name, ra, dec);
        window->statusBar()->clearMessage();
        trigger("actionAdd_Object");

        QCOMPARE(rows->count(), added ? 2 : 1);
        QCOMPARE(records->size(), rows->count());
        if (added) {
            QCOMPARE(rows->item(1)->text(), text);
            QCOMPARE(records->at(1)->empty, false);
            QCOMPARE(records->at(1)->ra_text, form_ra);
            QCOMPARE(records->at(1)->dec_text, form_dec);
            QCOMPARE(records->at(1)->name, name.trimmed());
            QCOMPARE(rows->currentRow(), 1);
            QCOMPARE(ZEB_test_probe::last_row(list), 1);
        } else {
            QCOMPARE(window->statusBar()->currentMessage(), text);
            QCOMPARE(ZEB_test_probe::last_row(list), 0);
        }
        // The form keeps the object, so the same one can be added again.
        QCOMPARE(field("zeb_obj_edt")->text(), name);
        QCOMPARE(field("zeb_ra_edt")->text(), form_ra);
        QCOMPARE(field("zeb_decl_edt")->text(), form_dec);
    }

    // The map's mark, the list's mark and the current row name the same object after each
    // edit, starting from C (row 2 of A to E) picked in the list.
    void mark_stays_on_its_object_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("current");
        QTest::newRow("insert object") << "actionInsert_Object"
                                       << "New"
                                       << "New";
        QTest::newRow("add object") << "actionAdd_Object"
                                    << "New"
                                    << "New";
        QTest::newRow("insert comment") << "actionInsert_Comment"
                                        << "C"
                                        << "# New";
        QTest::newRow("remove the marked line") << "actionRemove_Object"
                                                << "D"
                                                << "D";
        QTest::newRow("read a file") << "read"
                                     << "C"
                                     << "C";
        QTest::newRow("clear") << "actionClear_list" << QString() << QString();
    }

    void mark_stays_on_its_object()
    {
        QFETCH(QString, edit);
        QFETCH(QString, marked);
        QFETCH(QString, current);
        add_five();
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        click_row(rows, 2);
        ZEB_sky *sky = ZEB_test_probe::sky(window);
        QCOMPARE(ZEB_test_probe::marked_row(sky), 2);

        QTemporaryDir dir;
        if (edit == QLatin1String("read")) {
            const QString path = dir.filePath(QStringLiteral("more.lst"));
            write_fixture(path, "# more\n 05 00 00 : +05 00 00 ; 2000.0 # F\n");
            QVERIFY(list->append_file(path));
        } else {
            fill_form(
                QStringLiteral("New"), QStringLiteral("10:00:00"), QStringLiteral("+10:00:00"));
            Dialog_driver driver; // Clear asks first: the edits are thrown away
            driver.unsaved_answer = Dialog_driver::discard;
            trigger(edit.toLatin1().constData());
        }
        const int mark = list->mark()->row();
        QCOMPARE(ZEB_test_probe::marked_row(sky), mark);
        QCOMPARE(mark >= 0 ? records->at(mark)->name : QString(), marked);
        const int row = rows->currentRow();
        const QString shown = row < 0 ? QString()
            : records->at(row)->empty ? rows->item(row)->text()
                                      : records->at(row)->name;
        QCOMPARE(shown, current);
    }

    void insert_object_at_the_current_row()
    {
        add_five();
        rows->setCurrentRow(3);
        fill_form(QStringLiteral("New"), QStringLiteral("10:00:00"), QStringLiteral("-10:00:00"),
            QStringLiteral("1950.0"));
        trigger("actionInsert_Object");

        QCOMPARE(rows->count(), 6);
        QCOMPARE(records->at(3)->name, QStringLiteral("New"));
        QCOMPARE(records->at(4)->name, QStringLiteral("D"));
        QCOMPARE(rows->item(4)->text(), QStringLiteral(" 01 02 03    : +04 05 06   ; 2000.0 # D"));
        QCOMPARE(rows->currentRow(), 3);

        // One click on the new row loads it into the form.
        fill_form(QString(), QString(), QString(), QString());
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        click_row(rows, 3);
        QCOMPARE(field("zeb_obj_edt")->text(), QStringLiteral("New"));
        QCOMPARE(field("zeb_ra_edt")->text(), QStringLiteral("10:00:00"));
        QCOMPARE(field("zeb_decl_edt")->text(), QStringLiteral("-10:00:00"));
        QCOMPARE(field("zeb_epoch_edt")->text(), QStringLiteral("1950.0"));
    }

    void insert_goes_to_the_top_data()
    {
        QTest::addColumn<bool>("rows_first");
        QTest::addColumn<QString>("action");
        QTest::newRow("object, empty list") << false << "actionInsert_Object";
        QTest::newRow("comment, empty list") << false << "actionInsert_Comment";
        QTest::newRow("object, no current row") << true << "actionInsert_Object";
        QTest::newRow("comment, no current row") << true << "actionInsert_Comment";
    }

    void insert_goes_to_the_top()
    {
        QFETCH(bool, rows_first);
        QFETCH(QString, action);
        if (rows_first) {
            add_five();
            rows->setCurrentRow(-1);
        }
        fill_form(QStringLiteral("Top"), QStringLiteral("01:02:03"), QStringLiteral("+04:05:06"));
        trigger(action.toLatin1().constData());
        QCOMPARE(rows->count(), rows_first ? 6 : 1);
        QVERIFY2(rows->item(0)->text().endsWith(QStringLiteral("# Top")),
            qPrintable(rows->item(0)->text()));
        QCOMPARE(
            records->at(0)->name, action.contains("Comment") ? QString() : QStringLiteral("Top"));
    }

    void insert_comment_at_the_current_row()
    {
        add_five();
        rows->setCurrentRow(2);
        fill_form(QStringLiteral("  focus   check  "), QStringLiteral("01:02:03"),
            QStringLiteral("+04:05:06"));
        trigger("actionInsert_Comment");
        QCOMPARE(rows->item(2)->text(), QStringLiteral("# focus   check"));
        QVERIFY(records->at(2)->empty);
        QCOMPARE(records->at(3)->name, QStringLiteral("C"));
    }

    void insert_comment_with_an_empty_name()
    {
        fill_form(QString(), QStringLiteral("01:02:03"), QStringLiteral("+04:05:06"));
        trigger("actionInsert_Comment");
        QCOMPARE(row_texts(), QStringList({ "# " }));
        QVERIFY(records->at(0)->empty);
    }

    void remove_line_does_nothing_data()
    {
        QTest::addColumn<bool>("rows_first");
        QTest::newRow("empty list") << false;
        QTest::newRow("no current row") << true;
    }

    void remove_line_does_nothing()
    {
        QFETCH(bool, rows_first);
        if (rows_first) {
            add_five();
            rows->setCurrentRow(-1);
        }
        const QStringList before = row_texts();
        trigger("actionRemove_Object");
        QCOMPARE(row_texts(), before);
        QCOMPARE(records->size(), before.size());
    }

    void remove_line_at_the_current_row()
    {
        add_five();
        rows->setCurrentRow(1);
        trigger("actionRemove_Object");
        QCOMPARE(records->size(), 4);
        QCOMPARE(records->at(1)->name, QStringLiteral("C"));
        QCOMPARE(rows->count(), 4);
        // The row that moved into place was not chosen: one click only marks it.
        QCOMPARE(ZEB_test_probe::last_row(list), -1);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        fill_form(QString(), QString(), QString(), QString());
        click_row(rows, rows->currentRow());
        QCOMPARE(field("zeb_obj_edt")->text(), QString());
        click_row(rows, rows->currentRow());
        QCOMPARE(field("zeb_obj_edt")->text(), QStringLiteral("C"));
    }

    void removing_the_only_entry()
    {
        fill_form(QStringLiteral("Only"), QStringLiteral("01:02:03"), QStringLiteral("+04:05:06"));
        trigger("actionAdd_Object");
        trigger("actionRemove_Object");
        QCOMPARE(rows->count(), 0);
        QCOMPARE(records->size(), 0);
        QCOMPARE(ZEB_test_probe::last_row(list), -1);
    }

    void clear_list_shows_the_hidden_window()
    {
        add_five();
        list->hide();
        Dialog_driver driver;
        driver.unsaved_answer = Dialog_driver::discard;
        trigger("actionClear_list");
        QCOMPARE(driver.unsaved_questions.size(), 1);
        QVERIFY(list->isVisible());
        QCOMPARE(rows->count(), 0);
        QCOMPARE(records->size(), 0);
    }

    void cancelled_read_shows_the_hidden_window()
    {
        list->hide();
        Dialog_driver driver;
        trigger("actionRead_and_Add_list");
        QCOMPARE(driver.file_dialogs, 1);
        QVERIFY(list->isVisible());
        QCOMPARE(rows->count(), 0);
    }

    // Inserted from the form, saved and read back: the same four texts.
    void inserted_object_reads_back()
    {
        fill_form(QStringLiteral("Crab Nebula"), QStringLiteral("05:34:31.94"),
            QStringLiteral("+22:00:52.2"), QStringLiteral("1950.0"));
        trigger("actionAdd_Object");
        // An R.A. of two parts would come back as a comment, so it is not added at all.
        fill_form(QStringLiteral("Short"), QStringLiteral("12:34"), QStringLiteral("+45:12:34"));
        trigger("actionAdd_Object");
        QCOMPARE(rows->count(), 1);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        {
            Dialog_driver driver(path);
            trigger("actionSave_list");
            QCOMPARE(driver.file_dialogs, 1);
        }
        list->on_zeb_clr_lst_btn_clicked();
        QVERIFY(list->append_file(path));
        QCOMPARE(records->size(), 1);
        const ZEB_object *rec = records->at(0);
        QCOMPARE(QStringList({ rec->name, rec->ra_text, rec->dec_text, rec->epoch_text }),
            QStringList({ "Crab Nebula", "05:34:31.94", "+22:00:52.2", "1950.0" }));
        QVERIFY(!rec->empty);
    }
};

QTEST_MAIN(TestListCommands)
#include "test_list_commands.moc"
