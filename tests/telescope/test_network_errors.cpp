#include "link_fixture.h"
#include "telescope/replies.h"
#include "tests/common/output_capture.h"
#include "tests/common/own_night_log.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <sys/resource.h>
#include <zlib.h>

namespace {

const QString secret = QStringLiteral("s3cret");

enum Channel { state_channel, command_channel };

// Starts one request on the channel with the password ("s3cret" unless told) in it.
void start_request(Link &link, Channel channel, const QString &passwd = secret)
{
    ZEB_Obj_List &w = link.win();
    if (channel == state_channel) {
        ZEB_test_probe::link(w).set_password(passwd);
        button(w, "zeb_get_btn")->click();
        QVERIFY(ZEB_test_probe::link(w).get_reply());
    } else {
        edit(w, "zeb_passwd_edt")->setText(passwd);
        QMetaObject::invokeMethod(button(w, "zeb_stop_btn"), "clicked");
        QVERIFY(ZEB_test_probe::link(w).send_reply());
    }
}

bool idle(Link &link)
{
    return link.wait_state_idle() && link.wait_send_idle();
}

QString url_of(Link &link, Channel channel)
{
    return "http://" + link.tcs.host() + (channel == state_channel ? get_path : send_path);
}

} // namespace

class TestNetworkErrors : public QObject
{
    Q_OBJECT

private slots:
    void http_errors_hide_the_password_data();
    void http_errors_hide_the_password();
    void polling_after_an_error_data();
    void polling_after_an_error();
    void unreachable_host();
    void hung_service_times_out();
    void silent_service_hits_the_transfer_time_out();
    void trickling_service_hits_the_deadline();
    void runaway_reply_data();
    void runaway_reply();
    void reply_cut_off();
    void reply_shorter_than_announced();
    void server_text_stays_plain();
    void the_box_blocks_nothing();
    void both_boxes_closed_polling_goes_on();
    void compressed_replies_refused_data();
    void compressed_replies_refused();
    void only_200_is_read_data();
    void only_200_is_read();
    void late_reply_of_the_previous_host();
    void host_texts_refused_data();
    void host_texts_refused();
    void no_password_in_any_output_data();
    void no_password_in_any_output();
    void window_closed_with_requests_in_flight();
};

void TestNetworkErrors::http_errors_hide_the_password_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("state 403") << int(state_channel) << 403 << QByteArray("Forbidden");
    QTest::newRow("state 404") << int(state_channel) << 404 << QByteArray("Not Found");
    QTest::newRow("state 500") << int(state_channel) << 500 << QByteArray("Internal Server Error");
    QTest::newRow("command 403") << int(command_channel) << 403 << QByteArray("Forbidden");
    QTest::newRow("command 404") << int(command_channel) << 404 << QByteArray("Not Found");
    QTest::newRow("command 500 echoing the password")
        << int(command_channel) << 500 << QByteArray("Bad password s3cret");
}

void TestNetworkErrors::http_errors_hide_the_password()
{
    QFETCH(int, channel);
    QFETCH(int, status);
    QFETCH(QByteArray, reason);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.tcs.answer(get_path, Fake_tcs::status(status, reason, "oops\n"));
    link.tcs.answer(send_path, Fake_tcs::status(status, reason, "oops\n"));
    QVERIFY(link.poll_answered(good_state("Tracking"))); // so that "Unknown" is news
    link.tcs.answer(get_path, Fake_tcs::status(status, reason, "oops\n"));
    ZEB_test_probe::link(w).get_timer()->start(20000);
    QSignalSpy shown(w.statusBar(), &QStatusBar::messageChanged);
    Output_capture out;

    start_request(link, Channel(channel));
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(idle(link));
    QCOMPARE(link.tcs.requests().last().query.contains("s3cret"), true); // it was sent

    // A reason phrase that echoes the password is withheld whole; nothing is masked inside it.
    const QString shown_reason = reason.contains(secret.toUtf8())
        ? QStringLiteral("(reply text withheld: it contains the password)")
        : QString::fromLatin1(reason);
    const QString text = "Error transferring " + url_of(link, Channel(channel))
        + " - server replied: " + shown_reason;
    // The log names the HTTP status, not the toolkit's number for it; the observer reads it too.
    const QByteArray http = "HTTP " + QByteArray::number(status);
    QCOMPARE(out.err(), "ZEB read error " + http + ": " + text.toUtf8() + '\n');
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first().first().toString(), http + ": " + text);
    const Box_watcher::Seen box = link.boxes.seen.first();
    QCOMPARE(box.title, error_title(link.tcs.host()));
    QCOMPARE(box.text, http + ": " + text);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!box.has_default_button);
    QVERIFY(!box.modal); // shown, not exec() or open(): every window keeps working
    QCOMPARE(box.modality, Qt::NonModal);
    for (const QVariantList &message : shown)
        QVERIFY(!message.first().toString().contains(secret));
    QVERIFY(!out.err().contains("s3cret") && !out.out().contains("s3cret"));

    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QCOMPARE(ZEB_test_probe::link(w).state().tel_mode, QStringLiteral("Unknown"));
    QCOMPARE(label(w, "zeb_state_lab")->palette().color(QPalette::Window), QColor("Lightgray"));
    QCOMPARE(label(w, "zeb_state_lab")->palette().color(QPalette::WindowText), QColor("Black"));
    QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Passwd Level = ? "));
    QVERIFY(!button(w, "zeb_slew_btn")->isEnabled());
    QVERIFY(button(w, "zeb_stop_btn")->isEnabled());
    QVERIFY(!ZEB_test_probe::link(w).state().state_ok);
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 60000);
    QCOMPARE(ZEB_test_probe::link(w).state().passwd, secret); // an error leaves the password alone
    CHECK_POLLING(w);
}

void TestNetworkErrors::polling_after_an_error_data()
{
    // before: what polling was doing when the request failed. The box does not hold polling up:
    // the next poll comes within 60 s, whichever channel failed and whether the box is read or
    // not (unless a state request is in flight already, which re-arms polling itself).
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("retry_under_box"); // the timer at 60 s while the box is open
    QTest::addColumn<int>("next_poll_ms"); // after the box is closed, 0 for none
    QTest::newRow("state, asked by the timer")
        << int(state_channel) << "timer poll" << true << 60000;
    QTest::newRow("state, asked by Get from ZEB")
        << int(state_channel) << "timer running" << true << 60000;
    QTest::newRow("state, host only taken from the box")
        << int(state_channel) << "taken" << false << 0;
    QTest::newRow("command, polling running")
        << int(command_channel) << "timer running" << true << 60000;
    QTest::newRow("command, timer poll in flight")
        << int(command_channel) << "timer poll" << false << 1000;
    QTest::newRow("command, host only taken from the box")
        << int(command_channel) << "taken" << false << 0;
}

void TestNetworkErrors::polling_after_an_error()
{
    QFETCH(int, channel);
    QFETCH(QString, before);
    QFETCH(bool, retry_under_box);
    QFETCH(int, next_poll_ms);
    Link link;
    ZEB_Obj_List &w = link.win();
    if (before == QLatin1String("taken")) {
        QMetaObject::invokeMethod(
            widget<QComboBox>(w, "zeb_host_cb"), "textActivated", Q_ARG(QString, link.tcs.host()));
    } else {
        link.connect_quietly();
    }
    ZEB_test_probe::state(w).get_interval = 4000;
    link.tcs.answer(send_path, Fake_tcs::status(404, "Not Found"));
    link.tcs.answer(get_path, Fake_tcs::status(404, "Not Found"));
    link.boxes.keep_open_for(3600 * 1000); // closed below, by hand
    if (before == QLatin1String("timer poll")) {
        if (channel == command_channel) // a timer poll still in flight while the command fails
            link.tcs.answer(get_path, Fake_tcs::delayed(Fake_tcs::ok(good_state("Stopped")), 300));
        ZEB_test_probe::link(w).poll();
        CHECK_POLLING(w);
    }
    if (before != QLatin1String("timer poll") || channel == command_channel)
        start_request(link, Channel(channel));
    CHECK_POLLING(w);

    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.boxes.box_open());
    QVERIFY(!QApplication::activeModalWidget());
    CHECK_POLLING(w);
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->isActive(), retry_under_box);
    if (retry_under_box)
        QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 60000);
    if (before == QLatin1String("timer poll") && channel == command_channel) {
        // The poll's reply comes while the box is open and re-arms polling by itself.
        QVERIFY(link.wait_state_idle());
        QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Stopped"));
        CHECK_POLLING(w);
    }
    for (QMessageBox *box : w.findChildren<QMessageBox *>())
        box->accept();
    QVERIFY(link.wait_settled());
    CHECK_POLLING(w);
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->isActive(), next_poll_ms > 0);
    if (next_poll_ms > 0)
        QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), next_poll_ms);
}

void TestNetworkErrors::unreachable_host()
{
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const QString host = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    probe.close(); // nothing listens there now
    Link link;
    ZEB_Obj_List &w = link.win();
    link.choose_host(host);
    Output_capture out;
    ZEB_test_probe::link(w).poll();
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.wait_state_idle());
    QCOMPARE(out.err(), QByteArray("ZEB read error connection refused: Connection refused\n"));
    QCOMPARE(link.boxes.seen.first().title, error_title(host));
    QCOMPARE(
        link.boxes.seen.first().text, QStringLiteral("Connection refused: Connection refused"));
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 60000);
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
}

void TestNetworkErrors::hung_service_times_out()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    ZEB_test_probe::link(w).set_request_deadline(300);
    link.tcs.answer(get_path, Fake_tcs::hang());
    Output_capture out;
    ZEB_test_probe::link(w).set_password(secret);
    ZEB_test_probe::link(w).poll();
    QTRY_COMPARE_WITH_TIMEOUT(link.boxes.seen.size(), 1, 5000);
    QVERIFY(link.wait_state_idle());
    const QString text = "Request timed out: " + url_of(link, state_channel);
    QCOMPARE(out.err(), "ZEB read error time-out: " + text.toUtf8() + '\n');
    QCOMPARE(link.boxes.seen.first().text, text);
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QCOMPARE(label(w, "zeb_state_lab")->palette().color(QPalette::Window), QColor("Lightgray"));
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 60000);

    // the channel is free again: the next poll goes out
    link.tcs.answer(get_path, Fake_tcs::ok(good_state("Stopped")));
    QVERIFY(link.poll_answered(good_state("Stopped")));
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Stopped"));
}

void TestNetworkErrors::silent_service_hits_the_transfer_time_out()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    ZEB_test_probe::link(w).set_transfer_timeout(200);
    link.tcs.answer(send_path, Fake_tcs::hang());
    Output_capture out;
    start_request(link, command_channel);
    QTRY_COMPARE_WITH_TIMEOUT(link.boxes.seen.size(), 1, 5000);
    QVERIFY(link.wait_send_idle());
    QCOMPARE(link.boxes.seen.first().text, "Request timed out: " + url_of(link, command_channel));
    QVERIFY(out.err().startsWith("ZEB read error time-out: Request timed out: "));
}

void TestNetworkErrors::trickling_service_hits_the_deadline()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    ZEB_test_probe::link(w).set_request_deadline(500);
    // a byte every 20 ms never trips the inactivity time-out, and would take 8 s in all
    link.tcs.answer(get_path, Fake_tcs::trickle(QByteArray(400, 'x'), 20));
    QElapsedTimer t;
    t.start();
    ZEB_test_probe::link(w).poll();
    QTRY_COMPARE_WITH_TIMEOUT(link.boxes.seen.size(), 1, 5000);
    QVERIFY(t.elapsed() < 3000);
    QVERIFY(link.wait_state_idle());
    QCOMPARE(link.boxes.seen.first().text, "Request timed out: " + url_of(link, state_channel));
}

void TestNetworkErrors::runaway_reply_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<bool>("refused");
    QTest::newRow("announced 2 MiB") << qint64(2 << 20) << true << true;
    QTest::newRow("unannounced 3 MiB") << qint64(3 << 20) << false << true;
    QTest::newRow("unannounced, one byte over") << qint64((1 << 20) + 1) << false << true;
    QTest::newRow("exactly 1 MiB") << qint64(1 << 20) << true << false;
}

void TestNetworkErrors::runaway_reply()
{
    QFETCH(qint64, bytes);
    QFETCH(bool, announced);
    QFETCH(bool, refused);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.tcs.answer(get_path, Fake_tcs::stream(bytes, announced));
    Output_capture out;
    ZEB_test_probe::link(w).poll();
    QVERIFY(link.wait_state_idle(10000));
    if (refused)
        QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.wait_settled());
    QCOMPARE(link.boxes.seen.size(), refused ? 1 : 0);
    if (refused) {
        const QString text = "Reply too large (over 1 MiB): " + url_of(link, state_channel);
        QCOMPARE(link.boxes.seen.first().text, text);
        QCOMPARE(out.err(), "ZEB read error reply too large: " + text.toUtf8() + '\n');
    } else {
        // Read whole, but what one line may show is cut: it is the first line.
        QCOMPARE(status_text(w).size(), max_reply_line_bytes);
    }
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
}

void TestNetworkErrors::reply_cut_off()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.tcs.answer(get_path, Fake_tcs::cut("TelMode=Tracking\nState=Ok\n"));
    Output_capture out;
    ZEB_test_probe::link(w).poll();
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.wait_state_idle());
    QVERIFY2(out.err().startsWith("ZEB read error connection closed: "), out.err().constData());
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QVERIFY(!ZEB_test_probe::link(w).state().state_ok);
}

void TestNetworkErrors::reply_shorter_than_announced()
{
    // The toolkit finishes it without an error; it is still not the reply that was announced,
    // and nothing of it is applied.
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Stopped")));
    link.tcs.answer_once(get_path, Fake_tcs::chunked_short(good_state("Tracking")));
    Output_capture out;
    ZEB_test_probe::link(w).poll();
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.wait_settled());
    QCOMPARE(out.err(), QByteArray("ZEB read error connection closed: Connection closed\n"));
    QCOMPARE(link.boxes.seen.first().text, QStringLiteral("Connection closed"));
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QVERIFY(!ZEB_test_probe::link(w).state().state_ok);
    // The level goes unknown, as the window shows it; no "ZEB read Ok!"
    QCOMPARE(out.out(), QByteArray("Passwd Level = ?\n"));
    CHECK_POLLING(w);
}

void TestNetworkErrors::server_text_stays_plain()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    const QByteArray reason = "<b>Boom</b><img src=\"file:///etc/x.png\"><a href=\"x\">x</a>";
    link.tcs.answer(get_path, Fake_tcs::status(500, reason));
    ZEB_test_probe::link(w).poll();
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.boxes.seen.first().text.endsWith(QString::fromLatin1(reason)));
    QCOMPARE(link.boxes.seen.first().format, Qt::PlainText);
    QVERIFY(link.wait_state_idle());

    QVERIFY(link.poll_answered("TelMode=<b>Big</b>\nState=Ok\n"));
    QLabel *state = label(w, "zeb_state_lab");
    QCOMPARE(state->text(), QStringLiteral("<b>Big</b>"));
    QCOMPARE(state->textFormat(), Qt::PlainText);
}

void TestNetworkErrors::the_box_blocks_nothing()
{
    // The warning box is not modal: while it is open the main window takes a Stop, from its
    // button and from the keyboard, and polling goes on under it.
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    edit(w, "zeb_passwd_edt")->setText(secret);
    link.tcs.answer(get_path, Fake_tcs::status(404, "Not Found"));
    link.tcs.answer(send_path, Fake_tcs::ok("Stopping\n"));
    link.boxes.keep_open_for(3600 * 1000);
    ZEB_test_probe::link(w).poll();
    QTRY_VERIFY(link.boxes.box_open());
    QVERIFY(link.wait_state_idle());
    CHECK_POLLING(w);
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 60000);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!link.boxes.seen.first().modal);

    QTest::mouseClick(button(w, "zeb_stop_btn"), Qt::LeftButton);
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QVERIFY(link.wait_send_idle());
    QCOMPARE(status_text(w), QStringLiteral("Stopping\n"));
    QMessageBox *box = w.findChild<QMessageBox *>();
    QVERIFY(box && box->isVisible());
    box->activateWindow();
    QApplication::setActiveWindow(box);
    QTest::keyClick(box, Qt::Key_Period, Qt::ControlModifier); // Ctrl+. works from the box
    QTRY_COMPARE(link.tcs.count(send_path), 2);
    QVERIFY(link.wait_send_idle());
    CHECK_POLLING(w);
    // Each Stop brought the next poll forward, as it does without a box.
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 600);

    box->accept(); // its closing changes nothing for polling
    QVERIFY(link.wait_settled());
    CHECK_POLLING(w);
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 600);
}

void TestNetworkErrors::both_boxes_closed_polling_goes_on()
{
    // A state error and a command error: one box, which the second updates; polling goes on
    // under it and after it is closed.
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.boxes.keep_open_for(3600 * 1000);
    link.tcs.answer(get_path, Fake_tcs::status(500, "Internal Server Error"));
    link.tcs.answer(send_path, Fake_tcs::status(500, "Internal Server Error"));
    ZEB_test_probe::link(w).poll();
    QVERIFY(link.wait_state_idle());
    CHECK_POLLING(w);
    start_request(link, command_channel);
    QVERIFY(link.wait_send_idle());
    QTRY_COMPARE(w.findChildren<QMessageBox *>().size(), 1);
    QCOMPARE(w.findChild<QMessageBox *>()->informativeText(),
        QStringLiteral("Errors since this box opened: 2"));
    CHECK_POLLING(w);
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 60000);

    w.findChild<QMessageBox *>()->accept();
    QTRY_COMPARE(w.findChildren<QMessageBox *>().size(), 0);
    CHECK_POLLING(w);
    QVERIFY(ZEB_test_probe::link(w).get_timer()->isActive());
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 60000);
}

namespace {

// A reply body that inflates to `inflated` zero bytes; gzip or zlib ("deflate") framing.
QByteArray bomb(qint64 inflated, bool gzip)
{
    z_stream z {};
    deflateInit2(&z, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 9, Z_DEFAULT_STRATEGY);
    QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 16];
    for (qint64 left = inflated; left >= 0; left -= zeros.size()) {
        const bool last = left <= zeros.size();
        z.next_in = reinterpret_cast<Bytef *>(zeros.data());
        z.avail_in = uInt(last ? left : zeros.size());
        do {
            z.next_out = reinterpret_cast<Bytef *>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, int(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
        if (last)
            break;
    }
    deflateEnd(&z);
    return out;
}

qint64 peak_rss_bytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

} // namespace

void TestNetworkErrors::compressed_replies_refused_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<qint64>("inflated");
    QTest::newRow("gzip bomb") << QByteArray("gzip") << qint64(256) * 1024 * 1024;
    QTest::newRow("deflate bomb") << QByteArray("deflate") << qint64(256) * 1024 * 1024;
    QTest::newRow("small gzip") << QByteArray("gzip") << qint64(100);
}

void TestNetworkErrors::compressed_replies_refused()
{
    // The request asks for no compression; a compressed reply is refused before anything is
    // inflated, so that it costs no memory past its own size.
    QFETCH(QByteArray, encoding);
    QFETCH(qint64, inflated);
    const QByteArray body = bomb(inflated, encoding == "gzip");
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    link.tcs.answer_once(
        get_path, Fake_tcs::with_header(Fake_tcs::ok(body), "Content-Encoding", encoding));
    Output_capture out;
    const qint64 peak_before = peak_rss_bytes();
    ZEB_test_probe::link(w).poll();
    QVERIFY(link.wait_state_idle(20000));
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.wait_settled());
    const qint64 grew = peak_rss_bytes() - peak_before;
    qInfo("%d bytes on the wire; peak memory grew by %lld bytes", int(body.size()), grew);
    QVERIFY2(grew < 100 * 1024 * 1024, qPrintable(QString::number(grew)));
    QCOMPARE(link.tcs.requests().last().head.contains("\r\nAccept-Encoding: identity\r\n"), true);
    const QString text = "Compressed reply (" + QString::fromLatin1(encoding)
        + ") refused: " + url_of(link, state_channel);
    QCOMPARE(link.boxes.seen.first().text, text);
    QCOMPARE(out.err(), "ZEB read error compressed reply: " + text.toUtf8() + '\n');
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    CHECK_POLLING(w);
}

void TestNetworkErrors::only_200_is_read_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");
    const int state = state_channel;
    const int command = command_channel;
    QTest::newRow("state 302") << state << 302 << QByteArray("Found");
    QTest::newRow("state 301") << state << 301 << QByteArray("Moved Permanently");
    QTest::newRow("state 204") << state << 204 << QByteArray("No Content");
    QTest::newRow("state 203") << state << 203 << QByteArray("Non-Authoritative Information");
    QTest::newRow("command 302") << command << 302 << QByteArray("Found");
    QTest::newRow("command 204") << command << 204 << QByteArray("No Content");
}

void TestNetworkErrors::only_200_is_read()
{
    // Seen: a 302 whose body read "State=Ok / TelMode=Tracking / Level=4" shown as Tracking.
    QFETCH(int, channel);
    QFETCH(int, status);
    QFETCH(QByteArray, reason);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    const QByteArray body = status == 204 ? QByteArray() : good_state("Tracking");
    Fake_tcs::Answer answer = Fake_tcs::status(status, reason, body);
    if (status / 100 == 3)
        answer = Fake_tcs::with_header(answer, "Location", "http://elsewhere.invalid/");
    link.tcs.answer(channel == state_channel ? get_path : send_path, answer);
    Output_capture out;
    start_request(link, Channel(channel));
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.wait_settled());
    const QString text = QStringLiteral("Server replied %1 %2: %3")
                             .arg(status)
                             .arg(QString::fromLatin1(reason), url_of(link, Channel(channel)));
    QCOMPARE(link.boxes.seen.first().text, text);
    QCOMPARE(status_text(w), text);
    QCOMPARE(out.err(),
        "ZEB read error HTTP " + QByteArray::number(status) + ": " + text.toUtf8() + '\n');
    QCOMPARE(out.out(), QByteArray()); // nothing of the body
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Passwd Level = ? "));
    QVERIFY(!ZEB_test_probe::link(w).state().state_ok);
    QCOMPARE(ZEB_test_probe::link(w).get_timer()->interval(), 60000);
    CHECK_POLLING(w);
}

void TestNetworkErrors::late_reply_of_the_previous_host()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    Fake_tcs other;
    QVERIFY(other.start());
    link.connect_quietly();
    link.tcs.answer(get_path, Fake_tcs::delayed(Fake_tcs::ok(good_state("Tracking")), 300));
    other.answer(get_path, Fake_tcs::ok(good_state("Stopped")));
    ZEB_test_probe::link(w).poll();
    QTRY_COMPARE(link.tcs.count(get_path), 1);
    QPointer<QNetworkReply> late = ZEB_test_probe::link(w).get_reply();
    QVERIFY(late);

    link.choose_host(other.host());
    QVERIFY(!late || late->error() == QNetworkReply::OperationCanceledError); // aborted
    QVERIFY(!ZEB_test_probe::link(w).get_reply());
    CHECK_POLLING(w);
    ZEB_test_probe::link(w).poll();
    QVERIFY(link.wait_state_idle());
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Stopped"));
    QCOMPARE(other.count(get_path), 1);
    QCOMPARE(link.boxes.seen.size(), 0); // the aborted reply is no error to report
    CHECK_POLLING(w);
}

void TestNetworkErrors::host_texts_refused_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("fragment") << "host#x";
    QTest::newRow("query") << "host?Pass=x";
    QTest::newRow("path") << "127.0.0.1:1/x";
    QTest::newRow("user info") << "me@127.0.0.1";
    QTest::newRow("blank inside") << " host  x ";
}

void TestNetworkErrors::host_texts_refused()
{
    QFETCH(QString, host);
    Link link;
    ZEB_Obj_List &w = link.win();
    edit(w, "zeb_passwd_edt")->setText(secret);
    Output_capture out;
    link.choose_host(host);
    const QString taken = host.simplified();
    QCOMPARE(status_text(w),
        "Not a web-host name, nothing is sent to it: " + taken
            + " (no '/', '?', '#', '@' or blanks)");
    QCOMPARE(out.err(), "ZEB web-host refused <" + taken.toUtf8() + ">\n");
    QCOMPARE(ZEB_test_probe::link(w).web_host(), QString());
    QVERIFY(!ZEB_test_probe::link(w).host_chosen());
    QVERIFY(!ZEB_test_probe::link(w).get_timer()->isActive());
    button(w, "zeb_get_btn")->click();
    QMetaObject::invokeMethod(button(w, "zeb_stop_btn"), "clicked");
    QCOMPARE(ZEB_test_probe::link(w).net_manager().findChildren<QNetworkReply *>().size(), 0);
}

void TestNetworkErrors::no_password_in_any_output_data()
{
    // The site's passwords are three letters; they stand in the fixed texts ("timed out",
    // "refused", "/tcs/", "zeb_get.cgi"), which come out whole, while every text from the
    // service that echoes the request is withheld whole.
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("status"); // %url: without the query; %n: the notice
    // With a '+' in the password the service echoes it as a form decoder reads it: "a b c".
    for (const char *pw : { "out", "zeb", "ref", "tcs", "cgi", "a long pass phrase & more", "a+b+c",
             "open+sesame" }) {
        const auto row = [pw](const char *fault) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(pw, fault)))
                << QString::fromLatin1(pw) << QString::fromLatin1(fault);
        };
        row("404 echoing the request") << "HTTP 404: Error transferring %url - server replied: %n";
        row("command 500 echoing the request")
            << "HTTP 500: Error transferring %url - server replied: %n";
        row("302 echoing the request") << "Server replied 302 %n: %url";
        row("bad reply echoing the request") << "%n";
        row("timed out") << "Request timed out: %url";
        row("refused") << "Connection refused: Connection refused";
    }
}

void TestNetworkErrors::no_password_in_any_output()
{
    QFETCH(QString, passwd);
    QFETCH(QString, fault);
    QFETCH(QString, status);
    Own_night_log night;
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // so that a bad reply is news
    ZEB_test_probe::link(w).set_password(passwd);
    edit(w, "zeb_passwd_edt")->setText(passwd);
    const QByteArray pw = passwd.toUtf8();
    // A '+' goes out as it is, and a service that decodes the query as a form reads a blank.
    const QString as_read = QString(passwd).replace('+', ' ');
    const QByteArray echo = "GET /tcs/ctrl/zeb_get.cgi?Pass="
        + (passwd.contains('+') ? as_read.toUtf8() : QUrl::toPercentEncoding(passwd));
    Channel channel = state_channel;
    if (fault.startsWith("404"))
        link.tcs.answer(get_path, Fake_tcs::status(404, echo));
    else if (fault.startsWith("command")) {
        channel = command_channel;
        link.tcs.answer(send_path, Fake_tcs::status(500, echo));
    } else if (fault.startsWith("302"))
        link.tcs.answer(get_path, Fake_tcs::status(302, echo, "State=Ok\n"));
    else if (fault.startsWith("bad"))
        link.tcs.answer(get_path, Fake_tcs::ok(echo + "\nTelMode=" + pw + "\n"));
    else if (fault == QLatin1String("timed out")) {
        ZEB_test_probe::link(w).set_request_deadline(200);
        link.tcs.answer(get_path, Fake_tcs::hang());
    } else {
        link.tcs.stop_listening();
    }
    QStringList titles;
    for (QWidget *top : QApplication::topLevelWidgets())
        titles << top->windowTitle();
    QSignalSpy messages(w.statusBar(), &QStatusBar::messageChanged);
    Output_capture out;
    start_request(link, channel, passwd);
    QVERIFY(link.wait_state_idle() && link.wait_send_idle());
    if (!fault.startsWith("bad"))
        QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.wait_settled());

    const QString url = url_of(link, channel);
    const QString notice = QStringLiteral("(reply text withheld: it contains the password)");
    const QString expected = QString(status).replace("%url", url).replace("%n", notice);
    QCOMPARE(status_text(w), expected);
    QStringList texts;
    for (const QVariantList &m : qAsConst(messages))
        texts << m.first().toString();
    for (const Box_watcher::Seen &box : qAsConst(link.boxes.seen)) {
        QCOMPARE(box.text, expected);
        texts << box.title << box.text;
    }
    QStringList titles_after;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMessageBox *>(top))
            titles_after << top->windowTitle();
    }
    QCOMPARE(titles_after, titles); // fixed texts, untouched
    texts << QString::fromUtf8(out.out()) << QString::fromUtf8(out.err());
    // The night log's lines (the command's failure among them) keep to the same rule; its own
    // words (the fields' names, the kinds) are no text of the service's.
    QVERIFY(!night.entries().isEmpty());
    for (const Log_entry &e : night.entries())
        texts << e.text << e.command << e.object;
    for (QString text : qAsConst(texts)) {
        // Take out the fixed texts and the URL's path, which may hold the letters; nothing of
        // the password may be left.
        for (const QString &fixed :
            { expected, url, QStringLiteral("ZEB read error"), error_title(link.tcs.host()),
                // the fault's word in the log, and the toolkit's text after it
                QStringLiteral("time-out"), QStringLiteral("connection refused"),
                QStringLiteral("Connection refused"), QStringLiteral("stime="),
                QStringLiteral("Passwd Level") })
            text.remove(fixed);
        QVERIFY2(!text.contains(passwd) && !text.contains(QUrl::toPercentEncoding(passwd))
                && !text.contains(as_read),
            qPrintable(text));
    }
    // The log ends with the text after the program's own words.
    if (!fault.startsWith("bad"))
        QCOMPARE(
            out.err().trimmed().endsWith(expected.mid(expected.indexOf(": ") + 2).toUtf8()), true);
}

void TestNetworkErrors::window_closed_with_requests_in_flight()
{
    Link link;
    link.connect_quietly();
    link.tcs.answer(get_path, Fake_tcs::hang());
    link.tcs.answer(send_path, Fake_tcs::hang());
    start_request(link, state_channel);
    start_request(link, command_channel);
    QTRY_COMPARE(link.tcs.requests().size(), 2);
    link.w.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(link.boxes.seen.size(), 0);
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMessageBox *>(top));
}

QTEST_MAIN(TestNetworkErrors)
#include "test_network_errors.moc"
