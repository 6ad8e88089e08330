// Star lists in the shape Keck and many large telescopes take: the name in columns 1-16, then
// "HH MM SS.SS +DD MM SS.S EQUINOX" (2000, 1950, B1975, J2010.5, APP, ...), then key=value items.
// Proper motions are pmra= in seconds of time a year and pmdec= in arc seconds a year.
#include "list/format_common.h"

#include "objects/epochs.h"
#include "objects/zeb_object.h"

#include <QRegularExpression>

#include <cmath>

namespace {

constexpr int name_width = 16;
// A line that begins with one of these is a comment.
constexpr QStringView keck_comment_signs = u"#!";

const QRegularExpression &coordinates()
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2})[ :](\\d{1,2})[ :](\\d{1,2}(?:\\.\\d*)?)\\s+([+-]?)\\s*(\\d{1,2})[ :]"
        "(\\d{1,2})[ :](\\d{1,2}(?:\\.\\d*)?)\\s+(\\S+)(.*)$"));
    return re;
}

// The parts of a line after its name: R.A. (1-3), the sign (4), Decl. (5-7), the equinox (8)
// and the items after it (9), as views into the match that found them.
struct Line_parts
{
    QRegularExpressionMatch match;
    QStringView part[10];
    void take(const QRegularExpressionMatch &m)
    {
        match = m;
        for (int i = 1; i < 10; ++i)
            part[i] = match.capturedView(i);
    }
};

// A line's name and the rest, by the columns, or where the name runs longer, by the first
// place the coordinates match from.
bool split_line(const QString &line, QString &name, Line_parts &parts)
{
    const QStringView columns = QStringView(line).left(name_width).trimmed();
    if (!columns.isEmpty() && line.size() > name_width) {
        const QRegularExpressionMatch m = coordinates().match(line.mid(name_width));
        if (m.hasMatch()) {
            parts.take(m);
            name = columns.toString();
            return true;
        }
    }
    static const QRegularExpression loose(QStringLiteral("\\s\\d{1,2}[ :]\\d{1,2}[ :]\\d"));
    QRegularExpressionMatchIterator it = loose.globalMatch(line);
    while (it.hasNext()) {
        const int at = it.next().capturedStart();
        const QRegularExpressionMatch m = coordinates().match(line.mid(at));
        if (m.hasMatch() && !line.left(at).trimmed().isEmpty()) {
            parts.take(m);
            name = line.left(at).trimmed();
            return true;
        }
    }
    return false;
}

// One line of the list, into its objects or its problems.
void read_line(QStringView view, const Entry_at &at, Import_list &list)
{
    const QString line = view.toString();
    const auto report
        = [&](const QString &reason) { list.problems << at.problem(import_excerpt(line), reason); };
    QString name;
    Line_parts parts;
    if (!split_line(line, name, parts)) {
        report(import_tr(
            QT_TRANSLATE_NOOP("ZEB_import", "not \"name  HH MM SS.SS +DD MM SS.S equinox\"")));
        return;
    }
    Import_object obj = at.object();
    obj.names << clean_name(name);
    QString reason;
    // Joined from views of the line: a copy of each field would cost a list one allocation
    // per field and line.
    const QStringView(&m)[10] = parts.part;
    QString ra;
    ra.reserve(16);
    ra += m[1];
    ra += QLatin1Char(' ');
    ra += m[2];
    ra += QLatin1Char(' ');
    ra += m[3];
    QString dec;
    dec.reserve(16);
    if (m[4].isEmpty())
        dec += QLatin1Char('+');
    else
        dec += m[4];
    dec += m[5];
    dec += QLatin1Char(' ');
    dec += m[6];
    dec += QLatin1Char(' ');
    dec += m[7];
    if (!read_ra_value(ra, true, obj.ra, reason) || !read_dec_value(dec, obj.dec, reason)) {
        report(reason);
        return;
    }
    obj.has_coords = true;
    const QString equinox = m[8].toString();
    if (equinox.compare(QLatin1String("APP"), Qt::CaseInsensitive) == 0) {
        obj.frame = Import_frame::apparent;
    } else {
        const Epoch_text epoch = read_epoch_text(equinox);
        if (epoch.kind == Epoch_text::out_of_range) {
            report(import_tr(QT_TRANSLATE_NOOP("ZEB_import", "equinox \"%1\" is not from %2 to %3"))
                       .arg(import_excerpt(equinox, 20))
                       .arg(epoch_first_year)
                       .arg(epoch_last_year));
            return;
        }
        if (!epoch.is_year()) {
            report(import_tr(QT_TRANSLATE_NOOP("ZEB_import", "equinox \"%1\" is not known"))
                       .arg(import_excerpt(equinox, 20)));
            return;
        }
        set_import_epoch(obj, epoch);
    }
    // The items after the equinox: only the proper motions move the object. An apparent
    // place is the star's place of the day already, so its motion is not applied again.
    const QString rest = m[9].toString();
    const QList<QStringView> items = QStringView(rest).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QStringView ref : items) {
        const QString item = ref.toString();
        const QString key = item.section(QLatin1Char('='), 0, 0).toLower();
        const bool pm_ra = key == QLatin1String("pmra");
        if (!pm_ra && key != QLatin1String("pmdec"))
            continue;
        bool ok = false;
        const double value = item.section(QLatin1Char('='), 1).toDouble(&ok);
        // pmra is dRA/dt in seconds of time, pmdec in arc seconds: both a year.
        const double on_sky_mas
            = pm_ra ? value * 15000.0 * std::cos(obj.dec * M_PI / 180.0) : value * 1000.0;
        if (!ok || !qIsFinite(value) || qAbs(on_sky_mas) > import_max_pm_mas) {
            report(import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                                 "proper motion \"%1\" is no number or faster than %2\" a "
                                 "year"))
                       .arg(import_excerpt(item, 30))
                       .arg(import_max_pm_mas / 1000.0));
            return;
        }
        if (obj.frame == Import_frame::apparent)
            continue;
        (pm_ra ? obj.pm_ra : obj.pm_dec) = on_sky_mas;
        obj.has_pm = obj.has_pm || value != 0;
    }
    list.objects << obj;
}

// One row of the list, a comment too, as its line.
void write_row(const Export_row &row, QString &text)
{
    const Export_object &o = row.object;
    if (o.comment) {
        text += QStringLiteral("# ") + clean_name(o.name) + QLatin1Char('\n');
        return;
    }
    QString name = clean_name(o.name);
    // The name has its sixteen columns and must not begin with a comment's sign.
    if (name.isEmpty())
        name = QStringLiteral("unnamed");
    else if (comment_or_blank(name, keck_comment_signs))
        name.prepend(QLatin1Char('_'));
    if (name.size() > name_width - 1) {
        row.note(import_excerpt(o.name),
            import_tr(QT_TRANSLATE_NOOP("ZEB_import", "name cut to %1 characters"))
                .arg(name_width - 1));
        name = name.left(name_width - 1).trimmed();
    }
    // 1950 and 2000 are the equinoxes the format has; any other came precessed to J2000.
    const bool b1950 = o.b1950;
    const double ra = b1950 ? o.ra_given : o.ra;
    const double dec = b1950 ? o.dec_given : o.dec;
    text += name.leftJustified(name_width)
        + ra_to_text(ra * 240.0).replace(QLatin1Char(':'), QLatin1Char(' ')) + QLatin1Char(' ')
        + dec_to_text(dec * 3600.0).replace(QLatin1Char(':'), QLatin1Char(' '))
        + (b1950 ? QStringLiteral(" 1950\n") : QStringLiteral(" 2000\n"));
}

} // namespace

bool looks_like_keck(const QString &text)
{
    // The head of a long file decides; the refs point into it, so it is kept.
    const QString head = text.left(import_head_chars);
    const QList<QStringView> lines = QStringView(head).split(QLatin1Char('\n'));
    int good = 0;
    int bad = 0;
    for (QStringView ref : lines) {
        if (comment_or_blank(ref, keck_comment_signs))
            continue;
        const QString line = ref.toString();
        QString name;
        Line_parts parts;
        (split_line(line, name, parts) ? good : bad)++;
    }
    return good > 0 && good >= bad;
}

Import_read read_keck(const QString &text)
{
    return read_entry_lines(List_format::keck, text, { 0, keck_comment_signs }, read_line);
}

Export_written write_keck(const QVector<Export_object> &objects)
{
    return write_text_rows(objects, Export_comments::written, QString(), write_row);
}
