// The night log: the exact line of every kind of event, the files per night, whole lines under
// a kill and beside a second writer, the password kept out, and what a night comes to.
#include "list/list_import.h"
#include "night/night_export.h"
#include "night/night_log.h"
#include "night/night_recorder.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(QVector<Log_entry>)

namespace {

// 21:50:52 UTC is 00:50:52 at the site (UTC+3) on the next day, still the night of the 3rd.
const QDateTime t0(QDate(2027, 1, 3), QTime(21, 50, 52), Qt::UTC);
const QString head = QStringLiteral("2027-01-03T21:50:52Z\t2027-01-04 00:50:52\t");

QByteArray file_bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class Test_night_log : public QObject
{
    Q_OBJECT

private slots:
    void one_line_per_event_data();
    void one_line_per_event();
    void a_line_reads_back();
    void the_password_never_stands_in_a_line_data();
    void the_password_never_stands_in_a_line();
    void the_night_begins_at_the_site_noon_data();
    void the_night_begins_at_the_site_noon();
    void one_file_per_night();
    void an_unwritable_folder_is_told_once();
    void a_killed_writer_leaves_whole_lines();
    void a_line_cut_short_is_dropped();
    void two_writers_never_mix_their_lines();
    void gaps_count_from_when_a_reply_was_due();
    void settling_elsewhere_is_flagged_data();
    void settling_elsewhere_is_flagged();
    void the_old_objects_tracking_is_not_the_settle();
    void a_night_comes_to_its_observations();
    void the_oal_export_reads_back_as_a_list();
    void the_csv_export_guards_formulas();
};

void Test_night_log::one_line_per_event_data()
{
    QTest::addColumn<QVector<Log_entry>>("entries");
    QTest::addColumn<QString>("line");
    Night_recorder r(60);
    QTest::newRow("start") << r.started(t0, QStringLiteral("ZEB_Obj_List 1.0.0"))
                           << head + "start\t\t\t\t\t\t\tZEB_Obj_List 1.0.0";
    QTest::newRow("stop") << r.stopped(t0) << head + "stop\t\t\t\t\t\t\t";
    QTest::newRow("host") << r.host_taken(t0, QStringLiteral("127.0.0.1:8080"))
                          << head + "host\t\t\t\t\t\t\t127.0.0.1:8080";
    QTest::newRow("level") << r.level_changed(t0, 4) << head + "level\t\t\t\t\t\t\t4";
    QTest::newRow("level not known") << r.level_changed(t0, 0) << head + "level\t\t\t\t\t\t\t?";
    QTest::newRow("command") << r.command_sent(t0, QStringLiteral("Send and Point"),
        QStringLiteral("M 13"), QStringLiteral("16:41:41.6"), QStringLiteral("+36:27:41"),
        QStringLiteral("2000.0"), QStringLiteral("1.5 -2"))
                             << head
            + "command\tSend and Point\tM 13\t16:41:41.6\t+36:27:41\t2000.0\t1.5 -2\t";
    QTest::newRow("reply") << r.command_replied(
        t0, QStringLiteral("Stop"), QStringLiteral("Stop accepted\n"), QStringLiteral("State=Ok"))
                           << head + "reply\tStop\t\t\t\t\t\tStop accepted · State=Ok";
    QTest::newRow("refused") << r.command_refused(
        t0, QStringLiteral("Send"), QStringLiteral("Not sent: wrong R.A."))
                             << head + "refused\tSend\t\t\t\t\t\tNot sent: wrong R.A.";
    QTest::newRow("abandoned") << r.command_abandoned(t0, QStringLiteral("Send"))
                               << head + "abandoned\tSend\t\t\t\t\t\t";
    QTest::newRow("timed out") << r.command_timed_out(t0, QStringLiteral("Stop"))
                               << head + "timed-out\tStop\t\t\t\t\t\t";
    QTest::newRow("failed") << r.command_failed(
        t0, QStringLiteral("Send"), QStringLiteral("Connection refused"))
                            << head + "failed\tSend\t\t\t\t\t\tConnection refused";
    QTest::newRow("mode") << r.state_read(t0, true, QStringLiteral(" Pointing"), QString(),
        QString(), 2000) << head + "mode\t\t\t\t\t\t\tPointing";
    QTest::newRow("note") << r.note(t0, QStringLiteral("clouds\tfrom the west\n"))
                          << head + "note\t\t\t\t\t\t\tclouds from the west ";
    QTest::newRow("time lost") << r.time_lost(t0, 25, QStringLiteral("dome stuck"))
                               << head + "time-lost\t\t\t\t\t\t\t25 min dome stuck";
}

void Test_night_log::one_line_per_event()
{
    QFETCH(QVector<Log_entry>, entries);
    QFETCH(QString, line);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(log_line_text(entries[0]), line);
}

void Test_night_log::a_line_reads_back()
{
    Night_recorder r(60);
    const Log_entry e = r.command_sent(t0, QStringLiteral("Send"), QStringLiteral("Vega"),
        QStringLiteral("18:36:56.3"), QStringLiteral("+38:47:01"), QString(), QString())[0];
    const std::optional<Log_entry> back = log_entry_from_line(log_line_text(e));
    QVERIFY(back);
    QCOMPARE(*back, e);
    // A later version may add fields at the end; this one reads what it knows.
    QVERIFY(log_entry_from_line(log_line_text(e) + QStringLiteral("\tmore")));
    QVERIFY(!log_entry_from_line(QStringLiteral("# utc\tsite")));
    QVERIFY(!log_entry_from_line(head + QStringLiteral("nonsense\t\t\t\t\t\t\t")));
}

void Test_night_log::the_password_never_stands_in_a_line_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("echo");
    QTest::newRow("plain") << "s3cret"
                           << "Bad password s3cret";
    QTest::newRow("at the end") << "open sesame"
                                << "Wrong: open sesame";
    QTest::newRow("in the name") << "zebra"
                                 << "zebra";
}

void Test_night_log::the_password_never_stands_in_a_line()
{
    QFETCH(QString, password);
    QFETCH(QString, echo);
    QTemporaryDir dir;
    Night_log log(dir.path());
    Night_recorder r(60);
    QVERIFY(
        log.write(r.command_replied(t0, QStringLiteral("Send"), echo, QString())[0], { password }));
    Log_entry named = r.command_sent(t0, QStringLiteral("Send"), echo, QStringLiteral("1:2:3"),
        QStringLiteral("+4:5:6"), QString(), QString())[0];
    QVERIFY(log.write(named, { QStringLiteral("other"), password }));
    const QByteArray bytes = file_bytes(log.current_path());
    QVERIFY2(!bytes.contains(password.toUtf8()), bytes.constData());
    QVERIFY(bytes.contains("withheld"));
}

void Test_night_log::the_night_begins_at_the_site_noon_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QDate>("night");
    // Site noon is 09:00 UTC.
    QTest::newRow("evening") << QDateTime(QDate(2027, 1, 3), QTime(17, 0), Qt::UTC)
                             << QDate(2027, 1, 3);
    QTest::newRow("after midnight at the site")
        << QDateTime(QDate(2027, 1, 3), QTime(22, 0), Qt::UTC) << QDate(2027, 1, 3);
    QTest::newRow("dawn") << QDateTime(QDate(2027, 1, 4), QTime(3, 0), Qt::UTC)
                          << QDate(2027, 1, 3);
    QTest::newRow("a second before noon")
        << QDateTime(QDate(2027, 1, 4), QTime(8, 59, 59), Qt::UTC) << QDate(2027, 1, 3);
    QTest::newRow("noon") << QDateTime(QDate(2027, 1, 4), QTime(9, 0), Qt::UTC)
                          << QDate(2027, 1, 4);
}

void Test_night_log::the_night_begins_at_the_site_noon()
{
    QFETCH(QDateTime, utc);
    QFETCH(QDate, night);
    QCOMPARE(night_of(utc), night);
}

void Test_night_log::one_file_per_night()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("deep/nights"));
    Night_recorder r(60);
    {
        Night_log log(folder);
        QVERIFY(log.write(r.note(t0, QStringLiteral("first"))[0]));
        QVERIFY(log.write(r.note(t0.addSecs(12 * 3600), QStringLiteral("next day"))[0]));
    }
    Night_log again(folder);
    QVERIFY(again.write(r.note(t0.addSecs(60), QStringLiteral("second run"))[0]));
    const QVector<Log_entry> night = read_night_log(folder + QStringLiteral("/2027-01-03.tsv"));
    QCOMPARE(night.size(), 2);
    QCOMPARE(night[0].text, QStringLiteral("first"));
    QCOMPARE(night[1].text, QStringLiteral("second run"));
    const QVector<Log_entry> next = read_night_log(folder + QStringLiteral("/2027-01-04.tsv"));
    QCOMPARE(next.size(), 1);
    QCOMPARE(next[0].text, QStringLiteral("next day"));
    // One remark line for a person at the head of each file, not one per run.
    QCOMPARE(file_bytes(folder + QStringLiteral("/2027-01-03.tsv")).count("# utc"), 1);
}

void Test_night_log::an_unwritable_folder_is_told_once()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Night_log log(dir.filePath(QStringLiteral("file/nights")));
    Night_recorder r(60);
    QVERIFY(!log.write(r.note(t0, QStringLiteral("a"))[0]));
    QVERIFY(!log.write(r.note(t0, QStringLiteral("b"))[0]));
    QVERIFY(log.take_failure().contains(QStringLiteral("file/nights")));
    QVERIFY(log.take_failure().isEmpty());
}

void Test_night_log::a_killed_writer_leaves_whole_lines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(night_file_name(night_of(t0)));
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        Night_log log(dir.path());
        Night_recorder r(60);
        const QString long_note(5000, u'x'); // over a page: the kill may land inside a line
        for (;;)
            log.write(r.note(t0, long_note)[0]);
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 500000, 30000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    QVERIFY(WIFSIGNALED(status));
    // Every line but the one being written is whole; that one may be cut short.
    const QList<QByteArray> before = file_bytes(path).split('\n');
    for (int i = 1; i + 1 < before.size(); ++i)
        QVERIFY2(log_entry_from_line(QString::fromUtf8(before[i])), before[i].left(80).constData());
    const int whole = before.size() - 2;
    // The next program's first line is whole and read, whatever the kill left.
    Night_log next(dir.path());
    Night_recorder r(60);
    QVERIFY(next.write(r.note(t0, QStringLiteral("after the kill"))[0]));
    const QByteArray after = file_bytes(path);
    QVERIFY(after.endsWith('\n'));
    const QVector<Log_entry> read = read_night_log(path);
    QCOMPARE(read.size(), whole + 1);
    QCOMPARE(read.last().text, QStringLiteral("after the kill"));
    for (int i = 0; i + 1 < read.size(); ++i)
        QCOMPARE(read[i].text.size(), 5000);
}

void Test_night_log::a_line_cut_short_is_dropped()
{
    // As a kill inside a write leaves it: all ten fields there, the text cut.
    QTemporaryDir dir;
    Night_recorder r(60);
    const QString path = dir.filePath(night_file_name(night_of(t0)));
    {
        Night_log first(dir.path());
        QVERIFY(first.write(r.note(t0, QStringLiteral("whole"))[0]));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    f.write(
        log_line_text(r.note(t0, QStringLiteral("cut here and the rest"))[0]).left(80).toUtf8());
    f.close();
    Night_log next(dir.path());
    QVERIFY(next.write(r.note(t0, QStringLiteral("next"))[0]));
    const QVector<Log_entry> read = read_night_log(path);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].text, QStringLiteral("whole"));
    QCOMPARE(read[1].text, QStringLiteral("next"));
}

void Test_night_log::two_writers_never_mix_their_lines()
{
    QTemporaryDir dir;
    const int per_writer = 3000;
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = fork();
        QVERIFY(children[w] >= 0);
        if (children[w] == 0) {
            Night_log log(dir.path());
            Night_recorder r(60);
            const QString text = QString(300 + 100 * w, QChar(u'a' + w));
            for (int i = 0; i < per_writer; ++i)
                log.write(r.note(t0, text)[0]);
            _exit(0);
        }
    }
    for (pid_t c : children) {
        int status = 0;
        waitpid(c, &status, 0);
        QVERIFY(WIFEXITED(status));
    }
    const QVector<Log_entry> all = read_night_log(dir.filePath(night_file_name(night_of(t0))));
    QCOMPARE(all.size(), 2 * per_writer);
    for (const Log_entry &e : all) {
        QVERIFY(e.text == QString(300, u'a') || e.text == QString(400, u'b'));
    }
}

void Test_night_log::gaps_count_from_when_a_reply_was_due()
{
    Night_recorder r(60);
    r.state_read(t0, true, QStringLiteral("Stopped"), QString(), QString(), 30000);
    // A quiet telescope is polled every 30 s: a reply 31 s later is no gap.
    QVERIFY(r.tick(t0.addSecs(45)).isEmpty());
    QVERIFY(
        r.state_read(t0.addSecs(31), true, QStringLiteral("Stopped"), QString(), QString(), 2000)
            .isEmpty());
    // Bad replies do not keep the state alive.
    r.state_read(t0.addSecs(40), false, QStringLiteral("Stopped"), QString(), QString(), 2000);
    QVERIFY(r.tick(t0.addSecs(63)).isEmpty());
    const QVector<Log_entry> gap = r.tick(t0.addSecs(64));
    QCOMPARE(gap.size(), 1);
    QCOMPARE(log_line_text(gap[0]).section(u'\t', 2),
        QStringLiteral("gap\t\t\t\t\t\t\tno good state reply since 21:51:23 UTC"));
    QVERIFY(r.tick(t0.addSecs(90)).isEmpty()); // said once
    const QVector<Log_entry> back = r.state_read(
        t0.addSecs(100), true, QStringLiteral("Stopped"), QString(), QString(), 2000);
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0].kind, Log_kind::resumed);
    QCOMPARE(back[0].text, QStringLiteral("state again after 69 s without a good reply"));
    r.polling_stopped();
    QVERIFY(r.tick(t0.addSecs(1000)).isEmpty());
}

void Test_night_log::settling_elsewhere_is_flagged_data()
{
    QTest::addColumn<QString>("epoch");
    QTest::addColumn<QString>("ra2000");
    QTest::addColumn<QString>("dec2000");
    QTest::addColumn<bool>("flagged");
    // Sent: Vega at 18:36:56.34 +38:47:01.3 (J2000).
    QTest::newRow("where sent") << "2000.0"
                                << "18:36:56.3"
                                << "+38:47:01" << false;
    QTest::newRow("30 arc seconds off") << "2000.0"
                                        << "18:36:56.3"
                                        << "+38:47:31" << false;
    QTest::newRow("2 arc minutes off") << "2000.0"
                                       << "18:36:56.3"
                                       << "+38:49:01" << true;
    QTest::newRow("another star") << "2000.0"
                                  << "16:41:41.6"
                                  << "+36:27:41" << true;
    // The same place given in B1950 (FK4, by astropy 5.2: 18:35:15.54 +38:44:24.1) lies 20'
    // from its J2000 text, and is no flag once brought to J2000.
    QTest::newRow("sent in B1950") << "B1950"
                                   << "18:36:56.3"
                                   << "+38:47:01" << false;
    QTest::newRow("sent in B1950, tracked off") << "B1950"
                                                << "18:36:56.3"
                                                << "+38:49:01" << true;
}

void Test_night_log::settling_elsewhere_is_flagged()
{
    QFETCH(QString, epoch);
    QFETCH(QString, ra2000);
    QFETCH(QString, dec2000);
    QFETCH(bool, flagged);
    Night_recorder r(60);
    const bool b1950 = epoch == QLatin1String("B1950");
    const QString ra = b1950 ? QStringLiteral("18:35:15.54") : QStringLiteral("18:36:56.34");
    const QString dec = b1950 ? QStringLiteral("+38:44:24.1") : QStringLiteral("+38:47:01.3");
    r.command_sent(
        t0, QStringLiteral("Send and Point"), QStringLiteral("Vega"), ra, dec, epoch, QString());
    QVERIFY(
        r.state_read(t0.addSecs(1), true, QStringLiteral("Pointing"), QString(), QString(), 2000)
            .size()
        == 1);
    const QVector<Log_entry> out
        = r.state_read(t0.addSecs(30), true, QStringLiteral("Tracking"), ra2000, dec2000, 2000);
    QCOMPARE(out.size(), flagged ? 3 : 2);
    QCOMPARE(out[1].kind, Log_kind::settled);
    QCOMPARE(out[1].object, QStringLiteral("Vega"));
    QCOMPARE(out[1].ra, ra2000);
    if (flagged) {
        QCOMPARE(out[2].kind, Log_kind::flag);
        QVERIFY(out[2].text.contains(QStringLiteral("Vega")));
    }
    // Settled once: the next Tracking replies add nothing.
    QVERIFY(r.state_read(t0.addSecs(32), true, QStringLiteral("Tracking"), ra2000, dec2000, 2000)
                .isEmpty());
}

void Test_night_log::the_old_objects_tracking_is_not_the_settle()
{
    Night_recorder r(60);
    r.state_read(t0, true, QStringLiteral("Tracking"), QStringLiteral("1:00:00"),
        QStringLiteral("+10:00:00"), 2000);
    r.command_sent(t0.addSecs(1), QStringLiteral("Send and Point"), QStringLiteral("M 13"),
        QStringLiteral("16:41:41.6"), QStringLiteral("+36:27:41"), QStringLiteral("2000.0"),
        QString());
    // The poll right after the command still sees the old object tracked.
    QVERIFY(r.state_read(t0.addSecs(2), true, QStringLiteral("Tracking"), QStringLiteral("1:00:00"),
                 QStringLiteral("+10:00:00"), 2000)
                .isEmpty());
    r.state_read(t0.addSecs(4), true, QStringLiteral("Pointing"), QString(), QString(), 2000);
    const QVector<Log_entry> out = r.state_read(t0.addSecs(60), true, QStringLiteral("Tracking"),
        QStringLiteral("16:41:41.6"), QStringLiteral("+36:27:41"), 2000);
    QCOMPARE(out.size(), 2);
    QCOMPARE(out[1].kind, Log_kind::settled);
}

void Test_night_log::a_night_comes_to_its_observations()
{
    Night_recorder r(60);
    QVector<Log_entry> night;
    auto point = [&](int at, const QString &name, const QString &ra, const QString &dec) {
        night << r.command_sent(t0.addSecs(at), QStringLiteral("Send and Point"), name, ra, dec,
            QStringLiteral("2000.0"), QString());
        night << r.state_read(
            t0.addSecs(at + 5), true, QStringLiteral("Pointing"), QString(), QString(), 2000);
        night << r.state_read(t0.addSecs(at + 60), true, QStringLiteral("Tracking"), ra, dec, 2000);
    };
    point(0, QStringLiteral("M 13"), QStringLiteral("16:41:41.6"), QStringLiteral("+36:27:41"));
    night << r.note(t0.addSecs(300), QStringLiteral("seeing 1.2\""));
    point(660, QStringLiteral("Vega"), QStringLiteral("18:36:56.3"), QStringLiteral("+38:47:01"));
    night << r.time_lost(t0.addSecs(900), 20, QStringLiteral("clouds"));
    night << r.command_sent(t0.addSecs(1260), QStringLiteral("Stop"), QString(), QString(),
        QString(), QString(), QString());

    const QVector<Night_observation> obs = night_observations(night);
    QCOMPARE(obs.size(), 2);
    QCOMPARE(obs[0].name, QStringLiteral("M 13"));
    QCOMPARE(obs[0].begin, t0.addSecs(60));
    QCOMPARE(obs[0].end, t0.addSecs(660));
    QCOMPARE(obs[0].remarks, QStringList { QStringLiteral("seeing 1.2\"") });
    QCOMPARE(obs[1].end, t0.addSecs(1260));
    const Night_summary s = night_summary(night);
    QCOMPARE(s.objects, 2);
    QCOMPARE(s.tracking_seconds, qint64(600 + 540));
    QCOMPARE(s.lost_minutes, 20);
    QCOMPARE(s.lost_reasons, QStringList { QStringLiteral("clouds") });
    QCOMPARE(s.flags, 0);
}

void Test_night_log::the_oal_export_reads_back_as_a_list()
{
    Night_recorder r(60);
    QVector<Log_entry> night;
    night << r.command_sent(t0, QStringLiteral("Send and Point"), QStringLiteral("M 13"),
        QStringLiteral("16:41:41.6"), QStringLiteral("+36:27:41"), QStringLiteral("2000.0"),
        QString());
    night << r.state_read(t0.addSecs(9), true, QStringLiteral("Tracking"),
        QStringLiteral("16:41:41.6"), QStringLiteral("+36:27:41"), 2000);
    night << r.note(t0.addSecs(60), QStringLiteral("nice & <clear>"));
    const Import_read read = read_import_bytes(night_oal(night));
    QVERIFY2(read.lists.size() == 1, qPrintable(read.error));
    const Import_rows rows = import_rows(read, 0, Name_resolver(), t0);
    QCOMPARE(rows.with_coords, 1);
    QCOMPARE(rows.entries.size(), 1);
    QCOMPARE(rows.entries[0].name, QStringLiteral("M 13"));
    QCOMPARE(rows.entries[0].ra, QStringLiteral("16:41:41.60"));
    QCOMPARE(rows.entries[0].dec, QStringLiteral("+36:27:41.0"));
}

void Test_night_log::the_csv_export_guards_formulas()
{
    Night_recorder r(60);
    QVector<Log_entry> night;
    night << r.note(t0, QStringLiteral("=HYPERLINK(\"x\")"));
    night << r.command_sent(t0, QStringLiteral("Send"), QStringLiteral("-X, \"y\""),
        QStringLiteral("1:2:3"), QStringLiteral("-05:10:00"), QString(), QString());
    const QList<QByteArray> lines = night_csv(night).split('\n');
    QCOMPARE(lines[0], QByteArray("utc,site,kind,command,object,ra,dec,epoch,offsets,text\r"));
    QCOMPARE(lines[1],
        QByteArray(
            "2027-01-03T21:50:52Z,2027-01-04 00:50:52,note,,,,,,,\"'=HYPERLINK(\"\"x\"\")\"\r"));
    // The name is guarded, the declination stays a coordinate.
    QCOMPARE(lines[2],
        QByteArray("2027-01-03T21:50:52Z,2027-01-04 00:50:52,command,Send,\"'-X, \"\"y\"\"\",1:2:3,"
                   "-05:10:00,,,\r"));
}

QTEST_GUILESS_MAIN(Test_night_log)
#include "test_night_log.moc"
