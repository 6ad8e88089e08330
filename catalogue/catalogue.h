#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// Finding an object by name, offline: the deep sky of OpenNGC (NGC, IC, Messier numbers, the
// addendum's Melotte, Caldwell, Barnard … objects, common names) and the 9,092 HR stars of the
// Southern Stars data (IAU names, Bayer, Flamsteed and variable names, HR, HD, SAO, HIP, GJ),
// converted by tools/make_catalogue into data/catalogue/zeb_catalogue.tsv and compiled in.
//
// A name is found however it is spelled (catalogue/name_key.h): "M51", "m 051", "Messier 51";
// "alf Lyr", "α Lyr", "Alpha Lyrae"; a common name whole or by a word only it has
// ("Whirlpool"). A name that several stars of one multiple star share finds its primary
// ("61 Cyg" is 61 Cyg A; "61 Cyg B" finds the other). A duplicate entry of OpenNGC finds the
// object it duplicates (M102 is M101, as OpenNGC has it). An entry that OpenNGC lists as
// non-existent is found but refused.
//
// Coordinates come in the program's own text forms, equinox J2000 (epoch text "2000.0"). Deep-sky
// objects stand as catalogued; stars are carried by their proper motion (with parallax and
// radial velocity, ERFA's eraPmsafe) from 2000.0 to the date asked for. The Sun, the Moon and the
// planets are no catalogue entries: find_in_catalogue knows their names (English and Russian)
// before any catalogue name, and places them for the date asked for, as seen from the site.
//
// Usage:
//     const Catalogue_hit hit = find_in_catalogue("M51");
//     if (hit.outcome == Catalogue_hit::found) use(hit.ra, hit.dec, hit.epoch);
//     else tell(catalogue_refusal(hit)); // with hit.candidates
//     const QStringList offers = catalogue_candidates("NGC 51"); // for a completer
// The compiled-in catalogue is read on the first call (some 10 ms), never before.

struct Catalogue_hit
{
    enum Outcome {
        found, // ra, dec, epoch and the facts below hold the object
        not_found, // candidates: the names that come nearest
        ambiguous, // candidates: the objects the name may mean
        non_existent, // the entry exists, but OpenNGC lists it as non-existent
        no_name, // nothing to look up (blank, or only signs)
    };
    Outcome outcome = no_name;
    QString name; // as asked for
    QString ra; // "hh:mm:ss.ss"
    QString dec; // "±dd:mm:ss.s"
    QString epoch; // "2000.0"
    QString designation; // the catalogue's own: "NGC 5194", "M40", "Mel 22", "HR 7001"
    QStringList names; // its other names, best known first: "M51", "Whirlpool Galaxy"
    QString type; // in English, untranslated: "galaxy", "double star" (catalogue_type_text)
    QString type_code; // as the source has it: "G", "OCl", "DS"
    QString magnitude; // V (B where OpenNGC has no V), as written there; may be empty
    QString constellation; // IAU abbreviation; may be empty for a star without Bayer name
    QString duplicate; // when the name was a duplicate entry: that entry ("M102")
    bool star = false;
    double shift_arcsec = 0; // how far the proper motion carried the star from its 2000.0 place
    double year = 2000.0; // the date the coordinates hold for, as a Julian year
    // The Sun, the Moon or a planet (objects/solar_system.h): the place holds for `moment` only.
    bool solar_system = false;
    QDateTime moment; // UTC
    QStringList candidates; // not_found, ambiguous: up to five names, nearest first
    // found by a common name that other objects have too ("Dumbbell" is M27, and NGC 650 is the
    // Little Dumbbell): their designations
    QStringList alternatives;
};

// The catalogue as a table in memory; the program uses the compiled-in one (embedded()).
class Catalogue
{
public:
    // Reads the catalogue file's text (as data/catalogue/zeb_catalogue.tsv holds it).
    explicit Catalogue(QByteArray data);

    static const Catalogue &embedded();
    // The compiled-in file's text (for a benchmark that loads it again and again).
    static QByteArray embedded_text();

    Catalogue_hit find(const QString &name, const QDateTime &when) const;
    // Names that begin with what was typed (a prefix of any name or number), one per object, in
    // the order of their keys; blank text offers none.
    QStringList candidates(const QString &typed, int max = 10) const;

    int object_count() const { return objects.size(); }
    int name_count() const { return key_lines.size(); }

    // The object a normalised key names (or -1); for a benchmark beside a bare hash.
    int find_key(const char *key, int size) const;

private:
    struct Line
    {
        quint32 offset;
        quint32 size;
    };
    QByteArray text;
    QVector<Line> objects; // "O" lines
    QVector<Line> key_lines; // "K" lines, sorted by key
    // Open addressing: the key's hash (high half) and its line's offset + 1 (low half); 0 is
    // empty. The hash rejects most other keys without reading them.
    QVector<quint64> table;
    quint32 mask = 0;

    // The offset of the key's line, or -1.
    qint64 line_of(const char *key, int size) const;
    QList<QByteArray> fields(const Line &line) const;
    void fill(Catalogue_hit &hit, int object, const QDateTime &when) const;
    QStringList nearest(const char *key, int size, int max) const;
};

// The compiled-in catalogue, and the bodies of the solar system; the date defaults to now.
Catalogue_hit find_in_catalogue(const QString &name, const QDateTime &when = QDateTime());
// The bodies whose names begin with what was typed (two letters at least) come first.
QStringList catalogue_candidates(const QString &typed, int max = 10);

// The object's type in words (translated with the context "ZEB_Obj_List" where a catalogue is
// installed), and why a name gives no coordinates, for the observer.
QString catalogue_type_text(const Catalogue_hit &hit);
QString catalogue_refusal(const Catalogue_hit &hit);
// What was found, for the status bar: "NGC 5194 (M51): galaxy, 8.36 mag, CVn", and where the
// proper motion moved a star by more than 1″, how far and to when; for a body of the solar
// system the moment its place holds for.
QString catalogue_found_text(const Catalogue_hit &hit);
