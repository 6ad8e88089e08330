// The planner's memory for a long list, side by side with the list alone, in one run:
// 100,000 objects read into the list window (and the sky view), then, in a second child
// process, the same list with the planner window computing its night for every object. Each
// child reports its peak resident memory (VmHWM) above what it had before the list was read.
// Target: the planner adds under 2 KB per object.
// Run: QT_QPA_PLATFORM=offscreen bin/bench/bench_plan_memory [objects]

#include "app/windows.h"
#include "bench/peak_memory.h"
#include "list/core/zeb_list.h"
#include "objects/zeb_object.h"
#include "plan/core/zeb_plan.h"
#include "sky/core/zeb_sky.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

QString write_list(const QTemporaryDir &dir, int n)
{
    const QString path = dir.filePath(QStringLiteral("long.lst"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QRandomGenerator random(4711);
    for (int i = 0; i < n; ++i) {
        const int ra = int(random.bounded(86400));
        const double dec = std::asin(random.bounded(2.0) - 1.0) * 180.0 / M_PI;
        const int d = int(std::fabs(dec));
        file.write(QStringLiteral(" %1 %2 %3.0 : %4%5 %6 00.0 ; 2000.0 # Obj %7\n")
                       .arg(ra / 3600, 2, 10, QLatin1Char('0'))
                       .arg(ra / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(ra % 60, 2, 10, QLatin1Char('0'))
                       .arg(dec < 0 ? '-' : '+')
                       .arg(d, 2, 10, QLatin1Char('0'))
                       .arg(int((std::fabs(dec) - d) * 60), 2, 10, QLatin1Char('0'))
                       .arg(i)
                       .toUtf8());
    }
    return path;
}

int measure(QApplication &app, bool with_plan, const QString &path)
{
    QList<ZEB_object *> records;
    ZEB_object telescope;
    const List_windows windows = create_windows(&records, &telescope);
    std::unique_ptr<ZEB_list> list(windows.list);
    std::unique_ptr<ZEB_sky> sky(windows.sky);
    std::unique_ptr<ZEB_plan> plan;
    if (with_plan) {
        plan.reset(create_plan(windows.list, &records));
        plan->fixed_now
            = double(QDateTime(QDate(2026, 12, 21), QTime(18, 0), Qt::UTC).toSecsSinceEpoch());
        plan->resize(1000, 700);
        plan->show();
    }
    app.processEvents();
    const long before = peak_kib();
    if (!list->append_file(path))
        qFatal("the list was not read");
    if (plan) {
        QTimer ticker;
        int turns = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (!plan->busy() && ++turns > 5)
                app.quit();
        });
        ticker.start(0);
        app.exec();
    } else {
        app.processEvents();
    }
    std::printf("%ld\n", peak_kib() - before);
    list->clear_list();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--memory"))
        return measure(app, args.at(2) == QLatin1String("plan"), args.at(3));

    const int n = args.size() > 1 ? args.at(1).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = write_list(dir, n);
    const long list_kib = child_kib(QStringLiteral("list"), path, 1800000);
    const long plan_kib = child_kib(QStringLiteral("plan"), path, 1800000);
    const double per_object = (plan_kib - list_kib) * 1024.0 / n;
    std::printf("%d objects: list alone %ld KiB (%.0f B/object), list and planner %ld KiB; the "
                "planner adds %.0f B/object (target < 2048)\n",
        n, list_kib, list_kib * 1024.0 / n, plan_kib, per_object);
    std::printf("%s\n", per_object < 2048 ? "target met" : "TARGET MISSED");
    return per_object < 2048 ? 0 : 1;
}
