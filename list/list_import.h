#pragma once

#include "list/import_places.h"
#include "list/list_formats.h"
#include "list/lst_format.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// Reading another program's observing list into list rows: recognising the format by content,
// looking up by name what comes without coordinates, bringing other equinoxes to J2000 and
// proper motions to the day, and the report of what was read and what was not.

// What the name lookup gives: J2000 degrees at the current date, or the reason it failed.
struct Name_found
{
    bool found = false;
    double ra = 0;
    double dec = 0;
    QString reason;
    bool moved = false; // a star carried by its proper motion from its catalogued place
    QString designation; // the catalogue's own ("NGC 5194", "HR 7001"), where known
    QStringList names; // its other names, best known first
    // The Sun, the Moon or a planet: the place holds for this moment (UTC) only.
    QDateTime moment;
};
using Name_resolver = std::function<Name_found(const QString &name)>;

// The lookup in the compiled-in catalogue, stars carried by their proper motion to `when`.
Name_resolver catalogue_resolver(const QDateTime &when);

// Opens and reads a file: refuses what is not a regular file, empty, larger than the limit or
// binary, decodes the text (byte-order mark, else UTF-8, else Latin-1, said in the notes) and
// hands it to the reader of the format it recognises.
Import_read read_import_file(const QString &path);
Import_read read_import_bytes(const QByteArray &bytes);

// Which format a content is, List_format::none when none fits.
List_format recognise_format(const QByteArray &bytes, const QString &text);

// A format's name for the observer ("Stellarium observing list") and the file-dialog filter.
QString format_name(List_format format);
QString format_filter(List_format format);
// The suffixes of a format's files, as its filter names them; an export writes the first.
QStringList format_suffixes(List_format format);
// Every format this program reads or writes, in the order the dialogs offer them.
QVector<List_format> import_formats();
QVector<List_format> export_formats();

// One list turned into .lst rows (canonical object rows and comment rows), with the counts and
// every entry that was not understood or not found.
struct Import_rows
{
    QStringList lines;
    QVector<ZEB_lst_line> entries; // entries[i] is what lines[i] reads as
    void add(const QString &line)
    {
        lines << line;
        entries << parse_lst_line(line);
    }
    int read = 0; // objects read, understood or not
    int with_coords = 0;
    int found = 0; // found by name
    int not_understood = 0; // not understood, not found, or with no fixed place
    QVector<Import_problem> problems;
    QStringList notes; // precessions and proper motions applied, the file's own notes
    int objects() const { return with_coords + found; }
    // A file of which not one object has a place is no list to add (a text of other words).
    bool added() const { return objects() > 0; }
};

// `now` is the date proper motions are brought to and "of date" means; resolve may be empty,
// then every object without coordinates is listed as not found.
Import_rows import_rows(
    const Import_read &read, int list_index, const Name_resolver &resolve, const QDateTime &now);

// "N objects read: K with their coordinates, L found by name, M not understood"
QString import_summary(const Import_rows &rows);
// The whole report as plain text, for the report window and for saving: the file, its format,
// the summary, the notes, and one line per entry not understood or not found.
QString import_report_text(
    const QString &file_name, const Import_read &read, int list_index, const Import_rows &rows);
QString problem_line(const Import_problem &problem);
