#pragma once

#include "list/list_formats.h"
#include "list/list_import.h"

#include <QString>
#include <QStringList>
#include <QVector>

class ZEB_object;

// Writing the list in another program's format: what the format holds is written, what it
// cannot hold (comments, epochs other than 2000.0 where only J2000 fits, coordinates in a format
// of names) is said entry by entry.

// The list's records as the writers take them: comments as comments, objects with their
// coordinates at J2000 (precessed with ERFA from the list's epoch where that is another one).
// rows[i] is row i's text, which holds a comment's words.
QVector<Export_object> export_objects(const QList<ZEB_object *> &records, const QStringList &rows);

struct Export_result
{
    QByteArray data;
    int objects = 0;
    int comments = 0;
    QVector<Import_problem> notes; // entry = the list's row + 1
};

// resolve, where given, is the name lookup a list of names is read back with: a format of names
// alone then gets the catalogue numbers it has (SkySafari), and the report names every object
// that such a list would not bring back to its place.
Export_result export_list(List_format format, const QVector<Export_object> &objects,
    const QString &list_name, const QString &created, const Name_resolver &resolve = {});

// The format a file name's suffix says, or `chosen` where the suffix says none or is shared by
// several formats (".txt").
List_format export_format_of(const QString &path, List_format chosen);

// "N objects written, M notes" for the status bar, and the whole report for the window.
QString export_summary(const Export_result &result);
QString export_report_text(
    const QString &file_name, List_format format, const Export_result &result);
