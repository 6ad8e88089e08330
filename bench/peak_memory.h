#pragma once

// The benchmarks' measure of memory: a process's peak resident set (VmHWM), read from
// /proc/self/status. A figure is taken in a child process of its own, so that what one
// measurement held does not raise the peak of the next.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>

// Peak resident set of this process so far, in KiB; -1 where the system does not tell.
inline long peak_kib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Runs this program again as `program --memory what path` and returns the number it prints.
inline long child_kib(const QString &what, const QString &path, int timeout_ms)
{
    QProcess child;
    child.start(
        QCoreApplication::applicationFilePath(), { QStringLiteral("--memory"), what, path });
    if (!child.waitForFinished(timeout_ms) || child.exitCode() != 0)
        qFatal("memory measurement failed");
    return child.readAllStandardOutput().trimmed().toLong();
}
