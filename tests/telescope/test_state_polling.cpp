#include "link_fixture.h"
#include "tests/common/output_capture.h"

#include <QComboBox>
#include <QtTest>

class TestStatePolling : public QObject
{
    Q_OBJECT

private slots:
    void nothing_requested_before_a_host();
    void state_query_data();
    void state_query();
    void one_state_request_in_flight();
    void first_poll_follows_the_host_change();
    void interval_follows_the_replies();
    void label_by_mode_data();
    void label_by_mode();
    void unchanged_mode_leaves_the_label_alone();
    void unknown_word_keeps_the_colours();
    void level_sets_the_buttons_data();
    void level_sets_the_buttons();
    void level_logged_only_on_change();
    void bad_reply_shows_the_unknown_state();
    void transitions_are_logged();
    void get_from_zeb_waits_for_a_good_reply();
    void offsets_fill_the_form();
    void reply_updates_the_telescope_record();
    void coordinates_only_from_a_good_reply();
    void extrapolation_while_slewing();
    void no_extrapolation_when_off();
    void restart_polling_acts_only_while_polling();
    void taken_host_is_used_without_polling();
    void change_with_blanks_and_empty();
    void stop_live_whenever_a_host_is_chosen();
};

void TestStatePolling::nothing_requested_before_a_host()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    button(w, "zeb_get_btn")->click();
    ZEB_test_probe::link(w).poll();
    QVERIFY(!ZEB_test_probe::link(w).get_reply());
    QVERIFY(!ZEB_test_probe::link(w).get_timer()->isActive());
    // no request was even issued
    QCOMPARE(ZEB_test_probe::link(w).net_manager().findChildren<QNetworkReply *>().size(), 0);
}

void TestStatePolling::state_query_data()
{
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<bool>("has_query");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("none") << "" << false << QByteArray();
    QTest::newRow("one character") << "k" << false << QByteArray();
    QTest::newRow("two characters") << "ke" << true << QByteArray("Pass=ke");
    QTest::newRow("blank and plus") << "a +b" << true << QByteArray("Pass=a%20+b");
}

void TestStatePolling::state_query()
{
    QFETCH(QString, passwd);
    QFETCH(bool, has_query);
    QFETCH(QByteArray, query);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    ZEB_test_probe::link(w).set_password(passwd);
    link.tcs.answer(get_path, Fake_tcs::ok(good_state("Stopped")));
    button(w, "zeb_get_btn")->click();
    QTRY_COMPARE(link.tcs.count(get_path), 1);
    const Fake_tcs::Request r = link.tcs.requests().first();
    QCOMPARE(r.has_query, has_query);
    QCOMPARE(r.query, query);
}

void TestStatePolling::one_state_request_in_flight()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.tcs.answer(get_path,
        Fake_tcs::delayed(Fake_tcs::ok(good_state("Stopped", 4, "offA=1.25\noffZ=-2\n")), 300));
    link.tcs.answer(send_path, Fake_tcs::ok("Stopping\n"));
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("abc"));

    button(w, "zeb_get_btn")->click();
    button(w, "zeb_get_offset_btn")->click();
    ZEB_test_probe::link(w).poll();
    QVERIFY(ZEB_test_probe::link(w).state().want_coords);
    QVERIFY(ZEB_test_probe::link(w).state().want_offsets);
    QVERIFY(ZEB_test_probe::state(w).poll_by_timer);
    // the command channel is independent of the state channel
    QMetaObject::invokeMethod(button(w, "zeb_stop_btn"), "clicked");
    QTRY_COMPARE(link.tcs.count(send_path), 1);

    QVERIFY(link.wait_state_idle());
    QCOMPARE(link.tcs.count(get_path), 1);
    // the one reply served every caller
    QCOMPARE(edit(w, "zeb_ra_edt")->text(), QStringLiteral("05:34:31.9"));
    QCOMPARE(edit(w, "zeb_offa_edt")->text(), QStringLiteral("1.3")); // rounds like printf
    QCOMPARE(edit(w, "zeb_offz_edt")->text(), QStringLiteral("-2.0"));
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
}

void TestStatePolling::first_poll_follows_the_host_change()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.tcs.answer(get_path, Fake_tcs::ok(good_state("Stopped")));
    link.choose_host(link.tcs.host());
    QCOMPARE(ZEB_test_probe::link(w).web_host(), link.tcs.host());
    QCOMPARE(status_text(w), "ZEB TCS Web-host: " + link.tcs.host());
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 1000);
    QCOMPARE(link.tcs.requests().size(), 0);

    QElapsedTimer t;
    t.start();
    QTRY_COMPARE(link.tcs.count(get_path), 1);
    QVERIFY(t.elapsed() >= 900);
    QVERIFY(link.wait_state_idle());
    // the mode changed from "Unknown": next poll after 1000 ms again
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 1000);
}

void TestStatePolling::interval_follows_the_replies()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    ZEB_test_probe::state(w).get_interval = 1000;
    const QList<QPair<QByteArray, int>> steps = {
        { good_state("Stopped"), 1000 }, { good_state("Stopped"), 1200 },
        { good_state("Stopped"), 1400 }, { good_state("Pointing"), 1000 },
        { good_state("Pointing"), 1200 },
        { "TelMode=Pointing\n", 1400 }, // bad: no mode-change rule, grows on
        { good_state("Pointing"), 1000 }, // "Unknown" -> "Pointing" again
    };
    for (const auto &step : steps) {
        QVERIFY(link.poll_answered(step.first));
        QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
        QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), step.second);
        QCOMPARE(ZEB_test_probe::state(w).get_interval, step.second);
        QVERIFY(!ZEB_test_probe::state(w).poll_by_timer);
        CHECK_POLLING(w);
        ZEB_test_probe::link(w).get_timer()->start(3600 * 1000); // held back again
    }

    // "Get from ZEB" while polling runs takes the next poll's place: the timer waits for its
    // reply, which re-arms it as a poll's would.
    link.tcs.answer_once(get_path, Fake_tcs::ok(good_state("Tracking")));
    button(w, "zeb_get_btn")->click();
    QVERIFY(!ZEB_test_probe::link(w).get_timer()->isActive());
    CHECK_POLLING(w);
    QVERIFY(link.wait_state_idle());
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 1000); // the mode changed
    CHECK_POLLING(w);
}

void TestStatePolling::label_by_mode_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("back");
    QTest::newRow("Stopped") << QByteArray("Stopped") << "Blue"
                             << "Yellow";
    QTest::newRow("Pointing") << QByteArray("Pointing") << "Yellow"
                              << "Blue";
    QTest::newRow("Tracking") << QByteArray("Tracking") << "Blue"
                              << "LightGreen";
    QTest::newRow("Testing") << QByteArray("Testing") << "Yellow"
                             << "Black";
    QTest::newRow("Off") << QByteArray("Off") << "Blue"
                         << "Red";
}

void TestStatePolling::label_by_mode()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, text);
    QFETCH(QString, back);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state(mode)));
    QLabel *state = label(w, "zeb_state_lab");
    QCOMPARE(state->text(), QString::fromLatin1(mode));
    QCOMPARE(state->palette().color(QPalette::WindowText), QColor(text));
    QCOMPARE(state->palette().color(QPalette::Window), QColor(back));
    QCOMPARE(state->palette().color(QPalette::Inactive, QPalette::Window), QColor(back));
    QCOMPARE(state->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(text));
    QCOMPARE(ZEB_test_probe::link(w).state().shown_mode, QString::fromLatin1(mode));
}

void TestStatePolling::unchanged_mode_leaves_the_label_alone()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    QLabel *state = label(w, "zeb_state_lab");
    state->setText(QStringLiteral("marker"));
    QVERIFY(link.poll_answered(good_state("Tracking")));
    QCOMPARE(state->text(), QStringLiteral("marker"));
    QVERIFY(link.poll_answered(good_state("Stopped")));
    QCOMPARE(state->text(), QStringLiteral("Stopped"));
}

void TestStatePolling::unknown_word_keeps_the_colours()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Manual")));
    QVERIFY(link.poll_answered(good_state("Parking")));
    QLabel *state = label(w, "zeb_state_lab");
    QCOMPARE(state->text(), QStringLiteral("Parking"));
    QCOMPARE(state->palette().color(QPalette::WindowText), QColor("Yellow"));
    QCOMPARE(state->palette().color(QPalette::Window), QColor("Red"));
}

void TestStatePolling::level_sets_the_buttons_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("send");
    QTest::addColumn<bool>("slew");
    QTest::newRow("0 clamps to 1") << 0 << "1" << false << false;
    QTest::newRow("2") << 2 << "2" << true << false;
    QTest::newRow("3") << 3 << "3" << true << false;
    QTest::newRow("4") << 4 << "4" << true << true;
    QTest::newRow("7 clamps to 4") << 7 << "4" << true << true;
}

void TestStatePolling::level_sets_the_buttons()
{
    QFETCH(int, level);
    QFETCH(QString, shown);
    QFETCH(bool, send);
    QFETCH(bool, slew);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    Output_capture out;
    QVERIFY(link.poll_answered(good_state("Stopped", level)));
    QCOMPARE(label(w, "zeb_level_lab")->text(), "Passwd Level = " + shown + " ");
    QVERIFY(out.out().contains("Passwd Level = " + shown.toLatin1() + "\n"));
    const auto style = [](bool on) { return on ? "color: black;" : "color: gray;"; };
    QCOMPARE(button(w, "zeb_send_btn")->isEnabled(), send);
    QCOMPARE(button(w, "zeb_send_btn")->styleSheet(), QString::fromLatin1(style(send)));
    QCOMPARE(button(w, "zeb_slew_btn")->isEnabled(), slew);
    QCOMPARE(button(w, "zeb_slew_btn")->styleSheet(), QString::fromLatin1(style(slew)));
    // Stop is live at every level: the service decides whether the password may stop
    QVERIFY(button(w, "zeb_stop_btn")->isEnabled());
    QCOMPARE(button(w, "zeb_stop_btn")->styleSheet(), QStringLiteral("color: black;"));
}

void TestStatePolling::level_logged_only_on_change()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    Output_capture out;
    QVERIFY(link.poll_answered(good_state("Stopped", 7)));
    QVERIFY(link.poll_answered(good_state("Stopped", 7)));
    QVERIFY(link.poll_answered(good_state("Stopped", 4)));
    QVERIFY(link.poll_answered(good_state("Stopped", 2)));
    const QByteArray log = out.out();
    QCOMPARE(log.count("Passwd Level = "), 2); // 7 shows as 4, so neither 7 again nor 4 is news
    QVERIFY(log.indexOf("Passwd Level = 4\n") >= 0);
    QVERIFY(log.indexOf("Passwd Level = 4\n") < log.indexOf("Passwd Level = 2\n"));
    QCOMPARE(ZEB_test_probe::link(w).state().passwd_level, 2);
}

void TestStatePolling::bad_reply_shows_the_unknown_state()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking", 4)));
    // The host's notice has had its time; a command reply's second line is still queued.
    ZEB_test_probe::show_stat_msg(w);
    ZEB_test_probe::stat_msg(w) = QStringLiteral("queued");

    QVERIFY(link.poll_answered("Service busy\nTelMode=Tracking\nLevel=4\n"));
    QLabel *state = label(w, "zeb_state_lab");
    QCOMPARE(state->text(), QStringLiteral("Unknown"));
    QCOMPARE(state->palette().color(QPalette::WindowText), QColor("Black"));
    QCOMPARE(state->palette().color(QPalette::Window), QColor("Lightgray"));
    QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Passwd Level = ? "));
    QCOMPARE(ZEB_test_probe::link(w).state().passwd_level, 0);
    for (const char *name : { "zeb_send_btn", "zeb_slew_btn" }) {
        QVERIFY(!button(w, name)->isEnabled());
        QCOMPARE(button(w, name)->styleSheet(), QStringLiteral("color: gray;"));
    }
    QVERIFY(button(w, "zeb_stop_btn")->isEnabled()); // never greyed while a host is chosen
    QCOMPARE(status_text(w), QStringLiteral("Service busy"));
    // A routine message never drops what the observer is still to read.
    QCOMPARE(ZEB_test_probe::stat_msg(w), QStringLiteral("queued"));
    ZEB_test_probe::show_stat_msg(w); // what the bar does when the message's time is up
    QCOMPARE(status_text(w), QStringLiteral("queued"));
    ZEB_test_probe::show_stat_msg(w);
    QCOMPARE(status_text(w), QString());

    // an empty reply shows the generic text
    QVERIFY(link.poll_answered(QByteArray()));
    QCOMPARE(status_text(w), QStringLiteral("State=Err"));
}

void TestStatePolling::transitions_are_logged()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    Output_capture out;
    QVERIFY(link.poll_answered(good_state("Stopped")));
    QVERIFY(out.out().endsWith("ZEB read Ok! \n"));
    QVERIFY(link.poll_answered(good_state("Stopped")));
    QCOMPARE(out.out().count("ZEB read Ok! "), 1);

    const int before = out.out().size();
    QVERIFY(link.poll_answered("Stime=3\nNo state here\n"));
    const QByteArray lines = out.out().mid(before);
    // the estimate from the clock replaces the reply's sidereal time before it is written
    // and the level turns "?" in the log as in the window
    QVERIFY2(QRegularExpression(QStringLiteral("^stime=\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\n"
                                               "Stime=3\\nPasswd Level = \\?\\n$"))
                 .match(QString::fromLatin1(lines))
                 .hasMatch(),
        lines.constData());
    QVERIFY(link.poll_answered("Stime=3\n"));
    QCOMPARE(out.out().size(), before + lines.size()); // a repeated bad reply writes nothing
    QVERIFY(link.poll_answered(good_state("Stopped")));
    QCOMPARE(out.out().count("ZEB read Ok! "), 2);
    Q_UNUSED(w);
}

void TestStatePolling::get_from_zeb_waits_for_a_good_reply()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    edit(w, "zeb_obj_edt")->setText(QStringLiteral("M1"));
    edit(w, "zeb_epoch_edt")->setText(QStringLiteral("1950.0"));
    link.tcs.answer_once(get_path, Fake_tcs::ok("ra2000=01:02:03.4\nState=Err\n"));
    button(w, "zeb_get_btn")->click();
    QVERIFY(link.wait_state_idle());
    QCOMPARE(edit(w, "zeb_obj_edt")->text(), QStringLiteral("M1"));
    QCOMPARE(edit(w, "zeb_ra_edt")->text(), QStringLiteral("00:00:00.00"));
    QVERIFY(ZEB_test_probe::link(w).state().want_coords);

    // the next good reply, whoever asked for it, fills the form
    QVERIFY(link.poll_answered(good_state("Tracking")));
    QCOMPARE(edit(w, "zeb_obj_edt")->text(), QString());
    QCOMPARE(edit(w, "zeb_ra_edt")->text(), QStringLiteral("05:34:31.9"));
    QCOMPARE(edit(w, "zeb_decl_edt")->text(), QStringLiteral("+22:00:52.0"));
    QCOMPARE(edit(w, "zeb_epoch_edt")->text(), QStringLiteral("2000.0"));
    QVERIFY(!ZEB_test_probe::link(w).state().want_coords);
}

void TestStatePolling::offsets_fill_the_form()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.tcs.answer_once(
        get_path, Fake_tcs::ok(good_state("Tracking", 4, "offA=12.34\noffZ=-0.46\n")));
    button(w, "zeb_get_offset_btn")->click();
    QVERIFY(link.wait_state_idle());
    QCOMPARE(edit(w, "zeb_offa_edt")->text(), QStringLiteral("12.3"));
    QCOMPARE(edit(w, "zeb_offz_edt")->text(), QStringLiteral("-0.5"));
    QCOMPARE(edit(w, "zeb_ra_edt")->text(), QStringLiteral("00:00:00.00")); // not asked for
    // not asked for again: a later reply leaves the fields alone
    edit(w, "zeb_offa_edt")->setText(QStringLiteral("7"));
    QVERIFY(link.poll_answered(good_state("Tracking", 4, "offA=1\n")));
    QCOMPARE(edit(w, "zeb_offa_edt")->text(), QStringLiteral("7"));
}

void TestStatePolling::reply_updates_the_telescope_record()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered("Stime=25.5\nA=1.5\nZ=30\nra2000=01:00:00\ndec2000=-10:30:00\n"
                               "TelMode=Stopped\nState=Ok\n"));
    const ZEB_object *t = ZEB_test_probe::telescope(w);
    QCOMPARE(sidereal_time, 5400.0);
    QCOMPARE(t->azimuth, 5400.0);
    QCOMPARE(t->zenith_dist, 108000.0);
    QCOMPARE(t->ra, 3600.0);
    QCOMPARE(t->dec, -37800.0);
    QVERIFY(!t->empty);

    // lines that are missing leave what the last reply said
    QVERIFY(link.poll_answered("TelMode=Stopped\nState=Ok\n"));
    QCOMPARE(t->azimuth, 5400.0);
    QCOMPARE(ZEB_test_probe::link(w).state().position.tel_z, 108000.0);
}

void TestStatePolling::coordinates_only_from_a_good_reply()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    ZEB_test_probe::link(w).get_timer()->stop();
    // Coordinates in a reply that does not say its state is good are not the telescope's.
    QVERIFY(link.poll_answered("Level=4\nra2000=01:00:00.0\ndec2000=-10:00:00.0\n"));
    ZEB_test_probe::link(w).get_timer()->stop();
    link.tcs.answer_once(get_path, Fake_tcs::ok("Level=4\nTelMode=Tracking\nState=Ok\n"));
    button(w, "zeb_get_btn")->click();
    QVERIFY(link.wait_state_idle());
    QCOMPARE(edit(w, "zeb_ra_edt")->text(), QStringLiteral("05:34:31.9"));
    QCOMPARE(edit(w, "zeb_decl_edt")->text(), QStringLiteral("+22:00:52.0"));
    const ZEB_object *t = ZEB_test_probe::telescope(w);
    QCOMPARE(t->ra, ra_from_text(QStringLiteral("05:34:31.9")));
    QCOMPARE(t->dec, dec_from_text(QStringLiteral("+22:00:52.0")));
}

void TestStatePolling::extrapolation_while_slewing()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered("A=1\nZ=2\nVA=15\nVZ=-12\nTelMode=Tracking\nState=Ok\n"));
    QTimer *view = ZEB_test_probe::link(w).view_timer();
    QVERIFY(view->isActive());
    QCOMPARE(view->interval(), 500);

    view->stop();
    QTRY_VERIFY(ZEB_test_probe::state_age(w).elapsed() >= 100); // the record has something to move
    const double before = ZEB_test_probe::state_age(w).elapsed() / 1000.0;
    ZEB_test_probe::link(w).view_tick();
    const double after = ZEB_test_probe::state_age(w).elapsed() / 1000.0;
    const ZEB_object *t = ZEB_test_probe::telescope(w);
    QVERIFY(t->azimuth >= 3600 + 15 * before && t->azimuth <= 3600 + 15 * after);
    QVERIFY(t->zenith_dist <= 7200 - 12 * before && t->zenith_dist >= 7200 - 12 * after);
    QVERIFY(view->isActive()); // re-armed

    QVERIFY(link.poll_answered("A=1\nZ=2\nVA=15\nVZ=-12\nTelMode=Stopped\nState=Ok\n"));
    view->stop();
    ZEB_test_probe::link(w).view_tick();
    QVERIFY(!view->isActive());
    QCOMPARE(t->azimuth, 3600.0);
}

void TestStatePolling::no_extrapolation_when_off()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered("VA=100\nVZ=100\nTelMode=Off\nState=Ok\n"));
    QVERIFY(!ZEB_test_probe::link(w).view_timer()->isActive());
    QVERIFY(link.poll_answered("VA=10\nVZ=-10\nTelMode=Pointing\nState=Ok\n"));
    QVERIFY(!ZEB_test_probe::link(w).view_timer()->isActive());
}

void TestStatePolling::restart_polling_acts_only_while_polling()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QTimer *timer = ZEB_test_probe::link(w).get_timer();
    timer->stop(); // as while a poll is in flight
    ZEB_test_probe::link(w).restart_polling(600);
    QVERIFY(!timer->isActive());

    timer->start(25000);
    ZEB_test_probe::state(w).get_interval = 25000;
    ZEB_test_probe::state(w).poll_by_timer = true;
    ZEB_test_probe::link(w).restart_polling(600);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 600);
    QCOMPARE(ZEB_test_probe::state(w).get_interval, 600);
    QVERIFY(!ZEB_test_probe::state(w).poll_by_timer);
}

void TestStatePolling::taken_host_is_used_without_polling()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    auto *box = widget<QComboBox>(w, "zeb_host_cb");
    box->addItem(QStringLiteral("first.invalid"));
    box->addItem(link.tcs.host());
    QVERIFY(!button(w, "zeb_host_btn")->isEnabled());
    // Passing over an entry only fills the field.
    QMetaObject::invokeMethod(box, "textHighlighted", Q_ARG(QString, box->itemText(1)));
    QCOMPARE(edit(w, "zeb_host_edt")->text(), link.tcs.host());
    QVERIFY(button(w, "zeb_host_btn")->isEnabled());
    QCOMPARE(button(w, "zeb_host_btn")->styleSheet(), QStringLiteral("color: black;"));
    QCOMPARE(ZEB_test_probe::link(w).web_host(), QString());
    button(w, "zeb_get_btn")->click();
    QVERIFY(!ZEB_test_probe::link(w).get_reply());

    // Taking it (a click or Return on it) makes it the web host; polling is not started.
    QMetaObject::invokeMethod(box, "textActivated", Q_ARG(QString, box->itemText(1)));
    QCOMPARE(ZEB_test_probe::link(w).web_host(), link.tcs.host());
    QVERIFY(!ZEB_test_probe::link(w).get_timer()->isActive());

    link.tcs.answer(get_path, Fake_tcs::ok(good_state("Stopped")));
    button(w, "zeb_get_btn")->click();
    QTRY_COMPARE(link.tcs.count(get_path), 1);
    QVERIFY(link.wait_state_idle());
    QVERIFY(!ZEB_test_probe::link(w).get_timer()->isActive());
}

void TestStatePolling::change_with_blanks_and_empty()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.choose_host("  " + link.tcs.host() + "  ");
    QCOMPARE(ZEB_test_probe::link(w).web_host(), link.tcs.host());
    QCOMPARE(status_text(w), "ZEB TCS Web-host: " + link.tcs.host());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 1000);
    ZEB_test_probe::link(w).get_timer()->stop();

    w.statusBar()->clearMessage();
    link.choose_host(QStringLiteral("   "));
    QCOMPARE(ZEB_test_probe::link(w).web_host(), QString());
    QCOMPARE(status_text(w), QString());
    QVERIFY(!ZEB_test_probe::link(w).get_timer()->isActive());
    button(w, "zeb_get_btn")->click();
    QVERIFY(!ZEB_test_probe::link(w).get_reply());
}

void TestStatePolling::stop_live_whenever_a_host_is_chosen()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    QPushButton *stop = button(w, "zeb_stop_btn");
    QVERIFY(!stop->isEnabled()); // no host: nothing to stop
    link.connect_quietly();
    QVERIFY(stop->isEnabled()); // level not known yet
    QCOMPARE(stop->styleSheet(), QStringLiteral("color: black;"));
    QVERIFY(link.poll_answered(good_state("Tracking", 1)));
    QVERIFY(stop->isEnabled());
    QVERIFY(!button(w, "zeb_slew_btn")->isEnabled());
    QVERIFY(link.poll_answered("Busy\n"));
    QVERIFY(stop->isEnabled());
    link.tcs.answer_once(get_path, Fake_tcs::status(500, "Internal Server Error"));
    ZEB_test_probe::link(w).poll();
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(stop->isEnabled());
    QVERIFY(link.wait_settled());
    link.choose_host(QString()); // requests stop: nothing to stop
    QVERIFY(!stop->isEnabled());
    QCOMPARE(stop->styleSheet(), QStringLiteral("color: gray;"));
}

QTEST_MAIN(TestStatePolling)
#include "test_state_polling.moc"
