#pragma once

// What the format readers and writers share beyond the values of list_formats.h: how a reader
// numbers the entries of a file and refuses a file with too many, the walk through a text list
// of one entry a line, and the walk of a writer through the rows of a list. Each format then
// says only how it reads one entry or writes one row.
#include "list/list_formats.h"

#include <utility>

// Why a file past import_max_objects is refused, as every reader says it.
QString too_many_objects();

// Where an entry stands in its file: its line (1-based; 0 where the format has no useful lines)
// and its number in its list (1-based). What is read of it stands at the same place.
struct Entry_at
{
    int line = 0;
    int entry = 0;
    Import_object object() const
    {
        Import_object obj;
        obj.line = line;
        obj.entry = entry;
        return obj;
    }
    Import_problem problem(const QString &text, const QString &reason = QString()) const
    {
        return Import_problem { line, entry, text, reason };
    }
};

// Numbers the entries of a file as its reader meets them, each list's from 1, and refuses the
// file at the first entry past import_max_objects of all its lists together: it then takes the
// error too_many_objects() and loses every list read so far, as a file that is no list must.
// Every entry counts, the ones that become problems too, since each takes memory.
class Entry_count
{
public:
    explicit Entry_count(Import_read &read)
        : read(read)
    { }
    // Where the next entry, which begins at the given line, stands; false when it is one too many.
    bool next(Entry_at &at, int line = 0)
    {
        if (++total > import_max_objects) {
            read.error = too_many_objects();
            read.lists.clear();
            return false;
        }
        at = Entry_at { line, ++entry };
        return true;
    }
    // The entries of the next list are numbered from 1 again.
    void next_list() { entry = 0; }

private:
    Import_read &read;
    int entry = 0;
    int total = 0;
};

// How a text list of one entry a line is laid out: the line its entries begin on (0-based; the
// lines before it are a title), and the signs that begin a comment line (none when empty).
struct Entry_lines
{
    int first_line = 0;
    QStringView comment_signs = u"#";
};

// Reads a text list of one entry a line into one list: take(line, at, list) gets each line from
// the first on that is neither blank nor a comment, without the '\r' of a Windows line end, with
// where it stands, and puts what it makes of it into the list.
template <typename Take>
Import_read read_entry_lines(List_format format, const QString &text, Entry_lines how, Take take)
{
    Import_read read;
    read.format = format;
    Import_list list;
    Entry_count count(read);
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    for (int n = how.first_line; n < lines.size(); ++n) {
        QStringView line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (comment_or_blank(line, how.comment_signs))
            continue;
        Entry_at at;
        if (!count.next(at, n + 1))
            return read;
        take(line, at, list);
    }
    read.lists << std::move(list);
    return read;
}

// One row of a list as a writer meets it: the object (or comment) with its place in the list,
// and where the writer tells what of the row the format could not hold as it is.
struct Export_row
{
    const Export_object &object;
    int index; // 0-based, as the writer's other inputs beside the objects are
    QVector<Import_problem> &notes;
    int number() const { return index + 1; } // as the notes count rows
    void note(const QString &text, const QString &reason) const
    {
        notes << Import_problem { 0, number(), text, reason };
    }
};

// What a writer of a format without comments reports for the comment in the given row.
Import_problem comment_not_written(int row, const QString &comment);

// Whether a format holds comments: where it holds none, each is left out and the notes say so.
enum class Export_comments { written, left_out };

// Hands write(row) each row of a list in order, comments only where the format holds them, and
// gives back the notes on what was not written as the list has it.
template <typename Write>
QVector<Import_problem> write_rows(
    const QVector<Export_object> &objects, Export_comments comments, Write write)
{
    QVector<Import_problem> notes;
    for (int i = 0; i < objects.size(); ++i) {
        const Export_object &o = objects.at(i);
        if (o.comment && comments == Export_comments::left_out) {
            notes << comment_not_written(i + 1, o.name);
            continue;
        }
        write(Export_row { o, i, notes });
    }
    return notes;
}

// The same for a text format: the text begins with head, and write(row, text) adds each row's
// lines to it.
template <typename Write>
Export_written write_text_rows(
    const QVector<Export_object> &objects, Export_comments comments, QString head, Write write)
{
    Export_written out;
    QString text = std::move(head);
    out.dropped = write_rows(objects, comments, [&](const Export_row &row) { write(row, text); });
    out.data = text.toUtf8();
    return out;
}
