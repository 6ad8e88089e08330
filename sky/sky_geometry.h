#pragma once

#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>

class ZEB_object;

// The geometry of the sky map, apart from the widget so that it can be checked by numbers: the
// two projections, the grids as segments and circles, marker placement and the pick search.
// Angles come in arc seconds unless a name says degrees or hours; pixels are integers.

// One painting's map: the side S of the square at the top left and the projection in use.
struct Sky_map
{
    int side;
    bool all_sky; // equidistant, south at the bottom; otherwise orthographic, south at the top
};

// Marker sizes by map side: dot radius, inner and outer end of the telescope cross, radius of
// the telescope circle, and the width of the telescope and selection lines.
struct Sky_size_class
{
    int d;
    int g1;
    int g2;
    int g3;
    int line_width;
};

struct Sky_grid
{
    QVector<QRect> circles; // bounding rectangles, black
    QVector<QLine> lines; // black
    QVector<QLine> grey_lines;
};

Sky_size_class sky_size_class(int side);

// A font's size as the toolkit's font holds it: in points, or else (point size negative) in
// pixels; -1 for the way not used.
struct Sky_font_size
{
    double points = -1;
    int pixels = -1;
};

// The window's font size scaled to the map, so that the text block keeps its proportion, but
// never below a size that can still be read (7 points, 9 pixels).
Sky_font_size sky_scaled_font(Sky_font_size font, int side);

int sky_horizon_radius(int side);

// False, and (-1, -1), when the point makes no pixel: a coordinate that is not a finite number
// or lies so far off the map that it no longer fits an int.
bool sky_project(const Sky_map &map, double azimuth, double zenith_dist, int &x, int &y);

// The four compass points on the map, each inset pixels inside the horizon towards the centre,
// where the letter's centre goes: the telescope view (south up) is never taken for the all-sky
// view (south down). The letters are translated (context ZEB_sky).
struct Sky_compass_point
{
    QString name;
    QPoint at;
};
QVector<Sky_compass_point> sky_compass_points(const Sky_map &map, int inset);

// Hour angle in hours and declination in degrees to azimuth and zenith distance in degrees,
// at the current sidereal time; (0, 0) while none is known.
void sky_hadec_to_horizontal(double h, double delta, double &azimuth, double &zenith_dist);

// Where an object's dot goes: (-1, -1) unless it stands strictly between 5 and 80 degrees of
// zenith distance and projects to a pixel.
QPoint sky_marker(const Sky_map &map, double azimuth, double zenith_dist);

Sky_grid sky_az_grid(const Sky_map &map);
Sky_grid sky_hadec_grid(const Sky_map &map);

// The row of the drawn object nearest to (mx, my) within a squared distance of 99, the earlier
// row on a tie; -1 when none is in reach. Positions are those of the last placement.
int sky_pick(const QList<ZEB_object *> &records, int mx, int my, int map_w, int map_h);

// Where the name of a body drawn at x with radius r begins: to its right, or to its left when
// the name would run past the map's right edge (a planet low in the west kept its name cut);
// -1 when it fits on neither side, as on a map too small for names.
int sky_label_x(int x, int r, int text_width, int map_width);

// The six lines of the selected object's data block, top to bottom. They stay untranslated.
QStringList sky_text_lines(const ZEB_object &record);

// Where the data block goes on a map of side S, with the scaled font's metrics: its place and
// line step grow with the map (x 5, base lines 15 apart at S = 550) but never crowd the lines
// closer than the font needs, and the backing holds every line whole.
struct Sky_text_block
{
    int x;
    QVector<int> baselines;
    QRect backing;
};
Sky_text_block sky_text_block(
    int side, int lines, int line_spacing, int ascent, int descent, int widest);
