#include "telescope/protocol.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(Command_refusal)
Q_DECLARE_METATYPE(Error_kind)

namespace {

Command_form m1_form()
{
    Command_form f;
    f.passwd = QStringLiteral("abc");
    f.ra = QStringLiteral("05:34:31.9");
    f.dec = QStringLiteral("+22:00:52");
    f.epoch = QStringLiteral("2000.0");
    f.name = QStringLiteral("M1");
    f.off_a = QStringLiteral("0.0");
    f.off_z = QStringLiteral("0.0");
    return f;
}

QStringList keys_of(const Query_items &items)
{
    QStringList keys;
    for (const auto &item : items)
        keys << item.first;
    return keys;
}

QString value_of(const Query_items &items, const QString &key)
{
    for (const auto &item : items) {
        if (item.first == key)
            return item.second;
    }
    return QStringLiteral("<absent>");
}

// The query exactly as it goes over the wire.
QByteArray wire_query(const Query_items &items)
{
    return request_url(QStringLiteral("h"), command_program_path, items)
        .query(QUrl::FullyEncoded)
        .toLatin1();
}

} // namespace

class TestTelescopeProtocol : public QObject
{
    Q_OBJECT

private slots:
    void m1_send_query_on_the_wire();
    void state_query_data();
    void state_query();
    void delimiters_in_values_are_encoded();
    void epoch_inclusion_data();
    void epoch_inclusion();
    void offset_inclusion_data();
    void offset_inclusion();
    void refusals_data();
    void refusals();
    void stop_items();
    void state_lines_data();
    void state_lines();
    void state_reply_keeps_absent_keys_absent();
    void state_reply_message_and_lines();
    void state_reply_levels_in_order();
    void command_reply_data();
    void command_reply();
    void poll_interval_data();
    void poll_interval();
    void steady_interval_sequence();
    void label_colors_data();
    void label_colors();
    void buttons_by_level_data();
    void buttons_by_level();
    void moving_data();
    void moving();
    void error_kind_data();
    void error_kind();
    void error_text_cleaning_data();
    void error_text_cleaning();
};

void TestTelescopeProtocol::m1_send_query_on_the_wire()
{
    const Command_items built = send_query_items(m1_form(), QStringLiteral("Send"));
    QCOMPARE(built.refusal, Command_refusal::none);
    QCOMPARE(wire_query(built.items),
        QByteArray("Pass=abc&RA=05:34:31.9&Dec=+22:00:52&Epoch=2000.0&Name=M1"
                   "&Mess=from%20ZEB_Obj_List&Cmd=Send"));
    QCOMPARE(request_url(QStringLiteral("tcs.example:8080"), command_program_path, built.items)
                 .toString(QUrl::RemoveQuery),
        QStringLiteral("http://tcs.example:8080/tcs/ctrl/zeb_send.cgi"));

    const Command_items slew = send_query_items(m1_form(), QStringLiteral("Slew"));
    QCOMPARE(keys_of(slew.items), keys_of(built.items));
    QCOMPARE(value_of(slew.items, QStringLiteral("Cmd")), QStringLiteral("Slew"));
}

void TestTelescopeProtocol::state_query_data()
{
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<bool>("has_query");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("empty") << "" << false << QByteArray();
    QTest::newRow("one character") << "x" << false << QByteArray();
    QTest::newRow("two characters") << "xy" << true << QByteArray("Pass=xy");
    QTest::newRow("site word") << "abc" << true << QByteArray("Pass=abc");
}

void TestTelescopeProtocol::state_query()
{
    QFETCH(QString, passwd);
    QFETCH(bool, has_query);
    QFETCH(QByteArray, query);
    const QUrl url
        = request_url(QStringLiteral("127.0.0.1:1"), state_program_path, state_query_items(passwd));
    QCOMPARE(url.hasQuery(), has_query);
    QCOMPARE(url.query(QUrl::FullyEncoded).toLatin1(), query);
    QCOMPARE(url.path(), QStringLiteral("/tcs/ctrl/zeb_get.cgi"));
}

void TestTelescopeProtocol::delimiters_in_values_are_encoded()
{
    Command_form f = m1_form();
    f.passwd = QStringLiteral("a&b=c#d");
    f.name = QStringLiteral("NGC 1 + x");
    f.dec = QStringLiteral("-05:10:00");
    const QByteArray q = wire_query(send_query_items(f, QStringLiteral("Send")).items);
    QVERIFY2(q.startsWith("Pass=a%26b%3Dc%23d&"), q.constData());
    QVERIFY2(q.contains("&Name=NGC%201%20+%20x&"), q.constData());
    QVERIFY2(q.contains("&Dec=-05:10:00&"), q.constData());
}

void TestTelescopeProtocol::epoch_inclusion_data()
{
    QTest::addColumn<QString>("epoch");
    QTest::addColumn<bool>("sent");
    QTest::newRow("1950.0") << "1950.0" << true;
    QTest::newRow("2000 four characters") << "2000" << true;
    QTest::newRow("2098.9") << "2098.9" << true;
    QTest::newRow("2099.0") << "2099.0" << false;
    QTest::newRow("1949.9") << "1949.9" << false;
    QTest::newRow("J2000") << "J2000" << false;
    QTest::newRow("three characters") << "200" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("decimal comma") << "2000,0" << false;
}

void TestTelescopeProtocol::epoch_inclusion()
{
    QFETCH(QString, epoch);
    QFETCH(bool, sent);
    Command_form f = m1_form();
    f.epoch = epoch;
    const Query_items items = send_query_items(f, QStringLiteral("Send")).items;
    QCOMPARE(keys_of(items).contains(QStringLiteral("Epoch")), sent);
    if (sent)
        QCOMPARE(value_of(items, QStringLiteral("Epoch")), epoch);
}

void TestTelescopeProtocol::offset_inclusion_data()
{
    QTest::addColumn<QString>("off_a");
    QTest::addColumn<QString>("off_z");
    QTest::addColumn<bool>("sent");
    QTest::newRow("0.0 and 0.04") << "0.0"
                                  << "0.04" << false;
    QTest::newRow("0.0 and 0.06") << "0.0"
                                  << "0.06" << true;
    QTest::newRow("-0.06 and 0") << "-0.06"
                                 << "0" << true;
    QTest::newRow("0.1 and empty") << "0.1"
                                   << "" << false;
    QTest::newRow("empty and 0.1") << ""
                                   << "0.1" << false;
    QTest::newRow("not a number") << "1.5"
                                  << "abc" << false;
    QTest::newRow("exactly 0.05") << "0.05"
                                  << "-0.05" << false;
}

void TestTelescopeProtocol::offset_inclusion()
{
    QFETCH(QString, off_a);
    QFETCH(QString, off_z);
    QFETCH(bool, sent);
    Command_form f = m1_form();
    f.off_a = off_a;
    f.off_z = off_z;
    const QStringList keys = keys_of(send_query_items(f, QStringLiteral("Slew")).items);
    const QStringList expected = sent
        ? QStringList { "Pass", "RA", "Dec", "Epoch", "Name", "offA", "offZ", "Mess", "Cmd" }
        : QStringList { "Pass", "RA", "Dec", "Epoch", "Name", "Mess", "Cmd" };
    QCOMPARE(keys, expected);
    if (sent) {
        const Query_items items = send_query_items(f, QStringLiteral("Slew")).items;
        QCOMPARE(value_of(items, QStringLiteral("offA")), off_a);
        QCOMPARE(value_of(items, QStringLiteral("offZ")), off_z);
    }
}

void TestTelescopeProtocol::refusals_data()
{
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<Command_refusal>("refusal");
    QTest::addColumn<QString>("log");
    QTest::newRow("empty password hides the rest")
        << ""
        << "5:34"
        << "x" << Command_refusal::empty_password << "Empty ZEB password!";
    QTest::newRow("two fields of R.A.")
        << "abc"
        << "5:34"
        << "+22:00:52" << Command_refusal::wrong_ra << "Wrong or Empty R.A. <5:34>";
    QTest::newRow("both wrong: R.A. first")
        << "abc"
        << ""
        << "" << Command_refusal::wrong_ra << "Wrong or Empty R.A. <>";
    QTest::newRow("sign on R.A.") << "abc"
                                  << "+05:00:00"
                                  << "+22:00:52" << Command_refusal::wrong_ra
                                  << "Wrong or Empty R.A. <+05:00:00>";
    QTest::newRow("two fields of Decl.")
        << "abc"
        << "12:30:00"
        << "-22:00" << Command_refusal::wrong_dec << "Wrong or Empty Decl. <-22:00>";
    QTest::newRow("Decl. with a letter")
        << "abc"
        << "12:30:00"
        << "+22:00:5x" << Command_refusal::wrong_dec << "Wrong or Empty Decl. <+22:00:5x>";
    QTest::newRow("Decl. without sign passes") << "abc"
                                               << "12:30:00"
                                               << "22:00:52" << Command_refusal::none << "";
    QTest::newRow("one-character password passes") << "x"
                                                   << "12:30:00"
                                                   << "-05:10:00" << Command_refusal::none << "";
}

void TestTelescopeProtocol::refusals()
{
    QFETCH(QString, passwd);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    QFETCH(Command_refusal, refusal);
    QFETCH(QString, log);
    Command_form f = m1_form();
    f.passwd = passwd;
    f.ra = ra;
    f.dec = dec;
    const Command_items built = send_query_items(f, QStringLiteral("Send"));
    QCOMPARE(built.refusal, refusal);
    QCOMPARE(built.items.isEmpty(), refusal != Command_refusal::none);
    QCOMPARE(refusal_log_text(refusal, f), log);
}

void TestTelescopeProtocol::stop_items()
{
    QCOMPARE(wire_query(stop_query_items(QStringLiteral("a b")).items),
        QByteArray("Pass=a%20b&Cmd=Stop"));
    QCOMPARE(stop_query_items(QString()).refusal, Command_refusal::empty_password);
}

void TestTelescopeProtocol::state_lines_data()
{
    // One line each; the column names the member it must reach, the value what it becomes.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("Stime 25.5") << QByteArray("Stime=25.5") << "stime" << QVariant(5400.0);
    QTest::newRow("Stime -1") << QByteArray("Stime=-1") << "stime" << QVariant(-3600.0);
    QTest::newRow("Stime 49.25") << QByteArray("Stime=49.25") << "stime" << QVariant(4500.0);
    QTest::newRow("A=1.5") << QByteArray("A=1.5") << "a" << QVariant(5400.0);
    QTest::newRow("Z= blanks") << QByteArray("Z= 2 ") << "z" << QVariant(7200.0);
    QTest::newRow("VA=12") << QByteArray("VA=12") << "va" << QVariant(12.0);
    QTest::newRow("VZ=-3.5") << QByteArray("VZ=-3.5") << "vz" << QVariant(-3.5);
    QTest::newRow("offA") << QByteArray("offA=12.34") << "off_a" << QVariant(12.34);
    QTest::newRow("offZ not a number") << QByteArray("offZ=abc") << "off_z" << QVariant(0.0);
    QTest::newRow("ra2000") << QByteArray("ra2000=05:34:31.9") << "ra" << QVariant("05:34:31.9");
    QTest::newRow("dec2000 keeps further =")
        << QByteArray("dec2000=+22=00") << "dec" << QVariant("+22=00");
    QTest::newRow("dec2000 cut at NUL")
        << QByteArray("dec2000=-01:02:03\0junk", 22) << "dec" << QVariant("-01:02:03");
    QTest::newRow("TelMode") << QByteArray("TelMode=Tracking") << "mode" << QVariant("Tracking");
    QTest::newRow("TelMode trimmed line, value kept")
        << QByteArray("  TelMode= Pointing  ") << "none" << QVariant();
    QTest::newRow("TelMode blank after =")
        << QByteArray("TelMode= Pointing  ") << "mode" << QVariant(" Pointing");
    QTest::newRow("TelMode UTF-8")
        << QByteArray("TelMode=\xd0\xa1\xd1\x82\xd0\xbe\xd0\xbf") << "mode"
        << QVariant(QString::fromUtf8("\xd0\xa1\xd1\x82\xd0\xbe\xd0\xbf"));
    QTest::newRow("Level without =") << QByteArray("Level") << "level" << QVariant(1);
    QTest::newRow("Level 7") << QByteArray("Level=7") << "level" << QVariant(4);
    QTest::newRow("Level 3 blanks") << QByteArray("Level= 3 ") << "level" << QVariant(3);
    QTest::newRow("Level -2") << QByteArray("Level=-2") << "level" << QVariant(1);
    QTest::newRow("State=Ok") << QByteArray("State=Ok") << "ok" << QVariant(true);
    QTest::newRow("State=Ok blanks") << QByteArray("State=Ok  \r") << "ok" << QVariant(true);
    QTest::newRow("State=OK") << QByteArray("State=OK") << "ok" << QVariant(false);
    QTest::newRow("State= Ok") << QByteArray("State= Ok") << "ok" << QVariant(false);
    QTest::newRow("State=Err") << QByteArray("State=Err") << "ok" << QVariant(false);
    QTest::newRow("lower case prefix ignored") << QByteArray("state=Ok") << "none" << QVariant();
    QTest::newRow("Stime is not State") << QByteArray("Stime=Ok") << "stime" << QVariant(0.0);
}

void TestTelescopeProtocol::state_lines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    const State_reading r = read_state_reply(line + '\n');
    QCOMPARE(r.lines, 1);
    QCOMPARE(r.sidereal_time.has_value(), field == QLatin1String("stime"));
    QCOMPARE(r.a.has_value(), field == QLatin1String("a"));
    QCOMPARE(r.z.has_value(), field == QLatin1String("z"));
    QCOMPARE(r.va.has_value(), field == QLatin1String("va"));
    QCOMPARE(r.vz.has_value(), field == QLatin1String("vz"));
    QCOMPARE(r.off_a.has_value(), field == QLatin1String("off_a"));
    QCOMPARE(r.off_z.has_value(), field == QLatin1String("off_z"));
    QCOMPARE(r.ra2000.has_value(), field == QLatin1String("ra"));
    QCOMPARE(r.dec2000.has_value(), field == QLatin1String("dec"));
    QCOMPARE(r.mode.has_value(), field == QLatin1String("mode"));
    QCOMPARE(r.levels.size(), field == QLatin1String("level") ? 1 : 0);
    if (field == QLatin1String("stime"))
        QCOMPARE(*r.sidereal_time, value.toDouble());
    else if (field == QLatin1String("a"))
        QCOMPARE(*r.a, value.toDouble());
    else if (field == QLatin1String("z"))
        QCOMPARE(*r.z, value.toDouble());
    else if (field == QLatin1String("va"))
        QCOMPARE(*r.va, value.toDouble());
    else if (field == QLatin1String("vz"))
        QCOMPARE(*r.vz, value.toDouble());
    else if (field == QLatin1String("off_a"))
        QCOMPARE(*r.off_a, value.toDouble());
    else if (field == QLatin1String("off_z"))
        QCOMPARE(*r.off_z, value.toDouble());
    else if (field == QLatin1String("ra"))
        QCOMPARE(*r.ra2000, value.toString());
    else if (field == QLatin1String("dec"))
        QCOMPARE(*r.dec2000, value.toString());
    else if (field == QLatin1String("mode"))
        QCOMPARE(*r.mode, value.toString());
    else if (field == QLatin1String("level"))
        QCOMPARE(r.levels.first(), value.toInt());
    QCOMPARE(r.state_ok, field == QLatin1String("ok") && value.toBool());
}

void TestTelescopeProtocol::state_reply_keeps_absent_keys_absent()
{
    const State_reading r = read_state_reply("VA=20\nVZ=30\noffA=1\noffZ=2\n");
    QVERIFY(!r.a.has_value());
    QVERIFY(!r.z.has_value());
    QCOMPARE(*r.va, 20.0);
    QCOMPARE(*r.vz, 30.0);
}

void TestTelescopeProtocol::state_reply_message_and_lines()
{
    QCOMPARE(read_state_reply(QByteArray()).message, QStringLiteral("State=Err"));
    QCOMPARE(read_state_reply(QByteArray()).lines, 0);

    const State_reading r = read_state_reply("TelMode=Stopped\nState=Ok\nState=Bad\nA=1\nA=2");
    QCOMPARE(r.message, QStringLiteral("TelMode=Stopped"));
    QCOMPARE(*r.mode, QStringLiteral("Stopped"));
    QCOMPARE(r.lines, 5);
    QCOMPARE(r.state_ok, false); // the last State line counts
    QCOMPARE(*r.a, 7200.0); // so does the last A line, even without its line feed

    const State_reading empty_first = read_state_reply("\nState=Ok\n");
    QCOMPARE(empty_first.message, QString());
    QCOMPARE(empty_first.state_ok, true);
}

void TestTelescopeProtocol::state_reply_levels_in_order()
{
    QCOMPARE(read_state_reply("Level=2\nState=Ok\nLevel=9\n").levels, QVector<int>({ 2, 4 }));
}

void TestTelescopeProtocol::command_reply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("queued");
    QTest::addColumn<int>("state"); // -1 none, 0 bad, 1 good
    QTest::newRow("empty") << QByteArray() << QStringList() << "" << -1;
    QTest::newRow("one line") << QByteArray("Object sent\n") << QStringList { "Object sent\n" }
                              << "" << -1;
    QTest::newRow("two messages") << QByteArray("Object sent\nPointing starts\n")
                                  << QStringList { "Object sent\n", "Pointing starts\n" }
                                  << "Pointing starts\n"
                                  << -1;
    QTest::newRow("state line second") << QByteArray("Object sent\nState=Ok\n")
                                       << QStringList { "Object sent\n", "State=Ok\n" } << "" << 1;
    QTest::newRow("first line never a state line")
        << QByteArray("State=Ok\n") << QStringList { "State=Ok\n" } << "" << -1;
    QTest::newRow("later state line")
        << QByteArray("Sent\nQueued\nState=Err\nmore")
        << QStringList { "Sent\n", "Queued\n", "State=Err\n", "more" } << "Queued\n"
        << 0;
    QTest::newRow("NUL cuts the text")
        << QByteArray("Sent\0junk\n", 10) << QStringList { "Sent" } << "" << -1;
}

void TestTelescopeProtocol::command_reply()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, lines);
    QFETCH(QString, queued);
    QFETCH(int, state);
    const Command_reading r = read_command_reply(body);
    QCOMPARE(r.lines, lines);
    QCOMPARE(r.queued, queued);
    QCOMPARE(r.state_ok.has_value(), state >= 0);
    if (state >= 0)
        QCOMPARE(*r.state_ok, state == 1);
}

void TestTelescopeProtocol::poll_interval_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("va");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("next");
    QTest::newRow("steady grows") << 1000 << "Stopped" << 0.0 << true << "Stopped" << 1200;
    QTest::newRow("mode changed") << 5000 << "Stopped" << 0.0 << true << "Unknown" << 1000;
    QTest::newRow("past 30 s falls to 20 s") << 29900 << "Off" << 0.0 << true << "Off" << 20000;
    QTest::newRow("30 s reached") << 29800 << "Off" << 0.0 << true << "Off" << 30000;
    QTest::newRow("pointing 2800") << 2800 << "Pointing" << 0.0 << true << "Pointing" << 3000;
    QTest::newRow("pointing 3000") << 3000 << "Pointing" << 0.0 << true << "Pointing" << 2000;
    QTest::newRow("seeking 3000") << 3000 << "Seeking" << 0.0 << true << "Seeking" << 2000;
    QTest::newRow("tracking 10000") << 10000 << "Tracking" << 0.0 << true << "Tracking" << 5000;
    QTest::newRow("correction 9800")
        << 9800 << "Correction" << 0.0 << true << "Correction" << 10000;
    QTest::newRow("manual moving") << 5000 << "Manual" << 0.2 << true << "Manual" << 2000;
    QTest::newRow("manual still") << 5000 << "Manual" << 0.1 << true << "Manual" << 5200;
    QTest::newRow("testing moving") << 4800 << "Testing" << -0.5 << true << "Testing" << 5000;
    QTest::newRow("bad reply: no mode rule")
        << 5000 << "Stopped" << 0.0 << false << "Unknown" << 5200;
    QTest::newRow("below 1 s") << 100 << "Stopped" << 0.0 << true << "Stopped" << 1000;
}

void TestTelescopeProtocol::poll_interval()
{
    QFETCH(int, interval);
    QFETCH(QString, mode);
    QFETCH(double, va);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    QFETCH(int, next);
    QCOMPARE(next_poll_interval(interval, mode, va, 0, ok, shown), next);
    // the Z rate counts like the A rate
    QCOMPARE(next_poll_interval(interval, mode, 0, va, ok, shown), next);
}

void TestTelescopeProtocol::steady_interval_sequence()
{
    int iv = 1000;
    QVector<int> seen;
    for (int i = 0; i < 150; ++i) {
        iv = next_poll_interval(
            iv, QStringLiteral("Stopped"), 0, 0, true, QStringLiteral("Stopped"));
        seen << iv;
    }
    QCOMPARE(seen.mid(0, 3), QVector<int>({ 1200, 1400, 1600 }));
    QCOMPARE(seen.at(144), 30000); // 1000 + 145 * 200
    QCOMPARE(seen.at(145), 20000);
    QCOMPARE(seen.at(146), 20200);
}

void TestTelescopeProtocol::label_colors_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("back");
    QTest::newRow("Stopped") << "Stopped"
                             << "Blue"
                             << "Yellow";
    QTest::newRow("Stopping") << "Stopping"
                              << "Red"
                              << "Yellow";
    QTest::newRow("Pointing") << "Pointing"
                              << "Yellow"
                              << "Blue";
    QTest::newRow("Waiting") << "Waiting"
                             << "Blue"
                             << "White";
    QTest::newRow("Seeking") << "Seeking"
                             << "Blue"
                             << "LightCyan";
    QTest::newRow("Tracking") << "Tracking"
                              << "Blue"
                              << "LightGreen";
    QTest::newRow("Correction") << "Correction"
                                << "Red"
                                << "LightCyan";
    QTest::newRow("Testing") << "Testing"
                             << "Yellow"
                             << "Black";
    QTest::newRow("Manual") << "Manual"
                            << "Yellow"
                            << "Red";
    QTest::newRow("Off") << "Off"
                         << "Blue"
                         << "Red";
    QTest::newRow("unknown word keeps both") << "Parking" << QString() << QString();
    QTest::newRow("case matters") << "tracking" << QString() << QString();
}

void TestTelescopeProtocol::label_colors()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(QString, back);
    const Label_colors c = mode_label_colors(mode);
    QCOMPARE(c.text, text);
    QCOMPARE(c.back, back);
    QCOMPARE(c.text.isNull(), text.isNull());
    if (!text.isNull()) {
        QVERIFY(QColor(c.text).isValid());
        QVERIFY(QColor(c.back).isValid());
    }
}

void TestTelescopeProtocol::buttons_by_level_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("send");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<bool>("slew");
    QTest::newRow("none") << 0 << false << false << false;
    QTest::newRow("1") << 1 << false << false << false;
    QTest::newRow("2") << 2 << true << false << false;
    QTest::newRow("3") << 3 << true << false << false;
    QTest::newRow("4") << 4 << true << true << true;
}

void TestTelescopeProtocol::buttons_by_level()
{
    QFETCH(int, level);
    QFETCH(bool, send);
    QFETCH(bool, stop);
    QFETCH(bool, slew);
    const Command_buttons b = command_buttons_for_level(level);
    QCOMPARE(b.send, send);
    QCOMPARE(b.stop, stop);
    QCOMPARE(b.slew, slew);
}

void TestTelescopeProtocol::moving_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("va");
    QTest::addColumn<double>("vz");
    QTest::addColumn<bool>("moving");
    QTest::newRow("tracking fast") << "Tracking" << 15.0 << 0.0 << true;
    QTest::newRow("pointing fast in Z") << "Pointing" << 0.0 << -10.5 << true;
    QTest::newRow("exactly 10") << "Pointing" << 10.0 << -10.0 << false;
    QTest::newRow("stopped") << "Stopped" << 100.0 << 100.0 << false;
    QTest::newRow("off") << "Off" << 100.0 << 100.0 << false;
    QTest::newRow("unknown word") << "Parking" << 11.0 << 0.0 << true;
}

void TestTelescopeProtocol::moving()
{
    QFETCH(QString, mode);
    QFETCH(double, va);
    QFETCH(double, vz);
    QFETCH(bool, moving);
    QCOMPARE(telescope_moving(mode, va, vz), moving);
}

void TestTelescopeProtocol::error_kind_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("fault");
    QTest::addColumn<Error_kind>("kind");
    QTest::newRow("404") << int(QNetworkReply::ContentNotFoundError) << int(Reply_fault::none)
                         << Error_kind::network;
    QTest::newRow("transfer time-out") << int(QNetworkReply::OperationCanceledError)
                                       << int(Reply_fault::none) << Error_kind::timed_out;
    QTest::newRow("deadline") << int(QNetworkReply::OperationCanceledError)
                              << int(Reply_fault::timed_out) << Error_kind::timed_out;
    QTest::newRow("too large") << int(QNetworkReply::OperationCanceledError)
                               << int(Reply_fault::too_large) << Error_kind::too_large;
}

void TestTelescopeProtocol::error_kind()
{
    QFETCH(int, code);
    QFETCH(int, fault);
    QFETCH(Error_kind, kind);
    QCOMPARE(classify_error(QNetworkReply::NetworkError(code), Reply_fault(fault)), kind);
}

void TestTelescopeProtocol::error_text_cleaning_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clean");
    const QString get = QStringLiteral("http://h:1/tcs/ctrl/zeb_get.cgi");
    QTest::newRow("http status") << get + "?Pass=s3cr"
                                 << "s3cr"
                                 << "Error transferring " + get
            + "?Pass=s3cr - server replied: Not Found"
                                 << "Error transferring " + get + " - server replied: Not Found";
    QTest::newRow("encoded password")
        << get + "?Pass=a%20b%26c"
        << "a b&c"
        << "Error transferring " + get + "?Pass=a b%26c - server replied: x"
        << "Error transferring " + get + " - server replied: x";
    QTest::newRow("user info")
        << "http://u:pw@h:1/tcs/ctrl/zeb_send.cgi?Pass=abc&Cmd=Stop"
        << "abc"
        << "Error transferring http://u:pw@h:1/tcs/ctrl/zeb_send.cgi?Pass=abc&Cmd=Stop - server "
           "replied: Forbidden"
        << "Error transferring http://h:1/tcs/ctrl/zeb_send.cgi - server replied: Forbidden";
    QTest::newRow("password echoed by the server")
        << get + "?Pass=s3cr"
        << "s3cr"
        << "Error transferring " + get + "?Pass=s3cr - server replied: bad s3cr"
        << "Error transferring " + get + " - server replied: bad ***";
    QTest::newRow("no URL in the text") << get + "?Pass=s3cr"
                                        << "s3cr"
                                        << "Connection refused"
                                        << "Connection refused";
}

void TestTelescopeProtocol::error_text_cleaning()
{
    QFETCH(QString, url);
    QFETCH(QString, passwd);
    QFETCH(QString, text);
    QFETCH(QString, clean);
    const QUrl u(url);
    QCOMPARE(clean_error_text(text, u, passwd), clean);
    QVERIFY(!clean_error_text(text, u, passwd).contains(passwd));
    QVERIFY(!shown_url(u).contains(QLatin1Char('?')));
    QVERIFY(!shown_url(u).contains(QLatin1Char('@')));
}

QTEST_APPLESS_MAIN(TestTelescopeProtocol)
#include "test_telescope_protocol.moc"
