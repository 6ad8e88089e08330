#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

// The simulator served by lighttpd through the serve script, in a folder of this test's own, on
// a free port of 127.0.0.1. The destructor stops it, so a failed check that leaves the test
// function stops it as well; should the test die, serve's watch on this process stops it.
struct Sim_options
{
    double time_scale = 1;
    std::optional<double> longitude; // degrees east; the simulator's own default otherwise
    // Levels 1 to 4; the third shows that a password keeps its '+' and takes a blank.
    QByteArray passwords = "guest:1;sender:2;a+b c:3;pointer:4";
};

class Sim_server
{
public:
    explicit Sim_server(const Sim_options &options = Sim_options());
    ~Sim_server();
    Sim_server(const Sim_server &) = delete;
    Sim_server &operator=(const Sim_server &) = delete;

    bool running() const { return !address.isEmpty(); }
    QString error() const { return failure; }
    QString host() const { return address; } // 127.0.0.1:PORT
    QString state_path() const { return dir.filePath(QStringLiteral("state")); }

    // Replaces the fault file at once, so that no request reads half of it.
    bool set_faults(const QByteArray &text);

    // The serve script of the build tree.
    static QString script();

private:
    QTemporaryDir dir;
    QString address;
    QString pid;
    QString failure;
};

struct Http_reply
{
    bool complete = false; // the server sent all of it and closed the connection
    int status = -1;
    QByteArray body;
};

// HTTP/1.0 GET requests sent all at once on connections of their own, each answered in full
// before the server closes it: what the application's requests look like to the server.
class Http_batch
{
public:
    Http_batch(const QString &host, const QList<QByteArray> &targets);
    ~Http_batch();

    // Runs the event loop until every reply is complete or ms have passed; true when complete.
    bool wait(int ms);
    Http_reply reply(int i) const;
    int size() const { return static_cast<int>(raw.size()); }

private:
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    QVector<QByteArray> raw;
    QVector<bool> done;
    int open = 0;
};

Http_reply http_get(const QString &host, const QByteArray &target, int ms = 15000);

// The body's lines without their line feeds (the last line's end is not a line of its own).
QList<QByteArray> body_lines(const QByteArray &body);
