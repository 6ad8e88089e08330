#include "list/lst_report.h"

#include "objects/coordinate_forms.h"

#include <QCoreApplication>

Lst_read_counts count_lst_lines(const QStringList &lines, const QVector<bool> &objects)
{
    Lst_read_counts counts;
    for (int i = 0; i < lines.size(); ++i) {
        if (i < objects.size() && objects.at(i)) {
            ++counts.objects;
            continue;
        }
        ++counts.comments;
        if (looks_like_coordinates(lines.at(i))) {
            if (counts.suspect++ == 0)
                counts.first_suspect_line = i + 1;
        }
    }
    return counts;
}

QString lst_read_report(const QString &file_name, const Lst_read_counts &counts)
{
    QString text = QCoreApplication::translate("ZEB_list", "%1: %2 objects, %3 comments.")
                       .arg(file_name)
                       .arg(counts.objects)
                       .arg(counts.comments);
    if (counts.suspect > 0) {
        text += QLatin1Char(' ')
            + QCoreApplication::translate("ZEB_list",
                "%1 comment lines look like coordinates (first: line %2); objects need "
                "\"hh mm ss : dd mm ss\".")
                  .arg(counts.suspect)
                  .arg(counts.first_suspect_line);
    }
    if (counts.latin1 > 0) {
        text += QLatin1Char(' ')
            + QCoreApplication::translate("ZEB_list", "%1 lines read as Latin-1.")
                  .arg(counts.latin1);
    }
    return text;
}
