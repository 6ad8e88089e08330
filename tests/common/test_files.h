#pragma once

// Reading and writing the files a test makes or checks.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

// The whole content of a file. A file that cannot be read gives a text that no test expects, so
// that it fails a comparison, or a contains(), instead of passing as an empty file.
inline QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable: " + QFile::encodeName(path) + '>';
    return file.readAll();
}

// Writes a fixture file; a failure fails the calling test function.
inline void write_fixture(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}
