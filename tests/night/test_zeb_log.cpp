// The log window: tonight's lines followed as they are written, the filter and the search, the
// flags that stand out, notes and time lost going into the file, and a log that is off.
#include "night/night_record.h"
#include "night/zeb_log.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

const QDateTime t0(QDate(2027, 1, 3), QTime(21, 50, 52), Qt::UTC);

struct Fixture
{
    QTemporaryDir dir;
    QDateTime now = t0;
    Night_record record;
    ZEB_log window;
    explicit Fixture(bool on = true)
        : record(dir.path(), on, 60)
    {
        record.set_clock([this] { return now; });
        window.set_record(&record);
    }
    QTableWidget *table() { return window.findChild<QTableWidget *>("zeb_log_tbl"); }
    QString cell(int row, int column) { return table()->item(row, column)->text(); }
    int shown()
    {
        int n = 0;
        for (int r = 0; r < table()->rowCount(); ++r)
            n += window.row_shown(r);
        return n;
    }
    void night_with_a_flag()
    {
        record.started(QStringLiteral("ZEB_Obj_List 1.0.0"));
        record.command_sent(QStringLiteral("Send and Point"), QStringLiteral("Vega"),
            QStringLiteral("18:36:56.3"), QStringLiteral("+38:47:01"), QStringLiteral("2000.0"),
            QString());
        now = now.addSecs(5);
        record.state_read(true, QStringLiteral("Pointing"), QString(), QString(), 2000);
        now = now.addSecs(60);
        record.state_read(true, QStringLiteral("Tracking"), QStringLiteral("16:41:41.6"),
            QStringLiteral("+36:27:41"), 2000);
    }
};

} // namespace

class Test_zeb_log : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void follows_tonight_as_it_is_written();
    void filters_by_kind_and_text();
    void notes_and_time_lost_go_into_the_file();
    void a_log_that_is_off_takes_no_note();
    void an_unwritable_log_is_said_once();
};

void Test_zeb_log::initTestCase()
{
    // The English plural forms come from the catalogue compiled into the program.
    Q_INIT_RESOURCE(zeb_obj_list_plurals);
    static QTranslator plurals;
    QVERIFY(plurals.load(QStringLiteral(":/i18n/zeb_obj_list_en.qm")));
    QCoreApplication::installTranslator(&plurals);
}

void Test_zeb_log::follows_tonight_as_it_is_written()
{
    Fixture f;
    f.night_with_a_flag();
    // start, command, mode Pointing, mode Tracking, settled, flag
    QCOMPARE(f.table()->rowCount(), 6);
    QCOMPARE(f.cell(0, 0), QStringLiteral("2027-01-04 00:50:52"));
    QCOMPARE(f.cell(1, 3), QStringLiteral("Vega"));
    QCOMPARE(f.cell(5, 1), QStringLiteral("FLAG"));
    QVERIFY(f.table()->item(5, 4)->font().bold());
    QVERIFY(!f.table()->item(4, 4)->font().bold());
    // The same lines are in the file, and a window opened later shows them.
    ZEB_log later;
    later.set_record(&f.record);
    QCOMPARE(later.night_entries(), f.window.night_entries());
    auto *summary = f.window.findChild<QLabel *>("zeb_log_summary_lab");
    QVERIFY2(
        summary->text().contains(QStringLiteral("1 object observed")), qPrintable(summary->text()));
    QVERIFY(summary->text().contains(QStringLiteral("1 flag")));
}

void Test_zeb_log::filters_by_kind_and_text()
{
    Fixture f;
    f.night_with_a_flag();
    auto *kind = f.window.findChild<QComboBox *>("zeb_log_kind_cb");
    auto *search = f.window.findChild<QLineEdit *>("zeb_log_search_edt");
    kind->setCurrentIndex(4); // Flags
    QCOMPARE(f.shown(), 1);
    QVERIFY(f.window.row_shown(5));
    kind->setCurrentIndex(1); // Commands
    QCOMPARE(f.shown(), 1);
    QVERIFY(f.window.row_shown(1));
    kind->setCurrentIndex(0);
    search->setText(QStringLiteral("track"));
    QCOMPARE(f.shown(), 3); // the mode, the settled line and the flag
    // A line written while filtered is filtered as it comes.
    f.record.note(QStringLiteral("clouds"));
    QCOMPARE(f.shown(), 3);
    search->clear();
    QCOMPARE(f.shown(), 7);
    // The search field's clear button fades in and out by animations that delete themselves
    // later; one stopped by the next would outlive the test as a leak without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Test_zeb_log::notes_and_time_lost_go_into_the_file()
{
    Fixture f;
    auto *note = f.window.findChild<QLineEdit *>("zeb_log_note_edt");
    note->setText(QStringLiteral("  seeing   1.5\"  "));
    QTest::keyClick(note, Qt::Key_Return);
    QVERIFY(note->text().isEmpty());
    note->setText(QStringLiteral("dome stuck"));
    f.window.findChild<QSpinBox *>("zeb_log_lost_sb")->setValue(25);
    f.window.findChild<QPushButton *>("zeb_log_lost_btn")->click();
    const QVector<Log_entry> file = read_night_log(f.record.tonight_path());
    QCOMPARE(file.size(), 2);
    QCOMPARE(file[0].kind, Log_kind::note);
    QCOMPARE(file[0].text, QStringLiteral("seeing 1.5\""));
    QCOMPARE(file[1].kind, Log_kind::lost);
    QCOMPARE(file[1].text, QStringLiteral("25 min dome stuck"));
    QCOMPARE(f.table()->rowCount(), 2);
}

void Test_zeb_log::a_log_that_is_off_takes_no_note()
{
    Fixture f(false);
    f.night_with_a_flag();
    QCOMPARE(f.table()->rowCount(), 0);
    QVERIFY(!QFileInfo::exists(f.record.tonight_path()));
    QVERIFY(!f.window.findChild<QPushButton *>("zeb_log_note_btn")->isEnabled());
    QVERIFY(
        f.window.findChild<QLabel *>("zeb_log_summary_lab")->text().contains("ZEB_NIGHT_LOG=0"));
}

void Test_zeb_log::an_unwritable_log_is_said_once()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("taken")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Night_record record(dir.filePath(QStringLiteral("taken/nights")), true, 60);
    QSignalSpy failed(&record, &Night_record::failed);
    QSignalSpy written(&record, &Night_record::written);
    record.started(QStringLiteral("x"));
    record.note(QStringLiteral("y"));
    record.level_changed(3);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(written.count(), 0);
}

QTEST_MAIN(Test_zeb_log)
#include "test_zeb_log.moc"
