#include "sky/sky_geometry.h"

#include "objects/site.h"
#include "objects/zeb_object.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;

// Declination of the south point of the horizon, the latitude minus 90 degrees; no declination
// circle or hour line goes further south.
double south_bound()
{
    return zeb_site().latitude_deg - 90;
}

// Far beyond any screen, yet small enough that adding the map's centre still fits an int.
constexpr double pixel_limit = 1e9;

bool to_pixel(double value, double mid, int &out)
{
    if (!std::isfinite(value) || std::fabs(value) > pixel_limit)
        return false;
    out = static_cast<int>(static_cast<int>(value) + mid);
    return true;
}

// One point of a grid line; a point that makes no pixel breaks the line there.
struct Grid_pen
{
    const Sky_map &map;
    QVector<QLine> &out;
    bool have_prev = false;
    QPoint prev {};

    void to(double azimuth_deg, double zenith_deg, bool join)
    {
        int x, y;
        const bool ok = sky_project(map, azimuth_deg * 3600, zenith_deg * 3600, x, y);
        if (ok && have_prev && join)
            out << QLine(prev, QPoint(x, y));
        prev = QPoint(x, y);
        have_prev = ok;
    }
};

} // namespace

Sky_size_class sky_size_class(int side)
{
    if (side <= 349)
        return { 2, 1, 5, 6, 1 };
    if (side <= 449)
        return { 3, 2, 8, 9, 1 };
    if (side <= 650)
        return { 4, 3, 11, 12, 2 };
    return { 5, 4, 14, 15, 2 };
}

Sky_font_size sky_scaled_font(Sky_font_size font, int side)
{
    Sky_font_size scaled = font;
    const double factor = side / 550.0;
    if (font.points >= 0) {
        scaled.points = std::max(7.0, font.points * factor);
    } else if (font.pixels > 0) {
        scaled.pixels = std::max(9, static_cast<int>(factor * font.pixels + 0.5));
    }
    return scaled;
}

int sky_horizon_radius(int side)
{
    return static_cast<int>(side / 180.0 * 90 + 0.5);
}

bool sky_project(const Sky_map &map, double azimuth, double zenith_dist, int &x, int &y)
{
    const double mid = map.side / 2;
    const double theta = pi * azimuth / 648000;
    double dx, dy;
    if (map.all_sky) {
        const double r = zenith_dist * mid / 324000;
        dx = std::sin(theta) * r + 0.5;
        dy = std::cos(theta) * r + 0.5;
    } else {
        const double rho = std::sin(pi * zenith_dist / 648000) * mid;
        dx = std::sin(theta) * rho + 0.5;
        dy = 0.5 - rho * std::cos(theta);
    }
    if (to_pixel(dx, mid, x) && to_pixel(dy, mid, y))
        return true;
    x = y = -1;
    return false;
}

void sky_hadec_to_horizontal(double h, double delta, double &azimuth, double &zenith_dist)
{
    to_horizontal(sidereal_time - h * 3600, delta * 3600, azimuth, zenith_dist);
    azimuth /= 3600;
    zenith_dist /= 3600;
}

QPoint sky_marker(const Sky_map &map, double azimuth, double zenith_dist)
{
    // Written so that a NaN zenith distance fails the test as well.
    if (!(zenith_dist > 18000 && zenith_dist < 288000))
        return QPoint(-1, -1);
    int x, y;
    sky_project(map, azimuth, zenith_dist, x, y);
    return QPoint(x, y);
}

Sky_grid sky_az_grid(const Sky_map &map)
{
    Sky_grid grid;
    const int half = map.side / 2;
    for (const int z : { 5, 10, 20, 30, 40, 50, 60, 70, 80 }) {
        int x, y;
        sky_project(map, 324000, z * 3600.0, x, y);
        const int r = x - half;
        grid.circles << QRect(half - r, half - r, 2 * r, 2 * r);
    }
    for (int a = 0; a < 360; a += 10) {
        // Only the main directions reach in towards the zenith, so the centre stays readable.
        const int z_in = a % 90 == 0 ? 5 : a % 30 == 0 ? 10 : 20;
        int x1, y1, x2, y2;
        if (sky_project(map, a * 3600.0, z_in * 3600.0, x1, y1)
            && sky_project(map, a * 3600.0, 90 * 3600.0, x2, y2))
            grid.lines << QLine(x1, y1, x2, y2);
    }
    return grid;
}

Sky_grid sky_hadec_grid(const Sky_map &map)
{
    Sky_grid grid;
    for (int h = 0; h < 24; ++h) {
        Grid_pen pen { map, grid.lines };
        double delta = 90;
        for (;;) {
            double a, z;
            sky_hadec_to_horizontal(h, delta, a, z);
            if (z > 90)
                break;
            // The lines thin out towards the pole: only every sixth reaches it, every second
            // reaches 85 degrees, the rest stop at 80.
            pen.to(a, z, delta < 76 || (delta < 81 && h % 2 == 0) || (delta < 86 && h % 6 == 0));
            // Finer steps near the horizon, where the lines bend most; a NaN takes the fine step
            // so that the loop still ends.
            delta -= z < 78 ? 5 : 1;
            if (delta <= south_bound() || z >= 89)
                break;
        }
    }
    for (double delta = 85; delta > south_bound(); delta -= delta > 81 ? 5 : 10) {
        QVector<QLine> &out = std::fabs(delta) < 0.1 ? grid.lines : grid.grey_lines;
        Grid_pen west { map, out };
        double z = 0;
        double h = 0;
        while (z < 89) {
            double a;
            sky_hadec_to_horizontal(h, delta, a, z);
            if (z > 90)
                break;
            west.to(a, z, h > 0.1);
            h += z < 78 ? 0.5 : 0.1;
            if (h > 12.1)
                break;
        }
        Grid_pen east { map, out };
        h = 23.999;
        for (;;) {
            double a;
            sky_hadec_to_horizontal(h, delta, a, z);
            if (z > 90)
                break;
            east.to(a, z, h < 23.9);
            h -= z < 78 ? 0.5 : 0.1;
            if (h < 11.9 || z >= 89)
                break;
        }
    }
    return grid;
}

int sky_pick(const QList<ZEB_object *> &records, int mx, int my, int map_w, int map_h)
{
    qint64 best = qint64(map_w) * map_w + qint64(map_h) * map_h;
    int candidate = -1;
    for (int i = 0; i < records.size(); ++i) {
        const ZEB_object *r = records.at(i);
        if (r->empty || r->sky_x <= 0 || r->sky_y <= 0)
            continue;
        const qint64 dx = r->sky_x - qint64(mx);
        const qint64 dy = r->sky_y - qint64(my);
        const qint64 d2 = dx * dx + dy * dy;
        // Strictly nearer only, so that of two markers on one spot the earlier row wins.
        if (d2 <= 99 && d2 < best) {
            best = d2;
            candidate = i;
        }
    }
    return candidate;
}

int sky_label_x(int x, int r, int text_width, int map_width)
{
    const int right = x + r + 2;
    if (right + text_width <= map_width)
        return right;
    const int left = x - r - 2 - text_width;
    return left >= 0 ? left : -1;
}

QStringList sky_text_lines(const ZEB_object &record)
{
    const auto degrees = [](double arcsec) {
        return QStringLiteral("%1").arg(arcsec / 3600, 0, 'f', 3, QLatin1Char(' '));
    };
    const auto said = [](const char *text) { return QCoreApplication::translate("ZEB_sky", text); };
    return { said(QT_TRANSLATE_NOOP("ZEB_sky", "Name = ")) + record.name,
        said(QT_TRANSLATE_NOOP("ZEB_sky", "R.A. = ")) + ra_to_text(record.ra),
        said(QT_TRANSLATE_NOOP("ZEB_sky", "Decl. = ")) + dec_to_text(record.dec),
        said(QT_TRANSLATE_NOOP("ZEB_sky", "Epoch = ")) + record.epoch_text,
        said(QT_TRANSLATE_NOOP("ZEB_sky", "A = ")) + degrees(record.azimuth),
        said(QT_TRANSLATE_NOOP("ZEB_sky", "Z = ")) + degrees(record.zenith_dist) };
}

QVector<Sky_compass_point> sky_compass_points(const Sky_map &map, int inset)
{
    // Azimuth counts from the south towards the west.
    const struct
    {
        double azimuth_deg;
        const char *name;
    } points[] = { { 180, QT_TRANSLATE_NOOP("ZEB_sky", "N") },
        { 0, QT_TRANSLATE_NOOP("ZEB_sky", "S") }, { 270, QT_TRANSLATE_NOOP("ZEB_sky", "E") },
        { 90, QT_TRANSLATE_NOOP("ZEB_sky", "W") } };
    QVector<Sky_compass_point> found;
    const int mid = map.side / 2;
    for (const auto &p : points) {
        int x = 0;
        int y = 0;
        if (!sky_project(map, p.azimuth_deg * 3600, 90 * 3600.0, x, y))
            continue;
        // Pulled in from the horizon towards the centre, so that the letter stands on the disk.
        const double dx = x - mid;
        const double dy = y - mid;
        const double r = std::hypot(dx, dy);
        if (r <= inset)
            continue;
        found.push_back({ QCoreApplication::translate("ZEB_sky", p.name),
            QPoint(int(std::lround(mid + dx * (r - inset) / r)),
                int(std::lround(mid + dy * (r - inset) / r))) });
    }
    return found;
}

Sky_text_block sky_text_block(
    int side, int lines, int line_spacing, int ascent, int descent, int widest)
{
    const double scale = side / 550.0;
    const int pad = std::max(2, static_cast<int>(3 * scale + 0.5));
    Sky_text_block block;
    block.x = std::max(pad + 1, static_cast<int>(5 * scale + 0.5));
    const int step = std::max(line_spacing, static_cast<int>(15 * scale + 0.5));
    const int first = std::max(ascent + pad, static_cast<int>(15 * scale + 0.5));
    for (int i = 0; i < lines; ++i)
        block.baselines.append(first + i * step);
    const int top = first - ascent - pad;
    const int bottom = first + (std::max(lines, 1) - 1) * step + descent + pad;
    block.backing = QRect(block.x - pad, top, widest + 2 * pad, bottom - top);
    return block;
}
