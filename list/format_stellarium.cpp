// Stellarium's observing lists: one JSON document holding lists keyed by ids in braces, each
// with its objects. Coordinates are J2000 texts and may be empty, when only the designation
// says which object is meant.
#include "list/list_formats.h"

#include "objects/zeb_object.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QUuid>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace {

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

// The keys of an entry that say what it is and where, and as the file spells them.
enum Entry_key { designation, name_key, name_i18n, ra_key, dec_key, type_key, objtype_key, keys };
const QLatin1String entry_key_names[keys] = { QLatin1String("designation"), QLatin1String("name"),
    QLatin1String("nameI18n"), QLatin1String("ra"), QLatin1String("dec"), QLatin1String("type"),
    QLatin1String("objtype") };

// One entry of a list, from the texts of its keys, into the list's objects or its problems.
// An entry without any name is quoted from its document; without one (source null) it is not
// taken and false comes back.
bool take_entry(const QString (&field)[keys], int entry, const QJsonObject *source,
    Moving_types &moving, Import_list &out)
{
    Import_object obj;
    obj.entry = entry;
    for (int k = designation; k <= name_i18n; ++k) {
        const QString clean = clean_name(field[k]);
        if (!clean.isEmpty() && !obj.names.contains(clean))
            obj.names << clean;
    }
    if (obj.names.isEmpty() && !source)
        return false;
    const QString ra = field[ra_key].trimmed();
    const QString dec = field[dec_key].trimmed();
    Import_problem problem;
    problem.entry = entry;
    problem.text = obj.names.isEmpty()
        ? import_excerpt(QString::fromUtf8(QJsonDocument(*source).toJson(QJsonDocument::Compact)))
        : obj.names.first();
    if (moving(field[type_key], field[objtype_key])) {
        obj.moving = true;
    } else if (!ra.isEmpty() || !dec.isEmpty()) {
        QString reason;
        if (!read_ra_value(ra, true, obj.ra, reason) || !read_dec_value(dec, obj.dec, reason)) {
            problem.reason = reason;
            out.problems << problem;
            return true;
        }
        obj.has_coords = true;
    }
    if (!obj.has_coords && !obj.moving && obj.names.isEmpty()) {
        problem.reason
            = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "neither coordinates nor a name"));
        out.problems << problem;
        return true;
    }
    out.objects << std::move(obj);
    return true;
}

// The lists in the order they are offered: the default list first, as it is the one Stellarium
// shows and the one a single-list file has, then the others by their ids. False when an id
// comes twice: the document model knows which one counts.
bool order_lists(QVector<QPair<QString, Import_list>> &lists, const QString &default_id)
{
    using List = QPair<QString, Import_list>;
    std::sort(
        lists.begin(), lists.end(), [](const List &a, const List &b) { return a.first < b.first; });
    const auto twice = std::adjacent_find(lists.begin(), lists.end(),
        [](const List &a, const List &b) { return a.first == b.first; });
    if (twice != lists.end())
        return false;
    const auto first = std::find_if(
        lists.begin(), lists.end(), [&](const List &l) { return l.first == default_id; });
    std::rotate(lists.begin(), first, first == lists.end() ? first : first + 1);
    return true;
}

// An observing list read straight from the bytes of its JSON, in one pass and without the
// toolkit's document model: for a long list the model alone takes as long as reading the same
// objects from a .lst file. It takes only what it reads with certainty. Anything else (a syntax
// error, an escape or character the model might decode otherwise, a key given twice, a number
// where a text belongs, an entry that is no object or has no name, nesting deeper than any list
// needs) makes read() false, and the document model reads the file and says what is wrong.
class Quick_json
{
public:
    explicit Quick_json(const QByteArray &bytes)
        : at(bytes.constData())
        , end(bytes.constData() + bytes.size())
    { }
    bool read(Import_read &read);

private:
    // A string's bytes between its quotes; plain when it holds no escape.
    struct Text
    {
        const char *from = nullptr;
        const char *to = nullptr;
        bool plain = true;
    };
    static constexpr int max_depth = 256;
    const char *at;
    const char *end;
    int depth = 0;
    int total = 0; // entries of all lists so far
    Moving_types moving;

    void blanks()
    {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r'))
            ++at;
    }
    bool take(char c)
    {
        blanks();
        if (at < end && *at == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool next_is(char c)
    {
        blanks();
        return at < end && *at == c;
    }
    bool string(Text &text);
    bool word(const char *w);
    bool number();
    bool skip_value();
    bool value_text(QString &out, bool numbers_empty);
    bool key(Text &text) { return next_is('"') && string(text) && take(':'); }
    static QString decoded(const Text &text);
    static bool is(const Text &text, QLatin1String w);
    static int entry_key(const Text &text);
    bool lists(QVector<QPair<QString, Import_list>> &out);
    bool list(const QString &id, Import_list &out);
    bool entries(Import_list &out);
};

bool Quick_json::string(Text &text)
{
    ++at; // the opening quote
    text.from = at;
    text.plain = true;
    while (at < end) {
        const uchar c = uchar(*at);
        if (c == '"') {
            text.to = at++;
            return true;
        }
        if (c == '\\') {
            text.plain = false;
            if (end - at < 2)
                return false;
            switch (at[1]) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                at += 2;
                continue;
            case 'u': {
                if (end - at < 6)
                    return false;
                bool ok = false;
                const uint u = QByteArray::fromRawData(at + 2, 4).toUInt(&ok, 16);
                // NUL and the halves of surrogate pairs are left to the model.
                if (!ok
                    || !std::all_of(at + 2, at + 6, [](char h) { return std::isxdigit(uchar(h)); })
                    || u == 0 || (u >= 0xd800 && u <= 0xdfff))
                    return false;
                at += 6;
                continue;
            }
            default:
                return false;
            }
        }
        if (c < 0x20)
            return false;
        if (c < 0x80) {
            ++at;
            continue;
        }
        // Well-formed UTF-8 only, without noncharacters: decoded alike by any decoder.
        int more = 0;
        uint code = 0;
        if (c >= 0xc2 && c <= 0xdf) {
            more = 1;
            code = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            more = 2;
            code = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (end - at <= more)
            return false;
        for (int k = 1; k <= more; ++k) {
            const uchar b = uchar(at[k]);
            if ((b & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (b & 0x3f);
        }
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10ffff))
            || (code >= 0xd800 && code <= 0xdfff) || (code >= 0xfdd0 && code <= 0xfdef)
            || (code & 0xfffe) == 0xfffe)
            return false;
        at += more + 1;
    }
    return false;
}

QString Quick_json::decoded(const Text &text)
{
    if (text.plain)
        return QString::fromUtf8(text.from, int(text.to - text.from));
    QString out;
    out.reserve(int(text.to - text.from));
    const char *run = text.from;
    for (const char *p = text.from; p < text.to;) {
        if (*p != '\\') {
            ++p;
            continue;
        }
        out += QString::fromUtf8(run, int(p - run));
        switch (p[1]) {
        case 'b':
            out += QLatin1Char('\b');
            break;
        case 'f':
            out += QLatin1Char('\f');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'u':
            out += QChar(ushort(QByteArray::fromRawData(p + 2, 4).toUInt(nullptr, 16)));
            p += 4;
            break;
        default: // '"', '\\' and '/' stand for themselves
            out += QLatin1Char(p[1]);
            break;
        }
        p += 2;
        run = p;
    }
    out += QString::fromUtf8(run, int(text.to - run));
    return out;
}

bool Quick_json::is(const Text &text, QLatin1String w)
{
    if (!text.plain)
        return decoded(text) == w;
    return text.to - text.from == w.size() && std::equal(text.from, text.to, w.data());
}

int Quick_json::entry_key(const Text &text)
{
    for (int k = 0; k < keys; ++k) {
        if (is(text, entry_key_names[k]))
            return k;
    }
    return -1;
}

bool Quick_json::word(const char *w)
{
    const std::size_t n = std::strlen(w);
    if (std::size_t(end - at) < n || !std::equal(w, w + n, at))
        return false;
    at += n;
    return true;
}

bool Quick_json::number()
{
    const char *from = at;
    const auto digits = [&] {
        const char *start = at;
        while (at < end && *at >= '0' && *at <= '9')
            ++at;
        return at > start;
    };
    if (at < end && *at == '-')
        ++at;
    if (at < end && *at == '0')
        ++at;
    else if (!digits())
        return false;
    if (at < end && *at == '.') {
        ++at;
        if (!digits())
            return false;
    }
    if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        if (at < end && (*at == '+' || *at == '-'))
            ++at;
        if (!digits())
            return false;
    }
    bool ok = false;
    const double value = QByteArray::fromRawData(from, int(at - from)).toDouble(&ok);
    return ok && qIsFinite(value);
}

bool Quick_json::skip_value()
{
    blanks();
    if (at >= end)
        return false;
    switch (*at) {
    case '{':
    case '[': {
        const char close = *at == '{' ? '}' : ']';
        const bool object = close == '}';
        ++at;
        if (++depth > max_depth)
            return false;
        if (!take(close)) {
            do {
                Text k;
                if ((object && !key(k)) || !skip_value())
                    return false;
            } while (take(','));
            if (!take(close))
                return false;
        }
        --depth;
        return true;
    }
    case '"': {
        Text t;
        return string(t);
    }
    case 't':
        return word("true");
    case 'f':
        return word("false");
    case 'n':
        return word("null");
    default:
        return number();
    }
}

// A value as a text: a string as it is, anything else (true, false, null, an object or array)
// as empty, and a number as empty where numbers_empty is set, else not taken.
bool Quick_json::value_text(QString &out, bool numbers_empty)
{
    blanks();
    if (at < end && *at == '"') {
        Text t;
        if (!string(t))
            return false;
        out = decoded(t);
        return true;
    }
    if (at < end && (*at == '-' || (*at >= '0' && *at <= '9')) && !numbers_empty)
        return false;
    out.clear();
    return skip_value();
}

bool Quick_json::read(Import_read &read)
{
    read.format = List_format::stellarium;
    QVector<QPair<QString, Import_list>> found;
    QString default_id;
    bool have_lists = false;
    bool have_default = false;
    if (!take('{'))
        return false;
    if (!take('}')) {
        do {
            Text k;
            if (!key(k))
                return false;
            if (is(k, QLatin1String("observingLists"))) {
                if (have_lists || !lists(found))
                    return false;
                have_lists = true;
            } else if (is(k, QLatin1String("defaultListOlud"))) {
                if (have_default || !value_text(default_id, true))
                    return false;
                have_default = true;
            } else if (!skip_value()) {
                return false;
            }
        } while (take(','));
        if (!take('}'))
            return false;
    }
    blanks();
    if (at != end || !have_lists)
        return false;
    if (total > import_max_objects) {
        read.error = too_many_objects();
        return true;
    }
    if (!order_lists(found, default_id))
        return false;
    for (auto &l : found)
        read.lists << std::move(l.second);
    if (read.lists.isEmpty())
        read.error = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "the file holds no observing list"));
    return true;
}

bool Quick_json::lists(QVector<QPair<QString, Import_list>> &out)
{
    if (!take('{'))
        return false;
    if (take('}'))
        return true;
    do {
        Text k;
        if (!key(k))
            return false;
        const QString id = decoded(k);
        // Ids other than ASCII are ordered by the model's own rules.
        if (std::any_of(id.cbegin(), id.cend(), [](QChar c) { return c.unicode() > 0x7f; })
            || !next_is('{'))
            return false;
        Import_list l;
        if (!list(id, l))
            return false;
        out << qMakePair(id, std::move(l));
    } while (take(','));
    return take('}');
}

bool Quick_json::list(const QString &id, Import_list &out)
{
    QString name;
    QString description;
    bool seen[3] = { false, false, false };
    take('{');
    if (!take('}')) {
        do {
            Text k;
            if (!key(k))
                return false;
            const int which = is(k, QLatin1String("name")) ? 0
                : is(k, QLatin1String("description"))      ? 1
                : is(k, QLatin1String("objects"))          ? 2
                                                           : -1;
            if (which < 0) {
                if (!skip_value())
                    return false;
                continue;
            }
            if (seen[which])
                return false;
            seen[which] = true;
            if (which == 2) {
                if (!next_is('[') || !entries(out))
                    return false;
            } else if (!value_text(which == 0 ? name : description, true)) {
                return false;
            }
        } while (take(','));
        if (!take('}'))
            return false;
    }
    out.name = clean_name(name);
    if (out.name.isEmpty())
        out.name = clean_name(id);
    out.description = clean_name(description);
    return true;
}

bool Quick_json::entries(Import_list &out)
{
    take('[');
    if (take(']'))
        return true;
    int entry = 0;
    do {
        ++entry;
        // Past the limit the entries are only checked: the model then says what is wrong with
        // the file, or the file is refused as too long.
        if (++total > import_max_objects) {
            if (!skip_value())
                return false;
            continue;
        }
        if (!next_is('{'))
            return false;
        take('{');
        QString field[keys];
        bool seen[keys] = {};
        if (!take('}')) {
            do {
                Text k;
                if (!key(k))
                    return false;
                const int which = entry_key(k);
                if (which < 0) {
                    if (!skip_value())
                        return false;
                    continue;
                }
                if (seen[which] || !value_text(field[which], false))
                    return false;
                seen[which] = true;
            } while (take(','));
            if (!take('}'))
                return false;
        }
        if (!take_entry(field, entry, nullptr, moving, out))
            return false;
    } while (take(','));
    return take(']');
}

// Through the toolkit's document model.
Import_read read_with_model(const QByteArray &utf8)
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
                read.error = too_many_objects();
                read.lists.clear();
                return read;
            }
            if (!value.isObject()) {
                out.problems << Import_problem { 0, entry, import_excerpt(text_of(value)),
                    import_tr(QT_TRANSLATE_NOOP("ZEB_import", "not an object")) };
                continue;
            }
            const QJsonObject o = value.toObject();
            // Looked up by key: the parser keeps an object's keys sorted, so each lookup is a
            // binary search that compares in place, where walking the keys would make a string
            // of every key of every object.
            QString fields[keys];
            for (int k = 0; k < keys; ++k)
                fields[k] = field(o, entry_key_names[k]);
            take_entry(fields, entry, &o, moving, out);
        }
        read.lists << std::move(out);
    }
    if (read.lists.isEmpty())
        read.error = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "the file holds no observing list"));
    return read;
}

} // namespace

Import_read read_stellarium(const QByteArray &utf8, bool quick)
{
    if (quick) {
        Import_read read;
        if (Quick_json(utf8).read(read))
            return read;
    }
    return read_with_model(utf8);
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
            out.dropped << comment_not_written(row, o.name);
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
