#pragma once

// What the two reply targets share: the fuzzer's bytes as a reply body, and the lines of a body
// worked out without the reader's own helpers, so that a fault in those shows as a difference.

#include "telescope/replies.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

// A body starting with "~~" stands for the rest with its first line repeated past 100 KiB, so
// that such lines are tried among ordinary ones without raising the fuzzer's input size (and
// slowing every run) for all inputs.
inline QByteArray fuzz_body(const uint8_t *data, size_t size)
{
    QByteArray body(reinterpret_cast<const char *>(data), int(size));
    if (!body.startsWith("~~"))
        return body;
    body.remove(0, 2);
    const int end = body.indexOf('\n');
    const QByteArray unit = body.left(end < 0 ? body.size() : end);
    if (unit.isEmpty())
        return body;
    QByteArray line;
    while (line.size() < 100 * 1024)
        line += unit;
    return line + body.mid(unit.size());
}

// The lines of a body without their line feeds; a last line without one still counts.
inline QList<QByteArray> body_lines(const QByteArray &body)
{
    QList<QByteArray> lines = body.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A line as its text: UTF-8 up to its first NUL, and no more than the reader's cap of bytes,
// cut so that no UTF-8 sequence is split.
inline QString line_text(const QByteArray &line)
{
    QByteArray bytes(line.constData()); // strlen stops at the first NUL
    if (bytes.size() > max_reply_line_bytes) {
        int size = max_reply_line_bytes;
        while (size > 0 && (uchar(bytes.at(size)) & 0xc0) == 0x80)
            --size;
        bytes.truncate(size);
    }
    return QString::fromUtf8(bytes);
}

// Everything after the first '=', the empty text without one.
inline QString value_after_eq(const QString &text)
{
    return text.section(QLatin1Char('='), 1);
}
