#pragma once

// The chart's colours by day and by night (names the toolkit reads, "#rrggbb"). By night
// everything is dim red on black, as in the rest of the application, so that the chart does not
// dazzle eyes adapted to the dark: nothing is brighter than the night text, the five sky stages
// stay apart by a step of lightness, and the marked curve by its width, its brightness and a
// dark halo.

#include <QString>
#include <QStringList>

struct Plan_chart_colours
{
    QString sky[5]; // day, then the sun below 0, -6, -12 and -18 degrees
    QStringList curves; // one per object, in turn; the names are written in them too
    QString band; // the hole's and the limit's fill
    QString hatch;
    int band_alpha;
    int hatch_alpha;
    QString grid;
    int grid_alpha;
    QString text; // the bands' captions
    QString caption_ground; // under the bands' captions and the curves' names
    int caption_alpha;
    QString ut_text; // the second row of hour labels
    QString now_line;
    QString marked; // the marked curve and its name
    QString marked_halo; // around the marked curve, so that it stands off the others
    QString moon; // the Moon's curve (dashed) and its name
    QString fast_rotation; // over a curve where the field turns faster than the limit
    QString next; // the suggested next object's curve and its name
};

// The widths of the pens, in pixels: the marked curve stands out by its width alone too.
constexpr double plan_curve_width = 1.2;
constexpr double plan_marked_width = 3.0;
constexpr double plan_marked_halo_width = 6.0;
constexpr double plan_moon_width = 2.0;
constexpr double plan_fast_rotation_width = 4.0;
constexpr double plan_next_width = 2.5;

Plan_chart_colours plan_chart_colours(bool night);

// Colour arithmetic on "#rrggbb" names, for the rules the chart's colours keep.
// The relative luminance (0 black … 1 white) of sRGB.
double plan_luminance(const QString &colour);
// CIE lightness L* (0 … 100): equal steps look equal, also among the darkest greys.
double plan_lightness(const QString &colour);
// The contrast ratio of two colours, 1 … 21, the lighter over the darker.
double plan_contrast(const QString &a, const QString &b);
// `top` laid over `ground` with the given alpha (0 … 255).
QString plan_over(const QString &top, int alpha, const QString &ground);
