#pragma once

// Everything a read of another program's list holds, as one text: two reads are the same
// exactly when their texts are, and a difference shows where it is.

#include "list/list_formats.h"

#include <QString>
#include <QStringList>

inline QString import_read_text(const Import_read &read)
{
    const auto number = [](double v) { return QString::number(v, 'g', 17); };
    QStringList out;
    out << QStringLiteral("format %1").arg(int(read.format))
        << QStringLiteral("error ") + read.error;
    for (const QString &note : read.notes)
        out << QStringLiteral("note ") + note;
    for (const Import_list &list : read.lists) {
        out << QStringLiteral("list ") + list.name + QStringLiteral(" | ") + list.description;
        for (const Import_object &o : list.objects)
            out << QStringLiteral("  object %1/%2 %3 | coords %4 %5 %6 frame %7 %8 | pm %9")
                       .arg(o.line)
                       .arg(o.entry)
                       .arg(o.names.join(QStringLiteral(" | ")))
                       .arg(o.has_coords)
                       .arg(number(o.ra), number(o.dec))
                       .arg(int(o.frame))
                       .arg(number(o.frame_year))
                       .arg(QStringList { QString::number(o.has_pm), number(o.pm_ra),
                           number(o.pm_dec), number(o.pm_epoch), QString::number(o.moving) }
                                .join(QLatin1Char(' ')));
        for (const Import_problem &p : list.problems)
            out << QStringLiteral("  problem %1/%2 %3 | %4")
                       .arg(p.line)
                       .arg(p.entry)
                       .arg(p.text, p.reason);
    }
    return out.join(QLatin1Char('\n'));
}
