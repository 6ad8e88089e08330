// Cartes du Ciel's observing lists: a title line, then one object a line in fixed columns
// (name 1-32, R.A. 33-42 and Decl. 43-52 in decimal degrees at J2000, the catalogue's name
// 53-84, a description from 85).
#include "list/list_formats.h"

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
    Import_read read;
    read.format = List_format::cartes_du_ciel;
    Import_list list;
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    list.name = lines.isEmpty() ? QString() : clean_name(lines.at(0).toString());
    int entry = 0;
    for (int n = 1; n < lines.size(); ++n) {
        QStringView line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (++entry > import_max_objects) {
            read.error = too_many_objects();
            return read;
        }
        Import_object obj;
        obj.line = n + 1;
        obj.entry = entry;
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
                list.problems << Import_problem { n + 1, entry, import_excerpt(line.toString()),
                    import_tr(QT_TRANSLATE_NOOP(
                        "ZEB_import", "columns 33 to 52 hold no R.A. and Decl. in degrees")) };
                continue;
            }
            obj.has_coords = true;
            obj.ra = ra;
            obj.dec = dec;
        }
        if (obj.names.isEmpty() && !obj.has_coords)
            continue;
        list.objects << obj;
    }
    read.lists << list;
    return read;
}
