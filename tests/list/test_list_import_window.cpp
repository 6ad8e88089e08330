// The list window's import and export: what the list, the status bar and the report window get,
// the choice among the lists of a file, and a file that is no list.
#include "list/core/zeb_import_report.h"
#include "list/list_import.h"
#include "objects/site.h"
#include "tests/list/list_test_helpers.h"

#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

QString write_file(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

Name_found vega_only(const QString &name)
{
    Name_found found;
    if (name == QLatin1String("Vega")) {
        found.found = true;
        found.ra = 279.2347;
        found.dec = 38.7836889;
    } else {
        found.reason = QStringLiteral("unknown");
    }
    return found;
}

QByteArray two_lists()
{
    return R"({"version": "2.0", "shortName": "Observing list for Stellarium",
 "defaultListOlud": "{a}", "observingLists": {
 "{a}": {"name": "First", "description": "", "objects": [
   {"designation": "M 31", "ra": "0h42m44.3s", "dec": "+41 16 09"}]},
 "{b}": {"name": "Second", "description": "Stars", "objects": [
   {"designation": "HIP 91262", "name": "Vega", "ra": "", "dec": ""},
   {"designation": "HIP 1", "ra": "", "dec": ""}]}}})";
}

} // namespace

class Test_list_import_window : public List_window_test
{
    Q_OBJECT

private slots:
    void init() { make_windows(); }
    void cleanup() { drop_windows(); }

    void names_are_looked_up_and_reported();
    void a_file_that_is_no_list_changes_nothing();
    void several_lists_ask_which();
    void export_then_import();
    void export_dates_in_site_time();
    void report_is_saved();
    void the_suffix_chooses_the_export_format();
    void the_dialogs_offer_every_format();
    void the_headline_stays_after_a_language_switch();
};

void Test_list_import_window::names_are_looked_up_and_reported()
{
    QTemporaryDir dir;
    const QString path
        = write_file(dir, QStringLiteral("wishlist.obslist"), "Vega\nNo Such Star\n");
    list->set_name_resolver(vega_only);
    QSignalSpy status(list, &ZEB_list::status_message);
    list->insert_comment(0, QStringLiteral("before"));
    QVERIFY(list->import_file(path));
    QCOMPARE(rows->count(), 3);
    QCOMPARE(rows->item(0)->text(), QStringLiteral("# before"));
    QCOMPARE(rows->item(1)->text(), QStringLiteral(" 18 36 56.33 : +38 47 01.3 ; 2000.0 # Vega"));
    QCOMPARE(rows->item(2)->text(), QStringLiteral("# No Such Star \u2013 not found"));
    QVERIFY(!records.at(1)->empty);
    QVERIFY(records.at(2)->empty);
    QCOMPARE(status.last().at(0).toString(),
        QStringLiteral("wishlist.obslist: 2 objects read: 0 with their coordinates, 1 found by "
                       "name, 1 not understood"));
    ZEB_import_report *report = list->report_window();
    QVERIFY(report->isVisible());
    QVERIFY(!report->isModal());
    QVERIFY2(report->report_text().contains(
                 QStringLiteral("line 2: \"No Such Star\": not found by name (unknown)")),
        qPrintable(report->report_text()));
    // The imported file is not the .lst that the next save offers.
    QVERIFY(list->is_modified());
    QVERIFY(!list->windowTitle().contains(QStringLiteral("wishlist")));
}

void Test_list_import_window::a_file_that_is_no_list_changes_nothing()
{
    QTemporaryDir dir;
    list->insert_comment(0, QStringLiteral("kept"));
    for (const QByteArray &bytes :
        { QByteArray("{\"observingLists\": [", 20), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
            QByteArray("just words\nand more\n") }) {
        const QString path = write_file(dir, QStringLiteral("bad"), bytes);
        QSignalSpy status(list, &ZEB_list::status_message);
        QVERIFY(!list->import_file(path));
        QCOMPARE(rows->count(), 1);
        QCOMPARE(records.size(), 1);
        QVERIFY2(status.last().at(0).toString().startsWith(QStringLiteral("bad: not imported: "))
                || status.last().at(0).toString().startsWith(QStringLiteral("bad: nothing added")),
            qPrintable(status.last().at(0).toString()));
        QVERIFY(list->report_window()->isVisible());
    }
}

void Test_list_import_window::several_lists_ask_which()
{
    QTemporaryDir dir;
    const QString path = write_file(dir, QStringLiteral("all.ol"), two_lists());
    list->set_name_resolver(vega_only);
    QString asked;
    // The observer picks the second list.
    QTimer picker;
    connect(&picker, &QTimer::timeout, this, [&]() {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog || !asked.isEmpty())
            return;
        asked = dialog->labelText();
        dialog->setTextValue(dialog->comboBoxItems().value(1));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    picker.start(10);
    QVERIFY(list->import_file(path));
    QCOMPARE(asked, QStringLiteral("The file holds 2 lists. Which one is to be added?"));
    QCOMPARE(rows->item(0)->text(), QStringLiteral("# Second: Stars"));
    QCOMPARE(records.at(1)->name, QStringLiteral("Vega"));
    QCOMPARE(rows->item(2)->text(), QStringLiteral("# HIP 1 \u2013 not found"));
}

void Test_list_import_window::export_then_import()
{
    list->insert_entry(0, QStringLiteral("M 31, \"Andromeda\""), QStringLiteral("00:42:44.30"),
        QStringLiteral("+41:16:09.0"), QStringLiteral("2000.0"));
    list->insert_comment(1, QStringLiteral("a note"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QSignalSpy status(list, &ZEB_list::status_message);
    QVERIFY(list->export_file(path, List_format::csv));
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("out.csv: 1 objects written, 1 notes"));
    QVERIFY2(list->report_window()->report_text().contains(
                 QStringLiteral("row 2: \"a note\": comment not written")),
        qPrintable(list->report_window()->report_text()));
    list->clear_list();
    QVERIFY(list->import_file(path));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0)->name, QStringLiteral("M 31, \"Andromeda\""));
    QCOMPARE(records.at(0)->ra_text, QStringLiteral("00:42:44.30"));
    QCOMPARE(records.at(0)->dec_text, QStringLiteral("+41:16:09.0"));
}

void Test_list_import_window::export_dates_in_site_time()
{
    // A computer ten hours behind UTC; the site's clock is what the list's date must say.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Pacific/Honolulu");
    tzset();
    list->insert_entry(0, QStringLiteral("M 31"), QStringLiteral("00:42:44.30"),
        QStringLiteral("+41:16:09.0"), QStringLiteral("2000.0"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.json"));
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const bool written = list->export_file(path, List_format::stellarium);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    qputenv("TZ", zone);
    tzset();
    QVERIFY(written);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject lists = QJsonDocument::fromJson(file.readAll())
                                  .object()
                                  .value(QStringLiteral("observingLists"))
                                  .toObject();
    QCOMPARE(lists.size(), 1);
    const QString created
        = lists.begin().value().toObject().value(QStringLiteral("creation date")).toString();
    QDateTime at = QDateTime::fromString(created, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(at.isValid(), qPrintable(created));
    at.setOffsetFromUtc(zeb_site().utc_offset_minutes * 60);
    QVERIFY2(at >= before.addSecs(-1) && at <= after, qPrintable(created));
}

void Test_list_import_window::report_is_saved()
{
    QTemporaryDir dir;
    const QString path = write_file(dir, QStringLiteral("l.csv"), "name,ra,dec\nA,400,0\nB,1,2\n");
    QVERIFY(list->import_file(path));
    QString error;
    const QString saved = dir.filePath(QStringLiteral("report.txt"));
    QVERIFY(list->report_window()->save_to(saved, error));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(QStringLiteral(
                 "2 objects read: 1 with their coordinates, 0 found by name, 1 not understood")),
        qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("line 2: \"A,400,0\": R.A. \"400\" out of range")),
        qPrintable(text));
}

void Test_list_import_window::the_suffix_chooses_the_export_format()
{
    list->insert_entry(0, QStringLiteral("Vega"), QStringLiteral("18:36:56.34"),
        QStringLiteral("+38:47:01.3"), QStringLiteral("2000.0"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.skylist"));
    {
        // Typed with its suffix while the dialog's filter is still the first one, Stellarium's.
        Dialog_driver driver(path);
        list->export_list();
        QCOMPARE(driver.file_dialogs, 1);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith("SkySafariObservingListVersion="), bytes.left(200).constData());
}

void Test_list_import_window::the_dialogs_offer_every_format()
{
    {
        Dialog_driver driver; // cancelled
        list->import_list();
        QCOMPARE(driver.file_dialogs, 1);
        const QStringList expected {
            QStringLiteral("Every list format(*.sol *.ol *.json *.skylist *.csv *.tsv *.txt "
                           "*.obslist *.xml *.oal *.lis *.starlist)"),
            QStringLiteral("Stellarium observing list (*.sol *.ol *.json)"),
            QStringLiteral("SkySafari observing list (*.skylist)"),
            QStringLiteral("Comma-separated targets (*.csv *.tsv *.txt)"),
            QStringLiteral("Cartes du Ciel observing list (*.txt)"),
            QStringLiteral("KStars wish list or plain names (*.obslist *.txt)"),
            QStringLiteral("Open Astronomy Log 2 targets (*.xml *.oal)"),
            QStringLiteral("Keck-style star list (*.txt *.lis *.starlist)"),
            QStringLiteral("All files(*.*)"),
        };
        QCOMPARE(driver.name_filters, expected);
    }
    list->insert_entry(0, QStringLiteral("Vega"), QStringLiteral("18:36:56.34"),
        QStringLiteral("+38:47:01.3"), QStringLiteral("2000.0"));
    Dialog_driver driver; // cancelled
    list->export_list();
    QCOMPARE(driver.file_dialogs, 1);
    const QStringList expected {
        QStringLiteral("Stellarium observing list (*.sol *.ol *.json)"),
        QStringLiteral("SkySafari observing list (*.skylist)"),
        QStringLiteral("Comma-separated targets (*.csv *.tsv *.txt)"),
        QStringLiteral("KStars wish list or plain names (*.obslist *.txt)"),
        QStringLiteral("Keck-style star list (*.txt *.lis *.starlist)"),
    };
    QCOMPARE(driver.name_filters, expected);
    // The first filter is chosen, and a name typed without a suffix gets the format's first.
    QCOMPARE(driver.default_suffix, QStringLiteral("sol"));
}

void Test_list_import_window::the_headline_stays_after_a_language_switch()
{
    QTemporaryDir dir;
    const QString path = write_file(dir, QStringLiteral("l.csv"), "name,ra,dec\nA,10,20\n");
    QVERIFY(list->import_file(path));
    ZEB_import_report *report = list->report_window();
    auto *headline = report->findChild<QLabel *>(QStringLiteral("zeb_summary_lab"));
    QVERIFY(headline);
    const QString shown = headline->text();
    QCOMPARE(shown,
        QStringLiteral("l.csv: 1 objects read: 1 with their coordinates, 0 found by name, 0 not "
                       "understood"));
    // Said again in the new language, not left blank by the form's own texts.
    QTranslator russian;
    QVERIFY(russian.load(
        QCoreApplication::applicationDirPath() + QStringLiteral("/zeb_obj_list_ru_RU.qm")));
    QCoreApplication::installTranslator(&russian);
    list->retranslate();
    const QString in_russian = headline->text();
    QCoreApplication::removeTranslator(&russian);
    list->retranslate();
    QCOMPARE(in_russian,
        QString::fromUtf8("l.csv: прочитано объектов: 1; с координатами: 1, найдено по имени: 0, "
                          "не понято: 0"));
    QCOMPARE(headline->text(), shown);
}

QTEST_MAIN(Test_list_import_window)
#include "test_list_import_window.moc"
