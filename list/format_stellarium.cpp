// Stellarium's observing lists: one JSON document holding lists keyed by ids in braces, each
// with its objects. Coordinates are J2000 texts and may be empty, when only the designation
// says which object is meant.
#include "list/format_common.h"

#include "objects/zeb_object.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <utility>

namespace {

// Stellarium's types of bodies that move among the stars, judged by whole words: "planet" is
// no "planetary nebula", "interstellar object" no "interstellar matter".
bool solar_system(const QString &type)
{
    static const char *const moving[] = { "planet", "minorplanet", "moon", "comet", "asteroid",
        "plutino", "cubewano", "sednoid", "centaur", "satellite", "sun", "oort cloud object",
        "interstellar object", "scattered disc object", "scattered disk object" };
    static const QRegularExpression non_letters(QStringLiteral("[^\\p{L}]+"));
    const QStringList words = type.toLower().split(non_letters, Qt::SkipEmptyParts);
    return std::any_of(std::begin(moving), std::end(moving), [&](const char *phrase) {
        const QStringList want = QString::fromLatin1(phrase).split(QLatin1Char(' '));
        for (int i = 0; i + want.size() <= words.size(); ++i)
            if (words.mid(i, want.size()) == want)
                return true;
        return false;
    });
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

// The keys of an entry that say what it is and where, and as the file spells them.
enum Entry_key { designation, name_key, name_i18n, ra_key, dec_key, type_key, objtype_key, keys };
const QLatin1String entry_key_names[keys] = { QLatin1String("designation"), QLatin1String("name"),
    QLatin1String("nameI18n"), QLatin1String("ra"), QLatin1String("dec"), QLatin1String("type"),
    QLatin1String("objtype") };

// One entry of a list, from the texts of its keys, into the list's objects or its problems.
// An entry without any name is quoted from its document.
void take_entry(const QString (&field)[keys], const Entry_at &at, const QJsonObject &source,
    Moving_types &moving, Import_list &out)
{
    Import_object obj = at.object();
    for (int k = designation; k <= name_i18n; ++k) {
        const QString clean = clean_name(field[k]);
        if (!clean.isEmpty() && !obj.names.contains(clean))
            obj.names << clean;
    }
    const QString ra = field[ra_key].trimmed();
    const QString dec = field[dec_key].trimmed();
    const QString shown = obj.names.isEmpty()
        ? import_excerpt(QString::fromUtf8(QJsonDocument(source).toJson(QJsonDocument::Compact)))
        : obj.names.first();
    if (moving(field[type_key], field[objtype_key])) {
        obj.moving = true;
    } else if (!ra.isEmpty() || !dec.isEmpty()) {
        QString reason;
        if (!read_ra_value(ra, true, obj.ra, reason) || !read_dec_value(dec, obj.dec, reason)) {
            out.problems << at.problem(shown, reason);
            return;
        }
        obj.has_coords = true;
    }
    if (!obj.has_coords && !obj.moving && obj.names.isEmpty()) {
        out.problems << at.problem(
            shown, import_tr(QT_TRANSLATE_NOOP("ZEB_import", "neither coordinates nor a name")));
        return;
    }
    out.objects << std::move(obj);
}

// How often each key of the lists' object is written as a key: the document model keeps only
// the last of a key given twice, and the observer is to hear that a list was left out.
int written_as_key(const QByteArray &utf8, const QString &id)
{
    const QByteArray quoted = '"' + id.toUtf8() + '"';
    // A searcher that skips ahead by the length of the id: a list's file is read through once.
    const std::boyer_moore_horspool_searcher<const char *> searcher(
        quoted.constBegin(), quoted.constEnd());
    const char *end = utf8.constEnd();
    int count = 0;
    for (const char *at = std::search(utf8.constBegin(), end, searcher); at != end;
         at = std::search(at + 1, end, searcher)) {
        const char *next = at + quoted.size();
        while (next < end && std::isspace(uchar(*next)))
            ++next;
        count += next < end && *next == ':';
    }
    return count;
}

// One object of the list as Stellarium writes it, in its own text forms: it finds the object by
// its designation and falls back on the coordinates where it knows no such name.
QJsonObject json_object(const Export_object &o)
{
    const QString ra
        = ra_to_text(o.ra * 240.0).replace(2, 1, QLatin1Char('h')).replace(5, 1, QLatin1Char('m'))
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
    return item;
}

} // namespace

Import_read read_stellarium(const QByteArray &utf8)
{
    Import_read read;
    read.format = List_format::stellarium;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError) {
        read.error
            = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "not well-formed JSON at line %1: %2"))
                  .arg(line_of(utf8, error.offset))
                  .arg(error.errorString());
        return read;
    }
    const QJsonObject top = doc.object();
    const QJsonValue lists_value = top.value(QStringLiteral("observingLists"));
    if (!doc.isObject() || !lists_value.isObject()) {
        read.error = import_tr(QT_TRANSLATE_NOOP(
            "ZEB_import", "JSON, but not a Stellarium observing list (no \"observingLists\")"));
        return read;
    }
    const QJsonObject lists = lists_value.toObject();
    // The default list first: it is the one Stellarium shows, and the one a single-list file has.
    QStringList ids = lists.keys();
    const QString default_id = top.value(QStringLiteral("defaultListOlud")).toString();
    if (ids.removeOne(default_id))
        ids.prepend(default_id);
    Entry_count count(read);
    Moving_types moving;
    for (const QString &id : qAsConst(ids)) {
        count.next_list();
        const QJsonObject list = lists.value(id).toObject();
        Import_list out;
        out.name = clean_name(list.value(QStringLiteral("name")).toString());
        if (out.name.isEmpty())
            out.name = clean_name(id);
        out.description = clean_name(list.value(QStringLiteral("description")).toString());
        const QJsonArray objects = list.value(QStringLiteral("objects")).toArray();
        out.objects.reserve(qMin(objects.size(), import_max_objects));
        for (const QJsonValue &value : objects) {
            Entry_at at;
            if (!count.next(at))
                return read;
            if (!value.isObject()) {
                out.problems << at.problem(import_excerpt(text_of(value)),
                    import_tr(QT_TRANSLATE_NOOP("ZEB_import", "not an object")));
                continue;
            }
            const QJsonObject o = value.toObject();
            // Looked up by key: the parser keeps an object's keys sorted, so each lookup is a
            // binary search that compares in place, where walking the keys would make a string
            // of every key of every object.
            QString fields[keys];
            for (int k = 0; k < keys; ++k)
                fields[k] = field(o, entry_key_names[k]);
            take_entry(fields, at, o, moving, out);
        }
        read.lists << std::move(out);
    }
    if (read.lists.isEmpty()) {
        read.error = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "the file holds no observing list"));
        return read;
    }
    for (const QString &id : qAsConst(ids)) {
        const int times = written_as_key(utf8, id);
        if (times > 1)
            read.notes << import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                                        "the list id %1 is given %2 times: only the last of "
                                        "those lists is read, the others are left out"))
                              .arg(import_excerpt(id, 60))
                              .arg(times);
    }
    return read;
}

Export_written write_stellarium(const QVector<Export_object> &objects, const QString &list_name,
    const QString &description, const QString &created)
{
    QJsonArray array;
    Export_written out;
    out.dropped = write_rows(objects, Export_comments::left_out,
        [&](const Export_row &row) { array.append(json_object(row.object)); });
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
