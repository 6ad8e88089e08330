#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A stand-in for the control service's web server, on 127.0.0.1 at a port of its own choosing.
// It records the path and the raw (still encoded) query of every request, and answers each path
// with a scripted answer: a body with any status line and headers, after a delay, trickled byte
// by byte, cut off in the middle, endless, or not at all. One-off answers queued for a path go
// first; then the path's standing answer; an unknown path gets 404.
//
// The toolkit sends a GET once more when the connection closes before it has taken the answer
// (under load it may still be busy writing the request when the answer and the close arrive).
// Such a repeat must not eat the next poll's scripted answer: a request that is the same as the
// last one that took a one-off answer, arriving while no other one-off answer waits for that
// path, gets that answer again (twice at most, as often as the toolkit tries). And so that the
// close rarely comes first, a whole answer leaves the closing to the client (the answer says
// "Connection: close"), with a fallback of one second.
class Fake_tcs : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        enum class Mode {
            whole, // status line, headers, body, close
            hang, // read the request and never answer
            trickle, // headers, then one byte of the body every trickle_ms
            cut, // announce more than the body, send the body, close
            stream, // stream_bytes of filler, without announcing a length unless announce is set
            chunked, // the body in one chunk, and a Content-Length 1000 bytes longer besides
        };
        Mode mode = Mode::whole;
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        int delay_ms = 0; // before anything is sent
        int trickle_ms = 0;
        qint64 stream_bytes = 0;
        bool announce = true; // send Content-Length (for stream: of stream_bytes)
        QByteArray headers; // further header lines, each ending in "\r\n"
    };

    static Answer ok(const QByteArray &body);
    static Answer status(int code, const QByteArray &reason, const QByteArray &body = {});
    static Answer hang();
    static Answer trickle(const QByteArray &body, int ms_per_byte);
    static Answer cut(const QByteArray &body);
    static Answer chunked_short(const QByteArray &body);
    static Answer stream(qint64 bytes, bool announce_length);
    static Answer delayed(Answer answer, int ms);
    static Answer with_header(Answer answer, const QByteArray &name, const QByteArray &value);

    struct Request
    {
        QString path;
        QByteArray query; // as it came over the wire, empty when the URL had none
        bool has_query = false; // a '?' was present
        QByteArray head; // the request line and headers, as sent
        bool repeated = false; // answered as the request before it (see above)
    };

    explicit Fake_tcs(QObject *parent = nullptr);
    ~Fake_tcs() override;

    bool start(); // listens on 127.0.0.1, ephemeral port
    // A service that goes away and comes back on the same port: connections are refused between.
    void stop_listening();
    bool listen_again();
    quint16 port() const;
    QString host() const; // "127.0.0.1:<port>", as the web-host field takes it

    void answer(const QString &path, const Answer &answer); // standing answer
    void answer_once(const QString &path, const Answer &answer); // next request only

    QList<Request> requests() const { return received; }
    QList<Request> requests(const QString &path) const;
    int count(const QString &path) const { return requests(path).size(); }
    int repeats() const;
    void clear_requests() { received.clear(); }

signals:
    void request_received(const QString &path);

private:
    void accept_connection();
    void read_request(QTcpSocket *socket);
    void send_answer(QTcpSocket *socket, const Answer &answer);
    void feed_stream(QTcpSocket *socket);

    QTcpServer server;
    quint16 last_port = 0;
    QList<Request> received;
    QHash<QString, Answer> standing;
    QHash<QString, QQueue<Answer>> once;
    struct Last_once
    {
        QByteArray target; // path and query
        Answer answer;
        int repeats_left = 0;
    };
    QHash<QString, Last_once> last_once;
};
