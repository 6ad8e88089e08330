#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The observing-list formats of the planetarium programs, tablets and target-management systems
// that observers plan with, read into plain values and written from them. One reader and at
// most one writer per format, each in its own file; the .lst format is not among them, it stays
// the list's own (lst_format.h). Nothing here looks names up, precesses or touches a window:
// list_import.h turns what was read into list rows, list_export.h records into files.

enum class List_format {
    none,
    stellarium, // .sol / .ol (JSON)
    skysafari, // .skylist
    csv, // comma-, semicolon- or tab-separated with a header row
    cartes_du_ciel, // title line, then fixed columns
    names, // one name a line (KStars wish list, bare Cartes du Ciel list)
    oal, // Open Astronomy Log 2.x (XML)
    keck, // name, sexagesimal R.A. and Decl., equinox
};

enum class Import_frame {
    j2000, // mean equinox J2000 (ICRS to the precision that matters at a telescope)
    fk4, // FK4, equinox frame_year (a Besselian epoch, mostly B1950)
    julian, // mean equinox of frame_year (a Julian epoch)
    of_date, // "of date": the mean equinox of the day the file was read
    apparent, // the apparent place of the day the file was read: true equator and equinox
};

struct Epoch_text;

// One object as the file gives it.
struct Import_object
{
    int line = 0; // 1-based line in the file; 0 where the format has no useful lines (JSON)
    int entry = 0; // 1-based number of the object in its list
    QStringList names; // names and catalogue numbers in the order the format gives them
    bool has_coords = false;
    double ra = 0; // degrees
    double dec = 0; // degrees
    Import_frame frame = Import_frame::j2000;
    double frame_year = 2000.0; // for Import_frame::julian (Julian) and fk4 (Besselian)
    bool has_pm = false;
    double pm_ra = 0; // mas/yr on the sky (times cos Decl.), along the frame's own axes
    double pm_dec = 0; // mas/yr
    double pm_epoch = 2000.0; // Julian epoch of the position the proper motions start from
    bool moving = false; // a planet, comet or satellite: no fixed place to store
};

// An entry that could not be made into an object, with where it stands and why.
struct Import_problem
{
    int line = 0; // 1-based, 0 when the format has no lines
    int entry = 0; // 1-based number of the entry, 0 when not known
    QString text; // the entry as written, shortened
    QString reason;
};

struct Import_list
{
    QString name;
    QString description;
    QVector<Import_object> objects;
    QVector<Import_problem> problems; // each one an entry read but not understood
};

// What reading a file gave. When error is set the file is not a list this program reads and
// nothing of it may be added.
struct Import_read
{
    List_format format = List_format::none;
    QString error;
    QVector<Import_list> lists;
    QStringList notes; // about the whole file, e.g. the encoding it was read in
    bool ok() const { return error.isEmpty(); }
};

// Limits that keep a file that is no list from filling the memory: larger than any observing
// list by far, small enough that a file at the limit stays within a few times its size.
constexpr qint64 import_max_bytes = 32 * 1024 * 1024;
constexpr int import_max_objects = 100000;
// No star moves faster than this on the sky, in mas a year along each axis (Barnard's star:
// 10.4" a year); a faster motion is a wrong column or unit, not a star.
constexpr double import_max_pm_mas = 20000.0;

// The readers, each on the whole content of a file. Text formats get it decoded; JSON and XML
// get the bytes (UTF-8, or whatever the XML declares) and decode them themselves.
Import_read read_stellarium(const QByteArray &utf8);
Import_read read_skysafari(const QString &text);
Import_read read_csv(const QString &text);
Import_read read_cartes_du_ciel(const QString &text);
Import_read read_names(const QString &text);
Import_read read_oal(const QByteArray &bytes);
Import_read read_keck(const QString &text);

// Whether a text looks like each format, for recognising a file by its content. Where lines
// are counted, only the head of a long file is looked at, this many characters.
constexpr int import_head_chars = 8 * 1024;
bool looks_like_skysafari(const QString &text);
bool looks_like_csv(const QString &text);
bool looks_like_cartes_du_ciel(const QString &text);
bool looks_like_keck(const QString &text);

// One entry to write: an object with J2000 coordinates (degrees) or a comment.
struct Export_object
{
    bool comment = false;
    QString name; // the comment's text for a comment
    double ra = 0; // degrees, J2000 (precessed already where the list had another epoch)
    double dec = 0;
    double epoch = 2000.0; // the list's epoch as a year (Julian or Besselian)
    QString epoch_text = QStringLiteral("2000.0"); // as a writer puts it: see export_objects()
    bool b1950 = false; // the epoch is B1950, the one other equinox the Keck format holds
    bool epoch_refused = false; // no year: the place's frame is not known, it is not written
    double ra_given = 0; // the list's own coordinates at that epoch
    double dec_given = 0;
};

// What a writer made, and what the format could not hold (line 0; entry = the list's row + 1).
struct Export_written
{
    QByteArray data;
    QVector<Import_problem> dropped;
};

Export_written write_stellarium(const QVector<Export_object> &objects, const QString &list_name,
    const QString &description, const QString &created);
// The catalogue's numbers of each object (found[i] for objects[i], where the lookup found it)
// go with its name, so that SkySafari finds it by any of them.
struct Export_names
{
    QString designation;
    QStringList names;
};
Export_written write_skysafari(
    const QVector<Export_object> &objects, const QVector<Export_names> &found = {});
Export_written write_csv(const QVector<Export_object> &objects);
Export_written write_names(const QVector<Export_object> &objects);
Export_written write_keck(const QVector<Export_object> &objects);
// Whether a line of a text list holds no entry: blank, or a comment, which begins (after any
// blanks) with one of the format's comment signs.
bool comment_or_blank(QStringView line, QStringView signs = u"#");

// A text of the readers and writers in the observer's language: all of them are marked in the
// one context "ZEB_import".
QString import_tr(const char *text);

// Shared by the readers: the first `width` characters of a text for a report line, a name with
// control characters taken out and blanks collapsed, and a sexagesimal or decimal coordinate.
QString import_excerpt(const QString &text, int width = 80);
QString clean_name(const QString &name);
// R.A. in hours (sexagesimal "05 34 31.9", "05:34:31.9", "05h34m31.9s") or, when decimal, in
// degrees unless hours is set; Decl. in degrees. False with the reason when it is no coordinate.
bool read_ra_value(const QString &text, bool decimal_hours, double &degrees, QString &reason);
bool read_dec_value(const QString &text, double &degrees, QString &reason);
// The frame and the epoch of the position that an epoch text gives an object: J2000, a Julian
// equinox, or FK4 at a Besselian one; the position is taken as of that epoch, as catalogues give
// it. False, with the reason, for a text that is no year or a year out of range.
bool set_import_epoch(Import_object &obj, const QString &text, QString &reason);
// The same for what read_epoch_text() made of it.
void set_import_epoch(Import_object &obj, const Epoch_text &epoch);
