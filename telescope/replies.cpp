#include "telescope/replies.h"

#include <algorithm>
#include <cmath>

namespace {

// The value of a line: everything after its first '=', the empty text without one.
QString value_of(const QString &line)
{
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
    return value_of(line.trimmed()) == QLatin1String("Ok");
}

QByteArray chomp(const QByteArray &line)
{
    return line.endsWith('\n') ? line.left(line.size() - 1) : line;
}

} // namespace

bool encoding_acceptable(const QByteArray &content_encoding)
{
    const QByteArray coding = content_encoding.trimmed().toLower();
    return coding.isEmpty() || coding == "identity";
}

Reply_problem judge_reply(const Reply_head &head, qint64 body_size)
{
    if (head.http_status != 200)
        return Reply_problem::status;
    if (!encoding_acceptable(head.content_encoding))
        return Reply_problem::encoded;
    if (head.length && body_size < *head.length)
        return Reply_problem::truncated;
    return Reply_problem::none;
}

QList<QByteArray> reply_lines(const QByteArray &body)
{
    QList<QByteArray> lines;
    int start = 0;
    while (start < body.size()) {
        const int end = body.indexOf('\n', start);
        const int next = end < 0 ? body.size() : end + 1;
        lines << body.mid(start, next - start);
        start = next;
    }
    return lines;
}

QString decode_line(const QByteArray &line)
{
    const int nul = line.indexOf('\0');
    int size = nul < 0 ? line.size() : nul;
    if (size > max_reply_line_bytes) {
        // Cut between characters: back over the continuation bytes of a cut UTF-8 sequence.
        size = max_reply_line_bytes;
        while (size > 0 && (uchar(line.at(size)) & 0xc0) == 0x80)
            --size;
    }
    return QString::fromUtf8(line.constData(), size);
}

State_reading read_state_reply(const QByteArray &body)
{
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
            r.levels << clamp_level(value_of(text).toInt());
        } else if (line.startsWith("Stime")) {
            const double h = number_of(text);
            r.sidereal_time = (h - 24 * std::trunc(std::trunc(h) / 24)) * 3600;
        } else if (line.startsWith("A=")) {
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
    for (const QByteArray &piece : reply_lines(body)) {
        QString line = decode_line(piece);
        // A line cut short keeps its line end, which ends its line in the log.
        if (piece.endsWith('\n') && !line.endsWith(QLatin1Char('\n')) && piece.indexOf('\0') < 0)
            line += QLatin1Char('\n');
        r.lines << line;
    }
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
    return std::clamp(level, 1, 4);
}
