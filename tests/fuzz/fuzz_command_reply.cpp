// Any bytes as the body of a command reply: nothing may crash, every line is kept with its line
// end, the second line is queued unless it is a state line, the state comes from the last state
// line after the first, and the first line is never taken for one.
#include "tests/fuzz/fuzz_reply_lines.h"

#include "telescope/replies.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void fail(const char *what, const QByteArray &body)
{
    std::fprintf(stderr, "command reply: %s\nbody (%d bytes): %s\n", what, int(body.size()),
        body.left(400).toPercentEncoding(" =:+-.").constData());
    std::abort();
}

void check(const QByteArray &body)
{
    const Command_reading r = read_command_reply(body);
    const QList<QByteArray> lines = body_lines(body);

    if (r.lines.size() != lines.size())
        fail("line count", body);
    for (int i = 0; i < lines.size(); ++i) {
        // Every line but a last one without it ended with a line feed, which the text keeps
        // unless a NUL cut the line short before it (a line cut at the cap keeps it).
        const bool ended = i < lines.size() - 1 || body.endsWith('\n');
        QString expected = line_text(lines.at(i));
        if (ended && !lines.at(i).contains('\0'))
            expected += QLatin1Char('\n');
        if (r.lines.at(i) != expected)
            fail("a line not kept as sent", body);
    }

    std::optional<bool> state;
    for (int i = 1; i < lines.size(); ++i) {
        if (lines.at(i).startsWith("State"))
            state = value_after_eq(line_text(lines.at(i)).trimmed()) == QLatin1String("Ok");
    }
    if (r.state_ok != state)
        fail(lines.size() == 1 && r.state_ok ? "the first line taken for a state line" : "state",
            body);

    const bool queued = lines.size() > 1 && !lines.at(1).startsWith("State");
    if (r.queued != (queued ? r.lines.at(1) : QString()))
        fail("queued message", body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(fuzz_body(data, size));
    return 0;
}
