// The telescope link under each fault that a night on a flaky network can bring, seen as the
// observer sees it: the state label, the level, the status bar and the warning box; what goes to
// standard output and standard error; how polling goes on. After each fault the service comes
// back, and the next poll must bring the display back with it. Every request carries the
// password, which must show nowhere.

#include "link_fixture.h"
#include "telescope/replies.h"
#include "tests/common/output_capture.h"

#ifdef ZEB_FAULTS_WITH_SIM
#include "tests/tools/sim_server.h"
#endif

#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString secret = QStringLiteral("s3cret");
const QString unresolvable_host = QStringLiteral("zeb-tcs.invalid"); // a reserved name

enum class Fault {
    refused,
    host_not_found,
    status_404,
    status_500,
    never_ends,
    trickles,
    closed_mid_reply,
    over_1_mib,
    nul_bytes,
    invalid_utf8,
    long_line,
    long_mode_word,
    crlf,
    no_state_line,
    redirect_302,
    no_content_204,
    gzip_reply,
    deflate_reply,
    shorter_than_announced,
};

template <int N>
QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1); // NUL bytes inside included
}

// Sets the fault up so that the next state request meets it.
void inflict(Link &link, Fault fault)
{
    ZEB_Obj_List &w = link.win();
    Fake_tcs &tcs = link.tcs;
    switch (fault) {
    case Fault::refused:
        tcs.stop_listening();
        break;
    case Fault::host_not_found:
        link.choose_host(unresolvable_host);
        ZEB_test_probe::show_stat_msg(w); // the host's notice has had its time
        break;
    case Fault::status_404:
        tcs.answer_once(get_path, Fake_tcs::status(404, "Not Found", "No such program\n"));
        break;
    case Fault::status_500:
        // An error page that echoes the request; it is never read.
        tcs.answer_once(
            get_path, Fake_tcs::status(500, "Internal Server Error", "Pass=" + secret.toUtf8()));
        break;
    case Fault::never_ends:
        // The headers, then silence for an hour; the transfer time-out is left at its 10 s.
        ZEB_test_probe::link(w).set_request_deadline(400);
        tcs.answer_once(get_path, Fake_tcs::trickle(good_state("Tracking"), 3600 * 1000));
        break;
    case Fault::trickles:
        // A byte a second keeps resetting the inactivity time-out, which alone would wait for ever.
        ZEB_test_probe::link(w).set_transfer_timeout(1800);
        ZEB_test_probe::link(w).set_request_deadline(3000);
        tcs.answer_once(get_path, Fake_tcs::trickle(good_state("Tracking"), 1000));
        break;
    case Fault::closed_mid_reply:
        tcs.answer_once(get_path, Fake_tcs::cut("Level=4\nTelMode=Tracking\nSta"));
        break;
    case Fault::over_1_mib:
        tcs.answer_once(get_path, Fake_tcs::stream(2 << 20, false));
        break;
    case Fault::nul_bytes:
        tcs.answer_once(get_path,
            Fake_tcs::ok(bytes("Level=4\0\0\n\0\0\0\nTelMode=Tracking\0Pointing\nState=Ok\0no\n")));
        break;
    case Fault::invalid_utf8:
        tcs.answer_once(get_path, Fake_tcs::ok(good_state("Track\xffing")));
        break;
    case Fault::long_line:
        tcs.answer_once(
            get_path, Fake_tcs::ok(QByteArray(100 * 1024, 'x') + '\n' + good_state("Tracking")));
        break;
    case Fault::long_mode_word:
        tcs.answer_once(get_path, Fake_tcs::ok(good_state(QByteArray(100 * 1024, 'W'))));
        break;
    case Fault::crlf:
        tcs.answer_once(get_path, Fake_tcs::ok(good_state("Tracking").replace("\n", "\r\n")));
        break;
    case Fault::no_state_line:
        tcs.answer_once(get_path, Fake_tcs::ok("Service starting\nLevel=4\nTelMode=Tracking\n"));
        break;
    case Fault::redirect_302:
        // A body that would read as a good state; it is never read.
        tcs.answer_once(get_path,
            Fake_tcs::with_header(Fake_tcs::status(302, "Found", good_state("Tracking")),
                "Location", "http://elsewhere.invalid/"));
        break;
    case Fault::no_content_204:
        tcs.answer_once(get_path, Fake_tcs::status(204, "No Content"));
        break;
    case Fault::shorter_than_announced:
        tcs.answer_once(get_path, Fake_tcs::chunked_short(good_state("Tracking")));
        break;
    case Fault::gzip_reply:
    case Fault::deflate_reply:
        // The bytes do not matter: the header alone refuses the reply.
        tcs.answer_once(get_path,
            Fake_tcs::with_header(Fake_tcs::ok(QByteArray(64, '\x1f')), "Content-Encoding",
                fault == Fault::gzip_reply ? "gzip" : "deflate"));
        break;
    }
}

// The service comes back, as it does at night: the same port listens again, or the observer
// types the right host and presses "Change".
bool lift(Link &link, Fault fault)
{
    if (fault == Fault::refused)
        return link.tcs.listen_again();
    if (fault == Fault::host_not_found)
        link.choose_host(link.tcs.host());
    return true;
}

// What the polling timer's time-out does, without the wait; false when the timer was not armed.
bool fire_poll(ZEB_Obj_List &w)
{
    QTimer *timer = ZEB_test_probe::link(w).get_timer();
    if (!timer->isActive())
        return false;
    timer->stop();
    ZEB_test_probe::link(w).poll();
    return true;
}

QString colours(const QString &text, const QString &back)
{
    return QColor(text).name() + " on " + QColor(back).name();
}

QString colours_of(QLabel *l)
{
    return l->palette().color(QPalette::WindowText).name() + " on "
        + l->palette().color(QPalette::Window).name();
}

// Standard output with the sidereal time, which moves with the clock, checked for its shape.
QByteArray masked_stime(const QByteArray &out)
{
    QString text = QString::fromUtf8(out);
    text.replace(QRegularExpression(QStringLiteral("^stime=\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\n")),
        QStringLiteral("stime=%stime\n"));
    return text.toUtf8();
}

bool any_contains(const QSignalSpy &messages, const QString &text)
{
    for (const QVariantList &message : messages) {
        if (message.first().toString().contains(text))
            return true;
    }
    return false;
}

bool any_shows(const QSignalSpy &messages, const QString &text)
{
    for (const QVariantList &message : messages) {
        if (message.first().toString() == text)
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestFaultMatrix : public QObject
{
    Q_OBJECT

private slots:
    void state_faults_data();
    void state_faults();
    void command_error_under_a_timer_poll();
    void command_errors_with_polling_armed();
    void stop_past_a_slow_command();
    void simulator_faults_data();
    void simulator_faults();
};

void TestFaultMatrix::state_faults_data()
{
    // box: the warning box's text and the error string, empty when there is no error. %url is
    // the state program's URL without its query. status: the status bar when all is done.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("word"); // the log's word for the fault
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("state_colours");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("next_poll_ms");
    QTest::addColumn<int>("ends_at_ms"); // the deadline that ends the reply, 0 for none

    const QString unknown = colours("Black", "Lightgray");
    const QString tracking = colours("Blue", "LightGreen");
    const QString stopped = colours("Blue", "Yellow");
    const QString no_level = QStringLiteral("Passwd Level = ? ");
    const QString level_4 = QStringLiteral("Passwd Level = 4 ");
    const QString unchanged = QString(); // the host's notice has had its time; nothing new
    const QString timed_out = QStringLiteral("Request timed out: %url");
    const QByteArray canceled = "time-out";
    // The level turns "?" in the log as in the window.
    const QByteArray level_gone = "Passwd Level = ?\n";

    QTest::newRow("connection refused")
        << Fault::refused << QByteArray("connection refused")
        << "Connection refused: Connection refused"
        << "Connection refused: Connection refused"
        << "Unknown" << unknown << no_level << level_gone << 60000 << 0;
    QTest::newRow("host not found") << Fault::host_not_found << QByteArray("host not found")
                                    << "Host not found: Host " + unresolvable_host + " not found"
                                    << "Host not found: Host " + unresolvable_host + " not found"
                                    << "Unknown" << unknown << no_level << level_gone << 60000 << 0;
    QTest::newRow("404 with the password")
        << Fault::status_404 << QByteArray("HTTP 404")
        << "HTTP 404: Error transferring %url - server replied: Not Found"
        << "HTTP 404: Error transferring %url - server replied: Not Found"
        << "Unknown" << unknown << no_level << level_gone << 60000 << 0;
    QTest::newRow("500 with the password")
        << Fault::status_500 << QByteArray("HTTP 500")
        << "HTTP 500: Error transferring %url - server replied: Internal Server Error"
        << "HTTP 500: Error transferring %url - server replied: Internal Server Error"
        << "Unknown" << unknown << no_level << level_gone << 60000 << 0;
    QTest::newRow("reply never ends")
        << Fault::never_ends << canceled << timed_out << timed_out << "Unknown" << unknown
        << no_level << level_gone << 60000 << 400;
    QTest::newRow("a byte a second")
        << Fault::trickles << canceled << timed_out << timed_out << "Unknown" << unknown << no_level
        << level_gone << 60000 << 3000;
    QTest::newRow("closed mid-reply")
        << Fault::closed_mid_reply << QByteArray("connection closed")
        << "Connection closed: Connection closed"
        << "Connection closed: Connection closed"
        << "Unknown" << unknown << no_level << level_gone << 60000 << 0;
    QTest::newRow("over 1 MiB") << Fault::over_1_mib << QByteArray("reply too large")
                                << "Reply too large (over 1 MiB): %url"
                                << "Reply too large (over 1 MiB): %url"
                                << "Unknown" << unknown << no_level << level_gone << 60000 << 0;
    // Finished without an error from the toolkit, but short of its announced length.
    QTest::newRow("shorter than announced")
        << Fault::shorter_than_announced << QByteArray("connection closed") << "Connection closed"
        << "Connection closed"
        << "Unknown" << unknown << no_level << level_gone << 60000 << 0;
    // Not 200: never read, whatever the body says.
    QTest::newRow("302 with a good state as body")
        << Fault::redirect_302 << QByteArray("HTTP 302") << "Server replied 302 Found: %url"
        << "Server replied 302 Found: %url"
        << "Unknown" << unknown << no_level << level_gone << 60000 << 0;
    QTest::newRow("204") << Fault::no_content_204 << QByteArray("HTTP 204")
                         << "Server replied 204 No Content: %url"
                         << "Server replied 204 No Content: %url"
                         << "Unknown" << unknown << no_level << level_gone << 60000 << 0;
    // Compressed although the request asked for none: refused before anything is inflated.
    QTest::newRow("gzip") << Fault::gzip_reply << QByteArray("compressed reply")
                          << "Compressed reply (gzip) refused: %url"
                          << "Compressed reply (gzip) refused: %url"
                          << "Unknown" << unknown << no_level << level_gone << 60000 << 0;
    QTest::newRow("deflate") << Fault::deflate_reply << QByteArray("compressed reply")
                             << "Compressed reply (deflate) refused: %url"
                             << "Compressed reply (deflate) refused: %url"
                             << "Unknown" << unknown << no_level << level_gone << 60000 << 0;
    // A reply that parses is good: the interval drops to 1000 ms because the mode changed.
    QTest::newRow("NUL bytes") << Fault::nul_bytes << QByteArray() << QString() << unchanged
                               << "Tracking" << tracking << level_4 << QByteArray() << 1000 << 0;
    QTest::newRow("invalid UTF-8 in the mode")
        << Fault::invalid_utf8 << QByteArray() << QString() << unchanged
        << QStringLiteral("Track\uFFFDing") << stopped << level_4 << QByteArray() << 1000 << 0;
    QTest::newRow("100 KB first line")
        << Fault::long_line << QByteArray() << QString() << unchanged << "Tracking" << tracking
        << level_4 << QByteArray() << 1000 << 0;
    QTest::newRow("100 KB mode word")
        << Fault::long_mode_word << QByteArray() << QString() << unchanged
        << QString(max_reply_line_bytes - int(sizeof("TelMode=")) + 1, 'W') // the line is cut
        << stopped << level_4 << QByteArray() << 1000 << 0;
    QTest::newRow("CR-LF line ends")
        << Fault::crlf << QByteArray() << QString() << unchanged << "Tracking" << tracking
        << level_4 << QByteArray() << 1000 << 0;
    // Not good: the mode it did carry still sets the interval, which grows by 200 ms.
    QTest::newRow("no State line")
        << Fault::no_state_line << QByteArray() << QString() << "Service starting"
        << "Unknown" << unknown << no_level
        << QByteArray("stime=%stime\nService starting\nPasswd Level = ?\n") << 1200 << 0;
}

void TestFaultMatrix::state_faults()
{
    QFETCH(Fault, fault);
    QFETCH(QByteArray, word);
    QFETCH(QString, box);
    QFETCH(QString, status);
    QFETCH(QString, state);
    QFETCH(QString, state_colours);
    QFETCH(QString, level);
    QFETCH(QByteArray, out);
    QFETCH(int, next_poll_ms);
    QFETCH(int, ends_at_ms);

    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    ZEB_test_probe::link(w).set_password(secret);
    QVERIFY(link.poll_answered(good_state("Stopped"))); // good, level 4, polling armed
    CHECK_POLLING(w);
    const QString host = fault == Fault::host_not_found ? unresolvable_host : link.tcs.host();
    const auto fill = [&](QString text) {
        return text.replace("%url", "http://" + host + get_path).replace("%host", host);
    };
    QLabel *state_label = label(w, "zeb_state_lab");
    const QSize window_size = w.size();
    const bool went_bad = state == QLatin1String("Unknown");

    {
        inflict(link, fault);
        QSignalSpy messages(w.statusBar(), &QStatusBar::messageChanged);
        Output_capture capture;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(fire_poll(w));
        CHECK_POLLING(w);
        // A resolver that cannot reach its server may take a while to say so.
        QVERIFY(link.wait_state_idle(30000));
        const qint64 took = clock.elapsed();
        CHECK_POLLING(w);
        QVERIFY(link.wait_settled());
        CHECK_POLLING(w);

        if (box.isEmpty()) {
            QCOMPARE(link.boxes.seen.size(), 0);
            QCOMPARE(capture.err(), QByteArray());
        } else {
            QCOMPARE(link.boxes.seen.size(), 1);
            QCOMPARE(link.boxes.seen.first().title, error_title(host));
            QCOMPARE(link.boxes.seen.first().text, fill(box));
            // The log has the word and the toolkit's text, not the word the observer reads.
            QString logged = fill(box);
            if (logged.startsWith(QString::fromLatin1(word + ": "), Qt::CaseInsensitive))
                logged = logged.mid(word.size() + 2);
            QCOMPARE(capture.err(), "ZEB read error " + word + ": " + logged.toUtf8() + '\n');
            QVERIFY(any_shows(messages, fill(box)));
        }
        if (ends_at_ms > 0) {
            // The deadline timer is coarse and may fire up to 5 % early.
            QVERIFY2(took >= ends_at_ms * 95 / 100 && took < ends_at_ms + 3000,
                qPrintable(QString::number(took)));
        }
        QCOMPARE(status_text(w), fill(status));
        QCOMPARE(state_label->text(), state);
        QCOMPARE(colours_of(state_label), state_colours);
        QCOMPARE(label(w, "zeb_level_lab")->text(), level);
        QCOMPARE(w.size(), window_size); // a long word is cut at the label's edge
        QCOMPARE(masked_stime(capture.out()), out);
        QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
        QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), next_poll_ms);

        QVERIFY(!any_contains(messages, secret));
        QVERIFY(!capture.out().contains(secret.toUtf8()));
        QVERIFY(!capture.err().contains(secret.toUtf8()));
        for (const Box_watcher::Seen &seen : qAsConst(link.boxes.seen))
            QVERIFY(!seen.text.contains(secret) && !seen.title.contains(secret));
    }

    // Recovery: the timer's next poll (60 s later after an error) finds the service again.
    QVERIFY(lift(link, fault));
    Output_capture capture;
    link.tcs.answer_once(get_path, Fake_tcs::ok(good_state("Stopped")));
    QVERIFY(fire_poll(w));
    QVERIFY(link.wait_state_idle());
    QCOMPARE(state_label->text(), QStringLiteral("Stopped"));
    QCOMPARE(colours_of(state_label), colours("Blue", "Yellow"));
    QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Passwd Level = 4 "));
    QVERIFY(button(w, "zeb_slew_btn")->isEnabled());
    QCOMPARE(
        capture.out(), went_bad ? QByteArray("Passwd Level = 4\nZEB read Ok! \n") : QByteArray());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 1000); // the mode changed
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    CHECK_POLLING(w);
    QCOMPARE(link.tcs.requests().last().query, "Pass=" + secret.toUtf8());
}

void TestFaultMatrix::command_error_under_a_timer_poll()
{
    // Seen: polling died for good, with a green "Tracking" and level 4 shown while the telescope
    // had long stopped. Now the timer poll in flight re-arms polling, and the label shows at once
    // that nothing is known.
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    edit(w, "zeb_passwd_edt")->setText(secret); // the command takes it from the field
    ZEB_test_probe::link(w).set_password(secret);
    QVERIFY(link.poll_answered(good_state("Tracking")));
    CHECK_POLLING(w);
    // The timer's poll is slow to come back; the command fails meanwhile.
    link.tcs.answer_once(get_path, Fake_tcs::delayed(Fake_tcs::ok(good_state("Tracking")), 300));
    link.tcs.answer_once(send_path, Fake_tcs::status(500, "Internal Server Error"));
    link.boxes.keep_open_for(3600 * 1000);
    QSignalSpy messages(w.statusBar(), &QStatusBar::messageChanged);
    Output_capture capture;
    QVERIFY(fire_poll(w));
    // M1, 24 degrees from the zenith at the replies' sidereal time: no question before the Slew.
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("05:34:31.9"));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("+22:00:52"));
    button(w, "zeb_slew_btn")->click();
    CHECK_POLLING(w);
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.wait_send_idle());
    CHECK_POLLING(w);
    QLabel *state = label(w, "zeb_state_lab");
    if (ZEB_test_probe::link(w).get_reply()) { // (under load the poll may be back already)
        QCOMPARE(state->text(), QStringLiteral("Unknown"));
        QCOMPARE(colours_of(state), colours("Black", "Lightgray"));
        QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Passwd Level = ? "));
        QVERIFY(!button(w, "zeb_slew_btn")->isEnabled());
        QVERIFY(button(w, "zeb_stop_btn")->isEnabled());
    }
    QVERIFY(link.wait_state_idle());
    CHECK_POLLING(w);

    const QString text = "Error transferring http://" + link.tcs.host() + send_path
        + " - server replied: Internal Server Error";
    QCOMPARE(link.boxes.seen.first().text, "HTTP 500: " + text);
    QCOMPARE(capture.err(), "ZEB read error HTTP 500: " + text.toUtf8() + '\n');
    QVERIFY(any_shows(messages, "HTTP 500: " + text));
    // The state reply is shown, and polling goes on from it, the box still open.
    QCOMPARE(state->text(), QStringLiteral("Tracking"));
    // The level was unknown after the error, and the log said so as the window did.
    QCOMPARE(capture.out(), QByteArray("Passwd Level = ?\nPasswd Level = 4\nZEB read Ok! \n"));
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 1000); // "Unknown" -> "Tracking"
    QVERIFY(!any_contains(messages, secret));
    QVERIFY(!capture.out().contains(secret.toUtf8()) && !capture.err().contains(secret.toUtf8()));

    // Closing the box leaves the armed timer as it is.
    for (QMessageBox *box : w.findChildren<QMessageBox *>())
        box->accept();
    QVERIFY(link.wait_settled());
    CHECK_POLLING(w);
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 1000);
}

void TestFaultMatrix::command_errors_with_polling_armed()
{
    // A command error while the timer runs: the next poll 60 s later, whether the box is closed
    // or not, never later; a second error updates the one box.
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    edit(w, "zeb_passwd_edt")->setText(secret);
    QVERIFY(link.poll_answered(good_state("Tracking")));
    link.tcs.answer(send_path, Fake_tcs::status(500, "Internal Server Error"));
    link.boxes.keep_open_for(3600 * 1000);
    button(w, "zeb_stop_btn")->click();
    ZEB_test_probe::link(w).get_timer()->start(
        3600 * 1000); // the hurried poll is not what is tested
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.wait_send_idle());
    CHECK_POLLING(w);
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QCOMPARE(colours_of(label(w, "zeb_state_lab")), colours("Black", "Lightgray"));
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 60000);
    // a second command fails too, and the box says so
    button(w, "zeb_stop_btn")->click();
    QTRY_COMPARE(w.findChild<QMessageBox *>()->informativeText(),
        QStringLiteral("Errors since this box opened: 2"));
    QCOMPARE(w.findChildren<QMessageBox *>().size(), 1);
    CHECK_POLLING(w);
    for (QMessageBox *box : w.findChildren<QMessageBox *>()) {
        box->accept();
        QCoreApplication::processEvents();
        CHECK_POLLING(w);
        QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
        QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 60000);
    }
    // and the poll then brings the display back
    link.tcs.answer_once(get_path, Fake_tcs::ok(good_state("Tracking")));
    QVERIFY(fire_poll(w));
    QVERIFY(link.wait_state_idle());
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Tracking"));
    CHECK_POLLING(w);
}

void TestFaultMatrix::stop_past_a_slow_command()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    edit(w, "zeb_passwd_edt")->setText(secret);
    QVERIFY(link.poll_answered(good_state("Pointing")));
    link.tcs.answer_once(send_path, Fake_tcs::hang()); // the service sits on the Slew
    link.tcs.answer_once(send_path, Fake_tcs::ok("Stopping\n"));
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("05:34:31.9"));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("+22:00:52"));
    button(w, "zeb_slew_btn")->click();
    ZEB_test_probe::link(w).get_timer()->start(3600 * 1000); // no unscripted poll meanwhile
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    Output_capture capture;
    QTest::keyClick(&w, Qt::Key_Escape);
    ZEB_test_probe::link(w).get_timer()->start(3600 * 1000);
    QTRY_COMPARE(link.tcs.count(send_path), 2);
    QVERIFY(link.tcs.requests(send_path).last().query.endsWith("&Cmd=Stop"));
    QVERIFY(link.wait_send_idle());
    QCOMPARE(status_text(w), QStringLiteral("Stopping\n"));
    QVERIFY(capture.err().contains("Stop goes out"));
    QVERIFY(!capture.err().contains(secret.toUtf8()));
    CHECK_POLLING(w);
}

void TestFaultMatrix::simulator_faults_data()
{
    QTest::addColumn<QByteArray>("faults");
    QTest::addColumn<QString>("box"); // %url as above
    QTest::addColumn<QString>("status_start");
    QTest::addColumn<QString>("state");
    QTest::newRow("500 with the password")
        << QByteArray("status=500\nonly=get\n")
        << "HTTP 500: Error transferring %url - server replied: Internal Server Error"
        << "HTTP 500: Error transferring http://"
        << "Unknown";
    QTest::newRow("no State line") << QByteArray("no_state=1\nonly=get\n") << QString() << "Time="
                                   << "Unknown";
    // A line of 70 000 bytes, one with NUL bytes and one that is not UTF-8: all ignored.
    QTest::newRow("garbage lines")
        << QByteArray("garbage=1\nonly=get\n") << QString() << QString() // nothing to say
        << "Stopped";
}

void TestFaultMatrix::simulator_faults()
{
#ifndef ZEB_FAULTS_WITH_SIM
    QSKIP("the simulator is not built");
#else
    QFETCH(QByteArray, faults);
    QFETCH(QString, box);
    QFETCH(QString, status_start);
    QFETCH(QString, state);
    const QString password = QStringLiteral("pointer"); // level 4 in the simulator's table
    Sim_server server;
    QVERIFY2(server.running(), qPrintable(server.error()));
    Box_watcher boxes;
    ZEB_Obj_List w;
    w.show();
    edit(w, "zeb_host_edt")->setText(server.host());
    emit edit(w, "zeb_host_edt")->editingFinished();
    button(w, "zeb_host_btn")->click();
    edit(w, "zeb_passwd_edt")->setText(password);
    button(w, "zeb_passwd_set_btn")->click();
    QTRY_COMPARE_WITH_TIMEOUT(label(w, "zeb_state_lab")->text(), QStringLiteral("Stopped"), 10000);
    // Once the first timer poll is back, the test drives the timer.
    QTRY_VERIFY_WITH_TIMEOUT(
        ZEB_test_probe::link(w).get_timer()->isActive() && !ZEB_test_probe::link(w).get_reply(),
        10000);

    QVERIFY(server.set_faults(faults));
    ZEB_test_probe::show_stat_msg(w); // the host's notice has had its time
    QSignalSpy messages(w.statusBar(), &QStatusBar::messageChanged);
    Output_capture capture;
    QVERIFY(fire_poll(w));
    QTRY_VERIFY_WITH_TIMEOUT(!ZEB_test_probe::link(w).get_reply() && !boxes.box_open(), 10000);
    CHECK_POLLING(w);
    const QString url = "http://" + server.host() + get_path;
    if (box.isEmpty()) {
        QCOMPARE(boxes.seen.size(), 0);
        QCOMPARE(capture.err(), QByteArray());
    } else {
        QCOMPARE(boxes.seen.size(), 1);
        const QString text = QString(box).replace("%url", url);
        QCOMPARE(boxes.seen.first().text, text);
        QCOMPARE(capture.err(),
            "ZEB read error HTTP 500: " + text.mid(text.indexOf(": ") + 2).toUtf8() + '\n');
    }
    QVERIFY2(status_text(w).startsWith(status_start), qPrintable(status_text(w)));
    QCOMPARE(label(w, "zeb_state_lab")->text(), state);
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QVERIFY(!any_contains(messages, password));
    QVERIFY(!capture.out().contains(password.toUtf8()));
    QVERIFY(!capture.err().contains(password.toUtf8()));

    QVERIFY(server.set_faults(QByteArray()));
    QVERIFY(fire_poll(w));
    QTRY_COMPARE_WITH_TIMEOUT(label(w, "zeb_state_lab")->text(), QStringLiteral("Stopped"), 10000);
    QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Passwd Level = 4 "));
    QCOMPARE(boxes.seen.size(), box.isEmpty() ? 0 : 1);
#endif
}

QTEST_MAIN(TestFaultMatrix)
#include "test_fault_matrix.moc"
