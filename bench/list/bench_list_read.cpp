// Reads a generated .lst of 1,000, 10,000 and 100,000 lines into the list window and, side by
// side in the same run, a baseline that only reads the lines into a QStringList and adds them
// to a QListWidget in one call. Targets: at most 3x the baseline at 100,000 lines, and a peak
// memory of at most 1 KiB per line above an empty list. Memory is measured in a child process
// per size, since a process's peak never comes down again.
//
//   bench_list_read            the whole comparison
//   bench_list_read --memory list|baseline <file>   one measurement (used by the above)
#include "app/windows.h"
#include "bench/peak_memory.h"
#include "list/core/zeb_list.h"
#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// What observers' files hold: mostly objects in the canonical form, some in the short forms,
// comments, blank lines and a few date epochs.
QByteArray generated_list(int lines)
{
    QByteArray bytes;
    QTextStream out(&bytes);
    for (int i = 0; i < lines; ++i) {
        const int h = i % 24, m = (i * 7) % 60, s = (i * 13) % 60;
        const int d = (i * 11) % 90, dm = (i * 17) % 60;
        const char sign = i % 3 ? '+' : '-';
        const QString ra = QString::asprintf("%02d %02d %02d.%02d", h, m, s, i % 100);
        const QString dec = QString::asprintf("%c%02d %02d %02d.%d", sign, d, dm, s, i % 10);
        switch (i % 20) {
        case 0:
            out << "# field " << i << ", check focus before\n";
            break;
        case 1:
            out << "\n";
            break;
        case 2:
            out << ra << " : " << dec << "\n";
            break;
        case 3:
            out << ra << " ; " << dec << " ; 15-Mar-2023 # Target " << i << "\n";
            break;
        default:
            out << " " << ra.leftJustified(11) << " : " << dec.leftJustified(11)
                << " ; 2000.0 # NGC " << i << "\n";
        }
    }
    out.flush();
    return bytes;
}

QString write_list(const QTemporaryDir &dir, int lines)
{
    const QString path = dir.filePath(QStringLiteral("bench_%1.lst").arg(lines));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(generated_list(lines)) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void baseline_read(const QString &path, QListWidget *widget)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    QTextStream in(&file);
    QStringList lines;
    while (!in.atEnd())
        lines.append(in.readLine());
    widget->addItems(lines);
}

struct List_under_test
{
    QList<ZEB_object *> records;
    ZEB_object telescope;
    List_windows windows { create_windows(&records, &telescope, &telescope) };
    ZEB_list &list { *windows.list };
    ~List_under_test()
    {
        list.on_zeb_clr_lst_btn_clicked();
        delete windows.list;
        delete windows.sky;
    }
};

double list_ms(const QString &path)
{
    List_under_test under_test;
    QElapsedTimer timer;
    timer.start();
    if (!under_test.list.append_file(path))
        qFatal("cannot read %s", qPrintable(path));
    return timer.nsecsElapsed() / 1e6;
}

double baseline_ms(const QString &path)
{
    QListWidget widget;
    QElapsedTimer timer;
    timer.start();
    baseline_read(path, &widget);
    return timer.nsecsElapsed() / 1e6;
}

int measure_memory(const QString &what, const QString &path)
{
    long before = 0;
    long after = 0;
    if (what == QLatin1String("list")) {
        List_under_test under_test;
        before = peak_kib();
        under_test.list.append_file(path);
        after = peak_kib();
    } else {
        QListWidget widget;
        before = peak_kib();
        baseline_read(path, &widget);
        after = peak_kib();
    }
    std::printf("%ld\n", after - before);
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--memory"))
        return measure_memory(args.at(2), args.at(3));

    QTemporaryDir dir;
    std::printf("%8s %12s %12s %7s %14s %14s\n", "lines", "list ms", "baseline ms", "ratio",
        "list B/line", "baseline B/line");
    for (const int lines : { 1000, 10000, 100000 }) {
        const QString path = write_list(dir, lines);
        const int runs = lines >= 100000 ? 5 : 9;
        std::vector<double> list_times;
        std::vector<double> baseline_times;
        list_ms(path); // warm the file cache and the allocator for both
        baseline_ms(path);
        for (int run = 0; run < runs; ++run) {
            list_times.push_back(list_ms(path));
            baseline_times.push_back(baseline_ms(path));
        }
        const double list_time = median(list_times);
        const double baseline_time = median(baseline_times);
        const double list_bytes = child_kib(QStringLiteral("list"), path, 600000) * 1024.0 / lines;
        const double baseline_bytes
            = child_kib(QStringLiteral("baseline"), path, 600000) * 1024.0 / lines;
        std::printf("%8d %12.2f %12.2f %7.2f %14.0f %14.0f\n", lines, list_time, baseline_time,
            list_time / baseline_time, list_bytes, baseline_bytes);
        std::fflush(stdout);
    }
    return 0;
}
