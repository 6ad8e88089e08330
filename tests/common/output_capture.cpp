/*
 * Points descriptors 1 and 2 at two temporary files from construction to destruction, so output is
 * caught whether it comes through stdio or straight through the descriptors. Reading flushes
 * stdio, rereads the whole file and drops QtTest's lines, so each call returns everything caught
 * so far.
 */
#include "tests/common/output_capture.h"

#include <QFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

QByteArray contents(const QTemporaryFile &file)
{
    // A second open has its own file offset; reading through the temporary file's handle would
    // move the offset that the redirected descriptor shares.
    QFile reader(file.fileName());
    return reader.open(QIODevice::ReadOnly) ? reader.readAll() : QByteArray();
}

// QtTest writes the toolkit's warnings to the same stream; they are not the program's lines.
QByteArray without_test_log(const QByteArray &text)
{
    static const char *const marks[] = { "QWARN  : ", "QDEBUG : ", "QINFO  : ", "QSYSTEM: " };
    QByteArray kept;
    for (const QByteArray &line : text.split('\n')) {
        bool test_log = false;
        for (const char *mark : marks)
            test_log = test_log || line.startsWith(mark);
        if (!test_log)
            kept += line + '\n';
    }
    // For example "a\n" splits into "a" and "", which makes "a\n\n" before the chop.
    kept.chop(1); // split() gave one piece more than there were line ends
    return kept;
}

} // namespace

Output_capture::Output_capture()
{
    // Text buffered earlier must leave before the switch, or it would land in the files.
    std::fflush(stdout);
    std::fflush(stderr);
    if (!out_file.open() || !err_file.open())
        qFatal("Output_capture: no temporary file");
    saved_out = ::dup(STDOUT_FILENO);
    saved_err = ::dup(STDERR_FILENO);
    ::dup2(out_file.handle(), STDOUT_FILENO);
    ::dup2(err_file.handle(), STDERR_FILENO);
}

Output_capture::~Output_capture()
{
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(saved_out, STDOUT_FILENO);
    ::dup2(saved_err, STDERR_FILENO);
    ::close(saved_out);
    ::close(saved_err);
    if (QTest::currentTestFailed()) {
        const QByteArray out = contents(out_file);
        const QByteArray err = contents(err_file);
        std::fprintf(stderr,
            "--- captured standard output ---\n%s\n--- captured standard error ---\n%s\n",
            out.constData(), err.constData());
        std::fflush(stderr);
    }
}

QByteArray Output_capture::out() const
{
    std::fflush(stdout);
    return without_test_log(contents(out_file));
}

QByteArray Output_capture::err() const
{
    std::fflush(stderr);
    return without_test_log(contents(err_file));
}
