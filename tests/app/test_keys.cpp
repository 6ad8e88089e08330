#include "app/zeb_obj_list.h"
#include "help/zeb_about.h"
#include "help/zeb_help.h"
#include "list/core/zeb_list.h"
#include "sky/core/zeb_sky.h"
#include "tests/common/main_window_fixture.h"
#include "tests/common/test_probe.h"
#include "tests/list/list_test_helpers.h"

#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using Probe = ZEB_test_probe;

Q_DECLARE_METATYPE(QKeySequence)

// The keys, pressed as the observer presses them: real key events through the shortcut map.
class TestKeys : public Main_window_test
{
    Q_OBJECT

private:
    QAction *action(const QString &name) { return window->findChild<QAction *>(name); }
    QLineEdit *field(const QString &name) { return window->findChild<QLineEdit *>(name); }

    QWidget *activate(QWidget *w)
    {
        w->show();
        w->activateWindow();
        w->raise();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("%s did not become active", w->metaObject()->className());
        return w;
    }

    // Counts every action of the main window that fires.
    QMap<QString, int> fired;
    void watch_actions()
    {
        fired.clear();
        for (QAction *a : window->findChildren<QAction *>()) {
            if (a->objectName().isEmpty())
                continue;
            connect(a, &QAction::triggered, this, [this, a]() { ++fired[a->objectName()]; });
        }
    }

private slots:
    void init()
    {
        make_window();
        activate(window);
        watch_actions();
    }

    void cleanup() { drop_window(); }

    void actions_carry_standard_keys_data();
    void actions_carry_standard_keys();
    void commands_that_move_the_telescope_have_no_key();
    void key_fires_its_action_beside_a_field_data();
    void key_fires_its_action_beside_a_field();
    void key_works_in_the_other_windows_data();
    void key_works_in_the_other_windows();
    void field_keys_edit_the_field_data();
    void field_keys_edit_the_field();
    void alt_letter_opens_a_menu_instead_of_typing_data();
    void alt_letter_opens_a_menu_instead_of_typing();
    void menu_letter_runs_its_entry_data();
    void menu_letter_runs_its_entry();
    void escape_closes_help_and_about_data();
    void escape_closes_help_and_about();
    void about_window_is_not_modal();
};

void TestKeys::actions_carry_standard_keys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("read") << "actionRead_and_Add_list" << QKeySequence(QKeySequence::Open);
    QTest::newRow("save") << "actionSave_list" << QKeySequence(QKeySequence::Save);
    const QKeySequence quit(QKeySequence::Quit);
    QTest::newRow("quit") << "actionQuit"
                          << (quit.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : quit);
    QTest::newRow("help") << "actionHelp" << QKeySequence(QKeySequence::HelpContents);
    QTest::newRow("list") << "actionZEB_List" << QKeySequence(Qt::CTRL | Qt::Key_1);
    QTest::newRow("sky") << "actionZEB_Sky" << QKeySequence(Qt::CTRL | Qt::Key_2);
    QTest::newRow("night") << "actionNight_colours"
                           << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
}

void TestKeys::actions_carry_standard_keys()
{
    QFETCH(QString, name);
    QFETCH(QKeySequence, keys);
    QVERIFY(!keys.isEmpty());
    QCOMPARE(action(name)->shortcut(), keys);
}

void TestKeys::commands_that_move_the_telescope_have_no_key()
{
    for (const char *name : { "zeb_send_btn", "zeb_slew_btn" }) {
        auto *button = window->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button);
        QVERIFY2(button->shortcut().isEmpty(), name);
        QVERIFY2(!button->text().contains(QLatin1Char('&')), name);
    }
}

void TestKeys::key_fires_its_action_beside_a_field_data()
{
    actions_carry_standard_keys_data();
}

// With the focus in a field the key is not the field's, so it reaches its action and leaves
// the field's text alone.
void TestKeys::key_fires_its_action_beside_a_field()
{
    QFETCH(QString, name);
    QFETCH(QKeySequence, keys);
    for (const char *field_name : { "zeb_obj_edt", "zeb_ra_edt", "zeb_passwd_edt" }) {
        QLineEdit *edit = field(QLatin1String(field_name));
        activate(window);
        edit->setFocus();
        edit->setText(QStringLiteral("M31"));
        fired.clear();
        Dialog_driver driver; // the read dialog comes up and is cancelled
        QTest::keySequence(edit, keys);
        QTRY_COMPARE(fired.value(name), 1);
        QCOMPARE(fired.size(), 1);
        QCOMPARE(edit->text(), QStringLiteral("M31"));
    }
}

void TestKeys::key_works_in_the_other_windows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("keys");
    for (const char *w : { "list", "sky", "help" }) {
        const QByteArray tag(w);
        QTest::newRow(tag + " sky") << w << "actionZEB_Sky" << QKeySequence(Qt::CTRL | Qt::Key_2);
        QTest::newRow(tag + " list") << w << "actionZEB_List" << QKeySequence(Qt::CTRL | Qt::Key_1);
        QTest::newRow(tag + " save") << w << "actionSave_list" << QKeySequence(QKeySequence::Save);
        QTest::newRow(tag + " help")
            << w << "actionHelp" << QKeySequence(QKeySequence::HelpContents);
    }
}

void TestKeys::key_works_in_the_other_windows()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QKeySequence, keys);
    QWidget *target = window == QLatin1String("list")
        ? static_cast<QWidget *>(Probe::list(*this->window))
        : window == QLatin1String("sky") ? static_cast<QWidget *>(Probe::sky(*this->window))
                                         : static_cast<QWidget *>(Probe::help(*this->window));
    activate(target);
    fired.clear();
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : target;
    QTest::keySequence(focus, keys);
    QTRY_COMPARE(fired.value(name), 1);
    QCOMPARE(fired.size(), 1);
}

void TestKeys::field_keys_edit_the_field_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("text");

    // Starting from "M31" with the cursor at its end.
    QTest::newRow("letters of the shortcuts")
        << "zeb_obj_edt" << QKeySequence(QStringLiteral("O, S, Q, N")) << "M31osqn";
    QTest::newRow("digits of the window keys")
        << "zeb_obj_edt" << QKeySequence(Qt::Key_1) << "M311";
    QTest::newRow("backspace") << "zeb_ra_edt" << QKeySequence(Qt::Key_Backspace) << "M3";
    QTest::newRow("select all and type")
        << "zeb_obj_edt" << QKeySequence(QStringLiteral("Ctrl+A, X")) << "x";
    QTest::newRow("home and type")
        << "zeb_decl_edt" << QKeySequence(QStringLiteral("Home, 1")) << "1M31";
    QTest::newRow("undo") << "zeb_epoch_edt" << QKeySequence(QStringLiteral("5, Ctrl+Z")) << "M31";
    QTest::newRow("delete word") << "zeb_obj_edt" << QKeySequence(QKeySequence::DeleteStartOfWord)
                                 << QString();
}

// Keys that a field takes edit it and reach no action.
void TestKeys::field_keys_edit_the_field()
{
    QFETCH(QString, field);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, text);
    QLineEdit *edit = this->field(field);
    edit->setFocus();
    edit->setText(QStringLiteral("M31"));
    edit->end(false);
    fired.clear();
    QTest::keySequence(edit, keys);
    QCOMPARE(edit->text(), text);
    QCOMPARE(fired, (QMap<QString, int>()));
}

void TestKeys::alt_letter_opens_a_menu_instead_of_typing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "menuFile";
    QTest::newRow("Alt+W") << int(Qt::Key_W) << "menuWindows";
    QTest::newRow("Alt+O") << int(Qt::Key_O) << "menuObjList";
    QTest::newRow("Alt+H") << int(Qt::Key_H) << "menuHelp";
}

void TestKeys::alt_letter_opens_a_menu_instead_of_typing()
{
    QFETCH(int, key);
    QFETCH(QString, menu);
    QLineEdit *edit = field(QStringLiteral("zeb_obj_edt"));
    edit->setFocus();
    edit->clear();
    QTest::keyClick(edit, Qt::Key(key), Qt::AltModifier);
    auto *popup = window->findChild<QMenu *>(menu);
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(edit->text(), QString());
    popup->close();
}

void TestKeys::menu_letter_runs_its_entry_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("entry");
    QTest::newRow("File, Save") << int(Qt::Key_F) << "menuFile" << int(Qt::Key_S)
                                << "actionSave_list";
    QTest::newRow("Windows, Night")
        << int(Qt::Key_W) << "menuWindows" << int(Qt::Key_N) << "actionNight_colours";
    QTest::newRow("ObjList, Comment")
        << int(Qt::Key_O) << "menuObjList" << int(Qt::Key_C) << "actionInsert_Comment";
    QTest::newRow("Help, Help") << int(Qt::Key_H) << "menuHelp" << int(Qt::Key_H) << "actionHelp";
}

// Inside an open menu the entry's underlined letter runs it.
void TestKeys::menu_letter_runs_its_entry()
{
    QFETCH(int, key);
    QFETCH(QString, menu);
    QFETCH(int, letter);
    QFETCH(QString, entry);
    QLineEdit *edit = field(QStringLiteral("zeb_obj_edt"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key(key), Qt::AltModifier);
    auto *popup = window->findChild<QMenu *>(menu);
    QTRY_VERIFY(popup->isVisible());
    fired.clear();
    QTest::keyClick(popup, Qt::Key(letter));
    QTRY_COMPARE(fired.value(entry), 1);
    QCOMPARE(fired.size(), 1);
}

void TestKeys::escape_closes_help_and_about_data()
{
    QTest::addColumn<bool>("about");
    QTest::newRow("help") << false;
    QTest::newRow("about") << true;
}

void TestKeys::escape_closes_help_and_about()
{
    QFETCH(bool, about);
    QWidget *w = about ? static_cast<QWidget *>(Probe::about(*window))
                       : static_cast<QWidget *>(Probe::help(*window));
    activate(w);
    QVERIFY(w->isVisible());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    QTRY_VERIFY(w->isHidden());
    QVERIFY(window->isVisible());
}

void TestKeys::about_window_is_not_modal()
{
    window->findChild<QAction *>(QStringLiteral("actionAbout"))->trigger();
    QVERIFY(Probe::about(*window)->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
    // The main window still takes the observer's typing.
    activate(window);
    QLineEdit *edit = field(QStringLiteral("zeb_obj_edt"));
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("M31"));
    QCOMPARE(edit->text(), QStringLiteral("M31"));
}

QTEST_MAIN(TestKeys)
#include "test_keys.moc"
