#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// What reading a file gave, for the status bar: objects, comments, and the comment lines that
// look like coordinates (a list written in a form the file format does not read, which would
// otherwise only show as an empty map).
struct Lst_read_counts
{
    int objects = 0;
    int comments = 0;
    int suspect = 0;
    int first_suspect_line = 0; // 1-based line of the file, 0 when none
    int latin1 = 0; // lines not valid in the file's encoding, read as Latin-1
    int not_sendable = 0; // objects whose epoch the telescope does not take
    int first_not_sendable_line = 0;
};

// lines[i] is line i + 1 of the file; objects[i] says whether it became an object, epochs[i]
// its epoch text (the telescope's rule for epochs decides which Send would refuse).
Lst_read_counts count_lst_lines(
    const QStringList &lines, const QVector<bool> &objects, const QStringList &epochs = {});

QString lst_read_report(const QString &file_name, const Lst_read_counts &counts);

// The part of the report about the comment lines that look like coordinates; empty when none.
QString lst_suspect_report(const Lst_read_counts &counts);
// The part about the objects that Send would refuse for their epoch; empty when none.
QString lst_epoch_report(const Lst_read_counts &counts);
