// Idle cost: the CPU time the application spends while it polls a telescope that stands still.
//
//   bench_idle [seconds]      default 60
//
// This process plays the control service (the tests' fake one, answering every state request
// with "TelMode=Stopped") and starts two copies of itself as the application, offscreen: one
// that is given the service's address as its web host, so that it polls, and one that is given
// none, which shows what the toolkit costs with nothing to do. Each copy waits for its first
// state to be shown (or a moment, without a host), then measures its own CPU time, user and
// system, all threads, with getrusage() over the given time. Measuring in the copies keeps the
// fake service's own work out of the figures.
#include "app/zeb_obj_list.h"
#include "tests/common/fake_tcs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const char *const state_path = "/tcs/ctrl/zeb_get.cgi";

double cpu_ms()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void say(const QString &line)
{
    std::printf("bench_idle: %s\n", qPrintable(line));
    std::fflush(stdout);
}

// The application, as the observer leaves it: a host chosen with "Change", then hands off.
int run_application(int argc, char *argv[], const QString &host, int seconds)
{
    QApplication app(argc, argv);
    // Found beside this program under the application's own name, as zeb_obj_list finds them.
    QCoreApplication::setApplicationName(QStringLiteral("zeb_obj_list"));
    ZEB_Obj_List window;
    window.show();

    QElapsedTimer wall;
    double cpu_start = 0;
    auto measure = [&] {
        say(QStringLiteral("window start"));
        cpu_start = cpu_ms();
        wall.start();
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &app, [&] {
            const double cpu = cpu_ms() - cpu_start;
            const double elapsed = wall.nsecsElapsed() / 1e6;
            say(QStringLiteral("window end: cpu %1 ms over %2 ms = %3 % of one core")
                    .arg(cpu, 0, 'f', 1)
                    .arg(elapsed, 0, 'f', 0)
                    .arg(100 * cpu / elapsed, 0, 'f', 3));
            app.quit();
        });
    };

    if (host.isEmpty()) {
        // Past the start-up work and the first paints.
        QTimer::singleShot(2000, &app, measure);
    } else {
        auto *edit = window.findChild<QLineEdit *>(QStringLiteral("zeb_host_edt"));
        auto *change = window.findChild<QPushButton *>(QStringLiteral("zeb_host_btn"));
        auto *state = window.findChild<QLabel *>(QStringLiteral("zeb_state_lab"));
        if (!edit || !change || !state) {
            say(QStringLiteral("the main window lacks its host or state widgets"));
            return 1;
        }
        edit->setText(host);
        emit edit->editingFinished();
        change->click();
        // Watched only until the first reply has been shown, then left alone.
        auto *watch = new QTimer(&app);
        QObject::connect(watch, &QTimer::timeout, &app, [=] {
            if (state->text() == QLatin1String("Stopped")) {
                watch->stop();
                measure();
            }
        });
        watch->start(50);
    }
    return app.exec();
}

struct Copy
{
    const char *label;
    std::unique_ptr<QProcess> process;
    int requests_at_start = -1;
    int requests_at_end = -1;
    QByteArray result;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3 && qstrcmp(argv[1], "--application") == 0)
        return run_application(argc, argv, QString::fromLocal8Bit(argv[2]), atoi(argv[3]));

    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;

    Fake_tcs tcs;
    if (!tcs.start()) {
        std::fprintf(stderr, "the fake control service cannot listen\n");
        return 1;
    }
    tcs.answer(QLatin1String(state_path),
        Fake_tcs::ok("State=Ok\nLevel=1\nStime=5.5\nA=10.0\nZ=30.0\nVA=0\nVZ=0\noffA=0\noffZ=0\n"
                     "ra2000=05:34:31.9\ndec2000=+22:00:52\nTelMode=Stopped\n"));

    Copy copies[] = { { "polling, telescope Stopped", {}, -1, -1, {} },
        { "no web host, not polling", {}, -1, -1, {} } };
    int running = 0;
    for (Copy &copy : copies) {
        const bool polling = &copy == &copies[0];
        copy.process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZEB_PASSWORD"), QString());
        copy.process->setProcessEnvironment(env);
        copy.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(copy.process.get(), &QProcess::readyReadStandardOutput, [&copy, &tcs] {
            while (copy.process->canReadLine()) {
                const QByteArray line = copy.process->readLine().trimmed();
                if (!line.startsWith("bench_idle: "))
                    continue; // the application's own log
                const int polls = tcs.count(QLatin1String(state_path));
                if (line.endsWith("window start"))
                    copy.requests_at_start = polls;
                else if (line.contains("window end")) {
                    copy.requests_at_end = polls;
                    copy.result = line.mid(12);
                } else
                    std::fprintf(stderr, "%s\n", line.constData());
            }
        });
        QObject::connect(copy.process.get(),
            QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &app, [&running] {
                if (--running == 0)
                    QCoreApplication::quit();
            });
        copy.process->start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--application"), polling ? tcs.host() : QString(),
                QString::number(seconds) });
        ++running;
    }
    std::printf("measuring for %d s ...\n", seconds);
    std::fflush(stdout);
    app.exec();

    int failed = 0;
    for (const Copy &copy : copies) {
        if (copy.result.isEmpty()) {
            std::printf("%-28s no result\n", copy.label);
            ++failed;
            continue;
        }
        std::printf("%-28s %s", copy.label, copy.result.constData());
        if (&copy == &copies[0])
            std::printf(", %d state requests", copy.requests_at_end - copy.requests_at_start);
        std::printf("\n");
    }
    std::printf("target while polling: below 1 %% of one core\n");
    return failed ? 1 : 0;
}
