// Lists of names only, one a line: KStars' wish list and Cartes du Ciel's bare lists. Their
// coordinates come from the catalogue.
#include "list/format_common.h"

namespace {

// Longer than any designation or common name; a longer line is no name.
constexpr int longest_name = 100;

void read_line(QStringView line, const Entry_at &at, Import_list &list)
{
    const QString name = clean_name(line.trimmed().toString());
    if (name.size() > longest_name) {
        list.problems << at.problem(import_excerpt(name),
            import_tr(QT_TRANSLATE_NOOP("ZEB_import", "too long for a name")));
        return;
    }
    Import_object obj = at.object();
    obj.names << name;
    list.objects << obj;
}

void write_row(const Export_row &row, QString &text)
{
    const QString name = clean_name(row.object.name);
    // What the reader would pass over as a comment or a blank line.
    if (comment_or_blank(name)) {
        row.note(import_excerpt(row.object.name),
            import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                "not written: the format finds objects by name, and this one has none it can "
                "hold")));
        return;
    }
    text += name + QLatin1Char('\n');
}

} // namespace

Import_read read_names(const QString &text)
{
    return read_entry_lines(List_format::names, text, {}, read_line);
}

Export_written write_names(const QVector<Export_object> &objects)
{
    return write_text_rows(objects, Export_comments::left_out, QString(), write_row);
}
