// Targets as delimited text with a header row: the exports of target-management systems
// (name, ra and dec in degrees, epoch, proper motions) and of spreadsheets (sexagesimal
// coordinates, ';' or tab between fields, quoted fields with the delimiter inside).
#include "list/format_common.h"

#include <QRegularExpression>

namespace {

// One record of fields, which may run over several lines inside quotes.
struct Record
{
    QStringList fields;
    int line = 0; // where it starts
    int start = 0; // where its text starts and ends, for the report
    int end = 0;
    bool unclosed = false; // a quote opened in it is never closed
};

class Records
{
public:
    Records(const QString &text, QChar delimiter)
        : text(text)
        , delimiter(delimiter)
    { }
    bool next(Record &record)
    {
        record = Record();
        if (pos >= text.size())
            return false;
        record.line = line;
        record.start = pos;
        QString field;
        bool quoted = false;
        bool was_quoted = false;
        while (pos < text.size()) {
            // An unquoted run up to the next delimiter, quote or line end is taken whole.
            if (!quoted) {
                int run = pos;
                while (run < text.size()) {
                    const QChar r = text.at(run);
                    if (r == delimiter || r == QLatin1Char('"') || r == QLatin1Char('\n')
                        || r == QLatin1Char('\r'))
                        break;
                    ++run;
                }
                if (run > pos) {
                    field += QStringView(text).mid(pos, run - pos);
                    pos = run;
                    continue;
                }
            }
            const QChar c = text.at(pos++);
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    if (pos < text.size() && text.at(pos) == QLatin1Char('"')) {
                        field += c;
                        ++pos;
                    } else {
                        quoted = false;
                        // A quote that ran over lines and is followed by more text was never
                        // meant to close there: another row's quote closed it.
                        int after = pos;
                        while (after < text.size() && text.at(after) == QLatin1Char(' '))
                            ++after;
                        if (line > record.line && after < text.size() && text.at(after) != delimiter
                            && text.at(after) != QLatin1Char('\n')) {
                            quoted = true;
                            break;
                        }
                    }
                } else {
                    if (c == QLatin1Char('\n'))
                        ++line;
                    field += c;
                }
            } else if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !was_quoted) {
                quoted = was_quoted = true;
                field.clear();
            } else if (c == delimiter) {
                record.fields << field;
                field.clear();
                was_quoted = false;
            } else if (c == QLatin1Char('\n')) {
                ++line;
                break;
            } else if (c != QLatin1Char('\r')) {
                field += c;
            }
        }
        record.fields << field;
        record.end = pos;
        if (quoted) {
            // A quote left open would take every later row into its field: the record is its
            // first line alone, and reading goes on after it.
            record.unclosed = true;
            const int line_end = text.indexOf(QLatin1Char('\n'), record.start);
            pos = line_end < 0 ? text.size() : line_end + 1;
            record.end = line_end < 0 ? text.size() : line_end;
            line = record.line + 1;
        }
        return true;
    }
    QString raw(const Record &record) const
    {
        return text.mid(record.start, qMin(record.end - record.start, 200));
    }

private:
    const QString &text;
    QChar delimiter;
    int pos = 0;
    int line = 1;
};

// Whether a text cell would begin a formula in a spreadsheet.
bool formula_start(const QString &text)
{
    static const QString signs = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && signs.contains(text.front());
}

// A cell as written before the guard against formulas was put in front of it.
QString unguarded(const QString &cell)
{
    const QString t = cell.trimmed();
    return t.size() > 1 && t.front() == QLatin1Char('\'') && formula_start(t.mid(1, 1)) ? t.mid(1)
                                                                                        : cell;
}

QChar pick_delimiter(const QString &header)
{
    int counts[3] = { 0, 0, 0 };
    const QChar choices[3] = { QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t') };
    bool quoted = false;
    for (const QChar c : header) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        for (int k = 0; k < 3 && !quoted; ++k)
            counts[k] += c == choices[k];
    }
    int best = 0;
    for (int k = 1; k < 3; ++k)
        if (counts[k] > counts[best])
            best = k;
    return counts[best] > 0 ? choices[best] : QChar();
}

// A header's name without case, blanks, units in brackets or a byte-order mark.
QString column_key(const QString &name)
{
    QString key = name;
    key.remove(QChar(0xfeff));
    key = key.toLower();
    key.remove(QRegularExpression(QStringLiteral("[\\(\\[][^\\)\\]]*[\\)\\]]")));
    key = key.simplified();
    key.replace(QLatin1Char(' '), QLatin1Char('_'));
    return key;
}

struct Columns
{
    int name = -1;
    QVector<int> aliases;
    int ra = -1;
    int dec = -1;
    int epoch = -1;
    int pm_ra = -1;
    int pm_dec = -1;
    int type = -1;
    bool ra_hours = false;
};

Columns find_columns(const QStringList &header)
{
    static const QStringList names = { "name", "identifier", "object", "target", "target_name",
        "object_name", "objname", "designation", "id", "obj", "source", "source_name", "star" };
    static const QStringList ras = { "ra", "r.a.", "ra_deg", "raj2000", "ra_j2000", "ra2000",
        "right_ascension", "alpha", "ra_hms", "ra_h", "rah", "ra_hours" };
    static const QStringList decs = { "dec", "decl", "decl.", "dec_deg", "dej2000", "dec_j2000",
        "decj2000", "de", "dec2000", "declination", "delta", "dec_dms" };
    static const QRegularExpression numbered(QStringLiteral("^(name|alias)_?[0-9]+$"));
    Columns c;
    for (int i = 0; i < header.size(); ++i) {
        const QString key = column_key(header.at(i));
        const bool alias = numbered.match(key).hasMatch() || key == QLatin1String("alias")
            || key == QLatin1String("aliases");
        if (c.name < 0 && names.contains(key))
            c.name = i;
        else if (alias)
            c.aliases << i;
        else if (c.ra < 0 && ras.contains(key))
            c.ra = i;
        else if (c.dec < 0 && decs.contains(key))
            c.dec = i;
        else if (c.epoch < 0 && (key == QLatin1String("epoch") || key == QLatin1String("equinox")))
            c.epoch = i;
        else if (c.pm_ra < 0
            && (key == QLatin1String("pm_ra") || key == QLatin1String("pmra")
                || key == QLatin1String("pm_ra_cosdec")))
            c.pm_ra = i;
        else if (c.pm_dec < 0 && (key == QLatin1String("pm_dec") || key == QLatin1String("pmdec")))
            c.pm_dec = i;
        else if (c.type < 0 && key == QLatin1String("type"))
            c.type = i;
        if (i == c.ra) {
            const QString lower = header.at(i).toLower();
            c.ra_hours = key.endsWith(QLatin1String("_h")) || key == QLatin1String("rah")
                || key.endsWith(QLatin1String("hours")) || lower.contains(QLatin1String("(h)"))
                || lower.contains(QLatin1String("[h]"));
        }
    }
    return c;
}

QString first_line(const QString &text)
{
    const int end = text.indexOf(QLatin1Char('\n'));
    return (end < 0 ? text : text.left(end)).trimmed();
}

} // namespace

bool looks_like_csv(const QString &text)
{
    const QString header = first_line(text);
    const QChar delimiter = pick_delimiter(header);
    if (delimiter.isNull())
        return false;
    Record record;
    Records records(header, delimiter);
    records.next(record);
    const Columns c = find_columns(record.fields);
    return c.name >= 0 || (c.ra >= 0 && c.dec >= 0);
}

Import_read read_csv(const QString &text)
{
    Import_read read;
    read.format = List_format::csv;
    const QChar delimiter = pick_delimiter(first_line(text));
    Records records(text, delimiter.isNull() ? QChar(QLatin1Char(',')) : delimiter);
    Record record;
    records.next(record);
    const Columns c = find_columns(record.fields);
    if (c.name < 0 && (c.ra < 0 || c.dec < 0)) {
        read.error = import_tr(QT_TRANSLATE_NOOP(
            "ZEB_import", "the header row names no name column and no R.A. and Decl. columns"));
        return read;
    }
    Import_list list;
    Entry_count count(read);
    while (records.next(record)) {
        bool blank = true;
        for (const QString &f : qAsConst(record.fields))
            blank = blank && f.trimmed().isEmpty();
        if (blank)
            continue;
        Entry_at at;
        if (!count.next(at, record.line))
            return read;
        Import_object obj = at.object();
        const auto field = [&](int i) { return i < 0 ? QString() : record.fields.value(i); };
        // The excerpt is made only for an entry that is reported.
        const auto report = [&](const QString &reason) {
            list.problems << at.problem(import_excerpt(records.raw(record)), reason);
        };
        if (record.unclosed) {
            report(import_tr(QT_TRANSLATE_NOOP(
                "ZEB_import", "a quote opened in this line is not closed: the row is not read")));
            continue;
        }
        const QString name = clean_name(unguarded(field(c.name)));
        if (!name.isEmpty())
            obj.names << name;
        for (int i : c.aliases) {
            const QString alias = clean_name(unguarded(field(i)));
            if (!alias.isEmpty() && !obj.names.contains(alias))
                obj.names << alias;
        }
        if (field(c.type).trimmed().compare(QLatin1String("NON_SIDEREAL"), Qt::CaseInsensitive)
            == 0) {
            obj.moving = true;
            list.objects << obj;
            continue;
        }
        QString ra = field(c.ra).trimmed();
        QString dec = field(c.dec).trimmed();
        // Spreadsheets under a decimal-comma locale separate fields by ';' and write "83,63".
        if (delimiter != QLatin1Char(',')) {
            ra.replace(QLatin1Char(','), QLatin1Char('.'));
            dec.replace(QLatin1Char(','), QLatin1Char('.'));
        }
        if (!ra.isEmpty() || !dec.isEmpty()) {
            QString reason;
            if (!read_ra_value(ra, c.ra_hours, obj.ra, reason)
                || !read_dec_value(dec, obj.dec, reason)) {
                report(reason);
                continue;
            }
            obj.has_coords = true;
        }
        QString epoch_reason;
        // What nearly every row says, known without reading it.
        const QString epoch = field(c.epoch);
        if (epoch != QLatin1String("2000") && epoch != QLatin1String("2000.0")
            && !set_import_epoch(obj, epoch, epoch_reason)) {
            report(epoch_reason);
            continue;
        }
        bool ok_ra = true;
        bool ok_dec = true;
        QString pm_ra = field(c.pm_ra).trimmed();
        QString pm_dec = field(c.pm_dec).trimmed();
        if (delimiter != QLatin1Char(',')) {
            pm_ra.replace(QLatin1Char(','), QLatin1Char('.'));
            pm_dec.replace(QLatin1Char(','), QLatin1Char('.'));
        }
        if (!pm_ra.isEmpty() || !pm_dec.isEmpty()) {
            obj.pm_ra = pm_ra.isEmpty() ? 0 : pm_ra.toDouble(&ok_ra);
            obj.pm_dec = pm_dec.isEmpty() ? 0 : pm_dec.toDouble(&ok_dec);
            if (!ok_ra || !ok_dec || !qIsFinite(obj.pm_ra) || !qIsFinite(obj.pm_dec)
                || qAbs(obj.pm_ra) > import_max_pm_mas || qAbs(obj.pm_dec) > import_max_pm_mas) {
                report(import_tr(QT_TRANSLATE_NOOP(
                    "ZEB_import", "proper motion is no number of milliarcseconds a year")));
                continue;
            }
            obj.has_pm = obj.pm_ra != 0 || obj.pm_dec != 0;
        }
        if (!obj.has_coords && obj.names.isEmpty()) {
            report(import_tr(QT_TRANSLATE_NOOP("ZEB_import", "neither coordinates nor a name")));
            continue;
        }
        list.objects << obj;
    }
    read.lists << list;
    return read;
}

namespace {

QString csv_field(const QString &text)
{
    // A spreadsheet would run a cell that begins so as a formula: the usual quote before it
    // makes it text, and the reader takes the quote off again. Numbers never get one.
    if (formula_start(text))
        return csv_field(QLatin1Char('\'') + text);
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && text.trimmed() == text)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void write_row(const Export_row &row, QString &text)
{
    const Export_object &o = row.object;
    // Degrees to 1e-7 (0.4 milliarcseconds): finer than the list's own texts.
    text += csv_field(clean_name(o.name)) + QLatin1Char(',') + QString::number(o.ra_given, 'f', 7)
        + QLatin1Char(',') + QString::number(o.dec_given, 'f', 7) + QLatin1Char(',')
        + csv_field(o.epoch_text) + QLatin1Char('\n');
}

} // namespace

Export_written write_csv(const QVector<Export_object> &objects)
{
    return write_text_rows(
        objects, Export_comments::left_out, QStringLiteral("name,ra,dec,epoch\n"), write_row);
}
