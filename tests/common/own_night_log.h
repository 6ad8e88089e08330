#pragma once

// A night log folder of one test's own: the windows the test opens write their night there, and
// the test reads back what was written.
#include "night/night_log.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class Own_night_log
{
public:
    Own_night_log()
        : previous(qgetenv("ZEB_LOG_DIR"))
    {
        qputenv("ZEB_LOG_DIR", dir.path().toUtf8());
    }
    ~Own_night_log() { qputenv("ZEB_LOG_DIR", previous); }

    QVector<Log_entry> entries() const
    {
        QVector<Log_entry> all;
        for (const QString &file : QDir(dir.path()).entryList({ QStringLiteral("*.tsv") }))
            all += read_night_log(dir.filePath(file));
        return all;
    }

    // Every line as written, remarks included.
    QStringList lines() const
    {
        QStringList all;
        for (const QString &file : QDir(dir.path()).entryList({ QStringLiteral("*.tsv") })) {
            QFile f(dir.filePath(file));
            if (f.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        }
        return all;
    }

private:
    QTemporaryDir dir;
    QByteArray previous;
};
