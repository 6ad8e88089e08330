/*
 * Serves scripted HTTP answers from the test's own event loop. Each new connection is read until
 * its request head is complete; read_request() then picks an answer for the path, records the
 * request and hands the answer to send_answer(), at once or after a delay. The answer's mode
 * decides how the bytes go out and who closes the connection. Nothing blocks, so the owner's
 * thread must run its event loop for requests to be served.
 */
#include "tests/common/fake_tcs.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

// Names of dynamic properties: what belongs to one connection is kept on its socket and goes away
// with it.
const char socket_buffer[] = "fake_tcs_buffer";
const char stream_left[] = "fake_tcs_stream_left";

// A negative length leaves Content-Length out, so the client can tell the end of the body only by
// the close.
QByteArray head(const Fake_tcs::Answer &answer, qint64 length)
{
    QByteArray h = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason + "\r\n";
    h += "Content-Type: text/plain\r\nConnection: close\r\n" + answer.headers;
    if (length >= 0)
        h += "Content-Length: " + QByteArray::number(length) + "\r\n";
    return h + "\r\n";
}

} // namespace

Fake_tcs::Answer Fake_tcs::ok(const QByteArray &body)
{
    Answer a;
    a.body = body;
    return a;
}

Fake_tcs::Answer Fake_tcs::status(int code, const QByteArray &reason, const QByteArray &body)
{
    Answer a;
    a.status = code;
    a.reason = reason;
    a.body = body;
    return a;
}

Fake_tcs::Answer Fake_tcs::hang()
{
    Answer a;
    a.mode = Answer::Mode::hang;
    return a;
}

Fake_tcs::Answer Fake_tcs::trickle(const QByteArray &body, int ms_per_byte)
{
    Answer a;
    a.mode = Answer::Mode::trickle;
    a.body = body;
    a.trickle_ms = ms_per_byte;
    return a;
}

Fake_tcs::Answer Fake_tcs::cut(const QByteArray &body)
{
    Answer a;
    a.mode = Answer::Mode::cut;
    a.body = body;
    return a;
}

Fake_tcs::Answer Fake_tcs::chunked_short(const QByteArray &body)
{
    Answer a;
    a.mode = Answer::Mode::chunked;
    a.body = body;
    return a;
}

Fake_tcs::Answer Fake_tcs::stream(qint64 bytes, bool announce_length)
{
    Answer a;
    a.mode = Answer::Mode::stream;
    a.stream_bytes = bytes;
    a.announce = announce_length;
    return a;
}

Fake_tcs::Answer Fake_tcs::delayed(Answer answer, int ms)
{
    answer.delay_ms = ms;
    return answer;
}

Fake_tcs::Answer Fake_tcs::with_header(
    Answer answer, const QByteArray &name, const QByteArray &value)
{
    answer.headers += name + ": " + value + "\r\n";
    return answer;
}

int Fake_tcs::repeats() const
{
    int n = 0;
    for (const Request &r : received)
        n += r.repeated;
    return n;
}

Fake_tcs::Fake_tcs(QObject *parent)
    : QObject(parent)
{
    connect(&server, &QTcpServer::newConnection, this, &Fake_tcs::accept_connection);
}

Fake_tcs::~Fake_tcs()
{
    server.close();
}

bool Fake_tcs::start()
{
    return server.listen(QHostAddress::LocalHost, 0);
}

void Fake_tcs::stop_listening()
{
    // Must come before close(): a server that is not listening reports port 0, and listen_again()
    // and port() need the old one.
    last_port = server.serverPort();
    server.close();
}

bool Fake_tcs::listen_again()
{
    return server.listen(QHostAddress::LocalHost, last_port);
}

quint16 Fake_tcs::port() const
{
    return server.isListening() ? server.serverPort() : last_port;
}

QString Fake_tcs::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void Fake_tcs::answer(const QString &path, const Answer &answer)
{
    standing.insert(path, answer);
}

void Fake_tcs::answer_once(const QString &path, const Answer &answer)
{
    once[path].enqueue(answer);
}

QList<Fake_tcs::Request> Fake_tcs::requests(const QString &path) const
{
    QList<Request> matching;
    for (const Request &r : received) {
        if (r.path == path)
            matching << r;
    }
    return matching;
}

void Fake_tcs::accept_connection()
{
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read_request(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void Fake_tcs::read_request(QTcpSocket *socket)
{
    // A request may arrive in several pieces, so the bytes are gathered until the blank line that
    // ends the headers.
    QByteArray buffer = socket->property(socket_buffer).toByteArray() + socket->readAll();
    socket->setProperty(socket_buffer, buffer);
    const int end = buffer.indexOf("\r\n\r\n");
    // One answer per connection: bytes that arrive after the first complete head are gathered but
    // start nothing.
    if (end < 0 || socket->property("fake_tcs_seen").toBool())
        return;
    socket->setProperty("fake_tcs_seen", true);

    // "GET /path?query HTTP/1.1"
    const QList<QByteArray> words = buffer.left(buffer.indexOf("\r\n")).split(' ');
    // "/a?b=1" gives path "/a" and query "b=1"; "/a?" gives an empty query too, but has_query
    // tells it from "/a".
    const QByteArray target = words.size() > 1 ? words.at(1) : QByteArray();
    const int mark = target.indexOf('?');
    Request request;
    request.path = QString::fromLatin1(mark < 0 ? target : target.left(mark));
    request.has_query = mark >= 0;
    request.query = mark < 0 ? QByteArray() : target.mid(mark + 1);
    request.head = buffer.left(end + 4);

    Answer answer;
    // A path seen for the first time gets an entry with repeats_left 0, so it cannot pass for a
    // repeat.
    Last_once &last = last_once[request.path];
    if (!once.value(request.path).isEmpty()) {
        answer = once[request.path].dequeue();
        // After one queued answer, the same target can get it twice more (2 to 1, 1 to 0); the
        // fourth request falls through to the standing answer or 404. Another query on the path
        // also falls through, but leaves the count as it is.
        last = { target, answer, 2 };
    } else if (last.repeats_left > 0 && last.target == target) {
        answer = last.answer;
        --last.repeats_left;
        request.repeated = true;
    } else if (standing.contains(request.path)) {
        answer = standing.value(request.path);
    } else {
        answer = status(404, "Not Found");
    }
    // Recorded and announced before anything is sent, so hanging and delayed requests count too.
    // The answer is already chosen: one queued by a directly connected slot serves a later
    // request.
    received << request;
    emit request_received(request.path);

    if (answer.delay_ms > 0) {
        // The client may hang up during the delay, and the socket then deletes itself; the guard
        // turns null and the answer is dropped.
        QPointer<QTcpSocket> guarded(socket);
        // Precise, so that an answer comes when asked: a coarse timer may be a twentieth late,
        // which past a time-out that the test sets just beyond it is the difference it tests.
        QTimer::singleShot(answer.delay_ms, Qt::PreciseTimer, this, [this, guarded, answer] {
            if (guarded)
                send_answer(guarded, answer);
        });
    } else {
        send_answer(socket, answer);
    }
}

void Fake_tcs::send_answer(QTcpSocket *socket, const Answer &answer)
{
    switch (answer.mode) {
    case Answer::Mode::hang:
        return;
    case Answer::Mode::whole: {
        socket->write(head(answer, answer.body.size()) + answer.body);
        // The client closes once it has the answer; closing first may have it send again. The
        // fallback goes with the socket, so that nothing piles up over a long run.
        auto *fallback = new QTimer(socket);
        fallback->setSingleShot(true);
        connect(fallback, &QTimer::timeout, socket, &QTcpSocket::disconnectFromHost);
        fallback->start(1000);
        return;
    }
    case Answer::Mode::cut:
        // A body of 200 bytes is announced as 1200, so the close comes 1000 bytes early for the
        // client. disconnectFromHost() still sends what is waiting to be written before it closes.
        socket->write(head(answer, answer.body.size() + 1000) + answer.body);
        socket->disconnectFromHost();
        return;
    case Answer::Mode::chunked: {
        // Whole by its chunks, short by its length: the toolkit reads the chunks and reports
        // no error, as it once did for a reply cut short.
        Answer headed = with_header(answer, "Transfer-Encoding", "chunked");
        socket->write(head(headed, answer.body.size() + 1000));
        // The chunk size goes out in hexadecimal, 26 bytes as "1a"; the chunk of size 0 ends the
        // body.
        socket->write(
            QByteArray::number(answer.body.size(), 16) + "\r\n" + answer.body + "\r\n0\r\n\r\n");
        auto *fallback = new QTimer(socket);
        fallback->setSingleShot(true);
        connect(fallback, &QTimer::timeout, socket, &QTcpSocket::disconnectFromHost);
        fallback->start(1000);
        return;
    }
    case Answer::Mode::trickle: {
        socket->write(head(answer, answer.body.size()));
        auto *tick = new QTimer(socket);
        auto sent = std::make_shared<int>(0);
        // The first byte waits one interval and the close takes a tick of its own: 3 bytes at 100
        // ms go out at about 100, 200 and 300 ms, and the close follows at 400.
        connect(tick, &QTimer::timeout, socket, [socket, tick, sent, body = answer.body] {
            if (*sent >= body.size()) {
                tick->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        tick->start(answer.trickle_ms);
        return;
    }
    case Answer::Mode::stream:
        socket->write(head(answer, answer.announce ? answer.stream_bytes : -1));
        socket->setProperty(stream_left, answer.stream_bytes);
        // Each report of written bytes tops the buffer up again; the direct call below is needed
        // to set this going.
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { feed_stream(socket); });
        feed_stream(socket);
        return;
    }
}

void Fake_tcs::feed_stream(QTcpSocket *socket)
{
    // Written as the client takes it, so that a huge answer never sits in memory here.
    qint64 left = socket->property(stream_left).toLongLong();
    while (left > 0 && socket->bytesToWrite() < 64 * 1024
        && socket->state() == QAbstractSocket::ConnectedState) {
        // The loop adds a chunk only while less than 64 KiB waits, so at most 80 KiB is ever
        // pending. The last chunk is whatever remains: 40 KiB goes as 16, 16 and 8.
        const qint64 chunk = qMin<qint64>(left, 16 * 1024);
        socket->write(QByteArray(static_cast<int>(chunk), 'x'));
        left -= chunk;
    }
    // The remainder must be stored for the next call, which starts from it; the close follows only
    // when all of it has been handed to the socket.
    socket->setProperty(stream_left, left);
    if (left == 0)
        socket->disconnectFromHost();
}
