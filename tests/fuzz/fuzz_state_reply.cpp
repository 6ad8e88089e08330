// Any bytes as the body of a state reply: nothing may crash, the reader keeps a value only for a
// key that a line gave (the caller keeps its own value for every other one), the value it keeps
// is what the last line of that key says, and the message is the first line whole.
//
// The expected values are worked out here a second way (QByteArray::split, strlen through
// fromUtf8(const char *), QString::section) rather than with the reader's own helpers.
#include "tests/fuzz/fuzz_reply_lines.h"

#include "telescope/replies.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void fail(const char *what, const QByteArray &body)
{
    std::fprintf(stderr, "state reply: %s\nbody (%d bytes): %s\n", what, int(body.size()),
        body.left(400).toPercentEncoding(" =:+-.").constData());
    std::abort();
}

// The last line that begins with the key, as the text the reader is meant to take from it.
std::optional<QString> last_line(const QList<QByteArray> &lines, const char *key)
{
    std::optional<QString> found;
    for (const QByteArray &line : lines) {
        if (line.startsWith(key))
            found = line_text(line);
    }
    return found;
}

bool same(double x, double y)
{
    return x == y || (std::isnan(x) && std::isnan(y));
}

void check_number(const std::optional<double> &got, const QList<QByteArray> &lines, const char *key,
    double factor, const QByteArray &body)
{
    const std::optional<QString> line = last_line(lines, key);
    if (got.has_value() != line.has_value())
        fail(got ? "a number stored without its line" : "a number line not stored", body);
    if (line && !same(*got, value_after_eq(*line).toDouble() * factor))
        fail("a number stored that the line did not give", body);
}

void check(const QByteArray &body)
{
    const State_reading r = read_state_reply(body);
    const QList<QByteArray> lines = body_lines(body);

    if (r.lines != lines.size())
        fail("line count", body);
    if (r.message != (lines.isEmpty() ? QStringLiteral("State=Err") : line_text(lines.first())))
        fail("message is not the first line", body);

    QVector<int> levels;
    for (const QByteArray &line : lines) {
        if (line.startsWith("Level"))
            levels << qBound(1, value_after_eq(line_text(line)).toInt(), 4);
    }
    if (r.levels != levels)
        fail("levels", body);

    check_number(r.a, lines, "A=", 3600, body);
    check_number(r.z, lines, "Z=", 3600, body);
    check_number(r.va, lines, "VA=", 1, body);
    check_number(r.vz, lines, "VZ=", 1, body);
    check_number(r.off_a, lines, "offA=", 1, body);
    check_number(r.off_z, lines, "offZ=", 1, body);

    const std::optional<QString> stime = last_line(lines, "Stime");
    if (r.sidereal_time.has_value() != stime.has_value())
        fail("sidereal time stored without its line, or its line not stored", body);
    if (stime) {
        const double hours = value_after_eq(*stime).toDouble();
        // Within this range the reduction by whole days is exact enough to compare with fmod;
        // beyond it the hours themselves have no fraction left to speak of.
        if (std::fabs(hours) < 1e9) {
            const double expected = std::fmod(hours, 24.0) * 3600;
            if (!(std::fabs(*r.sidereal_time - expected) < 1e-3)
                || !(std::fabs(*r.sidereal_time) < 86400))
                fail("sidereal time not the hours reduced to a day", body);
        }
    }

    const std::optional<QString> ra = last_line(lines, "ra2000");
    const std::optional<QString> dec = last_line(lines, "dec2000");
    if (r.ra2000.has_value() != ra.has_value() || (ra && *r.ra2000 != value_after_eq(*ra)))
        fail("ra2000", body);
    if (r.dec2000.has_value() != dec.has_value() || (dec && *r.dec2000 != value_after_eq(*dec)))
        fail("dec2000", body);

    const std::optional<QString> mode = last_line(lines, "TelMode");
    if (r.mode.has_value() != mode.has_value()
        || (mode && *r.mode != value_after_eq(mode->trimmed())))
        fail("mode", body);

    const std::optional<QString> state = last_line(lines, "State");
    if (r.state_ok != (state && value_after_eq(state->trimmed()) == QLatin1String("Ok")))
        fail("state", body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(fuzz_body(data, size));
    return 0;
}
