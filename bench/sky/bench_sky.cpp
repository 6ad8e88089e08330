// Painting of the sky map against a bare QPainter that draws the same primitives into the same
// image. The baseline gets the grid and the marker positions precomputed, so the ratio shows
// what the view adds on top of the drawing itself: projecting every record and the whole grid
// at every painting, as the view must.
//
// The two are timed in turns and their medians printed side by side, rather than through
// QBENCHMARK, which repeats whole test functions and would time them apart.
//
// Run: QT_QPA_PLATFORM=offscreen bin/bench/bench_sky

#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"
#include "sky/sky_geometry.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Objects spread over the part of the sky that the map draws, so that every one is a dot.
QList<ZEB_object *> objects_in_view(int count)
{
    QRandomGenerator random(4711);
    QList<ZEB_object *> list;
    while (list.size() < count) {
        const double ra = random.bounded(86400.0);
        const double dec = (random.bounded(180.0) - 90) * 3600;
        double a, z;
        to_horizontal(ra, dec, a, z);
        if (z <= 18000 || z >= 288000)
            continue;
        auto *o = new ZEB_object;
        o->empty = false;
        o->ra = ra;
        o->dec = dec;
        list << o;
    }
    return list;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Scene
{
    QList<ZEB_object *> list;
    ZEB_object telescope;
    std::unique_ptr<ZEB_sky> sky;
    QImage image;
    QColor background;

    Scene(int side, int count, bool az_grid)
        : list(objects_in_view(count))
        , image(side, side, QImage::Format_ARGB32_Premultiplied)
    {
        telescope.empty = false;
        telescope.azimuth = 90 * 3600;
        telescope.zenith_dist = 45 * 3600;
        sky = std::make_unique<ZEB_sky>(nullptr, &list, &telescope);
        sky->set_az_grid(az_grid);
        sky->resize(side, side);
        background = sky->palette().window().color();
    }
    ~Scene() { qDeleteAll(list); }

    void paint_view() { sky->render(&image); }
};

// The same primitives as one painting of the view, with everything already computed.
struct Baseline
{
    int side;
    Sky_grid grid;
    QVector<QRect> dots;
    QRect scope;
    QLine cross[4];

    explicit Baseline(const Scene &scene, bool az_grid)
        : side(scene.image.width())
    {
        const Sky_map map { side, false };
        grid = az_grid ? sky_az_grid(map) : sky_hadec_grid(map);
        const Sky_size_class c = sky_size_class(side);
        for (const ZEB_object *o : scene.list) {
            if (o->sky_x > 0 && o->sky_y > 0)
                dots << QRect(o->sky_x - c.d, o->sky_y - c.d, 2 * c.d, 2 * c.d);
        }
        const int x = scene.telescope.sky_x;
        const int y = scene.telescope.sky_y;
        scope = QRect(x - c.g3, y - c.g3, 2 * c.g3, 2 * c.g3);
        cross[0] = QLine(x - c.g1, y, x - c.g2, y);
        cross[1] = QLine(x + c.g1, y, x + c.g2, y);
        cross[2] = QLine(x, y - c.g1, x, y - c.g2);
        cross[3] = QLine(x, y + c.g1, x, y + c.g2);
    }

    void paint(QImage &image, const QColor &background) const
    {
        image.fill(background);
        QPainter p(&image);
        const int half = side / 2;
        const int r = sky_horizon_radius(side);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(half - r, half - r, 2 * r, 2 * r));
        p.setBrush(Qt::NoBrush);
        for (const QRect &c : grid.circles)
            p.drawEllipse(c);
        p.drawLines(grid.lines);
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.drawLines(grid.grey_lines);
        p.setPen(QPen(Qt::black, 2));
        for (const QRect &d : dots)
            p.drawEllipse(d);
        p.setPen(QPen(Qt::red, sky_size_class(side).line_width));
        p.drawLines(cross, 4);
        p.drawEllipse(scope);
    }
};

} // namespace

class BenchSky : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        sidereal_time = 30000;
        std::printf("%-6s %-8s %-8s %12s %12s %7s %9s\n", "side", "objects", "grid", "view ms",
            "baseline ms", "ratio", "segments");
    }
    void paint_data();
    void paint();
};

void BenchSky::paint_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("az_grid");
    for (const int side : { 550, 1100 }) {
        for (const int count : { 0, 1000, 10000 }) {
            for (const bool az : { true, false }) {
                QTest::addRow("%d, %d objects, %s", side, count, az ? "A/Z" : "HA/Decl")
                    << side << count << az;
            }
        }
    }
}

void BenchSky::paint()
{
    QFETCH(int, side);
    QFETCH(int, count);
    QFETCH(bool, az_grid);
    Scene scene(side, count, az_grid);
    scene.paint_view(); // places the markers that the baseline draws
    const Baseline baseline(scene, az_grid);
    QImage reference(side, side, QImage::Format_ARGB32_Premultiplied);

    // Interleaved, so that both see the same state of the machine.
    std::vector<double> view_ms, base_ms;
    QElapsedTimer timer;
    for (int i = 0; i < 3; ++i) {
        scene.paint_view();
        baseline.paint(reference, scene.background);
    }
    for (int i = 0; i < 60; ++i) {
        timer.start();
        scene.paint_view();
        view_ms.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        baseline.paint(reference, scene.background);
        base_ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double v = median(view_ms);
    const double b = median(base_ms);
    std::printf("%-6d %-8d %-8s %12.3f %12.3f %7.2f %9d\n", side, count,
        az_grid ? "A/Z" : "HA/Decl", v, b, v / b,
        int(baseline.grid.lines.size() + baseline.grid.grey_lines.size()));
    std::fflush(stdout);
}

QTEST_MAIN(BenchSky)
#include "bench_sky.moc"
