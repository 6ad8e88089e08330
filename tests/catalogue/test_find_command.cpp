// "zeb_obj_list --find NAME": one tab-separated line and 0, or the reason on standard error
// and 1; no window, so no display is needed.
#include "catalogue/find_command.h"

#include "objects/site.h"
#include "objects/solar_system.h"
#include "objects/zeb_object.h"

#include <QtTest>

#include <QFile>
#include <QProcess>

class Test_find_command : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        int code = -1;
        QString out;
        QString err;
    };

    // The program itself, with a display platform that does not exist: a window would abort it.
    Run run(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "no-such-platform");
        p.setProcessEnvironment(env);
        p.start(ZEB_APP_EXE, args);
        if (!p.waitForFinished(60000))
            return {};
        return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError()) };
    }

private slots:
    void in_process_data();
    void in_process();
    void program_finds();
    void program_refuses();
    void answer_not_written();
    void program_cannot_write_data();
    void program_cannot_write();
    void program_places_a_planet_for_now();
    void bodies_data();
    void bodies();
};

void Test_find_command::in_process_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("found") << QStringList { "M51" } << 0
                           << "M51\t13:29:52.71\t+47:11:42.6\t2000.0\tNGC 5194\tgalaxy\t8.36\n"
                           << "";
    QTest::newRow("words joined") << QStringList { "Whirlpool", "Galaxy" } << 0
                                  << "Whirlpool Galaxy\t13:29:52.71\t+47:11:42.6\t2000.0\tNGC "
                                     "5194\tgalaxy\t8.36\n"
                                  << "";
    QTest::newRow("star at 2000.0") << QStringList { "alf Lyr" } << 0
                                    << "alf Lyr\t18:36:56.34\t+38:47:01.3\t2000.0\tHR "
                                       "7001\tdouble variable star\t0.03\n"
                                    << "";
    // The nebulae named after the planets stay themselves.
    QTest::newRow("Ghost of Jupiter")
        << QStringList { "Ghost", "of", "Jupiter" } << 0
        << "Ghost of Jupiter\t10:24:46.08\t-18:38:32.0\t2000.0\tNGC 3242\tplanetary nebula\t7.70\n"
        << "";
    QTest::newRow("Saturn Nebula")
        << QStringList { "Saturn", "Nebula" } << 0
        << "Saturn Nebula\t21:04:10.79\t-11:21:47.7\t2000.0\tNGC 7009\tplanetary nebula\t8.00\n"
        << "";
    QTest::newRow("non-existent") << QStringList { "NGC 412" } << 1 << ""
                                  << "NGC 412 (NGC 412): listed as non-existent\n";
    QTest::newRow("not found") << QStringList { "Vegaa" } << 1 << ""
                               << "\"Vegaa\" not found; nearest: Vega\n";
    // Two systems have the name without its index: the candidates, and no answer.
    QTest::newRow("ambiguous Bayer name") << QStringList { "theta", "Ori" } << 1 << ""
                                          << "\"theta Ori\" may be: θ1 Ori, θ2 Ori\n";
    // A different star by case alone is offered, never given.
    QTest::newRow("case only") << QStringList { "S", "Her" } << 1 << ""
                               << "\"S Her\" not found; nearest: s Her\n";
    QTest::newRow("no name") << QStringList {} << 2 << ""
                             << "usage: zeb_obj_list --find NAME\n";
    // The answer stays one line of its fields whatever the name given holds.
    QTest::newRow("tab in the name")
        << QStringList { "M\t31" } << 0
        << "M 31\t00:42:44.35\t+41:16:08.6\t2000.0\tNGC 224\tgalaxy\t3.44\n"
        << "";
    QTest::newRow("line break after the name")
        << QStringList { "M31\n" } << 0
        << "M31 \t00:42:44.35\t+41:16:08.6\t2000.0\tNGC 224\tgalaxy\t3.44\n"
        << "";
    QTest::newRow("carriage return and Unicode line separator")
        << QStringList { QString::fromUtf8("M\r\u2028"
                                           "51") }
        << 0 << "M  51\t13:29:52.71\t+47:11:42.6\t2000.0\tNGC 5194\tgalaxy\t8.36\n"
        << "";
    QTest::newRow("line break in a name not found") << QStringList { "Vegaa\nx" } << 1 << ""
                                                    << "\"Vegaa x\" not found; nearest: Vega\n";
    QTest::newRow("only line breaks") << QStringList { "\n\t\r" } << 2 << ""
                                      << "usage: zeb_obj_list --find NAME\n";
}

void Test_find_command::in_process()
{
    QFETCH(QStringList, words);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QString o, e;
    QTextStream os(&o), es(&e);
    const QDateTime j2000(QDate(2000, 1, 1), QTime(11, 58, 56), Qt::UTC);
    QCOMPARE(find_command(words, os, es, j2000), code);
    QCOMPARE(o, out);
    QCOMPARE(e, err);
}

// A device that takes no byte: the answer is lost, and the status says so.
void Test_find_command::answer_not_written()
{
    QFile full(QStringLiteral("/dev/full"));
    QVERIFY(full.open(QIODevice::WriteOnly));
    QTextStream os(&full);
    QString e;
    QTextStream es(&e);
    QCOMPARE(find_command({ "M51" }, os, es), 3);
    QCOMPARE(e,
        QString("zeb_obj_list --find: the answer could not be written: No space left on device\n"));
}

void Test_find_command::program_cannot_write_data()
{
    QTest::addColumn<QString>("redirect");
    QTest::newRow("full disk") << ">/dev/full";
    QTest::newRow("standard output closed") << ">&-";
}

void Test_find_command::program_cannot_write()
{
    QFETCH(QString, redirect);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    p.setProcessEnvironment(env);
    p.start("/bin/sh", { "-c", "exec \"$0\" --find M51 " + redirect, ZEB_APP_EXE });
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 3);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(
        err.startsWith("zeb_obj_list --find: the answer could not be written: "), qPrintable(err));
    QVERIFY(err.endsWith('\n') && err.count('\n') == 1);
}

void Test_find_command::program_finds()
{
    const Run r = run({ "--find", "α Lyr" });
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.isEmpty());
    const QStringList f = r.out.trimmed().split('\t');
    QCOMPARE(f.size(), 7);
    QCOMPARE(f.at(0), QString("α Lyr"));
    // Vega moves 0.35″ a year: today's place is near, not at, the 2000.0 one.
    QVERIFY(f.at(1).startsWith("18:36:5"));
    QVERIFY(f.at(2).startsWith("+38:47:"));
    QCOMPARE(f.mid(3), QStringList({ "2000.0", "HR 7001", "double variable star", "0.03" }));
}

void Test_find_command::program_refuses()
{
    const Run r = run({ "--find", "IC 1064" });
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err, QString("IC 1064 (IC 1064): listed as non-existent\n"));
}

void Test_find_command::program_places_a_planet_for_now()
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const Run r = run({ "--find", "Jupiter" });
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.isEmpty());
    const QStringList f = r.out.trimmed().split('\t');
    QCOMPARE(f.size(), 8);
    QCOMPARE(f.mid(3, 4), QStringList({ "2000.0", "Jupiter", "planet", "" }));
    const QDateTime moment = QDateTime::fromString(f.at(7), Qt::ISODate);
    QVERIFY2(moment >= before && moment <= after, qPrintable(f.at(7)));
}

void Test_find_command::bodies_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("body");
    QTest::addColumn<QString>("fields"); // from the epoch on, before the moment
    QTest::newRow("Jupiter") << QStringList { "Jupiter" } << int(Solar_body::jupiter)
                             << "2000.0\tJupiter\tplanet\t";
    QTest::newRow("Saturn") << QStringList { "saturn" } << int(Solar_body::saturn)
                            << "2000.0\tSaturn\tplanet\t";
    QTest::newRow("Moon in Russian")
        << QStringList { "Луна" } << int(Solar_body::moon) << "2000.0\tMoon\tsatellite\t";
}

void Test_find_command::bodies()
{
    QFETCH(QStringList, words);
    QFETCH(int, body);
    QFETCH(QString, fields);
    // The place as seen from the site at the moment asked for (test_solar_system checks it
    // against outside ephemerides), with the moment as an eighth field.
    const QDateTime when(QDate(2000, 1, 1), QTime(11, 58, 56), Qt::UTC);
    const Body_place place = body_place(Solar_body(body), when, &zeb_site());
    QString o, e;
    QTextStream os(&o), es(&e);
    QCOMPARE(find_command(words, os, es, when), 0);
    QCOMPARE(o,
        words.join(' ') + '\t' + ra_to_text(place.ra) + '\t' + dec_to_text(place.dec) + '\t'
            + fields + "\t2000-01-01T11:58:56Z\n");
    QVERIFY(e.isEmpty());
}

QTEST_GUILESS_MAIN(Test_find_command)
#include "test_find_command.moc"
