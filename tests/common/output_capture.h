#pragma once

#include <QByteArray>
#include <QTemporaryFile>

// Catches what the program writes to standard output and standard error (std::fprintf and all)
// while it lives, by pointing both descriptors at files; the lines that QtTest itself writes
// there (QWARN and the like) are left out of what it hands back. When the test fails, what it
// caught, the test's own failure message included, is replayed on the real standard error.
class Output_capture
{
public:
    Output_capture();
    ~Output_capture();
    Output_capture(const Output_capture &) = delete;
    Output_capture &operator=(const Output_capture &) = delete;

    QByteArray out() const; // everything written to standard output so far
    QByteArray err() const;

private:
    QTemporaryFile out_file;
    QTemporaryFile err_file;
    int saved_out = -1;
    int saved_err = -1;
};
