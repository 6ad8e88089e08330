#include "catalogue/catalogue.h"

#include "catalogue/name_key.h"
#include "objects/epochs.h"
#include "objects/site.h"
#include "objects/solar_system.h"
#include "objects/zeb_object.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cstring>

namespace {

// The fields of an "O" line, after the leading "O".
enum Field {
    f_designation = 1,
    f_type,
    f_ra,
    f_dec,
    f_mag,
    f_constellation,
    f_pm_ra,
    f_pm_dec,
    f_dist,
    f_rv,
    f_master,
    f_names,
    f_count
};

// Key lines are "K<TAB>key<TAB>object or ~candidates<TAB>shown name[<TAB>alternatives]"; the
// shown names of candidates, when given, are separated by '|'; alternatives are the numbers of
// other objects that the name may mean, separated by ','.
struct Key_line
{
    const char *key;
    int key_size;
    const char *value;
    int value_size;
    const char *shown;
    int shown_size;
    const char *alternatives;
    int alternatives_size;
};

Key_line split_key_line(const char *p, int size)
{
    Key_line k {};
    const char *end = p + size;
    const char *a = p + 2;
    const char *b = static_cast<const char *>(std::memchr(a, '\t', end - a));
    if (!b)
        return k;
    const char *c = static_cast<const char *>(std::memchr(b + 1, '\t', end - b - 1));
    if (!c)
        return k;
    k.key = a;
    k.key_size = int(b - a);
    k.value = b + 1;
    k.value_size = int(c - b - 1);
    k.shown = c + 1;
    const char *d = static_cast<const char *>(std::memchr(c + 1, '\t', end - c - 1));
    k.shown_size = int((d ? d : end) - c - 1);
    if (d) {
        k.alternatives = d + 1;
        k.alternatives_size = int(end - d - 1);
    }
    return k;
}

// Whether a key begins with a prefix, case ignored (a case-kept key: "Reri" for "R Eri").
bool begins_with(const QByteArray &key, const char *prefix, int n)
{
    if (key.size() < n)
        return false;
    for (int i = 0; i < n; ++i) {
        char a = key.at(i), b = prefix[i];
        if (a >= 'A' && a <= 'Z')
            a = char(a | 0x20);
        if (b >= 'A' && b <= 'Z')
            b = char(b | 0x20);
        if (a != b)
            return false;
    }
    return true;
}

// The key line that starts at offset.
Key_line key_line_at(const QByteArray &text, qint64 offset)
{
    const char *line = text.constData() + offset;
    const char *nl
        = static_cast<const char *>(std::memchr(line, '\n', size_t(text.size() - offset)));
    return split_key_line(line, nl ? int(nl - line) : int(text.size() - offset));
}

// Whether the text begins with one or two capital Latin letters followed by something else than
// a letter, which its key holds in small letters; kept is then the key with them as typed.
bool capitals_typed_first(const QString &typed, const char *key, int n, char *kept)
{
    const QString t = typed.trimmed();
    int letters = 0;
    while (letters < t.size() && letters < 3 && t.at(letters).unicode() < 0x80
        && t.at(letters).isLetter())
        ++letters;
    if (letters < 1 || letters > 2 || letters >= t.size() || t.at(letters).isLetter()
        || n <= letters)
        return false;
    std::memcpy(kept, key, size_t(n));
    for (int l = 0; l < letters; ++l) {
        const char c = char(t.at(l).unicode());
        if (c < 'A' || c > 'Z' || key[l] != char(c | 0x20))
            return false;
        kept[l] = c;
    }
    return true;
}

int compare_prefix(const char *a, int na, const char *b, int nb)
{
    const int c = std::memcmp(a, b, std::min(na, nb));
    return c ? c : na - nb;
}

// FNV-1a: names are short, and this is quicker on them than a general hash.
inline quint32 key_hash(const char *key, int size)
{
    quint32 h = 2166136261u;
    for (int i = 0; i < size; ++i)
        h = (h ^ quint8(key[i])) * 16777619u;
    return h;
}

QString say(const char *text)
{
    return QCoreApplication::translate("ZEB_Obj_List", text);
}

struct Type_word
{
    const char *code;
    const char *text;
};

const Type_word type_words[] = {
    { "*", QT_TRANSLATE_NOOP("ZEB_Obj_List", "star") },
    { "**", QT_TRANSLATE_NOOP("ZEB_Obj_List", "double star") },
    { "*Ass", QT_TRANSLATE_NOOP("ZEB_Obj_List", "association of stars") },
    { "OCl", QT_TRANSLATE_NOOP("ZEB_Obj_List", "open cluster") },
    { "GCl", QT_TRANSLATE_NOOP("ZEB_Obj_List", "globular cluster") },
    { "Cl+N", QT_TRANSLATE_NOOP("ZEB_Obj_List", "cluster with nebula") },
    { "G", QT_TRANSLATE_NOOP("ZEB_Obj_List", "galaxy") },
    { "GPair", QT_TRANSLATE_NOOP("ZEB_Obj_List", "galaxy pair") },
    { "GTrpl", QT_TRANSLATE_NOOP("ZEB_Obj_List", "galaxy triplet") },
    { "GGroup", QT_TRANSLATE_NOOP("ZEB_Obj_List", "group of galaxies") },
    { "PN", QT_TRANSLATE_NOOP("ZEB_Obj_List", "planetary nebula") },
    { "HII", QT_TRANSLATE_NOOP("ZEB_Obj_List", "HII region") },
    { "DrkN", QT_TRANSLATE_NOOP("ZEB_Obj_List", "dark nebula") },
    { "EmN", QT_TRANSLATE_NOOP("ZEB_Obj_List", "emission nebula") },
    { "Neb", QT_TRANSLATE_NOOP("ZEB_Obj_List", "nebula") },
    { "RfN", QT_TRANSLATE_NOOP("ZEB_Obj_List", "reflection nebula") },
    { "SNR", QT_TRANSLATE_NOOP("ZEB_Obj_List", "supernova remnant") },
    { "Nova", QT_TRANSLATE_NOOP("ZEB_Obj_List", "nova") },
    { "NonEx", QT_TRANSLATE_NOOP("ZEB_Obj_List", "non-existent object") },
    { "Other", QT_TRANSLATE_NOOP("ZEB_Obj_List", "other object") },
    { "SS", QT_TRANSLATE_NOOP("ZEB_Obj_List", "star") },
    { "DS", QT_TRANSLATE_NOOP("ZEB_Obj_List", "double star") },
    { "VS", QT_TRANSLATE_NOOP("ZEB_Obj_List", "variable star") },
    { "DV", QT_TRANSLATE_NOOP("ZEB_Obj_List", "double variable star") },
    // The bodies of the solar system, which no catalogue line carries.
    { "Sun", QT_TRANSLATE_NOOP("ZEB_Obj_List", "star") },
    { "Moon", QT_TRANSLATE_NOOP("ZEB_Obj_List", "satellite") },
    { "Planet", QT_TRANSLATE_NOOP("ZEB_Obj_List", "planet") },
};

const char *type_word(const QString &code)
{
    for (const Type_word &t : type_words)
        if (code == QLatin1String(t.code))
            return t.text;
    return QT_TRANSLATE_NOOP("ZEB_Obj_List", "object");
}

} // namespace

Catalogue::Catalogue(QByteArray data)
    : text(std::move(data))
{
    objects.reserve(24000);
    key_lines.reserve(100000);
    const char *base = text.constData();
    const int size = text.size();
    int pos = 0;
    while (pos < size) {
        const char *nl = static_cast<const char *>(std::memchr(base + pos, '\n', size - pos));
        const int end = nl ? int(nl - base) : size;
        if (end - pos > 2 && base[pos + 1] == '\t') {
            if (base[pos] == 'O')
                objects.append({ quint32(pos), quint32(end - pos) });
            else if (base[pos] == 'K')
                key_lines.append({ quint32(pos), quint32(end - pos) });
        }
        pos = end + 1;
    }
    quint32 n = 1;
    while (n < quint32(key_lines.size()) * 2)
        n <<= 1;
    table = QVector<quint64>(int(n), 0);
    mask = n - 1;
    for (int k = 0; k < key_lines.size(); ++k) {
        const Key_line kl = split_key_line(base + key_lines[k].offset, int(key_lines[k].size));
        if (!kl.key)
            continue;
        const quint32 h = key_hash(kl.key, kl.key_size);
        quint32 s = h & mask;
        while (table[int(s)])
            s = (s + 1) & mask;
        table[int(s)] = quint64(h) << 32 | (key_lines[k].offset + 1);
    }
}

static QByteArray embedded_catalogue_text()
{
    Q_INIT_RESOURCE(catalogue);
    QFile file(QStringLiteral(":/catalogue/zeb_catalogue.tsv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Catalogue::embedded_text()
{
    return embedded_catalogue_text();
}

const Catalogue &Catalogue::embedded()
{
    static const Catalogue catalogue(embedded_text());
    return catalogue;
}

qint64 Catalogue::line_of(const char *key, int size) const
{
    if (table.isEmpty())
        return -1;
    const char *base = text.constData();
    const qint64 text_size = text.size();
    const quint32 h = key_hash(key, size);
    quint32 s = h & mask;
    while (const quint64 e = table[int(s)]) {
        if (quint32(e >> 32) == h) {
            const qint64 offset = qint64(e & 0xffffffffu) - 1;
            const char *p = base + offset + 2;
            if (offset + 2 + size < text_size && p[size] == '\t'
                && std::memcmp(p, key, size_t(size)) == 0)
                return offset;
        }
        s = (s + 1) & mask;
    }
    return -1;
}

int Catalogue::find_key(const char *key, int size) const
{
    const qint64 offset = line_of(key, size);
    if (offset < 0)
        return -1;
    // The object's number follows the key and its tab; "~" starts a list of candidates.
    const char *v = text.constData() + offset + 2 + size + 1;
    const char *end = text.constData() + text.size();
    if (v >= end || *v < '0' || *v > '9')
        return -1;
    int n = 0;
    for (; v < end && *v >= '0' && *v <= '9'; ++v)
        n = n * 10 + (*v - '0');
    return n;
}

QList<QByteArray> Catalogue::fields(const Line &line) const
{
    return text.mid(int(line.offset), int(line.size)).split('\t');
}

void Catalogue::fill(Catalogue_hit &hit, int object, const QDateTime &when) const
{
    QList<QByteArray> f = fields(objects[object]);
    // A duplicate entry stands for its master (a chain is followed a few steps at most).
    for (int step = 0; step < 4 && f.size() >= f_count && f[f_type] == "Dup"; ++step) {
        bool ok = false;
        const int master = f[f_master].toInt(&ok);
        if (!ok || master < 0 || master >= objects.size())
            break;
        if (hit.duplicate.isEmpty())
            hit.duplicate = QString::fromUtf8(f[f_designation]);
        f = fields(objects[master]);
    }
    if (f.size() < f_count) {
        hit.outcome = Catalogue_hit::not_found;
        return;
    }
    hit.designation = QString::fromUtf8(f[f_designation]);
    hit.names = QString::fromUtf8(f[f_names]).split('|', Qt::SkipEmptyParts);
    hit.names.removeAll(hit.designation);
    hit.type_code = QString::fromUtf8(f[f_type]);
    hit.type = QLatin1String(type_word(hit.type_code));
    hit.magnitude = QString::fromUtf8(f[f_mag]);
    hit.constellation = QString::fromUtf8(f[f_constellation]);
    hit.star = !f[f_pm_ra].isEmpty() || !f[f_pm_dec].isEmpty() || !f[f_dist].isEmpty();
    if (hit.type_code == QLatin1String("NonEx")) {
        hit.outcome = Catalogue_hit::non_existent;
        return;
    }
    if (f[f_ra].isEmpty() || f[f_dec].isEmpty() || hit.type_code == QLatin1String("Dup")) {
        hit.outcome = Catalogue_hit::not_found;
        return;
    }
    hit.outcome = Catalogue_hit::found;
    hit.epoch = QStringLiteral("2000.0");
    hit.ra = QString::fromLatin1(f[f_ra]);
    hit.dec = QString::fromLatin1(f[f_dec]);
    if (!hit.star)
        return;
    const Julian_date at = julian_date(when.isValid() ? when : QDateTime::currentDateTimeUtc());
    hit.year = julian_year_of(at);
    const double ra1 = ra_from_text(hit.ra) * 15 * ERFA_DAS2R;
    const double dec1 = dec_from_text(hit.dec) * ERFA_DAS2R;
    double pmr = f[f_pm_ra].toDouble() * 15 * ERFA_DAS2R;
    double pmd = f[f_pm_dec].toDouble() * ERFA_DAS2R;
    const double dist = f[f_dist].toDouble();
    const double px = dist > 0 ? 1.0 / dist : 0.0;
    const double rv = f[f_rv].toDouble();
    double ra2 = ra1;
    double dec2 = dec1;
    if (!apply_proper_motion(ra2, dec2, pmr, pmd, px, rv, Julian_date(), at))
        return;
    hit.shift_arcsec = eraSeps(ra1, dec1, ra2, dec2) / ERFA_DAS2R;
    hit.ra = ra_to_text(ra2 / ERFA_DAS2R / 15);
    hit.dec = dec_to_text(dec2 / ERFA_DAS2R);
}

Catalogue_hit Catalogue::find(const QString &name, const QDateTime &when) const
{
    Catalogue_hit hit;
    hit.name = name;
    char key[name_key_capacity];
    bool case_kept = false;
    const int n = name_key(name.constData(), name.size(), key, &case_kept);
    if (n == 0)
        return hit;
    hit.outcome = Catalogue_hit::not_found;
    const qint64 offset = n > 0 ? line_of(key, n) : -1;
    if (offset < 0) {
        if (n <= 0)
            return hit;
        // A name that differs by case alone is another star, or none: offered, never taken.
        if (case_kept) {
            const QByteArray folded = fold_key_case(QByteArray(key, n));
            const qint64 f = line_of(folded.constData(), folded.size());
            if (f >= 0) {
                const Key_line kl = key_line_at(text, f);
                hit.candidates = QString::fromUtf8(kl.shown, kl.shown_size)
                                     .split('|', Qt::SkipEmptyParts)
                                     .mid(0, 5);
                return hit;
            }
        }
        hit.candidates = nearest(key, n, 5);
        return hit;
    }
    const Key_line kl = key_line_at(text, offset);
    if (kl.value_size && kl.value[0] == '~') {
        hit.outcome = Catalogue_hit::ambiguous;
        const QList<QByteArray> ids = QByteArray(kl.value + 1, kl.value_size - 1).split(',');
        // The generator names the candidates where their designations would not tell them
        // apart for the observer ("θ1 Ori", "θ2 Ori").
        const QStringList shown
            = QString::fromUtf8(kl.shown, kl.shown_size).split('|', Qt::SkipEmptyParts);
        const bool named = shown.size() == ids.size() && shown.size() > 1;
        for (int c = 0; c < ids.size() && hit.candidates.size() < 5; ++c) {
            const int i = ids.at(c).toInt();
            if (i < 0 || i >= objects.size())
                continue;
            if (named) {
                hit.candidates << shown.at(c);
                continue;
            }
            const QList<QByteArray> f = fields(objects[i]);
            if (f.size() < f_count)
                continue;
            // The designations tell the objects apart; a name they share would not.
            hit.candidates << QString::fromUtf8(f[f_designation]);
        }
        return hit;
    }
    const int object = find_key(key, n);
    if (object < 0 || object >= objects.size())
        return hit;
    fill(hit, object, when);
    if (hit.outcome == Catalogue_hit::found && kl.alternatives_size > 0) {
        for (const QByteArray &id : QByteArray(kl.alternatives, kl.alternatives_size).split(',')) {
            const int i = id.toInt();
            if (i < 0 || i >= objects.size() || i == object)
                continue;
            const QList<QByteArray> f = fields(objects[i]);
            if (f.size() >= f_count)
                hit.alternatives << QString::fromUtf8(f[f_designation]);
        }
    }
    return hit;
}

QStringList Catalogue::nearest(const char *key, int size, int max) const
{
    // The names that share the longest beginning with the key: a typing error late in a name
    // still offers it, and a stray letter at the end ("Vegaa") finds the name without it.
    for (int n = size; n >= 2 && n >= size / 2; --n) {
        const QStringList c = candidates(QString::fromLatin1(key, n), max);
        if (!c.isEmpty())
            return c;
    }
    return {};
}

QStringList Catalogue::candidates(const QString &typed, int max) const
{
    QStringList out;
    char key[name_key_capacity];
    const int n = name_key(typed.constData(), typed.size(), key);
    if (n <= 0 || max <= 0)
        return out;
    const char *base = text.constData();
    QVector<QByteArray> seen;
    const auto offer_from = [&](const char *prefix) {
        auto first
            = std::lower_bound(key_lines.begin(), key_lines.end(), 0, [&](const Line &l, int) {
                  const Key_line kl = split_key_line(base + l.offset, int(l.size));
                  return compare_prefix(kl.key, kl.key_size, prefix, n) < 0;
              });
        for (auto it = first; it != key_lines.end() && out.size() < max; ++it) {
            const Key_line kl = split_key_line(base + it->offset, int(it->size));
            if (kl.key_size < n || std::memcmp(kl.key, prefix, size_t(n)) != 0)
                break;
            if (!kl.value_size || kl.value[0] == '~')
                continue;
            const QByteArray object(kl.value, kl.value_size);
            if (seen.contains(object))
                continue;
            // Offered are names that begin with what was typed: a word further on in a name
            // ("Туманность Сатурн" for "Сатурн") is found when looked up, but not offered.
            const QString shown = QString::fromUtf8(kl.shown, kl.shown_size);
            if (!begins_with(name_key(shown), prefix, n))
                continue;
            seen << object;
            out << shown;
        }
    };
    // Capitals typed before the first letters of a constellation ("R Er", "MU C") are on their
    // way to a variable star's name, whose key keeps them: the key of the unfinished text has
    // not kept them yet, so those names are looked for first under the capitals as typed.
    char kept[name_key_capacity];
    if (capitals_typed_first(typed, key, n, kept))
        offer_from(kept);
    offer_from(key);
    return out;
}

namespace {

// The place holds for one moment only; the text says which, to the minute, since the Moon moves
// by its own diameter in an hour.
QString solar_system_found_text(const Catalogue_hit &hit)
{
    Solar_body body = Solar_body::sun;
    solar_body_from_name(hit.designation, &body);
    return say(
        QT_TRANSLATE_NOOP("ZEB_Obj_List", "%1: %2, place for %3 UTC, equinox J2000; it moves"))
        .arg(solar_body_shown_name(body), catalogue_type_text(hit),
            hit.moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

Catalogue_hit body_hit(const QString &name, Solar_body body, const QDateTime &when)
{
    Catalogue_hit hit;
    hit.name = name;
    hit.outcome = Catalogue_hit::found;
    hit.solar_system = true;
    hit.moment = (when.isValid() ? when : QDateTime::currentDateTimeUtc()).toUTC();
    // Seen from the telescope: the Moon's parallax alone would put it up to a degree off.
    const Body_place place = body_place(body, hit.moment, &zeb_site());
    hit.designation = QLatin1String(solar_body_name(body));
    hit.type_code = body == Solar_body::sun ? QStringLiteral("Sun")
        : body == Solar_body::moon          ? QStringLiteral("Moon")
                                            : QStringLiteral("Planet");
    hit.type = QLatin1String(type_word(hit.type_code));
    hit.ra = ra_to_text(place.ra);
    hit.dec = dec_to_text(place.dec);
    hit.epoch = QStringLiteral("2000.0");
    hit.year = place.year;
    return hit;
}

} // namespace

Catalogue_hit find_in_catalogue(const QString &name, const QDateTime &when)
{
    // The bodies first: "Jupiter" is a word of the Ghost of Jupiter's name, and would find it.
    Solar_body body;
    if (solar_body_from_name(name, &body))
        return body_hit(name, body, when);
    return Catalogue::embedded().find(name, when);
}

QStringList catalogue_candidates(const QString &typed, int max)
{
    QStringList out;
    const QString start = typed.simplified().toCaseFolded();
    // One letter would put the planets before every Messier number ("M").
    if (start.size() >= 2) {
        for (int b = 0; b < solar_body_count && out.size() < max; ++b) {
            const Solar_body body = Solar_body(b);
            const QString english = QLatin1String(solar_body_name(body));
            if (english.toCaseFolded().startsWith(start))
                out << english;
            else if (solar_body_russian_name(body).toCaseFolded().startsWith(start))
                out << solar_body_russian_name(body);
        }
    }
    if (out.size() < max)
        out += Catalogue::embedded().candidates(typed, max - out.size());
    return out;
}

QString catalogue_type_text(const Catalogue_hit &hit)
{
    return say(type_word(hit.type_code));
}

QString catalogue_refusal(const Catalogue_hit &hit)
{
    const QString name = hit.name.simplified();
    const QString list = hit.candidates.join(QStringLiteral(", "));
    switch (hit.outcome) {
    case Catalogue_hit::found:
        return QString();
    case Catalogue_hit::no_name:
        return say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "No name to look up"));
    case Catalogue_hit::non_existent:
        return say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "%1 (%2): listed as non-existent"))
            .arg(name, hit.designation);
    case Catalogue_hit::ambiguous:
        return say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "\"%1\" may be: %2")).arg(name, list);
    case Catalogue_hit::not_found:
        break;
    }
    if (!hit.designation.isEmpty())
        return say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "%1 (%2) has no position in the catalogue"))
            .arg(name, hit.designation);
    if (list.isEmpty())
        return say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "\"%1\" not found")).arg(name);
    return say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "\"%1\" not found; nearest: %2")).arg(name, list);
}

QString catalogue_found_text(const Catalogue_hit &hit)
{
    if (hit.solar_system)
        return solar_system_found_text(hit);
    // The main window's status bar is narrow: the designation and one other name, then the facts,
    // the most wanted first.
    QString what = hit.designation;
    if (!hit.names.isEmpty())
        what += QStringLiteral(" (") + hit.names.first() + ')';
    QStringList facts { catalogue_type_text(hit) };
    if (!hit.magnitude.isEmpty())
        facts << say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "%1 mag")).arg(hit.magnitude);
    if (!hit.constellation.isEmpty())
        facts << hit.constellation;
    if (hit.shift_arcsec > 1.0)
        facts << say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "proper motion %1″ to %2, equinox J2000"))
                     .arg(QString::number(hit.shift_arcsec, 'f', 1),
                         QString::number(hit.year, 'f', 2));
    if (!hit.duplicate.isEmpty())
        facts << say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "%1 is listed as its duplicate"))
                     .arg(hit.duplicate);
    if (!hit.alternatives.isEmpty())
        facts << say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "the name may also mean %1"))
                     .arg(hit.alternatives.join(QStringLiteral(", ")));
    return what + QStringLiteral(": ") + facts.join(QStringLiteral(", "));
}
