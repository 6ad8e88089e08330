// Five watch-only screens and one observer on one control-service simulator.
//
//   bench_watch [--seconds N] [--shot FILE]      default 600 s
//
// This process serves the bundled simulator (tools/tcs_sim/serve) and starts six copies of
// itself, each one application window: the observer, who connects with the level-4 password and
// works a night (Send and Point to objects up in the sky now, waiting for Tracking, a Stop now and
// then), and five watchers (zeb_obj_list --watch), who only poll. Six processes, as six screens
// would be: no window shares an event loop, a network manager or a timer with another, so one
// window's work cannot hide or delay another's polls, and each one's CPU time is its own.
//
// The simulator cannot tell its clients apart (they all come from 127.0.0.1, and a watcher sends
// no password), so each window is given a relay of its own on 127.0.0.1 as its web host. The relay
// notes every request (path, query, time) and the reply (status, State, TelMode, rates, time of
// its end) and passes both on; a command from a watcher is not passed on, and fails the run. From
// those notes, per window: the polling intervals against the polling rules (the next interval
// from the last one and the mode, 600 ms after Send and Point or Stop, 1000 ms after Send),
// message boxes, network errors and "State=Err" in its output, and its CPU time (getrusage, all
// threads) over the measured time.
//
// With --shot the first watcher runs on the display (run under xvfb-run) and saves a picture of
// the screen, and of each of its windows alone beside it, once the telescope tracks.
#include "app/zeb_obj_list.h"
#include "objects/pointing_check.h"
#include "objects/zeb_object.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace {

const char *const prefix = "bench_watch: ";
const QByteArray state_program = "/tcs/ctrl/zeb_get.cgi";
const QString observer_password = QStringLiteral("operator"); // the simulator's level 4
constexpr int watchers = 5;

void say(const QString &line)
{
    std::printf("%s%s\n", prefix, qPrintable(line));
    std::fflush(stdout);
}

double cpu_ms()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// ---- The windows (the copies) ----------------------------------------------------------------

// Objects an observer points at on a night, J2000, spread over the sky's hours so that some are
// up at any time of the year.
const struct
{
    const char *name;
    const char *ra;
    const char *dec;
} sky_objects[] = {
    { "M31", "00:42:44.3", "+41:16:09" },
    { "M33", "01:33:50.9", "+30:39:37" },
    { "Polaris", "02:31:49.1", "+89:15:51" },
    { "M45", "03:47:24.0", "+24:07:00" },
    { "Capella", "05:16:41.4", "+45:59:53" },
    { "M1", "05:34:31.9", "+22:00:52" },
    { "M35", "06:08:54.0", "+24:20:00" },
    { "Castor", "07:34:35.9", "+31:53:18" },
    { "M44", "08:40:24.0", "+19:40:00" },
    { "M81", "09:55:33.2", "+69:03:55" },
    { "M51", "13:29:52.7", "+47:11:43" },
    { "M3", "13:42:11.6", "+28:22:38" },
    { "M101", "14:03:12.6", "+54:20:57" },
    { "Arcturus", "14:15:39.7", "+19:10:57" },
    { "M13", "16:41:41.2", "+36:27:37" },
    { "M92", "17:17:07.4", "+43:08:09" },
    { "Vega", "18:36:56.3", "+38:47:01" },
    { "M57", "18:53:35.1", "+33:01:45" },
    { "M27", "19:59:36.3", "+22:43:16" },
    { "Deneb", "20:41:25.9", "+45:16:49" },
    { "M15", "21:29:58.3", "+12:10:01" },
    { "M52", "23:24:48.0", "+61:35:36" },
};

template <typename T>
T *widget(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(QLatin1String(name));
    if (!found) {
        say(QStringLiteral("fault: the window lacks %1").arg(QLatin1String(name)));
        std::exit(1);
    }
    return found;
}

// Notes every message box the window opens and closes it, so that the night goes on.
void watch_boxes(QObject *owner)
{
    auto *ticker = new QTimer(owner);
    QObject::connect(ticker, &QTimer::timeout, owner, [] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (!box || !box->isVisible())
                continue;
            say(QStringLiteral("box: %1: %2")
                    .arg(box->windowTitle(), box->text().simplified().left(200)));
            box->done(QMessageBox::No);
        }
    });
    ticker->start(100);
}

// The observer's night: Send and Point to an object up now, wait for Tracking, stay a while,
// and now and then Stop and wait for Stopped. Driven by the window's own widgets.
class Night : public QObject
{
public:
    explicit Night(ZEB_Obj_List &window)
        : w(window)
        , state(widget<QLabel>(w, "zeb_state_lab"))
        , random(20270103)
    {
        connect(&step, &QTimer::timeout, this, [this] { tick(); });
    }

    void start()
    {
        point_next();
        step.start(200);
    }

private:
    enum class Phase { to_tracking, tracking, to_stopped, stopped };

    void point_next()
    {
        std::vector<int> up;
        for (int i = 0; i < int(std::size(sky_objects)); ++i) {
            const Pointing_check c = check_pointing(ra_from_text(QLatin1String(sky_objects[i].ra)),
                dec_from_text(QLatin1String(sky_objects[i].dec)));
            // Well inside the band, so that no question is asked.
            if (i != last && c.verdict == Pointing_verdict::inside && c.zenith_dist > 10 * 3600.0
                && c.zenith_dist < 65 * 3600.0)
                up.push_back(i);
        }
        if (up.empty()) {
            say(QStringLiteral("fault: no object of the list is up"));
            phase = Phase::stopped;
            wait_ms = 60000;
            since.start();
            return;
        }
        last = up[random.bounded(int(up.size()))];
        widget<QLineEdit>(w, "zeb_obj_edt")->setText(QLatin1String(sky_objects[last].name));
        widget<QLineEdit>(w, "zeb_ra_edt")->setText(QLatin1String(sky_objects[last].ra));
        widget<QLineEdit>(w, "zeb_decl_edt")->setText(QLatin1String(sky_objects[last].dec));
        widget<QLineEdit>(w, "zeb_epoch_edt")->setText(QStringLiteral("2000.0"));
        widget<QPushButton>(w, "zeb_slew_btn")->click();
        say(QStringLiteral("night: Send and Point %1").arg(QLatin1String(sky_objects[last].name)));
        phase = Phase::to_tracking;
        moved = false;
        since.start();
    }

    void tick()
    {
        const QString mode = state->text();
        switch (phase) {
        case Phase::to_tracking:
            // The label shows the last object's Tracking until the reply after the command.
            moved = moved || mode != QLatin1String("Tracking");
            if (moved && mode == QLatin1String("Tracking")) {
                say(QStringLiteral("night: Tracking %1 after %2 s")
                        .arg(QLatin1String(sky_objects[last].name))
                        .arg(since.elapsed() / 1000.0, 0, 'f', 1));
                phase = Phase::tracking;
                wait_ms = 30000 + random.bounded(60000);
                since.start();
            } else if (since.elapsed() > 300000) {
                say(QStringLiteral("fault: no Tracking 300 s after Send and Point (%1)").arg(mode));
                point_next();
            }
            return;
        case Phase::tracking:
            if (since.elapsed() < wait_ms)
                return;
            // Every other object ends with a Stop, so that even a short night has some.
            if (++tracked % 2 == 0) {
                widget<QPushButton>(w, "zeb_stop_btn")->click();
                say(QStringLiteral("night: Stop"));
                phase = Phase::to_stopped;
                since.start();
            } else {
                point_next();
            }
            return;
        case Phase::to_stopped:
            if (mode == QLatin1String("Stopped")) {
                phase = Phase::stopped;
                wait_ms = 15000 + random.bounded(15000);
                since.start();
            } else if (since.elapsed() > 60000) {
                say(QStringLiteral("fault: no Stopped 60 s after Stop (%1)").arg(mode));
                point_next();
            }
            return;
        case Phase::stopped:
            if (since.elapsed() >= wait_ms)
                point_next();
            return;
        }
    }

    ZEB_Obj_List &w;
    QLabel *state;
    QRandomGenerator random;
    QTimer step;
    QElapsedTimer since;
    Phase phase = Phase::stopped;
    qint64 wait_ms = 0;
    int last = -1;
    bool moved = false; // a mode other than Tracking was shown since the Send and Point
    int tracked = 0;
};

// The screen with the windows side by side (a display without a window manager stacks them
// all in its corner), and each window alone, beside the screen's picture.
void take_shots(ZEB_Obj_List &main, const QString &shot)
{
    int x = main.frameGeometry().width() + 10;
    QWidgetList tops;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->isWindow() && top != &main) {
            top->move(x, 0);
            x += top->frameGeometry().width() + 10;
            tops << top;
        }
    }
    main.move(0, 0);
    QTimer::singleShot(1500, &main, [&main, shot, tops] {
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        say(screen.save(shot, "PNG") ? QStringLiteral("screenshot %1").arg(shot)
                                     : QStringLiteral("screenshot not saved"));
        const QString stem = shot.left(shot.lastIndexOf(QLatin1Char('.')));
        QWidgetList all = tops;
        all << &main;
        for (QWidget *w : all) {
            const QString file = stem + QLatin1Char('-') + w->objectName() + QStringLiteral(".png");
            if (w->grab().save(file, "PNG"))
                say(QStringLiteral("screenshot %1").arg(file));
        }
    });
}

// One window: connects as the observer does, says "ready" after its first good state, measures
// its CPU time between the "start" and "stop" lines the bench writes to its standard input.
int run_window(int argc, char *argv[], bool observer, const QString &host, const QString &shot)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zeb_obj_list"));
    auto *window = new ZEB_Obj_List(nullptr, !observer);
    window->show();
    watch_boxes(&app);

    auto *host_edit = widget<QLineEdit>(*window, "zeb_host_edt");
    host_edit->setText(host);
    emit host_edit->editingFinished();
    widget<QPushButton>(*window, "zeb_host_btn")->click();
    if (observer) {
        widget<QLineEdit>(*window, "zeb_passwd_edt")->setText(observer_password);
        widget<QPushButton>(*window, "zeb_passwd_set_btn")->click();
    }
    auto *state = widget<QLabel>(*window, "zeb_state_lab");
    auto *level = widget<QLabel>(*window, "zeb_level_lab");
    auto *ready = new QTimer(&app);
    QObject::connect(ready, &QTimer::timeout, &app, [=] {
        const bool good = state->text() != QLatin1String("Unknown") && !state->text().isEmpty();
        if (!good || (observer && !level->text().contains(QLatin1Char('4'))))
            return;
        ready->stop();
        say(QStringLiteral("ready"));
    });
    ready->start(50);

    Night night(*window);
    double cpu_start = 0;
    QElapsedTimer wall;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            app.quit(); // the bench is gone
            return;
        }
        pending.append(buffer, int(n));
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line == "start") {
                cpu_start = cpu_ms();
                wall.start();
                if (observer)
                    night.start();
                if (!shot.isEmpty()) {
                    // Once the telescope tracks, or after four minutes whatever it does.
                    auto *wait = new QTimer(&app);
                    auto since = std::make_shared<QElapsedTimer>();
                    since->start();
                    QObject::connect(wait, &QTimer::timeout, &app, [=, &app] {
                        if (state->text() != QLatin1String("Tracking") && since->elapsed() < 240000)
                            return;
                        wait->stop();
                        QTimer::singleShot(3000, &app, [=] { take_shots(*window, shot); });
                    });
                    wait->start(200);
                }
            } else if (line == "stop") {
                say(QStringLiteral("cpu %1 ms over %2 ms")
                        .arg(cpu_ms() - cpu_start, 0, 'f', 1)
                        .arg(wall.nsecsElapsed() / 1e6, 0, 'f', 0));
                app.quit();
            }
        }
    });
    const int code = app.exec();
    // Deleted with no event loop left, so that nothing it owes the network goes out on quitting.
    delete window;
    return code;
}

// ---- The relays --------------------------------------------------------------------------------

struct Request
{
    qint64 at = 0; // ms since the bench started, when the request was whole
    qint64 end = -1; // when the reply had been passed on whole; -1 if it never was
    QByteArray path;
    QByteArray query;
    bool refused = false; // a watcher's command, not passed on
    int status = -1;
    QByteArray state; // the reply's State and TelMode lines' values
    QByteArray mode;
    double va = 0;
    double vz = 0;
    bool command() const { return path != state_program; }
    bool good() const { return status == 200 && state == "Ok"; }
};

QByteArray query_value(const QByteArray &query, const QByteArray &key)
{
    for (const QByteArray &item : query.split('&')) {
        if (item.startsWith(key + '='))
            return QByteArray::fromPercentEncoding(item.mid(key.size() + 1));
    }
    return {};
}

// One window's web host: takes each request on its own connection to the simulator, which
// answers it as HTTP/1.0 and closes, so that a reply ends where its connection does.
class Relay : public QObject
{
public:
    Relay(bool watch_only, const QString &upstream_host, quint16 upstream_port,
        const QElapsedTimer &clock)
        : watching(watch_only)
        , up_host(upstream_host)
        , up_port(upstream_port)
        , bench_clock(clock)
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection())
                take(s);
        });
    }

    bool listen() { return server.listen(QHostAddress::LocalHost); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    std::vector<Request> requests;

private:
    // The connection's two sockets live apart, each until its own end: whichever side closes
    // first, the other may still have something to say.
    struct Exchange
    {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> upstream;
        QByteArray head;
        QByteArray reply;
        int index = -1; // the request's note, once it came whole
        bool done = false;
    };

    void take(QTcpSocket *client_socket)
    {
        auto x = std::make_shared<Exchange>();
        x->client = client_socket;
        x->upstream = new QTcpSocket(this);
        client_socket->setParent(this);
        connect(client_socket, &QTcpSocket::disconnected, client_socket, &QObject::deleteLater);
        connect(client_socket, &QTcpSocket::readyRead, this, [this, x] { client_read(*x); });
        connect(x->upstream, &QTcpSocket::readyRead, this, [x] {
            const QByteArray data = x->upstream->readAll();
            x->reply.append(data);
            if (x->client)
                x->client->write(data);
        });
        connect(x->upstream, &QAbstractSocket::errorOccurred, this,
            [this, x](QAbstractSocket::SocketError error) {
                // The reply stays without an end, which the table shows.
                if (error != QAbstractSocket::RemoteHostClosedError)
                    upstream_end(*x, false);
            });
        connect(
            x->upstream, &QTcpSocket::disconnected, this, [this, x] { upstream_end(*x, true); });
    }

    void upstream_end(Exchange &x, bool whole)
    {
        if (x.done)
            return;
        x.done = true;
        if (whole && x.index >= 0)
            finish(requests[x.index], x.reply);
        if (x.client)
            x.client->disconnectFromHost();
        if (x.upstream)
            x.upstream->deleteLater();
    }

    void client_read(Exchange &x)
    {
        x.head.append(x.client->readAll());
        if (x.index >= 0)
            return; // one request on a connection; the reply closes it
        const int end = x.head.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request r;
        r.at = bench_clock.elapsed();
        const QList<QByteArray> lines = x.head.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        const QByteArray target = first.value(1);
        const int q = target.indexOf('?');
        r.path = q < 0 ? target : target.left(q);
        r.query = q < 0 ? QByteArray() : target.mid(q + 1);
        r.refused = watching && r.command();
        requests.push_back(r);
        x.index = int(requests.size()) - 1;
        if (r.refused) {
            say(QStringLiteral("FAULT: a watcher sent a command request: %1")
                    .arg(QString::fromLatin1(r.path)));
            x.done = true;
            x.client->write("HTTP/1.0 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
            x.client->disconnectFromHost();
            x.upstream->deleteLater();
            return;
        }
        QByteArray out = first.value(0) + ' ' + target + " HTTP/1.0\r\n";
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const QByteArray name = line.left(line.indexOf(':')).toLower();
            if (!line.isEmpty() && name != "connection" && name != "keep-alive")
                out += line + "\r\n";
        }
        out += "Connection: close\r\n\r\n" + x.head.mid(end + 4);
        QTcpSocket *upstream = x.upstream;
        connect(
            upstream, &QTcpSocket::connected, upstream, [upstream, out] { upstream->write(out); });
        upstream->connectToHost(up_host, up_port);
    }

    void finish(Request &r, const QByteArray &reply)
    {
        r.end = bench_clock.elapsed();
        const int end = reply.indexOf("\r\n\r\n");
        r.status = reply.split(' ').value(1).toInt();
        if (end < 0)
            return;
        for (const QByteArray &raw : reply.mid(end + 4).split('\n')) {
            const QByteArray line = raw.trimmed();
            if (line.startsWith("State="))
                r.state = line.mid(6);
            else if (line.startsWith("TelMode="))
                r.mode = line.mid(8);
            else if (line.startsWith("VA="))
                r.va = line.mid(3).toDouble();
            else if (line.startsWith("VZ="))
                r.vz = line.mid(3).toDouble();
        }
    }

    bool watching;
    QString up_host;
    quint16 up_port;
    const QElapsedTimer &bench_clock;
    QTcpServer server;
};

// ---- The polling rules, from their description ---------------------------------------------

int rule_interval(
    int last, const QByteArray &mode, double va, double vz, bool good, const QByteArray &shown)
{
    int iv = last + 200;
    if (iv > 30000)
        iv = 20000;
    if (mode == "Pointing" || mode == "Seeking") {
        if (iv > 3000)
            iv = 2000;
    } else if (mode == "Tracking" || mode == "Correction") {
        if (iv > 10000)
            iv = 5000;
    } else if ((mode == "Manual" || mode == "Testing")
        && (std::fabs(va) > 0.1 || std::fabs(vz) > 0.1) && iv > 5000) {
        iv = 2000;
    }
    if (good && (mode != shown || iv < 1000))
        iv = 1000;
    return iv;
}

struct Mode_figures
{
    int gaps = 0;
    int rule_low = 1 << 30; // the intervals the rule asked for
    int rule_high = 0;
    qint64 seen_low = 1 << 30; // the gaps seen
    qint64 seen_high = 0;
};

struct Check
{
    int gaps = 0;
    int kept = 0;
    int restarts = 0; // commands that set the next poll
    qint64 worst_early = 0; // ms before the rule's time (negative: early)
    qint64 worst_late = 0;
    QStringList faults;
    std::map<QByteArray, Mode_figures> by_mode;
};

// A gap is kept when the next state request came within the timer's slack of the rule's time:
// the toolkit's coarse timers may fire up to 5 % early or late, and the request and its reply
// cross the relay and the event loops.
bool within(qint64 seen, int rule)
{
    return seen >= rule - rule / 20 - 20 && seen <= rule + rule / 20 + 250;
}

Check check_polling(const std::vector<Request> &all, qint64 from, qint64 to)
{
    Check c;
    std::vector<const Request *> polls;
    std::vector<const Request *> commands;
    for (const Request &r : all)
        (r.command() ? commands : polls).push_back(&r);
    int iv = 1000; // "Change" starts polling with 1000 ms
    QByteArray shown = "Unknown";
    for (size_t k = 0; k + 1 < polls.size(); ++k) {
        const Request &r = *polls[k];
        const Request &next = *polls[k + 1];
        if (r.end < 0) {
            c.faults << QStringLiteral("state reply at %1 ms never ended").arg(r.at);
            continue;
        }
        int rule = rule_interval(iv, r.mode, r.va, r.vz, r.good(), shown);
        shown = r.good() ? r.mode : QByteArray("Unknown");
        qint64 base = r.end;
        bool restarted = false;
        for (const Request *cmd : commands) {
            // A command while the timer runs sets the next poll; one while a state request is
            // in flight finds the timer stopped and leaves it.
            if (cmd->at > r.end && cmd->at < next.at) {
                const QByteArray what = query_value(cmd->query, "Cmd");
                rule = what == "Send" ? 1000 : 600;
                base = cmd->at;
                restarted = true;
            }
        }
        c.restarts += restarted;
        const qint64 seen = next.at - base;
        if (r.end >= from && r.end <= to) {
            ++c.gaps;
            Mode_figures &m = c.by_mode[restarted ? QByteArray("(after a command)") : r.mode];
            ++m.gaps;
            m.rule_low = std::min(m.rule_low, rule);
            m.rule_high = std::max(m.rule_high, rule);
            m.seen_low = std::min(m.seen_low, seen);
            m.seen_high = std::max(m.seen_high, seen);
            c.worst_early = std::min(c.worst_early, seen - rule);
            c.worst_late = std::max(c.worst_late, seen - rule);
            if (within(seen, rule))
                ++c.kept;
            else if (c.faults.size() < 10)
                c.faults << QStringLiteral("at %1 ms after %2: next poll %3 ms later, the rule "
                                           "says %4 ms")
                                .arg(r.end)
                                .arg(QString::fromLatin1(
                                    restarted ? QByteArray("a command") : r.mode))
                                .arg(seen)
                                .arg(rule);
        }
        iv = rule;
    }
    return c;
}

// ---- The bench ---------------------------------------------------------------------------------

struct Window
{
    QString name;
    bool observer = false;
    std::unique_ptr<Relay> relay;
    std::unique_ptr<QProcess> process;
    bool ready = false;
    bool ended = false;
    QString cpu; // "cpu N ms over M ms"
    QStringList night; // the observer's actions
    QStringList errors; // boxes, error lines, "State=Err", the bench's own faults
    QStringList other_stderr;
    QByteArray out_part;
    QByteArray err_part;
};

bool error_line(const QByteArray &line)
{
    const QByteArray l = line.toLower();
    return l.contains("state=err") || l.contains("error") || l.contains("timed out")
        || l.contains("not sent") || l.contains("refused");
}

void read_lines(Window &w, bool from_stderr)
{
    QByteArray &part = from_stderr ? w.err_part : w.out_part;
    part += from_stderr ? w.process->readAllStandardError() : w.process->readAllStandardOutput();
    int end;
    while ((end = part.indexOf('\n')) >= 0) {
        const QByteArray line = part.left(end).trimmed();
        part.remove(0, end + 1);
        if (line.startsWith(prefix)) {
            const QByteArray said = line.mid(int(qstrlen(prefix)));
            if (said == "ready")
                w.ready = true;
            else if (said.startsWith("cpu "))
                w.cpu = QString::fromLatin1(said);
            else if (said.startsWith("night: "))
                w.night << QString::fromLatin1(said.mid(7));
            else if (said.startsWith("screenshot"))
                std::printf("%s: %s\n", qPrintable(w.name), said.constData());
            else
                w.errors << QString::fromLatin1(said);
        } else if (error_line(line)) {
            w.errors << QString::fromLocal8Bit(line);
        } else if (from_stderr && !line.isEmpty()) {
            w.other_stderr << QString::fromLocal8Bit(line);
        }
    }
}

double number_after(const QString &text, const QString &word)
{
    const int at = text.indexOf(word);
    return at < 0 ? -1 : text.mid(at + word.size()).section(QLatin1Char(' '), 0, 0).toDouble();
}

int run_bench(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int seconds = 600;
    QString shot;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds") && i + 1 < args.size())
            seconds = std::max(10, args[++i].toInt());
        else if (args[i] == QLatin1String("--shot") && i + 1 < args.size())
            shot = QFileInfo(args[++i]).absoluteFilePath();
        else {
            std::fprintf(stderr, "usage: bench_watch [--seconds N] [--shot FILE]\n");
            return 2;
        }
    }
    QElapsedTimer clock;
    clock.start();

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_watch: no temporary folder\n");
        return 1;
    }
    const QString sim_dir = dir.filePath(QStringLiteral("sim"));
    QProcess serve;
    serve.start(QStringLiteral(ZEB_SIM_SERVE),
        { QStringLiteral("--dir"), sim_dir, QStringLiteral("--watch"),
            QString::number(QCoreApplication::applicationPid()) });
    if (!serve.waitForFinished(30000) || serve.exitCode() != 0) {
        std::fprintf(stderr, "bench_watch: the simulator did not start: %s\n",
            serve.readAllStandardError().constData());
        return 1;
    }
    const QString sim_host = QString::fromLatin1(serve.readAllStandardOutput().trimmed());
    struct Stop_sim
    {
        QString dir;
        ~Stop_sim()
        {
            QProcess::execute(QStringLiteral(ZEB_SIM_SERVE), { QStringLiteral("stop"), dir });
        }
    } stop_sim { sim_dir };
    const quint16 sim_port = sim_host.section(QLatin1Char(':'), 1).toUShort();

    std::vector<Window> windows(1 + watchers);
    int running = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        Window &w = windows[i];
        w.observer = i == 0;
        w.name = w.observer ? QStringLiteral("observer") : QStringLiteral("watcher %1").arg(i);
        w.relay
            = std::make_unique<Relay>(!w.observer, QStringLiteral("127.0.0.1"), sim_port, clock);
        if (!w.relay->listen()) {
            std::fprintf(stderr, "bench_watch: a relay cannot listen\n");
            return 1;
        }
        // Each window its own settings and night log, away from the user's own.
        const QString home = dir.filePath(QStringLiteral("window%1").arg(i));
        QDir().mkpath(home);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const bool on_display = !shot.isEmpty() && i == 1;
        if (!on_display)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("ZEB_LOG_DIR"), home + QStringLiteral("/nights"));
        QDir().mkpath(home + QStringLiteral("/runtime"));
        QFile::setPermissions(home + QStringLiteral("/runtime"),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        env.remove(QStringLiteral("ZEB_PASSWORD"));
        env.remove(QStringLiteral("ZEB_WEB_HOSTS"));
        w.process = std::make_unique<QProcess>();
        w.process->setProcessEnvironment(env);
        Window *wp = &w;
        QObject::connect(w.process.get(), &QProcess::readyReadStandardOutput, &app,
            [wp] { read_lines(*wp, false); });
        QObject::connect(w.process.get(), &QProcess::readyReadStandardError, &app,
            [wp] { read_lines(*wp, true); });
        QObject::connect(w.process.get(),
            QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &app,
            [wp, &running](int code, QProcess::ExitStatus status) {
                read_lines(*wp, false);
                read_lines(*wp, true);
                wp->ended = true;
                if (status != QProcess::NormalExit || code != 0)
                    wp->errors << QStringLiteral("ended with %1")
                                      .arg(status == QProcess::NormalExit
                                              ? QString::number(code)
                                              : QStringLiteral("a crash"));
                if (--running == 0)
                    QCoreApplication::quit();
            });
        QStringList child_args { QStringLiteral("--window"),
            w.observer ? QStringLiteral("observer") : QStringLiteral("watch"), w.relay->host() };
        if (on_display)
            child_args << shot;
        w.process->start(QCoreApplication::applicationFilePath(), child_args);
        ++running;
    }
    std::printf("simulator on %s; six windows, each through its own relay\n", qPrintable(sim_host));
    std::fflush(stdout);

    qint64 from = -1;
    qint64 to = -1;
    QTimer wait_ready;
    QObject::connect(&wait_ready, &QTimer::timeout, &app, [&] {
        const bool all
            = std::all_of(windows.begin(), windows.end(), [](const Window &w) { return w.ready; });
        if (!all) {
            if (clock.elapsed() > 60000) {
                std::printf("not every window had a good state within 60 s\n");
                for (Window &w : windows)
                    w.process->kill();
                wait_ready.stop();
            }
            return;
        }
        wait_ready.stop();
        from = clock.elapsed();
        for (Window &w : windows)
            w.process->write("start\n");
        std::printf("measuring for %d s ...\n", seconds);
        std::fflush(stdout);
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &app, [&] {
            to = clock.elapsed();
            for (Window &w : windows)
                w.process->write("stop\n");
            QTimer::singleShot(30000, &app, [&] {
                for (Window &w : windows) {
                    if (!w.ended) {
                        w.errors << QStringLiteral("did not end");
                        w.process->kill();
                    }
                }
            });
        });
    });
    wait_ready.start(100);
    app.exec();
    if (from < 0 || to < 0)
        return 1;

    // The table.
    bool failed = false;
    std::printf("\n%-10s %6s %6s %8s %8s %6s %13s %7s %11s %7s\n", "window", "polls", "cmds",
        "poll/min", "gaps ok", "restr", "early..late", "errors", "cpu ms", "% core");
    std::map<QByteArray, Mode_figures> modes;
    for (Window &w : windows) {
        int polls = 0;
        int commands = 0;
        int bad = 0;
        for (const Request &r : w.relay->requests) {
            if (r.at < from || r.at > to)
                continue;
            if (r.command()) {
                ++commands;
                if (!w.observer)
                    w.errors
                        << QStringLiteral("command request %1").arg(QString::fromLatin1(r.path));
            } else {
                ++polls;
                if (!r.good())
                    ++bad;
                if (!w.observer && !r.query.isEmpty())
                    w.errors << QStringLiteral("a watcher's poll carried a query");
            }
            if (r.status != 200)
                w.errors << QStringLiteral("reply %1 to %2 at %3 ms")
                                .arg(r.status)
                                .arg(QString::fromLatin1(r.path))
                                .arg(r.at);
        }
        if (bad)
            w.errors << QStringLiteral("%1 state replies not good").arg(bad);
        const Check c = check_polling(w.relay->requests, from, to);
        for (const auto &[mode, m] : c.by_mode) {
            Mode_figures &all = modes[mode];
            all.gaps += m.gaps;
            all.rule_low = std::min(all.rule_low, m.rule_low);
            all.rule_high = std::max(all.rule_high, m.rule_high);
            all.seen_low = std::min(all.seen_low, m.seen_low);
            all.seen_high = std::max(all.seen_high, m.seen_high);
        }
        const double cpu = number_after(w.cpu, QStringLiteral("cpu "));
        const double over = number_after(w.cpu, QStringLiteral("over "));
        if (w.cpu.isEmpty())
            w.errors << QStringLiteral("no CPU time reported");
        const bool fault = !w.errors.isEmpty() || c.kept != c.gaps || !c.faults.isEmpty()
            || polls == 0 || (w.observer && commands == 0);
        failed = failed || fault;
        std::printf("%-10s %6d %6d %8.1f %4d/%-4d %5d %6lld..%-+5lld %7d %11.1f %7.3f %s\n",
            qPrintable(w.name), polls, commands, polls * 60000.0 / (to - from), c.kept, c.gaps,
            c.restarts, static_cast<long long>(c.worst_early), static_cast<long long>(c.worst_late),
            int(w.errors.size()), cpu, over > 0 ? 100 * cpu / over : 0.0, fault ? "FAULT" : "ok");
        for (const QString &f : c.faults)
            std::printf("    polling: %s\n", qPrintable(f));
        for (const QString &e : w.errors.mid(0, 10))
            std::printf("    error: %s\n", qPrintable(e));
        for (const QString &e : w.other_stderr.mid(0, 3))
            std::printf("    stderr (not counted): %s\n", qPrintable(e));
    }

    std::printf("\nintervals by the mode of the reply before (all windows): rule's and seen, ms\n");
    for (const auto &[mode, m] : modes)
        std::printf("  %-18s %5d gaps  rule %5d..%-5d  seen %5lld..%lld\n", mode.constData(),
            m.gaps, m.rule_low, m.rule_high, static_cast<long long>(m.seen_low),
            static_cast<long long>(m.seen_high));

    const Window &observer = windows[0];
    int pointed = 0;
    int tracked = 0;
    int stops = 0;
    for (const QString &n : observer.night) {
        pointed += n.startsWith(QLatin1String("Send and Point"));
        tracked += n.startsWith(QLatin1String("Tracking"));
        stops += n == QLatin1String("Stop");
    }
    std::printf("\nthe observer's night: %d Send and Point, %d reached Tracking, %d Stop\n",
        pointed, tracked, stops);
    for (const QString &n : observer.night)
        std::printf("  %s\n", qPrintable(n));
    if (pointed == 0 || tracked == 0)
        failed = true;
    std::printf("\n%s: %d s, one observer and %d watchers on one simulator\n",
        failed ? "FAIL" : "PASS", int((to - from) / 1000), watchers);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3 && qstrcmp(argv[1], "--window") == 0)
        return run_window(argc, argv, qstrcmp(argv[2], "observer") == 0,
            QString::fromLocal8Bit(argv[3]),
            argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    return run_bench(argc, argv);
}
