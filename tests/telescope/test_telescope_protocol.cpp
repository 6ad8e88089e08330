#include "telescope/error_text.h"
#include "telescope/query.h"
#include "telescope/replies.h"
#include "telescope/reply_effects.h"
#include "telescope/state_display.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(Command_refusal)
Q_DECLARE_METATYPE(Error_kind)
Q_DECLARE_METATYPE(Reply_problem)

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
    void escape_stops_a_slew_data();
    void escape_stops_a_slew();
    void error_kind_data();
    void error_kind();
    void error_texts_data();
    void error_texts();
    void no_password_in_any_error_text_data();
    void no_password_in_any_error_text();
    void service_texts_data();
    void service_texts();
    void long_reply_lines_are_cut_data();
    void long_reply_lines_are_cut();
    void values_go_out_byte_exact_data();
    void values_go_out_byte_exact();
    void host_texts_data();
    void host_texts();
    void replies_worth_reading_data();
    void replies_worth_reading();
    void state_steps_data();
    void state_steps();
    void error_forgets_the_state();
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
    // out: the Epoch item as it goes out; "-" for none; "refused" when the command is refused,
    // since the service would take the coordinates as 2000.0 without a word.
    QTest::addColumn<QString>("epoch");
    QTest::addColumn<QString>("out");
    QTest::newRow("1950.0") << "1950.0"
                            << "1950.0";
    QTest::newRow("2000 four characters") << "2000"
                                          << "2000";
    QTest::newRow("2098.9") << "2098.9"
                            << "2098.9";
    QTest::newRow("empty: none") << ""
                                 << "-";
    QTest::newRow("J2000") << "J2000"
                           << "2000.0";
    QTest::newRow("J2000.0") << "J2000.0"
                             << "2000.0";
    QTest::newRow("2099.0") << "2099.0"
                            << "refused";
    QTest::newRow("1949.9") << "1949.9"
                            << "refused";
    QTest::newRow("B1950") << "B1950"
                           << "refused";
    QTest::newRow("B1950.0") << "B1950.0"
                             << "refused";
    QTest::newRow("J1950") << "J1950"
                           << "refused";
    QTest::newRow("three characters") << "200"
                                      << "refused";
    QTest::newRow("decimal comma") << "2000,0"
                                   << "refused";
    // Read as every epoch is: the small letter and the frame's name are J2000 too, and a number
    // in exponent form is no year.
    QTest::newRow("j2000") << "j2000"
                           << "2000.0";
    QTest::newRow("ICRS") << "ICRS"
                          << "2000.0";
    QTest::newRow("exponent") << "2.0e3"
                              << "refused";
    QTest::newRow("infinity") << "infinity"
                              << "refused";
}

void TestTelescopeProtocol::epoch_inclusion()
{
    QFETCH(QString, epoch);
    QFETCH(QString, out);
    Command_form f = m1_form();
    f.epoch = epoch;
    const Command_items built = send_query_items(f, QStringLiteral("Send"));
    if (out == QLatin1String("refused")) {
        QCOMPARE(built.refusal, Command_refusal::wrong_epoch);
        QVERIFY(built.items.isEmpty());
        QCOMPARE(refusal_log_text(built.refusal, f), "Wrong Epoch <" + epoch + ">");
        return;
    }
    QCOMPARE(built.refusal, Command_refusal::none);
    QCOMPARE(keys_of(built.items).contains(QStringLiteral("Epoch")), out != QLatin1String("-"));
    if (out != QLatin1String("-"))
        QCOMPARE(value_of(built.items, QStringLiteral("Epoch")), out);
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
    QTest::newRow("R.A. of 24 hours")
        << "abc"
        << "24:00:00"
        << "+22:00:52" << Command_refusal::wrong_ra << "Wrong or Empty R.A. <24:00:00>";
    QTest::newRow("R.A. with 60 minutes")
        << "abc"
        << "05:60:00"
        << "+22:00:52" << Command_refusal::wrong_ra << "Wrong or Empty R.A. <05:60:00>";
    QTest::newRow("Decl. beyond the pole")
        << "abc"
        << "12:30:00"
        << "+90:00:01" << Command_refusal::wrong_dec << "Wrong or Empty Decl. <+90:00:01>";
    QTest::newRow("Decl. with two signs")
        << "abc"
        << "12:30:00"
        << "--12:00:00" << Command_refusal::wrong_dec << "Wrong or Empty Decl. <--12:00:00>";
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
    // (That the toolkit knows the names is seen where the label is painted: test_state_polling.)
}

void TestTelescopeProtocol::buttons_by_level_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("host_chosen");
    QTest::addColumn<bool>("send");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<bool>("slew");
    QTest::newRow("no host") << 0 << false << false << false << false;
    QTest::newRow("host, level unknown") << 0 << true << false << true << false;
    QTest::newRow("1") << 1 << true << false << true << false;
    QTest::newRow("2") << 2 << true << true << true << false;
    QTest::newRow("3") << 3 << true << true << true << false;
    QTest::newRow("4") << 4 << true << true << true << true;
    // The level of a host since emptied: no command can go anywhere, and Stop is never greyed
    // while Send and Point is live.
    QTest::newRow("4, host emptied") << 4 << false << false << false << false;
    QTest::newRow("2, host emptied") << 2 << false << false << false << false;
}

void TestTelescopeProtocol::buttons_by_level()
{
    QFETCH(int, level);
    QFETCH(bool, host_chosen);
    QFETCH(bool, send);
    QFETCH(bool, stop);
    QFETCH(bool, slew);
    const Command_buttons b = command_buttons(level, host_chosen);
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

void TestTelescopeProtocol::escape_stops_a_slew_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("slew_on_its_way");
    QTest::addColumn<bool>("stops");
    QTest::newRow("pointing") << "Pointing" << false << true;
    QTest::newRow("seeking") << "Seeking" << false << true;
    QTest::newRow("tracking") << "Tracking" << false << false;
    QTest::newRow("correction") << "Correction" << false << false;
    QTest::newRow("stopped") << "Stopped" << false << false;
    QTest::newRow("stopping") << "Stopping" << false << false;
    QTest::newRow("off") << "Off" << false << false;
    // Moving, or perhaps moving: a Stop that does not go out cannot be taken back.
    QTest::newRow("manual") << "Manual" << false << true;
    QTest::newRow("waiting") << "Waiting" << false << true;
    QTest::newRow("unknown") << "Unknown" << false << true;
    QTest::newRow("a word not known") << "Homing" << false << true;
    QTest::newRow("other case") << "tracking" << false << true;
    QTest::newRow("tracking, Send and Point on its way") << "Tracking" << true << true;
    QTest::newRow("unknown, Send and Point on its way") << "Unknown" << true << true;
}

void TestTelescopeProtocol::escape_stops_a_slew()
{
    QFETCH(QString, mode);
    QFETCH(bool, slew_on_its_way);
    QFETCH(bool, stops);
    QCOMPARE(escape_stops(mode, slew_on_its_way), stops);
}

void TestTelescopeProtocol::error_kind_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("fault");
    QTest::addColumn<Error_kind>("kind");
    QTest::newRow("404") << 203 << int(Reply_fault::none) << Error_kind::network;
    QTest::newRow("transfer time-out")
        << net_code::canceled << int(Reply_fault::none) << Error_kind::timed_out;
    QTest::newRow("deadline") << net_code::canceled << int(Reply_fault::timed_out)
                              << Error_kind::timed_out;
    QTest::newRow("too large") << net_code::canceled << int(Reply_fault::too_large)
                               << Error_kind::too_large;
    QTest::newRow("compressed") << net_code::canceled << int(Reply_fault::encoded)
                                << Error_kind::encoded;
}

void TestTelescopeProtocol::error_kind()
{
    QFETCH(int, code);
    QFETCH(int, fault);
    QFETCH(Error_kind, kind);
    QCOMPARE(classify_error(code, Reply_fault(fault)), kind);
}

namespace {

const QString get_url = QStringLiteral("http://h:1/tcs/ctrl/zeb_get.cgi");

Error_facts facts_for(Error_kind kind, int code, const QString &toolkit_text, const QString &url,
    int http_status, const QString &reason, const QByteArray &encoding, const QString &passwd)
{
    Error_facts f;
    f.kind = kind;
    f.code = code;
    f.toolkit_text = toolkit_text;
    f.url = QUrl(url);
    f.http_status = http_status;
    f.reason = reason;
    f.content_encoding = encoding;
    f.web_host = QStringLiteral("h:1");
    f.passwd = passwd;
    return f;
}

const QString notice = QStringLiteral("(reply text withheld: it contains the password)");

} // namespace

void TestTelescopeProtocol::error_texts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("toolkit_text");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("http_status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("shown");
    const QString get = get_url;
    QTest::newRow("http status, the URL without its query")
        << int(Error_kind::network) << 203
        << "Error transferring " + get + "?Pass=s3cr - server replied: Not Found"
        << get + "?Pass=s3cr" << 404 << "Not Found" << QByteArray() << "s3cr"
        << "ZEB read error HTTP 404: Error transferring " + get + " - server replied: Not Found"
        << "HTTP 404: Error transferring " + get + " - server replied: Not Found";
    QTest::newRow("the URL as the toolkit decodes it")
        << int(Error_kind::network) << 203
        << "Error transferring " + get + "?Pass=a b%26c - server replied: x"
        << get + "?Pass=a%20b%26c" << 404 << "x" << QByteArray() << "a b&c"
        << "ZEB read error HTTP 404: Error transferring " + get + " - server replied: x"
        << "HTTP 404: Error transferring " + get + " - server replied: x";
    QTest::newRow("user info and fragment")
        << int(Error_kind::network) << 201
        << "Error transferring http://u:pw@h:1/tcs/ctrl/zeb_send.cgi?Pass=abc&Cmd=Stop#f - "
           "server replied: Forbidden"
        << "http://u:pw@h:1/tcs/ctrl/zeb_send.cgi?Pass=abc&Cmd=Stop#f" << 403 << "Forbidden"
        << QByteArray() << "abc"
        << "ZEB read error HTTP 403: Error transferring http://h:1/tcs/ctrl/zeb_send.cgi - server "
           "replied: Forbidden"
        << "HTTP 403: Error transferring http://h:1/tcs/ctrl/zeb_send.cgi - server replied: "
           "Forbidden";
    QTest::newRow("reason phrase echoing the password, withheld whole")
        << int(Error_kind::network) << 401
        << "Error transferring " + get + "?Pass=s3cr - server replied: bad Pass=s3cr here"
        << get + "?Pass=s3cr" << 500 << "bad Pass=s3cr here" << QByteArray() << "s3cr"
        << "ZEB read error HTTP 500: Error transferring " + get + " - server replied: " + notice
        << "HTTP 500: Error transferring " + get + " - server replied: " + notice;
    QTest::newRow("no URL in the text")
        << int(Error_kind::network) << 1 << "Connection refused" << get + "?Pass=s3cr" << 0
        << QString() << QByteArray() << "s3cr"
        << "ZEB read error connection refused: Connection refused"
        << "Connection refused: Connection refused";
    QTest::newRow("timed out") << int(Error_kind::timed_out) << 5 << "Operation canceled"
                               << get + "?Pass=out" << 0 << QString() << QByteArray() << "out"
                               << "ZEB read error time-out: Request timed out: " + get
                               << "Request timed out: " + get;
    QTest::newRow("too large") << int(Error_kind::too_large) << 5 << "Operation canceled"
                               << get + "?Pass=abc" << 200 << "OK" << QByteArray() << "abc"
                               << "ZEB read error reply too large: Reply too large (over 1 MiB): "
            + get << "Reply too large (over 1 MiB): " + get;
    QTest::newRow("compressed")
        << int(Error_kind::encoded) << 5 << "Operation canceled" << get + "?Pass=abc" << 200 << "OK"
        << QByteArray("gzip") << "abc"
        << "ZEB read error compressed reply: Compressed reply (gzip) refused: " + get
        << "Compressed reply (gzip) refused: " + get;
    QTest::newRow("cut short without an error")
        << int(Error_kind::truncated) << 0 << "Unknown error" << get + "?Pass=abc" << 200 << "OK"
        << QByteArray() << "abc"
        << "ZEB read error connection closed: Connection closed"
        << "Connection closed";
    QTest::newRow("redirect") << int(Error_kind::status) << 0 << "Unknown error"
                              << get + "?Pass=abc" << 302 << "Found" << QByteArray() << "abc"
                              << "ZEB read error HTTP 302: Server replied 302 Found: " + get
                              << "Server replied 302 Found: " + get;
    QTest::newRow("no content, a '%1' in the reason stays")
        << int(Error_kind::status) << 0 << "Unknown error" << get + "?Pass=abc" << 204
        << "No %1 Content" << QByteArray() << "abc"
        << "ZEB read error HTTP 204: Server replied 204 No %1 Content: " + get
        << "Server replied 204 No %1 Content: " + get;
}

void TestTelescopeProtocol::error_texts()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(QString, toolkit_text);
    QFETCH(QString, url);
    QFETCH(int, http_status);
    QFETCH(QString, reason);
    QFETCH(QByteArray, encoding);
    QFETCH(QString, passwd);
    QFETCH(QString, log);
    QFETCH(QString, shown);
    const Error_report r = describe_network_error(facts_for(
        Error_kind(kind), code, toolkit_text, url, http_status, reason, encoding, passwd));
    QCOMPARE(r.log_line, log);
    QCOMPARE(r.status, shown);
    QCOMPARE(r.box_text, shown);
    QCOMPARE(r.box_title, QString::fromUtf8("h:1 \u2014 HTTP error"));
}

void TestTelescopeProtocol::no_password_in_any_error_text_data()
{
    // Every error path with the site's short passwords, which also stand inside the fixed texts
    // ("timed out", "zeb_get.cgi", "refused", "/tcs/"): the fixed texts come out whole, and only
    // the service's own text, echoing the request, is withheld.
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("toolkit_text");
    QTest::addColumn<int>("http_status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("shown"); // %url: the URL without its query
    const QString passwords[]
        = { "out", "zeb", "ref", "tcs", "cgi", "a much longer pass phrase, 42%" };
    for (const QString &pw : passwords) {
        const QString query = QString::fromLatin1(encode_query({ { "Pass", pw } }));
        const QString url = get_url + '?' + query;
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(pw, name)));
        };
        row("refused") << pw << int(Error_kind::network) << "Connection refused" << 0 << QString()
                       << QByteArray() << "Connection refused: Connection refused";
        row("HTTP error echoing the query")
            << pw << int(Error_kind::network)
            << "Error transferring " + url + " - server replied: GET /x?" + query << 500
            << "GET /x?" + query << QByteArray()
            << "Connection refused: Error transferring %url - server replied: " + notice;
        row("HTTP error echoing the password")
            << pw << int(Error_kind::network)
            << "Error transferring " + url + " - server replied: no " + pw << 403 << "no " + pw
            << QByteArray()
            << "Connection refused: Error transferring %url - server replied: " + notice;
        row("timed out") << pw << int(Error_kind::timed_out) << "Operation canceled" << 0
                         << QString() << QByteArray() << "Request timed out: %url";
        row("too large") << pw << int(Error_kind::too_large) << "Operation canceled" << 200 << "OK"
                         << QByteArray() << "Reply too large (over 1 MiB): %url";
        row("compressed, encoding echoing it")
            << pw << int(Error_kind::encoded) << "Operation canceled" << 200 << "OK" << pw.toUtf8()
            << "Compressed reply (" + notice + ") refused: %url";
        row("cut short") << pw << int(Error_kind::truncated) << "Unknown error" << 200 << "OK"
                         << QByteArray() << "Connection closed";
        row("redirect echoing it")
            << pw << int(Error_kind::status) << "Unknown error" << 302 << "Found " + pw
            << QByteArray() << "Server replied 302 " + notice + ": %url";
    }
}

void TestTelescopeProtocol::no_password_in_any_error_text()
{
    QFETCH(QString, passwd);
    QFETCH(int, kind);
    QFETCH(QString, toolkit_text);
    QFETCH(int, http_status);
    QFETCH(QString, reason);
    QFETCH(QByteArray, encoding);
    QFETCH(QString, shown);
    const QString url = get_url + '?' + QString::fromLatin1(encode_query({ { "Pass", passwd } }));
    const Error_report r = describe_network_error(
        facts_for(Error_kind(kind), 1, toolkit_text, url, http_status, reason, encoding, passwd));
    const QString expected = QString(shown).replace("%url", get_url);
    QCOMPARE(r.status, expected);
    QCOMPARE(r.box_text, expected);
    // The toolkit's text, after the program's own word for the fault in the observer's language.
    const QString said = QStringLiteral("Connection refused: ");
    const QString logged = Error_kind(kind) == Error_kind::network && expected.startsWith(said)
        ? expected.mid(said.size())
        : expected;
    QVERIFY2(r.log_line.endsWith(' ' + logged), qPrintable(r.log_line));
    for (const QString &text : { r.log_line, r.status, r.box_text, r.box_title }) {
        QVERIFY2(!text.contains(QLatin1String("Pass=")), qPrintable(text));
        // Without the fixed texts and the URL's path, nothing of the password is left.
        QString rest = text;
        QStringList fixed = QString(shown).replace(notice, "%url").split("%url");
        fixed << get_url << QStringLiteral("ZEB read error")
              << QString::fromUtf8("h:1 \u2014 HTTP error") << notice;
        // The fault's word as the log writes it.
        fixed << QStringLiteral("connection refused: ") << QStringLiteral("time-out: ")
              << QStringLiteral("reply too large: ") << QStringLiteral("compressed reply: ")
              << QStringLiteral("connection closed: ") << QStringLiteral("HTTP 302: ")
              << QStringLiteral("Connection refused");
        for (const QString &piece : qAsConst(fixed))
            rest.remove(piece);
        QVERIFY2(!holds_password(rest, passwd), qPrintable(text));
    }
}

void TestTelescopeProtocol::service_texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<bool>("withheld");
    QTest::newRow("plain reply") << "Object M1 accepted\n"
                                 << "zeb" << false;
    QTest::newRow("echoed as typed") << "Got Pass=zeb&Cmd=Stop\n"
                                     << "zeb" << true;
    // Only a whole token counts: a short password must not hide ordinary words and so tell
    // onlookers what it is.
    QTest::newRow("inside a word") << "Timeout\n"
                                   << "out" << false;
    QTest::newRow("inside a mode word") << "Tracking"
                                        << "ing" << false;
    QTest::newRow("inside a message") << "Slewing to the object"
                                      << "ing" << false;
    QTest::newRow("a whole token") << "Bad ing, refused"
                                   << "ing" << true;
    QTest::newRow("a mode word is never withheld") << " Tracking"
                                                   << "Tracking" << false;
    QTest::newRow("glued to a sign of its own") << "value a-x"
                                                << "-x" << true;
    QTest::newRow("UTF-8 read as Latin-1")
        << QString::fromLatin1("Bad password " + QStringLiteral("пароль").toUtf8()) << "пароль"
        << true;
    QTest::newRow("UTF-8 read as Latin-1, percent-encoded") << "Pass=%D0%BF%D0%B0%D1%80"
                                                            << "пар" << true;
    QTest::newRow("'~' as %7E") << "GET ?Pass=a%7Eb"
                                << "a~b" << true;
    QTest::newRow("'~' as %7e") << "GET ?Pass=a%7eb"
                                << "a~b" << true;
    QTest::newRow("unreserved characters encoded") << "GET ?Pass=%61%62%63"
                                                   << "abc" << true;
    QTest::newRow("form-decoded") << "Bad password open+sesame"
                                  << "open sesame" << true;
    QTest::newRow("HTML-escaped") << "<p>Pass a&amp;b=c</p>"
                                  << "a&b=c" << true;
    QTest::newRow("HTML by number") << "<p>Pass a&#126;b</p>"
                                    << "a~b" << true;
    QTest::newRow("percent-encoded") << "GET ?Pass=a%2Bb%26c"
                                     << "a+b&c" << true;
    QTest::newRow("percent-encoded, lower-case hex") << "GET ?Pass=a%2bb%26c"
                                                     << "a+b&c" << true;
    QTest::newRow("blank as '+'") << "GET ?Pass=two+words"
                                  << "two words" << true;
    QTest::newRow("blank as %20") << "GET ?Pass=two%20words"
                                  << "two words" << true;
    // The password's '+' goes out as it is; a service that decodes the query as a form reads a
    // blank there and echoes that.
    QTest::newRow("'+' read as a blank") << "Bad password a b c"
                                         << "a+b+c" << true;
    QTest::newRow("'+' read as a blank, echoed in a query") << "GET ?Pass=open sesame&Cmd=Stop"
                                                            << "open+sesame" << true;
    QTest::newRow("'+' read as a blank, then re-encoded") << "GET ?Pass=open%20sesame"
                                                          << "open+sesame" << true;
    QTest::newRow("'+' read as a blank, HTML-escaped") << "<p>Pass a&amp;b c</p>"
                                                       << "a&b+c" << true;
    QTest::newRow("'+' and an escape of the password's own") << "Bad password 50%25 off"
                                                             << "50%25+off" << true;
    QTest::newRow("'+' read as a blank, inside a word") << "Xa b cX"
                                                        << "a+b+c" << false;
    QTest::newRow("no password") << "anything"
                                 << "" << false;
    QTest::newRow("other case") << "ZEB ready"
                                << "zeb" << false;
}

void TestTelescopeProtocol::service_texts()
{
    QFETCH(QString, text);
    QFETCH(QString, passwd);
    QFETCH(bool, withheld);
    QCOMPARE(holds_password(text, passwd), withheld);
    QCOMPARE(service_text(text, passwd, false), withheld ? notice : text);
}

void TestTelescopeProtocol::long_reply_lines_are_cut_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("chars");
    QTest::newRow("short") << QByteArray("TelMode=Tracking") << 16;
    QTest::newRow("a mebibyte") << QByteArray(1024 * 1024, 'x') << max_reply_line_bytes;
    // Two bytes a character: the cut falls between characters, never inside one.
    QTest::newRow("Cyrillic, cut between characters")
        << QStringLiteral("Ж").repeated(3000).toUtf8().prepend('x')
        << 1 + (max_reply_line_bytes - 1) / 2;
}

void TestTelescopeProtocol::long_reply_lines_are_cut()
{
    QFETCH(QByteArray, line);
    QFETCH(int, chars);
    const QString text = decode_line(line);
    QCOMPARE(text.size(), chars);
    QVERIFY(!text.contains(QChar(0xfffd)));
    const State_reading r = read_state_reply(line + "\nState=Ok\n");
    QCOMPARE(r.message, text);
    QVERIFY(r.state_ok);
    const Command_reading c = read_command_reply(line + "\nsecond\n");
    QCOMPARE(c.lines.first(), text + '\n');
}

void TestTelescopeProtocol::values_go_out_byte_exact_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("an encoded letter stays text") << "Pass"
                                                  << "ab%41cd" << QByteArray("Pass=ab%2541cd");
    QTest::newRow("an encoded percent") << "Name"
                                        << "50%25off" << QByteArray("Name=50%2525off");
    QTest::newRow("a lone percent") << "Name"
                                    << "100%" << QByteArray("Name=100%25");
    QTest::newRow("blank as %20") << "Mess"
                                  << "from ZEB_Obj_List" << QByteArray("Mess=from%20ZEB_Obj_List");
    QTest::newRow("plus unchanged") << "Dec"
                                    << "+22:00:52" << QByteArray("Dec=+22:00:52");
    QTest::newRow("delimiters") << "Pass"
                                << "a&b=c#d?e/f" << QByteArray("Pass=a%26b%3Dc%23d%3Fe%2Ff");
    QTest::newRow("not ASCII") << "Name" << QString::fromUtf8("Вега")
                               << QByteArray("Name=%D0%92%D0%B5%D0%B3%D0%B0");
    QTest::newRow("unreserved") << "Name"
                                << "a-b_c.d~e" << QByteArray("Name=a-b_c.d~e");
}

void TestTelescopeProtocol::values_go_out_byte_exact()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, wire);
    const Query_items items { { key, value }, { "Cmd", "Stop" } };
    QCOMPARE(encode_query(items), wire + "&Cmd=Stop");
    // and QUrl sends it so, byte for byte
    const QUrl url = request_url(QStringLiteral("h:1"), command_program_path, items);
    QCOMPARE(url.query(QUrl::FullyEncoded).toLatin1(), wire + "&Cmd=Stop");
    QCOMPARE(url.toEncoded(), "http://h:1/tcs/ctrl/zeb_send.cgi?" + wire + "&Cmd=Stop");
}

void TestTelescopeProtocol::host_texts_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("ok");
    QTest::newRow("name") << "zeb-tcs.example" << true;
    QTest::newRow("name and port") << "127.0.0.1:8080" << true;
    QTest::newRow("IPv6") << "[::1]:8080" << true;
    QTest::newRow("fragment") << "host#x" << false;
    QTest::newRow("query") << "host?x" << false;
    QTest::newRow("path") << "host/x" << false;
    QTest::newRow("user info") << "me@host" << false;
    QTest::newRow("blank inside") << "host x" << false;
    QTest::newRow("tab") << "host\tx" << false;
    QTest::newRow("empty") << "" << true; // stops the requests; nothing is sent anywhere
}

void TestTelescopeProtocol::host_texts()
{
    QFETCH(QString, host);
    QFETCH(bool, ok);
    QCOMPARE(host_text_ok(host), ok);
}

void TestTelescopeProtocol::replies_worth_reading_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("length"); // -1: not announced
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<qint64>("body");
    QTest::addColumn<Reply_problem>("problem");
    QTest::newRow("whole") << 200 << qint64(10) << QByteArray() << qint64(10)
                           << Reply_problem::none;
    QTest::newRow("no length") << 200 << qint64(-1) << QByteArray() << qint64(10)
                               << Reply_problem::none;
    QTest::newRow("identity") << 200 << qint64(10) << QByteArray(" Identity ") << qint64(10)
                              << Reply_problem::none;
    QTest::newRow("cut short") << 200 << qint64(1010) << QByteArray() << qint64(10)
                               << Reply_problem::truncated;
    QTest::newRow("gzip") << 200 << qint64(10) << QByteArray("gzip") << qint64(10)
                          << Reply_problem::encoded;
    QTest::newRow("deflate") << 200 << qint64(10) << QByteArray("deflate") << qint64(10)
                             << Reply_problem::encoded;
    QTest::newRow("302") << 302 << qint64(10) << QByteArray() << qint64(10)
                         << Reply_problem::status;
    QTest::newRow("204") << 204 << qint64(-1) << QByteArray() << qint64(0) << Reply_problem::status;
    QTest::newRow("203") << 203 << qint64(10) << QByteArray() << qint64(10)
                         << Reply_problem::status;
    QTest::newRow("no status line")
        << 0 << qint64(-1) << QByteArray() << qint64(0) << Reply_problem::status;
}

void TestTelescopeProtocol::replies_worth_reading()
{
    QFETCH(int, status);
    QFETCH(qint64, length);
    QFETCH(QByteArray, encoding);
    QFETCH(qint64, body);
    QFETCH(Reply_problem, problem);
    Reply_head head;
    head.http_status = status;
    if (length >= 0)
        head.length = length;
    head.content_encoding = encoding;
    QCOMPARE(judge_reply(head, body), problem);
}

void TestTelescopeProtocol::state_steps_data()
{
    // before: the state the reply meets; reply: its body. What the window is told to do.
    QTest::addColumn<bool>("was_ok");
    QTest::addColumn<QString>("shown_mode");
    QTest::addColumn<bool>("by_timer");
    QTest::addColumn<bool>("want_coords");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("good");
    QTest::addColumn<QString>("label"); // empty: unchanged
    QTest::addColumn<int>("next_poll"); // 0: none
    QTest::addColumn<bool>("fill_coords");
    QTest::addColumn<bool>("log_ok");
    QTest::addColumn<bool>("log_bad");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("level");
    const QByteArray tracking = "Level=4\nTelMode=Tracking\nState=Ok\n";
    QTest::newRow("first good reply, by the timer")
        << false << "Unknown" << true << false << tracking << true << "Tracking" << 1000 << false
        << true << false << QString() << 4;
    QTest::newRow("same mode again")
        << true << "Tracking" << true << false << tracking << true << QString() << 4200 << false
        << false << false << QString() << 4;
    QTest::newRow("not asked by the timer")
        << true << "Tracking" << false << true << tracking << true << QString() << 0 << true
        << false << false << QString() << 4;
    QTest::newRow("good to bad") << true << "Tracking" << true << true
                                 << QByteArray("Busy\nTelMode=Tracking\n") << false << QString()
                                 << 4200 << false << false << true << "Busy" << 0;
    QTest::newRow("bad again") << false << "Unknown" << false << false << QByteArray("Busy\n")
                               << false << QString() << 0 << false << false << false << "Busy" << 0;
    QTest::newRow("bad reply echoing the password")
        << true << "Tracking" << false << false << QByteArray("GET ?Pass=zeb\n") << false
        << QString() << 0 << false << false << true << notice << 0;
    QTest::newRow("mode word echoing the password")
        << false << "Unknown" << false << false << QByteArray("TelMode=zeb\nState=Ok\n") << true
        << notice << 0 << false << true << false << QString() << 0;
}

void TestTelescopeProtocol::state_steps()
{
    QFETCH(bool, was_ok);
    QFETCH(QString, shown_mode);
    QFETCH(bool, by_timer);
    QFETCH(bool, want_coords);
    QFETCH(QByteArray, reply);
    QFETCH(bool, good);
    QFETCH(QString, label);
    QFETCH(int, next_poll);
    QFETCH(bool, fill_coords);
    QFETCH(bool, log_ok);
    QFETCH(bool, log_bad);
    QFETCH(QString, status);
    QFETCH(int, level);
    Telescope_link s;
    s.polling = true;
    s.passwd = QStringLiteral("zeb");
    s.state_ok = was_ok;
    s.tel_mode = s.shown_mode = shown_mode;
    s.passwd_level = was_ok ? 4 : 0;
    s.get_interval = 4000;
    s.poll_by_timer = by_timer;
    s.want_coords = want_coords;
    const State_step step = apply_state_reading(s, read_state_reply(reply));
    QCOMPARE(step.good, good);
    QCOMPARE(s.state_ok, good);
    QCOMPARE(step.label ? step.label->text : QString(), label);
    QCOMPARE(step.next_poll_ms.value_or(0), next_poll);
    QCOMPARE(s.poll_by_timer, false);
    QCOMPARE(step.fill_coords, fill_coords);
    QCOMPARE(s.want_coords, want_coords && !fill_coords); // a bad reply keeps the wish
    QCOMPARE(step.log_read_ok, log_ok);
    QCOMPARE(step.log_went_bad, log_bad);
    QCOMPARE(step.status, status);
    QCOMPARE(s.passwd_level, level);
    if (!good) {
        QCOMPARE(s.tel_mode, QStringLiteral("Unknown"));
        QCOMPARE(s.shown_mode, QStringLiteral("Unknown"));
        QVERIFY(!step.message.contains(s.passwd));
    }
}

void TestTelescopeProtocol::error_forgets_the_state()
{
    Telescope_link s;
    s.polling = true;
    s.state_ok = true;
    s.tel_mode = s.shown_mode = QStringLiteral("Tracking");
    s.passwd_level = 4;
    s.want_coords = true;
    forget_state(s);
    QCOMPARE(s.state_ok, false);
    QCOMPARE(s.tel_mode, QStringLiteral("Unknown"));
    QCOMPARE(s.shown_mode, QStringLiteral("Unknown"));
    QCOMPARE(s.passwd_level, 0);
    QCOMPARE(s.want_coords, true); // a later good reply still serves it
    const Command_buttons b = buttons_of(s, true);
    QCOMPARE(b.send, false);
    QCOMPARE(b.slew, false);
    QCOMPARE(b.stop, true); // Stop stays within reach
    const Label_look unknown = unknown_look();
    QCOMPARE(unknown.text, QStringLiteral("Unknown"));
    QCOMPARE(unknown.colors.text, QStringLiteral("Black"));
    QCOMPARE(unknown.colors.back, QStringLiteral("Lightgray"));
}

QTEST_APPLESS_MAIN(TestTelescopeProtocol)
#include "test_telescope_protocol.moc"
