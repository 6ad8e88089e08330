// Starts the bare program and the application alternately, offscreen, and compares the time to
// the first paint and the peak memory, as medians over the runs.
#include <QCoreApplication>
#include <QDir>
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

bool run_once(const QString &program, Run &run)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
    const QString dir = QCoreApplication::applicationDirPath();
    const QString bare = dir + QStringLiteral("/bench_startup_bare");
    const QString zeb = dir + QStringLiteral("/bench_startup_app");

    std::vector<double> bare_ms, zeb_ms, bare_kib, zeb_kib;
    Run r;
    // One warm-up each, so that both start from a warm page cache.
    if (!run_once(bare, r) || !run_once(zeb, r)) {
        std::fprintf(stderr, "a program did not report its first paint\n");
        return 1;
    }
    for (int i = 0; i < runs; ++i) {
        if (!run_once(bare, r))
            return 1;
        bare_ms.push_back(r.ms);
        bare_kib.push_back(r.peak_kib);
        if (!run_once(zeb, r))
            return 1;
        zeb_ms.push_back(r.ms);
        zeb_kib.push_back(r.peak_kib);
    }
    const double bt = median(bare_ms), zt = median(zeb_ms);
    const double bm = median(bare_kib), zm = median(zeb_kib);
    std::printf("runs: %d (medians, offscreen)\n", runs);
    std::printf("first paint: bare %.1f ms, ZEB_Obj_List %.1f ms, ratio %.2f (target <= 2.00)\n",
                bt, zt, zt / bt);
    std::printf("peak memory: bare %.0f KiB, ZEB_Obj_List %.0f KiB, ratio %.2f (target <= 1.50)\n",
                bm, zm, zm / bm);
    return 0;
}
