// Stop goes out while any dialog or question of the program is open, by every path: the button,
// Escape in the main window, Ctrl+. in any window and the menu.
#include "list/zeb_list.h"
#include "tests/telescope/link_fixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

QAction *action(ZEB_Obj_List &w, const char *name)
{
    auto *found = w.findChild<QAction *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

// Runs what the test does while a dialog's own event loop runs, once that dialog is up, and then
// closes it with Cancel (Escape).
class While_open : public QObject
{
public:
    std::function<void(QWidget *)> act;
    bool ran = false;
    QString kind;

    While_open()
    {
        connect(&ticker, &QTimer::timeout, this, [this] { look(); });
        ticker.start(10);
    }

private:
    void look()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (ran || !dialog || !dialog->isVisible())
            return;
        ran = true;
        ticker.stop();
        kind = QString::fromLatin1(dialog->metaObject()->className());
        act(dialog);
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
    }

    QTimer ticker;
};

// A click as the window system delivers it, which a modal dialog blocks when it blocks the window.
void system_click(QWidget *target)
{
    QWidget *top = target->window();
    QTest::mouseClick(
        top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, target->rect().center()));
}

void system_key(QWidget *window, Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    QTest::keyClick(window->window()->windowHandle(), key, mods);
}

QMessageBox *visible_box()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

class TestStopPastDialogs : public QObject
{
    Q_OBJECT

private slots:
    void stop_goes_out_data();
    void stop_goes_out();
    void stop_goes_out_past_about_qt();
};

void TestStopPastDialogs::stop_goes_out_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("path");
    const char *dialogs[]
        = { "read", "save", "import", "export", "clear", "quit", "log: open night", "log: export" };
    const char *paths[]
        = { "button", "escape", "ctrl+. in the dialog", "ctrl+. in the sky view", "menu" };
    for (const char *d : dialogs) {
        for (const char *p : paths)
            QTest::addRow("%s, %s", d, p) << QString::fromLatin1(d) << QString::fromLatin1(p);
    }
}

void TestStopPastDialogs::stop_goes_out()
{
    QFETCH(QString, dialog);
    QFETCH(QString, path);
    Link link;
    ZEB_Obj_List &w = link.win();
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("abc"));
    link.connect_quietly();
    // Escape stops a telescope on its way to a target; the other paths stop it whatever it does.
    QVERIFY(
        link.poll_answered(good_state(path == QLatin1String("escape") ? "Pointing" : "Tracking")));
    link.tcs.answer(send_path, Fake_tcs::ok("Stopping\n"));
    ZEB_list *list = ZEB_test_probe::list(w);
    list->show();
    ZEB_test_probe::sky(w)->show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const bool from_log = dialog.startsWith(QLatin1String("log"));
    if (dialog != QLatin1String("read") && dialog != QLatin1String("import") && !from_log) {
        // Rows not saved, so that Clear and Quit ask, and Save has something to save.
        list->insert_entry(0, QStringLiteral("M1"), QStringLiteral("05:34:31.9"),
            QStringLiteral("+22:00:52"), QStringLiteral("2000.0"));
        QVERIFY(list->is_modified());
    }

    link.boxes.keep_open_for(3600 * 1000); // the question is closed below, as the observer would
    While_open during;
    int stops_while_open = -1;
    during.act = [&](QWidget *open) {
        if (path == QLatin1String("button")) {
            system_click(button(w, "zeb_stop_btn"));
        } else if (path == QLatin1String("escape")) {
            // The observer brings the main window forward and presses Escape there.
            w.activateWindow();
            // Best effort: the count of Stops below is what is checked.
            (void)QTest::qWaitFor([&] { return w.isActiveWindow(); }, 500);
            system_key(&w, Qt::Key_Escape);
        } else if (path == QLatin1String("ctrl+. in the dialog")) {
            system_key(open, Qt::Key_Period, Qt::ControlModifier);
        } else if (path == QLatin1String("ctrl+. in the sky view")) {
            ZEB_test_probe::sky(w)->activateWindow();
            (void)QTest::qWaitFor([&] { return ZEB_test_probe::sky(w)->isActiveWindow(); }, 500);
            system_key(ZEB_test_probe::sky(w), Qt::Key_Period, Qt::ControlModifier);
        } else { // the ZEB menu, opened and chosen with the mouse
            QMenuBar *bar = w.menuBar();
            QAction *stop = action(w, "actionStop_telescope");
            QMenu *menu = nullptr;
            for (QAction *top : bar->actions()) {
                if (top->menu() && top->menu()->actions().contains(stop))
                    menu = top->menu();
            }
            QVERIFY(menu);
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                bar->mapTo(&w, bar->actionGeometry(menu->menuAction()).center()));
            if (QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) {
                QTest::mouseClick(
                    menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(stop).center());
            }
        }
        (void)QTest::qWaitFor([&] { return link.tcs.count(send_path) > 0; }, 3000);
        stops_while_open = link.tcs.count(send_path);
        QVERIFY(open->isVisible()); // the dialog is still there, untouched
        // For a look under X: ZEB_SHOT_DIR=folder saves the screen as the Stop's reply shows.
        const QString shots = qEnvironmentVariable("ZEB_SHOT_DIR");
        if (!shots.isEmpty() && link.wait_send_idle()) {
            QTest::qWait(300); // the reply painted, as the observer sees it
            QString name = QString::fromLatin1(QTest::currentDataTag());
            name.replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("_"));
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                shots + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    };

    QTimer::singleShot(0, &w, [&] {
        if (dialog == QLatin1String("read"))
            action(w, "actionRead_and_Add_list")->trigger();
        else if (dialog == QLatin1String("save"))
            action(w, "actionSave_list")->trigger();
        else if (dialog == QLatin1String("import"))
            action(w, "actionImport_list")->trigger();
        else if (dialog == QLatin1String("export"))
            action(w, "actionExport_list")->trigger();
        else if (dialog == QLatin1String("clear"))
            action(w, "actionClear_list")->trigger();
        else if (from_log) {
            action(w, "actionZEB_Log")->trigger();
            QWidget *log = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QLatin1String("ZEB_log"))
                    log = top;
            }
            QVERIFY(log);
            log->findChild<QPushButton *>(dialog.endsWith(QLatin1String("open night"))
                       ? QStringLiteral("zeb_log_open_btn")
                       : QStringLiteral("zeb_log_csv_btn"))
                ->click();
        } else
            action(w, "actionQuit")->trigger();
    });
    QTRY_VERIFY_WITH_TIMEOUT(during.ran && !QApplication::activeModalWidget(), 15000);
    const bool asks = dialog == QLatin1String("clear") || dialog == QLatin1String("quit");
    const QString expected_kind
        = asks ? QStringLiteral("QMessageBox") : QStringLiteral("QFileDialog");
    QCOMPARE(during.kind, expected_kind);
    QCOMPARE(stops_while_open, 1);
    QVERIFY(link.tcs.requests(send_path).first().query.endsWith("Cmd=Stop"));
    QVERIFY(link.wait_send_idle());
    CHECK_POLLING(w);
    // Cancelled, the dialog changed nothing: the rows are still there and not saved.
    QCOMPARE(list->is_modified(),
        dialog != QLatin1String("read") && dialog != QLatin1String("import") && !from_log);
    QVERIFY(w.isVisible());
}

// The toolkit's About Qt box stays open as a window of its own and holds back no Stop.
void TestStopPastDialogs::stop_goes_out_past_about_qt()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("abc"));
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    link.tcs.answer(send_path, Fake_tcs::ok("Stopping\n"));
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    link.boxes.keep_open_for(3600 * 1000); // the box is closed below, as the observer would
    QTimer::singleShot(0, &w, [&] { action(w, "actionAbout_Qt")->trigger(); });
    QTRY_VERIFY_WITH_TIMEOUT(visible_box() && !QApplication::activeModalWidget(), 5000);
    QMessageBox *box = visible_box();
    QCOMPARE(box->windowModality(), Qt::NonModal);

    system_click(button(w, "zeb_stop_btn"));
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QVERIFY(link.tcs.requests(send_path).first().query.endsWith("Cmd=Stop"));
    QVERIFY(box->isVisible()); // the box is still there, untouched
    QVERIFY(link.wait_send_idle());
    CHECK_POLLING(w);

    QVERIFY(box->text().contains(QLatin1String("Qt"))); // the toolkit's own text
    QPointer<QMessageBox> gone(box);
    box->close();
    QTRY_VERIFY(!gone); // it deletes itself on close
}

QTEST_MAIN(TestStopPastDialogs)
#include "test_stop_past_dialogs.moc"
