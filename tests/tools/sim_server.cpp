/*
 * Runs the simulator for one test and fetches pages from it over plain sockets. Sim_server
 * prepares an environment, calls the serve script and keeps the address it prints and the process
 * id it leaves in the temporary folder; the destructor hands that id back to the script.
 * Http_batch opens its connections in the constructor, but bytes move only while wait() runs the
 * event loop, so reply() has something to read only after that.
 */
#include "tests/tools/sim_server.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTimer>

Sim_server::Sim_server(const Sim_options &options)
{
    if (!dir.isValid()) {
        failure = QStringLiteral("no temporary folder");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEB_SIM_PASSWORDS"), QString::fromUtf8(options.passwords));
    env.insert(QStringLiteral("ZEB_SIM_TIME_SCALE"), QString::number(options.time_scale, 'f', 6));
    // An inherited variable would otherwise reach the script, so no longitude means removing it
    // and not just leaving it unset here.
    if (options.longitude)
        env.insert(
            QStringLiteral("ZEB_SIM_LONGITUDE"), QString::number(*options.longitude, 'f', 6));
    else
        env.remove(QStringLiteral("ZEB_SIM_LONGITUDE"));
    QProcess serve;
    serve.setProcessEnvironment(env);
    serve.start(QStringLiteral(ZEB_SIM_SERVE),
        { QStringLiteral("--dir"), dir.path(), QStringLiteral("--watch"),
            QString::number(QCoreApplication::applicationPid()) });
    // The script has to return by itself while the server runs on, which is why the server's id
    // comes from a file and not from this QProcess.
    if (!serve.waitForFinished(30000) || serve.exitCode() != 0) {
        failure = QString::fromUtf8(serve.readAllStandardError());
        return;
    }
    QFile pid_file(dir.filePath(QStringLiteral("lighttpd.pid")));
    if (pid_file.open(QIODevice::ReadOnly))
        pid = QString::fromLatin1(pid_file.readAll().trimmed());
    address = QString::fromLatin1(serve.readAllStandardOutput().trimmed());
}

QString Sim_server::script()
{
    return QStringLiteral(ZEB_SIM_SERVE);
}

Sim_server::~Sim_server()
{
    // This runs before dir is destroyed, so the folder still exists while the script stops the
    // server.
    if (!pid.isEmpty())
        QProcess::execute(QStringLiteral(ZEB_SIM_SERVE), { QStringLiteral("stop"), pid });
}

bool Sim_server::set_faults(const QByteArray &text)
{
    QSaveFile file(dir.filePath(QStringLiteral("faults")));
    // A short write or a failed commit leaves the previous fault file in place.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

Http_batch::Http_batch(const QString &host, const QList<QByteArray> &targets)
    : raw(targets.size())
    , done(targets.size(), false)
    , open(targets.size())
{
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    const QString name = host.left(colon);
    const quint16 port = host.mid(colon + 1).toUShort();
    for (int i = 0; i < targets.size(); ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket *socket = sockets.back().get();
        const QByteArray request = "GET " + targets[i] + " HTTP/1.0\r\nHost: " + host.toLatin1()
            + "\r\nConnection: close\r\n\r\n";
        QObject::connect(
            socket, &QTcpSocket::connected, socket, [socket, request] { socket->write(request); });
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
            [this, socket, i] { raw[i] += socket->readAll(); });
        auto finish = [this, socket, i] {
            // An error and a disconnect can both end one socket; counting it twice would bring
            // open to 0 too early.
            if (done[i])
                return;
            raw[i] += socket->readAll();
            done[i] = true;
            --open;
        };
        QObject::connect(socket, &QTcpSocket::disconnected, socket, finish);
        QObject::connect(socket, &QAbstractSocket::errorOccurred, socket,
            [socket, finish](QAbstractSocket::SocketError) {
                // A refused connection never emits disconnected, so it ends here; a close by the
                // server is still being wound up at this point and ends through disconnected.
                if (socket->state() == QAbstractSocket::UnconnectedState)
                    finish();
            });
        socket->connectToHost(name, port);
    }
}

Http_batch::~Http_batch()
{
    for (auto &socket : sockets) {
        // Drops the signal connections first: the lambdas use raw and done, which are destroyed
        // before sockets.
        socket->disconnect();
        socket->abort();
    }
}

bool Http_batch::wait(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (open > 0 && clock.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return open == 0;
}

Http_reply Http_batch::reply(int i) const
{
    Http_reply reply;
    const QByteArray &text = raw[i];
    const int end = text.indexOf("\r\n\r\n");
    const int blank = text.indexOf(' ');
    // "HTTP/1.0 200 OK" has its first blank at 8, so the three characters from 9 give 200.
    if (text.startsWith("HTTP/1.") && blank > 0)
        reply.status = text.mid(blank + 1, 3).toInt();
    reply.body = end < 0 ? QByteArray() : text.mid(end + 4);
    reply.complete = done[i] && end >= 0;
    return reply;
}

Http_reply http_get(const QString &host, const QByteArray &target, int ms)
{
    Http_batch batch(host, { target });
    batch.wait(ms);
    return batch.reply(0);
}

QList<QByteArray> body_lines(const QByteArray &body)
{
    QList<QByteArray> lines = body.split('\n');
    // "a\nb\n" splits into "a", "b" and ""; an empty body gives one empty piece and so no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
