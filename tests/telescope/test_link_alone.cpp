// The link without any window: what a listener such as a night log hears from it. Commands
// sent with their texts and their query without the password, replies, refusals, abandoned
// replies, time-outs, levels, modes and the position, each through a signal.
#include "objects/zeb_object.h"
#include "telescope/core/zeb_link.h"
#include "tests/common/fake_tcs.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

const QString get_path = QStringLiteral("/tcs/ctrl/zeb_get.cgi");
const QString send_path = QStringLiteral("/tcs/ctrl/zeb_send.cgi");

QByteArray good_state(const QByteArray &mode)
{
    return "Level=4\nStime=6.5\nA=10\nZ=20\nVA=0.0\nVZ=0.0\noffA=0\noffZ=0\n"
           "ra2000=05:34:31.9\ndec2000=+22:00:52.0\nTelMode="
        + mode + "\nState=Ok\n";
}

Command_form form_of(const QString &passwd)
{
    Command_form form;
    form.passwd = passwd;
    form.ra = QStringLiteral("05:34:31.9");
    form.dec = QStringLiteral("+22:00:52");
    form.epoch = QStringLiteral("2000.0");
    form.name = QStringLiteral("M 1");
    form.off_a = QStringLiteral("1.5");
    form.off_z = QStringLiteral("0.0");
    return form;
}

} // namespace

class TestLinkAlone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void a_poll_tells_level_mode_and_position();
    void a_command_is_told_without_the_password();
    void refusals_are_told();
    void a_new_host_abandons_the_reply_owed();
    void a_time_out_is_told_with_its_command();

private:
    Fake_tcs tcs;
};

void TestLinkAlone::initTestCase()
{
    QVERIFY(tcs.start());
}

void TestLinkAlone::a_poll_tells_level_mode_and_position()
{
    tcs.answer(get_path, Fake_tcs::ok(good_state("Tracking")));
    ZEB_link link;
    link.set_password(QStringLiteral("abc"));
    QSignalSpy taken(&link, &ZEB_link::host_taken);
    QSignalSpy levels(&link, &ZEB_link::level_changed);
    QSignalSpy modes(&link, &ZEB_link::mode_changed);
    QSignalSpy replied(&link, &ZEB_link::state_replied);
    link.take_host(tcs.host());
    QCOMPARE(taken.size(), 1);
    QCOMPARE(taken.at(0).at(0).toString(), tcs.host());
    link.start_polling();
    QVERIFY(link.get_timer()->isActive());
    link.poll();
    QTRY_COMPARE(replied.size(), 1);
    QCOMPARE(replied.at(0).at(0).toBool(), true);
    QCOMPARE(replied.at(0).at(1).toString(), QStringLiteral("Tracking"));
    const auto position = replied.at(0).at(2).value<Telescope_position>();
    QCOMPARE(position.tel_a, 10 * 3600.0); // the reply gives degrees
    QCOMPARE(position.tel_z, 20 * 3600.0);
    QCOMPARE(position.tel_ra, QStringLiteral("05:34:31.9"));
    // A changed mode polls again within a second: the interval in force.
    QCOMPARE(replied.at(0).at(3).toInt(), 1000);
    QCOMPARE(levels.size(), 1);
    QCOMPARE(levels.at(0).at(0).toInt(), 4);
    QCOMPARE(modes.size(), 1);
    QCOMPARE(modes.at(0).at(0).value<Label_look>().text, QStringLiteral("Tracking"));
    QCOMPARE(link.command_buttons().slew, true);
    QCOMPARE(sidereal_time, 6.5 * 3600);
}

void TestLinkAlone::a_command_is_told_without_the_password()
{
    tcs.answer(send_path, Fake_tcs::ok("Command accepted\nMoving now\nState=Ok\n"));
    ZEB_link link;
    link.take_host(tcs.host());
    QSignalSpy sent(&link, &ZEB_link::command_sent);
    QSignalSpy replied(&link, &ZEB_link::command_replied);
    link.send_command(
        form_of(QStringLiteral("s3cret")), QStringLiteral("Send"), QStringLiteral("Send"));
    QCOMPARE(sent.size(), 1);
    const auto c = sent.at(0).at(0).value<Sent_command>();
    QCOMPARE(c.command, QStringLiteral("Send"));
    QCOMPARE(c.name, QStringLiteral("M 1"));
    QCOMPARE(c.ra, QStringLiteral("05:34:31.9"));
    QCOMPARE(c.dec, QStringLiteral("+22:00:52"));
    QCOMPARE(c.epoch, QStringLiteral("2000.0"));
    QCOMPARE(c.off_a, QStringLiteral("1.5"));
    QCOMPARE(c.off_z, QStringLiteral("0.0"));
    QVERIFY2(!c.query.contains(QStringLiteral("s3cret")), qPrintable(c.query));
    QVERIFY2(!c.query.contains(QStringLiteral("Pass")), qPrintable(c.query));
    QVERIFY2(c.query.contains(QStringLiteral("Cmd=Send")), qPrintable(c.query));
    QCOMPARE(link.command_waiting(), QStringLiteral("Send"));
    QTRY_COMPARE(replied.size(), 1);
    QCOMPARE(replied.at(0).at(0).toString(), QStringLiteral("Send"));
    QCOMPARE(replied.at(0).at(1).toStringList().value(0), QStringLiteral("Command accepted\n"));
    QCOMPARE(link.command_waiting(), QString());
    QCOMPARE(replied.at(0).at(3).toBool(), true);
    // What went over the wire did carry it.
    QVERIFY(tcs.requests(send_path).last().query.contains("Pass=s3cret"));
}

void TestLinkAlone::refusals_are_told()
{
    ZEB_link link;
    link.take_host(tcs.host());
    QSignalSpy refused(&link, &ZEB_link::command_refused);
    QSignalSpy sent(&link, &ZEB_link::command_sent);
    link.send_command(form_of(QString()), QStringLiteral("Send"), QStringLiteral("Send"));
    Command_form wrong = form_of(QStringLiteral("abc"));
    wrong.epoch = QStringLiteral("1800");
    link.send_command(wrong, QStringLiteral("Send"), QStringLiteral("Send"));
    link.send_stop(QString(), QStringLiteral("Stop"));
    QCOMPARE(sent.size(), 0);
    QCOMPARE(refused.size(), 3);
    QCOMPARE(refused.at(0).at(1).toString(), QStringLiteral("Empty ZEB password!"));
    QVERIFY(
        refused.at(1).at(1).toString().startsWith(QStringLiteral("Not sent: the epoch \"1800\"")));
    QCOMPARE(refused.at(2).at(0).toString(), QStringLiteral("Stop"));
}

void TestLinkAlone::a_new_host_abandons_the_reply_owed()
{
    tcs.answer(send_path, Fake_tcs::hang());
    ZEB_link link;
    link.take_host(tcs.host());
    QSignalSpy abandoned(&link, &ZEB_link::command_abandoned);
    link.send_command(
        form_of(QStringLiteral("abc")), QStringLiteral("Send"), QStringLiteral("Send"));
    QVERIFY(link.send_reply());
    // A Stop gives it up and says nothing more to the observer: the Stop is what goes out.
    link.send_stop(QStringLiteral("abc"), QStringLiteral("Stop"));
    QCOMPARE(abandoned.size(), 1);
    QCOMPARE(abandoned.at(0).at(0).toString(), QStringLiteral("Send"));
    QCOMPARE(abandoned.at(0).at(1).toString(), QString());
    // Another host gives up the Stop's reply, and the note says so.
    link.take_host(QStringLiteral("127.0.0.1:1"));
    QCOMPARE(abandoned.size(), 2);
    QCOMPARE(abandoned.at(1).at(0).toString(), QStringLiteral("Stop"));
    QCOMPARE(abandoned.at(1).at(1).toString(),
        QStringLiteral("the reply of %1 to Stop was abandoned").arg(tcs.host()));
    QCOMPARE(link.send_reply(), nullptr);
}

void TestLinkAlone::a_time_out_is_told_with_its_command()
{
    tcs.answer(send_path, Fake_tcs::hang());
    ZEB_link link;
    link.set_request_deadline(200);
    link.take_host(tcs.host());
    QSignalSpy failed(&link, &ZEB_link::request_failed);
    link.send_stop(QStringLiteral("abc"), QStringLiteral("Stop"));
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).value<Error_report>().status.left(18),
        QStringLiteral("Request timed out:"));
    QCOMPARE(failed.at(0).at(1).value<Error_kind>(), Error_kind::timed_out);
    QCOMPARE(failed.at(0).at(2).toBool(), true);
    QCOMPARE(failed.at(0).at(3).toString(), QStringLiteral("Stop"));
}

QTEST_MAIN(TestLinkAlone)
#include "test_link_alone.moc"
