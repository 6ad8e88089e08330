#include "app/zeb_obj_list.h"
#include "list/zeb_list.h"
#include "tests/common/main_window_fixture.h"
#include "tests/list/list_test_helpers.h"

#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>

// The object form's coordinate fields, driven by key events as an observer types and pastes.
class TestFormFields : public Main_window_test
{
    Q_OBJECT

private:
    QLineEdit *field(const QString &name) { return window->findChild<QLineEdit *>(name); }

    void type_into(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Degree and prime signs have no key of their own; they come as text, as from a
        // compose key.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
        }
    }

    void paste_into(QLineEdit *edit, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        edit->setFocus();
        edit->selectAll();
        QTest::keySequence(edit, QKeySequence::Paste);
    }

private slots:
    void init() { make_window(true); }

    void cleanup() { drop_window(); }

    void finished_field_takes_the_colon_form_data();
    void finished_field_takes_the_colon_form();
    void pasted_pair_fills_the_form_data();
    void pasted_pair_fills_the_form();
    void typing_a_pair_char_by_char_waits_for_the_end();
    void reading_reports_objects_comments_and_suspects_data();
    void reading_reports_objects_comments_and_suspects();
};

void TestFormFields::finished_field_takes_the_colon_form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("status");

    QTest::newRow("R.A. with blanks") << "zeb_ra_edt"
                                      << "00 42 44.3"
                                      << "00:42:44.3" << QString();
    QTest::newRow("R.A. with letters") << "zeb_ra_edt"
                                       << "00h42m44.3s"
                                       << "00:42:44.3" << QString();
    QTest::newRow("Decl. with blanks") << "zeb_decl_edt"
                                       << "+41 16 09"
                                       << "+41:16:09" << QString();
    QTest::newRow("Decl. with signs")
        << "zeb_decl_edt" << QStringLiteral("+41\u00b016\u203209\u2033") << "+41:16:09"
        << QString();
    QTest::newRow("Decl. with letters") << "zeb_decl_edt"
                                        << "41d16m09s"
                                        << "+41:16:09" << QString();
    QTest::newRow("decimal hours stay") << "zeb_ra_edt"
                                        << "16.6949"
                                        << "16.6949"
                                        << "R.A. \"16.6949\" is no coordinate: it needs three "
                                           "numbers: hours, minutes and seconds";
    QTest::newRow("a word stays") << "zeb_decl_edt"
                                  << "abc"
                                  << "abc"
                                  << "Decl. \"abc\" is no coordinate: \"a\" is neither a number "
                                     "nor a unit";
}

void TestFormFields::finished_field_takes_the_colon_form()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, status);

    QLineEdit *edit = field(name);
    type_into(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), shown);
    const bool wrong = !status.isEmpty();
    QCOMPARE(edit->property("zeb_wrong").toBool(), wrong);
    QCOMPARE(edit->styleSheet().contains(QLatin1String("border")), wrong);
    if (wrong)
        QCOMPARE(window->statusBar()->currentMessage(), status);

    // Editing the field takes the red frame away again.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->property("zeb_wrong").toBool(), false);
    QCOMPARE(edit->styleSheet(), QString());
}

void TestFormFields::pasted_pair_fills_the_form_data()
{
    QTest::addColumn<QString>("into");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("status");

    QTest::newRow("blanks into R.A.") << "zeb_ra_edt"
                                      << "00 42 44.3 +41 16 09"
                                      << "old name"
                                      << "00:42:44.3"
                                      << "+41:16:09"
                                      << "Filled R.A. 00:42:44.3 and Decl. +41:16:09";
    QTest::newRow("colons into R.A.") << "zeb_ra_edt"
                                      << "00:42:44.3 +41:16:09"
                                      << "old name"
                                      << "00:42:44.3"
                                      << "+41:16:09"
                                      << "Filled R.A. 00:42:44.3 and Decl. +41:16:09";
    QTest::newRow("letters and a name into R.A.")
        << "zeb_ra_edt"
        << "00h42m44.3s +41d16m09s M31"
        << "M31"
        << "00:42:44.3"
        << "+41:16:09"
        << "Filled R.A. 00:42:44.3, Decl. +41:16:09 and the name M31";
    QTest::newRow("pair and name into Obj.Name")
        << "zeb_obj_edt"
        << "00 42 44.3 +41 16 09 M31"
        << "M31"
        << "00:42:44.3"
        << "+41:16:09"
        << "Filled R.A. 00:42:44.3, Decl. +41:16:09 and the name M31";
    QTest::newRow("pair without a name into Obj.Name")
        << "zeb_obj_edt"
        << "00:42:44.3 +41:16:09"
        << ""
        << "00:42:44.3"
        << "+41:16:09"
        << "Filled R.A. 00:42:44.3 and Decl. +41:16:09";
    QTest::newRow("a name is only a name") << "zeb_obj_edt"
                                           << "NGC 1234"
                                           << "NGC 1234"
                                           << "01:00:00"
                                           << "+01:00:00" << QString();
}

void TestFormFields::pasted_pair_fills_the_form()
{
    QFETCH(QString, into);
    QFETCH(QString, pasted);
    QFETCH(QString, name);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    QFETCH(QString, status);

    window->set_object(QStringLiteral("old name"), QStringLiteral("01:00:00"),
        QStringLiteral("+01:00:00"), QStringLiteral("2000.0"));
    window->statusBar()->clearMessage();
    paste_into(field(into), pasted);
    QCOMPARE(field("zeb_obj_edt")->text(), name);
    QCOMPARE(field("zeb_ra_edt")->text(), ra);
    QCOMPARE(field("zeb_decl_edt")->text(), dec);
    QCOMPARE(window->statusBar()->currentMessage(), status);
}

void TestFormFields::typing_a_pair_char_by_char_waits_for_the_end()
{
    QLineEdit *ra = field("zeb_ra_edt");
    type_into(ra, QStringLiteral("00 42 44.3 +41 16 09"));
    // Half-typed seconds of the declination are not taken as a pair.
    QCOMPARE(field("zeb_decl_edt")->text(), QStringLiteral("+00:00:00.0"));
    QTest::keyClick(ra, Qt::Key_Return);
    QCOMPARE(ra->text(), QStringLiteral("00:42:44.3"));
    QCOMPARE(field("zeb_decl_edt")->text(), QStringLiteral("+41:16:09"));
}

void TestFormFields::reading_reports_objects_comments_and_suspects_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("report");

    QTest::newRow("objects and comments")
        << QStringList({ "# night 3", " 00 42 44.3 : +41 16 09 ; 2000.0 # M31", "" })
        << "night.lst: 1 object, 2 comments.";
    QTest::newRow("colon form")
        << QStringList({ "# night 3", "00:42:44.3 ; +41:16:09 ; 2000.0 ; M31",
               "16:41:41.6 ; +36:27:41 ; 2000.0 ; M13" })
        << "2 comment lines look like coordinates (first: line 2); objects need \"hh mm ss : dd "
           "mm ss\". night.lst: 0 objects, 3 comments.";
}

void TestFormFields::reading_reports_objects_comments_and_suspects()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, report);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("night.lst"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    file.close();

    Dialog_driver driver(path);
    window->findChild<QAction *>(QStringLiteral("actionRead_and_Add_list"))->trigger();
    QCOMPARE(driver.file_dialogs, 1);
    QCOMPARE(window->statusBar()->currentMessage(), report);
}

QTEST_MAIN(TestFormFields)
#include "test_form_fields.moc"
