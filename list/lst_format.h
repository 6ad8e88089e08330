#pragma once

#include <QString>
#include <QStringList>

// The .lst line format, kept apart from the list window so that it can be read, written and
// tested without widgets. A line read from a file stays the row's text unchanged; only the
// record made from it depends on what is recognised here.

// What the list makes of one line: an object (empty false) with its four texts, or a comment.
struct ZEB_lst_line
{
    bool empty = true;
    QString name;
    QString ra;
    QString dec;
    QString epoch;
};

// Three runs of digits separated by blanks, then at least one of ':', ';' or '#'.
bool is_object_line(const QString &line);

ZEB_lst_line parse_lst_line(const QString &line);

// A date such as "15-Mar-2023" as a year with one decimal; any other text, and a date that is
// not a real one, comes back unchanged.
QString date_epoch(const QString &epoch);

// Whether the form's R.A. and Decl. texts look enough like coordinates to make an object.
bool coordinates_pass(const QString &ra, const QString &dec);

QString object_row_text(
    const QString &ra, const QString &dec, const QString &epoch, const QString &name);
QString comment_row_text(const QString &text);

struct ZEB_lst_read
{
    bool ok = false;
    QStringList lines;
    QString error;
};

ZEB_lst_read read_lst_file(const QString &path);

// Writes one line feed after every line. The file is replaced only when everything was written,
// so a failure leaves the old file as it was. Returns the reason of a failure, or a null string.
QString write_lst_file(const QString &path, const QStringList &lines);
