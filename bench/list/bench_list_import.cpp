// Importing other programs' lists beside reading the same objects as a .lst, in one run and into
// the same list window: 10,000 objects with coordinates (comma-separated targets, a Stellarium
// list, a Keck-style list) and 10,000 names only, looked up in the compiled-in catalogue.
// Targets: with coordinates at most 5x the .lst read, names only at most 10x. Then the peak
// memory of importing a file near the size limit, in a child process (a process's peak never
// comes down again), against the bound of 5x the file's size plus 50 MB.
//
//   bench_list_import                 the whole comparison
//   bench_list_import --only WORD     only the cases whose name holds WORD, without the memory
//                                     measurement (for a profiler: --only Stellarium --runs 1)
//   bench_list_import --runs N        N timed runs of each (7 unless told), the median counts
//   bench_list_import --memory <file> one measurement (used by the above)
//
// The exit code is 0 when every ratio and the memory bound are met, 1 otherwise.
#include "app/windows.h"
#include "bench/peak_memory.h"
#include "catalogue/catalogue.h"
#include "list/core/zeb_list.h"
#include "list/list_import.h"
#include "list/lst_format.h"
#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int objects = 10000;

struct Place
{
    QString name;
    double ra; // degrees
    double dec;
};

QVector<Place> places(int n)
{
    QVector<Place> out;
    for (int i = 0; i < n; ++i)
        out << Place { QStringLiteral("Target %1").arg(i), (i * 360.0) / n,
            -80.0 + (i * 37 % 1600) / 10.0 };
    return out;
}

QString ra_text(double deg)
{
    return ra_to_text(deg * 240.0);
}

QString dec_text(double deg)
{
    return dec_to_text(deg * 3600.0);
}

QByteArray as_lst(const QVector<Place> &p)
{
    QString text;
    for (const Place &o : p)
        text += object_row_text(ra_text(o.ra), dec_text(o.dec), QStringLiteral("2000.0"), o.name)
            + QLatin1Char('\n');
    return text.toUtf8();
}

QByteArray as_csv(const QVector<Place> &p)
{
    QString text = QStringLiteral("name,type,ra,dec,epoch,pm_ra,pm_dec,parallax\n");
    for (const Place &o : p)
        text += o.name + QStringLiteral(",SIDEREAL,") + QString::number(o.ra, 'f', 7)
            + QLatin1Char(',') + QString::number(o.dec, 'f', 7) + QStringLiteral(",2000,,,\n");
    return text.toUtf8();
}

QByteArray as_stellarium(const QVector<Place> &p)
{
    QString text = QStringLiteral(
        "{\"version\": \"2.0\", \"shortName\": \"Observing list for Stellarium\", "
        "\"defaultListOlud\": \"{a}\", \"observingLists\": {\"{a}\": {\"name\": \"Bench\", "
        "\"objects\": [\n");
    for (int i = 0; i < p.size(); ++i) {
        const QString ra
            = ra_text(p[i].ra).replace(2, 1, QLatin1Char('h')).replace(5, 1, QLatin1Char('m'))
            + QLatin1Char('s');
        text += QStringLiteral("{\"designation\": \"%1\", \"name\": \"%1\", \"type\": \"star\", "
                               "\"ra\": \"%2\", \"dec\": \"%3\", \"magnitude\": \"5.0\"}%4\n")
                    .arg(p[i].name, ra, dec_text(p[i].dec),
                        i + 1 < p.size() ? QStringLiteral(",") : QString());
    }
    text += QStringLiteral("]}}}\n");
    return text.toUtf8();
}

QByteArray as_keck(const QVector<Place> &p)
{
    QString text;
    for (const Place &o : p)
        text += o.name.leftJustified(16) + ra_text(o.ra).replace(QLatin1Char(':'), QLatin1Char(' '))
            + QLatin1Char(' ') + dec_text(o.dec).replace(QLatin1Char(':'), QLatin1Char(' '))
            + QStringLiteral(" 2000\n");
    return text.toUtf8();
}

// Names the catalogue holds, one a line, as a KStars wish list has them.
QByteArray as_names(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += (i < 7840 ? QStringLiteral("NGC %1").arg(i + 1)
                          : QStringLiteral("IC %1").arg(i - 7840 + 1))
            + QLatin1Char('\n');
    return text.toUtf8();
}

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

struct List_under_test
{
    QList<ZEB_object *> records;
    ZEB_object telescope;
    List_windows windows { create_windows(&records, &telescope, &telescope) };
    ZEB_list &list { *windows.list };
    ~List_under_test()
    {
        list.clear_list();
        delete windows.list;
        delete windows.sky;
    }
};

double ms(const std::function<bool(ZEB_list &)> &read)
{
    List_under_test under_test;
    QElapsedTimer timer;
    timer.start();
    if (!read(under_test.list))
        qFatal("the read failed");
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (under_test.records.size() < objects)
        qFatal("only %d records", int(under_test.records.size()));
    return elapsed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int measure_memory(const QString &path)
{
    List_under_test under_test;
    const long before = peak_kib();
    under_test.list.import_file(path);
    std::printf("%ld\n", peak_kib() - before);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--memory"))
        return measure_memory(args.at(2));
    QString only;
    int runs = 7;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--only"))
            only = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--runs"))
            runs = qMax(1, args.at(i + 1).toInt());
        else
            qFatal("usage: bench_list_import [--only WORD] [--runs N] | --memory FILE");
    }

    QTemporaryDir dir;
    const QVector<Place> p = places(objects);
    const QString lst = write(dir, QStringLiteral("l.lst"), as_lst(p));
    struct Case
    {
        const char *what;
        QString path;
        double target;
    };
    const Case cases[] = {
        { "CSV, coordinates", write(dir, QStringLiteral("l.csv"), as_csv(p)), 5 },
        { "Stellarium, coordinates", write(dir, QStringLiteral("l.sol"), as_stellarium(p)), 5 },
        { "Keck, coordinates", write(dir, QStringLiteral("l.txt"), as_keck(p)), 5 },
        { "names, looked up", write(dir, QStringLiteral("l.obslist"), as_names(objects)), 10 },
    };
    const auto read_lst = [&](ZEB_list &list) { return list.append_file(lst); };
    find_in_catalogue(QStringLiteral("M 1")); // the catalogue is read once, on first use
    std::printf(
        "%-26s %10s %10s %7s %7s\n", "10,000 objects", "import ms", ".lst ms", "ratio", "target");
    bool all_met = true;
    for (const Case &c : cases) {
        if (!only.isEmpty() && !QString::fromLatin1(c.what).contains(only, Qt::CaseInsensitive))
            continue;
        const auto import = [&](ZEB_list &list) { return list.import_file(c.path); };
        ms(import);
        ms(read_lst);
        std::vector<double> imports;
        std::vector<double> reads;
        for (int run = 0; run < runs; ++run) {
            imports.push_back(ms(import));
            reads.push_back(ms(read_lst));
        }
        const double i = median(imports);
        const double r = median(reads);
        const bool met = i / r <= c.target;
        all_met = all_met && met;
        std::printf("%-26s %10.2f %10.2f %7.2f %7.0f  %s\n", c.what, i, r, i / r, c.target,
            met ? "PASS" : "FAIL");
        std::fflush(stdout);
    }
    if (!only.isEmpty())
        return all_met ? 0 : 1;

    // Near the size limit: 100,000 targets with long names and extra columns.
    QByteArray big = "name,type,ra,dec,epoch,pm_ra,pm_dec,parallax,notes\n";
    const QByteArray notes(220, 'x');
    for (int i = 0; i < import_max_objects; ++i)
        big += "Target number " + QByteArray::number(i) + ",SIDEREAL,"
            + QByteArray::number(i * 0.0036, 'f', 6) + ',' + QByteArray::number(i % 80)
            + ".5,2000,,,," + notes + '\n';
    const QString big_path = write(dir, QStringLiteral("big.csv"), big);
    QProcess child;
    child.start(app.applicationFilePath(), { QStringLiteral("--memory"), big_path });
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        qFatal("memory measurement failed");
    const double peak_mb = child.readAllStandardOutput().trimmed().toLong() / 1024.0;
    const double size_mb = big.size() / (1024.0 * 1024.0);
    const bool bounded = peak_mb <= 5 * size_mb + 50;
    std::printf("\nimport of a %.1f MB file: peak %.1f MB, bound 5 x size + 50 = %.1f MB  %s\n",
        size_mb, peak_mb, 5 * size_mb + 50, bounded ? "PASS" : "FAIL");
    std::printf("%s\n", all_met && bounded ? "PASS: every target met" : "FAIL: a target missed");
    return all_met && bounded ? 0 : 1;
}
