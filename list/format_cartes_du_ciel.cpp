// Cartes du Ciel's observing lists: a title line, then one object a line in fixed columns
// (name 1-32, R.A. 33-42 and Decl. 43-52 in decimal degrees at J2000, the catalogue's name
// 53-84, a description from 85).
#include "list/format_common.h"

namespace {

bool number_field(QStringView field, double &value)
{
    bool ok = false;
    value = field.trimmed().toDouble(&ok);
    return ok && qIsFinite(value);
}

bool data_line(QStringView line, double &ra, double &dec)
{
    return line.size() >= 43 && number_field(line.mid(32, 10), ra)
        && number_field(line.mid(42, 10), dec) && !line.left(32).trimmed().isEmpty();
}

QStringView title_line(const QString &text)
{
    const int end = text.indexOf(QLatin1Char('\n'));
    return end < 0 ? QStringView(text) : QStringView(text).left(end);
}

void read_line(QStringView line, const Entry_at &at, Import_list &list)
{
    Import_object obj = at.object();
    const QString name = clean_name(line.left(32).toString());
    const QString exact = clean_name(line.mid(52, 32).toString());
    for (const QString &one : { name, exact })
        if (!one.isEmpty() && !obj.names.contains(one))
            obj.names << one;
    double ra = 0;
    double dec = 0;
    const QStringView ra_field = line.mid(32, 10).trimmed();
    const QStringView dec_field = line.mid(42, 10).trimmed();
    if (!ra_field.isEmpty() || !dec_field.isEmpty()) {
        if (!number_field(ra_field, ra) || !number_field(dec_field, dec) || ra < 0 || ra >= 360
            || dec < -90 || dec > 90) {
            list.problems << at.problem(import_excerpt(line.toString()),
                import_tr(QT_TRANSLATE_NOOP(
                    "ZEB_import", "columns 33 to 52 hold no R.A. and Decl. in degrees")));
            return;
        }
        obj.has_coords = true;
        obj.ra = ra;
        obj.dec = dec;
    }
    if (obj.names.isEmpty() && !obj.has_coords)
        return;
    list.objects << obj;
}

} // namespace

bool looks_like_cartes_du_ciel(const QString &text)
{
    // The head of a long file decides; the refs point into it, so it is kept.
    const QString head = text.left(import_head_chars);
    const QList<QStringView> lines = QStringView(head).split(QLatin1Char('\n'));
    if (lines.size() < 2)
        return false;
    double ra = 0;
    double dec = 0;
    int data = 0;
    int other = 0;
    for (int n = 1; n < lines.size(); ++n) {
        const QStringView line = lines.at(n);
        if (line.trimmed().isEmpty())
            continue;
        if (line.at(0).isSpace())
            ++other; // fixed columns start with the name
        else if (data_line(line, ra, dec))
            ++data;
        else
            ++other;
    }
    return data > 0 && data >= other;
}

Import_read read_cartes_du_ciel(const QString &text)
{
    // The title line first, and no comments.
    Import_read read = read_entry_lines(List_format::cartes_du_ciel, text, { 1, {} }, read_line);
    if (read.ok())
        read.lists.first().name = clean_name(title_line(text).toString());
    return read;
}
