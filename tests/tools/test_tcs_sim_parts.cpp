// The simulator's readers of outside input, on their own: query decoding, the password table,
// coordinates, the fault file and the state file.

#include "tools/tcs_sim/sim_settings.h"
#include "tools/tcs_sim/sim_telescope.h"
#include "tools/tcs_sim/sim_text.h"

#include <QtTest>

using namespace tcs_sim;

class Test_tcs_sim_parts : public QObject
{
    Q_OBJECT

private slots:
    void percent_decode_data();
    void percent_decode();
    void password_level_data();
    void password_level();
    void coordinates_data();
    void coordinates();
    void faults();
    void state_file_whole_or_nothing();
};

void Test_tcs_sim_parts::percent_decode_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("decoded");
    QTest::newRow("plus stays a plus") << QByteArray("+22:00:52") << QByteArray("+22:00:52");
    QTest::newRow("escaped blank")
        << QByteArray("from%20ZEB_Obj_List") << QByteArray("from ZEB_Obj_List");
    QTest::newRow("escaped plus") << QByteArray("%2B05") << QByteArray("+05");
    QTest::newRow("lower-case hex") << QByteArray("a%3ab") << QByteArray("a:b");
    QTest::newRow("not hex, kept") << QByteArray("%zz1") << QByteArray("%zz1");
    QTest::newRow("cut at the end, kept") << QByteArray("50%") << QByteArray("50%");
    QTest::newRow("half an escape, kept") << QByteArray("x%4") << QByteArray("x%4");
    QTest::newRow("NUL") << QByteArray("a%00b") << QByteArray("a\0b", 3);
}

void Test_tcs_sim_parts::percent_decode()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, decoded);
    const std::string out = tcs_sim::percent_decode(query.toStdString());
    QCOMPARE(QByteArray(out.data(), static_cast<int>(out.size())), decoded);
}

void Test_tcs_sim_parts::password_level_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("level");
    const QByteArray table = "guest:1;sender:2;a:b:3;pointer:4;wild:7";
    QTest::newRow("no password") << table << QByteArray() << 1;
    QTest::newRow("unknown") << table << QByteArray("nobody") << 1;
    QTest::newRow("level 2") << table << QByteArray("sender") << 2;
    QTest::newRow("level 4") << table << QByteArray("pointer") << 4;
    QTest::newRow("colon inside") << table << QByteArray("a:b") << 3;
    QTest::newRow("start of a password") << table << QByteArray("send") << 1;
    QTest::newRow("level beyond 4 ignored") << table << QByteArray("wild") << 1;
    QTest::newRow("no table") << QByteArray() << QByteArray("pointer") << 1;
}

void Test_tcs_sim_parts::password_level()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, password);
    QFETCH(int, level);
    QCOMPARE(tcs_sim::password_level(table.toStdString(), password.toStdString()), level);
}

void Test_tcs_sim_parts::coordinates_data()
{
    QTest::addColumn<bool>("is_ra");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("R.A.") << true << QByteArray("05:34:31.9") << true << 20071.9;
    QTest::newRow("R.A. two fields") << true << QByteArray("5:34") << false << 0.0;
    QTest::newRow("R.A. 24 h") << true << QByteArray("24:00:00") << false << 0.0;
    QTest::newRow("R.A. 60 min") << true << QByteArray("12:60:00") << false << 0.0;
    QTest::newRow("R.A. two points") << true << QByteArray("12:30:00.5.3") << false << 0.0;
    QTest::newRow("R.A. huge hours") << true << QByteArray("99999999999:00:00") << false << 0.0;
    QTest::newRow("Decl.") << false << QByteArray("+22:00:52") << true << 79252.0;
    QTest::newRow("Decl. no sign") << false << QByteArray("22:00:52") << true << 79252.0;
    QTest::newRow("Decl. minus zero degrees")
        << false << QByteArray("-00:30:00") << true << -1800.0;
    QTest::newRow("Decl. beyond the pole") << false << QByteArray("+90:00:00.1") << false << 0.0;
    QTest::newRow("Decl. two signs") << false << QByteArray("--5:00:00") << false << 0.0;
}

void Test_tcs_sim_parts::coordinates()
{
    QFETCH(bool, is_ra);
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    double got = 0;
    QCOMPARE(is_ra ? parse_ra(text.toStdString(), got) : parse_dec(text.toStdString(), got), valid);
    if (valid)
        QCOMPARE(got, value);
}

void Test_tcs_sim_parts::faults()
{
    const Faults f = parse_faults("# a comment\ndelay=700\r\nstatus=500\nhang=1\nmode=Manual\n"
                                  "only=get\nstatus=abc\ndelay=99999999\ngarbage=2\n"
                                  "elsewhere=300\nelsewhere=999999\n");
    QCOMPARE(f.delay_ms, 700);
    QCOMPARE(f.status, 500); // the unreadable second status leaves the first
    QCOMPARE(f.hang, true);
    QCOMPARE(f.garbage, false);
    QCOMPARE(QString::fromStdString(f.mode), QStringLiteral("Manual"));
    QCOMPARE(f.elsewhere_arcsec, 300); // the second is farther than a telescope can be
    QCOMPARE(faults_for(f, "get").status, 500);
    QCOMPARE(faults_for(f, "send").status, 0);
}

void Test_tcs_sim_parts::state_file_whole_or_nothing()
{
    State state;
    state.motion = Motion::Pointing;
    state.since = 1.7e9;
    state.a = -12.5;
    state.z = 33.25;
    state.active.valid = true;
    state.active.name = "M1";
    state.active.ra = 20071.9;
    state.active.dec = 79252;
    const std::string text = serialize_state(state);

    State back;
    QVERIFY(parse_state(text, back));
    QCOMPARE(back.motion, Motion::Pointing);
    QCOMPARE(back.a, -12.5);
    QCOMPARE(QString::fromStdString(back.active.name), QStringLiteral("M1"));
    QCOMPARE(back.active.dec, 79252.0);
    // A file cut anywhere is no state file, so a half-written one can never pass for one.
    for (std::size_t length = 0; length < text.size(); ++length) {
        State cut;
        QVERIFY2(!parse_state(text.substr(0, length), cut), qPrintable(QString::number(length)));
    }
}

QTEST_GUILESS_MAIN(Test_tcs_sim_parts)
#include "test_tcs_sim_parts.moc"
