#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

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

// Whether the R.A. and Decl. texts make an object row: the command's own check, so that no row
// holds a place that Send would refuse or read as another.
bool coordinates_pass(const QString &ra, const QString &dec);

// A note, where given, stands in a field of its own between the epoch and the name, where the
// list reads it as neither (its ':', ';' and '#' become commas).
QString object_row_text(const QString &ra, const QString &dec, const QString &epoch,
    const QString &name, const QString &note = QString());
QString comment_row_text(const QString &text);

// Limits of what is read as a list, for every reader of list-like files (the .lst reader and
// the importers): a night's list is kilobytes, and beyond these the records alone would take more
// memory than a desktop has, which would end the program with the observer's unsaved edits.
constexpr qint64 max_list_file_bytes = qint64(256) * 1024 * 1024;
constexpr int max_list_lines = 2000000;
// A row shows at most this many characters of its line; the row keeps the whole line for saving.
// Laying out a line of a megabyte takes the list about a second at every repaint.
constexpr int max_row_chars = 300;

// What a row shows of a line longer than max_row_chars: its start, elided, and its length.
QString elided_row_text(const QString &line);

// Why a file could not be read or written. The window puts it into words; `reason` carries the
// system's own (strerror) where there is one.
enum class ZEB_lst_error {
    none,
    no_file_name,
    open_failed, // the file could not be opened (reason)
    not_regular, // a FIFO, device or folder: reading it could block the window, so it is refused
    read_failed, // a read error partway: nothing of the file is taken (reason)
    too_large, // over max_list_file_bytes (size) or max_list_lines (lines)
    no_memory, // the file did not fit into memory
    write_failed, // the list was not (wholly) written (reason, and what became of the old bytes)
};

// What a file was when it was read or saved, to tell whether someone else wrote it since.
struct ZEB_file_stamp
{
    bool valid = false;
    qint64 size = 0;
    qint64 mtime_ns = 0;
    // The bytes themselves: a byte-for-byte comparison is the surest test, and keeping the bytes
    // that were read anyway costs less than a digest of them.
    QByteArray content;
    bool operator==(const ZEB_file_stamp &o) const
    {
        return valid == o.valid && size == o.size && mtime_ns == o.mtime_ns && content == o.content;
    }
    bool operator!=(const ZEB_file_stamp &o) const { return !(*this == o); }
};

// The stamp of the file at path now; not valid when it does not exist or cannot be read.
ZEB_file_stamp stamp_of_file(const QString &path);

struct ZEB_lst_read
{
    ZEB_lst_error error = ZEB_lst_error::none;
    QString reason;
    QStringList lines; // every line read; empty after any error
    // The lines (0-based, ascending) whose bytes are not valid in the file's encoding and were
    // therefore taken as Latin-1, one byte a character: saved again, they get their own bytes.
    QVector<int> latin1_lines;
    qint64 size = 0; // the file's size when it was opened (or the bytes read from a device)
    int lines_counted = 0; // when too_large for its lines: how many it has
    ZEB_file_stamp stamp; // what the file was when read
    bool ok() const { return error == ZEB_lst_error::none; }
};

// Reads a regular file; anything else is refused without being opened for blocking reads.
// Line ends are line feeds, carriage returns are dropped, a last line without a line feed counts.
// The encoding is the locale's, or that of a byte-order mark, decided line by line: a line that is
// not valid in it is read as Latin-1, so that saving it again gives back its bytes, while the
// other lines keep theirs. A file is read up to the size it had when it was opened; over the
// limits above, or when memory runs out, nothing of it is taken.
ZEB_lst_read read_lst_file(const QString &path);
// The same for an open device, read to its end (or to `limit` bytes, when not negative).
ZEB_lst_read read_lst_device(QIODevice &device, qint64 limit = -1);
// The lines of a file's bytes, decoded as read_lst_file decodes them.
ZEB_lst_read decode_lst_bytes(const QByteArray &bytes);

// What became of the old content when a save failed.
enum class ZEB_old_content {
    untouched, // the old file was never changed
    restored, // it was changed and then put back byte for byte
    lost, // it was changed and could not be put back
};

struct ZEB_lst_written
{
    ZEB_lst_error error = ZEB_lst_error::none;
    QString reason;
    ZEB_old_content old_content = ZEB_old_content::untouched;
    ZEB_file_stamp stamp; // what the file is after a good save
    bool ok() const { return error == ZEB_lst_error::none; }
};

// Writes one line feed after every line: the lines listed in latin1_lines (0-based, ascending)
// as Latin-1, the others in the locale's encoding. A regular file with one link is replaced only
// when everything was written, so a failure leaves the old file as it was, and it keeps its
// owner, group and mode where this process may set them. Where no file can be made beside it (a
// folder the user may not write), and for a regular file with more than one link, it is written
// in place: only when the disk has room for the new bytes, with the old bytes kept, and put back
// when a write fails. A FIFO or device is written into as it is.
ZEB_lst_written write_lst_file(
    const QString &path, const QStringList &lines, const QVector<int> &latin1_lines = {});
// The same safe writing for bytes made elsewhere (the exports in other programs' formats).
ZEB_lst_written write_file_bytes(const QString &path, const QByteArray &bytes);
