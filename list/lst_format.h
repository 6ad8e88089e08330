#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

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

// Why a file could not be read or written. The window puts it into words; `reason` carries the
// system's own (strerror) where there is one.
enum class ZEB_lst_error {
    none,
    no_file_name,
    open_failed, // the file could not be opened (reason)
    not_regular, // a FIFO, device or folder: reading it could block the window, so it is refused
    read_failed, // a read error partway: the lines before it were read
    write_failed, // the list was not (wholly) written (reason)
};

struct ZEB_lst_read
{
    ZEB_lst_error error = ZEB_lst_error::none;
    QString reason;
    QStringList lines; // every line read, those before a read error included
    bool latin1 = false; // not valid in the locale's encoding, so every byte was taken as Latin-1
    bool ok() const { return error == ZEB_lst_error::none; }
};

// Reads a regular file; anything else is refused without being opened for blocking reads.
// Line ends are line feeds, carriage returns are dropped, a last line without a line feed counts.
// The encoding is the locale's, or that of a byte-order mark; a file that is not valid in the
// locale's encoding is read as Latin-1, so that saving it again loses no byte's character.
ZEB_lst_read read_lst_file(const QString &path);
ZEB_lst_read read_lst_device(QIODevice &device);

struct ZEB_lst_written
{
    ZEB_lst_error error = ZEB_lst_error::none;
    QString reason;
    bool ok() const { return error == ZEB_lst_error::none; }
};

// Writes one line feed after every line, in the locale's encoding. A regular file with one link
// is replaced only when everything was written, so a failure leaves the old file as it was, and
// it keeps its owner, group and mode where this process may set them. Where no file can be made
// beside it (a folder the user may not write), and for a file that is not regular or has more
// than one link, the file is written in place: then a write that fails midway loses the old
// content.
ZEB_lst_written write_lst_file(const QString &path, const QStringList &lines);
