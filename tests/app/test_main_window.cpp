#include "app/windows.h"
#include "app/zeb_obj_list.h"
#include "help/zeb_about.h"
#include "help/zeb_help.h"
#include "list/zeb_list.h"
#include "sky/zeb_sky.h"
#include "tests/common/output_capture.h"
#include "tests/common/test_probe.h"
#include "tests/common/toolkit_dirs.h"

#include <QScreen>
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <memory>

using Probe = ZEB_test_probe;

namespace {

QString html(const char *text)
{
    return QStringLiteral("<html><head/><body><p>%1</p></body></html>").arg(QLatin1String(text));
}

template <typename T>
T *child(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

QStringList entries(QMenu *menu)
{
    QStringList names;
    for (QAction *action : menu->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void form_widgets_data();
    void form_widgets();
    void form_actions_data();
    void form_actions();
    void form_layout_and_menus();
    void start_state();
    void start_and_stop_lines();
    void hand_over_fills_the_form();
    void hand_over_shows_a_hidden_window();
    void windows_menu_toggles();
    void quit_closes_every_window();
};

void TestMainWindow::form_widgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("enabled");
    auto row = [](const char *name, const char *cls, const QString &text, const QString &tip,
                   bool enabled = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls) << text << tip
                            << enabled;
    };
    const QString none;
    row("groupBox_3", "QGroupBox", "ZEB Object:", none);
    row("zeb_obj_lab", "QLabel", "Obj.Name", none);
    row("zeb_obj_edt", "QLineEdit", "", html("Object name or comment text"));
    row("zeb_ra_lab", "QLabel", "R.A.", none);
    row("zeb_ra_edt", "QLineEdit", "00:00:00.00", none);
    row("zeb_decl_lab", "QLabel", "Decl.", none);
    row("zeb_decl_edt", "QLineEdit", "+00:00:00.0", none);
    row("zeb_epoch_lab", "QLabel", "Epoch", none);
    row("zeb_epoch_edt", "QLineEdit", "2000.0", none);
    row("zeb_clear_btn", "QPushButton", "Clear", html("Clear coordinates form"));
    row("zeb_get_offset_btn", "QPushButton", "Get", html("Obtain current offsets from ZEB"));
    row("zeb_offset_lab", "QLabel", "Offsets", none);
    row("zeb_offa_lab", "QLabel", "A:", none);
    row("zeb_offa_edt", "QLineEdit", "0.0", html("= Corr.A*sin(Z)[&quot;]"));
    row("zeb_offz_lab", "QLabel", "Z:", none);
    row("zeb_offz_edt", "QLineEdit", "0.0", html("= Corr.Z[&quot;]"));
    row("zeb_get_btn", "QPushButton", "Get from ZEB", html("Obtain object coordinates from ZEB"));
    row("zeb_send_btn", "QPushButton", "Send Object to ZEB",
        html("Sending object coordinates to ZEB"), false);
    row("zeb_stop_btn", "QPushButton", "Stopping ZEB", html("Stopping ZEB before next pointing"),
        false);
    row("zeb_slew_btn", "QPushButton", "Send and Point ZEB",
        html("Starting ZEB pointing to this object"), false);
    row("zeb_passwd_set_btn", "QPushButton", "Set", html("Store password for later usage"));
    row("zeb_passwd_lab", "QLabel", "Passwd>", none);
    row("zeb_passwd_edt", "QLineEdit", "", "For level >=2");
    row("zeb_show_pass_btn", "QPushButton", "", html("View password"));
    row("groupBox_2", "QGroupBox", "ZEB state:", none);
    row("zeb_state_lab", "QLabel", "Unknown", none);
    row("zeb_level_lab", "QLabel", "Passwd Level = ? ", none);
    row("groupBox", "QGroupBox", "ZEB Web-host name:", none);
    row("zeb_host_edt", "QLineEdit", "", none);
    row("zeb_host_btn", "QPushButton", "Change", html("Store Web-host name to interact with it"),
        false);
    row("zeb_host_cb", "QComboBox", "", none);
}

void TestMainWindow::form_widgets()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(bool, enabled);
    ZEB_Obj_List window;
    QWidget *widget = window.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), cls);
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(widget))
        shown = label->text();
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        shown = edit->text();
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        shown = button->text();
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        shown = box->title();
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        shown = combo->currentText();
    QCOMPARE(shown, text);
    QCOMPARE(widget->toolTip(), tip);
    QCOMPARE(widget->isEnabled(), enabled);
    if (!enabled)
        QCOMPARE(widget->styleSheet(), QStringLiteral("color: gray;"));
}

void TestMainWindow::form_actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("check"); // -1 not checkable, 0 unchecked, 1 checked
    auto row = [](const char *name, const char *text, const QString &tip, int check = -1) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text) << tip
                            << check;
    };
    // An action without a tooltip of its own reports its text as the tooltip.
    row("actionQuit", "&Quit", "Quit");
    row("actionClear_list", "&Clear list", "Clear objects list");
    row("actionRead_and_Add_list", "&Read and Add list",
        "Select .lst file, Read it and Add objects to list");
    row("actionZEB_List", "Show/Hide ZEB_&List", "Set ZEB_List visible or hidden");
    row("actionZEB_Sky", "Show/Hide ZEB_&Sky", "Set ZEB_Sky visible or hidden");
    row("actionSave_list", "&Save list", "Save objects list to .lst file");
    row("actionInsert_Object", "&Insert Object", html("Insert new object before current row"));
    row("actionAdd_Object", "&Add Object", html("Append new object to the list end"));
    row("actionRemove_Object", "&Remove line", html("Remove current object or commen from list"));
    row("actionInsert_Comment", "Insert &Comment", html("Use obj.name as comment string"));
    row("actionNatLang", "native &Language", "Switch to current system Language", 0);
    row("actionAbout", "&About", "About");
    row("actionHelp", "&Help", "Help");
    row("actionAbout_Qt", "About &Qt", "About Qt");
    row("actionViewZEB", "&View as ZEB (or AllSky)", "View like ZEB (or Sky)", 1);
    row("actionAZGrid", "A/Z &Grid (or HA/Decl)", "A/Z Grid (or HA/Decl)", 1);
}

void TestMainWindow::form_actions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(int, check);
    ZEB_Obj_List window;
    auto *action = window.findChild<QAction *>(name);
    QVERIFY(action);
    QCOMPARE(action->parent(), &window);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->toolTip(), tip);
    QCOMPARE(action->isCheckable(), check >= 0);
    if (check >= 0)
        QCOMPARE(action->isChecked(), check == 1);
}

void TestMainWindow::form_layout_and_menus()
{
    ZEB_Obj_List window;
    QCOMPARE(window.windowTitle(), QStringLiteral("ZEB_Obj_List"));
    QCOMPARE(window.size(), QSize(310, 544));
    QCOMPARE(window.font().pointSize(), 10);
    QCOMPARE(child<QGroupBox>(window, "groupBox_3")->geometry(), QRect(5, 50, 301, 361));
    QCOMPARE(child<QGroupBox>(window, "groupBox_2")->geometry(), QRect(20, 0, 271, 51));
    // The host box as wide as the object box, so that a host with its port shows whole.
    QCOMPARE(child<QGroupBox>(window, "groupBox")->geometry(), QRect(5, 410, 301, 81));
    QCOMPARE(child<QLineEdit>(window, "zeb_host_edt")->geometry(), QRect(10, 20, 281, 31));
    QCOMPARE(child<QPushButton>(window, "zeb_host_btn")->geometry(), QRect(210, 50, 81, 31));
    QCOMPARE(child<QComboBox>(window, "zeb_host_cb")->geometry(), QRect(10, 50, 196, 31));

    const QFont box = child<QGroupBox>(window, "groupBox_3")->font();
    QVERIFY(box.bold() && box.italic());
    QCOMPARE(child<QLabel>(window, "zeb_state_lab")->font(), box); // inherited
    const QFont coord = child<QLineEdit>(window, "zeb_ra_edt")->font();
    QCOMPARE(coord.family(), QStringLiteral("Monospace"));
    QCOMPARE(coord.pointSize(), 12);
    QVERIFY(coord.bold());
    QVERIFY(child<QPushButton>(window, "zeb_get_btn")->font().kerning());
    QCOMPARE(child<QLineEdit>(window, "zeb_passwd_edt")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QLineEdit>(window, "zeb_ra_edt")->maximumWidth(), 130);
    QCOMPARE(child<QPushButton>(window, "zeb_show_pass_btn")->iconSize(), QSize(20, 14));
    QVERIFY(!child<QPushButton>(window, "zeb_show_pass_btn")->icon().isNull());
    auto *state = child<QLabel>(window, "zeb_state_lab");
    QVERIFY(state->autoFillBackground());
    QCOMPARE(state->alignment(), Qt::AlignCenter);

    QStringList bar;
    for (QAction *action : window.menuBar()->actions())
        bar << action->menu()->objectName();
    QCOMPARE(bar,
        QStringList({ "menuFile", "menuWindows", "menuObjList", "menuTelescope", "menuHelp" }));
    QCOMPARE(
        entries(child<QMenu>(window, "menuTelescope")), QStringList({ "actionStop_telescope" }));
    QCOMPARE(entries(child<QMenu>(window, "menuFile")),
        QStringList({ "actionRead_and_Add_list", "actionClear_list", "-", "actionSave_list", "-",
            "actionImport_list", "actionExport_list", "-", "actionQuit" }));
    // The planner's entry comes last; the others keep their order.
    QCOMPARE(entries(child<QMenu>(window, "menuWindows")),
        QStringList({ "actionZEB_List", "actionZEB_Sky", "actionViewZEB", "actionAZGrid",
            "actionZEB_Plan", "actionZEB_Log", "actionLog_note", "-", "actionNight_colours" }));
    QCOMPARE(entries(child<QMenu>(window, "menuObjList")),
        QStringList({ "actionAdd_Object", "actionInsert_Object", "actionInsert_Comment", "-",
            "actionRemove_Object" }));
    QCOMPARE(entries(child<QMenu>(window, "menuHelp")),
        QStringList({ "actionNatLang", "actionHelp", "actionAbout", "actionAbout_Qt" }));
    QCOMPARE(child<QMenu>(window, "menuObjList")->title(), QStringLiteral("&ObjList"));
    QVERIFY(window.statusBar()->currentMessage().isEmpty());
}

void TestMainWindow::start_state()
{
    qputenv("ZEB_WEB_HOSTS", "tcs-a;tcs-b;tcs-c");
    ZEB_Obj_List window;
    qputenv("ZEB_WEB_HOSTS", "");
    auto *hosts = child<QComboBox>(window, "zeb_host_cb");
    QCOMPARE(hosts->count(), 3);
    QCOMPARE(hosts->itemText(0), QStringLiteral("tcs-a"));
    QCOMPARE(hosts->itemText(2), QStringLiteral("tcs-c"));
    QCOMPARE(
        child<QPushButton>(window, "zeb_host_btn")->styleSheet(), QStringLiteral("color: gray;"));

    // Nothing is polled or requested until the observer chooses a web host.
    QVERIFY(Probe::link(window).web_host().isEmpty());
    QVERIFY(!Probe::link(window).get_timer()->isActive());
    QVERIFY(Probe::link(window).get_timer()->isSingleShot());
    QCOMPARE(Probe::link(window).get_timer()->interval(), 60000);
    QVERIFY(!Probe::link(window).view_timer()->isActive());
    QCOMPARE(Probe::link(window).view_timer()->interval(), 500);
    QVERIFY(!(Probe::link(window).get_reply() || Probe::link(window).send_reply()));

    QVERIFY(!Probe::telescope(window)->empty);
    QCOMPARE(Probe::telescope(window)->name, QStringLiteral("Telescope"));
    QVERIFY(Probe::telescope(window)->ra_text.isEmpty());
    QVERIFY(sidereal_time >= 0 && sidereal_time < 86400);

    // Side by side inside the screen, where window_places puts them (its own test has the rows).
    QVERIFY(Probe::list(window)->isVisible());
    QVERIFY(Probe::sky(window)->isVisible());
    const QRect screen = window.screen()->availableGeometry();
    const Window_places places = window_places(screen, window.frameGeometry().size(),
        Probe::list(window)->frameGeometry().size(), Probe::sky(window)->frameGeometry().size());
    QCOMPARE(Probe::list(window)->frameGeometry(), places.list);
    QCOMPARE(Probe::sky(window)->frameGeometry(), places.sky);
    QVERIFY(!Probe::list(window)->frameGeometry().intersects(Probe::sky(window)->frameGeometry()));
    QVERIFY(Probe::view_zeb(*Probe::sky(window)));
    QVERIFY(Probe::az_grid(*Probe::sky(window)));
    QVERIFY(Probe::help(window)->isHidden());
    QVERIFY(Probe::about(window)->isHidden());
    QCOMPARE(Probe::about(window)->windowModality(), Qt::NonModal);
    QCOMPARE(Probe::about(window)->windowType(), Qt::Dialog);

    QVERIFY(window.inherits("ZEB_object"));
    QCOMPARE(static_cast<void *>(window.qt_metacast("ZEB_object")),
        static_cast<void *>(static_cast<ZEB_object *>(&window)));
    // The 35 slots that the menus and buttons connect to by name come first; the form fields'
    // own follow them. The host box's browsing (on_zeb_host_cb_highlighted) is connected by
    // hand, as the toolkits' signals for it differ, so it is no slot.
    QCOMPARE(window.metaObject()->indexOfSlot("on_actionHelp_triggered()")
            - window.metaObject()->methodOffset(),
        34);
    QCOMPARE(window.metaObject()->indexOfMethod("on_zeb_host_cb_highlighted(QString)"), -1);
    QCOMPARE(window.metaObject()->method(window.metaObject()->methodOffset()).name(),
        QByteArray("on_actionQuit_triggered"));
}

void TestMainWindow::start_and_stop_lines()
{
    QList<QByteArray> start, all;
    {
        Output_capture out;
        auto window = std::make_unique<ZEB_Obj_List>();
        start = out.out().split('\n');
        window.reset();
        all = out.out().split('\n');
    }

    QVERIFY2(start.size() >= 3, start.join('|').constData());
    // The site's time with its zone, then UTC.
    const QRegularExpression stamp(QStringLiteral("^ZEB_Obj_List start \\d\\d\\.\\d\\d\\.\\d{4} "
                                                  "\\d\\d:\\d\\d:\\d\\d UTC[+-]\\d\\d:\\d\\d "
                                                  "\\(\\d\\d:\\d\\d:\\d\\d UTC\\)$"));
    const QString start_line = QString::fromUtf8(start.at(start.size() - 3));
    QVERIFY2(stamp.match(start_line).hasMatch(), qPrintable(start_line));
    const QString stime_line = QString::fromUtf8(start.at(start.size() - 2));
    QCOMPARE(stime_line, QStringLiteral("stime=") + ra_to_text(sidereal_time));
    QVERIFY(QRegularExpression(QStringLiteral("^stime=\\d\\d:\\d\\d:\\d\\d\\.\\d\\d$"))
                .match(stime_line)
                .hasMatch());

    // On the C locale (these tests run under it) the toolkit has no catalogue to load: the two
    // lines still end in " Fail...", and the next one says that this is no fault.
    if (QLocale::system().name() == QLatin1String("C")) {
        const int qt_line
            = start.indexOf(QByteArray(toolkit_translations_dir().toUtf8() + "/qt_C Fail..."));
        QVERIFY2(qt_line >= 0, start.join('|').constData());
        QVERIFY(start.value(qt_line + 1).endsWith(" Fail..."));
        QCOMPARE(start.value(qt_line + 2),
            QByteArray("(Locale C: the toolkit's own texts stay in English, as meant; the two "
                       "lines above are no fault.)"));
    }

    QCOMPARE(all.last(), QByteArray()); // the stop line ends with a newline
    const QString stop_line = QString::fromUtf8(all.at(all.size() - 2));
    QVERIFY2(QRegularExpression(QStringLiteral("^ZEB_Obj_List stop \\d\\d\\.\\d\\d\\.\\d{4} "
                                               "\\d\\d:\\d\\d:\\d\\d UTC[+-]\\d\\d:\\d\\d "
                                               "\\(\\d\\d:\\d\\d:\\d\\d UTC\\)$"))
                 .match(stop_line)
                 .hasMatch(),
        qPrintable(stop_line));
}

void TestMainWindow::hand_over_fills_the_form()
{
    ZEB_Obj_List window;
    ZEB_object *base = &window;
    auto *name = child<QLineEdit>(window, "zeb_obj_edt");
    auto *ra = child<QLineEdit>(window, "zeb_ra_edt");
    auto *dec = child<QLineEdit>(window, "zeb_decl_edt");
    auto *epoch = child<QLineEdit>(window, "zeb_epoch_edt");

    base->set_object("M31", "00:42:44.3", "+41:16:09", "2000.0");
    QCOMPARE(name->text(), QStringLiteral("M31"));
    QCOMPARE(ra->text(), QStringLiteral("00:42:44.3"));
    QCOMPARE(dec->text(), QStringLiteral("+41:16:09"));
    QCOMPARE(epoch->text(), QStringLiteral("2000.0"));

    base->set_object("", "12:00:00", "-05:00:00", "1950.0");
    QCOMPARE(name->text(), QString()); // the previous name is cleared
    QCOMPARE(ra->text(), QStringLiteral("12:00:00"));
    QCOMPARE(epoch->text(), QStringLiteral("1950.0"));

    base->set_object("Vega", "18:36:56", "+38:47:01", "");
    QCOMPARE(name->text(), QStringLiteral("Vega"));
    QCOMPARE(epoch->text(), QString());

    base->set_coords("01:02:03", "+04:05:06");
    QCOMPARE(name->text(), QString());
    QCOMPARE(epoch->text(), QString());
    QCOMPARE(dec->text(), QStringLiteral("+04:05:06"));

    base->set_object("Deneb", "20:41:25", "+45:16:49");
    QCOMPARE(name->text(), QStringLiteral("Deneb"));
    QCOMPARE(epoch->text(), QString()); // the three-string form leaves the epoch cleared

    // The record in the window's own base stays untouched.
    QVERIFY(base->name.isEmpty());
    QCOMPARE(base->ra, 0.0);
}

void TestMainWindow::hand_over_shows_a_hidden_window()
{
    ZEB_Obj_List window;
    ZEB_object *base = &window;
    QVERIFY(window.isHidden());
    base->set_coords("01:00:00", "+01:00:00");
    QVERIFY(window.isVisible());

    window.showMinimized();
    QVERIFY(window.isMinimized());
    base->set_object("M1", "05:34:31.9", "+22:00:52", "2000.0");
    QVERIFY(window.isMinimized());
    QCOMPARE(child<QLineEdit>(window, "zeb_obj_edt")->text(), QStringLiteral("M1"));
}

void TestMainWindow::windows_menu_toggles()
{
    ZEB_Obj_List window;
    ZEB_list *list = Probe::list(window);
    ZEB_sky *sky = Probe::sky(window);
    auto *list_action = child<QAction>(window, "actionZEB_List");
    auto *sky_action = child<QAction>(window, "actionZEB_Sky");

    list_action->trigger();
    QVERIFY(list->isHidden());
    list_action->trigger();
    QVERIFY(list->isVisible());
    sky_action->trigger();
    QVERIFY(sky->isHidden());
    QVERIFY(list->isVisible());
    sky_action->trigger();
    QVERIFY(sky->isVisible());

    auto *view = child<QAction>(window, "actionViewZEB");
    view->trigger(); // unchecks
    QVERIFY(!Probe::view_zeb(*sky));
    QVERIFY(Probe::all_sky(*sky));
    view->trigger();
    QVERIFY(Probe::view_zeb(*sky));
    QVERIFY(!Probe::all_sky(*sky));

    auto *grid = child<QAction>(window, "actionAZGrid");
    grid->trigger();
    QVERIFY(!Probe::az_grid(*sky));
    QVERIFY(Probe::hadec_grid(*sky));
    grid->trigger();
    QVERIFY(Probe::az_grid(*sky));

    child<QAction>(window, "actionHelp")->trigger();
    QVERIFY(Probe::help(window)->isVisible());
    Probe::help(window)->hide();
}

void TestMainWindow::quit_closes_every_window()
{
    // The windows of the main windows made by earlier tests live on, as they do in a run.
    for (QWidget *leftover : QApplication::topLevelWidgets())
        leftover->hide();
    auto window = std::make_unique<ZEB_Obj_List>();
    window->show();
    Probe::help(*window)->show();
    QList<QWidget *> windows
        = { window.get(), Probe::list(*window), Probe::sky(*window), Probe::help(*window) };
    for (QWidget *w : windows)
        QVERIFY(QTest::qWaitForWindowExposed(w));

    // Quit from the File menu while the event loop runs: every window closes and the loop ends.
    QTimer::singleShot(
        0, window.get(), [&] { window->findChild<QAction *>("actionQuit")->trigger(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool stuck = false;
    connect(&watchdog, &QTimer::timeout, [&] {
        stuck = true;
        qApp->exit(99);
    });
    watchdog.start(10000);
    const int result = qApp->exec();
    for (QWidget *w : windows)
        QVERIFY2(!w->isVisible(), w->metaObject()->className());
    QVERIFY(!Probe::about(*window)->isVisible());
    QVERIFY(!stuck);
    QCOMPARE(result, 0);

    QByteArray lines;
    {
        Output_capture out;
        window.reset();
        lines = out.out();
    }
    QVERIFY2(lines.startsWith("ZEB_Obj_List stop ") && lines.count('\n') == 1, lines.constData());
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
