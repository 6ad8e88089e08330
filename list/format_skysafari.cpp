// SkySafari's observing lists: blocks of key=value lines that name each object by its common
// names and catalogue numbers, without coordinates. Greek letters are written "$a", "$q1".
#include "list/list_formats.h"

namespace {

const QLatin1String header("SkySafariObservingListVersion");

// SkySafari's "$a Lyr" as the abbreviation every star catalogue reads ("alf Lyr").
QString greek_name(const QString &name)
{
    static const QString letters = QStringLiteral("abgdezhqiklmnxoprstufcyw");
    static const char *const words[]
        = { "alf", "bet", "gam", "del", "eps", "zet", "eta", "tet", "iot", "kap", "lam", "mu.",
              "nu.", "ksi", "omi", "pi.", "rho", "sig", "tau", "ups", "phi", "chi", "psi", "ome" };
    if (name.size() < 2 || name.at(0) != QLatin1Char('$'))
        return name;
    const int k = letters.indexOf(name.at(1));
    if (k < 0)
        return name;
    QString word = QLatin1String(words[k]);
    word.remove(QLatin1Char('.'));
    return word + name.mid(2);
}

} // namespace

bool looks_like_skysafari(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return QStringView(text).mid(i).startsWith(header);
}

Import_read read_skysafari(const QString &text)
{
    Import_read read;
    read.format = List_format::skysafari;
    Import_list list;
    bool inside = false;
    Import_object obj;
    int begin_line = 0;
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
                Import_problem p { begin_line, int(list.objects.size() + list.problems.size()) + 1,
                    obj.names.value(0),
                    import_tr(QT_TRANSLATE_NOOP("ZEB_import", "the object's block does not end")) };
                list.problems << p;
            }
            inside = true;
            obj = Import_object();
            begin_line = n + 1;
            obj.line = begin_line;
            continue;
        }
        if (key == QLatin1String("EndObject")) {
            if (!inside)
                continue;
            inside = false;
            obj.entry = int(list.objects.size() + list.problems.size()) + 1;
            if (obj.names.isEmpty()) {
                list.problems << Import_problem { begin_line, obj.entry, QString(),
                    import_tr(QT_TRANSLATE_NOOP("ZEB_import", "the object has no name")) };
            } else {
                list.objects << obj;
            }
            if (list.objects.size() + list.problems.size() > import_max_objects) {
                read.error = too_many_objects();
                return read;
            }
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
        list.problems << Import_problem { begin_line,
            int(list.objects.size() + list.problems.size()) + 1, obj.names.value(0),
            import_tr(QT_TRANSLATE_NOOP("ZEB_import", "the object's block does not end")) };
    }
    read.lists << list;
    return read;
}

Export_written write_skysafari(const QVector<Export_object> &objects)
{
    Export_written out;
    QString text = QStringLiteral("SkySafariObservingListVersion=3.0\nSortedBy=Default Order\n");
    int row = 0;
    for (const Export_object &o : objects) {
        ++row;
        if (o.comment) {
            out.dropped << comment_not_written(row, o.name);
            continue;
        }
        if (clean_name(o.name).isEmpty()) {
            out.dropped << Import_problem { 0, row, QString(),
                import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                    "not written: the format finds objects by name, and it has none")) };
            continue;
        }
        // The format carries no coordinates: SkySafari finds the object by the name alone.
        text += QStringLiteral("SkyObject=BeginObject\n\tObjectID=4,-1,-1\n\tCommonName=")
            + clean_name(o.name) + QStringLiteral("\nEndObject=SkyObject\n");
    }
    out.data = text.toUtf8();
    return out;
}
