// Idle cost: the CPU time the application spends while it polls a telescope that stands still.
//
//   bench_idle [seconds]      default 60
//
// This process plays the control service (the tests' fake one, answering every state request
// with "TelMode=Stopped") and starts three copies of itself, offscreen: the application given the
// service's address as its web host, so that it polls; the application given none, which shows
// what the toolkit costs with nothing to do; and a bare poller, a plain Qt program with one label
// that asks the same service once a second and shows the mode, which is what polling costs at
// the least. Each copy waits for its first state to be shown (or a moment, without a host), then
// measures its own CPU time, user and system, all threads, with getrusage() over the given time.
// Measuring in the copies keeps the fake service's own work out of the figures.
#include "app/zeb_obj_list.h"
#include "tests/common/fake_tcs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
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

// Measures from now on for the given time, then ends the program.
std::function<void()> measurer(QCoreApplication &app, int seconds)
{
    return [&app, seconds] {
        say(QStringLiteral("window start"));
        const double cpu_start = cpu_ms();
        auto wall = std::make_shared<QElapsedTimer>();
        wall->start();
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &app, [&app, cpu_start, wall] {
            const double cpu = cpu_ms() - cpu_start;
            const double elapsed = wall->nsecsElapsed() / 1e6;
            say(QStringLiteral("window end: cpu %1 ms over %2 ms = %3 % of one core")
                    .arg(cpu, 0, 'f', 1)
                    .arg(elapsed, 0, 'f', 0)
                    .arg(100 * cpu / elapsed, 0, 'f', 3));
            app.quit();
        });
    };
}

// The least a Qt program can do to follow the telescope: one request a second, its mode shown.
int run_bare_poller(int argc, char *argv[], const QString &host, int seconds)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Unknown"));
    label.show();
    QNetworkAccessManager manager;
    // Its own query, so that the service tells its requests from the application's.
    const QUrl url(
        QStringLiteral("http://") + host + QLatin1String(state_path) + QStringLiteral("?Bare=1"));
    const auto measure = measurer(app, seconds);
    bool measuring = false;
    QTimer poll;
    poll.setInterval(1000);
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        QNetworkReply *reply = manager.get(QNetworkRequest(url));
        QObject::connect(reply, &QNetworkReply::finished, &app, [&, reply] {
            for (const QByteArray &line : reply->readAll().split('\n')) {
                if (line.startsWith("TelMode="))
                    label.setText(QString::fromLatin1(line.mid(8)));
            }
            reply->deleteLater();
            if (!measuring && label.text() == QLatin1String("Stopped")) {
                measuring = true;
                measure();
            }
        });
    });
    poll.start();
    return app.exec();
}

// The application, as the observer leaves it: a host chosen with "Change", then hands off.
int run_application(int argc, char *argv[], const QString &host, int seconds)
{
    QApplication app(argc, argv);
    // Found beside this program under the application's own name, as zeb_obj_list finds them.
    QCoreApplication::setApplicationName(QStringLiteral("zeb_obj_list"));
    ZEB_Obj_List window;
    window.show();

    const auto measure = measurer(app, seconds);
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
    if (argc > 3 && qstrcmp(argv[1], "--bare") == 0)
        return run_bare_poller(argc, argv, QString::fromLocal8Bit(argv[2]), atoi(argv[3]));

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
        { "no web host, not polling", {}, -1, -1, {} },
        { "bare poller, once a second", {}, -1, -1, {} } };
    int running = 0;
    for (Copy &copy : copies) {
        const bool polling = &copy != &copies[1];
        const bool bare = &copy == &copies[2];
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
                int polls = 0;
                for (const Fake_tcs::Request &r : tcs.requests(QLatin1String(state_path)))
                    polls += !r.query.startsWith("Bare");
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
            { bare ? QStringLiteral("--bare") : QStringLiteral("--application"),
                polling ? tcs.host() : QString(), QString::number(seconds) });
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
    if (!failed) {
        const auto cpu_of = [](const Copy &copy) {
            const int at = copy.result.indexOf("cpu ");
            return at < 0 ? 0.0 : copy.result.mid(at + 4).split(' ').value(0).toDouble();
        };
        const double bare = cpu_of(copies[2]);
        if (bare > 0)
            std::printf("polling application / bare poller: %.2f (target: at most 2)\n",
                cpu_of(copies[0]) / bare);
    }
    std::printf("target while polling: below 1 %% of one core\n");
    return failed ? 1 : 0;
}
