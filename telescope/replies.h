#pragma once

// What comes back from the control service: whether a finished reply may be read at all, and
// what the lines of a state or command reply say.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// What the headers of a finished reply announced.
struct Reply_head
{
    int http_status = 0; // 0 when no status line came
    std::optional<qint64> length; // Content-Length, when sent
    QByteArray content_encoding; // as sent, empty when absent
};

enum class Reply_problem {
    none,
    status, // not 200: a redirect, "No Content" or anything else is not a reply to read
    encoded, // compressed, although the request asked for none
    truncated, // shorter than its announced length
};

// A request asks for "identity"; anything else would have to be inflated past the size cap.
bool encoding_acceptable(const QByteArray &content_encoding);

// Whether a reply that finished without an error from the toolkit can be read as a reply of the
// control service. Only a whole 200 reply in plain text can.
Reply_problem judge_reply(const Reply_head &head, qint64 body_size);

// What one state reply said. A field stays empty when its line was missing, so that the caller
// keeps the value it had; a key sent twice counts with its last occurrence.
struct State_reading
{
    QString message = QStringLiteral("State=Err"); // the first line, whole
    int lines = 0;
    QVector<int> levels; // every "Level" line in order, clamped to 1..4
    std::optional<double> sidereal_time; // seconds of time
    std::optional<double> a; // arc seconds
    std::optional<double> z; // arc seconds
    std::optional<double> va;
    std::optional<double> vz;
    std::optional<double> off_a;
    std::optional<double> off_z;
    std::optional<QString> ra2000;
    std::optional<QString> dec2000;
    std::optional<QString> mode;
    bool state_ok = false;
};

State_reading read_state_reply(const QByteArray &body);

// The lines of a command reply, each decoded and keeping its line end.
struct Command_reading
{
    QStringList lines;
    QString queued; // the second line when it is a message for the status bar, else empty
    std::optional<bool> state_ok; // from the last "State" line after the first line
};

Command_reading read_command_reply(const QByteArray &body);

// The body split the way QIODevice::readLine would hand it out (each piece with its '\n').
QList<QByteArray> reply_lines(const QByteArray &body);

// No line of the service is longer than a few dozen bytes. A longer one is cut here, so that a
// reply of one huge line costs no more to check, show and lay out than a sane one.
constexpr int max_reply_line_bytes = 4096;

// Text of a line as the control service meant it: UTF-8 up to the first NUL, and at most
// max_reply_line_bytes of it.
QString decode_line(const QByteArray &line);

int clamp_level(int level);
