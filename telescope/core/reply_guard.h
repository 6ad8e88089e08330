#pragma once

#include "telescope/error_text.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QNetworkReply;

// Watches one reply from its start: ends it when it runs past its deadline, stays silent too long,
// grows beyond a size no state or command reply ever has, or comes compressed (the request asks for
// no compression, and inflating would defeat the size cap), and remembers why, since an aborted
// reply looks like any cancelled one. It also keeps what the reply delivered, because the size
// check has to read the data as it comes and an aborted reply's data is gone. The guard is a child
// of its reply and goes with it.
class Reply_guard : public QObject
{
    Q_OBJECT

public:
    // silence_ms: the longest wait for the first or the next bytes (0: none).
    Reply_guard(QNetworkReply *reply, int deadline_ms, int silence_ms, qint64 max_bytes);

    static Reply_guard *of(const QNetworkReply *reply);

    Reply_fault fault() const { return reply_fault; }
    // Everything the reply delivered, including what it still holds.
    QByteArray take_body();

private:
    void check_head();
    void read_available();
    void end(Reply_fault why);
    void heard();

    QNetworkReply *reply;
    qint64 max_bytes;
    QByteArray body;
    int silence_ms;
    QTimer deadline;
    QTimer silence;
    Reply_fault reply_fault = Reply_fault::none;
};
