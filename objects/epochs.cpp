#include "objects/epochs.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

constexpr double unix_epoch_jd = 2440587.5; // 1970-01-01 00:00 UTC
// The IAU's change from Besselian to Julian epochs for years written without a letter.
constexpr double first_julian_year = 1984.0;

// Digits, then a point and digits or nothing: the only form a year is written in.
bool plain_year(const QString &text, int from)
{
    int i = from;
    const int n = text.size();
    const int start = i;
    while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
        ++i;
    if (i == start)
        return false;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
            ++i;
    }
    return i == n;
}

} // namespace

double Epoch_text::julian_year() const
{
    if (kind != besselian)
        return year;
    double d1 = 0;
    double d2 = 0;
    eraEpb2jd(year, &d1, &d2);
    return eraEpj(d1, d2);
}

Epoch_text read_epoch_text(const QString &text)
{
    Epoch_text epoch;
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        return epoch;
    if (t == QLatin1String("ICRS") || t == QLatin1String("FK5")) {
        epoch.kind = Epoch_text::julian;
        return epoch;
    }
    if (t == QLatin1String("FK4")) {
        epoch.kind = Epoch_text::besselian;
        epoch.year = 1950.0;
        return epoch;
    }
    const bool lettered = t.startsWith(QLatin1Char('J')) || t.startsWith(QLatin1Char('B'));
    if (!plain_year(t, lettered ? 1 : 0)) {
        epoch.kind = Epoch_text::not_a_year;
        return epoch;
    }
    epoch.year = QStringView(t).mid(lettered ? 1 : 0).toDouble();
    if (!(epoch.year >= epoch_first_year && epoch.year <= epoch_last_year))
        epoch.kind = Epoch_text::out_of_range;
    else if (lettered)
        epoch.kind = t.startsWith(QLatin1Char('J')) ? Epoch_text::julian : Epoch_text::besselian;
    else
        epoch.kind = epoch.year < first_julian_year ? Epoch_text::besselian : Epoch_text::julian;
    return epoch;
}

QString epoch_words(const Epoch_text &epoch)
{
    QString year = QString::number(epoch.year, 'f', 6);
    while (year.endsWith(QLatin1Char('0')) && !year.endsWith(QLatin1String(".0")))
        year.chop(1);
    return (epoch.kind == Epoch_text::besselian ? QStringLiteral("B") : QStringLiteral("J")) + year;
}

Julian_date julian_date(const QDateTime &when)
{
    return { unix_epoch_jd, double(when.toMSecsSinceEpoch()) / 86400000.0 };
}

Julian_date julian_date_of_utc(double seconds_since_1970)
{
    return { unix_epoch_jd, seconds_since_1970 / 86400.0 };
}

Julian_date julian_date_of_epoch(const Epoch_text &epoch)
{
    Julian_date date;
    if (epoch.kind == Epoch_text::besselian)
        eraEpb2jd(epoch.year, &date.day, &date.fraction);
    else
        eraEpj2jd(epoch.year, &date.day, &date.fraction);
    return date;
}

double julian_year_of(const Julian_date &date)
{
    return eraEpj(date.day, date.fraction);
}

Julian_date terrestrial_time(const Julian_date &utc)
{
    double tai1 = 0;
    double tai2 = 0;
    Julian_date tt = utc;
    // A date ERFA cannot place in its table of leap seconds (before 1960) gets 32.184 s + 37 s,
    // which moves nothing these places are used for.
    if (eraUtctai(utc.day, utc.fraction, &tai1, &tai2) < 0
        || eraTaitt(tai1, tai2, &tt.day, &tt.fraction) != 0) {
        tt.fraction += (37.0 + 32.184) / 86400.0;
    }
    return tt;
}

bool apply_proper_motion(double &ra, double &dec, double &pm_ra, double &pm_dec, double parallax,
    double radial_velocity, const Julian_date &from, const Julian_date &to)
{
    double ra2 = 0;
    double dec2 = 0;
    double pm_ra2 = 0;
    double pm_dec2 = 0;
    double parallax2 = 0;
    double rv2 = 0;
    if (eraPmsafe(ra, dec, pm_ra, pm_dec, parallax, radial_velocity, from.day, from.fraction,
            to.day, to.fraction, &ra2, &dec2, &pm_ra2, &pm_dec2, &parallax2, &rv2)
        < 0)
        return false;
    if (!std::isfinite(ra2) || !std::isfinite(dec2) || !std::isfinite(pm_ra2)
        || !std::isfinite(pm_dec2))
        return false;
    ra = eraAnp(ra2);
    dec = dec2;
    pm_ra = pm_ra2;
    pm_dec = pm_dec2;
    return true;
}
