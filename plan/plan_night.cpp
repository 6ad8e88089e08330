#include "plan/plan_night.h"

#include "objects/epochs.h"
#include "objects/mount.h"
#include "objects/solar_system.h"
#include "objects/zeb_object.h"
#include "telescope/query.h"

#include <QDateTime>
#include <QTime>

#include <erfa.h>

#include <algorithm>

namespace {

constexpr double deg = M_PI / 180.0;
// Rate of the hour angle, radians per second of UT (the Earth rotation angle's rate; the
// precession of the equinox adds 0.1 arc second a day, which nothing here can see).
constexpr double omega = 2.0 * M_PI * 1.00273781191135448 / 86400.0;
constexpr double sidereal_day = 2.0 * M_PI / omega;
// The sun is sampled this often to find its crossings, which are then bisected.
constexpr double sun_step = 600.0;
constexpr double speed_of_light_au_per_day = 173.1446326846693;

double wrap_pi(double a)
{
    a = std::fmod(a, 2.0 * M_PI);
    if (a >= M_PI)
        a -= 2.0 * M_PI;
    else if (a < -M_PI)
        a += 2.0 * M_PI;
    return a;
}

double clamp1(double c)
{
    return c < -1 ? -1 : (c > 1 ? 1 : c);
}

// Mean equator and equinox of a Julian epoch from the GCRS, bias included.
void epoch_matrix(double epoch, double r[3][3])
{
    double d1 = 0, d2 = 0;
    eraEpj2jd(epoch, &d1, &d2);
    eraPmat06(d1, d2, r);
}

void date_matrix(double utc, double r[3][3])
{
    const Julian_date tt = julian_date_of_utc(utc + plan_tt_offset(utc));
    eraPmat06(tt.day, tt.fraction, r);
}

// From the mean place of `epoch` to the mean place of the date of `to_date`.
void precession_between(const double from_epoch[3][3], const double to_date[3][3], double r[3][3])
{
    double t[3][3];
    eraTr(const_cast<double(*)[3]>(from_epoch), t);
    eraRxr(const_cast<double(*)[3]>(to_date), t, r);
}

void apply(const double r[3][3], double ra, double dec, double &ra_out, double &dec_out)
{
    double v[3], w[3];
    eraS2c(ra, dec, v);
    eraRxp(const_cast<double(*)[3]>(r), v, w);
    eraC2s(w, &ra_out, &dec_out);
    ra_out = eraAnp(ra_out);
}

// The first crossing of `level` downwards (or the last one upwards, or the first with `first`)
// in the samples `alt` of `altitude` taken every sun_step from a, bisected to a fraction of a
// second; NaN when there is none.
template <typename Altitude>
double crossing(const Altitude &altitude, const QVector<double> &alt, double a, double level,
    bool downwards, bool first = false)
{
    const int n = alt.size();
    auto refine = [&](double lo, double hi) {
        for (int k = 0; k < 14; ++k) {
            const double mid = 0.5 * (lo + hi);
            const bool above = altitude(mid) >= level;
            if (above == downwards)
                lo = mid;
            else
                hi = mid;
        }
        return 0.5 * (lo + hi);
    };
    if (downwards) {
        for (int i = 0; i + 1 < n; ++i)
            if (alt[i] >= level && alt[i + 1] < level)
                return refine(a + i * sun_step, a + (i + 1) * sun_step);
    } else if (first) {
        for (int i = 0; i + 1 < n; ++i)
            if (alt[i] < level && alt[i + 1] >= level)
                return refine(a + i * sun_step, a + (i + 1) * sun_step);
    } else {
        for (int i = n - 2; i >= 0; --i)
            if (alt[i] < level && alt[i + 1] >= level)
                return refine(a + i * sun_step, a + (i + 1) * sun_step);
    }
    return NAN;
}

// [begin, end] without the given intervals.
QVector<Plan_interval> complement(QVector<Plan_interval> bad, double begin, double end)
{
    std::sort(bad.begin(), bad.end(),
        [](const Plan_interval &x, const Plan_interval &y) { return x.begin < y.begin; });
    QVector<Plan_interval> out;
    double from = begin;
    for (const Plan_interval &b : qAsConst(bad)) {
        if (b.end <= from)
            continue;
        if (b.begin >= end)
            break;
        if (b.begin > from)
            out.append({ from, b.begin });
        from = std::max(from, b.end);
    }
    if (from < end)
        out.append({ from, end });
    // Touching or vanishing pieces are rounding, not intervals.
    QVector<Plan_interval> kept;
    for (const Plan_interval &i : qAsConst(out))
        if (i.end - i.begin >= 1.0)
            kept.append(i);
    return kept;
}

QVector<Plan_interval> intersect(const QVector<Plan_interval> &a, const QVector<Plan_interval> &b)
{
    QVector<Plan_interval> out;
    for (const Plan_interval &x : a)
        for (const Plan_interval &y : b) {
            const double lo = std::max(x.begin, y.begin);
            const double hi = std::min(x.end, y.end);
            if (hi - lo >= 1.0)
                out.append({ lo, hi });
        }
    return out;
}

// Hour-angle half-width (as a time) of the arc on which Z < z0; 0 when the object never gets
// that high, a whole sidereal day when it is always that high.
double half_width(double z0_deg, double dec, double sin_lat, double cos_lat)
{
    const double den = cos_lat * std::cos(dec);
    const double c = (std::cos(z0_deg * deg) - sin_lat * std::sin(dec)) / den;
    if (!(den > 0) || c >= 1)
        return 0;
    if (c <= -1)
        return sidereal_day;
    return std::acos(c) / omega;
}

struct Object_geometry
{
    double w_hole; // half-width of the stay within the hole
    double w_limit; // half-width of the stay above the limit
};

Object_geometry geometry(const Plan_night &night, double dec)
{
    const double sin_lat = std::sin(night.site.latitude_deg * deg);
    const double cos_lat = std::cos(night.site.latitude_deg * deg);
    return { half_width(plan_hole_deg, dec, sin_lat, cos_lat),
        half_width(plan_limit_deg, dec, sin_lat, cos_lat) };
}

double lst_at(const Plan_night &night, double utc)
{
    // Sidereal time in the grid runs at the rotation rate from the sample nearest `utc`;
    // across half a day that stays within a hundredth of a second of ERFA's value.
    if (night.times.isEmpty())
        return plan_lmst(utc, night.site.longitude_deg);
    const int i = std::clamp(
        int(std::lround((utc - night.begin) / night.step)), 0, int(night.times.size()) - 1);
    return night.lst[i] + omega * (utc - night.times[i]);
}

} // namespace

double plan_epoch(double written, bool *assumed)
{
    const bool plausible = written >= 1800.0 && written <= 2200.0;
    if (assumed)
        *assumed = !plausible;
    return plausible ? written : 2000.0;
}

double plan_tt_offset(double utc)
{
    int y = 0, m = 0, d = 0;
    double fd = 0, dat = 37.0;
    const Julian_date jd = julian_date_of_utc(utc);
    if (eraJd2cal(jd.day, jd.fraction, &y, &m, &d, &fd) == 0)
        eraDat(y, m, d, fd, &dat); // dates past ERFA's table keep its last value
    return dat + 32.184;
}

double plan_lmst(double utc, double longitude_deg)
{
    const Julian_date ut = julian_date_of_utc(utc);
    const Julian_date tt = julian_date_of_utc(utc + plan_tt_offset(utc));
    return eraAnp(eraGmst06(ut.day, ut.fraction, tt.day, tt.fraction) + longitude_deg * deg);
}

void plan_sun_radec(double utc, double &ra, double &dec)
{
    const Julian_date tt = julian_date_of_utc(utc + plan_tt_offset(utc));
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt.day, tt.fraction, pvh, pvb);
    // Geocentric direction of the sun, then the annual aberration (20 arc seconds) from the
    // Earth's barycentric velocity; the rest of the apparent place is below a second.
    double s[3], r = 0, u[3];
    eraSxp(-1.0, pvh[0], s);
    eraPn(s, &r, u);
    for (int k = 0; k < 3; ++k)
        u[k] += pvb[1][k] / speed_of_light_au_per_day;
    double p[3][3], w[3];
    eraPmat06(tt.day, tt.fraction, p);
    eraRxp(p, u, w);
    eraC2s(w, &ra, &dec);
    ra = eraAnp(ra);
}

namespace {

QDateTime date_time_of(double utc)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(utc * 1000.0)), Qt::UTC);
}

} // namespace

void plan_moon_radec(double utc, const ZEB_site &site, double &ra, double &dec)
{
    // The Moon's place seen from the site, in the J2000 axes, taken to the mean equator of the
    // date as every object's place is.
    const Body_place b = body_place(Solar_body::moon, date_time_of(utc), &site);
    double d[3][3];
    date_matrix(utc, d);
    apply(d, b.ra * (M_PI / 43200.0), b.dec * (M_PI / 648000.0), ra, dec);
}

double plan_moon_altitude(double utc, const ZEB_site &site)
{
    double ra = 0, dec = 0;
    plan_moon_radec(utc, site, ra, dec);
    return 90.0
        - plan_zenith_deg(plan_lmst(utc, site.longitude_deg) - ra, dec,
            std::sin(site.latitude_deg * deg), std::cos(site.latitude_deg * deg));
}

double plan_moon_illuminated(double utc)
{
    // The phase angle from the Sun's and the Moon's places and distances seen from the Earth's
    // centre.
    const QDateTime at = date_time_of(utc);
    const Body_place sun = body_place(Solar_body::sun, at);
    const Body_place moon = body_place(Solar_body::moon, at);
    const double elongation = eraSeps(sun.ra * (M_PI / 43200.0), sun.dec * (M_PI / 648000.0),
        moon.ra * (M_PI / 43200.0), moon.dec * (M_PI / 648000.0));
    const double phase = std::atan2(sun.distance_au * std::sin(elongation),
        moon.distance_au - sun.distance_au * std::cos(elongation));
    return 0.5 * (1.0 + std::cos(phase));
}

double plan_sun_altitude(double utc, const ZEB_site &site)
{
    double ra = 0, dec = 0;
    plan_sun_radec(utc, ra, dec);
    const double h = plan_lmst(utc, site.longitude_deg) - ra;
    return 90.0
        - plan_zenith_deg(
            h, dec, std::sin(site.latitude_deg * deg), std::cos(site.latitude_deg * deg));
}

QDate plan_tonight(double utc, const ZEB_site &site)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(
        qint64(std::floor(utc)) + qint64(site.utc_offset_minutes) * 60, Qt::UTC);
    return local.time().hour() >= 12 ? local.date() : local.date().addDays(-1);
}

Plan_night plan_night(const QDate &date, const ZEB_site &site, double step)
{
    Plan_night night;
    night.date = date;
    night.site = site;
    night.step = step;
    night.noon = double(QDateTime(date, QTime(12, 0), Qt::UTC).toSecsSinceEpoch())
        - site.utc_offset_minutes * 60.0;
    night.midnight = night.noon + 43200.0;

    QVector<double> alt;
    for (double t = night.noon; t <= night.noon + 86400.0 + 0.5; t += sun_step)
        alt.append(plan_sun_altitude(t, site));
    const auto sun = [&site](double t) { return plan_sun_altitude(t, site); };
    for (int k = 0; k < plan_sun_levels; ++k) {
        night.evening[k] = crossing(sun, alt, night.noon, plan_sun_level_deg[k], true);
        night.morning[k] = crossing(sun, alt, night.noon, plan_sun_level_deg[k], false);
        // A crossing on the wrong side of midnight belongs to no evening or morning.
        if (night.evening[k] > night.midnight)
            night.evening[k] = NAN;
        if (night.morning[k] < night.midnight)
            night.morning[k] = NAN;
    }
    // Without a sunset or a sunrise (not at this site, but at a site the build may be given)
    // the chart spans six hours either side of midnight.
    night.begin
        = std::isnan(night.evening[0]) ? night.midnight - 6 * 3600.0 : night.evening[0] - 3600.0;
    night.end
        = std::isnan(night.morning[0]) ? night.midnight + 6 * 3600.0 : night.morning[0] + 3600.0;

    const int n = int(std::ceil((night.end - night.begin) / step - 1e-9));
    night.times.reserve(n + 1);
    night.lst.reserve(n + 1);
    for (int i = 0; i < n; ++i)
        night.times.append(night.begin + i * step);
    night.times.append(night.end);
    for (double t : qAsConst(night.times))
        night.lst.append(plan_lmst(t, site.longitude_deg));

    const double sin_lat = std::sin(site.latitude_deg * deg);
    const double cos_lat = std::cos(site.latitude_deg * deg);
    night.moon_z.reserve(night.times.size());
    night.moon_ra.reserve(night.times.size());
    night.moon_dec.reserve(night.times.size());
    for (int i = 0; i < night.times.size(); ++i) {
        double ra = 0, dec = 0;
        plan_moon_radec(night.times[i], site, ra, dec);
        night.moon_ra.append(ra);
        night.moon_dec.append(dec);
        night.moon_z.append(float(plan_zenith_deg(night.lst[i] - ra, dec, sin_lat, cos_lat)));
    }
    const auto moon = [&site](double t) { return plan_moon_altitude(t, site); };
    QVector<double> moon_alt;
    for (double t = night.noon; t <= night.noon + 86400.0 + 0.5; t += sun_step)
        moon_alt.append(moon(t));
    night.moon_rise = crossing(moon, moon_alt, night.noon, 0.0, false, true);
    night.moon_set = crossing(moon, moon_alt, night.noon, 0.0, true);
    night.moon_illuminated = plan_moon_illuminated(night.midnight);

    const int dark = 2; // plan_dark_deg among the levels
    static_assert(plan_sun_level_deg[dark] == plan_dark_deg, "dark level");
    const double ev = night.evening[dark];
    const double mo = night.morning[dark];
    if (!std::isnan(ev) && !std::isnan(mo))
        night.dark.append({ std::max(ev, night.begin), std::min(mo, night.end) });
    else if (!std::isnan(ev))
        night.dark.append({ std::max(ev, night.begin), night.end });
    else if (!std::isnan(mo))
        night.dark.append({ night.begin, std::min(mo, night.end) });
    else if (plan_sun_altitude(night.midnight, site) < plan_dark_deg)
        night.dark.append({ night.begin, night.end });
    return night;
}

namespace {

Plan_object object_at(
    const Plan_night &night, const Plan_target &target, const double r[3][3], bool assumed)
{
    Plan_object o;
    o.row = target.row;
    o.name = target.name;
    o.epoch_assumed = assumed;
    o.sendable = target.sendable;
    apply(r, target.ra * (M_PI / 43200.0), target.dec * (M_PI / 648000.0), o.ra_date, o.dec_date);

    const double lat = night.site.latitude_deg;
    const double sin_lat = std::sin(lat * deg);
    const double cos_lat = std::cos(lat * deg);
    const double dec_deg = o.dec_date / deg;
    o.circumpolar = dec_deg > 90.0 - lat;
    o.never_rises = dec_deg < lat - 90.0;
    o.z_transit_deg = std::fabs(lat - dec_deg);
    o.never_usable = o.z_transit_deg >= plan_limit_deg;

    const double sin_dec = std::sin(o.dec_date);
    const double cos_dec = std::cos(o.dec_date);
    const int n = night.times.size();
    o.z_deg.resize(n);
    for (int i = 0; i < n; ++i) {
        const double c = sin_lat * sin_dec + cos_lat * cos_dec * std::cos(night.lst[i] - o.ra_date);
        o.z_deg[i] = float(std::acos(clamp1(c)) * (180.0 / M_PI));
    }

    const double h_mid = wrap_pi(lst_at(night, night.midnight) - o.ra_date);
    o.transit = night.midnight - h_mid / omega;

    // What the telescope cannot reach: around each upper culmination the hole, around each
    // lower one everything below the limit. The night is shorter than a sidereal day, so two
    // culminations on either side of the one nearest midnight cover it.
    const Object_geometry g = geometry(night, o.dec_date);
    QVector<Plan_interval> bad;
    for (int k = -2; k <= 2; ++k) {
        const double t = o.transit + k * sidereal_day;
        if (g.w_hole > 0)
            bad.append({ t - g.w_hole, t + g.w_hole });
        if (g.w_limit <= 0)
            bad.append({ t, t + sidereal_day });
        else if (g.w_limit < sidereal_day)
            bad.append({ t + g.w_limit, t + sidereal_day - g.w_limit });
    }
    o.band = complement(bad, night.begin, night.end);
    o.usable = intersect(o.band, night.dark);

    // The Moon and the field's rotation inside each usable interval, at the samples within it;
    // the rotation also at the interval's ends and at the transit, where it is fastest.
    o.moon_least.reserve(o.usable.size());
    o.rotation_most.reserve(o.usable.size());
    const bool moon_known = night.moon_z.size() == n;
    for (const Plan_interval &u : qAsConst(o.usable)) {
        const int first = std::max(0, int(std::ceil((u.begin - night.begin) / night.step)));
        float least = NAN;
        double most = 0;
        for (int i = first; i < n && night.times[i] <= u.end; ++i) {
            if (night.times[i] < u.begin)
                continue;
            if (moon_known && night.moon_z[i] <= 90.0f) {
                const float d = float(plan_separation_deg(
                    night.moon_ra[i], night.moon_dec[i], o.ra_date, o.dec_date));
                if (!(least <= d))
                    least = d;
            }
            most = std::max(
                most, std::fabs(plan_rotation_rate(night.lst[i] - o.ra_date, o.dec_date, lat)));
        }
        for (double t :
            { u.begin, u.end, o.transit, o.transit - sidereal_day, o.transit + sidereal_day })
            if (t >= u.begin && t <= u.end)
                most = std::max(most,
                    std::fabs(plan_rotation_rate(lst_at(night, t) - o.ra_date, o.dec_date, lat)));
        o.moon_least.append(least);
        o.rotation_most.append(float(most));
    }
    o.fast_rotation = plan_rotation_stretches(
        night, o.ra_date, o.dec_date, o.transit, zeb_mount().rotation_limit);
    return o;
}

} // namespace

QVector<Plan_target> plan_targets(const QList<ZEB_object *> &list)
{
    QVector<Plan_target> out;
    for (int row = 0; row < list.size(); ++row) {
        const ZEB_object *r = list.at(row);
        if (r->empty)
            continue;
        const Epoch_text epoch = read_epoch_text(r->epoch_text);
        const double year = epoch.is_year()   ? epoch.julian_year()
            : epoch.kind == Epoch_text::empty ? 2000.0 // the telescope takes none as 2000.0
                                              : NAN;
        out.append({ row, r->name, r->ra_text, r->dec_text, r->ra, r->dec, year, r->epoch_text,
            !epoch_out(r->epoch_text.simplified()).isNull() });
    }
    return out;
}

Plan_object plan_object(const Plan_night &night, const Plan_target &target)
{
    bool assumed = false;
    const double epoch = plan_epoch(target.epoch, &assumed);
    double e[3][3], d[3][3], r[3][3];
    epoch_matrix(epoch, e);
    date_matrix(night.midnight, d);
    precession_between(e, d, r);
    return object_at(night, target, r, assumed);
}

QVector<Plan_object> plan_objects(const Plan_night &night, const QVector<Plan_target> &targets)
{
    QVector<Plan_object> out;
    out.reserve(targets.size());
    double d[3][3];
    date_matrix(night.midnight, d);
    // Lists hold one or two epochs; the matrix is made once for each.
    double last_epoch = NAN;
    double r[3][3] {};
    for (const Plan_target &t : targets) {
        bool assumed = false;
        const double epoch = plan_epoch(t.epoch, &assumed);
        if (epoch != last_epoch) {
            double e[3][3];
            epoch_matrix(epoch, e);
            precession_between(e, d, r);
            last_epoch = epoch;
        }
        out.append(object_at(night, t, r, assumed));
    }
    return out;
}

double plan_airmass(double z_deg)
{
    if (!(z_deg <= 90.0))
        return NAN;
    const double alt = 90.0 - z_deg;
    return 1.0 / (std::sin(alt * deg) + 0.50572 * std::pow(alt + 6.07995, -1.6364));
}

double plan_separation_deg(double ra1, double dec1, double ra2, double dec2)
{
    return eraSeps(ra1, dec1, ra2, dec2) / deg;
}

double plan_parallactic_deg(double h, double dec, double lat_deg)
{
    return eraHd2pa(h, dec, lat_deg * deg) / deg;
}

double plan_rotation_rate(double h, double dec, double lat_deg)
{
    // eraHd2pa is atan2(y, x) with y = sin h, x = tan(lat) cos dec - sin dec cos h; its
    // derivative by the hour angle, times the rate of the hour angle.
    const double y = std::sin(h);
    const double x = std::tan(lat_deg * deg) * std::cos(dec) - std::sin(dec) * std::cos(h);
    const double r2 = x * x + y * y;
    if (!(r2 > 0))
        return NAN; // at the zenith the angle is undefined
    const double dq_dh = (x * std::cos(h) - y * std::sin(dec) * std::sin(h)) / r2;
    return dq_dh * omega * 60.0 / deg;
}

double plan_lst_at(const Plan_night &night, double utc)
{
    return lst_at(night, utc);
}

QVector<Plan_interval> plan_rotation_stretches(
    const Plan_night &night, double ra_date, double dec_date, double transit, double limit)
{
    QVector<Plan_interval> out;
    const double lat = night.site.latitude_deg;
    const double sin_lat = std::sin(lat * deg);
    const double cos_lat = std::cos(lat * deg);
    // The field turns fastest on the meridian, at omega cos(lat) / sin(z); nowhere farther from
    // the zenith than where that equals the limit.
    const double top = omega * 60.0 / deg * cos_lat;
    if (!(limit > 0))
        return out;
    const double z_cut = top / limit >= 1.0 ? 90.0 : std::asin(top / limit) / deg;
    const double w = half_width(z_cut, dec_date, sin_lat, cos_lat);
    if (w <= 0)
        return out;
    const auto fast = [&](double t) {
        const double r = plan_rotation_rate(lst_at(night, t) - ra_date, dec_date, lat);
        return std::isnan(r) || std::fabs(r) > limit;
    };
    // The change between a sample and the one before it, to a tenth of a second.
    const auto edge = [&](double slow_or_fast, double other) {
        const bool side = fast(slow_or_fast);
        for (int k = 0; k < 9; ++k) {
            const double mid = 0.5 * (slow_or_fast + other);
            if (fast(mid) == side)
                slow_or_fast = mid;
            else
                other = mid;
        }
        return 0.5 * (slow_or_fast + other);
    };
    constexpr double step = 30.0;
    for (int k = -1; k <= 1; ++k) {
        const double t0 = std::max(night.begin, transit + k * sidereal_day - w);
        const double t1 = std::min(night.end, transit + k * sidereal_day + w);
        double from = NAN;
        double before = t0;
        for (double t = t0; t <= t1 + step / 2; t += step) {
            const double at = std::min(t, t1);
            const bool now_fast = fast(at);
            if (now_fast && std::isnan(from))
                from = at > t0 ? edge(at, before) : at;
            if ((!now_fast || at >= t1) && !std::isnan(from)) {
                const double to = now_fast ? at : edge(before, at);
                if (to > from)
                    out.append({ from, to });
                from = NAN;
            }
            before = at;
        }
    }
    return out;
}

Plan_sky_now plan_sky_now(const ZEB_site &site, double utc)
{
    Plan_sky_now sky;
    sky.utc = utc;
    sky.lmst = plan_lmst(utc, site.longitude_deg);
    plan_moon_radec(utc, site, sky.moon_ra, sky.moon_dec);
    sky.moon_up = plan_zenith_deg(sky.lmst - sky.moon_ra, sky.moon_dec,
                      std::sin(site.latitude_deg * deg), std::cos(site.latitude_deg * deg))
        <= 90.0;
    return sky;
}

Plan_now plan_now(const Plan_night &night, const Plan_object &o, double utc)
{
    return plan_now(night, o, plan_sky_now(night.site, utc));
}

Plan_now plan_now(const Plan_night &night, const Plan_object &o, const Plan_sky_now &sky)
{
    Plan_now now;
    const double utc = sky.utc;
    const double lat = night.site.latitude_deg;
    const double sin_lat = std::sin(lat * deg);
    const double cos_lat = std::cos(lat * deg);
    const double h = wrap_pi(sky.lmst - o.ra_date);
    now.parallactic_deg = plan_parallactic_deg(h, o.dec_date, lat);
    now.rotation = plan_rotation_rate(h, o.dec_date, lat);
    if (sky.moon_up)
        now.moon_deg = plan_separation_deg(sky.moon_ra, sky.moon_dec, o.ra_date, o.dec_date);
    now.z_deg = plan_zenith_deg(h, o.dec_date, sin_lat, cos_lat);
    now.a_deg = std::atan2(std::sin(h) * std::cos(o.dec_date),
                    sin_lat * std::cos(o.dec_date) * std::cos(h) - std::sin(o.dec_date) * cos_lat)
        / deg;
    now.ha_hours = h * 12.0 / M_PI;
    now.airmass = plan_airmass(now.z_deg);

    const Object_geometry g = geometry(night, o.dec_date);
    const double nearest = utc - h / omega; // the upper culmination nearest now
    auto next_after = [&](double offset) -> double {
        for (int k = -1; k <= 2; ++k) {
            const double t = nearest + k * sidereal_day + offset;
            if (t > utc)
                return t;
        }
        return NAN;
    };
    const double night_over = night.dark.isEmpty() ? night.end : night.dark.last().end;

    if (o.never_usable) {
        now.state = Plan_state::below_limit;
    } else if (now.z_deg < plan_hole_deg) {
        now.state = Plan_state::in_hole;
        now.until = nearest + g.w_hole;
    } else if (now.z_deg <= plan_limit_deg) {
        if (g.w_limit >= sidereal_day) {
            now.state = Plan_state::up_no_set;
        } else {
            now.state = Plan_state::up;
            now.until = next_after(g.w_limit);
        }
        // An object that culminates in the hole is lost there first.
        const double hole = g.w_hole > 0 ? next_after(-g.w_hole) : NAN;
        if (hole < now.until || (now.state == Plan_state::up_no_set && !std::isnan(hole))) {
            now.state = Plan_state::up_to_hole;
            now.until = hole;
        }
    } else {
        const double rise = next_after(-g.w_limit);
        now.state = rise < night_over ? Plan_state::rises : Plan_state::not_tonight;
        now.until = rise;
    }

    // Leaving the usable band: the interval it is in ends soon, and not merely because the
    // chart's span ends there.
    auto ends_soon = [&](const QVector<Plan_interval> &list) {
        for (const Plan_interval &i : list)
            if (i.begin <= utc && utc < i.end && i.end < night.end - 1.0 && i.end - utc <= 1800.0)
                return true;
        return false;
    };
    now.leaving = ends_soon(o.usable) || ends_soon(o.band);
    return now;
}
