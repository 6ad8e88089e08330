// SkySafari's observing lists: blocks of key=value lines that name each object by its common
// names and catalogue numbers, without coordinates. Greek letters are written "$a", "$q1".
#include "list/format_common.h"

#include <QRegularExpression>

namespace {

// Compared as a prefix, so the version after it may be any.
const QLatin1String header("SkySafariObservingListVersion");

// SkySafari's "$a Lyr" as the abbreviation every star catalogue reads ("alf Lyr").
QString greek_name(const QString &name)
{
    // The position of a letter here is the index of its word below, so both must keep the same
    // order and length. 'q' is at 7, which gives "tet": "$q1 Ori" becomes "tet1 Ori".
    static const QString letters = QStringLiteral("abgdezhqiklmnxoprstufcyw");
    static const char *const words[]
        = { "alf", "bet", "gam", "del", "eps", "zet", "eta", "tet", "iot", "kap", "lam", "mu.",
              "nu.", "ksi", "omi", "pi.", "rho", "sig", "tau", "ups", "phi", "chi", "psi", "ome" };
    // The length is tested first because the code reads characters 0 and 1.
    if (name.size() < 2 || name.at(0) != QLatin1Char('$'))
        return name;
    // The search minds case, so a capital after the '$' is not found and the name comes back
    // unchanged.
    const int k = letters.indexOf(name.at(1));
    if (k < 0)
        return name;
    QString word = QLatin1String(words[k]);
    // The dot only pads two-letter words to three: "$m Cep" becomes "mu Cep".
    word.remove(QLatin1Char('.'));
    return word + name.mid(2);
}

// A catalogue's number as SkySafari writes it, with a blank between the letters and the number
// ("M51" as "M 51").
QString skysafari_number(const QString &name)
{
    static const QRegularExpression joined(QStringLiteral("^([A-Za-z]+)([0-9].*)$"));
    const QRegularExpressionMatch m = joined.match(name);
    return m.hasMatch() ? m.captured(1) + QLatin1Char(' ') + m.captured(2) : name;
}

// "NGC 5194", "M 51", "HR 7001", "Sh2-240": letters, then a number; a common name has none.
bool catalogue_number(const QString &name)
{
    static const QRegularExpression number(QStringLiteral("^[A-Za-z][A-Za-z0-9]*[ -]?[0-9]"));
    return number.match(name).hasMatch();
}

void write_row(const Export_row &row, const Export_names &known, QString &text)
{
    const QString name = clean_name(row.object.name);
    if (name.isEmpty()) {
        row.note(QString(),
            import_tr(QT_TRANSLATE_NOOP(
                "ZEB_import", "not written: the format finds objects by name, and it has none")));
        return;
    }
    // The format carries no coordinates: SkySafari finds the object by its names, and by its
    // catalogue numbers surest of all.
    QStringList numbers;
    QStringList common { name };
    for (const QString &other : QStringList { known.designation } + known.names) {
        const QString n = skysafari_number(clean_name(other));
        if (n.isEmpty() || common.contains(n) || numbers.contains(n))
            continue;
        (catalogue_number(n) ? numbers : common) << n;
    }
    const bool star = known.designation.startsWith(QLatin1String("HR "));
    text += QStringLiteral("SkyObject=BeginObject\n\tObjectID=")
        + (star ? QStringLiteral("2,-1,-1") : QStringLiteral("4,-1,-1"));
    for (const QString &n : qAsConst(common))
        text += QStringLiteral("\n\tCommonName=") + n;
    for (const QString &n : qAsConst(numbers))
        text += QStringLiteral("\n\tCatalogNumber=") + n;
    text += QStringLiteral("\nEndObject=SkyObject\n");
}

} // namespace

bool looks_like_skysafari(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return QStringView(text).mid(i).startsWith(header);
}

// An entry is a block of lines, not one line: it is counted where it ends, or where the next
// block begins when it does not end.
Import_read read_skysafari(const QString &text)
{
    Import_read read;
    read.format = List_format::skysafari;
    Import_list list;
    Entry_count count(read);
    bool inside = false;
    Import_object obj;
    int begin_line = 0;
    Entry_at at;
    const auto unended = [&] {
        list.problems << at.problem(obj.names.value(0),
            import_tr(QT_TRANSLATE_NOOP("ZEB_import", "the object's block does not end")));
    };
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines.at(n).trimmed().toString();
        if (line.isEmpty())
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq).trimmed();
        const QString value = eq < 0 ? QString() : clean_name(line.mid(eq + 1));
        if (key == QLatin1String("SkyObject") && value == QLatin1String("BeginObject")) {
            if (inside) {
                if (!count.next(at, begin_line))
                    return read;
                unended();
            }
            inside = true;
            obj = Import_object();
            begin_line = n + 1;
            continue;
        }
        if (key == QLatin1String("EndObject")) {
            if (!inside)
                continue;
            inside = false;
            if (!count.next(at, begin_line))
                return read;
            if (obj.names.isEmpty()) {
                list.problems << at.problem(QString(),
                    import_tr(QT_TRANSLATE_NOOP("ZEB_import", "the object has no name")));
                continue;
            }
            obj.line = at.line;
            obj.entry = at.entry;
            list.objects << obj;
            continue;
        }
        if (!inside)
            continue;
        if (key == QLatin1String("ObjectID")) {
            // 1 is the solar system: its bodies have no fixed place.
            obj.moving = value.section(QLatin1Char(','), 0, 0).trimmed() == QLatin1String("1");
        } else if (key == QLatin1String("CommonName") || key == QLatin1String("CatalogNumber")) {
            const QString name = greek_name(value);
            if (!name.isEmpty() && !obj.names.contains(name))
                obj.names << name;
        }
    }
    if (inside) {
        if (!count.next(at, begin_line))
            return read;
        unended();
    }
    read.lists << list;
    return read;
}

Export_written write_skysafari(
    const QVector<Export_object> &objects, const QVector<Export_names> &found)
{
    return write_text_rows(objects, Export_comments::left_out,
        QStringLiteral("SkySafariObservingListVersion=3.0\nSortedBy=Default Order\n"),
        [&](const Export_row &row, QString &text) {
            write_row(row, found.value(row.index), text);
        });
}
