#pragma once

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

// Sends one of the process's standard streams into a temporary file while it lives, so that a
// test can read back exactly the lines the application wrote.
class OutputCapture
{
public:
    explicit OutputCapture(FILE *stream)
        : stream(stream)
        , fd(fileno(stream))
    {
        file.open();
        std::fflush(stream);
        saved = dup(fd);
        dup2(file.handle(), fd);
    }
    ~OutputCapture() { restore(); }

    QByteArray text()
    {
        std::fflush(stream);
        QFile reader(file.fileName());
        reader.open(QIODevice::ReadOnly);
        return reader.readAll();
    }

    void restore()
    {
        if (saved < 0)
            return;
        std::fflush(stream);
        dup2(saved, fd);
        close(saved);
        saved = -1;
    }

private:
    FILE *stream;
    int fd;
    int saved = -1;
    QTemporaryFile file;
};
