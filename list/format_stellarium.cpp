// Stellarium's observing lists: one JSON document holding lists keyed by ids in braces, each
// with its objects. Coordinates are J2000 texts and may be empty, when only the designation
// says which object is meant.
#include "list/list_formats.h"

#include "objects/zeb_object.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace {

QString say(const char *text)
{
    return QCoreApplication::translate("ZEB_import", text);
}

// Stellarium's types of bodies that move among the stars.
bool solar_system(const QString &type)
{
    static const char *const moving[] = { "planet", "moon", "comet", "asteroid", "minor", "plutino",
        "cubewano", "sednoid", "oort", "centaur", "satellite", "artificial", "sun", "dwarf",
        "interstellar", "scattered disc" };
    const QString t = type.toLower();
    return std::any_of(std::begin(moving), std::end(moving),
        [&](const char *word) { return t.contains(QLatin1String(word)); });
}

int line_of(const QByteArray &bytes, int offset)
{
    return int(std::count(
               bytes.constBegin(), bytes.constBegin() + qBound(0, offset, bytes.size()), '\n'))
        + 1;
}

QString text_of(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 12);
    return QString();
}

QString field(const QJsonObject &o, QLatin1String key)
{
    const auto it = o.constFind(key);
    return it == o.constEnd() ? QString() : text_of(it.value());
}

// Whether a type and object type name a body of the solar system. A list holds few kinds of
// objects, so each pair is judged once and remembered for the rest of the list.
class Moving_types
{
public:
    bool operator()(const QString &type, const QString &objtype)
    {
        const QPair<QString, QString> key(type, objtype);
        const auto it = known.constFind(key);
        if (it != known.constEnd())
            return it.value();
        const bool is = solar_system(type + QLatin1Char(' ') + objtype);
        // A file of a hundred thousand made-up types must not keep them all.
        if (known.size() < 256)
            known.insert(key, is);
        return is;
    }

private:
    QHash<QPair<QString, QString>, bool> known;
};

} // namespace

Import_read read_stellarium(const QByteArray &utf8)
{
    Import_read read;
    read.format = List_format::stellarium;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError) {
        read.error = say(QT_TRANSLATE_NOOP("ZEB_import", "not well-formed JSON at line %1: %2"))
                         .arg(line_of(utf8, error.offset))
                         .arg(error.errorString());
        return read;
    }
    const QJsonObject top = doc.object();
    const QJsonValue lists_value = top.value(QStringLiteral("observingLists"));
    if (!doc.isObject() || !lists_value.isObject()) {
        read.error = say(QT_TRANSLATE_NOOP(
            "ZEB_import", "JSON, but not a Stellarium observing list (no \"observingLists\")"));
        return read;
    }
    const QJsonObject lists = lists_value.toObject();
    // The default list first: it is the one Stellarium shows, and the one a single-list file has.
    QStringList ids = lists.keys();
    const QString default_id = top.value(QStringLiteral("defaultListOlud")).toString();
    if (ids.removeOne(default_id))
        ids.prepend(default_id);
    int total = 0;
    Moving_types moving;
    for (const QString &id : qAsConst(ids)) {
        const QJsonObject list = lists.value(id).toObject();
        Import_list out;
        out.name = clean_name(list.value(QStringLiteral("name")).toString());
        if (out.name.isEmpty())
            out.name = clean_name(id);
        out.description = clean_name(list.value(QStringLiteral("description")).toString());
        const QJsonArray objects = list.value(QStringLiteral("objects")).toArray();
        out.objects.reserve(qMin(objects.size(), import_max_objects));
        int entry = 0;
        for (const QJsonValue &value : objects) {
            ++entry;
            if (++total > import_max_objects) {
                read.error = say(QT_TRANSLATE_NOOP("ZEB_import",
                                     "more than %1 objects: too many for an observing list"))
                                 .arg(import_max_objects);
                read.lists.clear();
                return read;
            }
            const QJsonObject o = value.toObject();
            Import_object obj;
            obj.entry = entry;
            // Looked up by key: the parser keeps an object's keys sorted, so each lookup is a
            // binary search that compares in place, where walking the keys would make a string
            // of every key of every object.
            for (const QLatin1String key : { QLatin1String("designation"), QLatin1String("name"),
                     QLatin1String("nameI18n") }) {
                const QString clean = clean_name(field(o, key));
                if (!clean.isEmpty() && !obj.names.contains(clean))
                    obj.names << clean;
            }
            const QString ra = field(o, QLatin1String("ra")).trimmed();
            const QString dec = field(o, QLatin1String("dec")).trimmed();
            Import_problem problem;
            problem.entry = entry;
            problem.text = obj.names.isEmpty()
                ? import_excerpt(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)))
                : obj.names.first();
            if (!value.isObject()) {
                problem.text = import_excerpt(text_of(value));
                problem.reason = say(QT_TRANSLATE_NOOP("ZEB_import", "not an object"));
                out.problems << problem;
                continue;
            }
            if (moving(field(o, QLatin1String("type")), field(o, QLatin1String("objtype")))) {
                obj.moving = true;
            } else if (!ra.isEmpty() || !dec.isEmpty()) {
                QString reason;
                if (!read_ra_value(ra, true, obj.ra, reason)
                    || !read_dec_value(dec, obj.dec, reason)) {
                    problem.reason = reason;
                    out.problems << problem;
                    continue;
                }
                obj.has_coords = true;
            }
            if (!obj.has_coords && !obj.moving && obj.names.isEmpty()) {
                problem.reason
                    = say(QT_TRANSLATE_NOOP("ZEB_import", "neither coordinates nor a name"));
                out.problems << problem;
                continue;
            }
            out.objects << std::move(obj);
        }
        read.lists << std::move(out);
    }
    if (read.lists.isEmpty())
        read.error = say(QT_TRANSLATE_NOOP("ZEB_import", "the file holds no observing list"));
    return read;
}

Export_written write_stellarium(const QVector<Export_object> &objects, const QString &list_name,
    const QString &description, const QString &created)
{
    Export_written out;
    QJsonArray array;
    int row = 0;
    for (const Export_object &o : objects) {
        ++row;
        if (o.comment) {
            Import_problem p;
            p.entry = row;
            p.text = import_excerpt(o.name);
            p.reason
                = say(QT_TRANSLATE_NOOP("ZEB_import", "comment not written: the format has none"));
            out.dropped << p;
            continue;
        }
        // Stellarium's own text forms; it finds the object by its designation and falls back on
        // the coordinates where it knows no such name.
        const QString ra = ra_to_text(o.ra * 240.0)
                               .replace(2, 1, QLatin1Char('h'))
                               .replace(5, 1, QLatin1Char('m'))
            + QLatin1Char('s');
        QString dec = dec_to_text(o.dec * 3600.0);
        dec.replace(3, 1, QChar(0x00b0)).replace(6, 1, QLatin1Char('\''));
        dec += QLatin1Char('"');
        QJsonObject item;
        item.insert(QStringLiteral("designation"), o.name);
        item.insert(QStringLiteral("name"), o.name);
        item.insert(QStringLiteral("type"), QString());
        item.insert(QStringLiteral("objtype"), QString());
        item.insert(QStringLiteral("ra"), ra);
        item.insert(QStringLiteral("dec"), dec);
        item.insert(QStringLiteral("constellation"), QString());
        item.insert(QStringLiteral("magnitude"), QString());
        item.insert(QStringLiteral("fov"), 0.0);
        item.insert(QStringLiteral("jd"), 0.0);
        item.insert(QStringLiteral("location"), QString());
        item.insert(QStringLiteral("landscapeID"), QString());
        item.insert(QStringLiteral("isVisibleMarker"), true);
        array.append(item);
    }
    const QString id = QUuid::createUuid().toString();
    QJsonObject list;
    list.insert(QStringLiteral("name"), list_name);
    list.insert(QStringLiteral("description"), description);
    list.insert(QStringLiteral("creation date"), created);
    list.insert(QStringLiteral("last edit"), created);
    list.insert(QStringLiteral("sorting"), QString());
    list.insert(QStringLiteral("objects"), array);
    QJsonObject lists;
    lists.insert(id, list);
    QJsonObject top;
    top.insert(QStringLiteral("version"), QStringLiteral("2.1"));
    top.insert(QStringLiteral("shortName"), QStringLiteral("Observing list for Stellarium"));
    top.insert(QStringLiteral("defaultListOlud"), id);
    top.insert(QStringLiteral("observingLists"), lists);
    out.data = QJsonDocument(top).toJson(QJsonDocument::Indented);
    return out;
}
