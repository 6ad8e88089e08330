/*
 * Presses the window's command, password and clear buttons against a scripted fake service and
 * checks the query on the wire, the status bar, the output streams and the polling timer. Each
 * test owns a Link, which holds both the window and the fake service; tests that need a host call
 * connect_quietly() before they touch the form. A reply is scripted before the press that triggers
 * it, and wait_send_idle() comes before anything that depends on that reply. State the window does
 * not show is read, and sometimes planted, through ZEB_test_probe.
 */
#include "link_fixture.h"
#include "tests/common/output_capture.h"

#include <QtTest>

namespace {

// Fills the form so that no check refuses it; a test then overwrites just the fields it is about.
// It also sets the global sidereal_time, in seconds: 5.5 h is 19800 s, close to M1's R.A. of 5 h
// 34 min, hence the position near the meridian.
void fill_m1(ZEB_Obj_List &w)
{
    edit(w, "zeb_obj_edt")->setText(QStringLiteral("M1"));
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("05:34:31.9"));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("+22:00:52"));
    edit(w, "zeb_epoch_edt")->setText(QStringLiteral("2000.0"));
    // Offsets of 0.0 leave no offA or offZ in the expected queries, while 0.1 and -1 in
    // form_texts_are_simplified do appear.
    edit(w, "zeb_offa_edt")->setText(QStringLiteral("0.0"));
    edit(w, "zeb_offz_edt")->setText(QStringLiteral("0.0"));
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("abc"));
    // M1 near the meridian, 21.6 degrees from the zenith: Send and Point goes out without asking.
    sidereal_time = 5.5 * 3600;
}

// The command buttons are disabled until a level allows them; the slots themselves do not look.
void press(ZEB_Obj_List &w, const char *name)
{
    // Emits the signal by name, because click() does nothing on a disabled button. The call is
    // made directly in this thread, so callers can check the slot's effects as soon as press()
    // returns.
    QMetaObject::invokeMethod(button(w, name), "clicked");
}

} // namespace

// Qt Test runs the private slots in the order declared here and pairs a test with its rows by the
// _data suffix, so both names must change together.
class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void commands_on_the_wire_data();
    void commands_on_the_wire();
    void form_texts_are_simplified();
    void refusals_data();
    void refusals();
    void nothing_without_a_host();
    void one_command_in_flight();
    void commands_speed_up_polling_data();
    void commands_speed_up_polling();
    void password_set();
    void password_peek();
    void clear_form();
    void one_line_reply();
    void state_line_in_reply();
    void status_chain_timing();
};

// The queries are compared byte for byte, so field order and escaping count: the space in Mess
// becomes %20, while the colons and the plus sign go out as they are.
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
    // The form is filled for this row too, yet Stop carries nothing from it but the password.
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
    press(w, button.constData());
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QCOMPARE(link.tcs.requests(send_path).first().query, query);
    QVERIFY(link.wait_send_idle());
    // A command alone must not cause a state request: polling was never started here.
    QCOMPARE(link.tcs.count(get_path), 0);
    // The password travels in the query and must not be echoed to either stream.
    QVERIFY(!out.out().contains("abc"));
    QVERIFY(!out.err().contains("abc"));
}

// Spaces at the ends are dropped and inner runs shrink to one: "  ab  c " becomes "ab c", sent as
// ab%20c. The empty object name and the epoch "J2000" leave no Name or Epoch field in the query at
// all.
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
    press(w, "zeb_send_btn");
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QCOMPARE(link.tcs.requests(send_path).first().query,
        QByteArray("Pass=ab%20c&RA=12:30:00&Dec=-05:10:00&offA=0.1&offZ=-1"
                   "&Mess=from%20ZEB_Obj_List&Cmd=Send"));
    // The window keeps the simplified password, not the text as typed.
    QCOMPARE(ZEB_test_probe::passwd(w), QStringLiteral("ab c"));
}

void TestCommands::refusals_data()
{
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("log");
    // The single space simplifies to nothing, so it counts as an empty password.
    QTest::newRow("empty password") << " "
                                    << "05:34:31.9"
                                    << "+22:00:52"
                                    << "Empty ZEB password!" << QByteArray("Empty ZEB password!\n");
    // The log quotes the simplified text, 5:34 without its outer spaces, while the status bar
    // gives no value.
    QTest::newRow("R.A. of two fields")
        << "abc"
        << " 5:34 "
        << "+22:00:52"
        << "Wrong or Empty R.A.!" << QByteArray("Wrong or Empty R.A. <5:34>\n");
    QTest::newRow("Decl. of two fields")
        << "abc"
        << "05:34:31.9"
        << "-22:00"
        << "Wrong or Empty Decl." << QByteArray("Wrong or Empty Decl. <-22:00>\n");
    // R.A. is checked before Decl. and the first failure ends the checks, so y is never mentioned.
    QTest::newRow("both wrong, R.A. told")
        << "abc"
        << "x"
        << "y"
        << "Wrong or Empty R.A.!" << QByteArray("Wrong or Empty R.A. <x>\n");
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
    // 20 s is too long to fire during the test and differs from 1000, so the change of interval
    // checked below must come from the press.
    ZEB_test_probe::get_timer(w)->start(20000);
    Output_capture out;
    press(w, "zeb_send_btn");
    QCOMPARE(status_text(w), status);
    QCOMPARE(out.err(), log);
    QVERIFY(!ZEB_test_probe::send_reply(w));
    QCOMPARE(edit(w, "zeb_ra_edt")->text(), ra); // the form stays as typed
    // refused or not, the command still hurries the next poll
    QCOMPARE(ZEB_test_probe::get_timer(w)->interval(), 1000);
    // Lets the event loop run, so that a request sent by mistake would have time to arrive before
    // the count of zero is checked.
    QTest::qWait(50);
    QCOMPARE(link.tcs.requests().size(), 0);
}

// The password is emptied as well: were it checked before the host, "Empty ZEB password!" would
// appear. The empty status and log show that the missing host ends the slot first.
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

void TestCommands::one_command_in_flight()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    // The 300 ms delay keeps the Send unanswered while the two other buttons are pressed.
    link.tcs.answer(send_path, Fake_tcs::delayed(Fake_tcs::ok("Ok\n"), 300));
    press(w, "zeb_send_btn");
    QVERIFY(ZEB_test_probe::send_reply(w));

    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("second"));
    press(w, "zeb_stop_btn");
    QCOMPARE(ZEB_test_probe::passwd(w), QStringLiteral("abc")); // Stop does not take it
    edit(w, "zeb_passwd_edt")->clear();
    Output_capture out;
    press(w, "zeb_slew_btn");
    QCOMPARE(ZEB_test_probe::passwd(w), QString()); // Send and Point does, then gives up
    QCOMPARE(out.err(), QByteArray()); // silently: no "Empty ZEB password!"
    QVERIFY(link.wait_send_idle());
    // Counted once the link is idle: neither Stop nor Send and Point was queued behind the Send.
    QCOMPARE(link.tcs.count(send_path), 1);
}

void TestCommands::commands_speed_up_polling_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("interval");
    QTest::newRow("send") << QByteArray("zeb_send_btn") << 1000;
    QTest::newRow("send and point") << QByteArray("zeb_slew_btn") << 600;
    QTest::newRow("stop") << QByteArray("zeb_stop_btn") << 600;
}

// Presses twice: first with the timer stopped, which a command must not start, then with it
// running, which a command must hurry.
void TestCommands::commands_speed_up_polling()
{
    QFETCH(QByteArray, button);
    QFETCH(int, interval);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    link.tcs.answer(send_path, Fake_tcs::ok("Ok\n"));
    press(w, button.constData());
    QVERIFY(!ZEB_test_probe::get_timer(w)->isActive()); // polling off: stays off

    // The first command has to be finished, or the second press would meet a command still in
    // flight.
    QVERIFY(link.wait_send_idle());
    // Starts well above both expected intervals, 1000 and 600 ms, so that the shortening shows.
    ZEB_test_probe::get_timer(w)->start(15000);
    // Planted as true so that the check at the end proves the command clears it.
    ZEB_test_probe::poll_by_timer(w) = true;
    press(w, button.constData());
    QVERIFY(ZEB_test_probe::get_timer(w)->isActive());
    QCOMPARE(ZEB_test_probe::get_timer(w)->interval(), interval);
    QCOMPARE(ZEB_test_probe::get_interval(w), interval);
    QVERIFY(!ZEB_test_probe::poll_by_timer(w));
}

// The one-letter password k is stored but triggers no state request, while kz and xyz each trigger
// one. The button and the field's editingFinished signal both lead there.
void TestCommands::password_set()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.tcs.answer(get_path, Fake_tcs::ok(good_state("Stopped")));
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral(" k "));
    button(w, "zeb_passwd_set_btn")->click();
    QCOMPARE(ZEB_test_probe::passwd(w), QStringLiteral("k"));
    QVERIFY(!ZEB_test_probe::get_reply(w));

    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("kz"));
    button(w, "zeb_passwd_set_btn")->click();
    QTRY_COMPARE(link.tcs.count(get_path), 1);
    QCOMPARE(link.tcs.requests(get_path).first().query, QByteArray("Pass=kz"));
    QVERIFY(link.wait_state_idle());

    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("xyz"));
    // setText() does not emit editingFinished, so the test emits it in place of the Enter key.
    emit edit(w, "zeb_passwd_edt")->editingFinished();
    QTRY_COMPARE(link.tcs.count(get_path), 2);
    QCOMPARE(link.tcs.requests(get_path).at(1).query, QByteArray("Pass=xyz"));
}

// Press and release are sent separately, since the password is readable only while the button is
// held down. No host is needed.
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
    // fill_m1() leaves the offsets at 0.0 already, so a different value is needed to see the
    // reset.
    edit(w, "zeb_offa_edt")->setText(QStringLiteral("3.5"));
    button(w, "zeb_clear_btn")->click();
    for (const char *name : { "zeb_obj_edt", "zeb_ra_edt", "zeb_decl_edt", "zeb_epoch_edt" })
        QCOMPARE(edit(w, name)->text(), QString());
    // Offsets return to 0.0 and not to empty text, unlike the four fields above.
    QCOMPARE(edit(w, "zeb_offa_edt")->text(), QStringLiteral("0.0"));
    QCOMPARE(edit(w, "zeb_offz_edt")->text(), QStringLiteral("0.0"));
    QTest::qWait(50);
    QCOMPARE(link.tcs.requests().size(), 0);
}

void TestCommands::one_line_reply()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    // A leftover second line from an earlier reply; a reply of one line must clear it, or it would
    // be shown next.
    ZEB_test_probe::stat_msg(w) = QStringLiteral("stale");
    link.tcs.answer(send_path, Fake_tcs::ok("Object M1 accepted\n"));
    Output_capture out;
    press(w, "zeb_send_btn");
    QVERIFY(link.wait_send_idle());
    QCOMPARE(status_text(w), QStringLiteral("Object M1 accepted\n"));
    QCOMPARE(out.out(), QByteArray("Object M1 accepted\n"));
    QVERIFY(ZEB_test_probe::stat_msg(w).isEmpty());
    // Called directly instead of waiting for the delayed call; with nothing stored it empties the
    // status bar.
    ZEB_test_probe::show_stat_msg(w);
    QCOMPARE(status_text(w), QString());
}

void TestCommands::state_line_in_reply()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    // The first line goes to the status bar, and State=Ok only sets the state. The text after the
    // state line is not kept for the status bar, but standard output still gets the whole reply.
    link.tcs.answer(send_path, Fake_tcs::ok("Pointing M1\nState=Ok\nnote\n"));
    Output_capture out;
    press(w, "zeb_slew_btn");
    QVERIFY(link.wait_send_idle());
    QVERIFY(ZEB_test_probe::state_ok(w));
    QCOMPARE(status_text(w), QStringLiteral("Pointing M1\n"));
    QVERIFY(ZEB_test_probe::stat_msg(w).isEmpty());
    QCOMPARE(out.out(), QByteArray("Pointing M1\nState=Ok\nnote\n"));

    // a bad state line later in the reply takes the good state back
    link.tcs.answer(send_path, Fake_tcs::ok("Stop\nStopping now\nState=Err\n"));
    press(w, "zeb_stop_btn");
    QVERIFY(link.wait_send_idle());
    QVERIFY(!ZEB_test_probe::state_ok(w));
    // This line stands before the state line, so unlike "note" above it is kept as the next
    // message.
    QCOMPARE(ZEB_test_probe::stat_msg(w), QStringLiteral("Stopping now\n"));
}

void TestCommands::status_chain_timing()
{
    // The one test that lets the 3000 ms calls run, since their timing is what it checks.
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    fill_m1(w);
    link.tcs.answer(send_path, Fake_tcs::ok("Object sent\nPointing starts\n"));
    press(w, "zeb_send_btn");
    QVERIFY(link.wait_send_idle());
    // Started after the reply is handled, so the first line has already been up for a moment and
    // the measured times come out slightly short.
    QElapsedTimer t;
    t.start();
    QCOMPARE(status_text(w), QStringLiteral("Object sent\n"));
    QTRY_COMPARE_WITH_TIMEOUT(status_text(w), QStringLiteral("Pointing starts\n"), 4000);
    // 5 % early makes 2850 ms; the other 150 ms allow for the late start of the clock.
    QVERIFY(t.elapsed() >= 2700); // a coarse timer may fire 5 % early
    QTRY_COMPARE_WITH_TIMEOUT(status_text(w), QString(), 4000);
    // Two waits in a row, so twice 2700 ms.
    QVERIFY(t.elapsed() >= 5400);
}

// The test class is declared in a .cpp file, so its moc output has to be included at the end,
// after the class.
QTEST_MAIN(TestCommands)
#include "test_commands.moc"
