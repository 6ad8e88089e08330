#include "list/lst_report.h"

#include "objects/coordinate_forms.h"
#include "telescope/query.h"

#include <QCoreApplication>
#include <QStringList>

Lst_read_counts count_lst_lines(
    const QStringList &lines, const QVector<bool> &objects, const QStringList &epochs)
{
    Lst_read_counts counts;
    for (int i = 0; i < lines.size(); ++i) {
        if (i < objects.size() && objects.at(i)) {
            ++counts.objects;
            if (i < epochs.size() && epoch_out(epochs.at(i).simplified()).isNull()) {
                if (counts.not_sendable++ == 0)
                    counts.first_not_sendable_line = i + 1;
            }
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
    // Each count in its own phrase: a plural form agrees with one number only.
    const QString read
        = QCoreApplication::translate("ZEB_list", "%1: %2, %3.")
              .arg(file_name,
                  QCoreApplication::translate("ZEB_list", "%n objects", nullptr, counts.objects),
                  QCoreApplication::translate("ZEB_list", "%n comments", nullptr, counts.comments));
    // What may be wrong first: the status bar cuts a long message at its end.
    QStringList warnings;
    if (counts.suspect > 0)
        warnings << lst_suspect_report(counts);
    if (counts.not_sendable > 0)
        warnings << lst_epoch_report(counts);
    if (counts.latin1 > 0)
        warnings << QCoreApplication::translate(
            "ZEB_list", "%n lines read as Latin-1.", nullptr, counts.latin1);
    warnings << read;
    return warnings.join(QLatin1Char(' '));
}

QString lst_suspect_report(const Lst_read_counts &counts)
{
    if (counts.suspect <= 0)
        return QString();
    return QCoreApplication::translate("ZEB_list",
        "%n comment lines look like coordinates (first: line %1); objects need "
        "\"hh mm ss : dd mm ss\".",
        nullptr, counts.suspect)
        .arg(counts.first_suspect_line);
}

QString lst_epoch_report(const Lst_read_counts &counts)
{
    if (counts.not_sendable <= 0)
        return QString();
    return QCoreApplication::translate("ZEB_list",
        "%n objects have an epoch the telescope does not take (first: line %1); Send refuses "
        "them until they are brought to J2000.",
        nullptr, counts.not_sendable)
        .arg(counts.first_not_sendable_line);
}
