/*
 * Holds the rules between the form, the control service and the display: form texts become query
 * items and then a URL, and reply bytes become readings. Further functions derive the poll
 * interval, label colours, permitted buttons and printable error text from such values. The
 * functions share no mutable state; what must last between replies, such as the interval and the
 * shown mode, is passed in by the caller. Refusals and missing lines are reported in the returned
 * structures, not by exceptions.
 */
#include "telescope/protocol.h"

#include "objects/coordinate_forms.h"

#include <QRegExp>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

const QString state_program_path = QStringLiteral("/tcs/ctrl/zeb_get.cgi");
const QString command_program_path = QStringLiteral("/tcs/ctrl/zeb_send.cgi");

namespace {

// The value of a line: everything after its first '=', the empty text without one.
QString value_of(const QString &line)
{
    // Later '=' signs belong to the value: "x=a=b" gives "a=b".
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

// QString::toDouble reads the C locale whatever the default locale is, ignores surrounding
// blanks and gives 0 for anything that is not a number, which is how the values are meant.
double number_of(const QString &line)
{
    return value_of(line).toDouble();
}

bool state_line_ok(const QString &line)
{
    // Trimming the whole line first removes the line end that command lines still carry. The match
    // is exact: "State=ok" and "State= Ok" both count as not good.
    return value_of(line.trimmed()) == QLatin1String("Ok");
}

bool epoch_text_ok(const QString &text)
{
    bool ok = false;
    const double epoch = text.toDouble(&ok);
    // The range is half open, so 2098.5 passes and 2099 does not; the length test turns away short
    // forms such as "2e3".
    return text.length() > 3 && ok && epoch >= 1950 && epoch < 2099;
}

bool offset_texts_ok(const QString &off_a, const QString &off_z)
{
    bool ok_a = false;
    bool ok_z = false;
    const double a = off_a.toDouble(&ok_a);
    const double z = off_z.toDouble(&ok_z);
    // An offset below a twentieth of an arc second is noise in the form, not a correction.
    return !off_a.isEmpty() && !off_z.isEmpty() && ok_a && ok_z
        && (std::fabs(a) > 0.05 || std::fabs(z) > 0.05);
}

QByteArray chomp(const QByteArray &line)
{
    // Only one '\n' goes; a '\r' before it stays in the line.
    return line.endsWith('\n') ? line.left(line.size() - 1) : line;
}

} // namespace

QUrl request_url(const QString &web_host, const QString &path, const Query_items &items)
{
    QUrl url(QStringLiteral("http://") + web_host + path, QUrl::TolerantMode);
    if (!items.isEmpty()) {
        QUrlQuery query;
        query.setQueryItems(items);
        url.setQuery(query);
    }
    return url;
}

Query_items state_query_items(const QString &passwd)
{
    if (passwd.length() > 1)
        return { { QStringLiteral("Pass"), passwd } };
    return {};
}

Command_items send_query_items(const Command_form &form, const QString &command)
{
    // The checks run in the order password, right ascension, declination, and each failure returns
    // before the first item is appended, so a refused command has no items.
    Command_items result;
    if (form.passwd.isEmpty()) {
        result.refusal = Command_refusal::empty_password;
        return result;
    }
    if (!ra_text_ok(form.ra)) {
        result.refusal = Command_refusal::wrong_ra;
        return result;
    }
    if (!dec_text_ok(form.dec)) {
        result.refusal = Command_refusal::wrong_dec;
        return result;
    }
    Query_items &items = result.items;
    items << qMakePair(QStringLiteral("Pass"), form.passwd);
    items << qMakePair(QStringLiteral("RA"), form.ra);
    items << qMakePair(QStringLiteral("Dec"), form.dec);
    if (epoch_text_ok(form.epoch))
        items << qMakePair(QStringLiteral("Epoch"), form.epoch);
    if (!form.name.isEmpty())
        items << qMakePair(QStringLiteral("Name"), form.name);
    // The offsets travel as a pair or not at all: "0.1" with "0" sends both, while "0.1" with an
    // empty field sends neither.
    if (offset_texts_ok(form.off_a, form.off_z)) {
        items << qMakePair(QStringLiteral("offA"), form.off_a);
        items << qMakePair(QStringLiteral("offZ"), form.off_z);
    }
    items << qMakePair(QStringLiteral("Mess"), QStringLiteral("from ZEB_Obj_List"));
    items << qMakePair(QStringLiteral("Cmd"), command);
    return result;
}

Command_items stop_query_items(const QString &passwd)
{
    // Stop looks at the password alone, so unusable coordinates in the form cannot hold it back.
    Command_items result;
    if (passwd.isEmpty()) {
        result.refusal = Command_refusal::empty_password;
        return result;
    }
    result.items << qMakePair(QStringLiteral("Pass"), passwd);
    result.items << qMakePair(QStringLiteral("Cmd"), QStringLiteral("Stop"));
    return result;
}

QString refusal_log_text(Command_refusal refusal, const Command_form &form)
{
    switch (refusal) {
    case Command_refusal::empty_password:
        return QStringLiteral("Empty ZEB password!");
    case Command_refusal::wrong_ra:
        return QStringLiteral("Wrong or Empty R.A. <") + form.ra + QLatin1Char('>');
    case Command_refusal::wrong_dec:
        return QStringLiteral("Wrong or Empty Decl. <") + form.dec + QLatin1Char('>');
    // No refusal gives a null text.
    case Command_refusal::none:
        break;
    }
    return QString();
}

QList<QByteArray> reply_lines(const QByteArray &body)
{
    QList<QByteArray> lines;
    int start = 0;
    while (start < body.size()) {
        const int end = body.indexOf('\n', start);
        // A last piece without '\n' runs to the end of the body, and a final '\n' adds no empty
        // piece: "a\nb" gives "a\n" and "b", "a\n" gives one piece. An empty body gives an empty
        // list.
        const int next = end < 0 ? body.size() : end + 1;
        lines << body.mid(start, next - start);
        start = next;
    }
    return lines;
}

QString decode_line(const QByteArray &line)
{
    const int nul = line.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? line : line.left(nul));
}

State_reading read_state_reply(const QByteArray &body)
{
    // The defaults are the failure case: an empty body leaves the message "State=Err" and state_ok
    // false, and a reply without a "State" line is not good either.
    State_reading r;
    for (const QByteArray &piece : reply_lines(body)) {
        const QByteArray line = chomp(piece);
        const QString text = decode_line(line);
        ++r.lines;
        if (r.lines == 1)
            r.message = text;
        // The order matters: "Stime" before "State", and the bare "A=" / "Z=" only at the start
        // so that the rate and offset lines never land on the position.
        if (line.startsWith("Level")) {
            // Text that is no number reads as 0 and is clamped to 1, the lowest level.
            r.levels << clamp_level(value_of(text).toInt());
        } else if (line.startsWith("Stime")) {
            const double h = number_of(text);
            // Takes out whole days and converts hours to seconds: 25.5 loses 24 and gives 5400.
            // Truncation goes towards zero, so a negative hour stays negative.
            r.sidereal_time = (h - 24 * std::trunc(std::trunc(h) / 24)) * 3600;
        } else if (line.startsWith("A=")) {
            // Degrees become arc seconds here, -12.3 giving -44280; the rates and offsets below
            // are stored unscaled.
            r.a = number_of(text) * 3600;
        } else if (line.startsWith("Z=")) {
            r.z = number_of(text) * 3600;
        } else if (line.startsWith("VA=")) {
            r.va = number_of(text);
        } else if (line.startsWith("VZ=")) {
            r.vz = number_of(text);
        } else if (line.startsWith("offA=")) {
            r.off_a = number_of(text);
        } else if (line.startsWith("offZ=")) {
            r.off_z = number_of(text);
        } else if (line.startsWith("ra2000")) {
            r.ra2000 = value_of(text);
        } else if (line.startsWith("dec2000")) {
            r.dec2000 = value_of(text);
        } else if (line.startsWith("TelMode")) {
            // Mode words are compared exactly elsewhere, so a trailing '\r' or blank has to go or
            // no mode would match.
            r.mode = value_of(text.trimmed());
        } else if (line.startsWith("State")) {
            r.state_ok = state_line_ok(text);
        }
    }
    return r;
}

Command_reading read_command_reply(const QByteArray &body)
{
    Command_reading r;
    for (const QByteArray &piece : reply_lines(body))
        r.lines << decode_line(piece);
    // Starts at the second line, so a "State" text in the first has no effect. For
    // "Done\nWait\nState=Ok\n", queued becomes "Wait\n" and state_ok true. Without a later "State"
    // line, state_ok stays empty, which differs from false.
    for (int i = 1; i < r.lines.size(); ++i) {
        if (r.lines.at(i).startsWith(QLatin1String("State")))
            r.state_ok = state_line_ok(r.lines.at(i));
        else if (i == 1)
            r.queued = r.lines.at(i);
    }
    return r;
}

int clamp_level(int level)
{
    // A level that was read is thus never 0, the value show_level displays as unknown.
    return std::clamp(level, 1, 4);
}

int next_poll_interval(int get_interval, const QString &mode, double va, double vz, bool state_ok,
    const QString &shown_mode)
{
    // The interval grows by 200 ms a call when the result is passed back in, and falls back once
    // it passes a ceiling: 29900 becomes 30100 and then 20000.
    int iv = get_interval + 200;
    if (iv > 30000)
        iv = 20000;
    // Busier modes have lower ceilings. Pointing at 2900 gives 3100 and drops to 2000; Tracking at
    // 9900 gives 10100 and drops to 5000. Manual and Testing are shortened only while a rate
    // exceeds 0.1.
    if (mode == QLatin1String("Pointing") || mode == QLatin1String("Seeking")) {
        if (iv > 3000)
            iv = 2000;
    } else if (mode == QLatin1String("Tracking") || mode == QLatin1String("Correction")) {
        if (iv > 10000)
            iv = 5000;
    } else if (mode == QLatin1String("Manual") || mode == QLatin1String("Testing")) {
        if ((std::fabs(va) > 0.1 || std::fabs(vz) > 0.1) && iv > 5000)
            iv = 2000;
    }
    // Comes last so that it overrides the ceilings: a good reply with a new mode is followed up
    // after 1000 ms, and for good replies 1000 ms is also the minimum. A bad reply gets neither.
    if (state_ok && (mode != shown_mode || iv < 1000))
        iv = 1000;
    return iv;
}

Label_colors mode_label_colors(const QString &mode)
{
    static const struct
    {
        const char *mode;
        const char *text;
        const char *back;
    } table[] = {
        { "Stopped", "Blue", "Yellow" },
        { "Stopping", "Red", "Yellow" },
        { "Pointing", "Yellow", "Blue" },
        { "Waiting", "Blue", "White" },
        { "Seeking", "Blue", "LightCyan" },
        { "Tracking", "Blue", "LightGreen" },
        { "Correction", "Red", "LightCyan" },
        { "Testing", "Yellow", "Black" },
        { "Manual", "Yellow", "Red" },
        { "Off", "Blue", "Red" },
    };
    for (const auto &row : table) {
        if (mode == QLatin1String(row.mode))
            return { QString::fromLatin1(row.text), QString::fromLatin1(row.back) };
    }
    // The null names tell set_label_colors to fall back on the label's own colours.
    return {};
}

Label_colors unknown_label_colors()
{
    // Both names are set, so the colours of the last mode do not linger once the state is unknown.
    return { QStringLiteral("Black"), QStringLiteral("Lightgray") };
}

Command_buttons command_buttons_for_level(int level)
{
    Command_buttons buttons;
    // Level 1, like the unknown level 0, permits nothing; 2 and 3 permit send, and 4 permits all
    // three.
    buttons.send = level >= 2;
    buttons.stop = level >= 4;
    buttons.slew = level >= 4;
    return buttons;
}

bool telescope_moving(const QString &mode, double va, double vz)
{
    // The sign of a rate does not matter, and exactly 10 counts as still. A mode word not in the
    // table can count as moving; only "Stopped" and "Off" rule it out. This limit is separate from
    // the 0.1 used for polling.
    return mode != QLatin1String("Stopped") && mode != QLatin1String("Off")
        && (std::fabs(va) > 10 || std::fabs(vz) > 10);
}

Error_kind classify_error(QNetworkReply::NetworkError code, Reply_fault fault)
{
    // The recorded fault is judged before the code, because an abort for an oversized reply also
    // arrives as OperationCanceledError and would otherwise pass for a time-out.
    switch (fault) {
    case Reply_fault::timed_out:
        return Error_kind::timed_out;
    case Reply_fault::too_large:
        return Error_kind::too_large;
    case Reply_fault::none:
        break;
    }
    return code == QNetworkReply::OperationCanceledError ? Error_kind::timed_out
                                                         : Error_kind::network;
}

QString shown_url(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}

QString clean_error_text(const QString &text, const QUrl &url, const QString &passwd)
{
    QString clean = text;
    const QString safe = shown_url(url);
    // (QUrl refuses to rebuild a whole URL fully decoded, so that form cannot occur.)
    const QUrl::FormattingOptions forms[] = { QUrl::PrettyDecoded, QUrl::FullyEncoded,
        QUrl::PrettyDecoded | QUrl::RemovePassword };
    // Whole URLs are replaced before the password is. Masking the password first would alter the
    // URL inside the text, and these forms would no longer match it.
    for (const QUrl::FormattingOptions form : forms) {
        const QString whole = url.toString(form);
        if (!whole.isEmpty() && whole != safe)
            clean.replace(whole, safe);
    }
    const QString display = url.toDisplayString();
    if (!display.isEmpty() && display != safe)
        clean.replace(display, safe);

    // Replacing an empty text would insert the mask between all characters.
    if (passwd.isEmpty())
        return clean;
    // The password may still stand in the text in any of the forms it travels in.
    QUrlQuery query;
    // An item with an empty key is written as "=value", so mid(1) below leaves just the password
    // as a query encodes it.
    query.setQueryItems({ { QString(), passwd } });
    QStringList secrets { passwd, QString::fromLatin1(QUrl::toPercentEncoding(passwd)),
        query.query(QUrl::FullyEncoded).mid(1), query.query(QUrl::PrettyDecoded).mid(1) };
    // Longest first, because a short form can be part of a longer one: for the password "%",
    // replacing it before "%25" would leave "***25".
    std::sort(secrets.begin(), secrets.end(),
        [](const QString &x, const QString &y) { return x.length() > y.length(); });
    for (const QString &secret : qAsConst(secrets)) {
        if (!secret.isEmpty())
            clean.replace(secret, QStringLiteral("***"));
    }
    return clean;
}
