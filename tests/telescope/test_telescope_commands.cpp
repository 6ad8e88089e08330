#include "link_fixture.h"
#include "tests/common/output_capture.h"
#include "tests/common/own_night_log.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

void fill_m1(ZEB_Obj_List &w)
{
    edit(w, "zeb_obj_edt")->setText(QStringLiteral("M1"));
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("05:34:31.9"));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("+22:00:52"));
    edit(w, "zeb_epoch_edt")->setText(QStringLiteral("2000.0"));
    edit(w, "zeb_offa_edt")->setText(QStringLiteral("0.0"));
    edit(w, "zeb_offz_edt")->setText(QStringLiteral("0.0"));
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("abc"));
    // M1 near the meridian, 21.6 degrees from the zenith: Send and Point goes out without asking.
    sidereal_time = 5.5 * 3600;
}

// The command buttons are disabled until a level allows them; the slots themselves do not look.
void press(ZEB_Obj_List &w, const char *name)
{
    QMetaObject::invokeMethod(button(w, name), "clicked");
}

// Pressed while the test holds polling back: the command hurries the next poll (to 600 or
// 1000 ms), which would then go out unscripted; it is held back again at once.
void press_held(ZEB_Obj_List &w, const char *name)
{
    press(w, name);
    if (ZEB_test_probe::link(w).get_timer()->isActive())
        ZEB_test_probe::link(w).get_timer()->start(3600 * 1000);
}

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void commands_on_the_wire_data();
    void commands_on_the_wire();
    void form_texts_are_simplified();
    void refusals_data();
    void refusals();
    void a_name_not_found_sends_nothing_data();
    void a_name_not_found_sends_nothing();
    void nothing_without_a_host();
    void one_command_in_flight();
    void stop_goes_out_past_a_pending_reply();
    void stop_keys_data();
    void stop_keys();
    void password_field_starts_with_the_default();
    void emptied_field_keeps_the_password();
    void values_reach_the_service_byte_exact();
    void reply_lines_echoing_the_password_data();
    void reply_lines_echoing_the_password();
    void commands_speed_up_polling_data();
    void commands_speed_up_polling();
    void password_set();
    void password_peek();
    void clear_form();
    void one_line_reply();
    void state_line_in_reply();
    void status_chain_timing();
};

void TestCommands::commands_on_the_wire_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("send") << QByteArray("zeb_send_btn")
                          << QByteArray("Pass=abc&RA=05:34:31.9&Dec=+22:00:52&Epoch=2000.0&Name=M1"
                                        "&Mess=from%20ZEB_Obj_List&Cmd=Send");
    QTest::newRow("send and point")
        << QByteArray("zeb_slew_btn")
        << QByteArray("Pass=abc&RA=05:34:31.9&Dec=+22:00:52&Epoch=2000.0&Name=M1"
                      "&Mess=from%20ZEB_Obj_List&Cmd=Slew");
    QTest::newRow("stop") << QByteArray("zeb_stop_btn") << QByteArray("Pass=abc&Cmd=Stop");
}

void TestCommands::commands_on_the_wire()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, query);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    link.tcs.answer(send_path, Fake_tcs::ok("Ok\n"));
    Output_capture out;
    press_held(w, button.constData());
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QCOMPARE(link.tcs.requests(send_path).first().query, query);
    QVERIFY(link.wait_send_idle());
    QCOMPARE(link.tcs.count(get_path), 0);
    QVERIFY(!out.out().contains("abc"));
    QVERIFY(!out.err().contains("abc"));
}

void TestCommands::form_texts_are_simplified()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("  ab  c "));
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("  12:30:00 "));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("-05:10:00"));
    edit(w, "zeb_epoch_edt")->setText(QStringLiteral("J2000"));
    edit(w, "zeb_obj_edt")->clear();
    edit(w, "zeb_offa_edt")->setText(QStringLiteral(" 0.1"));
    edit(w, "zeb_offz_edt")->setText(QStringLiteral("-1 "));
    link.tcs.answer(send_path, Fake_tcs::ok("Ok\n"));
    press_held(w, "zeb_send_btn");
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QCOMPARE(link.tcs.requests(send_path).first().query,
        QByteArray("Pass=ab%20c&RA=12:30:00&Dec=-05:10:00&Epoch=2000.0&offA=0.1&offZ=-1"
                   "&Mess=from%20ZEB_Obj_List&Cmd=Send")); // J2000 goes out as 2000.0
    QCOMPARE(ZEB_test_probe::link(w).state().passwd, QStringLiteral("ab c"));
}

void TestCommands::refusals_data()
{
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("log");
    QTest::newRow("empty password") << " "
                                    << "05:34:31.9"
                                    << "+22:00:52"
                                    << "Empty ZEB password!" << QByteArray("Empty ZEB password!\n");
    QTest::newRow("R.A. of two fields")
        << "abc"
        << " 5:34 "
        << "+22:00:52"
        << "Not sent: R.A. \" 5:34 \" is no coordinate: it needs three numbers: hours, minutes and "
           "seconds"
        << QByteArray("Wrong or Empty R.A. <5:34>\n");
    QTest::newRow("Decl. of two fields")
        << "abc"
        << "05:34:31.9"
        << "-22:00"
        << "Not sent: Decl. \"-22:00\" is no coordinate: it needs three numbers: degrees, minutes "
           "and seconds"
        << QByteArray("Wrong or Empty Decl. <-22:00>\n");
    QTest::newRow("both wrong, R.A. told")
        << "abc"
        << "x"
        << "y"
        << "Not sent: R.A. \"x\" is no coordinate: \"x\" is neither a number nor a unit"
        << QByteArray("Wrong or Empty R.A. <x>\n");
    // What the coordinate reader refuses is never sent, though the old pattern let it pass.
    QTest::newRow("R.A. 24:00:00")
        << "abc"
        << "24:00:00"
        << "+22:00:52" << QString() << QByteArray("Wrong or Empty R.A. <24:00:00>\n");
    QTest::newRow("R.A. 23:59:60")
        << "abc"
        << "23:59:60"
        << "+22:00:52" << QString() << QByteArray("Wrong or Empty R.A. <23:59:60>\n");
    QTest::newRow("R.A. 12:75:00")
        << "abc"
        << "12:75:00"
        << "+22:00:52" << QString() << QByteArray("Wrong or Empty R.A. <12:75:00>\n");
    for (const char *dec : { "+95:00:00", "+90:00:01", "--12:00:00", "+-80:00:00", "+12:99:99" }) {
        QTest::addRow("Decl. %s", dec) << "abc"
                                       << "05:34:31.9" << QString::fromLatin1(dec) << QString()
                                       << "Wrong or Empty Decl. <" + QByteArray(dec) + ">\n";
    }
}

void TestCommands::refusals()
{
    QFETCH(QString, passwd);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    QFETCH(QString, status);
    QFETCH(QByteArray, log);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    edit(w, "zeb_passwd_edt")->setText(passwd);
    edit(w, "zeb_ra_edt")->setText(ra);
    edit(w, "zeb_decl_edt")->setText(dec);
    ZEB_test_probe::link(w).get_timer()->start(20000);
    Output_capture out;
    press(w, "zeb_send_btn");
    if (status.isNull()) // the reader's own reason, whatever its words
        QVERIFY2(
            status_text(w).startsWith(QLatin1String("Not sent: ")), qPrintable(status_text(w)));
    else
        QCOMPARE(status_text(w), status);
    QCOMPARE(out.err(), log);
    QVERIFY(!ZEB_test_probe::link(w).send_reply());
    QCOMPARE(edit(w, "zeb_ra_edt")->text(), ra); // the form stays as typed
    // refused or not, the command still hurries the next poll
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 1000);
    QCOMPARE(ZEB_test_probe::link(w).net_manager().findChildren<QNetworkReply *>().size(), 0);
}

void TestCommands::nothing_without_a_host()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    edit(w, "zeb_passwd_edt")->clear();
    Output_capture out;
    for (const char *name : { "zeb_send_btn", "zeb_slew_btn", "zeb_stop_btn" })
        press(w, name);
    QCOMPARE(status_text(w), QString());
    QCOMPARE(out.err(), QByteArray());
}

void TestCommands::a_name_not_found_sends_nothing_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("send") << QByteArray("zeb_send_btn");
    QTest::newRow("send and point") << QByteArray("zeb_slew_btn");
}

// M1's place must not go out under a name the catalogue did not find: the look-up emptied R.A.
// and Decl., and the refusal says why.
void TestCommands::a_name_not_found_sends_nothing()
{
    QFETCH(QByteArray, button);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    link.tcs.answer(send_path, Fake_tcs::ok("Ok\n"));
    QLineEdit *name = edit(w, "zeb_obj_edt");
    name->setText(QStringLiteral("Sirius B"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(edit(w, "zeb_ra_edt")->text(), QString());
    Output_capture out;
    press_held(w, button.constData());
    QCOMPARE(status_text(w), QStringLiteral("Not sent: \"Sirius B\" not found; nearest: Sirius"));
    QCOMPARE(out.err(), QByteArray("Wrong or Empty R.A. <>\n"));
    QVERIFY(!ZEB_test_probe::link(w).send_reply());
    QCOMPARE(link.tcs.count(send_path), 0);
    // A place typed in for the name goes out.
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("06:45:09.2"));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("-16:43:00"));
    press_held(w, button.constData());
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QVERIFY(link.tcs.requests(send_path).first().query.contains("RA=06:45:09.2&Dec=-16:43:00"));
    QVERIFY(link.wait_send_idle());
}

void TestCommands::one_command_in_flight()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    link.tcs.answer(send_path, Fake_tcs::delayed(Fake_tcs::ok("Ok\n"), 300));
    press_held(w, "zeb_send_btn");
    QVERIFY(ZEB_test_probe::link(w).send_reply());

    edit(w, "zeb_passwd_edt")->clear();
    Output_capture out;
    press_held(w, "zeb_slew_btn");
    QCOMPARE(ZEB_test_probe::link(w).state().passwd,
        QStringLiteral("abc")); // an empty field wipes nothing
    // Not the password's refusal: the one command on its way is why nothing went out, and the
    // observer is told so.
    QCOMPARE(out.err(), QByteArray("ZEB command not sent, another is waiting: Slew\n"));
    QVERIFY2(status_text(w).contains(QLatin1String("is still waiting for its reply")),
        qPrintable(status_text(w)));
    QVERIFY(link.wait_send_idle());
    QCOMPARE(link.tcs.count(send_path), 1);
}

void TestCommands::stop_goes_out_past_a_pending_reply()
{
    // A slow service owes the reply to "Send and Point"; Stop does not wait for it.
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    link.tcs.answer_once(send_path, Fake_tcs::hang());
    link.tcs.answer_once(send_path, Fake_tcs::ok("Stopping\n"));
    press_held(w, "zeb_slew_btn");
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QPointer<QNetworkReply> slew = ZEB_test_probe::link(w).send_reply();
    QVERIFY(slew);

    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("second"));
    Output_capture out;
    press_held(w, "zeb_stop_btn");
    QCOMPARE(out.err(), QByteArray("ZEB command reply abandoned: Stop goes out\n"));
    QVERIFY(ZEB_test_probe::link(w).send_reply() != slew);
    QTRY_COMPARE(link.tcs.count(send_path), 2);
    QCOMPARE(link.tcs.requests(send_path).at(1).query, QByteArray("Pass=second&Cmd=Stop"));
    QVERIFY(link.wait_send_idle());
    QCOMPARE(status_text(w), QStringLiteral("Stopping\n"));
    QCOMPARE(out.out(), QByteArray("Stopping\n")); // nothing of the abandoned reply
    QCOMPARE(link.boxes.seen.size(), 0); // the abandoned reply is no error
    CHECK_POLLING(w);
}

void TestCommands::stop_keys_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<bool>("stops");
    QTest::newRow("Escape in the main window, pointing")
        << "escape" << QByteArray("Pointing") << true;
    QTest::newRow("Escape in the main window, seeking")
        << "escape" << QByteArray("Seeking") << true;
    // A stray Escape must not end an exposure: while the telescope tracks it stops nothing.
    QTest::newRow("Escape in the main window, tracking")
        << "escape" << QByteArray("Tracking") << false;
    QTest::newRow("Escape in the main window, stopped")
        << "escape" << QByteArray("Stopped") << false;
    QTest::newRow("Ctrl+. in the main window") << "main" << QByteArray("Tracking") << true;
    QTest::newRow("Ctrl+. in the list window") << "list" << QByteArray("Tracking") << true;
    QTest::newRow("Ctrl+. in the sky view") << "sky" << QByteArray("Tracking") << true;
    QTest::newRow("the menu entry") << "menu" << QByteArray("Tracking") << true;
}

void TestCommands::stop_keys()
{
    QFETCH(QString, where);
    QFETCH(QByteArray, mode);
    QFETCH(bool, stops);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    QVERIFY(link.poll_answered(good_state(mode)));
    ZEB_test_probe::link(w).get_timer()->start(3600 * 1000);
    link.tcs.answer(send_path, Fake_tcs::ok("Stopping\n"));
    QWidget *target = &w;
    if (where == QLatin1String("list") || where == QLatin1String("sky")) {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            const char *cls = where == QLatin1String("list") ? "ZEB_list" : "ZEB_sky";
            if (top->inherits(cls))
                target = top;
        }
        QVERIFY(target != &w);
    }
    target->show();
    target->activateWindow();
    QApplication::setActiveWindow(target);
    QVERIFY(QTest::qWaitForWindowActive(target));
    if (where == QLatin1String("escape"))
        QTest::keyClick(target, Qt::Key_Escape);
    else if (where == QLatin1String("menu"))
        w.findChild<QAction *>(QStringLiteral("actionStop_telescope"))->trigger();
    else
        QTest::keyClick(target, Qt::Key_Period, Qt::ControlModifier);
    if (!stops) {
        QTest::qWait(0); // a Stop, had it gone out, would be on its way now
        QVERIFY(!ZEB_test_probe::link(w).send_reply());
        QCOMPARE(link.tcs.count(send_path), 0);
        QCOMPARE(status_text(w),
            QStringLiteral("Escape stops ZEB only while it moves to a target; to stop it now: "
                           "Stopping ZEB or Ctrl+."));
        return;
    }
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QCOMPARE(link.tcs.requests(send_path).first().query, QByteArray("Pass=abc&Cmd=Stop"));
    auto *action = w.findChild<QAction *>(QStringLiteral("actionStop_telescope"));
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Period));
    QCOMPARE(action->shortcutContext(), Qt::ApplicationShortcut);
}

void TestCommands::password_field_starts_with_the_default()
{
    // With ZEB_PASSWORD set and the field untouched, Stop goes out with it: it is the password
    // that the state requests use, and a refusal would drop the level behind the observer's back.
    qputenv("ZEB_PASSWORD", "zeb");
    Link link;
    qputenv("ZEB_PASSWORD", "");
    ZEB_Obj_List &w = link.win();
    QCOMPARE(edit(w, "zeb_passwd_edt")->text(), QStringLiteral("zeb"));
    QCOMPARE(edit(w, "zeb_passwd_edt")->echoMode(), QLineEdit::Password);
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    QCOMPARE(link.tcs.requests(get_path).first().query, QByteArray("Pass=zeb"));
    link.tcs.answer(send_path, Fake_tcs::ok("Stopping\n"));
    Output_capture out;
    press_held(w, "zeb_stop_btn");
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QCOMPARE(link.tcs.requests(send_path).first().query, QByteArray("Pass=zeb&Cmd=Stop"));
    QCOMPARE(out.err(), QByteArray()); // no "Empty ZEB password!"
    QCOMPARE(ZEB_test_probe::link(w).state().passwd, QStringLiteral("zeb"));
    QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Passwd Level = 4 "));
}

void TestCommands::emptied_field_keeps_the_password()
{
    // Seen: with ZEB_PASSWORD set and the field empty, Stop was refused and the password wiped,
    // so the level dropped to 1 and Stop greyed out while the telescope went on pointing.
    qputenv("ZEB_PASSWORD", "zeb");
    Link link;
    qputenv("ZEB_PASSWORD", "");
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Pointing")));
    edit(w, "zeb_passwd_edt")->clear();
    Output_capture out;
    press_held(w, "zeb_stop_btn");
    QCOMPARE(status_text(w), QStringLiteral("Empty ZEB password!"));
    QCOMPARE(out.err(), QByteArray("Empty ZEB password!\n"));
    QCOMPARE(ZEB_test_probe::link(w).state().passwd, QStringLiteral("zeb"));
    QVERIFY(link.poll_answered(good_state("Pointing")));
    QCOMPARE(link.tcs.requests(get_path).last().query, QByteArray("Pass=zeb"));
    QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Passwd Level = 4 "));
    QVERIFY(button(w, "zeb_stop_btn")->isEnabled());
    QCOMPARE(link.tcs.count(send_path), 0);
}

void TestCommands::values_reach_the_service_byte_exact()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("ab%41cd"));
    edit(w, "zeb_obj_edt")->setText(QStringLiteral("50%25off +1"));
    link.tcs.answer(send_path, Fake_tcs::ok("Ok\n"));
    press_held(w, "zeb_send_btn");
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QCOMPARE(link.tcs.requests(send_path).first().query,
        QByteArray("Pass=ab%2541cd&RA=05:34:31.9&Dec=+22:00:52&Epoch=2000.0&Name=50%2525off%20+1"
                   "&Mess=from%20ZEB_Obj_List&Cmd=Send"));
}

void TestCommands::reply_lines_echoing_the_password_data()
{
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<QString>("echoed"); // as the service writes it back
    for (const char *pw : { "out", "zeb", "ref", "tcs", "cgi", "a-long-pass-phrase-of-the-night" })
        QTest::newRow(pw) << QString::fromLatin1(pw) << QString::fromLatin1(pw);
    // A service that decodes the query as a form reads the '+' that goes out as a blank.
    QTest::newRow("a+b+c, read as a form") << "a+b+c"
                                           << "a b c";
    QTest::newRow("open+sesame, read as a form") << "open+sesame"
                                                 << "open sesame";
}

void TestCommands::reply_lines_echoing_the_password()
{
    // A service that echoes its request line: each line that holds the password, as sent or
    // encoded, is withheld whole, in the status bar and on standard output alike; the others
    // pass unchanged, even where they hold the password's letters inside another word.
    QFETCH(QString, passwd);
    QFETCH(QString, echoed);
    Own_night_log night;
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    edit(w, "zeb_passwd_edt")->setText(passwd);
    const QByteArray pw = echoed.toUtf8();
    link.tcs.answer(send_path,
        Fake_tcs::ok("GET /tcs/ctrl/zeb_send.cgi?Pass=" + pw + "&Cmd=Stop\nPassword " + pw.toUpper()
            + " is not " + pw + "\nState=Ok\n"));
    QSignalSpy messages(w.statusBar(), &QStatusBar::messageChanged);
    Output_capture out;
    press_held(w, "zeb_stop_btn");
    QVERIFY(link.wait_send_idle());
    const QString notice = QStringLiteral("(reply text withheld: it contains the password)");
    QCOMPARE(status_text(w), notice);
    QCOMPARE(out.out(), (notice + '\n' + notice + "\nState=Ok\n").toUtf8());
    QCOMPARE(ZEB_test_probe::stat_msg(w), notice);
    ZEB_test_probe::show_stat_msg(w);
    for (const QVariantList &m : messages)
        QVERIFY2(!m.first().toString().contains("Pass="), qPrintable(m.first().toString()));
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(!top->windowTitle().contains("Pass="));
    // The night log has the command and its reply, withheld as the status bar shows it.
    const QVector<Log_entry> logged = night.entries();
    const auto reply = std::find_if(
        logged.begin(), logged.end(), [](const Log_entry &e) { return e.kind == Log_kind::reply; });
    QVERIFY(reply != logged.end());
    QCOMPARE(reply->text, notice + QStringLiteral(" · State=Ok"));
    for (const QString &line : night.lines())
        QVERIFY2(!line.contains("Pass=") && !line.contains(" is not " + echoed), qPrintable(line));
}

void TestCommands::commands_speed_up_polling_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("interval");
    QTest::newRow("send") << QByteArray("zeb_send_btn") << 1000;
    QTest::newRow("send and point") << QByteArray("zeb_slew_btn") << 600;
    QTest::newRow("stop") << QByteArray("zeb_stop_btn") << 600;
}

void TestCommands::commands_speed_up_polling()
{
    QFETCH(QByteArray, button);
    QFETCH(int, interval);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    link.tcs.answer(send_path, Fake_tcs::ok("Ok\n"));
    link.tcs.answer_once(get_path, Fake_tcs::delayed(Fake_tcs::ok(good_state("Stopped")), 200));
    ZEB_test_probe::link(w).poll();
    press(w, button.constData());
    QVERIFY(
        !ZEB_test_probe::link(w).get_timer()->isActive()); // a poll in flight: its reply re-arms
    CHECK_POLLING(w);

    QVERIFY(link.wait_send_idle());
    QVERIFY(link.wait_state_idle());
    ZEB_test_probe::link(w).get_timer()->start(15000);
    ZEB_test_probe::state(w).poll_by_timer = true;
    press(w, button.constData());
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), interval);
    QCOMPARE(ZEB_test_probe::state(w).get_interval, interval);
    QVERIFY(!ZEB_test_probe::state(w).poll_by_timer);
}

void TestCommands::password_set()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.tcs.answer(get_path, Fake_tcs::ok(good_state("Stopped")));
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral(" k "));
    button(w, "zeb_passwd_set_btn")->click();
    QCOMPARE(ZEB_test_probe::link(w).state().passwd, QStringLiteral("k"));
    QVERIFY(!ZEB_test_probe::link(w).get_reply());

    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("kz"));
    button(w, "zeb_passwd_set_btn")->click();
    QTRY_COMPARE(link.tcs.count(get_path), 1);
    QCOMPARE(link.tcs.requests(get_path).first().query, QByteArray("Pass=kz"));
    QVERIFY(link.wait_state_idle());

    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("xyz"));
    emit edit(w, "zeb_passwd_edt")->editingFinished();
    QTRY_COMPARE(link.tcs.count(get_path), 2);
    QCOMPARE(link.tcs.requests(get_path).at(1).query, QByteArray("Pass=xyz"));
}

void TestCommands::password_peek()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    QLineEdit *field = edit(w, "zeb_passwd_edt");
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    QTest::mousePress(button(w, "zeb_show_pass_btn"), Qt::LeftButton);
    QCOMPARE(field->echoMode(), QLineEdit::Normal);
    QTest::mouseRelease(button(w, "zeb_show_pass_btn"), Qt::LeftButton);
    QCOMPARE(field->echoMode(), QLineEdit::Password);
}

void TestCommands::clear_form()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    edit(w, "zeb_offa_edt")->setText(QStringLiteral("3.5"));
    button(w, "zeb_clear_btn")->click();
    for (const char *name : { "zeb_obj_edt", "zeb_ra_edt", "zeb_decl_edt", "zeb_epoch_edt" })
        QCOMPARE(edit(w, name)->text(), QString());
    QCOMPARE(edit(w, "zeb_offa_edt")->text(), QStringLiteral("0.0"));
    QCOMPARE(edit(w, "zeb_offz_edt")->text(), QStringLiteral("0.0"));
    QCOMPARE(ZEB_test_probe::link(w).net_manager().findChildren<QNetworkReply *>().size(), 0);
}

void TestCommands::one_line_reply()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    ZEB_test_probe::stat_msg(w) = QStringLiteral("stale");
    link.tcs.answer(send_path, Fake_tcs::ok("Object M1 accepted\n"));
    Output_capture out;
    press_held(w, "zeb_send_btn");
    QVERIFY(link.wait_send_idle());
    QCOMPARE(status_text(w), QStringLiteral("Object M1 accepted\n"));
    QCOMPARE(out.out(), QByteArray("Object M1 accepted\n"));
    QVERIFY(ZEB_test_probe::stat_msg(w).isEmpty());
    ZEB_test_probe::show_stat_msg(w);
    QCOMPARE(status_text(w), QString());
}

void TestCommands::state_line_in_reply()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    link.tcs.answer(send_path, Fake_tcs::ok("Pointing M1\nState=Ok\nnote\n"));
    Output_capture out;
    press_held(w, "zeb_slew_btn");
    QVERIFY(link.wait_send_idle());
    QVERIFY(ZEB_test_probe::link(w).state().state_ok);
    QCOMPARE(status_text(w), QStringLiteral("Pointing M1\n"));
    QVERIFY(ZEB_test_probe::stat_msg(w).isEmpty());
    QCOMPARE(out.out(), QByteArray("Pointing M1\nState=Ok\nnote\n"));

    // a bad state line later in the reply takes the good state back
    link.tcs.answer(send_path, Fake_tcs::ok("Stop\nStopping now\nState=Err\n"));
    press_held(w, "zeb_stop_btn");
    QVERIFY(link.wait_send_idle());
    QVERIFY(!ZEB_test_probe::link(w).state().state_ok);
    QCOMPARE(ZEB_test_probe::stat_msg(w), QStringLiteral("Stopping now\n"));
}

void TestCommands::status_chain_timing()
{
    // The one test that lets the bar's timers run, since their timing is what it checks: each line
    // of a command's reply stays ten seconds.
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    link.tcs.answer(send_path, Fake_tcs::ok("Object sent\nPointing starts\n"));
    press_held(w, "zeb_send_btn");
    QVERIFY(link.wait_send_idle());
    QElapsedTimer t;
    t.start();
    QCOMPARE(status_text(w), QStringLiteral("Object sent\n"));
    QTRY_COMPARE_WITH_TIMEOUT(status_text(w), QStringLiteral("Pointing starts\n"), 12000);
    QVERIFY(t.elapsed() >= 9500); // a coarse timer may fire 5 % early
    QTRY_COMPARE_WITH_TIMEOUT(status_text(w), QString(), 12000);
    QVERIFY(t.elapsed() >= 19000);
}

QTEST_MAIN(TestCommands)
#include "test_telescope_commands.moc"
