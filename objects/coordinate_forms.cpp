#include "objects/coordinate_forms.h"

#include "objects/zeb_object.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString say(const char *text)
{
    return QCoreApplication::translate("ZEB_Obj_List", text);
}

bool is_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

enum class Unit { none, hours, degrees, minutes, seconds };

// A unit sign counts as a separator only right after a number, so that a name that follows a
// pair ("… +41 16 09 Mira") keeps its first letter.
Unit unit_of(QChar c)
{
    switch (c.unicode()) {
    case 'h':
    case 'H':
        return Unit::hours;
    case 'd':
    case 'D':
    case 0xb0: // °
    case 0xba: // º, which keyboards give for °
        return Unit::degrees;
    case 'm':
    case 'M':
    case '\'':
    case 0x2032: // ′
        return Unit::minutes;
    case 's':
    case 'S':
    case '"':
    case 0x2033: // ″
        return Unit::seconds;
    default:
        return Unit::none;
    }
}

bool is_sign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QChar(0x2212);
}

void skip_blanks(const QString &s, int &pos)
{
    while (pos < s.size() && s.at(pos).isSpace())
        ++pos;
}

// Three numbers, the first maybe with a sign, as written from pos on.
struct Triple
{
    QChar sign; // null when none was written
    QString numbers[3];
};

bool scan_triple(const QString &s, int &pos, bool sign_allowed, Triple &out, QString &reason)
{
    skip_blanks(s, pos);
    if (pos < s.size() && is_sign(s.at(pos))) {
        if (!sign_allowed) {
            reason = say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "an R.A. has no sign"));
            return false;
        }
        out.sign = s.at(pos) == QLatin1Char('+') ? QLatin1Char('+') : QLatin1Char('-');
        ++pos;
        skip_blanks(s, pos);
    }
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            while (pos < s.size() && (s.at(pos).isSpace() || s.at(pos) == QLatin1Char(':')))
                ++pos;
        }
        const int start = pos;
        bool point = false;
        while (pos < s.size()
            && (is_digit(s.at(pos)) || (s.at(pos) == QLatin1Char('.') && !point && pos > start))) {
            point = point || s.at(pos) == QLatin1Char('.');
            ++pos;
        }
        if (pos == start) {
            if (pos < s.size() && !s.at(pos).isSpace()) {
                reason = say(
                    QT_TRANSLATE_NOOP("ZEB_Obj_List", "\"%1\" is neither a number nor a unit"))
                             .arg(s.at(pos));
                return false;
            }
            reason = sign_allowed ? say(QT_TRANSLATE_NOOP(
                         "ZEB_Obj_List", "it needs three numbers: degrees, minutes and seconds"))
                                  : say(QT_TRANSLATE_NOOP("ZEB_Obj_List",
                                      "it needs three numbers: hours, minutes and seconds"));
            return false;
        }
        out.numbers[k] = s.mid(start, pos - start);
        // Beyond nine digits a whole number no longer fits and would be read as 0.
        const int point_at = out.numbers[k].indexOf(QLatin1Char('.'));
        if ((point_at < 0 ? out.numbers[k].size() : point_at) >= 10) {
            reason = say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "\"%1\" has too many digits"))
                         .arg(out.numbers[k]);
            return false;
        }
        if (pos < s.size() && unit_of(s.at(pos)) != Unit::none) {
            // Arc seconds are also written as two apostrophes.
            const bool two_apostrophes = s.at(pos) == QLatin1Char('\'') && pos + 1 < s.size()
                && s.at(pos + 1) == QLatin1Char('\'');
            const Unit unit = two_apostrophes ? Unit::seconds : unit_of(s.at(pos));
            const Unit expected = k == 0 ? (sign_allowed ? Unit::degrees : Unit::hours)
                : k == 1                 ? Unit::minutes
                                         : Unit::seconds;
            if (!sign_allowed && unit == Unit::degrees) {
                reason = say(QT_TRANSLATE_NOOP("ZEB_Obj_List",
                                 "an R.A. is written in hours: \"%1\" is a sign of degrees"))
                             .arg(s.at(pos));
                return false;
            }
            if (unit != expected) {
                const QString belongs = expected == Unit::hours ? QStringLiteral("h")
                    : expected == Unit::degrees                 ? QStringLiteral("\u00b0")
                    : expected == Unit::minutes                 ? QStringLiteral("m")
                                                                : QStringLiteral("s");
                reason = say(QT_TRANSLATE_NOOP("ZEB_Obj_List",
                                 "the units are out of order: \"%1\" where \"%2\" belongs"))
                             .arg(s.at(pos))
                             .arg(belongs);
                return false;
            }
            pos += two_apostrophes ? 2 : 1;
        }
    }
    return true;
}

bool whole(const QString &number)
{
    return !number.contains(QLatin1Char('.'));
}

QString two_digits(const QString &number)
{
    const int point = number.indexOf(QLatin1Char('.'));
    const QString integral = point < 0 ? number : number.left(point);
    QString fraction = point < 0 ? QString() : number.mid(point + 1);
    QString result = QString::number(integral.toInt()).rightJustified(2, QLatin1Char('0'));
    if (!fraction.isEmpty())
        result += QLatin1Char('.') + fraction;
    return result;
}

// The ranges every coordinate is held to, whatever its form; empty when the fields keep them.
QString range_reason(int first, int minutes, double seconds, bool declination)
{
    if (!declination && first >= 24)
        return say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "the hours must be below 24"));
    if (declination && (first > 90 || (first == 90 && (minutes > 0 || seconds > 0))))
        return say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "the degrees must not exceed 90"));
    if (minutes >= 60)
        return say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "the minutes must be below 60"));
    if (seconds >= 60)
        return say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "the seconds must be below 60"));
    return QString();
}

// The ranges and the colon form of a scanned triple.
Coord_reading finish(const Triple &t, bool declination)
{
    Coord_reading r;
    const int first = t.numbers[0].toInt();
    const int minutes = t.numbers[1].toInt();
    const double seconds = t.numbers[2].toDouble();
    if (!whole(t.numbers[0]) || !whole(t.numbers[1])) {
        r.reason = declination
            ? say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "degrees and minutes must be whole numbers"))
            : say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "hours and minutes must be whole numbers"));
        return r;
    }
    r.reason = range_reason(first, minutes, seconds, declination);
    if (!r.reason.isEmpty())
        return r;
    r.ok = true;
    if (declination)
        r.text = t.sign.isNull() ? QStringLiteral("+") : QString(t.sign);
    r.text += two_digits(t.numbers[0]) + QLatin1Char(':') + two_digits(t.numbers[1])
        + QLatin1Char(':') + two_digits(t.numbers[2]);
    return r;
}

// The common shapes ("05 34 31.9", "05:34:31.9", "5h34m31.9s", "+22°00'52\"") read in one pass
// without the copies of the general reader, which a long list would pay for every line. False
// for anything else, which the general reader then reads or explains; what it accepts, the
// general reader accepts too, with the same value.
bool quick_sexagesimal(const QString &text, bool declination, double &value)
{
    const QChar *c = text.constData();
    const int size = text.size();
    int i = 0;
    while (i < size && c[i].isSpace())
        ++i;
    double sign = 1;
    if (declination && i < size && (c[i] == QLatin1Char('+') || c[i] == QLatin1Char('-'))) {
        sign = c[i] == QLatin1Char('-') ? -1 : 1;
        ++i;
    }
    double parts[3] = { 0, 0, 0 };
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            const int before = i;
            while (i < size && (c[i].isSpace() || c[i] == QLatin1Char(':')))
                ++i;
            if (i == before && !(i > 0 && unit_of(c[i - 1]) != Unit::none))
                return false;
        }
        int digits = 0;
        double v = 0;
        while (i < size && is_digit(c[i]) && digits < 9) {
            v = v * 10 + (c[i].unicode() - '0');
            ++i;
            ++digits;
        }
        if (digits == 0)
            return false;
        if (i < size && c[i] == QLatin1Char('.')) {
            if (k < 2)
                return false; // hours, degrees and minutes are whole
            ++i;
            double scale = 0.1;
            while (i < size && is_digit(c[i]) && scale > 1e-9) {
                v += (c[i].unicode() - '0') * scale;
                scale /= 10;
                ++i;
            }
        }
        parts[k] = v;
        if (i < size && unit_of(c[i]) != Unit::none) {
            const bool two_apostrophes
                = c[i] == QLatin1Char('\'') && i + 1 < size && c[i + 1] == QLatin1Char('\'');
            const Unit unit = two_apostrophes ? Unit::seconds : unit_of(c[i]);
            const Unit expected = k == 0 ? (declination ? Unit::degrees : Unit::hours)
                : k == 1                 ? Unit::minutes
                                         : Unit::seconds;
            if (unit != expected)
                return false;
            i += two_apostrophes ? 2 : 1;
        }
    }
    while (i < size && c[i].isSpace())
        ++i;
    if (i != size || !range_reason(int(parts[0]), int(parts[1]), parts[2], declination).isNull())
        return false;
    value = sign * (parts[0] + parts[1] / 60 + parts[2] / 3600);
    if (!declination)
        value *= 15;
    return true;
}

Coord_reading read_form(const QString &text, bool declination)
{
    Coord_reading r;
    if (text.trimmed().isEmpty()) {
        r.reason = say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "it is empty"));
        return r;
    }
    int pos = 0;
    Triple t;
    if (!scan_triple(text, pos, declination, t, r.reason))
        return r;
    skip_blanks(text, pos);
    if (pos < text.size()) {
        r.reason = is_digit(text.at(pos))
            ? (declination ? say(QT_TRANSLATE_NOOP(
                   "ZEB_Obj_List", "it needs three numbers: degrees, minutes and seconds"))
                           : say(QT_TRANSLATE_NOOP("ZEB_Obj_List",
                               "it needs three numbers: hours, minutes and seconds")))
            : say(QT_TRANSLATE_NOOP("ZEB_Obj_List", "\"%1\" is neither a number nor a unit"))
                  .arg(text.at(pos));
        return r;
    }
    return finish(t, declination);
}

} // namespace

Coord_reading read_ra_form(const QString &text)
{
    return read_form(text, false);
}

Coord_reading read_dec_form(const QString &text)
{
    return read_form(text, true);
}

Coord_pair read_coord_pair(const QString &text)
{
    Coord_pair pair;
    int pos = 0;
    Triple ra;
    Triple dec;
    QString reason;
    if (!scan_triple(text, pos, false, ra, reason))
        return pair;
    skip_blanks(text, pos);
    if (pos < text.size() && (text.at(pos) == QLatin1Char(',') || text.at(pos) == QLatin1Char(';')))
        ++pos;
    if (!scan_triple(text, pos, true, dec, reason))
        return pair;
    // The name must stand apart from the last number.
    if (pos < text.size() && !text.at(pos).isSpace() && text.at(pos) != QLatin1Char(',')
        && text.at(pos) != QLatin1Char(';'))
        return pair;
    const Coord_reading r = finish(ra, false);
    const Coord_reading d = finish(dec, true);
    if (!r.ok || !d.ok)
        return pair;
    QString rest = text.mid(pos).trimmed();
    if (rest.startsWith(QLatin1Char(',')) || rest.startsWith(QLatin1Char(';')))
        rest.remove(0, 1);
    pair.ok = true;
    pair.ra = r.text;
    pair.dec = d.text;
    pair.name = rest.simplified();
    return pair;
}

bool looks_like_coordinates(const QString &line)
{
    int pos = 0;
    Triple t;
    QString reason;
    return scan_triple(line, pos, false, t, reason) && finish(t, false).ok;
}

// The command's shape (three colon-separated numbers, a sign only before the degrees) and the
// same reading and ranges as every other text, so that what is sent is where the form shows it:
// the pattern alone passes "24:00:00", minutes of 60 or "--12:00:00", which the service or
// dec_from_text would take for another place.
bool read_sexagesimal_degrees(
    const QString &text, bool declination, double &degrees, QString &reason)
{
    if (quick_sexagesimal(text, declination, degrees))
        return true;
    const Coord_reading r = read_form(text, declination);
    if (!r.ok) {
        reason = r.reason;
        return false;
    }
    degrees = declination ? dec_from_text(r.text) / 3600.0 : ra_from_text(r.text) / 240.0;
    return true;
}

bool ra_text_ok(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+:[0-9]+:[0-9]+[.0-9]*")));
    return text.length() > 2 && pattern.match(text).hasMatch() && read_ra_form(text).ok;
}

bool dec_text_ok(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]*[0-9]+:[0-9]+:[0-9]+[.0-9]*")));
    return text.length() > 2 && pattern.match(text).hasMatch() && read_dec_form(text).ok;
}
