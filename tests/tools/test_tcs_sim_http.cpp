// The simulator over HTTP through the real lighttpd: reply grammar, levels, refused commands,
// the drives' mode sequences, convergence on the target, concurrency and the faults.

#include "list/text_encoding.h"
#include "objects/zeb_object.h"
#include "telescope/replies.h"
#include "tests/common/test_files.h"
#include "tests/tools/sim_server.h"
#include "tools/tcs_sim/sim_cgi.h"
#include "tools/tcs_sim/sim_sky.h"
#include "tools/tcs_sim/sim_telescope.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

namespace {

const QByteArray get_path = "/tcs/ctrl/zeb_get.cgi";
const QByteArray send_path = "/tcs/ctrl/zeb_send.cgi";

const QStringList mode_words = { QStringLiteral("Stopped"), QStringLiteral("Stopping"),
    QStringLiteral("Pointing"), QStringLiteral("Waiting"), QStringLiteral("Seeking"),
    QStringLiteral("Tracking"), QStringLiteral("Correction"), QStringLiteral("Testing"),
    QStringLiteral("Manual"), QStringLiteral("Off") };

// Empty when the application reads the line as the simulator meant it; else what is wrong.
QString line_problem(const QByteArray &line)
{
    if (line.contains('\r') || line.contains('\0'))
        return QStringLiteral("control character");
    const int eq = line.indexOf('=');
    if (eq < 1)
        return QStringLiteral("no key");
    const QByteArray key = line.left(eq);
    const QByteArray value = line.mid(eq + 1);
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (key == "A")
        return ok && std::fabs(number) <= 180 ? QString() : QStringLiteral("azimuth");
    if (key == "Z")
        return ok && number >= 0 && number <= 180 ? QString() : QStringLiteral("zenith distance");
    if (key == "VA" || key == "VZ" || key == "offA" || key == "offZ")
        return ok ? QString() : QStringLiteral("not a number");
    if (key == "Stime")
        return ok && number >= 0 && number < 24 ? QString() : QStringLiteral("sidereal time");
    if (key == "Level")
        return value.toInt(&ok) >= 1 && ok && value.toInt() <= 4 ? QString()
                                                                 : QStringLiteral("level");
    if (key == "ra2000")
        return QRegularExpression(QStringLiteral("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\\.[0-9]{2}$"))
                   .match(QString::fromLatin1(value))
                   .hasMatch()
            ? QString()
            : QStringLiteral("R.A. text");
    if (key == "dec2000")
        return QRegularExpression(QStringLiteral("^[+-][0-9]{2}:[0-5][0-9]:[0-5][0-9]\\.[0-9]$"))
                   .match(QString::fromLatin1(value))
                   .hasMatch()
            ? QString()
            : QStringLiteral("Decl. text");
    if (key == "TelMode")
        return mode_words.contains(QString::fromLatin1(value)) ? QString()
                                                               : QStringLiteral("mode word");
    if (key == "State")
        return value == "Ok" ? QString() : QStringLiteral("state");
    // Lines of the simulator's own that the application passes over.
    if (key == "Time" || key == "Object")
        return QString();
    return QStringLiteral("unknown key");
}

// What a reply that fails the checks reads as: every item there, none of them good.
State_reading bad_reading(const char *why, const QByteArray &detail)
{
    qWarning("bad state reply, %s: %s", why, detail.left(200).constData());
    State_reading bad;
    const double nan = std::nan("");
    bad.a = bad.z = bad.va = bad.vz = bad.off_a = bad.off_z = bad.sidereal_time = nan;
    bad.ra2000 = bad.dec2000 = QString();
    bad.mode = QStringLiteral("<bad reply>");
    return bad;
}

// A state reply that is whole and correct in every line, read as the application reads it.
State_reading checked_state(const Http_reply &reply)
{
    if (!reply.complete || reply.status != 200)
        return bad_reading("incomplete or not status 200", QByteArray::number(reply.status));
    if (!reply.body.endsWith('\n'))
        return bad_reading("no final line feed", reply.body);
    for (const QByteArray &line : body_lines(reply.body)) {
        const QString problem = line_problem(line);
        if (!problem.isEmpty())
            return bad_reading(qPrintable(problem), line);
    }
    const State_reading reading = read_state_reply(reply.body);
    const bool whole = reading.a && reading.z && reading.va && reading.vz && reading.off_a
        && reading.off_z && reading.ra2000 && reading.dec2000 && reading.mode
        && reading.sidereal_time && reading.levels.size() == 1;
    return whole ? reading : bad_reading("an item missing", reply.body);
}

State_reading get_state(const Sim_server &server, const QByteArray &pass = "pointer")
{
    return checked_state(http_get(server.host(), get_path + "?Pass=" + pass));
}

QList<QByteArray> command(const Sim_server &server, const QByteArray &query)
{
    const Http_reply reply = http_get(server.host(), send_path + "?" + query);
    if (!reply.complete || reply.status != 200)
        return {};
    return body_lines(reply.body);
}

// The application's items of a Send or Slew of an object.
QByteArray object_query(const QByteArray &pass, const QString &ra, const QByteArray &dec,
    const QByteArray &cmd, const QByteArray &name = "M1")
{
    return "Pass=" + pass + "&RA=" + ra.toLatin1() + "&Dec=" + dec + "&Epoch=2000.0&Name=" + name
        + "&Mess=from%20ZEB_Obj_List&Cmd=" + cmd;
}

// How far the reported position is from the object, in arc seconds, by the application's own
// conversion at the sidereal time of the reply.
double distance_to(const State_reading &s, double ra, double dec)
{
    sidereal_time = *s.sidereal_time;
    double a = 0;
    double z = 0;
    to_horizontal(ra, dec, a, z);
    double da = std::fmod(std::fabs(*s.a - a), 1296000.0);
    da = std::fmin(da, 1296000 - da);
    return std::fmax(da, std::fabs(*s.z - z));
}

// A site longitude that puts M1 (05:34:31.9) five minutes of time past the meridian now, so that
// a test pointing at it does not depend on the hour it runs at.
double longitude_for_m1()
{
    const double m1_ra = ra_from_text(QStringLiteral("05:34:31.9"));
    const double greenwich = tcs_sim::local_sidereal_hours(tcs_sim::clock_now(), 0);
    return tcs_sim::wrap180(((m1_ra + 300) / 3600 - greenwich) * 15);
}

} // namespace

class Test_tcs_sim_http : public QObject
{
    Q_OBJECT

private slots:
    void state_reply_and_level_data();
    void state_reply_and_level();
    void refused_commands_data();
    void refused_commands();
    void send_stores_without_moving();
    void slew_track_stop();
    void concurrent_requests();
    void serve_says_how_to_call_it_data();
    void serve_says_how_to_call_it();
    void faults_data();
    void faults();
    void hang_until_lifted();
    void only_the_two_programs();
    void listens_on_loopback_only();
};

void Test_tcs_sim_http::state_reply_and_level_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<int>("level");
    QTest::newRow("no query") << QByteArray() << 1;
    QTest::newRow("unknown password") << QByteArray("?Pass=nobody") << 1;
    QTest::newRow("level 1") << QByteArray("?Pass=guest") << 1;
    QTest::newRow("level 2") << QByteArray("?Pass=sender") << 2;
    QTest::newRow("plus kept, %20 a blank") << QByteArray("?Pass=a+b%20c") << 3;
    QTest::newRow("plus escaped") << QByteArray("?Pass=a%2Bb%20c") << 3;
    QTest::newRow("plus as a blank is wrong") << QByteArray("?Pass=a%20b%20c") << 1;
    QTest::newRow("level 4") << QByteArray("?Pass=pointer") << 4;
    QTest::newRow("broken escape") << QByteArray("?Pass=%zz") << 1;
}

void Test_tcs_sim_http::state_reply_and_level()
{
    QFETCH(QByteArray, query);
    QFETCH(int, level);
    Sim_server server;
    QVERIFY2(server.running(), qPrintable(server.error()));
    const State_reading s = checked_state(http_get(server.host(), get_path + query));
    QVERIFY(s.state_ok);
    QCOMPARE(s.levels, QVector<int>({ level }));
    QCOMPARE(*s.mode, QStringLiteral("Stopped"));
}

void Test_tcs_sim_http::refused_commands_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("message");
    const QByteArray object = "&RA=05:34:31.9&Dec=+22:00:52&Name=M1&Mess=from%20ZEB_Obj_List";
    QTest::newRow("Send without password")
        << QByteArray("Cmd=Send" + object)
        << "Send refused: it needs password level 2, this password has level 1";
    QTest::newRow("Slew at level 2")
        << QByteArray("Pass=sender" + object + "&Cmd=Slew")
        << "Slew refused: it needs password level 4, this password has level 2";
    QTest::newRow("Slew at level 3")
        << QByteArray("Pass=a+b%20c" + object + "&Cmd=Slew")
        << "Slew refused: it needs password level 4, this password has level 3";
    QTest::newRow("Stop at level 2")
        << QByteArray("Pass=sender&Cmd=Stop")
        << "Stop refused: it needs password level 4, this password has level 2";
    QTest::newRow("R.A. of two fields")
        << QByteArray("Pass=pointer&RA=5:34&Dec=+22:00:52&Cmd=Slew") << "Wrong R.A. <5:34>";
    QTest::newRow("Decl. beyond the pole")
        << QByteArray("Pass=pointer&RA=05:34:31.9&Dec=+95:00:00&Cmd=Send")
        << "Wrong Decl. <+95:00:00>";
    QTest::newRow("Decl. with its plus as a blank")
        << QByteArray("Pass=pointer&RA=05:34:31.9&Dec=%2022:00:52&Cmd=Send")
        << "Wrong Decl. < 22:00:52>";
    // At this latitude a declination of -60 degrees never rises.
    QTest::newRow("below the horizon")
        << QByteArray("Pass=pointer&RA=05:34:31.9&Dec=-60:00:00&Name=Deep&Cmd=Slew")
        << "Object Deep is below the horizon";
    QTest::newRow("unknown command")
        << QByteArray("Pass=pointer&Cmd=Park") << "Unknown command <Park>";
    QTest::newRow("no command") << QByteArray("Pass=pointer") << "No command given";
    // (lighttpd itself turns away escaped control bytes.)
    QTest::newRow("bytes that are not UTF-8 shown harmless")
        << QByteArray("Pass=pointer&Cmd=X%C3%28%80") << "Unknown command <X?(?>";
    QTest::newRow("nothing to point at")
        << QByteArray("Pass=pointer&Cmd=Slew") << "No object to point at: send one first";
    QTest::newRow("stopped already")
        << QByteArray("Pass=pointer&Cmd=Stop") << "Telescope already stopped";
}

void Test_tcs_sim_http::refused_commands()
{
    QFETCH(QByteArray, query);
    QFETCH(QString, message);
    Sim_server server;
    QVERIFY2(server.running(), qPrintable(server.error()));
    const QList<QByteArray> lines = command(server, query);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(QString::fromUtf8(lines[0]), message);
    QCOMPARE(lines[1], QByteArray("State=Ok"));
    // A refused command leaves no trace: the telescope is still parked and nothing was stored.
    QVERIFY(!QFile::exists(server.state_path()));
    const State_reading s = get_state(server);
    QCOMPARE(*s.mode, QStringLiteral("Stopped"));
    QCOMPARE(*s.z, 0.0);
}

void Test_tcs_sim_http::send_stores_without_moving()
{
    Sim_options options;
    options.longitude = longitude_for_m1();
    Sim_server server(options);
    QVERIFY2(server.running(), qPrintable(server.error()));
    const State_reading before = get_state(server);
    // Polaris: above the site's horizon at every hour, so that the Slew below is never refused
    // for the hour the test happens to run at (M1 is below the horizon for much of the day).
    const QList<QByteArray> sent = command(server,
        object_query("sender", QStringLiteral("02:31:49.1"), "+89:15:51", "Send", "Polaris"));
    QCOMPARE(sent, QList<QByteArray>({ "Object Polaris accepted", "State=Ok" }));
    const State_reading after = get_state(server);
    QCOMPARE(*after.mode, QStringLiteral("Stopped"));
    QCOMPARE(*after.a, *before.a);
    QCOMPARE(*after.z, *before.z);
    // A Slew without coordinates points at what Send stored.
    QCOMPARE(command(server, "Pass=pointer&Cmd=Slew").value(0),
        QByteArray("Object Polaris accepted, pointing"));
    QVERIFY(http_get(server.host(), get_path).body.contains("\nObject=Polaris\n"));
}

void Test_tcs_sim_http::slew_track_stop()
{
    const double scale = 4;
    Sim_options options;
    options.time_scale = scale;
    Sim_server server(options);
    QVERIFY2(server.running(), qPrintable(server.error()));

    // An object five minutes of time past the meridian, 18.65 degrees from the parked zenith.
    const State_reading first = get_state(server);
    QVERIFY(first.state_ok);
    const double ra = std::fmod(*first.sidereal_time - 300 + 86400, 86400);
    const double dec = 25 * 3600;
    const QList<QByteArray> reply
        = command(server, object_query("pointer", ra_to_text(ra), "+25:00:00", "Slew"));
    QCOMPARE(reply.value(0), QByteArray("Object M1 accepted, pointing"));

    QStringList modes;
    QList<State_reading> pointing;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000 && modes.value(modes.size() - 1) != QLatin1String("Tracking")) {
        const State_reading s = get_state(server);
        QVERIFY(s.state_ok);
        if (modes.isEmpty() || modes.last() != *s.mode)
            modes << *s.mode;
        if (*s.mode == QLatin1String("Pointing"))
            pointing << s;
        QTest::qWait(20);
    }
    QCOMPARE(modes, QStringList({ "Pointing", "Seeking", "Tracking" }));
    QVERIFY(pointing.size() >= 3);
    // The zenith-distance drive runs at the slew rate, time-scaled; the position closes in.
    QCOMPARE(*pointing.first().vz, 3600 * scale);
    for (int i = 1; i < pointing.size(); ++i)
        QVERIFY(distance_to(pointing[i], ra, dec) < distance_to(pointing[i - 1], ra, dec));

    const State_reading tracking = get_state(server);
    QCOMPARE(*tracking.mode, QStringLiteral("Tracking"));
    QVERIFY2(distance_to(tracking, ra, dec) < 1,
        qPrintable(QString::number(distance_to(tracking, ra, dec))));
    QVERIFY(std::fabs(ra_from_text(*tracking.ra2000) - ra) < 0.02);
    QVERIFY(std::fabs(dec_from_text(*tracking.dec2000) - dec) < 0.2);
    // The object's own diurnal rates, by the application's conversion half a second either side.
    double a0, z0, a1, z1;
    const double sidereal_per_second = 1.002737909350795;
    sidereal_time = *tracking.sidereal_time - sidereal_per_second / 2;
    to_horizontal(ra, dec, a0, z0);
    sidereal_time = *tracking.sidereal_time + sidereal_per_second / 2;
    to_horizontal(ra, dec, a1, z1);
    QVERIFY2(std::fabs(*tracking.va - (a1 - a0)) < 0.5, qPrintable(QString::number(a1 - a0)));
    QVERIFY2(std::fabs(*tracking.vz - (z1 - z0)) < 0.5, qPrintable(QString::number(z1 - z0)));

    QCOMPARE(command(server, "Pass=pointer&Cmd=Stop"),
        QList<QByteArray>({ "Telescope stopping", "State=Ok" }));
    QCOMPARE(*get_state(server).mode, QStringLiteral("Stopping"));
    QTRY_COMPARE_WITH_TIMEOUT(*get_state(server).mode, QStringLiteral("Stopped"), 10000);
    const State_reading stopped = get_state(server);
    QCOMPARE(*stopped.va, 0.0);
    QCOMPARE(*stopped.vz, 0.0);
    QTest::qWait(300);
    const State_reading later = get_state(server);
    QCOMPARE(*later.a, *stopped.a);
    QCOMPARE(*later.z, *stopped.z);
}

void Test_tcs_sim_http::concurrent_requests()
{
    Sim_options options;
    options.time_scale = 20;
    Sim_server server(options);
    QVERIFY2(server.running(), qPrintable(server.error()));
    const QByteArray slew = send_path + "?"
        + object_query("pointer", QStringLiteral("05:34:31.9"), "+22:00:52", "Slew");
    const QByteArray send = send_path + "?"
        + object_query("sender", QStringLiteral("12:00:00"), "+45:00:00", "Send", "Other");
    QList<QByteArray> targets;
    for (int i = 0; i < 50; ++i) {
        switch (i % 5) {
        case 0:
            targets << slew;
            break;
        case 1:
            targets << send;
            break;
        case 2:
            targets << send_path + "?Pass=pointer&Cmd=Stop";
            break;
        default:
            targets << get_path + "?Pass=sender";
        }
    }
    Http_batch batch(server.host(), targets);
    QVERIFY(batch.wait(60000));
    for (int i = 0; i < batch.size(); ++i) {
        const Http_reply reply = batch.reply(i);
        QVERIFY(reply.complete);
        QCOMPARE(reply.status, 200);
        if (targets[i].startsWith(get_path))
            QVERIFY(checked_state(reply).state_ok);
        else
            QCOMPARE(body_lines(reply.body).value(1), QByteArray("State=Ok"));
    }
    tcs_sim::State state;
    QVERIFY(tcs_sim::parse_state(file_bytes(server.state_path()).toStdString(), state));
    QVERIFY(get_state(server).state_ok);
}

void Test_tcs_sim_http::serve_says_how_to_call_it_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--port without its number") << QStringList({ "--port" });
    QTest::newRow("--dir without its folder") << QStringList({ "--dir" });
    QTest::newRow("--watch with an empty value") << QStringList({ "--watch", "" });
    QTest::newRow("an unknown option") << QStringList({ "--colour" });
}

// A mistyped command line is answered with the usage line, not a silent exit, and starts nothing.
void Test_tcs_sim_http::serve_says_how_to_call_it()
{
    QFETCH(QStringList, arguments);
    QProcess serve;
    serve.start(Sim_server::script(), arguments);
    QVERIFY(serve.waitForFinished(30000));
    QCOMPARE(serve.exitStatus(), QProcess::NormalExit);
    QVERIFY(serve.exitCode() != 0);
    QCOMPARE(serve.readAllStandardOutput(), QByteArray());
    const QByteArray err = serve.readAllStandardError();
    QVERIFY2(err.contains("usage: serve [--port N] [--dir DIR] [--watch PID]"), err.constData());
}

void Test_tcs_sim_http::faults_data()
{
    QTest::addColumn<QByteArray>("faults");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expect");
    QTest::newRow("404") << QByteArray("status=404\n") << get_path << 404 << QString();
    QTest::newRow("500 on commands")
        << QByteArray("status=500\n") << QByteArray(send_path + "?Pass=pointer&Cmd=Stop") << 500
        << QString();
    QTest::newRow("500 only for the other program")
        << QByteArray("status=500\nonly=send\n") << get_path << 200 << "good";
    QTest::newRow("no State line") << QByteArray("no_state=1\n") << get_path << 200 << "no state";
    QTest::newRow("no State line in a command")
        << QByteArray("no_state=1\n") << QByteArray(send_path + "?Pass=pointer&Cmd=Stop") << 200
        << "no state";
    QTest::newRow("garbage") << QByteArray("garbage=1\n") << get_path << 200 << "garbage";
    QTest::newRow("another mode") << QByteArray("mode=Manual\n") << get_path << 200 << "Manual";
    QTest::newRow("delay") << QByteArray("delay=700\n") << get_path << 200 << "slow";
}

void Test_tcs_sim_http::faults()
{
    QFETCH(QByteArray, faults);
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QString, expect);
    Sim_server server;
    QVERIFY2(server.running(), qPrintable(server.error()));
    QVERIFY(server.set_faults(faults));
    QElapsedTimer clock;
    clock.start();
    const Http_reply reply = http_get(server.host(), target);
    const qint64 took = clock.elapsed();
    QVERIFY(reply.complete);
    QCOMPARE(reply.status, status);
    const QList<QByteArray> lines = body_lines(reply.body);
    const State_reading reading = read_state_reply(reply.body);
    const std::optional<QString> mode = reading.mode;
    if (expect == QLatin1String("good") || expect == QLatin1String("slow"))
        QVERIFY(checked_state(reply).state_ok);
    if (expect == QLatin1String("slow"))
        QVERIFY(took >= 700);
    if (expect == QLatin1String("no state")) {
        QVERIFY(!lines.isEmpty());
        for (const QByteArray &line : lines)
            QVERIFY(!line.startsWith("State"));
    }
    if (expect == QLatin1String("Manual"))
        QCOMPARE(*checked_state(reply).mode, QStringLiteral("Manual"));
    if (expect == QLatin1String("garbage")) {
        bool long_line = false;
        bool nul = false;
        bool not_utf8 = false;
        for (const QByteArray &line : lines) {
            long_line = long_line || line.size() > 65536;
            nul = nul || line.contains('\0');
            not_utf8 = not_utf8 || !decode_text(line, Text_encoding::utf8).valid;
        }
        QVERIFY(long_line && nul && not_utf8);
        // The damage sits among good lines: the reply still says the state is good.
        QVERIFY(reading.state_ok);
        QCOMPARE(mode.value_or(QString()), QStringLiteral("Stopped"));
    }
}

void Test_tcs_sim_http::hang_until_lifted()
{
    Sim_server server;
    QVERIFY2(server.running(), qPrintable(server.error()));
    QVERIFY(server.set_faults("hang=1\n"));
    Http_batch batch(server.host(), { get_path + "?Pass=pointer" });
    QVERIFY(!batch.wait(1000));
    QVERIFY(batch.reply(0).body.isEmpty());
    QVERIFY(server.set_faults(QByteArray()));
    QVERIFY(batch.wait(10000));
    QVERIFY(checked_state(batch.reply(0)).state_ok);
}

void Test_tcs_sim_http::only_the_two_programs()
{
    Sim_server server;
    QVERIFY2(server.running(), qPrintable(server.error()));
    QCOMPARE(http_get(server.host(), "/tcs/ctrl/serve").status, 403);
    QCOMPARE(http_get(server.host(), "/tcs/ctrl/../state").status, 403);
    QCOMPARE(http_get(server.host(), "/").status, 403);
}

void Test_tcs_sim_http::listens_on_loopback_only()
{
    Sim_server server;
    QVERIFY2(server.running(), qPrintable(server.error()));
    const QByteArray port
        = QByteArray::number(server.host().section(QLatin1Char(':'), 1).toInt(), 16)
              .toUpper()
              .rightJustified(4, '0');
    // The kernel's socket tables: every listening socket on the port, in IPv4 and IPv6.
    QStringList listening;
    for (const char *table : { "/proc/net/tcp", "/proc/net/tcp6" }) {
        for (const QByteArray &row : file_bytes(QString::fromLatin1(table)).split('\n')) {
            const QList<QByteArray> cols = row.simplified().split(' ');
            if (cols.size() > 3 && cols[3] == "0A" && cols[1].endsWith(":" + port))
                listening << QString::fromLatin1(cols[1]);
        }
    }
    QCOMPARE(listening, QStringList({ QStringLiteral("0100007F:") + QString::fromLatin1(port) }));
}

QTEST_GUILESS_MAIN(Test_tcs_sim_http)
#include "test_tcs_sim_http.moc"
