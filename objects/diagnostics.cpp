#include "objects/diagnostics.h"

#include <cstdio>

namespace {

void write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void log_line(const QString &line)
{
    write(stdout, line + QLatin1Char('\n'));
}

void log_error(const QString &line)
{
    write(stderr, line + QLatin1Char('\n'));
}

void log_text(const QString &text)
{
    write(stdout, text);
}
