#include "plan/zeb_plan_chart.h"

#include "look/night_palette.h"
#include "plan/plan_text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// With more curves than this the names would cover each other.
constexpr int max_labelled = 30;

// Where a band's caption sits: at the band's left end, on a ground of its own.
QRectF caption_box(const QRectF &band, const QString &text, const QFontMetrics &fm)
{
    return QRectF(band.left() + 4, band.center().y() - fm.height() / 2.0,
        fm.horizontalAdvance(text) + 8, fm.height());
}

QColor with_alpha(const QString &name, int alpha)
{
    QColor c(name);
    c.setAlpha(alpha);
    return c;
}

QRectF hole_band(const Plan_chart_frame &f)
{
    return QRectF(
        f.plot.left(), f.plot.top(), f.plot.width(), f.y_of(plan_hole_deg) - f.plot.top());
}

} // namespace

ZEB_plan_chart::ZEB_plan_chart(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumSize(300, 200);
    take_colours();
    retranslate();
}

void ZEB_plan_chart::take_colours()
{
    by_night = night_colours();
    colours = plan_chart_colours(by_night);
    curve_qcolours.clear();
    for (const QString &name : qAsConst(colours.curves))
        curve_qcolours.append(QColor(name));
}

QFont ZEB_plan_chart::names_font() const
{
    // The curves' names are written into the curves' image, the marked one's again over it in
    // bold, so both take the widget's own font, a little smaller than the axes' labels.
    QFont small = font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    else
        small.setPixelSize(std::max(1, int(std::lround(small.pixelSize() * 0.85))));
    return small;
}

QColor ZEB_plan_chart::names_ground() const
{
    return with_alpha(colours.caption_ground, colours.caption_alpha);
}

QColor ZEB_plan_chart::curve_colour(int index) const
{
    return curve_qcolours.at(index % curve_qcolours.size());
}

void ZEB_plan_chart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The night palette is switched by the application's palette; the curves are redrawn in it.
    if (event->type() == QEvent::PaletteChange && by_night != night_colours()) {
        take_colours();
        layer_valid = false;
        update();
    }
}

void ZEB_plan_chart::retranslate()
{
    site_caption = QCoreApplication::translate("ZEB_plan", "site");
    ut_caption = QCoreApplication::translate("ZEB_plan", "UT");
    hole_caption = QCoreApplication::translate("ZEB_plan", "zenith hole (5°)");
    limit_caption = QCoreApplication::translate("ZEB_plan", "below the limit (80°)");
    moon_caption = QCoreApplication::translate("ZEB_plan", "Moon");
    next_caption = QCoreApplication::translate("ZEB_plan", "Next: %1");
    update();
}

void ZEB_plan_chart::set_data(const Plan_night *n, const QVector<Plan_object> *o)
{
    night = n;
    objects = o;
    objects_changed();
}

void ZEB_plan_chart::objects_changed()
{
    layer_valid = false;
    numbers.clear();
    if (!published.isEmpty()) {
        published.clear();
        QTimer::singleShot(0, this, &ZEB_plan_chart::numbers_changed);
    }
    if (objects && next_index >= objects->size())
        next_index = -1;
    if (objects && (marked_index < -1 || marked_index >= objects->size()))
        marked_index = -1;
    update();
}

void ZEB_plan_chart::set_marked(int index)
{
    if (index == marked_index)
        return;
    marked_index = index;
    update();
}

void ZEB_plan_chart::set_next(int index)
{
    if (index == next_index)
        return;
    next_index = index;
    update();
}

void ZEB_plan_chart::set_now(double utc, bool shown)
{
    now_utc = utc;
    now_shown = shown;
    update();
}

int ZEB_plan_chart::curve_count() const
{
    return objects ? objects->size() : 0;
}

Plan_chart_frame ZEB_plan_chart::frame() const
{
    if (!night)
        return Plan_chart_frame {};
    return plan_chart_frame(*night, width(), height(), fontMetrics().height());
}

int ZEB_plan_chart::pick(const QPointF &p) const
{
    if (!night || !objects)
        return -1;
    return plan_chart_pick(*night, *objects, frame(), p);
}

void ZEB_plan_chart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layer_valid = false;
}

void ZEB_plan_chart::draw_curve(QPainter &painter, int index) const
{
    const Plan_object &o = objects->at(index);
    const int n = night->times.size();
    if (o.z_deg.size() != n)
        return;
    const Plan_chart_frame f = frame();
    // Only the stretches above the horizon, each with the sample beyond either end so that it
    // reaches the plot's edge; the painter's clip keeps it in the plot.
    auto up = [&](int i) { return i >= 0 && i < n && o.z_deg[i] <= 90.0f; };
    QVector<QPointF> run;
    run.reserve(n);
    for (int i = 0; i < n; ++i) {
        if (up(i) || up(i - 1) || up(i + 1)) {
            run.append(QPointF(f.x_of(night->times[i]), f.y_of(o.z_deg[i])));
            if (up(i) || up(i + 1))
                continue;
        }
        if (run.size() > 1)
            painter.drawPolyline(run.constData(), run.size());
        run.clear();
    }
    if (run.size() > 1)
        painter.drawPolyline(run.constData(), run.size());
}

void ZEB_plan_chart::draw_fast_rotation(QPainter &painter, int index) const
{
    const Plan_object &o = objects->at(index);
    if (o.fast_rotation.isEmpty())
        return;
    const Plan_chart_frame f = frame();
    const double sin_lat = std::sin(night->site.latitude_deg * M_PI / 180.0);
    const double cos_lat = std::cos(night->site.latitude_deg * M_PI / 180.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(colours.fast_rotation), plan_fast_rotation_width, Qt::SolidLine,
        Qt::FlatCap, Qt::RoundJoin));
    for (const Plan_interval &s : o.fast_rotation) {
        QVector<QPointF> run;
        const int steps = std::max(2, int(std::ceil((s.end - s.begin) / 30.0)));
        for (int k = 0; k <= steps; ++k) {
            const double t = s.begin + (s.end - s.begin) * k / steps;
            const double z
                = plan_zenith_deg(plan_lst_at(*night, t) - o.ra_date, o.dec_date, sin_lat, cos_lat);
            run.append(QPointF(f.x_of(t), f.y_of(z)));
        }
        painter.drawPolyline(run.constData(), run.size());
    }
    painter.restore();
}

void ZEB_plan_chart::draw_moon(QPainter &p, const QFont &small)
{
    const int n = night->times.size();
    if (night->moon_z.size() != n)
        return;
    const Plan_chart_frame f = frame();
    p.save();
    p.setClipRect(f.plot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(colours.moon), plan_moon_width, Qt::DashLine));
    QVector<QPointF> run;
    int best = -1;
    for (int i = 0; i < n; ++i) {
        const bool up = night->moon_z[i] <= 90.0f;
        if (up || (i + 1 < n && night->moon_z[i + 1] <= 90.0f)
            || (i > 0 && night->moon_z[i - 1] <= 90.0f))
            run.append(QPointF(f.x_of(night->times[i]), f.y_of(night->moon_z[i])));
        if (up && (best < 0 || night->moon_z[i] < night->moon_z[best]))
            best = i;
        if (!up && run.size() > 1 && !(i + 1 < n && night->moon_z[i + 1] <= 90.0f)) {
            p.drawPolyline(run.constData(), run.size());
            run.clear();
        }
    }
    if (run.size() > 1)
        p.drawPolyline(run.constData(), run.size());
    // Its name with the lit fraction at its highest point, on the names' ground.
    if (best >= 0 && night->moon_z[best] < 88.0f) {
        p.setFont(small);
        const QFontMetrics fm = p.fontMetrics();
        const QString name
            = moon_caption + QStringLiteral(" %1%").arg(std::lround(night->moon_illuminated * 100));
        const double w = fm.horizontalAdvance(name);
        const double x = std::clamp(
            f.x_of(night->times[best]) - w / 2.0, f.plot.left() + 2, f.plot.right() - w - 2);
        const double y = std::max(f.y_of(night->moon_z[best]) + 4, f.plot.top() + 1);
        const QRectF box(x - 1, std::min(y, f.plot.bottom() - fm.height()), w + 2, fm.height());
        p.fillRect(box, names_ground());
        p.setPen(QColor(colours.moon));
        p.drawText(QPointF(box.left() + 1, box.top() + fm.ascent()), name);
    }
    p.restore();
}

void ZEB_plan_chart::draw_curves(double budget_ms)
{
    const qreal dpr = devicePixelRatioF();
    if (!layer_valid) {
        layer = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
        layer.fill(Qt::transparent);
        layer_done = 0;
        layer_valid = true;
        label_places.clear();
    }
    const int n = curve_count();
    if (layer_done >= n)
        return;
    // A few curves are drawn smooth; many take the rasteriser's fast path for thin lines
    // (a cosmetic one-pixel pen without antialiasing), several times quicker.
    const bool few = n <= max_labelled;
    QPainter p(&layer);
    p.setClipRect(frame().plot);
    p.setRenderHint(QPainter::Antialiasing, few);
    QElapsedTimer clock;
    clock.start();
    while (layer_done < n) {
        p.setPen(QPen(curve_colour(layer_done), few ? plan_curve_width : 0.0));
        draw_curve(p, layer_done);
        draw_fast_rotation(p, layer_done);
        p.setRenderHint(QPainter::Antialiasing, few);
        ++layer_done;
        // Check the clock every few curves: reading it costs more than one curve.
        if (layer_done % 16 == 0 && clock.nsecsElapsed() > budget_ms * 1e6)
            break;
    }
    // The names once every curve is in, so that none is drawn over a name placed before it;
    // a curve whose name finds no room (or every curve, past max_labelled) carries its number,
    // which the table shows beside the name, so that no curve is left nameless.
    if (layer_done == n && n <= max_numbered) {
        const Plan_chart_frame f = frame();
        p.setFont(names_font());
        const QFontMetrics fm = p.fontMetrics();
        const QRectF hole_box = caption_box(hole_band(f), hole_caption, fm);
        auto place_at = [&](int k, const QString &text) {
            const Plan_object &o = objects->at(k);
            // Above the curve's highest point within the night.
            int best = -1;
            for (int i = 0; i < o.z_deg.size(); ++i)
                if (best < 0 || o.z_deg[i] < o.z_deg[best])
                    best = i;
            if (best < 0 || o.z_deg[best] > 88.0f)
                return QRectF();
            const QPointF at(f.x_of(night->times[best]), f.y_of(o.z_deg[best]));
            const int w = fm.horizontalAdvance(text);
            const double x
                = std::clamp(at.x() - w / 2.0, f.plot.left() + 2, f.plot.right() - w - 2);
            const double y = std::max(at.y() - 4, f.plot.top() + fm.ascent() + 1);
            return QRectF(x, y - fm.ascent(), w, fm.height());
        };
        QVector<QRectF> wanted;
        QVector<int> whose;
        if (few) {
            for (int k = 0; k < n; ++k) {
                const QRectF r = place_at(k, objects->at(k).name);
                if (!r.isNull()) {
                    wanted << r;
                    whose << k;
                }
            }
        }
        // No name over another or over the hole's caption: moved a line or two, or left out.
        const QVector<QRectF> places = plan_label_places(wanted, { hole_box }, f.plot);
        // Each name on a ground of its own, so that it reads whatever stage or curve is behind.
        const QColor ground = names_ground();
        label_places = QVector<QRectF>(n);
        QVector<QRectF> taken { hole_box };
        for (int i = 0; i < places.size(); ++i) {
            if (places[i].isNull())
                continue;
            const int k = whose[i];
            label_places[k] = places[i];
            taken << places[i];
            p.fillRect(places[i].adjusted(-1, 0, 1, 0), ground);
            p.setPen(curve_colour(k));
            p.drawText(
                QPointF(places[i].left(), places[i].top() + fm.ascent()), objects->at(k).name);
        }
        const QVector<int> before = numbers;
        numbers = QVector<int>(n, 0);
        for (int k = 0; k < n; ++k) {
            if (!label_places[k].isNull())
                continue;
            const QString number = QString::number(k + 1);
            const QRectF wish = place_at(k, number);
            if (wish.isNull())
                continue; // not above the horizon tonight: no curve to name
            QRectF at = plan_label_places({ wish }, taken, f.plot).value(0);
            if (at.isNull())
                at = wish; // over another rather than none
            taken << at;
            numbers[k] = k + 1;
            p.fillRect(at.adjusted(-1, 0, 1, 0), ground);
            p.setPen(curve_colour(k));
            p.drawText(QPointF(at.left(), at.top() + fm.ascent()), number);
        }
        // The table learns of them after this painting, all at once.
        if (numbers != before)
            QTimer::singleShot(0, this, [this] {
                if (published == numbers)
                    return;
                published = numbers;
                emit numbers_changed();
            });
    }
}

void ZEB_plan_chart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!night || night->times.size() < 2)
        return;
    const Plan_chart_frame f = frame();
    const QRectF plot = f.plot;

    // The sky's stages: each deeper one nested inside the one before.
    p.fillRect(plot, QColor(colours.sky[0]));
    for (int k = 0; k < plan_sun_levels; ++k) {
        const double a = std::isnan(night->evening[k]) ? night->begin : night->evening[k];
        const double b = std::isnan(night->morning[k]) ? night->end : night->morning[k];
        if (std::isnan(night->evening[k]) && std::isnan(night->morning[k])
            && plan_sun_altitude(night->midnight, night->site) >= plan_sun_level_deg[k])
            continue;
        const double x0 = std::max(plot.left(), f.x_of(a));
        const double x1 = std::min(plot.right(), f.x_of(b));
        if (x1 > x0)
            p.fillRect(QRectF(x0, plot.top(), x1 - x0, plot.height()), QColor(colours.sky[k + 1]));
    }

    // What the telescope cannot reach.
    const QRectF hole = hole_band(f);
    const QRectF low(
        plot.left(), f.y_of(plan_limit_deg), plot.width(), plot.bottom() - f.y_of(plan_limit_deg));
    for (const QRectF &r : { hole, low }) {
        p.fillRect(r, with_alpha(colours.band, colours.band_alpha));
        p.fillRect(r, QBrush(with_alpha(colours.hatch, colours.hatch_alpha), Qt::BDiagPattern));
    }

    // Grid: zenith distance every 10 degrees, whole hours of site time.
    const QFontMetrics fm = p.fontMetrics();
    p.setPen(QPen(with_alpha(colours.grid, colours.grid_alpha), 1));
    for (int z = 10; z < 90; z += 10)
        p.drawLine(QPointF(plot.left(), f.y_of(z)), QPointF(plot.right(), f.y_of(z)));
    const QVector<double> ticks = plan_hour_ticks(*night);
    for (double t : ticks)
        p.drawLine(QPointF(f.x_of(t), plot.top()), QPointF(f.x_of(t), plot.bottom()));

    p.setPen(palette().windowText().color());
    for (int z = 0; z <= 90; z += 10) {
        const QString s = QString::number(z);
        p.drawText(
            QPointF(plot.left() - 6 - fm.horizontalAdvance(s), f.y_of(z) + fm.ascent() / 2.0 - 1),
            s);
    }
    p.drawText(QPointF(2, plot.top() + fm.ascent()), QStringLiteral("Z°"));
    const Plan_hour_rows rows = plan_hour_rows(plot.bottom(), fm.ascent(), fm.height());
    const double row1 = rows.site;
    const double row2 = rows.ut;
    p.drawText(QPointF(2, row1), site_caption);
    p.drawText(QPointF(2, row2), ut_caption);
    const double caption_right
        = 2 + std::max(fm.horizontalAdvance(site_caption), fm.horizontalAdvance(ut_caption));
    QVector<double> centres;
    QStringList locals, uts;
    double label_width = 0;
    for (double t : ticks) {
        centres << f.x_of(t);
        locals << plan_clock_text(t, night->site).left(2);
        uts << plan_ut_hour_text(t);
        label_width = std::max({ label_width, double(fm.horizontalAdvance(locals.last())),
            double(fm.horizontalAdvance(uts.last())) });
    }
    const QVector<bool> shown = plan_hour_labels_shown(centres, label_width, caption_right);
    for (int i = 0; i < ticks.size(); ++i) {
        const double x = centres[i];
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
        if (!shown[i])
            continue;
        p.drawText(QPointF(x - fm.horizontalAdvance(locals[i]) / 2.0, row1), locals[i]);
        p.setPen(QColor(colours.ut_text));
        p.drawText(QPointF(x - fm.horizontalAdvance(uts[i]) / 2.0, row2), uts[i]);
        p.setPen(palette().windowText().color());
    }
    const QFont small = names_font();

    // The curves, as far as the budget allows; the rest follow in the next paintings.
    draw_curves(layer_budget_ms);
    p.drawImage(QPointF(0, 0), layer);
    draw_moon(p, small);

    p.setFont(font());
    if (!curves_complete() && !more_scheduled) {
        more_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            more_scheduled = false;
            update();
        });
    }

    // The suggested next object: its curve in its own colour, and its name in the corner.
    if (objects && next_index >= 0 && next_index < objects->size()) {
        p.save();
        p.setClipRect(plot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(
            QPen(QColor(colours.next), plan_next_width, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
        draw_curve(p, next_index);
        p.setFont(small);
        const QFontMetrics nm = p.fontMetrics();
        const QString text = next_caption.arg(objects->at(next_index).name);
        const QRectF box(plot.right() - nm.horizontalAdvance(text) - 8,
            f.y_of(plan_hole_deg) + 2 + nm.height() + 2, nm.horizontalAdvance(text) + 6,
            nm.height());
        p.fillRect(box, names_ground());
        p.setPen(QColor(colours.next));
        p.drawText(box, Qt::AlignCenter, text);
        p.restore();
    }

    if (objects && marked_index >= 0 && marked_index < objects->size()) {
        p.save();
        p.setClipRect(plot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(colours.marked_halo), plan_marked_halo_width, Qt::SolidLine,
            Qt::RoundCap, Qt::RoundJoin));
        draw_curve(p, marked_index);
        p.setPen(QPen(
            QColor(colours.marked), plan_marked_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        draw_curve(p, marked_index);
        draw_fast_rotation(p, marked_index);
        // Its name in bold over the plain one, on the names' ground.
        const QRectF at = label_places.value(marked_index);
        if (!at.isNull()) {
            QFont bold = small;
            bold.setBold(true);
            p.setFont(bold);
            const QFontMetrics bm = p.fontMetrics();
            const QString &name = objects->at(marked_index).name;
            const QRectF box(at.left() - 1, at.top(), bm.horizontalAdvance(name) + 2, bm.height());
            p.fillRect(box.united(at.adjusted(-1, 0, 1, 0)), names_ground());
            p.setPen(QColor(colours.marked));
            p.drawText(QPointF(at.left(), at.top() + bm.ascent()), name);
            p.setFont(font());
        }
        p.restore();
    }

    // The bands' names over the curves, the marked one too, on a ground of their own so that they
    // stay readable.
    p.setFont(small);
    const QFontMetrics sm = p.fontMetrics();
    for (const auto &band : { qMakePair(hole, hole_caption), qMakePair(low, limit_caption) }) {
        const QRectF box = caption_box(band.first, band.second, sm);
        p.fillRect(box, names_ground());
        p.setPen(QColor(colours.text));
        p.drawText(box, Qt::AlignCenter, band.second);
    }
    p.setFont(font());

    if (now_shown && now_utc >= night->begin && now_utc <= night->end) {
        const double x = f.x_of(now_utc);
        p.setPen(QPen(QColor(colours.now_line), 2));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString s = plan_clock_text(now_utc, night->site);
        p.setFont(small);
        const QFontMetrics nm = p.fontMetrics();
        // The time beside the line, on the names' ground like every name on the chart.
        const QRectF box(std::min(x + 2, plot.right() - nm.horizontalAdvance(s) - 2),
            f.y_of(plan_hole_deg) + 2, nm.horizontalAdvance(s) + 2, nm.height());
        p.fillRect(box, names_ground());
        p.drawText(QPointF(box.left() + 1, box.top() + nm.ascent()), s);
    }
    p.setPen(palette().windowText().color());
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

namespace {

// Qt 6 names the mouse's position otherwise and deprecates the old names.
QPointF position_of(const QMouseEvent &event)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return event.localPos();
#else
    return event.position();
#endif
}

QPoint global_position_of(const QMouseEvent &event)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return event.globalPos();
#else
    return event.globalPosition().toPoint();
#endif
}

} // namespace

void ZEB_plan_chart::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = pick(position_of(*event));
    if (index >= 0)
        emit picked(index);
}

void ZEB_plan_chart::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Press, release, double click, release: the double click is the second pick, which hands
    // the object to the main window, as on the sky map.
    mousePressEvent(event);
}

void ZEB_plan_chart::mouseMoveEvent(QMouseEvent *event)
{
    const int index = pick(position_of(*event));
    if (index >= 0)
        QToolTip::showText(global_position_of(*event), objects->at(index).name, this);
    else
        QToolTip::hideText();
}
