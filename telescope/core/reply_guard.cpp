#include "telescope/core/reply_guard.h"

#include "telescope/replies.h"

#include <QNetworkReply>

Reply_guard::Reply_guard(QNetworkReply *reply, int deadline_ms, int silence_ms, qint64 max_bytes)
    : QObject(reply)
    , reply(reply)
    , max_bytes(max_bytes)
    , silence_ms(silence_ms)
{
    setObjectName(QStringLiteral("reply_guard"));
    // Precise: a coarse timer may fire up to a twentieth early, and the manual promises the
    // observer a silence of 10 s, not 9.5.
    for (QTimer *timer : { &deadline, &silence }) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this] { end(Reply_fault::timed_out); });
        // Once the reply has failed on its own, its error box may stay open for longer than the
        // deadline; aborting it then would report it a second time.
        connect(reply, &QNetworkReply::errorOccurred, timer, &QTimer::stop);
        connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    }
    connect(reply, &QNetworkReply::metaDataChanged, this, &Reply_guard::check_head);
    connect(reply, &QNetworkReply::readyRead, this, &Reply_guard::read_available);
    if (!reply->isFinished()) {
        deadline.start(deadline_ms);
        if (silence_ms > 0)
            silence.start(silence_ms);
    }
}

void Reply_guard::heard()
{
    if (silence_ms > 0 && silence.isActive())
        silence.start(silence_ms);
}

Reply_guard *Reply_guard::of(const QNetworkReply *reply)
{
    return reply
        ? reply->findChild<Reply_guard *>(QStringLiteral("reply_guard"), Qt::FindDirectChildrenOnly)
        : nullptr;
}

QByteArray Reply_guard::take_body()
{
    if (reply_fault == Reply_fault::none)
        read_available();
    QByteArray all;
    all.swap(body);
    return all;
}

void Reply_guard::check_head()
{
    heard();
    if (!encoding_acceptable(reply->rawHeader("Content-Encoding"))) {
        end(Reply_fault::encoded);
        return;
    }
    bool known = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && length > max_bytes)
        end(Reply_fault::too_large);
}

void Reply_guard::read_available()
{
    if (reply_fault != Reply_fault::none || !reply->isOpen())
        return;
    heard();
    const QByteArray data = reply->read(max_bytes + 1 - body.size());
    // Only a 200 reply is ever read; the body of any other is taken from the reply and dropped.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return;
    body += data;
    if (body.size() > max_bytes)
        end(Reply_fault::too_large);
}

void Reply_guard::end(Reply_fault why)
{
    if (reply_fault != Reply_fault::none || reply->isFinished())
        return;
    reply_fault = why;
    deadline.stop();
    silence.stop();
    body.clear();
    reply->abort();
}
