#include "telescope/reply_guard.h"

#include "telescope/replies.h"

#include <QNetworkReply>

Reply_guard::Reply_guard(QNetworkReply *reply, int deadline_ms, qint64 max_bytes)
    : QObject(reply)
    , reply(reply)
    , max_bytes(max_bytes)
{
    setObjectName(QStringLiteral("reply_guard"));
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] { end(Reply_fault::timed_out); });
    connect(reply, &QNetworkReply::metaDataChanged, this, &Reply_guard::check_head);
    connect(reply, &QNetworkReply::readyRead, this, &Reply_guard::read_available);
    // Once the reply has failed on its own, its error box may stay open for longer than the
    // deadline; aborting it then would report it a second time.
    connect(reply, &QNetworkReply::errorOccurred, &deadline, &QTimer::stop);
    connect(reply, &QNetworkReply::finished, &deadline, &QTimer::stop);
    if (!reply->isFinished())
        deadline.start(deadline_ms);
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
    body.clear();
    reply->abort();
}
