#include "telescope/error_text.h"

#include "telescope/query.h"
#include "telescope/state_display.h"

#include <algorithm>

#include <QCoreApplication>
#include <QList>
#include <QStringList>

namespace {

const char context[] = "ZEB_Obj_List";
const char http_error[] = QT_TRANSLATE_NOOP("ZEB_Obj_List", "%1 — HTTP error");

// The toolkit's numbers (QNetworkReply::NetworkError), as this file may know them without the
// network module.
enum Toolkit_code {
    connection_refused = 1,
    host_not_found = 3,
    timeout = 4,
    ssl_failed = 6,
    temporary_failure = 7,
    session_failed = 8,
    background_failed = 9,
    unknown_network = 99,
    first_proxy = 101,
    last_proxy = 199,
    first_content = 201,
    last_server = 499,
};

// The fault in a word, as the log writes it and the observer reads it translated.
const char *fault_word(int code, int http_status)
{
    switch (code) {
    case net_code::remote_closed:
        return QT_TRANSLATE_NOOP("ZEB_Obj_List", "connection closed");
    case connection_refused:
        return QT_TRANSLATE_NOOP("ZEB_Obj_List", "connection refused");
    case host_not_found:
        return QT_TRANSLATE_NOOP("ZEB_Obj_List", "host not found");
    case timeout:
    case net_code::canceled:
        return QT_TRANSLATE_NOOP("ZEB_Obj_List", "time-out");
    case ssl_failed:
        return QT_TRANSLATE_NOOP("ZEB_Obj_List", "TLS failure");
    case temporary_failure:
    case session_failed:
    case background_failed:
    case unknown_network:
        return QT_TRANSLATE_NOOP("ZEB_Obj_List", "network failure");
    default:
        break;
    }
    if (code >= first_proxy && code <= last_proxy)
        return QT_TRANSLATE_NOOP("ZEB_Obj_List", "proxy error");
    if (code >= first_content && code <= last_server && http_status > 0)
        return QT_TRANSLATE_NOOP("ZEB_Obj_List", "HTTP %1");
    return QT_TRANSLATE_NOOP("ZEB_Obj_List", "network error");
}

// The word with its HTTP status, in English or translated.
QString fault_text(int code, int http_status, bool translated)
{
    const char *word = fault_word(code, http_status);
    QString text
        = translated ? QCoreApplication::translate(context, word) : QString::fromLatin1(word);
    if (text.contains(QLatin1String("%1")))
        text = text.arg(http_status);
    return text;
}

// The forms in which the toolkit writes a URL into its error strings.
QString without_urls(QString text, const QUrl &url)
{
    const QString safe = shown_url(url);
    // (QUrl refuses to rebuild a whole URL fully decoded, so that form cannot occur.)
    const QString forms[] = { url.toString(QUrl::PrettyDecoded), url.toString(QUrl::FullyEncoded),
        url.toString(QUrl::PrettyDecoded | QUrl::RemovePassword), url.toDisplayString() };
    for (const QString &whole : forms) {
        if (!whole.isEmpty() && whole != safe)
            text.replace(whole, safe);
    }
    return text;
}

struct Texts
{
    QString log;
    QString shown;
};

// All at once, so that a '%1' inside an argument (the service's text) stays as it is.
QString filled(const QString &text, const QStringList &args)
{
    switch (args.size()) {
    case 1:
        return text.arg(args.at(0));
    case 2:
        return text.arg(args.at(0), args.at(1));
    case 3:
        return text.arg(args.at(0), args.at(1), args.at(2));
    default:
        return text;
    }
}

// A fixed text with its arguments, once as written for the logs and once translated.
Texts both(const char *source, const QStringList &log_args, const QStringList &shown_args)
{
    return { filled(QString::fromLatin1(source), log_args),
        filled(QCoreApplication::translate(context, source), shown_args) };
}

} // namespace

Error_kind classify_error(int code, Reply_fault fault)
{
    switch (fault) {
    case Reply_fault::timed_out:
        return Error_kind::timed_out;
    case Reply_fault::too_large:
        return Error_kind::too_large;
    case Reply_fault::encoded:
        return Error_kind::encoded;
    case Reply_fault::none:
        break;
    }
    return code == net_code::canceled ? Error_kind::timed_out : Error_kind::network;
}

QString shown_url(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}

namespace {

bool word_char(QChar c)
{
    return c.isLetterOrNumber();
}

// Whether needle stands in text as a whole token: not glued to a letter or digit on a side where
// the needle itself begins or ends with one. A password "ing" is no secret in "Tracking", while
// "-x" in "a-x" is.
bool holds_token(const QString &text, const QString &needle)
{
    if (needle.isEmpty())
        return false;
    const bool word_start = word_char(needle.front());
    const bool word_end = word_char(needle.back());
    for (int at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
        const int after = at + needle.size();
        const bool open_before = !word_start || at == 0 || !word_char(text.at(at - 1));
        const bool open_after = !word_end || after == text.size() || !word_char(text.at(after));
        if (open_before && open_after)
            return true;
    }
    return false;
}

// "&amp;", "&lt;", "&#126;", "&#x7E;" and the like as their characters.
QString html_unescaped(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const struct
    {
        const char *name;
        char32_t code;
    } named[] = { { "amp", '&' }, { "lt", '<' }, { "gt", '>' }, { "quot", '"' }, { "apos", '\'' },
        { "nbsp", 0xa0 } };
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const int semi = text.at(i) == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i) : -1;
        if (semi < 0 || semi - i > 10) {
            out += text.at(i);
            continue;
        }
        const QString name = text.mid(i + 1, semi - i - 1);
        char32_t code = 0;
        bool ok = false;
        if (name.startsWith(QLatin1Char('#'))) {
            const bool hex = name.size() > 1 && (name.at(1) == 'x' || name.at(1) == 'X');
            code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            ok = ok && code > 0 && code <= 0x10ffff;
        } else {
            for (const auto &entry : named) {
                if (name == QLatin1String(entry.name)) {
                    code = entry.code;
                    ok = true;
                }
            }
        }
        if (!ok) {
            out += text.at(i);
            continue;
        }
        out += QString::fromUcs4(&code, 1);
        i = semi;
    }
    return out;
}

QString percent_decoded(const QString &text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

// The text as a form decoder reads it: '+' for a blank, then the percent escapes.
QString form_decoded(const QString &text)
{
    return percent_decoded(QString(text).replace(QLatin1Char('+'), QLatin1Char(' ')));
}

// UTF-8 that the toolkit took for Latin-1 (as it does with a reason phrase), read again as UTF-8.
QString utf8_reread(const QString &text)
{
    bool high = false;
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return QString();
        high = high || c.unicode() > 0x7f;
    }
    if (!high)
        return QString();
    return QString::fromUtf8(text.toLatin1());
}

} // namespace

bool holds_password(const QString &text, const QString &passwd)
{
    if (passwd.isEmpty() || text.isEmpty())
        return false;
    // A mode word is what the state label is for: withholding "Tracking" for a password "ing"
    // would hide the state and tell onlookers the password.
    if (!mode_label_colors(text.trimmed()).text.isNull())
        return false;
    // Every way a service may have echoed the password: as received, decoded as a URL, as a
    // form, from HTML, and UTF-8 bytes shown as Latin-1; decoding the text covers the encodings
    // in upper and lower case, with and without the unreserved characters escaped.
    QStringList readings { text, percent_decoded(text), form_decoded(text) };
    for (int i = 0, n = readings.size(); i < n; ++i)
        readings << html_unescaped(readings.at(i));
    for (int i = 0, n = readings.size(); i < n; ++i) {
        const QString again = utf8_reread(readings.at(i));
        if (!again.isEmpty())
            readings << again << percent_decoded(again) << form_decoded(again);
    }
    // The password as a service that decodes the query as a form reads what we send: the '+'
    // that goes out unencoded is a blank there ("open+sesame" comes back as "open sesame").
    const QString as_read
        = form_decoded(QString::fromLatin1(encode_query({ { QString(), passwd } }).mid(1)));
    for (const QString &reading : qAsConst(readings)) {
        if (holds_token(reading, passwd) || (as_read != passwd && holds_token(reading, as_read)))
            return true;
    }
    // A form of the password that no decoding above gives back, such as the password's UTF-8
    // shown as Latin-1 inside a text that also holds real non-Latin-1 characters.
    const QString latin1_form = QString::fromLatin1(passwd.toUtf8());
    return latin1_form != passwd && holds_token(text, latin1_form);
}

QString withheld_notice(bool translated)
{
    static const char notice[]
        = QT_TRANSLATE_NOOP("ZEB_Obj_List", "(reply text withheld: it contains the password)");
    return translated ? QCoreApplication::translate(context, notice) : QString::fromLatin1(notice);
}

QString service_text(const QString &text, const QString &passwd, bool translated)
{
    return holds_password(text, passwd) ? withheld_notice(translated) : text;
}

Error_report describe_network_error(const Error_facts &f)
{
    const QString url = shown_url(f.url);
    // The log names the fault by a word and the HTTP status, never by the toolkit's number.
    QString word = fault_text(f.code, f.http_status, false);
    Texts texts;
    switch (f.kind) {
    case Error_kind::timed_out:
        word = fault_text(timeout, 0, false);
        texts = both(QT_TRANSLATE_NOOP("ZEB_Obj_List", "Request timed out: %1"), { url }, { url });
        break;
    case Error_kind::too_large:
        word = QStringLiteral("reply too large");
        texts = both(QT_TRANSLATE_NOOP("ZEB_Obj_List", "Reply too large (over 1 MiB): %1"), { url },
            { url });
        break;
    case Error_kind::encoded: {
        const QString coding = QString::fromLatin1(f.content_encoding);
        word = QStringLiteral("compressed reply");
        texts = both(QT_TRANSLATE_NOOP("ZEB_Obj_List", "Compressed reply (%1) refused: %2"),
            { service_text(coding, f.passwd, false), url },
            { service_text(coding, f.passwd, true), url });
        break;
    }
    case Error_kind::truncated:
        // What the toolkit says when it notices a reply cut off.
        word = fault_text(net_code::remote_closed, 0, false);
        texts = both(QT_TRANSLATE_NOOP("ZEB_Obj_List", "Connection closed"), {}, {});
        break;
    case Error_kind::status: {
        word = QStringLiteral("HTTP %1").arg(f.http_status);
        const QString status = QString::number(f.http_status);
        texts = both(QT_TRANSLATE_NOOP("ZEB_Obj_List", "Server replied %1 %2: %3"),
            { status, service_text(f.reason, f.passwd, false), url },
            { status, service_text(f.reason, f.passwd, true), url });
        break;
    }
    case Error_kind::network: {
        // The URL goes first, so that the reason phrase is all that may still carry the
        // password; it is withheld as a whole.
        const QString text = without_urls(f.toolkit_text, f.url);
        texts.log = texts.shown = text;
        if (!f.reason.isEmpty() && holds_password(f.reason, f.passwd)) {
            texts.log = QString(text).replace(f.reason, withheld_notice(false));
            texts.shown = QString(text).replace(f.reason, withheld_notice(true));
        }
        // What this program says, in the observer's language, then the toolkit's own detail,
        // which only the toolkit's catalogue could translate.
        QString said = fault_text(f.code, f.http_status, true);
        said.replace(0, 1, said.at(0).toUpper());
        texts.shown = said + QStringLiteral(": ") + texts.shown;
        break;
    }
    }
    Error_report report;
    report.log_line = QStringLiteral("ZEB read error ") + word + QStringLiteral(": ") + texts.log;
    report.status = texts.shown;
    report.box_title = QCoreApplication::translate(context, http_error).arg(f.web_host);
    report.box_text = texts.shown;
    return report;
}

QPoint place_beside(const QRect &window, const QSize &box, const QRect &screen)
{
    constexpr int gap = 8;
    const QPoint right(window.right() + 1 + gap, window.top());
    if (screen.isEmpty())
        return right;
    const QPoint candidates[] = { right, QPoint(window.left() - gap - box.width(), window.top()),
        QPoint(window.left(), window.bottom() + 1 + gap),
        QPoint(window.left(), window.top() - gap - box.height()) };
    const auto on_screen = [&](QPoint at) {
        // Kept on the screen, as near the spot as the screen allows.
        at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - box.width())));
        at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - box.height())));
        return at;
    };
    for (const QPoint at : candidates) {
        const QPoint kept = on_screen(at);
        if (!QRect(kept, box).intersects(window))
            return kept;
    }
    // No room beside it: the corner of the screen farthest from the window's buttons (its lower
    // part), which covers at most the top of the form.
    return on_screen(QPoint(screen.right() + 1 - box.width(), screen.top()));
}
