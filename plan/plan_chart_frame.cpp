/*
 * Turns a widget's size and a night into the chart's geometry and finds the curve under a point,
 * keeping no state between calls. The frame comes first: picking maps pixels to times and samples
 * back to pixels through it, so it must be the frame the curves were drawn with. The hour labels'
 * baselines build on the same tick length and line height as the frame's bottom margin.
 */
#include "plan/plan_chart_frame.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int left_margin = 40;
constexpr int right_margin = 12;
constexpr int top_margin = 10;
constexpr int tick_length = 3;

// The foot of the perpendicular is clamped to the segment, so past an end the distance is to that
// end. When a equals b, u stays 0 and the distance to a results.
double segment_distance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
    double u = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
    u = std::clamp(u, 0.0, 1.0);
    const QPointF d = p - (a + u * ab);
    return std::hypot(d.x(), d.y());
}

} // namespace

Plan_chart_frame plan_chart_frame(const Plan_night &night, int width, int height, int line_height)
{
    Plan_chart_frame f;
    // Lines of 15 pixels give 3 + 30 + 2 = 35, so a widget 200 high has its plot from 10 to 165.
    const int bottom_margin = tick_length + 2 * line_height + 2;
    f.plot = QRectF(left_margin, top_margin, std::max(1, width - left_margin - right_margin),
        std::max(1, height - top_margin - bottom_margin));
    f.begin = night.begin;
    // x_of() divides by the span, so it must not be zero.
    f.end = night.end > night.begin ? night.end : night.begin + 1;
    return f;
}

int plan_chart_pick(const Plan_night &night, const QVector<Plan_object> &objects,
    const Plan_chart_frame &frame, const QPointF &p, double reach)
{
    const int n = night.times.size();
    if (n < 2 || !frame.plot.adjusted(-reach, -reach, reach, reach).contains(p))
        return -1;
    // The samples whose segments can come within reach of p.
    auto index_at = [&](double t) {
        const auto it = std::upper_bound(night.times.begin(), night.times.end(), t);
        return int(it - night.times.begin()) - 1;
    };
    // Segment i ends at sample i + 1, hence n - 2 as the last; the clamp also takes in times
    // outside the samples.
    const int first = std::clamp(index_at(frame.t_of(p.x() - reach)), 0, n - 2);
    const int last = std::clamp(index_at(frame.t_of(p.x() + reach)), 0, n - 2);

    int best = -1;
    double best_d = reach;
    for (int k = 0; k < objects.size(); ++k) {
        const QVector<float> &z = objects[k].z_deg;
        if (z.size() != n)
            continue;
        for (int i = first; i <= last; ++i) {
            if (z[i] > 90.0f && z[i + 1] > 90.0f)
                continue;
            // The segment as drawn; the part below the horizon lies outside the plot.
            const QPointF a(frame.x_of(night.times[i]), frame.y_of(z[i]));
            const QPointF b(frame.x_of(night.times[i + 1]), frame.y_of(z[i + 1]));
            const double d = segment_distance(p, a, b);
            // A first curve exactly at reach still counts; afterwards only a nearer one wins,
            // which leaves a tie to the earlier object.
            if (d < best_d || (d == best_d && best < 0)) {
                best_d = d;
                best = k;
            }
        }
    }
    return best;
}

QVector<double> plan_hour_ticks(const Plan_night &night)
{
    QVector<double> ticks;
    const double offset = night.site.utc_offset_minutes * 60.0;
    // Rounded up in site time, then shifted back: with an offset of 19800 s, a begin of 1000 gives
    // 21600 - 19800 = 1800.
    for (double h = std::ceil((night.begin + offset) / 3600.0) * 3600.0 - offset; h <= night.end;
         h += 3600.0)
        ticks.append(h);
    return ticks;
}

QVector<QRectF> plan_label_places(
    const QVector<QRectF> &wanted, const QVector<QRectF> &taken, const QRectF &room)
{
    QVector<QRectF> blocked = taken;
    QVector<QRectF> placed;
    placed.reserve(wanted.size());
    for (const QRectF &want : wanted) {
        QRectF found;
        const double h = want.height();
        for (const double dy : { 0.0, -h, h, -2 * h, 2 * h }) {
            const QRectF at = want.translated(0, dy);
            if (!room.contains(at))
                continue;
            // Touching edges do not intersect, so a name 15 high wanted at 100, where another
            // stands, fits at 85.
            const bool clear = std::none_of(blocked.cbegin(), blocked.cend(),
                [&at](const QRectF &b) { return b.intersects(at); });
            if (clear) {
                found = at;
                break;
            }
        }
        if (!found.isNull())
            blocked << found;
        // Appended even when null, so that results keep the indices of wanted.
        placed << found;
    }
    return placed;
}

Plan_hour_rows plan_hour_rows(double plot_bottom, int ascent, int line_height)
{
    const double site = plot_bottom + tick_length + ascent;
    return { site, site + line_height };
}

QVector<bool> plan_hour_labels_shown(
    const QVector<double> &centres, double width, double caption_right, double gap)
{
    QVector<bool> shown(centres.size(), false);
    double free_from = caption_right + gap;
    for (int i = 0; i < centres.size(); ++i) {
        const double left = centres[i] - width / 2;
        // A skipped label leaves free_from alone. With width 30, caption_right 40 and gap 4,
        // centres 50, 70 and 100 start at 35, 55 and 85: only the second is shown, since it moves
        // free_from from 44 to 89.
        if (left < free_from)
            continue;
        shown[i] = true;
        free_from = left + width + gap;
    }
    return shown;
}
