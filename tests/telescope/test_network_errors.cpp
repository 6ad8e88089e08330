#include "link_fixture.h"
#include "tests/common/output_capture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace {

const QString secret = QStringLiteral("s3cret");

enum Channel { state_channel, command_channel };

// Starts one request on the channel with the password "s3cret" in it.
void start_request(Link &link, Channel channel)
{
    ZEB_Obj_List &w = link.win();
    if (channel == state_channel) {
        ZEB_test_probe::passwd(w) = secret;
        button(w, "zeb_get_btn")->click();
        QVERIFY(ZEB_test_probe::get_reply(w));
    } else {
        edit(w, "zeb_passwd_edt")->setText(secret);
        QMetaObject::invokeMethod(button(w, "zeb_stop_btn"), "clicked");
        QVERIFY(ZEB_test_probe::send_reply(w));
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
    void server_text_stays_plain();
    void completion_under_the_open_box();
    void window_closed_with_requests_in_flight();
};

void TestNetworkErrors::http_errors_hide_the_password_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<int>("code");
    QTest::newRow("state 403") << int(state_channel) << 403 << QByteArray("Forbidden")
                               << int(QNetworkReply::ContentAccessDenied);
    QTest::newRow("state 404") << int(state_channel) << 404 << QByteArray("Not Found")
                               << int(QNetworkReply::ContentNotFoundError);
    QTest::newRow("state 500") << int(state_channel) << 500 << QByteArray("Internal Server Error")
                               << int(QNetworkReply::InternalServerError);
    QTest::newRow("command 403") << int(command_channel) << 403 << QByteArray("Forbidden")
                                 << int(QNetworkReply::ContentAccessDenied);
    QTest::newRow("command 404") << int(command_channel) << 404 << QByteArray("Not Found")
                                 << int(QNetworkReply::ContentNotFoundError);
    QTest::newRow("command 500 echoing the password")
        << int(command_channel) << 500 << QByteArray("Bad password s3cret")
        << int(QNetworkReply::InternalServerError);
}

void TestNetworkErrors::http_errors_hide_the_password()
{
    QFETCH(int, channel);
    QFETCH(int, status);
    QFETCH(QByteArray, reason);
    QFETCH(int, code);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.tcs.answer(get_path, Fake_tcs::status(status, reason, "oops\n"));
    link.tcs.answer(send_path, Fake_tcs::status(status, reason, "oops\n"));
    QVERIFY(link.poll_answered(good_state("Tracking"))); // so that "Unknown" is news
    link.tcs.answer(get_path, Fake_tcs::status(status, reason, "oops\n"));
    ZEB_test_probe::get_timer(w)->start(20000);
    QSignalSpy shown(w.statusBar(), &QStatusBar::messageChanged);
    Output_capture out;

    start_request(link, Channel(channel));
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(idle(link));
    QCOMPARE(link.tcs.requests().last().query.contains("s3cret"), true); // it was sent

    const QString text = "Error transferring " + url_of(link, Channel(channel))
        + " - server replied: " + QString::fromLatin1(reason).replace(secret, "***");
    QCOMPARE(out.err(), "ZEB read error " + QByteArray::number(code) + ' ' + text.toUtf8() + '\n');
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first().first().toString(), text);
    const Box_watcher::Seen box = link.boxes.seen.first();
    QCOMPARE(box.title, link.tcs.host() + "HTTP error");
    QCOMPARE(box.text, text);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!box.has_default_button);
    for (const QVariantList &message : shown)
        QVERIFY(!message.first().toString().contains(secret));
    QVERIFY(!out.err().contains("s3cret") && !out.out().contains("s3cret"));

    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QCOMPARE(ZEB_test_probe::tel_mode(w), QStringLiteral("Unknown"));
    QVERIFY(!ZEB_test_probe::state_ok(w));
    QVERIFY(ZEB_test_probe::get_timer(w)->isActive());
    QCOMPARE(ZEB_test_probe::get_timer(w)->interval(), 60000);
    QCOMPARE(ZEB_test_probe::passwd(w), secret); // an error leaves the password alone
}

void TestNetworkErrors::polling_after_an_error_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("timer_running");
    QTest::addColumn<bool>("by_timer");
    QTest::addColumn<bool>("polls_again");
    QTest::newRow("state, polling running") << int(state_channel) << true << false << true;
    QTest::newRow("state, asked by the timer") << int(state_channel) << false << true << true;
    QTest::newRow("state, polling off") << int(state_channel) << false << false << false;
    QTest::newRow("command, polling running") << int(command_channel) << true << false << true;
    QTest::newRow("command, polling off") << int(command_channel) << false << false << false;
    QTest::newRow("command, timer poll in flight")
        << int(command_channel) << false << true << false;
}

void TestNetworkErrors::polling_after_an_error()
{
    QFETCH(int, channel);
    QFETCH(bool, timer_running);
    QFETCH(bool, by_timer);
    QFETCH(bool, polls_again);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    ZEB_test_probe::get_interval(w) = 4000;
    link.tcs.answer(send_path, Fake_tcs::status(404, "Not Found"));
    link.tcs.answer(get_path, Fake_tcs::status(404, "Not Found"));
    if (by_timer) {
        if (channel == command_channel) // a timer poll still in flight while the command fails
            link.tcs.answer(get_path, Fake_tcs::delayed(Fake_tcs::ok(good_state("Stopped")), 400));
        ZEB_test_probe::poll(w);
    }
    if (timer_running)
        ZEB_test_probe::get_timer(w)->start(20000);
    if (!by_timer || channel == command_channel)
        start_request(link, Channel(channel));

    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(idle(link));
    QCOMPARE(ZEB_test_probe::get_timer(w)->isActive(), polls_again);
    if (polls_again)
        QCOMPARE(ZEB_test_probe::get_timer(w)->interval(), 60000);
    // a command button hurries a running poll before the error comes
    QCOMPARE(
        ZEB_test_probe::get_interval(w), channel == command_channel && timer_running ? 600 : 4000);
    QVERIFY(!ZEB_test_probe::poll_by_timer(w));
    if (by_timer && channel == command_channel) {
        QTest::qWait(500); // the timer poll's reply has come by now, and re-armed nothing
        QCOMPARE(link.tcs.count(get_path), 1);
        QVERIFY(!ZEB_test_probe::get_timer(w)->isActive());
    }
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
    ZEB_test_probe::poll(w);
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.wait_state_idle());
    QCOMPARE(out.err(), QByteArray("ZEB read error 1 Connection refused\n"));
    QCOMPARE(link.boxes.seen.first().title, host + "HTTP error");
    QCOMPARE(link.boxes.seen.first().text, QStringLiteral("Connection refused"));
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QCOMPARE(ZEB_test_probe::get_timer(w)->interval(), 60000);
    QVERIFY(ZEB_test_probe::get_timer(w)->isActive());
}

void TestNetworkErrors::hung_service_times_out()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    ZEB_test_probe::request_deadline(w) = 300;
    link.tcs.answer(get_path, Fake_tcs::hang());
    Output_capture out;
    ZEB_test_probe::passwd(w) = secret;
    ZEB_test_probe::poll(w);
    QTRY_COMPARE_WITH_TIMEOUT(link.boxes.seen.size(), 1, 5000);
    QVERIFY(link.wait_state_idle());
    const QString text = "Request timed out: " + url_of(link, state_channel);
    QCOMPARE(out.err(),
        "ZEB read error " + QByteArray::number(QNetworkReply::OperationCanceledError) + ' '
            + text.toUtf8() + '\n');
    QCOMPARE(link.boxes.seen.first().text, text);
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QCOMPARE(label(w, "zeb_state_lab")->palette().color(QPalette::Window), QColor("Lightgray"));
    QVERIFY(ZEB_test_probe::get_timer(w)->isActive());
    QCOMPARE(ZEB_test_probe::get_timer(w)->interval(), 60000);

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
    ZEB_test_probe::transfer_timeout(w) = 200;
    link.tcs.answer(send_path, Fake_tcs::hang());
    Output_capture out;
    start_request(link, command_channel);
    QTRY_COMPARE_WITH_TIMEOUT(link.boxes.seen.size(), 1, 5000);
    QVERIFY(link.wait_send_idle());
    QCOMPARE(link.boxes.seen.first().text, "Request timed out: " + url_of(link, command_channel));
    QVERIFY(out.err().startsWith("ZEB read error 5 Request timed out: "));
}

void TestNetworkErrors::trickling_service_hits_the_deadline()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    ZEB_test_probe::request_deadline(w) = 500;
    // a byte every 20 ms never trips the inactivity time-out, and would take 8 s in all
    link.tcs.answer(get_path, Fake_tcs::trickle(QByteArray(400, 'x'), 20));
    QElapsedTimer t;
    t.start();
    ZEB_test_probe::poll(w);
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
    ZEB_test_probe::poll(w);
    QVERIFY(link.wait_state_idle(10000));
    QTest::qWait(20);
    QCOMPARE(link.boxes.seen.size(), refused ? 1 : 0);
    if (refused) {
        const QString text = "Reply too large (over 1 MiB): " + url_of(link, state_channel);
        QCOMPARE(link.boxes.seen.first().text, text);
        QCOMPARE(out.err(), "ZEB read error 5 " + text.toUtf8() + '\n');
    } else {
        QCOMPARE(status_text(w).size(), 1 << 20); // read whole: it is the first line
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
    ZEB_test_probe::poll(w);
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.wait_state_idle());
    QVERIFY2(out.err().startsWith("ZEB read error "
                 + QByteArray::number(QNetworkReply::RemoteHostClosedError) + ' '),
        out.err().constData());
    QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
    QVERIFY(!ZEB_test_probe::state_ok(w));
}

void TestNetworkErrors::server_text_stays_plain()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    const QByteArray reason = "<b>Boom</b><img src=\"file:///etc/x.png\"><a href=\"x\">x</a>";
    link.tcs.answer(get_path, Fake_tcs::status(500, reason));
    ZEB_test_probe::poll(w);
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QVERIFY(link.boxes.seen.first().text.endsWith(QString::fromLatin1(reason)));
    QCOMPARE(link.boxes.seen.first().format, Qt::PlainText);
    QVERIFY(link.wait_state_idle());

    QVERIFY(link.poll_answered("TelMode=<b>Big</b>\nState=Ok\n"));
    QLabel *state = label(w, "zeb_state_lab");
    QCOMPARE(state->text(), QStringLiteral("<b>Big</b>"));
    QCOMPARE(state->textFormat(), Qt::PlainText);
}

void TestNetworkErrors::completion_under_the_open_box()
{
    // The box's event loop runs the same reply's completion: the reply must outlive its own
    // error signal, and go once the box is closed.
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.tcs.answer(get_path, Fake_tcs::status(404, "Not Found"));
    QPointer<QNetworkReply> reply;
    bool released_under_box = false;
    bool alive_under_box = false;
    QString status_under_box;
    link.boxes.keep_open_for(300);
    link.boxes.before_close = [&] {
        released_under_box = !ZEB_test_probe::get_reply(w);
        alive_under_box = !reply.isNull();
        status_under_box = status_text(w);
    };
    ZEB_test_probe::poll(w);
    reply = ZEB_test_probe::get_reply(w);
    QTRY_COMPARE(link.boxes.seen.size(), 1);
    QTRY_VERIFY(!link.boxes.box_open());
    QVERIFY(released_under_box); // by the completion slot
    QVERIFY(alive_under_box);
    QCOMPARE(status_under_box, QStringLiteral("State=Err"));
    QTRY_VERIFY(!reply);
    QCOMPARE(ZEB_test_probe::get_timer(w)->interval(), 60000);
    QVERIFY(ZEB_test_probe::get_timer(w)->isActive());
}

void TestNetworkErrors::window_closed_with_requests_in_flight()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    link.tcs.answer(get_path, Fake_tcs::hang());
    link.tcs.answer(send_path, Fake_tcs::hang());
    start_request(link, state_channel);
    start_request(link, command_channel);
    QTRY_COMPARE(link.tcs.requests().size(), 2);
    link.w.reset();
    QTest::qWait(50);
    QCOMPARE(link.boxes.seen.size(), 0);
}

QTEST_MAIN(TestNetworkErrors)
#include "test_network_errors.moc"
