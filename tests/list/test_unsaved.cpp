#include "app/zeb_obj_list.h"
#include "list/core/zeb_list.h"
#include "tests/common/main_window_fixture.h"
#include "tests/common/test_probe.h"
#include "tests/list/list_test_helpers.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Quit and Clear ask before unsaved edits are lost, and only then.
class TestUnsaved : public Main_window_test
{
    Q_OBJECT

private:
    ZEB_list *list = nullptr;
    QListWidget *rows = nullptr;
    QTemporaryDir dir;

    void trigger(const char *name) { window->findChild<QAction *>(QLatin1String(name))->trigger(); }

    void add(const QString &name)
    {
        window->findChild<QLineEdit *>(QStringLiteral("zeb_obj_edt"))->setText(name);
        window->findChild<QLineEdit *>(QStringLiteral("zeb_ra_edt"))->setText("01:02:03");
        window->findChild<QLineEdit *>(QStringLiteral("zeb_decl_edt"))->setText("+04:05:06");
        trigger("actionAdd_Object");
    }

    QString fixture()
    {
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        write_fixture(path, "# night\n 05 00 00 : +05 00 00 ; 2000.0 # F\n");
        return path;
    }

private slots:
    void init()
    {
        make_window();
        window->show();
        list = ZEB_test_probe::list(window);
        rows = list->findChild<QListWidget *>(QStringLiteral("zeb_obj_lst"));
        QVERIFY(QTest::qWaitForWindowExposed(list));
    }

    void cleanup() { drop_window(); }

    void asks_only_when_something_would_be_lost_data();
    void asks_only_when_something_would_be_lost();
    void title_shows_the_file_and_the_mark();
    void closing_the_last_window_data();
    void closing_the_last_window();
};

void TestUnsaved::asks_only_when_something_would_be_lost_data()
{
    QTest::addColumn<QString>("before"); // what the observer did first
    QTest::addColumn<QString>("command"); // quit, clear (the list's button) or menu clear
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("went_on");
    QTest::addColumn<bool>("saved");

    const int cancel = Dialog_driver::cancel;
    QTest::newRow("nothing done, quit") << ""
                                        << "quit" << cancel << false << true << false;
    QTest::newRow("only read, quit") << "read"
                                     << "quit" << cancel << false << true << false;
    QTest::newRow("only read, clear") << "read"
                                      << "clear" << cancel << false << true << false;
    QTest::newRow("added and saved, quit") << "add save"
                                           << "quit" << cancel << false << true << false;
    QTest::newRow("added and removed again, quit") << "add remove"
                                                   << "quit" << cancel << false << true << false;
    for (const char *command : { "quit", "clear", "menu clear" }) {
        const QByteArray c(command);
        QTest::newRow(c + ", cancel") << "read add" << command << cancel << true << false << false;
        QTest::newRow(c + ", escape")
            << "read add" << command << int(Dialog_driver::escape) << true << false << false;
        QTest::newRow(c + ", discard")
            << "read add" << command << int(Dialog_driver::discard) << true << true << false;
        QTest::newRow(c + ", save")
            << "read add" << command << int(Dialog_driver::save) << true << true << true;
    }
}

void TestUnsaved::asks_only_when_something_would_be_lost()
{
    QFETCH(QString, before);
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, went_on);
    QFETCH(bool, saved);

    const QString kept = dir.filePath(QStringLiteral("kept.lst"));
    const QStringList steps = before.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        if (step == QLatin1String("read")) {
            QVERIFY(list->append_file(fixture()));
        } else if (step == QLatin1String("add")) {
            add(QStringLiteral("M31"));
        } else if (step == QLatin1String("remove")) {
            trigger("actionRemove_Object");
        } else if (step == QLatin1String("save")) {
            Dialog_driver driver(kept);
            trigger("actionSave_list");
            QCOMPARE(driver.file_dialogs, 1);
        }
    }
    const int rows_before = rows->count();
    QTemporaryDir own; // each row's own, so that no row sees another's file
    const QString target = own.filePath(QStringLiteral("answer.lst"));
    Dialog_driver driver(target);
    driver.unsaved_answer = Dialog_driver::Unsaved_answer(answer);
    if (command == QLatin1String("quit"))
        trigger("actionQuit");
    else if (command == QLatin1String("clear"))
        list->findChild<QPushButton *>(QStringLiteral("zeb_clr_lst_btn"))->click();
    else
        trigger("actionClear_list");

    QCOMPARE(driver.unsaved_questions.size(), asked ? 1 : 0);
    if (asked) {
        QVERIFY2(driver.unsaved_questions.first().startsWith(
                     QLatin1String("The object list has changes that are not saved.")),
            qPrintable(driver.unsaved_questions.first()));
    }
    QCOMPARE(driver.file_dialogs, saved ? 1 : 0);
    QCOMPARE(QFile::exists(target), saved);
    if (saved)
        QCOMPARE(file_bytes(target).count('\n'), rows_before);
    if (command == QLatin1String("quit")) {
        QCOMPARE(window->isVisible(), !went_on);
        QCOMPARE(list->isVisible(), !went_on);
    } else {
        QCOMPARE(rows->count(), went_on ? 0 : rows_before);
        QVERIFY(window->isVisible());
    }
    // Whatever was answered, nothing is left to ask about once the command went on.
    if (went_on && command != QLatin1String("quit"))
        QVERIFY(!list->is_modified());
}

void TestUnsaved::title_shows_the_file_and_the_mark()
{
    QCOMPARE(list->windowTitle(), QStringLiteral("ZEB List"));
    {
        Dialog_driver driver(fixture());
        trigger("actionRead_and_Add_list");
    }
    QCOMPARE(list->windowTitle(), QStringLiteral("ZEB List \u2013 night.lst"));
    add(QStringLiteral("M31"));
    QCOMPARE(list->windowTitle(), QStringLiteral("ZEB List \u2013 night.lst *"));
    {
        Dialog_driver driver(dir.filePath(QStringLiteral("tonight.lst")));
        trigger("actionSave_list");
    }
    QCOMPARE(list->windowTitle(), QStringLiteral("ZEB List \u2013 tonight.lst"));
    trigger("actionRemove_Object");
    QCOMPARE(list->windowTitle(), QStringLiteral("ZEB List \u2013 tonight.lst *"));
}

void TestUnsaved::closing_the_last_window_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("main_open"); // the main window stays open beside the list
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    const int cancel = Dialog_driver::cancel;
    QTest::newRow("edited, last window, cancel") << true << false << cancel << true << false;
    QTest::newRow("edited, last window, escape")
        << true << false << int(Dialog_driver::escape) << true << false;
    QTest::newRow("edited, last window, discard")
        << true << false << int(Dialog_driver::discard) << true << true;
    QTest::newRow("edited, main window still open") << true << true << cancel << false << true;
    QTest::newRow("nothing to lose, last window") << false << false << cancel << false << true;
}

// Closing the last open window by its title bar ends the application, and the list with it.
void TestUnsaved::closing_the_last_window()
{
    QFETCH(bool, edited);
    QFETCH(bool, main_open);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);

    if (edited)
        add(QStringLiteral("M31"));
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != list && !(main_open && w == window))
            w->hide();
    }
    QVERIFY(list->isVisible());
    QCOMPARE(window->isVisible(), main_open);

    Dialog_driver driver;
    driver.unsaved_answer = Dialog_driver::Unsaved_answer(answer);
    list->close();

    QCOMPARE(driver.unsaved_questions.size(), asked ? 1 : 0);
    QCOMPARE(list->isVisible(), !closed);
    QCOMPARE(rows->count(), edited ? 1 : 0);
}

QTEST_MAIN(TestUnsaved)
#include "test_unsaved.moc"
