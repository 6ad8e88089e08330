// Lists of names only, one a line: KStars' wish list and Cartes du Ciel's bare lists. Their
// coordinates come from the catalogue.
#include "list/list_formats.h"

namespace {

// Longer than any designation or common name; a longer line is no name.
constexpr int longest_name = 100;

} // namespace

Import_read read_names(const QString &text)
{
    Import_read read;
    read.format = List_format::names;
    Import_list list;
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    int entry = 0;
    for (int n = 0; n < lines.size(); ++n) {
        if (comment_or_blank(lines.at(n)))
            continue;
        const QStringView line = lines.at(n).trimmed();
        if (++entry > import_max_objects) {
            read.error = too_many_objects();
            return read;
        }
        const QString name = clean_name(line.toString());
        if (name.size() > longest_name) {
            list.problems << Import_problem { n + 1, entry, import_excerpt(name),
                import_tr(QT_TRANSLATE_NOOP("ZEB_import", "too long for a name")) };
            continue;
        }
        Import_object obj;
        obj.line = n + 1;
        obj.entry = entry;
        obj.names << name;
        list.objects << obj;
    }
    read.lists << list;
    return read;
}

Export_written write_names(const QVector<Export_object> &objects)
{
    Export_written out;
    QString text;
    int row = 0;
    for (const Export_object &o : objects) {
        ++row;
        if (o.comment) {
            out.dropped << comment_not_written(row, o.name);
            continue;
        }
        const QString name = clean_name(o.name);
        // What the reader would pass over as a comment or a blank line.
        if (comment_or_blank(name)) {
            out.dropped << Import_problem { 0, row, import_excerpt(o.name),
                import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                    "not written: the format finds objects by name, and this one "
                    "has none it can hold")) };
            continue;
        }
        text += name + QLatin1Char('\n');
    }
    out.data = text.toUtf8();
    return out;
}
