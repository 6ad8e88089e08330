// Converts the catalogue sources (OpenNGC's NGC.csv and addendum.csv, the Southern Stars
// Brightest.csv and DeepSkyNames.csv, d3-celestial's starnames.json and dsonames.json, and the
// generator's own small tables below: nearby fast stars, corrections of the sources) into the
// one file that the program reads. Every name is
// filed under the key the program's lookup computes (catalogue/name_key.h), and the generator
// settles here, once, which object a shared name means, so that the program only looks up.
//
//   zeb_make_catalogue SOURCE_DIR OUT_FILE      writes the file
//   zeb_make_catalogue SOURCE_DIR --check FILE  exits 1 when FILE is not what it would write
//                                               (77 when SOURCE_DIR holds no sources)
//
// The output depends on nothing but the sources: no date, no locale, sorted keys.
#include "catalogue/name_key.h"
#include "objects/zeb_object.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// One row of a separated file; a field in double quotes may hold the separator, "" is a quote.
QStringList split_row(const QString &line, QChar sep)
{
    QStringList fields;
    QString f;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line.at(i + 1) == '"') {
                f += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                f += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == sep) {
            fields << f;
            f.clear();
        } else {
            f += c;
        }
    }
    fields << f;
    return fields;
}

QList<QStringList> read_rows(const QString &path, QChar sep, bool header)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "cannot read " << path << "\n";
        err().flush();
        std::exit(2);
    }
    QList<QStringList> rows;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = header ? 1 : 0; i < lines.size(); ++i) {
        QString line = QString::fromUtf8(lines.at(i));
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            rows << split_row(line, sep);
    }
    return rows;
}

QString field(const QStringList &row, int i)
{
    return i < row.size() ? row.at(i).trimmed() : QString();
}

// "NGC0224" -> "NGC 224", "ESO056-115" -> "ESO 56-115", "M040" -> "M40", "IC0080 NED01" ->
// "IC 80 NED01".
QString designation_of(const QString &name)
{
    const QString first = name.section(' ', 0, 0);
    const QString rest = name.section(' ', 1);
    int i = 0;
    while (i < first.size() && first.at(i).isLetter())
        ++i;
    const QString prefix = first.left(i);
    QString number = first.mid(i);
    static const QRegularExpression zeros("(^|[^0-9])0+([0-9])");
    number.replace(zeros, "\\1\\2");
    QString d = prefix == "M" ? prefix + number : prefix + ' ' + number;
    if (!rest.isEmpty())
        d += ' ' + rest;
    return d;
}

// The constellation's abbreviation as the IAU writes it, or empty.
QString constellation_of(const QString &word)
{
    for (const char *c : iau_constellations)
        if (word.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return QLatin1String(c);
    return QString();
}

struct Greek
{
    const char *name;
    const char *letter;
};
const Greek greek[] = { { "alpha", "α" }, { "beta", "β" }, { "gamma", "γ" }, { "delta", "δ" },
    { "epsilon", "ε" }, { "zeta", "ζ" }, { "eta", "η" }, { "theta", "θ" }, { "iota", "ι" },
    { "kappa", "κ" }, { "lambda", "λ" }, { "mu", "μ" }, { "nu", "ν" }, { "xi", "ξ" },
    { "omicron", "ο" }, { "pi", "π" }, { "rho", "ρ" }, { "sigma", "σ" }, { "tau", "τ" },
    { "upsilon", "υ" }, { "phi", "φ" }, { "chi", "χ" }, { "psi", "ψ" }, { "omega", "ω" } };

// Rank of a claim on a key: a name written whole beats a Bayer name without its index, which
// beats one word of a longer name.
enum Rank { whole = 0, without_index = 1, one_word = 2 };

struct Object
{
    QString designation;
    QString type;
    QString ra; // the program's text forms, J2000
    QString dec;
    QString mag;
    QString constellation;
    QString pm_ra; // stars: seconds of time a year, arc seconds a year, parsecs, km/s
    QString pm_dec;
    QString dist;
    QString rv;
    QString target_text; // a duplicate's master as OpenNGC names it
    int target = -1;
    QStringList names; // shown, in order; the designation first
    QChar component; // a star's letter within its system, or null
    double vmag = 99;
    bool star = false;
    bool messier = false;
};

struct Claim
{
    int object;
    int rank;
    QString display;
    QString group; // a Bayer name without its index: the indexed name it stands for ("θ1 Ori")
    int source; // the order of the source that gave it
};

int current_source = 0;

QVector<Object> objects;
QMap<QByteArray, QVector<Claim>> claims;

void claim(int object, const QString &display, int rank, const QString &keyed = QString(),
    const QString &group = QString())
{
    const QByteArray key = name_key(keyed.isEmpty() ? display : keyed);
    if (key.isEmpty())
        return;
    QVector<Claim> &c = claims[key];
    for (const Claim &k : c)
        if (k.object == object && k.rank <= rank)
            return;
    c.append({ object, rank, display, group, current_source });
}

// Takes a name back from an object: its own claims and those of its words.
void unclaim(int object, const QString &display)
{
    const QByteArray key = name_key(display);
    objects[object].names.erase(
        std::remove_if(objects[object].names.begin(), objects[object].names.end(),
            [&](const QString &n) { return name_key(n) == key; }),
        objects[object].names.end());
    for (auto it = claims.begin(); it != claims.end(); ++it) {
        QVector<Claim> &c = it.value();
        c.erase(
            std::remove_if(c.begin(), c.end(),
                [&](const Claim &k) { return k.object == object && name_key(k.display) == key; }),
            c.end());
    }
    for (auto it = claims.begin(); it != claims.end();)
        it = it.value().isEmpty() ? claims.erase(it) : std::next(it);
}

void add_name(int object, const QString &display, int rank = whole)
{
    // "The Garnet Star" is also typed without its article.
    static const QRegularExpression article("^[Tt]he\\s+(\\S.*)$");
    const QRegularExpressionMatch a = article.match(display);
    if (rank == whole && a.hasMatch())
        claim(object, a.captured(1), whole);
    Object &o = objects[object];
    if (rank == whole) {
        const QByteArray key = name_key(display);
        bool known = false;
        for (const QString &n : o.names)
            known = known || name_key(n) == key;
        if (!known)
            o.names << display;
    }
    claim(object, display, rank);
}

// The words of a name of several words, each filed for itself.
void claim_words(int object, const QString &name)
{
    const QStringList words = name.split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return;
    for (const QString &w : words) {
        const QByteArray key = name_key(w);
        if (key.size() >= 3
            && !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
            claim(object, name, one_word, w);
    }
}

// The object a key of OpenNGC's own names points to, a duplicate followed to its master.
QHash<QByteArray, int> ngc_keys;

int resolve(int i)
{
    for (int step = 0; i >= 0 && step < 4 && objects[i].target >= 0; ++step)
        i = objects[i].target;
    return i;
}

// OpenNGC's other designations of an object: the Caldwell and Melotte numbers are shown with
// its names; PGC, UGC, Collinder, Sharpless, LBN, ESO and PK numbers are found but not shown.
void read_identifiers(int object, const QString &identifiers)
{
    static const QRegularExpression zeros("(^|[^0-9])0+([0-9])");
    for (QString id : identifiers.split(',', Qt::SkipEmptyParts)) {
        id = id.trimmed();
        const QString head = id.section(' ', 0, 0);
        id.replace(zeros, "\\1\\2");
        if (head == "C" || head == "Mel") {
            add_name(object, id);
        } else if (head == "Cl") {
            claim(object, "Cr " + id.section(' ', 1), whole);
        } else if (head == "SH") {
            claim(object, "Sh " + id.section(' ', 1), whole);
        } else if (head == "PGC" || head == "LEDA" || head == "UGC" || head == "UGCA"
            || head == "LBN" || head == "ESO" || head == "PK") {
            claim(object, head == "LEDA" ? "PGC " + id.section(' ', 1) : id, whole);
        }
    }
}

void read_openngc(const QString &path)
{
    for (const QStringList &r : read_rows(path, ';', true)) {
        Object o;
        const QString name = field(r, 0);
        o.designation = designation_of(name);
        o.type = field(r, 1);
        if (!field(r, 2).isEmpty() && !field(r, 3).isEmpty()) {
            o.ra = ra_to_text(ra_from_text(field(r, 2)));
            o.dec = dec_to_text(dec_from_text(field(r, 3)));
        }
        o.constellation = field(r, 4);
        if (o.constellation == "Se1" || o.constellation == "Se2")
            o.constellation = "Ser";
        o.mag = field(r, 9).isEmpty() ? field(r, 8) : field(r, 9);
        const QString m = field(r, 23), ngc = field(r, 24), ic = field(r, 25);
        if (o.type == "Dup") {
            // The master is named in the NGC or IC column, or (M102) by its Messier number.
            if (!ngc.isEmpty())
                o.target_text = "NGC" + ngc.section(',', 0, 0);
            else if (!ic.isEmpty())
                o.target_text = "IC" + ic.section(',', 0, 0);
            else if (!m.isEmpty())
                o.target_text = "M" + m;
        }
        objects.append(o);
        const int i = objects.size() - 1;
        objects[i].names << o.designation;
        claim(i, o.designation, whole);
        if (!m.isEmpty() && o.type != "Dup") {
            add_name(i, "M" + QString::number(m.toInt()));
            objects[i].messier = true;
        }
        const QString common = field(r, 28);
        for (const QString &c : common.split(',', Qt::SkipEmptyParts)) {
            add_name(i, c.trimmed());
            claim_words(i, c.trimmed());
        }
        read_identifiers(i, field(r, 27));
    }
}

void link_duplicates()
{
    for (auto it = claims.cbegin(); it != claims.cend(); ++it)
        for (const Claim &c : it.value())
            if (c.rank == whole && !ngc_keys.contains(it.key()))
                ngc_keys.insert(it.key(), c.object);
    for (Object &o : objects) {
        if (o.target_text.isEmpty())
            continue;
        o.target = ngc_keys.value(name_key(o.target_text), -1);
        if (o.target < 0)
            err() << "duplicate " << o.designation << " of unknown " << o.target_text << "\n";
    }
}

double separation(const Object &a, const Object &b);
QString plain_blanks(QString s);
QJsonObject read_json(const QString &path);

// Where a source is plainly wrong, the name goes where it belongs, whichever source gives it; each
// correction is listed in the generated file.
struct Correction
{
    const char *name;
    const char *wrong; // the object a source gives it to
    const char *right;
    const char *reason;
};
const Correction corrections[] = {
    { "Flame Nebula", "IC 434", "NGC 2024",
        "OpenNGC gives it to IC 434, the glow behind the Horsehead 38' away; the Flame Nebula "
        "is NGC 2024 (Southern Stars and d3-celestial)" },
    { "Orion B", "IC 434", "NGC 2024",
        "OpenNGC gives it to IC 434; Orion B is the radio source and cloud at NGC 2024 "
        "(d3-celestial "
        "puts it at LBN 953, which is NGC 2024's nebula)" },
    { "Cocoon Galaxy", "NGC 4990", "NGC 4490",
        "OpenNGC gives it to NGC 4990 in Virgo; the Cocoon Galaxy is NGC 4490 in Canes Venatici, "
        "48 degrees away, paired with NGC 4485 (d3-celestial gives the name to both)" },
    { "Southern Ring Nebula", "NGC 6563", "NGC 3132",
        "d3-celestial gives it to NGC 6563 in Sagittarius; the Southern Ring is NGC 3132 in Vela, "
        "the "
        "Eight-Burst Nebula (Stellarium, KStars)" },
    { "Туманность Южное кольцо", "NGC 6563", "NGC 3132",
        "the Russian name of the Southern Ring Nebula, which d3-celestial gives to NGC 6563" },
};

QStringList correction_notes;

int object_named(const char *designation)
{
    return resolve(ngc_keys.value(name_key(QString::fromUtf8(designation)), -1));
}

void apply_corrections()
{
    for (const Correction &c : corrections) {
        const int wrong = object_named(c.wrong), right = object_named(c.right);
        if (wrong < 0 || right < 0) {
            err() << "correction of unknown objects: " << c.name << "\n";
            continue;
        }
        const QString name = QString::fromUtf8(c.name);
        unclaim(wrong, name);
        add_name(right, name);
        claim_words(right, name);
        correction_notes << QStringLiteral("%1: %2 -> %3 (%4\" away): %5")
                                .arg(name, QString::fromUtf8(c.wrong), QString::fromUtf8(c.right))
                                .arg(qRound(separation(objects[wrong], objects[right])))
                                .arg(QString::fromUtf8(c.reason));
    }
}

// The objects that OpenNGC (corrected) gives its names to.
QHash<QByteArray, int> openngc_names;

void note_openngc_names()
{
    for (auto it = claims.cbegin(); it != claims.cend(); ++it)
        for (const Claim &c : it.value())
            if (c.rank == whole && !openngc_names.contains(it.key()))
                openngc_names.insert(it.key(), resolve(c.object));
}

// Whether a further source may give the name to the object: not where a correction takes it
// away, and where OpenNGC gives it to an object itself, OpenNGC holds ("Horsehead Nebula" is B 33
// there, IC 434 in the Southern Stars names).
bool may_name(int object, const QString &name)
{
    const QByteArray key = name_key(name);
    for (const Correction &c : corrections)
        if (name_key(QString::fromUtf8(c.name)) == key && object_named(c.wrong) == object)
            return false;
    const int owner = openngc_names.value(key, -1);
    if (owner >= 0 && owner != object) {
        err() << "name kept with OpenNGC's object: " << name << "\n";
        return false;
    }
    return true;
}

// d3-celestial's deep-sky names, English and Russian, by designation ("M31", "NGC 40",
// "Sh2 155"); its keys of bare numbers index files that are not here.
void read_d3_deep_sky_names(const QString &path)
{
    const QJsonObject all = read_json(path);
    static const QRegularExpression bare_number("^[0-9]+$");
    int unknown = 0;
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (bare_number.match(it.key()).hasMatch())
            continue;
        const int i = resolve(ngc_keys.value(name_key(it.key()), -1));
        if (i < 0) {
            ++unknown;
            continue;
        }
        const QJsonObject v = it.value().toObject();
        for (const QString &n :
            { plain_blanks(v.value("name").toString()), plain_blanks(v.value("ru").toString()) }) {
            if (n.isEmpty() || !may_name(i, n))
                continue;
            add_name(i, n);
            claim_words(i, n);
        }
    }
    err() << unknown << " d3-celestial deep-sky designations not in OpenNGC\n";
}

// Old names of deep-sky objects that observers still type and the sources lack.
struct Deep_sky_alias
{
    const char *designation;
    const char *name;
};

const Deep_sky_alias deep_sky_aliases[] = {
    { "NGC 224", "Andromeda Nebula" }, // M31, so called until it was known to be a galaxy
    { "NGC 3031", "Bode's Nebula" }, // M81, Bode's Galaxy
    { "NGC 2632", "Manger" }, // M44, Praesepe
    { "NGC 2264", "Cone Nebula" }, // the dark cone at the south end of the cluster
};

void add_deep_sky_aliases()
{
    for (const Deep_sky_alias &a : deep_sky_aliases) {
        const int i = object_named(a.designation);
        const QString name = QString::fromUtf8(a.name);
        if (i < 0 || !may_name(i, name)) {
            err() << "old name without its object: " << name << "\n";
            continue;
        }
        add_name(i, name);
        claim_words(i, name);
    }
}

// Names of deep-sky objects: "Whirlpool Galaxy,NGC 5194,M 51". The name goes to the first
// object that OpenNGC knows; a Messier number there is OpenNGC's to give (M102 stays a
// duplicate of M101), and Caldwell numbers go with their objects where the pairing is plain.
void read_deep_sky_names(const QString &path)
{
    for (const QStringList &r : read_rows(path, ',', false)) {
        const QString name = field(r, 0);
        QVector<int> found;
        QStringList caldwell;
        for (int k = 1; k < r.size(); ++k) {
            const QString d = field(r, k);
            if (d.startsWith("C ")) {
                caldwell << d;
                continue;
            }
            const int i = resolve(ngc_keys.value(name_key(d), -1));
            if (i >= 0 && !found.contains(i))
                found << i;
        }
        QVector<int> caldwell_objects;
        for (const QString &c : caldwell)
            caldwell_objects << resolve(ngc_keys.value(name_key(c), -1));
        if (found.isEmpty()) {
            for (int i : caldwell_objects)
                if (i >= 0 && !found.contains(i))
                    found << i;
        }
        if (found.isEmpty()) {
            err() << "name without an object: " << name << "\n";
            continue;
        }
        if (!may_name(found.first(), name))
            continue;
        add_name(found.first(), name);
        claim_words(found.first(), name);
        for (int k = 0; k < caldwell.size(); ++k) {
            if (caldwell_objects.at(k) >= 0)
                continue; // OpenNGC has it
            if (caldwell.size() == 1)
                add_name(found.first(), caldwell.at(k));
            else if (caldwell.size() == found.size())
                add_name(found.at(k), caldwell.at(k));
        }
    }
}

QString plain_number(const QString &signed_text)
{
    QString t = signed_text.trimmed();
    if (t.startsWith('+'))
        t.remove(0, 1);
    return t;
}

// Nearby stars of large proper motion that pointing is tested with, and that the bright-star
// data lack (they are fainter than 6.5 mag). Positions ICRS at epoch J2000.0, proper motion in
// R.A. as mu_alpha* (mas/yr, the great-circle rate), in Decl. (mas/yr), parallax (mas), radial
// velocity (km/s), V, as SIMBAD gives them: Barnard's Star, Kapteyn's Star and Lalande 21185 from
// Gaia DR3 (Gaia Collaboration, Vallenari et al. 2023, A&A 674, A1), Proxima Centauri from the
// Hipparcos new reduction (van Leeuwen 2007, A&A 474, 653) with the RECONS parallax (Lurie et al.
// 2014, AJ 148, 91). Names are separated by ';', the first is the designation.
struct Nearby_star
{
    const char *names;
    const char *ra;
    const char *dec;
    double pm_ra_mas; // mu_alpha*
    double pm_dec_mas;
    double parallax_mas;
    double rv;
    const char *v;
    const char *type;
};
const Nearby_star nearby_stars[] = {
    { "GJ 699;Barnard's Star;HIP 87937;V2500 Oph;BD+04 3561a;LHS 57", "17:57:48.49847",
        "+04:41:36.1139", -801.551, 10362.394, 546.9759, -110.47, "9.51", "VS" },
    { "GJ 551;Proxima Centauri;Proxima;α Cen C;HIP 70890;V645 Cen;LHS 49", "14:29:42.94853",
        "-62:40:46.1631", -3775.75, 765.54, 768.13, -22.4, "11.13", "VS" },
    { "GJ 191;Kapteyn's Star;HIP 24186;HD 33793;VZ Pic;SAO 217223;LHS 29", "05:11:40.58984",
        "-45:01:06.3617", 6491.223, -5708.614, 254.1986, 245.05, "8.85", "VS" },
    { "GJ 411;Lalande 21185;HIP 54035;HD 95735;SAO 62377;BD+36 2147;LHS 37", "11:03:20.19482",
        "+35:58:11.5762", -580.057, -4776.589, 392.7529, -85.11, "7.52", "SS" },
};

// Names the bright-star data lack for stars it holds, by HR number: names of the nearby fast stars,
// and older spellings of IAU names and other names that atlases and the planetarium programs'
// lists still write, each beside the IAU name of the same star (Agena is Hadar, beta Cen; Rigil
// Kent is Rigil Kentaurus; Alnath is Elnath; Kocab is Kochab; Graffias is Acrab, beta1 Sco;
// Benetnash is Alkaid; Etamin is Eltanin; Marchab is Markab; Becrux is Mimosa, beta Cru).
struct Star_alias
{
    const char *hr;
    const char *name;
};
const Star_alias star_aliases[] = {
    { "HR 4550", "Groombridge 1830" },
    { "HR 4550", "Argelander's Star" },
    { "HR 8085", "Bessel's Star" },
    { "HR 5267", "Agena" },
    { "HR 5459", "Rigil Kent" },
    { "HR 1791", "Alnath" },
    { "HR 5563", "Kocab" },
    { "HR 5984", "Graffias" },
    { "HR 5191", "Benetnash" },
    { "HR 6705", "Etamin" },
    { "HR 8781", "Marchab" },
    { "HR 4853", "Becrux" },
};

// A star as read, before its names are filed.
struct Star
{
    Object o;
    QStringList own; // names within a constellation, shown form
    QStringList numbers; // HR, HD, SAO, HIP, GJ and the like
    QStringList proper; // proper names
    QString hip;
};

// d3-celestial's names and designations by Hipparcos number.
QHash<QString, QJsonObject> d3_stars;

QJsonObject read_json(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "cannot read " << path << "\n";
        err().flush();
        std::exit(2);
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

void read_d3_star_names(const QString &path)
{
    const QJsonObject all = read_json(path);
    for (auto it = all.begin(); it != all.end(); ++it)
        d3_stars.insert(it.key(), it.value().toObject());
}

// d3-celestial writes thin spaces in its designations ("HIP 677").
QString plain_blanks(QString s)
{
    s.replace(QChar(0x2009), ' ');
    s.replace(QChar(0x200e), QString());
    return s.simplified();
}

// The names d3-celestial adds to a star: its proper name and the Russian one, a Latin-letter
// Bayer name, a Flamsteed number or a variable-star name that the star's row lacks.
// An IAU name is the star's that the IAU gives it to: d3-celestial's traditional name of another
// star (Markab, which is also kappa Vel there) stays with the IAU's star, and so does its Russian.
void add_d3_names(Star &s, const QHash<QByteArray, const Star *> &iau_names)
{
    const auto it = d3_stars.constFind(s.hip);
    if (it == d3_stars.constEnd())
        return;
    const QJsonObject &d = it.value();
    const QString con = constellation_of(d.value("c").toString());
    const QString name = plain_blanks(d.value("name").toString());
    const Star *holder = iau_names.value(name_key(name), nullptr);
    if (!name.isEmpty() && (!holder || holder == &s)) {
        s.proper << name;
        const QString ru = plain_blanks(d.value("ru").toString());
        if (!ru.isEmpty())
            s.proper << ru;
    } else if (!name.isEmpty()) {
        err() << "name kept with the IAU's star: " << name << "\n";
    }
    if (con.isEmpty())
        return;
    auto has = [&](const QString &n) {
        const QByteArray k = name_key(n);
        for (const QString &o : s.own)
            if (name_key(o) == k)
                return true;
        return false;
    };
    const QString bayer = d.value("bayer").toString();
    static const QRegularExpression latin("^[A-Za-z]$");
    if (latin.match(bayer).hasMatch()) {
        // Not where the row has the letter with an index ("b1 Aqr").
        static const QRegularExpression indexed("^[A-Za-z][0-9]+ ");
        bool with_index = false;
        for (const QString &o : s.own)
            with_index = with_index || (indexed.match(o).hasMatch() && o.at(0) == bayer.at(0));
        if (!with_index && !has(bayer + ' ' + con))
            s.own << bayer + ' ' + con;
    }
    const QString flam = d.value("flam").toString();
    if (!flam.isEmpty() && !has(flam + ' ' + con))
        s.own << flam + ' ' + con;
    QString var = d.value("var").toString();
    static const QRegularExpression v_number("^V0*([0-9]+)$");
    const QRegularExpressionMatch vm = v_number.match(var);
    if (vm.hasMatch())
        var = 'V' + vm.captured(1);
    if (!var.isEmpty() && !has(var + ' ' + con))
        s.own << var + ' ' + con;
}

void read_bright_stars(const QString &path, QVector<Star> &stars)
{
    static const QRegularExpression bayer("^([a-z]+)([0-9]*)$");
    for (const QStringList &r : read_rows(path, ',', true)) {
        Star s;
        Object &o = s.o;
        o.star = true;
        o.type = field(r, 0);
        o.ra = ra_to_text(ra_from_text(field(r, 1).replace(' ', ':')));
        o.dec = dec_to_text(dec_from_text(field(r, 2).replace(' ', ':')));
        o.pm_ra = plain_number(field(r, 3));
        o.pm_dec = plain_number(field(r, 4));
        o.mag = plain_number(field(r, 5));
        o.vmag = o.mag.isEmpty() ? 99 : o.mag.toDouble();
        o.dist = field(r, 7);
        o.rv = plain_number(field(r, 8));
        const QString comp = field(r, 10);
        if (!comp.isEmpty() && comp.at(0).isLetter())
            o.component = comp.at(0);
        for (const QString &id : field(r, 27).split(';', Qt::SkipEmptyParts)) {
            const QString head = id.section(' ', 0, 0);
            const QString tail = id.section(' ', 1);
            const QString con = constellation_of(tail);
            if (!con.isEmpty() && !tail.contains(' ')) {
                if (o.constellation.isEmpty())
                    o.constellation = con;
                QString shown = id;
                const QRegularExpressionMatch m = bayer.match(head);
                if (m.hasMatch()) {
                    for (const Greek &g : greek)
                        if (m.captured(1) == QLatin1String(g.name))
                            shown = QString::fromUtf8(g.letter) + m.captured(2) + ' ' + con;
                }
                s.own << shown;
            } else if (head == "HR" || head == "HD" || head == "SAO" || head == "HIP"
                || head == "GJ") {
                s.numbers << id;
                if (head == "HR" && o.designation.isEmpty())
                    o.designation = id;
                if (head == "HIP")
                    s.hip = tail;
            }
        }
        if (o.designation.isEmpty())
            o.designation = s.own.isEmpty() ? s.numbers.value(0) : s.own.first();
        for (const QString &n : field(r, 28).split(';', Qt::SkipEmptyParts))
            s.proper << n.trimmed();
        for (const Star_alias &a : star_aliases)
            if (o.designation == QLatin1String(a.hr))
                s.proper << QString::fromUtf8(a.name);
        stars << s;
    }
}

void read_nearby_stars(QVector<Star> &stars)
{
    for (const Nearby_star &n : nearby_stars) {
        Star s;
        Object &o = s.o;
        o.star = true;
        o.type = QLatin1String(n.type);
        o.ra = QLatin1String(n.ra);
        o.dec = QLatin1String(n.dec);
        const double dec = dec_from_text(o.dec) / 3600.0 * ERFA_DD2R;
        // The bright-star data give the motion in R.A. in seconds of time a year.
        o.pm_ra = QString::number(n.pm_ra_mas / 1000.0 / std::cos(dec) / 15.0, 'f', 5);
        o.pm_dec = QString::number(n.pm_dec_mas / 1000.0, 'f', 4);
        o.dist = QString::number(1000.0 / n.parallax_mas, 'E', 3);
        o.rv = QString::number(n.rv, 'f', 2);
        o.mag = QLatin1String(n.v);
        o.vmag = o.mag.toDouble();
        const QStringList names = QString::fromUtf8(n.names).split(';');
        o.designation = names.first();
        static const QRegularExpression number("^(HIP|HD|SAO|GJ|LHS|BD)[ +-]");
        for (const QString &name : names) {
            const QString con = constellation_of(name.section(' ', 1, 1));
            if (!con.isEmpty()) {
                s.own << name;
                if (o.constellation.isEmpty())
                    o.constellation = con;
            } else if (number.match(name).hasMatch()) {
                s.numbers << name;
                if (name.startsWith("HIP "))
                    s.hip = name.section(' ', 1);
            } else {
                s.proper << name;
            }
        }
        if (o.constellation.isEmpty())
            o.constellation = d3_stars.value(s.hip).value("c").toString();
        stars << s;
    }
}

void read_stars(const QString &path)
{
    QVector<Star> stars;
    read_bright_stars(path, stars);
    read_nearby_stars(stars);
    const int first = objects.size();
    QHash<QByteArray, const Star *> iau_names;
    for (const Star &s : stars)
        for (const QString &n : s.proper)
            iau_names.insert(name_key(n), &s);
    for (Star &s : stars) {
        add_d3_names(s, iau_names);
        objects.append(s.o);
        const int i = objects.size() - 1;
        objects[i].names << s.o.designation;
        claim(i, s.o.designation, whole);
        for (const QString &n : s.proper) {
            add_name(i, n);
            claim_words(i, n);
        }
        for (const QString &n : s.own)
            add_name(i, n);
        for (const QString &n : s.numbers)
            add_name(i, n);
    }
    // A name that several stars of one system share ("61 Cyg", "θ1 Ori") also exists with the
    // component's letter ("61 Cyg A"); one without its index ("α Cen") is a weaker claim, and
    // stands for the indexed name it came from.
    QHash<QByteArray, int> uses;
    for (const Star &s : stars)
        for (const QString &n : s.own)
            ++uses[name_key(n)];
    static const QRegularExpression index("^(\\S*\\D)[0-9]+( \\S+)$");
    for (int k = 0; k < stars.size(); ++k) {
        const int i = first + k;
        for (const QString &n : stars.at(k).own) {
            if (uses.value(name_key(n)) > 1 && !objects[i].component.isNull())
                add_name(i, n + ' ' + objects[i].component);
            const QRegularExpressionMatch m = index.match(n);
            if (m.hasMatch() && !m.captured(1).at(0).isDigit())
                claim(i, m.captured(1) + m.captured(2), without_index, QString(), n);
        }
    }
}

// Arc seconds between two objects.
double separation(const Object &a, const Object &b)
{
    return eraSeps(ra_from_text(a.ra) * 15 * ERFA_DAS2R, dec_from_text(a.dec) * ERFA_DAS2R,
               ra_from_text(b.ra) * 15 * ERFA_DAS2R, dec_from_text(b.dec) * ERFA_DAS2R)
        / ERFA_DAS2R;
}

// The one object a set of claimants means, or -1: a duplicate and its master are one; the
// components of one multiple star (distinct letters, within 5′) are their primary, the
// component A or else the brightest.
int settle(QVector<int> ids)
{
    // A duplicate entry alone stays itself, so that the lookup can say what it duplicates.
    if (std::all_of(ids.begin(), ids.end(), [&](int i) { return i == ids.first(); }))
        return ids.first();
    for (int &i : ids)
        i = resolve(i);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.size() == 1)
        return ids.first();
    // OpenNGC lists a few bright stars itself (NGC 1990 is "Alnilam"): the bright star's own
    // entry, with its proper motion, is meant.
    int bright = -1;
    bool near_stars = true;
    for (int i : ids) {
        const Object &o = objects[i];
        if (o.star)
            bright = bright == -1 ? i : -2; // -2: more than one star
        else if (o.type != "*" && o.type != "**")
            near_stars = false;
    }
    if (bright >= 0 && near_stars) {
        bool close = true;
        for (int i : ids)
            close = close && separation(objects[i], objects[bright]) <= 300;
        if (close)
            return bright;
    }
    QSet<QChar> letters;
    for (int i : ids) {
        const Object &o = objects[i];
        if (!o.star || o.component.isNull() || letters.contains(o.component))
            return -1;
        letters.insert(o.component);
        if (separation(o, objects[ids.first()]) > 300)
            return -1;
    }
    int best = ids.first();
    for (int i : ids) {
        const Object &o = objects[i];
        if (o.component == 'A') {
            best = i;
            break;
        }
        if (o.vmag < objects[best].vmag)
            best = i;
    }
    return best;
}

QString tidy(QString s)
{
    s.replace('\t', ' ');
    s.replace('|', '/');
    return s;
}

// Words that say what kind of object a common name is; "Pinwheel Galaxy" is the Pinwheel itself,
// "Southern Pinwheel Galaxy" another.
bool plain_name(const QString &display, const QByteArray &key)
{
    static const QRegularExpression kind(
        "\\s+(Nebula|Galaxy|Cluster|Star Cloud|Cloud|Group|Asterism|Remnant)$",
        QRegularExpression::CaseInsensitiveOption);
    QString d = display;
    d.remove(kind);
    return name_key(d) == key || name_key(display) == key;
}

// Among deep-sky objects that share a common name, the one observers mean: the one whose name it
// is plainly (the word and its kind), then the Messier object; -1 when that is not one object.
int commonly_meant(const QVector<Claim> &c, int rank, const QByteArray &key)
{
    // Where two are equal, the name that the first source gives (OpenNGC before the Southern
    // Stars names before d3-celestial): "Pinwheel" is M101, the Pinwheel Galaxy of OpenNGC, not
    // d3-celestial's Pinwheel Cluster M36.
    int best = -1, best_score = 0, best_source = 0;
    bool tie = false;
    QSet<int> seen;
    for (const Claim &k : c) {
        if (k.rank != rank)
            continue;
        const int r = resolve(k.object);
        if (r < 0 || objects[r].star)
            return -1;
        const int s = (plain_name(k.display, key) ? 2 : 0) + (objects[r].messier ? 1 : 0);
        if (s > best_score) {
            best = r;
            best_score = s;
            best_source = k.source;
            tie = false;
        } else if (s == best_score && r != best && !seen.contains(r) && k.source == best_source) {
            tie = true;
        }
        seen.insert(r);
    }
    return tie ? -1 : best;
}

// The objects of a key's best claims (the component A or primary where they are one system),
// and whether a Bayer name without its index stands for indexed names of different systems
// ("θ Ori": θ1 Ori and θ2 Ori).
struct Settled
{
    QString value; // object number, or "~" and candidates
    QString shown;
    QString alternatives;
};

Settled settle_key(const QByteArray &key, const QVector<Claim> &c)
{
    Settled s;
    int rank = one_word;
    for (const Claim &k : c)
        rank = std::min(rank, k.rank);
    QVector<int> ids;
    QString display;
    QStringList groups;
    for (const Claim &k : c)
        if (k.rank == rank) {
            ids << k.object;
            if (display.isEmpty())
                display = k.display;
            if (!k.group.isEmpty() && !groups.contains(k.group))
                groups << k.group;
        }
    if (rank == without_index && groups.size() > 1) {
        QStringList list;
        for (const QString &g : groups) {
            QVector<int> members;
            for (const Claim &k : c)
                if (k.rank == rank && k.group == g)
                    members << k.object;
            const int one = settle(members);
            list << QString::number(one >= 0 ? one : resolve(members.first()));
        }
        s.value = '~' + list.join(',');
        QStringList shown;
        for (const QString &g : groups)
            shown << tidy(g);
        s.shown = shown.join('|');
        return s;
    }
    int one = settle(ids);
    QStringList others;
    if (one < 0) {
        one = commonly_meant(c, rank, key);
        if (one >= 0)
            for (int i : ids) {
                const int r = resolve(i);
                if (r != one && !others.contains(QString::number(r)))
                    others << QString::number(r);
            }
    }
    if (one >= 0) {
        s.value = QString::number(one);
        bool own = false;
        for (const Claim &k : c)
            if (k.rank == rank && k.object == one) {
                display = k.display;
                own = true;
            }
        for (const Claim &k : c)
            if (!own && k.rank == rank && resolve(k.object) == one)
                display = k.display;
        s.shown = display;
        s.alternatives = others.join(',');
        return s;
    }
    QStringList list;
    QSet<int> seen;
    for (int i : ids) {
        const int r = resolve(i);
        if (!seen.contains(r)) {
            seen.insert(r);
            list << QString::number(r);
        }
    }
    s.value = '~' + list.join(',');
    s.shown = display;
    return s;
}

// Whether a name's letters keep their case in its key ("r Eri", "MU Cas").
bool case_kept(const QString &display)
{
    return name_key(display.toLower()) != name_key(display.toUpper());
}

QByteArray write_catalogue()
{
    QByteArray out;
    out += "# ZEB_Obj_List catalogue: generated by tools/make_catalogue from OpenNGC, the "
           "Southern\n"
           "# Stars bright-star data, d3-celestial's names and the generator's own tables; do not\n"
           "# edit, regenerate. Licence: CC BY-SA 4.0 "
           "(https://creativecommons.org/licenses/by-sa/4.0/);\n"
           "# d3-celestial names: Copyright (c) 2015, Olaf Frohn, BSD 3-Clause licence (its text "
           "in\n"
           "# BSD-3-Clause-d3-celestial.txt); credits in README.md beside it.\n"
           "# O designation type R.A. Decl. mag constellation pmRA(s/yr) pmDec(\"/yr) dist(pc)\n"
           "#   RV(km/s) master names...   K key object-or-candidates shown-name [alternatives]\n";
    for (const QString &n : correction_notes)
        out += "# corrected: " + n.toUtf8() + '\n';
    for (const Object &o : objects) {
        QStringList f { "O", tidy(o.designation), o.type, o.ra, o.dec, o.mag, o.constellation,
            o.pm_ra, o.pm_dec, o.dist, o.rv, o.target >= 0 ? QString::number(o.target) : "" };
        QStringList names;
        for (const QString &n : o.names)
            names << tidy(n);
        f << names.join('|');
        out += f.join('\t').toUtf8() + '\n';
    }
    QMap<QByteArray, QByteArray> lines;
    // Names that differ by case alone are filed case-blind too, as candidates only.
    QMap<QByteArray, QStringList> folded_shown;
    QMap<QByteArray, QStringList> folded_ids;
    for (auto it = claims.cbegin(); it != claims.cend(); ++it) {
        const Settled s = settle_key(it.key(), it.value());
        QByteArray line = "K\t" + it.key() + '\t' + s.value.toLatin1() + '\t'
            + (s.value.startsWith('~') ? s.shown : tidy(s.shown)).toUtf8();
        if (!s.alternatives.isEmpty())
            line += '\t' + s.alternatives.toLatin1();
        lines.insert(it.key(), line);
        bool kept = false;
        for (const Claim &k : it.value())
            kept = kept || case_kept(k.display);
        if (!kept || s.value.startsWith('~'))
            continue;
        const QByteArray f = fold_key_case(it.key());
        if (!folded_ids[f].contains(s.value)) {
            folded_ids[f] << s.value;
            folded_shown[f] << tidy(s.shown);
        }
    }
    for (auto it = folded_ids.cbegin(); it != folded_ids.cend(); ++it)
        lines.insert(it.key(),
            "K\t" + it.key() + "\t~" + it.value().join(',').toLatin1() + '\t'
                + folded_shown.value(it.key()).join('|').toUtf8());
    for (const QByteArray &line : lines)
        out += line + '\n';
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool check = args.size() == 4 && args.at(2) == "--check";
    if (!(args.size() == 3 || check)) {
        err() << "usage: zeb_make_catalogue SOURCE_DIR OUT_FILE | SOURCE_DIR --check FILE\n";
        return 2;
    }
    const QString src = args.at(1);
    if (!QFileInfo(src + "/openngc/NGC.csv").exists()) {
        err() << "no catalogue sources in " << src << "; nothing to compare\n";
        return 77;
    }
    read_openngc(src + "/openngc/NGC.csv");
    read_openngc(src + "/openngc/addendum.csv");
    link_duplicates();
    apply_corrections();
    note_openngc_names();
    current_source = 1;
    read_deep_sky_names(src + "/southern-stars/DeepSkyNames.csv");
    current_source = 2;
    read_d3_deep_sky_names(src + "/d3-celestial/dsonames.json");
    current_source = 3;
    add_deep_sky_aliases();
    read_d3_star_names(src + "/d3-celestial/starnames.json");
    read_stars(src + "/southern-stars/Brightest.csv");
    err().flush();
    const QByteArray data = write_catalogue();
    const QString target = args.last();
    QFile file(target);
    if (check) {
        if (!file.open(QIODevice::ReadOnly)) {
            err() << "cannot read " << target << "\n";
            return 1;
        }
        const QByteArray have = file.readAll();
        if (have == data)
            return 0;
        const QList<QByteArray> a = have.split('\n'), b = data.split('\n');
        int line = 0;
        while (line < a.size() && line < b.size() && a.at(line) == b.at(line))
            ++line;
        err() << target << " differs from what the sources give, first at line " << line + 1
              << ":\n  committed: " << QString::fromUtf8(a.value(line))
              << "\n  generated: " << QString::fromUtf8(b.value(line)) << "\n";
        return 1;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()
        || !file.flush()) {
        err() << "cannot write " << target << "\n";
        return 2;
    }
    return 0;
}
