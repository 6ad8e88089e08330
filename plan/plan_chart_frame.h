#pragma once

// Where the planner's chart puts times and zenith distances, and which curve a point of the
// chart lies on. Zenith distance runs from 0 at the top to 90 degrees at the bottom, so that a
// curve climbs as its object does while it reads in the unit the telescope reports.

#include "plan/plan_night.h"

#include <QPointF>
#include <QRectF>
#include <QVector>

struct Plan_chart_frame
{
    QRectF plot; // the area of the curves, in widget pixels
    double begin = 0; // the times at its left and right edges (UTC seconds)
    double end = 1;

    double x_of(double utc) const
    {
        return plot.left() + (utc - begin) / (end - begin) * plot.width();
    }
    double t_of(double x) const { return begin + (x - plot.left()) / plot.width() * (end - begin); }
    double y_of(double z_deg) const { return plot.top() + z_deg / 90.0 * plot.height(); }
};

// The chart's frame for a widget of the given size: margins for the zenith-distance labels at
// the left and, below, the ticks and two rows of hour labels (site time, UT) of `line_height`
// pixels each, whole with their descenders.
Plan_chart_frame plan_chart_frame(
    const Plan_night &night, int width, int height, int line_height = 15);

// The baselines of the two rows of hour labels under a plot whose bottom is at `plot_bottom`,
// for a font of the given ascent and line height.
struct Plan_hour_rows
{
    double site;
    double ut;
};
Plan_hour_rows plan_hour_rows(double plot_bottom, int ascent, int line_height);

// Which hour labels, centred at `centres` (left to right) and `width` wide, are shown: none
// reaching left of `caption_right` plus a gap, where the rows' captions stand, and none over the
// one shown before it.
QVector<bool> plan_hour_labels_shown(
    const QVector<double> &centres, double width, double caption_right, double gap = 4);

// The object whose curve passes within `reach` pixels of `p`, the nearest; of two at the same
// distance the one earlier in the list. -1 when none. Parts of curves below the horizon are
// not drawn and cannot be picked.
int plan_chart_pick(const Plan_night &night, const QVector<Plan_object> &objects,
    const Plan_chart_frame &frame, const QPointF &p, double reach = 5.0);

// The whole hours of site time within the night, as UTC seconds.
QVector<double> plan_hour_ticks(const Plan_night &night);

// Where the curves' names go so that none overprints another or a caption: each name, in order
// of priority, takes the first of its wanted place, one and two lines above it, one and two
// below it, that stays inside room and clear of taken and of the names placed before it. A name
// with no such place is dropped: its rectangle comes back null.
QVector<QRectF> plan_label_places(
    const QVector<QRectF> &wanted, const QVector<QRectF> &taken, const QRectF &room);
