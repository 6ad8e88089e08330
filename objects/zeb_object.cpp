#include "objects/zeb_object.h"
#include "objects/site.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <utility>

double sidereal_time = -1;

namespace {

constexpr double pi = 3.141592653589793;
constexpr double arcsec_to_rad = 4.84813681109536e-06;
// Sidereal seconds in one second of the computer's clock: the estimate and the clock between
// replies both run at it.
constexpr double sidereal_rate = 1.002737909350795;

// A whole part that no longer fits an int is only reached with absurd inputs; reducing the
// value by whole turns first keeps the printed fields in range instead of overflowing.
constexpr double int_limit = 2147483647.0;

// Reads one piece of a coordinate text as QString::toDouble does in the C locale: blanks around
// it ignored, 0 when it is no finite number. Lists hold tens of thousands of these, so a plain
// decimal (a sign, digits, a point, an exponent) is read by the standard library's correctly
// rounded reader without the toolkit's locale machinery; anything else ("inf", odd blanks,
// overflow) goes to the toolkit's own reader, which stays the reference.
double number(QStringView part)
{
    const QStringView t = part.trimmed();
    char plain[64];
    const int n = int(t.size());
    if (n > 0 && n < int(sizeof plain)) {
        int k = 0;
        for (; k < n; ++k) {
            const char16_t c = t[k].unicode();
            if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-' || c == u'e'
                    || c == u'E'))
                break;
            plain[k] = char(c);
        }
        if (k == n) {
            // The reader takes a '-' but no '+'; a second sign is no number.
            const bool negative = plain[0] == '-';
            const char *from = plain + (negative || plain[0] == '+' ? 1 : 0);
            const char *end = plain + n;
            if (from < end && *from != '-' && *from != '+') {
                // Hours, degrees and minutes are whole numbers, which the integer reader takes
                // at a fraction of the cost; below 2^53 a double holds them exactly.
                long long whole = 0;
                if (end - from <= 15) {
                    const std::from_chars_result r = std::from_chars(from, end, whole);
                    if (r.ec == std::errc() && r.ptr == end)
                        return negative ? -double(whole) : double(whole);
                }
                double value = 0;
                const std::from_chars_result r = std::from_chars(from, end, value);
                if (r.ec == std::errc() && r.ptr == end)
                    return negative ? -value : value;
            }
        }
    }
    // The toolkit reads "nan" and "inf" as numbers; a coordinate has no such part, and a NaN
    // or an infinity would go on into every place computed from it.
    const double value = part.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

// The part of a text split at every ':' that starts at `from`, read by number(); `end` becomes
// the position of the ':' that ends it, or the size. No list of the parts is built: the readers
// run once per line of a list file.
double read_part(const QString &text, int from, int &end)
{
    end = text.indexOf(QLatin1Char(':'), from);
    if (end < 0)
        end = text.size();
    return number(QStringView(text).mid(from, end - from));
}

QString with_dot(char *buffer)
{
    QString text = QString::fromLatin1(buffer);
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return text;
}

// printf's "%02d" of a value that is not negative.
char *two_digits(char *out, int v)
{
    if (v < 10)
        *out++ = '0';
    return std::to_chars(out, out + 12, v).ptr;
}

// printf's "%0*.*f" of seconds that are not negative: `width` characters at least, zeros in
// front. The standard library rounds as printf does, without printf's general machinery, which a
// long list would pay for twice a line.
char *seconds_text(char *out, double s, int decimals, int width)
{
    char digits[32];
    const int n = int(
        std::to_chars(digits, digits + sizeof digits, s, std::chars_format::fixed, decimals).ptr
        - digits);
    for (int k = n; k < width; ++k)
        *out++ = '0';
    return std::copy(digits, digits + n, out);
}

} // namespace

ZEB_object::ZEB_object()
    : empty(true)
    , azimuth(0)
    , zenith_dist(0)
    , ra(0)
    , dec(0)
    , epoch(2000.0)
    , sky_x(0)
    , sky_y(0)
{
    // One C locale for all records: a list file makes a record per line, and building and
    // dropping a locale object for each costs more than the setting itself.
    static const QLocale c_locale = QLocale::c();
    QLocale::setDefault(c_locale);
}

ZEB_object::~ZEB_object() = default;

void ZEB_object::set_object(QString name, QString ra, QString dec, QString epoch)
{
    // The arguments are copies of their own, so moving them spares a reference count each.
    this->name = std::move(name);
    ra_text = std::move(ra);
    dec_text = std::move(dec);
    epoch_text = std::move(epoch);
    this->ra = ra_from_text(ra_text);
    this->dec = dec_from_text(dec_text);
    this->epoch = number(epoch_text);
    to_horizontal(this->ra, this->dec, azimuth, zenith_dist);
}

void ZEB_object::set_object(QString name, QString ra, QString dec)
{
    set_object(std::move(name), std::move(ra), std::move(dec), QStringLiteral("2000.0"));
}

void ZEB_object::set_coords(QString ra, QString dec)
{
    set_object(QStringLiteral("Unknown"), std::move(ra), std::move(dec));
}

double ra_from_text(const QString &text)
{
    int end;
    double seconds = read_part(text, 0, end) * 3600;
    if (end < text.size()) {
        seconds += read_part(text, end + 1, end) * 60;
        if (end < text.size())
            seconds += read_part(text, end + 1, end);
    }
    return seconds;
}

double dec_from_text(const QString &text)
{
    int end;
    double v = read_part(text, 0, end) * 3600;
    double sign = 1;
    // The sign written before the degrees applies to the whole value, also for "-00:30".
    int first = 0;
    while (first < text.size() && text.at(first).isSpace())
        ++first;
    if (first < text.size() && text.at(first) == QLatin1Char('-')) {
        v = -v;
        sign = -1;
    }
    if (end < text.size()) {
        v += read_part(text, end + 1, end) * 60;
        if (end < text.size())
            v += read_part(text, end + 1, end);
    }
    return sign * v;
}

QString ra_to_text(double x)
{
    if (!std::isfinite(x))
        return QStringLiteral("--:--:--.--");
    if (x < 0)
        x += 86400;
    if (std::fabs(x / 3600) > int_limit) {
        x = std::fmod(x, 86400);
        if (x < 0)
            x += 86400;
    }
    const bool positive = x >= 0;
    const int h = static_cast<int>(x / 3600);
    x -= h * 3600.0;
    int m = static_cast<int>(x / 60);
    // Division can round a value just below a whole hour or minute up to it; the fields must
    // still read as a time, not as "60" minutes or "-0.00" seconds.
    if (positive && m > 59)
        m = 59;
    x -= m * 60.0;
    double s = x > 59.99 ? 59.99 : x;
    if (positive && !(s > 0))
        s = 0;
    char buffer[64];
    if (positive && h >= 0 && m >= 0 && s >= 0 && s < 60) {
        // What the snprintf below writes, character for character.
        char *out = two_digits(buffer, h % 24);
        *out++ = ':';
        out = two_digits(out, m);
        *out++ = ':';
        out = seconds_text(out, s, 2, 5);
        return QString::fromLatin1(buffer, int(out - buffer));
    }
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%05.2f", h % 24, m, s);
    return with_dot(buffer);
}

QString dec_to_text(double x)
{
    const char sign = x >= 0 ? '+' : '-';
    if (!std::isfinite(x))
        return QString(QLatin1Char(sign)) + QStringLiteral("--:--:--.-");
    double a = std::fabs(x);
    if (a / 3600 > int_limit)
        a = std::fmod(a, 1296000);
    const int d = static_cast<int>(a / 3600);
    a -= d * 3600.0;
    int m = static_cast<int>(a / 60);
    if (m > 59)
        m = 59;
    a -= m * 60.0;
    double s = a > 59.9 ? 59.9 : a;
    if (!(s > 0))
        s = 0;
    char buffer[64];
    if (d >= 0 && m >= 0 && s >= 0 && s < 60) {
        char *out = buffer;
        *out++ = sign;
        out = two_digits(out, d % 360);
        *out++ = ':';
        out = two_digits(out, m);
        *out++ = ':';
        out = seconds_text(out, s, 1, 4);
        return QString::fromLatin1(buffer, int(out - buffer));
    }
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d:%04.1f", sign, d % 360, m, s);
    return with_dot(buffer);
}

void to_horizontal(double ra, double dec, double &azimuth, double &zenith_dist)
{
    to_horizontal(ra, dec, sidereal_time, zeb_site(), azimuth, zenith_dist);
}

void to_horizontal(
    double ra, double dec, double st, const ZEB_site &site, double &azimuth, double &zenith_dist)
{
    if (st < 0) {
        azimuth = 0;
        zenith_dist = 0;
        return;
    }
    // The latitude's cosine and sine are kept from the last call: a list or a painting asks for
    // one site many times over.
    thread_local double phi_deg = std::nan("");
    thread_local double cos_phi = 0;
    thread_local double sin_phi = 0;
    if (!(site.latitude_deg == phi_deg)) {
        phi_deg = site.latitude_deg;
        cos_phi = std::cos(phi_deg * pi / 180);
        sin_phi = std::sin(phi_deg * pi / 180);
    }
    double h = (st - ra) * 15;
    if (h < 0)
        h += 1296000;
    h *= arcsec_to_rad;
    const double d = dec * pi / 648000;
    // Each function once: this runs for every line of a list that is read and for every record
    // at each painting of the sky view.
    const double cos_h = std::cos(h);
    const double sin_h = std::sin(h);
    const double cos_d = std::cos(d);
    const double sin_d = std::sin(d);
    double cos_z = cos_h * (cos_phi * cos_d) + sin_phi * sin_d;
    // Rounding can push the cosine just past 1 near the zenith, where acos would give NaN.
    if (cos_z > 1)
        cos_z = 1;
    else if (cos_z < -1)
        cos_z = -1;
    const double z = std::acos(cos_z);
    const double a = std::atan2(sin_h * cos_d, sin_phi * cos_d * cos_h - sin_d * cos_phi);
    azimuth = a * 648000 / pi;
    zenith_dist = z * 648000 / pi;
}

double sidereal_estimate_at(const QDateTime &now, const ZEB_site &site)
{
    // Midnight at the site, not on the computer: a computer kept on UTC would otherwise put the
    // sky hours off. The sidereal time of that instant, in whole seconds, is the mean sidereal
    // time at Greenwich then plus the longitude (23210 s at the default site).
    const QDateTime reference(
        QDate(2023, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, site.utc_offset_minutes * 60);
    const double days = (reference.toMSecsSinceEpoch() / 1000.0 - 946728000.0) / 86400;
    const double gmst_s = std::fmod(18.697374558 + 24.06570982441908 * days, 24.0) * 3600;
    double at_reference = std::fmod(gmst_s + site.longitude_deg * 240, 86400.0);
    if (at_reference < 0)
        at_reference += 86400;
    const qint64 start = std::llround(at_reference) % 86400;
    const qint64 t = reference.msecsTo(now);
    const qint64 s = t / 1000;
    const qint64 k = static_cast<qint64>(s * sidereal_rate);
    return static_cast<double>((k + start) % 86400);
}

double sidereal_estimate_at(const QDateTime &now)
{
    return sidereal_estimate_at(now, zeb_site());
}

void estimate_sidereal_time()
{
    sidereal_time = sidereal_estimate_at(QDateTime::currentDateTime());
}

double sidereal_advanced(double st, qint64 elapsed_ms)
{
    if (st < 0 || elapsed_ms <= 0)
        return st;
    const double moved = st + elapsed_ms / 1000.0 * sidereal_rate;
    return std::fmod(moved, 86400.0);
}
