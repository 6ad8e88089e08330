// Reading and writing the other programs' observing lists: every reader on fixtures written
// from the formats' descriptions, a round trip through every writer, and what the report says
// for broken files.
#include "catalogue/catalogue.h"
#include "list/list_export.h"
#include "list/list_import.h"
#include "list/lst_format.h"
#include "objects/site.h"
#include "objects/solar_system.h"
#include "objects/zeb_object.h"

#include <QtTest>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

struct Known
{
    const char *name;
    const char *ra;
    const char *dec;
};

// Stars, deep-sky objects and names with quotes, commas, non-ASCII letters and a '#'.
const Known known[] = {
    { "Vega", "18:36:56.34", "+38:47:01.3" },
    { "M 31", "00:42:44.30", "+41:16:09.0" },
    { "M 42", "05:35:17.30", "-05:23:28.0" },
    { "\"Q\" Star", "12:00:00.00", "-00:30:00.0" },
    { "A, B; C", "23:59:59.99", "+89:59:59.9" },
    { "Ωμέγα Cen ü", "13:26:47.28", "-47:28:46.1" },
    { "Obj #5", "01:02:03.04", "-70:00:00.0" },
};

Name_resolver fake_resolver()
{
    return [](const QString &name) {
        Name_found f;
        for (const Known &k : known) {
            if (name == QString::fromUtf8(k.name)) {
                f.found = true;
                f.ra = ra_from_text(QLatin1String(k.ra)) / 240.0;
                f.dec = dec_from_text(QLatin1String(k.dec)) / 3600.0;
                return f;
            }
        }
        f.reason = QStringLiteral("no such object");
        return f;
    };
}

const QDateTime now(QDate(2026, 12, 21), QTime(0, 0), Qt::UTC);

Import_rows import_text(const QByteArray &bytes, int list = 0)
{
    return import_rows(read_import_bytes(bytes), list, fake_resolver(), now);
}

QList<ZEB_lst_line> objects_of(const Import_rows &rows)
{
    QList<ZEB_lst_line> out;
    for (const QString &line : rows.lines) {
        const ZEB_lst_line entry = parse_lst_line(line);
        if (!entry.empty)
            out << entry;
    }
    return out;
}

double arcsec_between(
    const QString &ra1, const QString &dec1, const QString &ra2, const QString &dec2)
{
    const double d1 = dec_from_text(dec1) / 3600.0 * M_PI / 180.0;
    const double d2 = dec_from_text(dec2) / 3600.0 * M_PI / 180.0;
    const double dra = (ra_from_text(ra1) - ra_from_text(ra2)) / 240.0 * M_PI / 180.0;
    const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(dra);
    return std::acos(qBound(-1.0, c, 1.0)) * 180.0 / M_PI * 3600.0;
}

} // namespace

Q_DECLARE_METATYPE(List_format)

class Test_list_import : public QObject
{
    Q_OBJECT

private slots:
    void round_trip_data();
    void round_trip();
    void readers_data();
    void readers();
    void stellarium_lists();
    void stellarium_files_data();
    void stellarium_files();
    void stellarium_read_straight();
    void keck_lines_data();
    void keck_lines();
    void decimal_coordinates();
    void sexagesimal_coordinates_data();
    void sexagesimal_coordinates();
    void broken_data();
    void broken();
    void precession_and_proper_motion();
    void export_notes();
    void export_epochs_data();
    void export_epochs();
    void limits();
    void limits_in_every_format_data();
    void limits_in_every_format();
    void comments_in_every_export_data();
    void comments_in_every_export();
    void catalogue_lookup();
    void stellarium_types_data();
    void stellarium_types();
    void refused_entries_stay_as_comments_data();
    void refused_entries_stay_as_comments();
    void stellarium_list_id_twice();
    void line_ends_data();
    void line_ends();
    void encoding_by_line();
    void unclosed_quote_data();
    void unclosed_quote();
    void report_notes_data();
    void report_notes();
    void stars_found_by_name_are_counted_as_moved();
    void export_format_by_suffix_data();
    void export_format_by_suffix();
    void skysafari_export_with_catalogue_numbers();
    void names_export_says_what_cannot_come_back();
    void csv_decimal_commas();
    void fifo_swapped_in_does_not_block();
    void csv_formula_guard_data();
    void csv_formula_guard();
    void bodies_by_name_data();
    void bodies_by_name();
    void oal_features_of_the_moon();
    void ambiguous_names_in_the_report();
};

void Test_list_import::round_trip_data()
{
    QTest::addColumn<List_format>("format");
    QTest::newRow("Stellarium") << List_format::stellarium;
    QTest::newRow("SkySafari") << List_format::skysafari;
    QTest::newRow("CSV") << List_format::csv;
    QTest::newRow("plain names") << List_format::names;
    QTest::newRow("Keck") << List_format::keck;
}

void Test_list_import::round_trip()
{
    QFETCH(List_format, format);
    QList<ZEB_object *> records;
    QStringList rows;
    for (const Known &k : known) {
        auto *rec = new ZEB_object;
        rec->set_object(QString::fromUtf8(k.name), QLatin1String(k.ra), QLatin1String(k.dec),
            QStringLiteral("2000.0"));
        rec->empty = false;
        records << rec;
        rows << object_row_text(rec->ra_text, rec->dec_text, rec->epoch_text, rec->name);
    }
    records.insert(2, new ZEB_object);
    rows.insert(2, comment_row_text(QStringLiteral("a comment")));
    const Export_result written = export_list(
        format, export_objects(records, rows), QStringLiteral("Tonight"), QStringLiteral("x"));
    qDeleteAll(records);

    const Import_read read = read_import_bytes(written.data);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.format, format);
    const Import_rows got = import_rows(read, 0, fake_resolver(), now);
    QCOMPARE(got.not_understood, 0);
    const QList<ZEB_lst_line> objects = objects_of(got);
    QCOMPARE(objects.size(), int(std::size(known)));
    for (int i = 0; i < objects.size(); ++i) {
        QCOMPARE(objects.at(i).name, QString::fromUtf8(known[i].name));
        QCOMPARE(objects.at(i).ra, QString::fromLatin1(known[i].ra));
        QCOMPARE(objects.at(i).dec, QString::fromLatin1(known[i].dec));
        QCOMPARE(objects.at(i).epoch, QStringLiteral("2000.0"));
    }
}

void Test_list_import::readers_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<List_format>("format");
    // name | ra | dec of each object as the list gets it, then the summary.
    QTest::addColumn<QStringList>("objects");
    QTest::addColumn<QString>("summary");

    QTest::newRow("SkySafari, names only")
        << QByteArray("SkySafariObservingListVersion=3.0\nSortedBy=Default Order\n"
                      "SkyObject=BeginObject\n\tObjectID=2,26331,0\n\tCommonName=Vega\n"
                      "\tCatalogNumber=$a Lyr\n\tCatalogNumber=HR 7001\nEndObject=SkyObject\n"
                      "SkyObject=BeginObject\n\tObjectID=4,0,0\n\tCatalogNumber=NGC 9999\n"
                      "\tCatalogNumber=M 31\nEndObject=SkyObject\n"
                      "SkyObject=BeginObject\n\tObjectID=1,0,4\n\tCommonName=Mars\n"
                      "EndObject=SkyObject\n"
                      "SkyObject=BeginObject\n\tObjectID=4,0,0\n\tCommonName=Nowhere\n"
                      "EndObject=SkyObject\n")
        << List_format::skysafari
        << QStringList { "Vega|18:36:56.34|+38:47:01.3", "M 31|00:42:44.30|+41:16:09.0" }
        << "4 objects read: 0 with their coordinates, 2 found by name, 2 not understood";
    QTest::newRow("CSV of a TOM, degrees")
        << QByteArray("name,type,ra,dec,epoch,pm_ra,pm_dec,parallax,name2\n"
                      "Target A,SIDEREAL,83.8220833,-5.3911111,2000,,,,\n"
                      "\"Comma, Inc\",SIDEREAL,0,0,2000.0,,,,\n"
                      "Comet,NON_SIDEREAL,,,,,,,\n"
                      "ByName,SIDEREAL,,,,,,,Vega\n")
        << List_format::csv
        << QStringList { "Target A|05:35:17.30|-05:23:28.0", "Comma, Inc|00:00:00.00|+00:00:00.0",
               "Vega|18:36:56.34|+38:47:01.3" }
        << "4 objects read: 2 with their coordinates, 1 found by name, 1 not understood";
    QTest::newRow("spreadsheet, sexagesimal, ';'")
        << QByteArray("Object;R.A.;Decl.\n\"M 42; Orion\";05 35 17.3;-05 23 28\n"
                      "Two;05:34:31.9;+22 00 52\nBad;25 00 00;+10 00 00\n")
        << List_format::csv
        << QStringList { "M 42; Orion|05:35:17.30|-05:23:28.0", "Two|05:34:31.90|+22:00:52.0" }
        << "3 objects read: 2 with their coordinates, 0 found by name, 1 not understood";
    QTest::newRow("tab-separated, identifier first")
        << QByteArray("identifier\tra\tdec\nX1\t10.5\t-20.25\n") << List_format::csv
        << QStringList { "X1|00:42:00.00|-20:15:00.0" }
        << "1 objects read: 1 with their coordinates, 0 found by name, 0 not understood";
    QTest::newRow("Cartes du Ciel")
        << (QByteArray("My night\n") + QByteArray("M 31").leftJustified(32, ' ')
               + QByteArray("10.684583").leftJustified(10, ' ')
               + QByteArray("41.269167").leftJustified(10, ' ')
               + QByteArray("NGC 224").leftJustified(32, ' ') + "Andromeda galaxy\n"
               + QByteArray("Vega").leftJustified(32, ' ') + "\n")
        << List_format::cartes_du_ciel
        << QStringList { "M 31|00:42:44.30|+41:16:09.0", "Vega|18:36:56.34|+38:47:01.3" }
        << "2 objects read: 1 with their coordinates, 1 found by name, 0 not understood";
    QTest::newRow("KStars wish list")
        << QByteArray("M 31\nVega\n\nNo Such Thing\n") << List_format::names
        << QStringList { "M 31|00:42:44.30|+41:16:09.0", "Vega|18:36:56.34|+38:47:01.3" }
        << "3 objects read: 0 with their coordinates, 2 found by name, 1 not understood";
    QTest::newRow("Open Astronomy Log")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<oal:observations xmlns:oal=\"http://groups.google.com/group/"
                      "openastronomylog\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "version=\"2.0\">\n<targets>\n"
                      "<target id=\"t1\" xsi:type=\"oal:deepSkyGX\"><datasource>x</datasource>"
                      "<name>M 31</name><alias>NGC 224</alias><position><ra unit=\"deg\">"
                      "10.684583</ra><dec unit=\"deg\">41.269167</dec></position>"
                      "<constellation>AND</constellation></target>\n"
                      "<target id=\"t2\" xsi:type=\"oal:starTargetType\"><name>Wega</name>"
                      "<alias>Vega</alias></target>\n"
                      "<target id=\"t3\" xsi:type=\"oal:PlanetTargetType\"><name>Jupiter</name>"
                      "</target>\n</targets>\n</oal:observations>\n")
        << List_format::oal
        << QStringList { "M 31|00:42:44.30|+41:16:09.0", "Vega|18:36:56.34|+38:47:01.3" }
        << "3 objects read: 1 with their coordinates, 1 found by name, 1 not understood";
    // The observations name their targets by id; they are no targets of their own. Copernicus is a
    // crater, not the star 55 Cnc that has the name.
    QTest::newRow("Open Astronomy Log, observations and the Moon")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<oal:observations xmlns:oal=\"http://groups.google.com/group/"
                      "openastronomylog\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "version=\"2.0\">\n<targets>\n"
                      "<target id=\"t1\" xsi:type=\"oal:deepSkyGX\"><name>M 31</name><position>"
                      "<ra unit=\"deg\">10.684583</ra><dec unit=\"deg\">41.269167</dec></position>"
                      "</target>\n"
                      "<target id=\"t2\" xsi:type=\"oal:MoonTargetType\"><name>Plato</name>"
                      "</target>\n"
                      "<target id=\"t3\"><name>Copernicus</name><notes>Lunar crater at the "
                      "terminator</notes></target>\n</targets>\n"
                      "<observation id=\"o1\"><target>t1</target><begin>2026-01-01T20:00:00"
                      "</begin></observation>\n"
                      "<observation id=\"o2\"><target>t3</target></observation>\n"
                      "</oal:observations>\n")
        << List_format::oal << QStringList { "M 31|00:42:44.30|+41:16:09.0" }
        << "3 objects read: 1 with their coordinates, 0 found by name, 2 not understood";
    QTest::newRow("Open Astronomy Log with an observation of its target")
        << QByteArray("<oal:observations xmlns:oal=\"http://groups.google.com/group/"
                      "openastronomylog\"><targets><target id=\"t1\"><name>M 31</name>"
                      "<position><ra unit=\"deg\">10.684583</ra><dec unit=\"deg\">41.269167</dec>"
                      "</position></target></targets><observation id=\"o1\"><target>t1</target>"
                      "</observation></oal:observations>\n")
        << List_format::oal << QStringList { "M 31|00:42:44.30|+41:16:09.0" }
        << "1 objects read: 1 with their coordinates, 0 found by name, 0 not understood";
    QTest::newRow("Keck star list")
        << QByteArray("# tonight\nM 42            05 35 17.30 -05 23 28.0 2000 vmag=4.0\n"
                      "Vega            18 36 56.34 +38 47 01.3 2000\n"
                      "garbage line without coordinates\n")
        << List_format::keck
        << QStringList { "M 42|05:35:17.30|-05:23:28.0", "Vega|18:36:56.34|+38:47:01.3" }
        << "3 objects read: 2 with their coordinates, 0 found by name, 1 not understood";
    QTest::newRow("UTF-16 with a mark")
        << (QByteArray("\xff\xfe")
               + QByteArray(reinterpret_cast<const char *>(u"M 31\nVega\n"), 20))
        << List_format::names
        << QStringList { "M 31|00:42:44.30|+41:16:09.0", "Vega|18:36:56.34|+38:47:01.3" }
        << "2 objects read: 0 with their coordinates, 2 found by name, 0 not understood";
    QTest::newRow("Latin-1")
        << QByteArray("name,ra,dec\nCaf\xe9,10,20\n") << List_format::csv
        << QStringList { QString::fromUtf8("Café|00:40:00.00|+20:00:00.0") }
        << "1 objects read: 1 with their coordinates, 0 found by name, 0 not understood";
}

void Test_list_import::readers()
{
    QFETCH(QByteArray, file);
    QFETCH(List_format, format);
    QFETCH(QStringList, objects);
    QFETCH(QString, summary);
    const Import_read read = read_import_bytes(file);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.format, format);
    const Import_rows rows = import_rows(read, 0, fake_resolver(), now);
    QStringList got;
    for (const ZEB_lst_line &o : objects_of(rows))
        got << o.name + QLatin1Char('|') + o.ra + QLatin1Char('|') + o.dec;
    QCOMPARE(got, objects);
    QCOMPARE(import_summary(rows), summary);
    // The entries handed to the list are what its rows read back as.
    QCOMPARE(rows.entries.size(), rows.lines.size());
    for (int i = 0; i < rows.lines.size(); ++i) {
        const ZEB_lst_line back = parse_lst_line(rows.lines.at(i));
        const ZEB_lst_line &given = rows.entries.at(i);
        QCOMPARE(given.empty, back.empty);
        QCOMPARE(given.name, back.name);
        QCOMPARE(given.ra, back.ra);
        QCOMPARE(given.dec, back.dec);
        QCOMPARE(given.epoch, back.epoch);
    }
    // Every entry not understood or not found is listed with its place and a reason.
    QCOMPARE(rows.problems.size(), rows.not_understood);
    for (const Import_problem &p : rows.problems) {
        QVERIFY(p.line > 0 || p.entry > 0);
        QVERIFY(!p.reason.isEmpty());
    }
}

void Test_list_import::stellarium_lists()
{
    const QByteArray file = R"({"version": "2.0", "shortName": "Observing list for Stellarium",
 "defaultListOlud": "{bbbb}",
 "observingLists": {
  "{aaaa}": {"name": "Second", "description": "", "objects": [
     {"designation": "HIP 91262", "name": "Vega", "type": "star", "ra": "", "dec": ""}]},
  "{bbbb}": {"name": "Galaxies", "description": "Autumn", "creation date": "2022-12-21 11:12:39",
   "objects": [
     {"designation": "M 31", "nameI18n": "Andromeda", "type": "galaxy",
      "ra": "0h42m44.30s", "dec": "+41°16'09.0\""},
     {"designation": "Mars", "type": "Planet", "ra": "", "dec": ""},
     {"designation": "M 42", "ra": "5h35m17.3s", "dec": "-5°23'28\""},
     {"designation": "X", "ra": "31h00m00s", "dec": "+5°00'00\""}]}}})";
    const Import_read read = read_import_bytes(file);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.format, List_format::stellarium);
    QCOMPARE(read.lists.size(), 2);
    // The default list comes first.
    QCOMPARE(read.lists.at(0).name, QStringLiteral("Galaxies"));
    const Import_rows first = import_rows(read, 0, fake_resolver(), now);
    QCOMPARE(first.lines.value(0), QStringLiteral("# Galaxies: Autumn"));
    QCOMPARE(import_summary(first),
        QStringLiteral(
            "4 objects read: 2 with their coordinates, 0 found by name, 2 not understood"));
    QCOMPARE(objects_of(first).value(1).dec, QStringLiteral("-05:23:28.0"));
    const Import_rows second = import_rows(read, 1, fake_resolver(), now);
    // Named by the name that found it; the file's first name stays beside it in the row.
    QCOMPARE(objects_of(second).value(0).name, QStringLiteral("Vega"));
    QVERIFY2(second.lines.value(1).contains(QStringLiteral("; named HIP 91262 in the file #")),
        qPrintable(second.lines.value(1)));
    QCOMPARE(objects_of(second).value(0).ra, QStringLiteral("18:36:56.34"));
    const QString report = import_report_text(QStringLiteral("x.ol"), read, 0, first);
    QVERIFY2(report.contains(QStringLiteral("entry 2: \"Mars\": a body of the solar system")),
        qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("entry 4: \"X\": R.A.")), qPrintable(report));
}

namespace {

QByteArray one_list(const QByteArray &objects)
{
    return R"({"version": "2.1", "defaultListOlud": "{a}", "observingLists": {"{a}": {"name": "L", "objects": [)"
        + objects + "]}}}";
}

} // namespace

void Test_list_import::stellarium_files_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("ok"); // whether the file is a list at all

    const QByteArray m31 = R"({"designation": "M 31", "ra": "0h42m44.3s", "dec": "+41°16'09\""})";
    QTest::newRow("ordinary") << one_list(m31 + "," + m31) << true;
    QTest::newRow("escapes") << one_list(
        R"({"designation": "\"Q\" \\ \/ \b\f\n\r\t \u00e9\u2013 \u00E9", "ra": "1h", "dec": "2"})")
                             << true;
    QTest::newRow("non-ASCII") << one_list(
        R"({"designation": "Ωμέγα 𝔄", "name": "ü", "ra": "13h26m47.28s", "dec": "-47°28'46.1\""})")
                               << true;
    QTest::newRow("numbers where texts belong")
        << one_list(R"({"designation": 31, "ra": 10.5, "dec": -2e1})") << true;
    QTest::newRow("other values") << one_list(
        R"({"designation": "X", "name": true, "nameI18n": null, "ra": {"h": 1}, "dec": [1, 2], "fov": -0.5E-3, "u": false})")
                                  << true;
    QTest::newRow("nested unknown values")
        << one_list(R"({"designation": "X", "deep": [[[{"a": [{}, [], "s", 0]}]]]})") << true;
    QTest::newRow("entry not an object") << one_list(R"(7, "text", [1], null, )" + m31) << true;
    QTest::newRow("entry without a name")
        << one_list(R"({"ra": "1h", "dec": "+2°", "type": "star"}, {})") << true;
    QTest::newRow("moving") << one_list(
        R"({"designation": "Mars", "type": "Planet"}, {"designation": "C/2020 F3", "objtype": "comet"}, {"designation": "S", "type": "scattered", "objtype": "disc object"})")
                            << true;
    QTest::newRow("bad coordinates") << one_list(
        R"({"designation": "X", "ra": "31h00m00s", "dec": "+5°"}, {"designation": "Y", "ra": "1h", "dec": ""})")
                                     << true;
    QTest::newRow("a key twice") << one_list(
        R"({"designation": "A", "designation": "B", "ra": "1h", "dec": "2"})")
                                 << true;
    QTest::newRow("blanks everywhere") << QByteArray(
        " \t\r\n{ \"observingLists\" : { \"x\" : { \"objects\" : [ { \"designation\" : \"A\" } ] } "
        "} }\n\n") << true;
    QTest::newRow("several lists") << QByteArray(
        R"({"defaultListOlud": "{m}", "observingLists": {"{z}": {"name": "Z", "objects": [{"designation": "Z1"}]}, "{m}": {"name": 5, "description": "D", "objects": [{"designation": "M1"}]}, "{a}": {"objects": [{"designation": "A1"}]}}})")
                                   << true;
    QTest::newRow("no default") << QByteArray(
        R"({"observingLists": {"{b}": {"objects": []}, "{a}": {"name": "A"}}})")
                                << true;
    QTest::newRow("default not a text")
        << QByteArray(R"({"defaultListOlud": 3, "observingLists": {"{b}": {}, "{a}": {}}})")
        << true;
    // The first of each pair is empty: the toolkit's parser loses a replaced value that is not.
    QTest::newRow("a list's id twice")
        << QByteArray(R"({"observingLists": {"{a}": {}, "{a}": {"name": "2"}}})") << true;
    QTest::newRow("lists twice") << QByteArray(
        R"({"observingLists": {}, "observingLists": {"{b}": {"name": "B"}}})")
                                 << true;
    QTest::newRow("list not an object")
        << QByteArray(R"({"observingLists": {"{a}": [], "{b}": {"name": "B"}}})") << true;
    QTest::newRow("objects not an array")
        << QByteArray(R"({"observingLists": {"{a}": {"objects": {"designation": "A"}}}})") << true;
    QTest::newRow("non-ASCII id") << QByteArray(
        R"({"observingLists": {"ü": {}, "z": {}, "\uffe0": {}}})")
                                  << true;
    QTest::newRow("NUL escape") << one_list(R"({"designation": "A\u0000B"})") << true;
    QTest::newRow("surrogate pair") << one_list(R"({"designation": "A\ud835\udd04"})") << true;
    QTest::newRow("lone surrogate") << one_list(R"({"designation": "A\ud800"})") << true;
    QTest::newRow("noncharacter") << one_list("{\"designation\": \"A\xef\xbf\xbf\"}") << true;

    QTest::newRow("no lists") << QByteArray(R"({"observingLists": {}})") << false;
    QTest::newRow("lists not an object") << QByteArray(R"({"observingLists": []})") << false;
    QTest::newRow("no observingLists") << QByteArray(R"({"observing": {}})") << false;
    QTest::newRow("an array") << QByteArray(R"([{"observingLists": {}}])") << false;
    QTest::newRow("cut off") << one_list(m31).left(60) << false;
    QTest::newRow("trailing comma") << one_list(m31 + ",") << false;
    QTest::newRow("no colon") << QByteArray(R"({"observingLists" {}})") << false;
    QTest::newRow("unknown escape") << one_list(R"({"designation": "A\x41"})") << true;
    QTest::newRow("short \\u") << one_list(R"({"designation": "A\u41"})") << false;
    QTest::newRow("invalid UTF-8") << one_list("{\"designation\": \"A\xc3\x28\"}") << false;
    QTest::newRow("overlong UTF-8") << one_list("{\"designation\": \"A\xc0\xaf\"}") << false;
    QTest::newRow("control character") << one_list("{\"designation\": \"A\x01\"}") << true;
    QTest::newRow("garbage after it") << one_list(m31) + " x" << false;
    QTest::newRow("leading zero") << one_list(R"({"designation": "A", "n": 01})") << false;
    QTest::newRow("NaN") << one_list(R"({"designation": "A", "n": NaN})") << false;
    QTest::newRow("huge number") << one_list(R"({"designation": "A", "n": 1e400})") << false;
    QTest::newRow("bare minus") << one_list(R"({"designation": "A", "n": -})") << false;
    QTest::newRow("unquoted key") << QByteArray(R"({observingLists: {}})") << false;
    QTest::newRow("single quotes") << QByteArray(R"({'observingLists': {}})") << false;
    QTest::newRow("too deep") << one_list(
        R"({"designation": "A", "n": )" + QByteArray(2000, '[') + QByteArray(2000, ']') + "}")
                              << false;
    QByteArray many;
    for (int i = 0; i <= import_max_objects; ++i)
        many += R"({"designation": "A"},)";
    many.chop(1);
    QTest::newRow("too many objects") << one_list(many) << false;
    QTest::newRow("too many, then broken") << one_list(many + ",") << false;
}

void Test_list_import::stellarium_files()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, ok);
    const Import_read read = read_stellarium(file);
    QCOMPARE(read.ok(), ok);
    QCOMPARE(read.lists.isEmpty(), !ok);
}

void Test_list_import::stellarium_read_straight()
{
    // What the reader gives for an ordinary list, spelled out.
    const Import_read read = read_stellarium(R"({"defaultListOlud": "{b}", "observingLists": {
        "{a}": {"name": "A", "objects": [{"designation": "X \"1\"", "ra": "1h00m00s", "dec": "-2°00'00\""}]},
        "{b}": {"name": "B \u00e9", "description": "d", "objects": [
            {"designation": "M 31", "name": "M 31", "nameI18n": "Andromeda", "ra": "0h42m44.3s",
             "dec": "+41°16'09\"", "type": "galaxy"},
            {"designation": "Mars", "type": "planet"}]}}})");
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.lists.size(), 2);
    QCOMPARE(read.lists.at(0).name, QString::fromUtf8("B é"));
    QCOMPARE(read.lists.at(0).description, QStringLiteral("d"));
    QCOMPARE(read.lists.at(0).objects.size(), 2);
    const Import_object &m31 = read.lists.at(0).objects.at(0);
    QCOMPARE(m31.names, (QStringList { "M 31", "Andromeda" }));
    QVERIFY(m31.has_coords);
    QCOMPARE(ra_to_text(m31.ra * 240), QStringLiteral("00:42:44.30"));
    QCOMPARE(dec_to_text(m31.dec * 3600), QStringLiteral("+41:16:09.0"));
    QVERIFY(read.lists.at(0).objects.at(1).moving);
    QCOMPARE(read.lists.at(1).objects.value(0).names, QStringList { "X \"1\"" });
    QCOMPARE(
        dec_to_text(read.lists.at(1).objects.value(0).dec * 3600), QStringLiteral("-02:00:00.0"));
}

void Test_list_import::keck_lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("objects"); // how many lines are objects

    QTest::newRow("ordinary") << QString("M 42            05 35 17.30 -05 23 28.0 2000 vmag=4.0\n")
                              << 1;
    QTest::newRow("colons and tabs") << QString("A               5:35:17.3\t+5:23:28\t1950\n") << 1;
    QTest::newRow("no sign") << QString(
        "A               05 35 17 05 23 28 J2010.5 pmra=0.01 pmdec=-0.2\n")
                             << 1;
    QTest::newRow("sign apart") << QString("A               05 35 17.30 - 05 23 28.0 2000\n") << 1;
    QTest::newRow("seconds with a bare point")
        << QString("A               05 35 17. +05 23 28. app\n") << 1;
    QTest::newRow("blanks before")
        << QString("A                  05 35 17.30   +05 23 28.0   b1950   x=1 \n") << 1;
    QTest::newRow("three digits") << QString("A               005 35 17.30 +05 23 28.0 2000\nB     "
                                             "          05 35 175 +05 23 28.0 2000\n")
                                  << 0;
    QTest::newRow("no equinox") << QString(
        "A               05 35 17.30 +05 23 28.0\nB               05 35 17.30 +05 23 28.0 \n")
                                << 0;
    QTest::newRow("no blank before the sign")
        << QString("A               05 35 17.30+05 23 28.0 2000\n") << 0;
    QTest::newRow("letters in a field")
        << QString("A               05 3x 17.30 +05 23 28.0 2000\n") << 0;
    QTest::newRow("long name") << QString(
        "Barnard's Star of Ophiuchus 17 57 48.50 +04 41 36.2 2000\n")
                               << 1;
    QTest::newRow("name of 16 columns")
        << QString("ABCDEFGHIJKLMNOP05 35 17.30 +05 23 28.0 2000\n") << 1;
    QTest::newRow("no name") << QString("                05 35 17.30 +05 23 28.0 2000\n") << 0;
    QTest::newRow("short line") << QString("A 05 35\n") << 0;
    QTest::newRow("carriage return inside")
        << QString("A               05 35 17.30\r+05 23 28.0 2000\n") << 1;
    QTest::newRow("form feed and tab")
        << QString("A               05 35 17.30\f+05 23 28.0\t2000\v x\n") << 1;
    QTest::newRow("non-ASCII name")
        << QString::fromUtf8("Ωμέγα Cen ü     13 26 47.28 -47 28 46.1 2000\n") << 1;
    QTest::newRow("non-ASCII after it")
        << QString::fromUtf8("A               13 26 47.28 -47 28 46.1 2000 note=café\n") << 1;
    QTest::newRow("non-ASCII blank")
        << QString::fromUtf8("A               13\u00a026 47.28 -47 28 46.1 2000\n") << 0;
    QTest::newRow("unknown equinox")
        << QString("A               13 26 47.28 -47 28 46.1 1900x\n") << 0;
    QTest::newRow("out of range") << QString("A               25 26 47.28 -47 28 46.1 2000\nB      "
                                             "         13 26 47.28 -97 28 46.1 2000\n")
                                  << 0;
}

void Test_list_import::keck_lines()
{
    QFETCH(QString, text);
    QFETCH(int, objects);
    const Import_read read = read_keck(text);
    QCOMPARE(read.lists.value(0).objects.size(), objects);
}

void Test_list_import::decimal_coordinates()
{
    // Decimal degrees as lists write them, read to the very value the toolkit's conversion
    // gives, sign of a zero included.
    QRandomGenerator random(20);
    QStringList texts { "0", "-0", "-0.0", "0.5", "00012.5000", "359.99999999999999999",
        "89.999999999999999", "-89.99999999999999999999", "1e1", "+5", "5.", ".5", "1.5e-3" };
    for (int i = 0; i < 20000; ++i) {
        QString t = random.bounded(2) ? QStringLiteral("-") : QString();
        t += QString::number(random.bounded(400));
        if (random.bounded(4) > 0) {
            t += QLatin1Char('.');
            const int digits = 1 + random.bounded(22);
            for (int k = 0; k < digits; ++k)
                t += QChar(QLatin1Char('0' + random.bounded(10)));
        }
        texts << t;
    }
    for (const QString &t : qAsConst(texts)) {
        bool ok = false;
        const double expected = t.toDouble(&ok);
        QVERIFY(ok);
        const auto same = [&](double got) {
            return got == expected && std::signbit(got) == std::signbit(expected);
        };
        double ra = 0;
        QString reason;
        const bool ra_ok = read_ra_value(t, false, ra, reason);
        QCOMPARE(ra_ok, expected >= 0 && expected < 360);
        if (ra_ok)
            QVERIFY2(same(ra), qPrintable(t));
        double dec = 0;
        const bool dec_ok = read_dec_value(t, dec, reason);
        QCOMPARE(dec_ok, expected >= -90 && expected <= 90);
        if (dec_ok)
            QVERIFY2(same(dec), qPrintable(t));
    }
}

void Test_list_import::sexagesimal_coordinates_data()
{
    // degrees: the value read, in degrees (sums of the fields, by hand); reason: the problem
    // when it is refused, as the form's reader words it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("declination");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("reason");
    QTest::newRow("R.A. blanks") << "05 34 31.9" << false << (5 + 34 / 60.0 + 31.9 / 3600) * 15
                                 << QString();
    QTest::newRow("R.A. colons") << "05:34:31.9" << false << (5 + 34 / 60.0 + 31.9 / 3600) * 15
                                 << QString();
    QTest::newRow("R.A. letters") << "5h34m31.9s" << false << (5 + 34 / 60.0 + 31.9 / 3600) * 15
                                  << QString();
    QTest::newRow("Decl. signs") << QStringLiteral("+41\u00b016\u203209\u2033") << true
                                 << 41 + 16 / 60.0 + 9 / 3600.0 << QString();
    QTest::newRow("Decl. minus before zero degrees") << "-00 30 00" << true << -0.5 << QString();
    // A sign of degrees in an R.A. is either a slip or degrees meant: hours would be another
    // place, so the object is not understood rather than put there.
    QTest::newRow("R.A. in degree signs")
        << "10d41m00s" << false << 0.0
        << QStringLiteral(
               "R.A. \"10d41m00s\": an R.A. is written in hours: \"d\" is a sign of degrees");
    QTest::newRow("R.A. units out of order")
        << "12m30h45s" << false << 0.0
        << QStringLiteral(
               "R.A. \"12m30h45s\": the units are out of order: \"m\" where \"h\" belongs");
    QTest::newRow("Decl. in hours")
        << "+41h16m09s" << true << 0.0
        << QStringLiteral(
               "Decl. \"+41h16m09s\": the units are out of order: \"h\" where \"\u00b0\" belongs");
    QTest::newRow("R.A. 24 hours")
        << "24 00 00" << false << 0.0
        << QStringLiteral("R.A. \"24 00 00\": the hours must be below 24");
}

void Test_list_import::sexagesimal_coordinates()
{
    QFETCH(QString, text);
    QFETCH(bool, declination);
    QFETCH(double, degrees);
    QFETCH(QString, reason);
    double value = 0;
    QString why;
    const bool ok
        = declination ? read_dec_value(text, value, why) : read_ra_value(text, true, value, why);
    QCOMPARE(why, reason);
    QCOMPARE(ok, reason.isEmpty());
    if (ok)
        QVERIFY2(qAbs(value - degrees) < 1e-12, qPrintable(QString::number(value, 'g', 17)));
}

void Test_list_import::broken_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error"); // what the report says; empty when the file is a list
    QTest::addColumn<QString>("problem"); // then the first problem's line

    QTest::newRow("empty") << QByteArray() << "the file is empty"
                           << "";
    QTest::newRow("binary") << QByteArray("\x7f"
                                          "ELF\x02\x01\x01\0\0\0",
        10) << "a binary file, not a list"
                            << "";
    QTest::newRow("malformed JSON")
        << QByteArray("{\"observingLists\": {\n\"{a}\": {\"objects\": [\n{\"ra\": }]}}}")
        << "not well-formed JSON at line 3"
        << "";
    QTest::newRow("JSON of another kind")
        << QByteArray("{\"a\": 1}") << "JSON, but not a Stellarium observing list"
        << "";
    QTest::newRow("malformed XML")
        << QByteArray("<oal:observations xmlns:oal=\"http://groups.google.com/group/"
                      "openastronomylog\">\n<targets><target>\n</oal:observations>")
        << "not well-formed XML at line 3"
        << "";
    QTest::newRow("XML of another kind") << QByteArray("<html><body>x</body></html>")
                                         << "XML, but not an Open Astronomy Log (root <html>)"
                                         << "";
    QTest::newRow("a .lst list") << QByteArray(" 12 34 56.78 : +45 12 34.5 ; 2000.0 # M31\n")
                                 << "a .lst list: read it with \"Read and Add list\""
                                 << "";
    QTest::newRow("CSV without name or coordinates")
        << QByteArray("name,ra,dec\nfoo,,\n") << ""
        << "line 2: \"foo\": not found by name (no such object)";
    QTest::newRow("CSV with a bad Decl.") << QByteArray("name,ra,dec\nfoo,10,+95\nVega,,\n") << ""
                                          << "line 2: \"foo,10,+95\": Decl. \"+95\" out of range";
    QTest::newRow("unterminated SkySafari block")
        << QByteArray("SkySafariObservingListVersion=3.0\nSkyObject=BeginObject\n"
                      "\tCommonName=Vega\n")
        << ""
        << "line 2: \"Vega\": the object's block does not end";
    QTest::newRow("Keck, unknown equinox")
        << QByteArray("Vega            18 36 56.34 +38 47 01.3 2000\n"
                      "M 42            05 35 17.30 -05 23 28.0 1900x\n")
        << ""
        << "line 2: \"M 42 05 35 17.30 -05 23 28.0 1900x\": equinox \"1900x\" "
           "is not known";
    // pmra is in seconds of time a year: -5 would move Barnard's star 75" a year.
    QTest::newRow("Keck, proper motion beyond the limit")
        << QByteArray("Barnard         17 57 48.50 +04 41 36.2 2000 pmra=-5.0 pmdec=10.3\n"
                      "Vega            18 36 56.34 +38 47 01.3 2000\n")
        << ""
        << "line 1: \"Barnard 17 57 48.50 +04 41 36.2 2000 pmra=-5.0 pmdec=10.3\": proper "
           "motion \"pmra=-5.0\" is no number or faster than 20\" a year";
    QTest::newRow("Keck, proper motion no number")
        << QByteArray("Barnard         17 57 48.50 +04 41 36.2 2000 pmra=-0.05 pmdec=1O.3\n"
                      "Vega            18 36 56.34 +38 47 01.3 2000\n")
        << ""
        << "line 1: \"Barnard 17 57 48.50 +04 41 36.2 2000 pmra=-0.05 pmdec=1O.3\": proper "
           "motion \"pmdec=1O.3\" is no number or faster than 20\" a year";
    QTest::newRow("Keck, equinox out of range")
        << QByteArray("Vega            18 36 56.34 +38 47 01.3 2000\n"
                      "M 42            05 35 17.30 -05 23 28.0 1700\n")
        << ""
        << "line 2: \"M 42 05 35 17.30 -05 23 28.0 1700\": equinox \"1700\" is not from 1800 to "
           "2200";
    QTest::newRow("CSV, epoch out of range")
        << QByteArray("name,ra,dec,epoch\nfoo,10,20,2500\nVega,,\n") << ""
        << "line 2: \"foo,10,20,2500\": epoch \"2500\" is not from 1800 to 2200";
    QTest::newRow("OAL, position in no unit")
        << QByteArray("<observations xmlns=\"http://observation.sourceforge.net/"
                      "openastronomylog\"><targets><target><name>Vega</name></target>\n"
                      "<target><name>A</name><position><ra unit=\"furlong\">1</ra>"
                      "<dec unit=\"deg\">2</dec></position></target></targets></observations>")
        << ""
        << "line 2: \"A\": position \"1\", \"2\" is no R.A. and Decl. in its unit";
    const QByteArray oal_head = "<observations xmlns=\"http://observation.sourceforge.net/"
                                "openastronomylog\"><targets><target><name>Vega</name></target>\n";
    QTest::newRow("OAL, R.A. of 400 degrees") << oal_head
            + "<target><name>A</name><position><ra unit=\"deg\">400</ra><dec unit=\"deg\">"
              "2</dec><frame><equinox>J2000</equinox></frame></position></target>"
              "</targets></observations>"
                                              << ""
                                              << "line 2: \"A\": R.A. \"400\" out of range";
    QTest::newRow("OAL, R.A. of -10 degrees") << oal_head
            + "<target><name>A</name><position><ra unit=\"deg\">-10</ra><dec unit=\"deg\">"
              "2</dec></position></target></targets></observations>"
                                              << ""
                                              << "line 2: \"A\": R.A. \"-10\" out of range";
    QTest::newRow("OAL, R.A. of 7 radians") << oal_head
            + "<target><name>A</name><position><ra unit=\"rad\">7</ra><dec unit=\"deg\">"
              "2</dec></position></target></targets></observations>"
                                            << ""
                                            << "line 2: \"A\": R.A. \"7\" out of range";
    QTest::newRow("text that is no list")
        << QByteArray("Dear observer,\nthe dome is closed tonight.\n") << ""
        << "line 1: \"Dear observer,\": not found by name (no such object)";
}

void Test_list_import::broken()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QFETCH(QString, problem);
    const Import_read read = read_import_bytes(file);
    if (!error.isEmpty()) {
        QVERIFY2(read.error.startsWith(error), qPrintable(read.error));
        QVERIFY(read.lists.isEmpty());
        const Import_rows rows = import_rows(read, 0, fake_resolver(), now);
        QVERIFY(rows.lines.isEmpty());
        const QString report = import_report_text(QStringLiteral("f"), read, 0, rows);
        QVERIFY2(report.contains(QStringLiteral("Not read: ") + error), qPrintable(report));
        return;
    }
    QVERIFY2(read.ok(), qPrintable(read.error));
    const Import_rows rows = import_rows(read, 0, fake_resolver(), now);
    QVERIFY(!rows.problems.isEmpty());
    QCOMPARE(problem_line(rows.problems.first()), problem);
    if (problem.contains(QLatin1String("Dear observer"))) {
        // Not one object found: nothing is added.
        QVERIFY(!rows.added());
        QVERIFY(import_report_text(QStringLiteral("f"), read, 0, rows)
                    .contains(QStringLiteral("Nothing was added to the list")));
    }
}

void Test_list_import::precession_and_proper_motion()
{
    // The B1950 origin lies at 00 02 33.77 +00 16 42.1 in J2000 (FK4 to FK5).
    const Import_rows b1950 = import_text("Origin          00 00 00.00 +00 00 00.0 1950\n");
    const ZEB_lst_line b = objects_of(b1950).value(0);
    QVERIFY2(
        arcsec_between(b.ra, b.dec, QStringLiteral("00:02:33.77"), QStringLiteral("+00:16:42.1"))
            < 1.0,
        qPrintable(b.ra + ' ' + b.dec));
    QCOMPARE(b.name, QStringLiteral("Origin"));
    QVERIFY2(
        b1950.lines.value(0).contains(QStringLiteral("; precessed from B1950 to J2000 # Origin")),
        qPrintable(b1950.lines.value(0)));
    QCOMPARE(b.epoch, QStringLiteral("2000.0"));

    // Of date: precessing J2000 to 2026.97 with ERFA's own matrix and back gives the start.
    const Import_rows of_date = import_text(
        "<observations xmlns=\"http://observation.sourceforge.net/openastronomylog\"><targets>"
        "<target><name>P</name><position><ra unit=\"deg\">90.3573</ra><dec unit=\"deg\">"
        "20.0</dec></position></target></targets></observations>");
    const ZEB_lst_line p = objects_of(of_date).value(0);
    QCOMPARE(p.name, QStringLiteral("P"));
    QVERIFY2(of_date.lines.value(0).contains(QStringLiteral("precessed from of date to J2000")),
        qPrintable(of_date.lines.value(0)));
    // 27 years of precession move it by some 22' in R.A. at this place: far off 90.3573.
    QVERIFY(arcsec_between(p.ra, p.dec, ra_to_text(90.3573 * 240), dec_to_text(20 * 3600)) > 600);

    // 1000 mas a year north from 2000.0 to 2026-12-21: about 26.97".
    const Import_rows pm = import_text("name,ra,dec,epoch,pm_ra,pm_dec\nFast,10,20,2000,0,1000\n");
    const ZEB_lst_line f = objects_of(pm).value(0);
    const double moved = dec_from_text(f.dec) - 20 * 3600.0;
    QVERIFY2(qAbs(moved - 26.97) < 0.15, qPrintable(f.dec));
    QCOMPARE(f.name, QStringLiteral("Fast"));
    QVERIFY(
        pm.lines.value(0).contains(QStringLiteral("; proper motion applied to 2026.97 # Fast")));
}

void Test_list_import::export_notes()
{
    QList<ZEB_object *> records;
    QStringList rows;
    auto *old = new ZEB_object;
    old->set_object(QStringLiteral("Old"), QStringLiteral("00:00:00"), QStringLiteral("+00:00:00"),
        QStringLiteral("1950.0"));
    old->empty = false;
    records << old << new ZEB_object;
    rows << QString() << QStringLiteral("# remember the flats");
    const QVector<Export_object> objects = export_objects(records, rows);
    qDeleteAll(records);
    const Export_result sol
        = export_list(List_format::stellarium, objects, QStringLiteral("L"), QString());
    const QString report = export_report_text(QStringLiteral("f"), List_format::stellarium, sol);
    QVERIFY2(report.contains(QStringLiteral("row 1: \"Old\": epoch 1950.0 precessed to J2000")),
        qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("row 2: \"remember the flats\": comment not written")),
        qPrintable(report));
    // Written in J2000: the B1950 origin's J2000 place.
    QVERIFY2(sol.data.contains("0h02m33"), sol.data.constData());
    // The Keck list holds 1950 as it is, and the comment.
    const Export_result keck = export_list(List_format::keck, objects, QString(), QString());
    QCOMPARE(keck.notes.size(), 0);
    QVERIFY(keck.data.contains("00 00 00.00 +00 00 00.0 1950"));
    QVERIFY(keck.data.contains("# remember the flats"));
    const Export_result names = export_list(List_format::names, objects, QString(), QString());
    QVERIFY(export_report_text(QString(), List_format::names, names)
                .contains(QStringLiteral("objects written by name only")));
}

// The export reads a row's epoch as everything else does, writes it so that it reads back as the
// same epoch, and writes no object whose epoch is no year (its frame is not known).
void Test_list_import::export_epochs_data()
{
    QTest::addColumn<QString>("epoch");
    QTest::addColumn<List_format>("format");
    QTest::addColumn<QString>("written"); // pieces of the file, between '|'s
    QTest::addColumn<QString>("note"); // the report's note for the row, empty for none
    QTest::newRow("J2000 is not precessed") << "J2000" << List_format::stellarium << "0h00m00"
                                            << "";
    QTest::newRow("J2000 in CSV") << "J2000" << List_format::csv << ",2000.0"
                                  << "";
    QTest::newRow("B1950 kept by Keck")
        << "B1950" << List_format::keck << "00 00 00.00 +00 00 00.0 1950"
        << "";
    QTest::newRow("Julian 1975 keeps its letter") << "J1975" << List_format::csv << ",J1975.0"
                                                  << "";
    QTest::newRow("Besselian 1975 bare") << "1975.0" << List_format::csv << ",1975.0"
                                         << "";
    // FK4 at B1975 to the ICRS, as astropy 5.2 gives it: 0h01m16.93s +0d08m21.1s.
    QTest::newRow("Besselian 1975 precessed")
        << "1975.0" << List_format::stellarium << "00h01m16.93s|+00\u00b008'21.1"
        << "epoch 1975.0 precessed to J2000";
    QTest::newRow("no year, not written") << "abc" << List_format::stellarium << "\"objects\""
                                          << "not written: the epoch \"abc\" is no year from 1800 "
                                             "to 2200";
    QTest::newRow("out of range, kept as a comment")
        << "2500.0" << List_format::keck << "# Obj \u2013 not written"
        << "not written: the epoch \"2500.0\" is no "
           "year from 1800 to 2200";
}

void Test_list_import::export_epochs()
{
    QFETCH(QString, epoch);
    QFETCH(List_format, format);
    QFETCH(QString, written);
    QFETCH(QString, note);
    ZEB_object rec;
    rec.set_object(
        QStringLiteral("Obj"), QStringLiteral("00:00:00"), QStringLiteral("+00:00:00"), epoch);
    rec.empty = false;
    const QVector<Export_object> objects = export_objects({ &rec }, { QString() });
    const Export_result result = export_list(format, objects, QStringLiteral("L"), QString());
    const QString data = QString::fromUtf8(result.data);
    for (const QString &piece : written.split(QLatin1Char('|')))
        QVERIFY2(data.contains(piece), qPrintable(data));
    const QString report = export_report_text(QStringLiteral("f"), format, result);
    if (note.isEmpty()) {
        QVERIFY2(!report.contains(QStringLiteral("row 1")), qPrintable(report));
    } else {
        QVERIFY2(report.contains(QStringLiteral("row 1: \"Obj\": ") + note), qPrintable(report));
        QCOMPARE(report.count(QStringLiteral("row 1:")), 1);
    }
    if (note.startsWith(QLatin1String("not written"))) {
        QCOMPARE(result.objects, 0);
        QVERIFY(!data.contains(QLatin1String("+00 00 00.0")));
        QVERIFY(!data.contains(QLatin1String("0h00m00")));
    }
}

void Test_list_import::limits()
{
    QByteArray many;
    for (int i = 0; i <= import_max_objects; ++i)
        many += "M 31\n";
    QVERIFY(read_import_bytes(many).error.startsWith(QStringLiteral("more than 100000 objects")));

    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("big.csv")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(import_max_bytes + 1)); // sparse: costs no disk
    big.close();
    const Import_read read = read_import_file(big.fileName());
    QCOMPARE(read.error,
        QStringLiteral("33554433 bytes: far larger than any observing list (at most 33554432 "
                       "bytes, 32 MiB, are read)"));
    QVERIFY(read_import_file(dir.path()).error.contains(QStringLiteral("not a regular file")));
}

// Every reader counts the entries of a file alike: blank lines and comments are none, an entry
// it cannot read is one, the lists of a file count together, and one past the limit refuses the
// whole file.
void Test_list_import::limits_in_every_format_data()
{
    QTest::addColumn<List_format>("format");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("entry"); // %1 is the entry's number from 0
    QTest::addColumn<QByteArray>("between"); // between two entries
    QTest::addColumn<QByteArray>("halfway"); // between the halves instead, where not empty
    QTest::addColumn<QByteArray>("tail");
    const QByteArray oal_head = "<?xml version=\"1.0\"?>\n<observations "
                                "xmlns=\"http://groups.google.com/group/openastronomylog\">"
                                "<targets>\n";
    const QByteArray oal_tail = "</targets></observations>\n";
    QTest::newRow("names") << List_format::names << QByteArray() << QByteArray("M %1\n# a note\n\n")
                           << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("Cartes du Ciel")
        << List_format::cartes_du_ciel << QByteArray("Tonight\n") << QByteArray("M %1\r\n\r\n")
        << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("Keck") << List_format::keck << QByteArray()
                          << QByteArray("M %1            00 42 44.30 +41 16 09.0 2000\n# a\n! b\n")
                          << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("Keck, lines not understood")
        << List_format::keck << QByteArray() << QByteArray("M %1\n") << QByteArray() << QByteArray()
        << QByteArray();
    QTest::newRow("CSV") << List_format::csv << QByteArray("name,ra,dec\n")
                         << QByteArray("M %1,10.68,41.27\n,,\n") << QByteArray() << QByteArray()
                         << QByteArray();
    QTest::newRow("CSV, rows not understood")
        << List_format::csv << QByteArray("name,ra,dec\n") << QByteArray("M %1,x,y\n")
        << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("SkySafari")
        << List_format::skysafari << QByteArray("SkySafariObservingListVersion=3.0\n")
        << QByteArray("SkyObject=BeginObject\n\tCommonName=M %1\nEndObject=SkyObject\n\n")
        << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("SkySafari, blocks that do not end")
        << List_format::skysafari << QByteArray("SkySafariObservingListVersion=3.0\n")
        << QByteArray("SkyObject=BeginObject\n\tCommonName=M %1\n") << QByteArray() << QByteArray()
        << QByteArray();
    QTest::newRow("Stellarium") << List_format::stellarium
                                << QByteArray("{\"observingLists\": {\"{a}\": {\"objects\": [")
                                << QByteArray("{\"designation\": \"M %1\"}") << QByteArray(",")
                                << QByteArray() << QByteArray("]}}}");
    QTest::newRow("Stellarium, two lists")
        << List_format::stellarium << QByteArray("{\"observingLists\": {\"{a}\": {\"objects\": [")
        << QByteArray("{\"designation\": \"M %1\"}") << QByteArray(",")
        << QByteArray("]}, \"{b}\": {\"objects\": [") << QByteArray("]}}}");
    QTest::newRow("Stellarium, entries not understood")
        << List_format::stellarium << QByteArray("{\"observingLists\": {\"{a}\": {\"objects\": [")
        << QByteArray("%1") << QByteArray(",") << QByteArray() << QByteArray("]}}}");
    QTest::newRow("OAL") << List_format::oal << oal_head
                         << QByteArray("<target><name>M %1</name></target>\n<!-- a note -->\n")
                         << QByteArray() << QByteArray() << oal_tail;
    QTest::newRow("OAL, targets not understood")
        << List_format::oal << oal_head << QByteArray("<target/>\n") << QByteArray() << QByteArray()
        << oal_tail;
}

void Test_list_import::limits_in_every_format()
{
    QFETCH(List_format, format);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, entry);
    QFETCH(QByteArray, between);
    QFETCH(QByteArray, halfway);
    QFETCH(QByteArray, tail);
    const auto file = [&](int entries) {
        QByteArray out = head;
        for (int i = 0; i < entries; ++i) {
            if (i > 0)
                out += !halfway.isEmpty() && i == entries / 2 ? halfway : between;
            out += QByteArray(entry).replace("%1", QByteArray::number(i));
        }
        return out + tail;
    };
    const auto read = [&](const QByteArray &bytes) {
        switch (format) {
        case List_format::stellarium:
            return read_stellarium(bytes);
        case List_format::oal:
            return read_oal(bytes);
        case List_format::skysafari:
            return read_skysafari(QString::fromUtf8(bytes));
        case List_format::csv:
            return read_csv(QString::fromUtf8(bytes));
        case List_format::cartes_du_ciel:
            return read_cartes_du_ciel(QString::fromUtf8(bytes));
        case List_format::keck:
            return read_keck(QString::fromUtf8(bytes));
        default:
            return read_names(QString::fromUtf8(bytes));
        }
    };

    const Import_read full = read(file(import_max_objects));
    QVERIFY2(full.ok(), qPrintable(full.error));
    int entries = 0;
    for (const Import_list &list : full.lists) {
        const int in_list = int(list.objects.size() + list.problems.size());
        entries += in_list;
        // Numbered from 1 in each list, the last one with the list's count.
        int last = 0;
        for (const Import_object &o : list.objects)
            last = qMax(last, o.entry);
        for (const Import_problem &p : list.problems)
            last = qMax(last, p.entry);
        QCOMPARE(last, in_list);
    }
    QCOMPARE(entries, import_max_objects);
    QCOMPARE(full.lists.size(), halfway.isEmpty() ? 1 : 2);

    const Import_read over = read(file(import_max_objects + 1));
    QCOMPARE(over.format, format);
    QCOMPARE(
        over.error, QStringLiteral("more than 100000 objects: too many for an observing list"));
    QVERIFY(over.lists.isEmpty());
}

// Where a format holds no comments, each comment row is told of by its number; the Keck list
// writes it.
void Test_list_import::comments_in_every_export_data()
{
    QTest::addColumn<List_format>("format");
    QTest::addColumn<bool>("written");
    QTest::newRow("Stellarium") << List_format::stellarium << false;
    QTest::newRow("SkySafari") << List_format::skysafari << false;
    QTest::newRow("CSV") << List_format::csv << false;
    QTest::newRow("plain names") << List_format::names << false;
    QTest::newRow("Keck") << List_format::keck << true;
}

void Test_list_import::comments_in_every_export()
{
    QFETCH(List_format, format);
    QFETCH(bool, written);
    QList<ZEB_object *> records;
    QStringList rows;
    for (const char *name : { "Vega", "", "M 31", "", "M 42" }) {
        auto *rec = new ZEB_object;
        if (*name) {
            rec->set_object(QString::fromUtf8(name), QStringLiteral("01:00:00"),
                QStringLiteral("+10:00:00"), QStringLiteral("2000.0"));
            rec->empty = false;
        }
        records << rec;
        rows << (*name ? QString() : QStringLiteral("# note %1").arg(records.size()));
    }
    const Export_result result = export_list(
        format, export_objects(records, rows), QStringLiteral("L"), QString(), fake_resolver());
    qDeleteAll(records);
    QCOMPARE(result.objects, 3);
    QCOMPARE(result.comments, 2);
    QStringList told;
    for (const Import_problem &p : result.notes)
        if (p.reason == QLatin1String("comment not written: the format has none"))
            told << QStringLiteral("%1 %2").arg(p.entry).arg(p.text);
    const QStringList both { "2 note 2", "4 note 4" };
    QCOMPARE(told, written ? QStringList() : both);
    QCOMPARE(result.data.contains("# note 2\n") && result.data.contains("# note 4\n"), written);
}

void Test_list_import::catalogue_lookup()
{
    // Names only, looked up in the compiled-in catalogue, in the order the block gives them: the
    // first name is unknown, the Bayer name finds Vega and names the row.
    const Import_read read = read_import_bytes(
        "SkySafariObservingListVersion=3.0\nSkyObject=BeginObject\n\tObjectID=2,0,0\n"
        "\tCommonName=Not A Star Name\n\tCatalogNumber=$a Lyr\nEndObject=SkyObject\n"
        "SkyObject=BeginObject\n\tObjectID=4,0,0\n\tCatalogNumber=M 51\nEndObject=SkyObject\n"
        "SkyObject=BeginObject\n\tObjectID=4,0,0\n\tCatalogNumber=M 999\nEndObject=SkyObject\n");
    const Import_rows rows = import_rows(read, 0, catalogue_resolver(now), now);
    QCOMPARE(import_summary(rows),
        QStringLiteral(
            "3 objects read: 0 with their coordinates, 2 found by name, 1 not understood"));
    const QList<ZEB_lst_line> objects = objects_of(rows);
    const Catalogue_hit vega = find_in_catalogue(QStringLiteral("alf Lyr"), now);
    const Catalogue_hit m51 = find_in_catalogue(QStringLiteral("M51"), now);
    // Named by the name that found it, so that a list of names made from it finds it again.
    QCOMPARE(objects.value(0).name, QStringLiteral("alf Lyr"));
    QCOMPARE(objects.value(0).ra, vega.ra);
    QCOMPARE(objects.value(0).dec, vega.dec);
    QCOMPARE(objects.value(1).ra, m51.ra);
    QCOMPARE(objects.value(1).dec, m51.dec);
    QVERIFY(rows.problems.value(0).reason.startsWith(QStringLiteral("not found by name (")));
}

void Test_list_import::stellarium_types_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("objtype");
    QTest::addColumn<bool>("moving");
    QTest::newRow("planetary nebula") << "planetary nebula"
                                      << "Nebula" << false;
    QTest::newRow("possible planetary nebula") << "possible planetary nebula"
                                               << "" << false;
    QTest::newRow("protoplanetary nebula") << "protoplanetary nebula"
                                           << "" << false;
    QTest::newRow("interstellar matter") << "interstellar matter"
                                         << "Nebula" << false;
    QTest::newRow("HII region") << "HII region"
                                << "Nebula" << false;
    QTest::newRow("star") << "star"
                          << "Star" << false;
    QTest::newRow("galaxy") << "galaxy"
                            << "" << false;
    QTest::newRow("planet") << "planet"
                            << "Planet" << true;
    QTest::newRow("Planet as its class only") << ""
                                              << "Planet" << true;
    QTest::newRow("dwarf planet") << "dwarf planet"
                                  << "" << true;
    QTest::newRow("minor planet class") << ""
                                        << "MinorPlanet" << true;
    QTest::newRow("moon") << "moon"
                          << "" << true;
    QTest::newRow("comet") << "comet"
                           << "Comet" << true;
    QTest::newRow("asteroid") << "asteroid"
                              << "" << true;
    QTest::newRow("interstellar object") << "interstellar object"
                                         << "" << true;
    QTest::newRow("artificial satellite") << "artificial satellite"
                                          << "Satellite" << true;
    QTest::newRow("Oort cloud object") << "Oort cloud object"
                                       << "" << true;
}

void Test_list_import::stellarium_types()
{
    QFETCH(QString, type);
    QFETCH(QString, objtype);
    QFETCH(bool, moving);
    const QByteArray entry = R"({"designation": "NGC 2392", "type": ")" + type.toUtf8()
        + R"(", "objtype": ")" + objtype.toUtf8()
        + R"(", "ra": "7h29m10.8s", "dec": "+20°54'42\""})";
    const Import_read read = read_stellarium(one_list(entry));
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.lists.value(0).objects.size(), 1);
    QCOMPARE(read.lists.value(0).objects.at(0).moving, moving);
}

void Test_list_import::refused_entries_stay_as_comments_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines"); // every row the list gets, in order

    QTest::newRow("Stellarium") << one_list(
        R"({"designation": "M 31", "ra": "0h42m44.3s", "dec": "+41°16'09\""},
           {"designation": "Mars", "type": "planet"},
           {"designation": "X", "ra": "31h00m00s", "dec": "+5°00'00\""},
           {"designation": "M 42", "ra": "5h35m17.3s", "dec": "-5°23'28\""})")
                                << QStringList {
                                       "# L",
                                       " 00 42 44.30 : +41 16 09.0 ; 2000.0 # M 31",
                                       "# Mars \u2013 not understood: a body of the solar system: "
                                       "it has no fixed place to store",
                                       "# X \u2013 not understood: R.A. \"31h00m00s\": the "
                                       "hours must be below 24",
                                       " 05 35 17.30 : -05 23 28.0 ; 2000.0 # M 42",
                                   };
    QTest::newRow("CSV") << QByteArray("name,ra,dec\nA,10,20\nB,10,95\nC,11,21\n")
                         << QStringList {
                                " 00 40 00.00 : +20 00 00.0 ; 2000.0 # A",
                                "# B,10,95 \u2013 not understood: Decl. \"95\" out of range",
                                " 00 44 00.00 : +21 00 00.0 ; 2000.0 # C",
                            };
}

void Test_list_import::refused_entries_stay_as_comments()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    const Import_rows rows = import_text(file);
    QCOMPARE(rows.lines, lines);
}

void Test_list_import::stellarium_list_id_twice()
{
    // The first list is empty: the toolkit's parser loses a replaced value that is not, which the
    // leak checker of the sanitizer build would report.
    const Import_read read = read_import_bytes(
        R"({"observingLists": {"{a}": {},
            "{a}" : {"name": "Two", "objects": [{"designation": "M 42"}]}}})");
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.lists.size(), 1);
    QCOMPARE(read.lists.at(0).name, QStringLiteral("Two"));
    QCOMPARE(read.notes,
        QStringList { "the list id {a} is given 2 times: only the last of those lists is read, "
                      "the others are left out" });
}

void Test_list_import::line_ends_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("objects");
    QByteArray keck;
    QByteArray csv = "name,ra,dec\n";
    QByteArray names;
    for (int i = 0; i < 50; ++i) {
        keck += QByteArray("Star ").append(QByteArray::number(i)).leftJustified(16, ' ')
            + "05 35 17.30 -05 23 28.0 2000\n";
        csv += "S" + QByteArray::number(i) + "," + QByteArray::number(i) + ",10\n";
    }
    for (const Known &k : known)
        names += QByteArray(k.name) + "\n";
    const QByteArray skysafari = "SkySafariObservingListVersion=3.0\nSkyObject=BeginObject\n"
                                 "\tCommonName=Vega\nEndObject=SkyObject\n"
                                 "SkyObject=BeginObject\n\tCommonName=M 31\nEndObject=SkyObject\n";
    const struct
    {
        const char *name;
        QByteArray file;
        int objects;
    } files[] = { { "Keck", keck, 50 }, { "CSV", csv, 50 },
        { "names", names, int(std::size(known)) }, { "SkySafari", skysafari, 2 } };
    for (const auto &f : files) {
        QByteArray crlf = f.file;
        crlf.replace("\n", "\r\n");
        QByteArray cr = f.file;
        cr.replace("\n", "\r");
        QTest::newRow(QByteArray(f.name).append(", LF").constData()) << f.file << f.objects;
        QTest::newRow(QByteArray(f.name).append(", CR LF").constData()) << crlf << f.objects;
        QTest::newRow(QByteArray(f.name).append(", CR").constData()) << cr << f.objects;
    }
}

void Test_list_import::line_ends()
{
    QFETCH(QByteArray, file);
    QFETCH(int, objects);
    const Import_rows rows = import_text(file);
    QCOMPARE(rows.objects(), objects);
}

void Test_list_import::encoding_by_line()
{
    // One line in Latin-1 among lines of UTF-8: each keeps its own characters.
    const Import_read read
        = read_import_bytes("name,ra,dec\nCaf\xc3\xa9,10,20\nCaf\xe9,11,21\n\xce\xa9 Cen,12,22\n");
    QVERIFY2(read.ok(), qPrintable(read.error));
    QStringList names;
    for (const Import_object &o : read.lists.value(0).objects)
        names << o.names.value(0);
    QCOMPARE(names,
        (QStringList {
            QString::fromUtf8("Café"), QString::fromUtf8("Café"), QString::fromUtf8("Ω Cen") }));
    QCOMPARE(read.notes, QStringList { "lines not in UTF-8, read as Latin-1 (ISO 8859-1): 3" });
}

void Test_list_import::unclosed_quote_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("names"); // of the objects read
    QTest::newRow("to the end") << QByteArray("name,ra,dec\nA,10,20\n\"B,11,21\nC,12,22\n")
                                << QStringList { "A", "C" };
    QTest::newRow("closed by a later row's quote")
        << QByteArray("name,ra,dec\nA,10,20\n\"B,11,21\nC,12,22\n\"D\",13,23\n")
        << QStringList { "A", "C", "D" };
}

void Test_list_import::unclosed_quote()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, names);
    const Import_rows rows = import_text(file);
    QCOMPARE(rows.not_understood, 1);
    QCOMPARE(problem_line(rows.problems.value(0)),
        QStringLiteral("line 3: \"\"B,11,21\": a quote opened in this line is not closed: the "
                       "row is not read"));
    QStringList got;
    for (const ZEB_lst_line &o : objects_of(rows))
        got << o.name;
    QCOMPARE(got, names);
}

void Test_list_import::report_notes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbfVega\nM 31\n")
                                << QStringList { "read as UTF-8 (byte-order mark)" };
    QTest::newRow("UTF-16 mark") << (QByteArray("\xff\xfe")
        + QByteArray(reinterpret_cast<const char *>(u"Vega\n"), 10))
                                 << QStringList { "read as UTF-16LE (byte-order mark)" };
    QTest::newRow("none") << QByteArray("Vega\n") << QStringList {};
}

void Test_list_import::report_notes()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, notes);
    const Import_read read = read_import_bytes(file);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.notes, notes);
}

void Test_list_import::stars_found_by_name_are_counted_as_moved()
{
    // Arcturus moves 2.3" a year: found by name, it is carried to the day like a star of the
    // file with its proper motion, and counted among the moved.
    const Import_rows rows
        = import_rows(read_import_bytes("Arcturus\nM 31\n"), 0, catalogue_resolver(now), now);
    QCOMPARE(rows.found, 2);
    QVERIFY2(
        rows.notes.contains(QStringLiteral("objects moved by their proper motion to 2026.97: 1")),
        qPrintable(rows.notes.join('\n')));
    QCOMPARE(objects_of(rows).value(0).name, QStringLiteral("Arcturus"));
}

void Test_list_import::export_format_by_suffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<List_format>("chosen");
    QTest::addColumn<List_format>("format");
    QTest::newRow(".skylist over Stellarium")
        << "/tmp/x.skylist" << List_format::stellarium << List_format::skysafari;
    QTest::newRow(".SOL over CSV") << "x.SOL" << List_format::csv << List_format::stellarium;
    QTest::newRow(".csv over names") << "a.b/x.csv" << List_format::names << List_format::csv;
    QTest::newRow(".obslist over Keck") << "x.obslist" << List_format::keck << List_format::names;
    QTest::newRow(".starlist over CSV") << "x.starlist" << List_format::csv << List_format::keck;
    QTest::newRow(".txt keeps the choice") << "x.txt" << List_format::keck << List_format::keck;
    QTest::newRow("no suffix keeps the choice")
        << "x" << List_format::skysafari << List_format::skysafari;
}

void Test_list_import::export_format_by_suffix()
{
    QFETCH(QString, path);
    QFETCH(List_format, chosen);
    QFETCH(List_format, format);
    QCOMPARE(export_format_of(path, chosen), format);
}

namespace {

QVector<Export_object> objects_named(const QStringList &names)
{
    QList<ZEB_object *> records;
    QStringList rows;
    for (const QString &name : names) {
        const Catalogue_hit hit = find_in_catalogue(name, now);
        auto *rec = new ZEB_object;
        rec->set_object(name, hit.outcome == Catalogue_hit::found ? hit.ra : "01:00:00",
            hit.outcome == Catalogue_hit::found ? hit.dec : "+10:00:00", QStringLiteral("2000.0"));
        rec->empty = false;
        records << rec;
        rows << QString();
    }
    const QVector<Export_object> objects = export_objects(records, rows);
    qDeleteAll(records);
    return objects;
}

} // namespace

void Test_list_import::skysafari_export_with_catalogue_numbers()
{
    const Export_result out
        = export_list(List_format::skysafari, objects_named({ "Whirlpool Galaxy", "Vega" }),
            QString(), QString(), catalogue_resolver(now));
    const QString text = QString::fromUtf8(out.data);
    QVERIFY2(text.contains(QStringLiteral("\tCommonName=Whirlpool Galaxy\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\tCatalogNumber=NGC 5194\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\tCatalogNumber=M 51\n")), qPrintable(text));
    QVERIFY2(
        text.contains(QStringLiteral("\tObjectID=2,-1,-1\n\tCommonName=Vega\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\tCatalogNumber=HR 7001\n")), qPrintable(text));
    // Read back, both are found again by the first of their names.
    const Import_rows back
        = import_rows(read_import_bytes(out.data), 0, catalogue_resolver(now), now);
    QCOMPARE(back.found, 2);
    QCOMPARE(objects_of(back).value(0).name, QStringLiteral("Whirlpool Galaxy"));
}

void Test_list_import::names_export_says_what_cannot_come_back()
{
    QVector<Export_object> objects = objects_named({ "M 31", "My Own Target", "Vega" });
    // Vega's name on a place two degrees off: read back, the name would put it elsewhere.
    objects[2].ra += 2;
    for (const List_format format : { List_format::names, List_format::skysafari }) {
        const Export_result out
            = export_list(format, objects, QString(), QString(), catalogue_resolver(now));
        const QString report = export_report_text(QStringLiteral("f"), format, out);
        QVERIFY2(report.contains(QStringLiteral("row 2: \"My Own Target\": not found by this name "
                                                "here: read back, the list would lose it")),
            qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("row 3: \"Vega\": this name finds an object")),
            qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("row 1:")), qPrintable(report));
    }
}

void Test_list_import::csv_decimal_commas()
{
    const Import_read read = read_csv(QStringLiteral(
        "name;ra;dec;epoch;pm_ra;pm_dec\nBarnard;269,4520833;4,6933611;2000;-802,8;10362,5\n"));
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.lists.value(0).problems.size(), 0);
    const Import_object o = read.lists.value(0).objects.value(0);
    QVERIFY(o.has_coords && o.has_pm);
    QCOMPARE(o.ra, 269.4520833);
    QCOMPARE(o.pm_ra, -802.8);
    QCOMPARE(o.pm_dec, 10362.5);
}

void Test_list_import::fifo_swapped_in_does_not_block()
{
    // The name points now at a list, now at a FIFO without a writer, switched all the time:
    // whatever it points at when the import opens it, the import must come back.
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("list.txt")));
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo")));
    const QByteArray link = QFile::encodeName(dir.filePath(QStringLiteral("link")));
    const QByteArray fresh = QFile::encodeName(dir.filePath(QStringLiteral("fresh")));
    QFile list(QFile::decodeName(file));
    QVERIFY(list.open(QIODevice::WriteOnly) && list.write("Vega\n") == 5);
    list.close();
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QCOMPARE(::symlink(file.constData(), link.constData()), 0);
    std::atomic<bool> stop { false };
    std::atomic<bool> done { false };
    std::thread switcher([&] {
        for (int i = 0; !stop; ++i) {
            ::unlink(fresh.constData());
            if (::symlink((i % 2 ? file : fifo).constData(), fresh.constData()) == 0)
                ::rename(fresh.constData(), link.constData());
        }
    });
    QStringList errors;
    int regular = 0;
    std::thread importer([&] {
        // On a loaded machine the switcher may run seldom: the reads go on until one of them has
        // met the regular file too, so that both paths are taken.
        for (int i = 0; i < 300 || (regular == 0 && i < 100000); ++i) {
            const Import_read read = read_import_file(QFile::decodeName(link));
            if (read.ok())
                ++regular;
            else if (read.error != QLatin1String("not a regular file"))
                errors << read.error;
        }
        done = true;
    });
    const bool came_back = QTest::qWaitFor([&] { return done.load(); }, 20000);
    // A reader that blocked in the open is let go by a writer that comes and goes.
    while (!done) {
        const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    stop = true;
    importer.join();
    switcher.join();
    QVERIFY2(came_back, "an import blocked on a FIFO");
    QCOMPARE(errors, QStringList());
    QVERIFY2(regular > 0, qPrintable(QString::number(regular)));
}

void Test_list_import::csv_formula_guard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell"); // the name's cell as written
    QTest::newRow("=") << "=HYPERLINK(\"http://x\",\"y\")"
                       << "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"";
    QTest::newRow("+") << "+1+1"
                       << "'+1+1";
    QTest::newRow("-") << "-5 Dra"
                       << "'-5 Dra";
    QTest::newRow("@") << "@SUM(A1:A9)"
                       << "'@SUM(A1:A9)";
    QTest::newRow("a quote of its own") << "'quoted'"
                                        << "'quoted'";
    QTest::newRow("plain") << "Vega"
                           << "Vega";
}

void Test_list_import::csv_formula_guard()
{
    QFETCH(QString, name);
    QFETCH(QString, cell);
    Export_object o;
    o.name = name;
    o.ra = o.ra_given = 83.6;
    o.dec = o.dec_given = -5.39;
    const Export_written out = write_csv({ o });
    const QString text = QString::fromUtf8(out.data);
    // The numbers are never guarded: a negative declination stays a number.
    QCOMPARE(text,
        QStringLiteral("name,ra,dec,epoch\n") + cell
            + QStringLiteral(",83.6000000,-5.3900000,2000.0\n"));
    const Import_read read = read_csv(text);
    QCOMPARE(read.lists.value(0).objects.value(0).names.value(0), name);
}

void Test_list_import::bodies_by_name_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("names"); // the rows' names, as the file has them
    QTest::addColumn<QStringList>("objects"); // what each row must be: its place by that name
    QTest::addColumn<QString>("bodies"); // the report's note names these

    QTest::newRow("wish list") << QByteArray("Jupiter\nSaturn\nGhost of Jupiter\nSaturn Nebula\n")
                               << QStringList { "Jupiter", "Saturn", "Ghost of Jupiter",
                                      "Saturn Nebula" }
                               << QStringList { "Jupiter", "Saturn", "NGC 3242", "NGC 7009" }
                               << "Jupiter, Saturn";
    QTest::newRow("CSV rows without coordinates")
        << QByteArray("name,ra,dec\nJupiter,,\nNGC 7009,,\nЛуна,,\n")
        << QStringList { "Jupiter", "NGC 7009", "Луна" }
        << QStringList { "Jupiter", "NGC 7009", "Moon" } << "Jupiter, Луна";
    QTest::newRow("Stellarium planet")
        << one_list(R"({"designation": "Saturn", "type": "Planet"}, {"designation": "NGC 3242"})")
        << QStringList { "Saturn", "NGC 3242" } << QStringList { "Saturn", "NGC 3242" } << "Saturn";
    QTest::newRow("Open Astronomy Log bodies") << QByteArray(
        "<oal:observations xmlns:oal=\"http://groups.google.com/group/"
        "openastronomylog\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<targets><target id=\"a\" xsi:type=\"oal:PlanetTargetType\"><name>Jupiter"
        "</name></target><target id=\"b\" xsi:type=\"oal:solarSystemTargetType\">"
        "<name>Saturn</name></target><target id=\"c\" xsi:type=\"oal:MoonTargetType\">"
        "<name>Moon</name></target></targets><observation><target>a</target>"
        "</observation><observation><target>b</target></observation>"
        "</oal:observations>") << QStringList { "Jupiter", "Saturn", "Moon" }
                                               << QStringList { "Jupiter", "Saturn", "Moon" }
                                               << "Jupiter, Saturn, Moon";
    QTest::newRow("SkySafari planet")
        << QByteArray("SkySafariObservingListVersion=3.0\nSkyObject=BeginObject\n"
                      "\tObjectID=1,0,5\n\tCommonName=Jupiter\nEndObject=SkyObject\n")
        << QStringList { "Jupiter" } << QStringList { "Jupiter" } << "Jupiter";
}

void Test_list_import::ambiguous_names_in_the_report()
{
    // theta1 Ori and theta2 Ori are two systems: the name without its index finds neither, and the
    // report names both; a case-only match (S Her for s Her) is not taken either.
    const Import_read read = read_import_bytes("theta Ori\nS Her\nVega\n");
    QVERIFY2(read.ok(), qPrintable(read.error));
    const Import_rows rows = import_rows(read, 0, catalogue_resolver(now), now);
    QCOMPARE(import_summary(rows),
        QStringLiteral(
            "3 objects read: 0 with their coordinates, 1 found by name, 2 not understood"));
    QCOMPARE(rows.problems.size(), 2);
    QCOMPARE(rows.problems.at(0).reason,
        QStringLiteral("not found by name (\"theta Ori\" may be: θ1 Ori, θ2 Ori)"));
    QCOMPARE(rows.problems.at(1).reason,
        QStringLiteral("not found by name (\"S Her\" not found; nearest: s Her)"));
    const QString report = import_report_text(QStringLiteral("x"), read, 0, rows);
    QVERIFY2(report.contains(QStringLiteral("θ1 Ori, θ2 Ori")), qPrintable(report));
}

void Test_list_import::oal_features_of_the_moon()
{
    const Import_read read = read_import_bytes(
        "<oal:observations xmlns:oal=\"http://groups.google.com/group/openastronomylog\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><targets>"
        "<target id=\"a\" xsi:type=\"oal:MoonTargetType\"><name>Copernicus</name></target>"
        "<target id=\"b\" type=\"oal:MoonTargetType\"><name>Tycho</name></target>"
        "<target id=\"c\"><name>Plato</name><notes>Lunar crater</notes></target>"
        "<target id=\"d\" xsi:type=\"oal:deepSkyGX\"><name>M 81</name><notes>with the Moon "
        "low, lunar light</notes></target></targets></oal:observations>");
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.lists.size(), 1);
    const Import_list &list = read.lists.first();
    QCOMPARE(list.problems.size(), 3);
    for (const Import_problem &p : list.problems)
        QVERIFY2(p.reason.contains("a feature on the Moon"), qPrintable(p.reason));
    // A galaxy stays a galaxy whatever its notes say about the Moon.
    QCOMPARE(list.objects.size(), 1);
    QCOMPARE(list.objects.first().names.value(0), QString("M 81"));
}

void Test_list_import::bodies_by_name()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, names);
    QFETCH(QStringList, objects);
    QFETCH(QString, bodies);
    const Import_read read = read_import_bytes(file);
    QVERIFY2(read.ok(), qPrintable(read.error));
    const Import_rows rows = import_rows(read, 0, catalogue_resolver(now), now);
    const QList<ZEB_lst_line> got = objects_of(rows);
    QCOMPARE(got.size(), names.size());
    for (int i = 0; i < got.size(); ++i) {
        // The name stays the object's; the place is the body's for the moment of the import.
        QCOMPARE(got.at(i).name, names.at(i));
        Solar_body body;
        if (solar_body_from_name(objects.at(i), &body)) {
            const Body_place place = body_place(body, now, &zeb_site());
            QCOMPARE(got.at(i).ra, ra_to_text(place.ra));
            QCOMPARE(got.at(i).dec, dec_to_text(place.dec));
        } else {
            const Catalogue_hit hit = find_in_catalogue(objects.at(i), now);
            QCOMPARE(got.at(i).ra, hit.ra);
            QCOMPARE(got.at(i).dec, hit.dec);
        }
    }
    QCOMPARE(rows.found, names.size());
    const QString report = import_report_text(QStringLiteral("x"), read, 0, rows);
    QVERIFY2(
        report.contains(
            "placed for the moment of the import, 2026-12-21 00:00 UTC (they move): " + bodies),
        qPrintable(report));
}

QTEST_GUILESS_MAIN(Test_list_import)
#include "test_list_import.moc"
