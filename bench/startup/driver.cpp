// Starts the bare program, the required windows and the application in turn, and compares the
// time to the first paint and the peak memory, as medians over the runs.
//
//   bench_startup [runs] [platform] [earlier]
//
// runs: default 15; platform: default offscreen; under a display server xcb, e.g.
// xvfb-run -a bench_startup 15 xcb. earlier: the bench_startup_app of another build (with its
// files beside it), measured in the same runs, so that a change is seen side by side on a
// machine whose load varies.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run
{
    double ms = 0;
    long peak_kib = 0;
};

struct Program
{
    const char *label;
    QString path;
    std::vector<double> ms;
    std::vector<double> kib;
};

bool run_once(const QString &program, const QString &platform, Run &run)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, QStringList());
    while (process.waitForReadyRead(10000)) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith("painted ")) {
                run.ms = clock.nsecsElapsed() / 1e6;
                run.peak_kib = line.mid(8).toLong();
                process.waitForFinished(5000);
                return true;
            }
        }
    }
    process.kill();
    process.waitForFinished();
    std::fprintf(stderr, "%s did not report its first paint\n", qPrintable(program));
    return false;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString platform
        = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("offscreen");
    const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    std::vector<Program> programs = {
        { "bare QMainWindow", dir + QStringLiteral("bench_startup_bare"), {}, {} },
        { "required windows", dir + QStringLiteral("bench_startup_required"), {}, {} },
        { "ZEB_Obj_List", dir + QStringLiteral("bench_startup_app"), {}, {} },
    };
    if (argc > 3)
        programs.push_back({ "earlier build", QString::fromLocal8Bit(argv[3]), {}, {} });

    Run r;
    // One warm-up each, so that all start from a warm page cache.
    for (const Program &p : programs) {
        if (!run_once(p.path, platform, r))
            return 1;
    }
    // Interleaved, so that a change in the machine's load touches all alike.
    for (int i = 0; i < runs; ++i) {
        for (Program &p : programs) {
            if (!run_once(p.path, platform, r))
                return 1;
            p.ms.push_back(r.ms);
            p.kib.push_back(r.peak_kib);
        }
    }

    const double base_ms = median(programs[0].ms);
    const double base_kib = median(programs[0].kib);
    const double required_ms = median(programs[1].ms);
    const double required_kib = median(programs[1].kib);
    std::printf("runs: %d (medians, %s)\n", runs, qPrintable(platform));
    std::printf("%-18s %14s %7s %7s %14s %7s %7s\n", "", "first paint", "/bare", "/req.",
        "peak memory", "/bare", "/req.");
    for (const Program &p : programs) {
        const double ms = median(p.ms), kib = median(p.kib);
        std::printf("%-18s %11.1f ms %7.2f %7.2f %10.0f KiB %7.2f %7.2f\n", p.label, ms,
            ms / base_ms, ms / required_ms, kib, kib / base_kib, kib / required_kib);
    }
    std::printf("targets for ZEB_Obj_List against the required windows: first paint <= 1.30, "
                "peak memory <= 1.20\n");
    return 0;
}
