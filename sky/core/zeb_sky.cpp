#include "sky/core/zeb_sky.h"

#include "look/night_palette.h"
#include "objects/site.h"
#include "objects/solar_system.h"
#include "objects/zeb_mark.h"
#include "objects/zeb_object.h"
#include "sky/core/sky_stamp.h"
#include "sky/sky_geometry.h"
#include "sky/telescope_marker.h"
#include "ui_zeb_sky.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

ZEB_sky::ZEB_sky(QWidget *parent, QList<ZEB_object *> *obj_list, ZEB_object *telescope)
    : QFrame(parent)
    , ui(new Ui::ZEB_sky)
    , own_mark(obj_list)
    , mark(&own_mark)
{
    ui->setupUi(this);
    map_w = width();
    map_h = height();
    this->obj_list = obj_list;
    this->telescope = telescope;
    all_sky = false;
    view_zeb = true;
    az_grid = false;
    hadec_grid = true;
    tel_placed = false;
    set_mark(nullptr);
}

ZEB_sky::~ZEB_sky()
{
    delete ui;
}

void ZEB_sky::retranslate()
{
    setWindowTitle(QCoreApplication::translate("ZEB_sky", "ZEB Sky"));
}

void ZEB_sky::set_mark(ZEB_mark *shared)
{
    disconnect(mark, nullptr, this, nullptr);
    mark = shared ? shared : &own_mark;
    connect(mark, &ZEB_mark::changed, this, [this] { update(); });
}

int ZEB_sky::marked_row() const
{
    return mark->row();
}

void ZEB_sky::set_view_zeb(bool on)
{
    view_zeb = on;
    all_sky = !on;
    update();
}

void ZEB_sky::set_az_grid(bool on)
{
    az_grid = on;
    hadec_grid = !on;
    update();
}

void ZEB_sky::mark_row(int row)
{
    if (row < 0 || obj_list->isEmpty())
        row = -1;
    else
        row = std::min(row, int(obj_list->size()) - 1);
    // Through the mark, which every window follows; it tells this view as well.
    mark->set_row(row);
}

void ZEB_sky::list_changed()
{
    // The list window keeps the mark on its object across its edits. An emptied list repaints
    // too: its dots must go, and the telescope stays.
    if (sidereal_time >= 0)
        update();
}

void ZEB_sky::repaint_if_ready()
{
    // A hidden map paints whole when it is shown. The telescope is drawn with or without a list,
    // so its moves repaint too.
    if (!isVisible() || !(sidereal_time >= 0))
        return;
    Picture now = picture_now();
    if (now == painted)
        return;
    // Only the marked object's figures changed (its A and Z move on by a thousandth of a degree
    // every few seconds): the block's band is painted again, not the grid under the rest.
    now.block = painted.block;
    if (now == painted && !painted_block.isEmpty())
        update(QRect(0, painted_block.top(), width(), painted_block.height()));
    else
        update();
}

bool ZEB_sky::Picture::operator==(const Picture &o) const
{
    return side == o.side && all_sky == o.all_sky && time_known == o.time_known && dots == o.dots
        && tel_placed == o.tel_placed && tel == o.tel && marker == o.marker && marked == o.marked
        && block == o.block;
}

ZEB_sky::Picture ZEB_sky::picture_now() const
{
    // As place_markers() and the painting place them, without touching the records: a pick
    // finds an object where the last painting showed it.
    Picture p;
    p.side = map_w;
    p.all_sky = all_sky;
    p.time_known = sidereal_time >= 0;
    p.marker = tel_marker;
    if (!p.time_known)
        return p;
    const Sky_map map { map_w, all_sky };
    int x = 0;
    int y = 0;
    p.tel_placed = sky_project(map, telescope->azimuth, telescope->zenith_dist, x, y);
    p.tel = QPoint(x, y);
    p.dots.reserve(obj_list->size());
    const int marked_row = this->marked_row();
    for (const ZEB_object *r : qAsConst(*obj_list)) {
        if (r->empty) {
            p.dots << QPoint(-1, -1);
            continue;
        }
        double azimuth = 0;
        double zenith_dist = 0;
        to_horizontal(r->ra, r->dec, azimuth, zenith_dist);
        const QPoint at = sky_marker(map, azimuth, zenith_dist);
        p.dots << at;
        if (p.dots.size() - 1 == marked_row) {
            p.marked = marked_row;
            // The block shows the object's azimuth and zenith distance of now.
            ZEB_object shown(*r);
            shown.azimuth = azimuth;
            shown.zenith_dist = zenith_dist;
            p.block = sky_text_lines(shown);
        }
    }
    return p;
}

void ZEB_sky::set_telescope_marker(Telescope_marker marker)
{
    if (marker == tel_marker)
        return;
    tel_marker = marker;
    update();
}

void ZEB_sky::place_markers()
{
    const Sky_map map { map_w, all_sky };
    tel_placed = sky_project(
        map, telescope->azimuth, telescope->zenith_dist, telescope->sky_x, telescope->sky_y);
    for (ZEB_object *r : qAsConst(*obj_list)) {
        if (r->empty) {
            r->sky_x = r->sky_y = -1;
            continue;
        }
        to_horizontal(r->ra, r->dec, r->azimuth, r->zenith_dist);
        const QPoint p = sky_marker(map, r->azimuth, r->zenith_dist);
        r->sky_x = p.x();
        r->sky_y = p.y();
    }
}

void ZEB_sky::paintEvent(QPaintEvent *event)
{
    // The map's side comes from the whole widget, also when only a band of it is painted again.
    // Only the height is tested: a narrow window still gets a map as wide as it is.
    Q_UNUSED(event)
    const QRect area = rect();
    if (area.height() < 100)
        return;
    const int side = std::min(area.width(), area.height());
    map_w = map_h = side;
    const Sky_size_class size = sky_size_class(side);
    const int half = side / 2;
    const Sky_map map { side, all_sky };

    QPainter painter(this);
    QFont font = painter.font();
    const Sky_font_size scaled = sky_scaled_font(
        { font.pointSizeF(), font.pointSizeF() >= 0 ? -1 : font.pixelSize() }, side);
    if (scaled.points > 0)
        font.setPointSizeF(scaled.points);
    else if (scaled.pixels > 0)
        font.setPixelSize(scaled.pixels);
    painter.setFont(font);
    const Sky_colours colours = sky_colours();

    QColor k(colours.line);
    QColor g(colours.grey_line);
    QPen p1(QBrush(k), 1, Qt::SolidLine);
    QPen p2(QBrush(g), 1, Qt::SolidLine);

    painter.setPen(p1);
    painter.setBrush(QBrush(QColor(colours.disk), Qt::SolidPattern));
    const int r = sky_horizon_radius(side);
    painter.drawEllipse(QRect(half - r, half - r, 2 * r, 2 * r));
    painter.setBrush(Qt::NoBrush);

    const Sky_grid grid = hadec_grid ? sky_hadec_grid(map) : sky_az_grid(map);
    for (const QRect &circle : grid.circles)
        painter.drawEllipse(circle);
    painter.drawLines(grid.lines);
    painter.setPen(p2);
    painter.drawLines(grid.grey_lines);

    // The compass points in the grid's colour (dim by night), just inside the horizon.
    {
        const QFontMetrics metrics = painter.fontMetrics();
        const int inset = metrics.height();
        painter.setPen(QPen(QColor(colours.line)));
        for (const Sky_compass_point &p : sky_compass_points(map, inset)) {
            const QRect box(p.at.x() - inset, p.at.y() - inset / 2, 2 * inset, inset);
            // On the disk's own ground, so that the spoke under it does not cross the letter.
            const int w = metrics.horizontalAdvance(p.name) + 2;
            painter.fillRect(
                QRect(p.at.x() - w / 2, box.top(), w, box.height()), QColor(colours.disk));
            painter.drawText(box, Qt::AlignCenter, p.name);
        }
    }

    p1.setWidth(2);
    painted = picture_now();
    painted_block = QRect();
    if (!(sidereal_time >= 0))
        return;

    place_markers();
    const int d = size.d;
    QPen dot_pen = p1;
    dot_pen.setColor(QColor(colours.object));
    const Sky_stamp dot(d, dot_pen, devicePixelRatioF());
    for (const ZEB_object *o : qAsConst(*obj_list)) {
        if (!o->empty && o->sky_x > 0 && o->sky_y > 0)
            dot.draw(painter, o->sky_x, o->sky_y);
    }

    // The Moon and the planets seen from the site, at their J2000 places as the objects are
    // drawn: a grey disk with the name beside it, the Moon's larger, in the grid's colours so
    // that by night they stay as dim as the grid. They are not in the list and cannot be picked.
    {
        const QDateTime when = body_utc >= 0
            ? QDateTime::fromMSecsSinceEpoch(qint64(body_utc * 1000.0), Qt::UTC)
            : QDateTime::currentDateTimeUtc();
        moon_x = moon_y = -1;
        painter.setFont(painter.font());
        const int ascent = painter.fontMetrics().ascent();
        for (int k = 0; k < solar_body_count; ++k) {
            const auto body = Solar_body(k);
            if (body == Solar_body::sun)
                continue;
            const Body_place place = body_place(body, when, &zeb_site());
            double a = 0, z = 0;
            to_horizontal(place.ra, place.dec, a, z);
            int x = -1, y = -1;
            if (!(z < 324000.0) || !sky_project(map, a, z, x, y))
                continue;
            const int r = body == Solar_body::moon ? 2 * d : std::max(2, d - 1);
            if (body == Solar_body::moon) {
                moon_x = x;
                moon_y = y;
            }
            painter.setPen(QPen(QColor(colours.line), 1));
            painter.setBrush(QColor(colours.grey_line));
            painter.drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
            painter.setBrush(Qt::NoBrush);
            const QString name = solar_body_shown_name(body);
            const int label_x
                = sky_label_x(x, r, painter.fontMetrics().horizontalAdvance(name), width());
            // On a map smaller than a name or two the names would hide the sky they label.
            if (label_x >= 0 && side >= 200)
                painter.drawText(QPoint(label_x, y + ascent / 2), name);
        }
    }

    const int g1 = size.g1;
    const int g2 = size.g2;
    g = QColor(colours.telescope);
    p2.setWidth(size.line_width);
    p2.setColor(g);
    if (tel_placed && tel_marker == Telescope_marker::current) {
        const int x = telescope->sky_x;
        const int y = telescope->sky_y;
        const int g3 = size.g3;
        painter.setPen(p2);
        const QLine cross[] = { { x - g1, y, x - g2, y }, { x + g1, y, x + g2, y },
            { x, y - g1, x, y - g2 }, { x, y + g1, x, y + g2 } };
        painter.drawLines(cross, 4);
        painter.drawEllipse(QRect(x - g3, y - g3, 6 * d, 6 * d));
    } else if (tel_placed && tel_marker == Telescope_marker::stale) {
        // A different shape as well as a different colour, so that it reads as "not live"
        // under a red night filter too.
        painter.setPen(QPen(QBrush(QColor(QStringLiteral("DimGray"))), 1, Qt::SolidLine));
        const QVector<QPoint> outline
            = stale_marker_outline(telescope->sky_x, telescope->sky_y, size);
        painter.drawPolygon(outline.constData(), outline.size());
    }

    const int marked_row = this->marked_row();
    if (marked_row < 0)
        return;
    const ZEB_object *o = obj_list->at(marked_row);
    if (o->empty)
        return;
    if (o->sky_x > 0 && o->sky_y > 0) {
        const int x = o->sky_x;
        const int y = o->sky_y;
        p2.setColor(QColor(colours.selection));
        painter.setPen(p2);
        const QLine mark[]
            = { { x - g1, y - g1, x - g2, y - g2 }, { x + g1, y + g1, x + g2, y + g2 },
                  { x + g1, y - g1, x + g2, y - g2 }, { x - g1, y + g1, x - g2, y + g2 } };
        painter.drawLines(mark, 4);
    }
    // The text block grows with the map, as its font does, and stands on a half-transparent
    // ground so that the grid under it does not cross the letters.
    const QStringList lines = sky_text_lines(*o);
    const QFontMetrics metrics = painter.fontMetrics();
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const Sky_text_block block = sky_text_block(
        side, lines.size(), metrics.lineSpacing(), metrics.ascent(), metrics.descent(), widest);
    QColor backing(colours.backing);
    backing.setAlpha(colours.backing_alpha);
    painter.fillRect(block.backing, backing);
    painted_block = block.backing;
    k = QColor(colours.text);
    p1.setColor(k);
    p1.setWidth(1);
    painter.setPen(p1);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(block.x, block.baselines.at(i), lines.at(i));
}

void ZEB_sky::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->pos();
    if (!obj_list->isEmpty() && sidereal_time >= 0) {
        // Positions of the last painting: the object is found where the observer saw it.
        const int row = sky_pick(*obj_list, at.x(), at.y(), map_w, map_h);
        if (row >= 0) {
            // The list window decides what the pick does, and the mark tells every window; a
            // view without one marks the object itself.
            if (mark == &own_mark)
                mark->set_row(row);
            else
                mark->pick(row);
        }
    }
    update();
}

void ZEB_sky::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The toolkit sends press, release, double click, release: the double click is the second
    // press, which hands a just-picked object to the main window.
    mousePressEvent(event);
}
