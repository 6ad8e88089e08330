// Converts the catalogue sources (OpenNGC's NGC.csv and addendum.csv, the Southern Stars
// Brightest.csv and DeepSkyNames.csv) into the one file that the program reads. Every name is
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

const char *const constellations[]
    = { "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn",
          "CMa", "CMi", "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA",
          "CrB", "Crv", "Crt", "Cru", "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru",
          "Her", "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr",
          "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori", "Pav", "Peg", "Per", "Phe", "Pic",
          "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct", "Ser", "Sex", "Tau",
          "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul" };

// The constellation's abbreviation as the IAU writes it, or empty.
QString constellation_of(const QString &word)
{
    for (const char *c : constellations)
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
};

struct Claim
{
    int object;
    int rank;
    QString display;
};

QVector<Object> objects;
QMap<QByteArray, QVector<Claim>> claims;

void claim(int object, const QString &display, int rank, const QString &keyed = QString())
{
    const QByteArray key = name_key(keyed.isEmpty() ? display : keyed);
    if (key.isEmpty())
        return;
    QVector<Claim> &c = claims[key];
    for (const Claim &k : c)
        if (k.object == object && k.rank <= rank)
            return;
    c.append({ object, rank, display });
}

void add_name(int object, const QString &display, int rank = whole)
{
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
        if (!m.isEmpty() && o.type != "Dup")
            add_name(i, "M" + QString::number(m.toInt()));
        const QString common = field(r, 28);
        for (const QString &c : common.split(',', Qt::SkipEmptyParts)) {
            add_name(i, c.trimmed());
            claim_words(i, c.trimmed());
        }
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
        // Where OpenNGC gives the name to an object itself, OpenNGC holds ("Horsehead Nebula"
        // is B 33 there, IC 434 here).
        const int owner = ngc_keys.value(name_key(name), -1);
        if (owner >= 0 && resolve(owner) != found.first()) {
            err() << "name kept with OpenNGC's object: " << name << "\n";
            continue;
        }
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

void read_stars(const QString &path)
{
    static const QRegularExpression bayer("^([a-z]+)([0-9]*)$");
    QVector<QStringList> star_names; // Bayer, Flamsteed and variable names, per star
    const int first = objects.size();
    for (const QStringList &r : read_rows(path, ',', true)) {
        Object o;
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
        QStringList own; // names within a constellation, shown form
        QStringList numbers;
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
                own << shown;
            } else if (head == "HR" || head == "HD" || head == "SAO" || head == "HIP"
                || head == "GJ") {
                numbers << id;
                if (head == "HR" && o.designation.isEmpty())
                    o.designation = id;
            }
        }
        if (o.designation.isEmpty())
            o.designation = own.isEmpty() ? numbers.value(0) : own.first();
        objects.append(o);
        const int i = objects.size() - 1;
        objects[i].names << o.designation;
        claim(i, o.designation, whole);
        for (const QString &n : field(r, 28).split(';', Qt::SkipEmptyParts)) {
            add_name(i, n.trimmed());
            claim_words(i, n.trimmed());
        }
        for (const QString &n : own)
            add_name(i, n);
        for (const QString &n : numbers)
            add_name(i, n);
        star_names << own;
    }
    // A name that several stars of one system share ("61 Cyg", "θ1 Ori") also exists with the
    // component's letter ("61 Cyg A"); one without its index ("α Cen") is a weaker claim.
    QHash<QByteArray, int> uses;
    for (const QStringList &own : star_names)
        for (const QString &n : own)
            ++uses[name_key(n)];
    static const QRegularExpression index("^(\\S*\\D)[0-9]+( \\S+)$");
    for (int s = 0; s < star_names.size(); ++s) {
        const int i = first + s;
        for (const QString &n : star_names.at(s)) {
            if (uses.value(name_key(n)) > 1 && !objects[i].component.isNull())
                add_name(i, n + ' ' + objects[i].component);
            const QRegularExpressionMatch m = index.match(n);
            if (m.hasMatch() && !m.captured(1).at(0).isDigit())
                claim(i, m.captured(1) + m.captured(2), without_index);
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
            bright = bright < 0 ? i : -2;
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

QByteArray write_catalogue()
{
    QByteArray out;
    out += "# ZEB_Obj_List catalogue: generated by tools/make_catalogue from OpenNGC and the\n"
           "# Southern Stars bright-star data; do not edit, regenerate. Licence: CC BY-SA 4.0\n"
           "# (https://creativecommons.org/licenses/by-sa/4.0/); credits in README.md beside it.\n"
           "# O designation type R.A. Decl. mag constellation pmRA(s/yr) pmDec(\"/yr) dist(pc)\n"
           "#   RV(km/s) master names...   K key object-or-candidates shown-name\n";
    for (const Object &o : objects) {
        QStringList f { "O", tidy(o.designation), o.type, o.ra, o.dec, o.mag, o.constellation,
            o.pm_ra, o.pm_dec, o.dist, o.rv, o.target >= 0 ? QString::number(o.target) : "" };
        QStringList names;
        for (const QString &n : o.names)
            names << tidy(n);
        f << names.join('|');
        out += f.join('\t').toUtf8() + '\n';
    }
    for (auto it = claims.cbegin(); it != claims.cend(); ++it) {
        const QVector<Claim> &c = it.value();
        int rank = one_word;
        for (const Claim &k : c)
            rank = std::min(rank, k.rank);
        QVector<int> ids;
        QString display;
        for (const Claim &k : c)
            if (k.rank == rank) {
                ids << k.object;
                if (display.isEmpty())
                    display = k.display;
            }
        const int one = settle(ids);
        QString value;
        if (one >= 0) {
            value = QString::number(one);
            for (const Claim &k : c)
                if (k.rank == rank && resolve(k.object) == one && k.object == one)
                    display = k.display;
        } else {
            QStringList list;
            QSet<int> seen;
            for (int i : ids) {
                const int r = resolve(i);
                if (!seen.contains(r)) {
                    seen.insert(r);
                    list << QString::number(r);
                }
            }
            value = '~' + list.join(',');
        }
        out += "K\t" + it.key() + '\t' + value.toLatin1() + '\t' + tidy(display).toUtf8() + '\n';
    }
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
    read_deep_sky_names(src + "/southern-stars/DeepSkyNames.csv");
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
