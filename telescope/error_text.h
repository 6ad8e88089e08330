#pragma once

// What the observer and the logs are told when a request fails, built so that it cannot carry
// the password: URLs are shown without their query, user info and fragment, and a piece of text
// that the service sent is withheld whole when the password stands in it. Nothing is masked
// inside a fixed text: with a password of three letters a gap in "Request timed ***" would
// tell it.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>

// Why a reply ended before its time, decided by the guard that watches it.
enum class Reply_fault { none, timed_out, too_large, encoded };

// The toolkit's numbers (QNetworkReply::NetworkError) of the errors that the rules tell apart;
// kept here as plain numbers so that these rules need no network module.
namespace net_code {
constexpr int none = 0;
constexpr int remote_closed = 2;
constexpr int canceled = 5;
} // namespace net_code

enum class Error_kind {
    network, // the toolkit's own error
    timed_out, // past the deadline, or silent past the transfer time-out
    too_large, // over 1 MiB
    encoded, // compressed, although the request asked for none
    truncated, // ended before its announced length, though the toolkit saw no error
    status, // a status other than 200, though the toolkit saw no error
};

// The transfer time-out ends a reply as a cancel, the same code as an abort; we abort only for a
// fault we record, so a cancel without a recorded fault is the transfer time-out.
Error_kind classify_error(int code, Reply_fault fault);

// The request URL as it may be shown: no query (the password travels there), no user info, no
// fragment; the path stays whole.
QString shown_url(const QUrl &url);

// Whether the password stands in a text as a whole token (not glued to letters or digits), as
// typed or in any form a service may echo it: percent-encoded in either case, form-encoded,
// HTML-escaped, or its UTF-8 read as Latin-1; and as a service that decodes the query as a form
// reads it ('+' a blank). A known mode word is never taken for it.
bool holds_password(const QString &text, const QString &passwd);

// "(reply text withheld: it contains the password)", translated or not.
QString withheld_notice(bool translated);

// A piece of text from the service as it may be shown or written: unchanged, or the notice.
QString service_text(const QString &text, const QString &passwd, bool translated = true);

struct Error_facts
{
    bool command_channel = false;
    Error_kind kind = Error_kind::network;
    int code = net_code::none; // the toolkit's error code, none when it saw no error
    QString toolkit_text; // the toolkit's error string, which may name the whole URL
    QUrl url; // of the request, query and all
    int http_status = 0;
    QString reason; // the status line's reason phrase, from the service
    QByteArray content_encoding; // from the service
    QString web_host;
    QString passwd;
};

// What one failed request writes and shows; the log line has no newline.
struct Error_report
{
    QString log_line;
    QString status;
    QString box_title;
    QString box_text;
};

Error_report describe_network_error(const Error_facts &facts);

// Where the error box goes: beside the window (right, else left, else below, else above), never
// over it while the screen has the room, and on the screen. window and box are frame sizes; an
// empty screen places it to the right.
QPoint place_beside(const QRect &window, const QSize &box, const QRect &screen);
