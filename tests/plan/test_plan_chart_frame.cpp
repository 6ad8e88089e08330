// Where the chart puts times and zenith distances, its hour ticks and which curve a point is on.
#include "plan/plan_chart_frame.h"

#include <QtTest>

namespace {

const ZEB_site site { 43.6535, 41.44, 180 };

// A night of four samples an hour apart, with curves given by their zenith distances.
Plan_night small_night()
{
    Plan_night n;
    n.site = site;
    n.begin = 1000.0 * 3600.0 + 1800.0; // half past an hour of UTC
    n.step = 3600.0;
    for (int i = 0; i < 4; ++i)
        n.times.append(n.begin + i * 3600.0);
    n.end = n.times.last();
    return n;
}

Plan_object curve(int row, QVector<float> z)
{
    Plan_object o;
    o.row = row;
    o.z_deg = std::move(z);
    return o;
}

} // namespace

class TestPlanChartFrame : public QObject
{
    Q_OBJECT

private slots:
    void labels_never_overprint();
    void hour_rows_whole_data();
    void hour_rows_whole();
    void hour_labels_clear_data();
    void hour_labels_clear();
    void mapping();
    void ticks();
    void pick_data();
    void pick();
};

void TestPlanChartFrame::mapping()
{
    const Plan_night n = small_night();
    const Plan_chart_frame f = plan_chart_frame(n, 800, 500);
    QCOMPARE(f.x_of(n.begin), f.plot.left());
    QCOMPARE(f.x_of(n.end), f.plot.right());
    QCOMPARE(f.y_of(0), f.plot.top()); // the zenith at the top
    QCOMPARE(f.y_of(90), f.plot.bottom());
    QCOMPARE(f.t_of(f.x_of(n.begin + 5000.0)), n.begin + 5000.0);
    QVERIFY(f.plot.width() > 700 && f.plot.height() > 420);
}

void TestPlanChartFrame::ticks()
{
    Plan_night n = small_night();
    // Whole hours of site time: with an offset of three hours they fall on whole hours of UTC.
    QVector<double> t = plan_hour_ticks(n);
    QCOMPARE(t.size(), 3);
    QCOMPARE(t.first(), n.begin + 1800.0);
    // A site half an hour off UTC has its hours on the half hours of UTC.
    n.site.utc_offset_minutes = 330;
    t = plan_hour_ticks(n);
    QCOMPARE(t.size(), 4);
    QCOMPARE(t.first(), n.begin);
}

void TestPlanChartFrame::pick_data()
{
    QTest::addColumn<double>("at_hours"); // after the night's begin
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("picked");
    QTest::addColumn<bool>("steady"); // three pixels lower picks the same
    QTest::newRow("on the first curve") << 1.0 << 30.0 << 0 << true;
    QTest::newRow("between samples on the first") << 1.5 << 30.0 << 0 << true;
    QTest::newRow("on the second") << 1.0 << 60.0 << 1 << true;
    QTest::newRow("between them") << 1.0 << 45.0 << -1 << true;
    QTest::newRow("where they cross the earlier wins") << 3.0 << 40.0 << 0 << false;
    QTest::newRow("below the horizon nothing") << 0.0 << 90.0 << -1 << true;
    QTest::newRow("outside the plot") << -1.0 << 30.0 << -1 << true;
}

void TestPlanChartFrame::pick()
{
    QFETCH(double, at_hours);
    QFETCH(double, z);
    QFETCH(int, picked);
    QFETCH(bool, steady);
    const Plan_night n = small_night();
    const QVector<Plan_object> objects { curve(0, { 30, 30, 30, 40 }),
        curve(1, { 100, 60, 60, 40 }), curve(2, { 120, 120, 120, 120 }) };
    const Plan_chart_frame f = plan_chart_frame(n, 800, 500);
    const QPointF p(f.x_of(n.begin + at_hours * 3600.0), f.y_of(z));
    QCOMPARE(plan_chart_pick(n, objects, f, p), picked);
    // Within reach, a few pixels off, the same; at a crossing the steeper curve is nearer.
    if (steady)
        QCOMPARE(plan_chart_pick(n, objects, f, p + QPointF(0, 3)), picked);
}

void TestPlanChartFrame::labels_never_overprint()
{
    // M27, M57 and Vega wanting one spot, a second Crab on the first, one under a caption.
    const QRectF room(0, 0, 400, 300);
    const QVector<QRectF> wanted { { 10, 100, 40, 12 }, { 12, 102, 40, 12 }, { 8, 98, 40, 12 },
        { 200, 50, 40, 12 }, { 200, 50, 40, 12 }, { 300, 2, 40, 12 } };
    const QVector<QRectF> taken { { 280, 0, 100, 14 } };
    const QVector<QRectF> placed = plan_label_places(wanted, taken, room);
    QCOMPARE(placed.size(), wanted.size());
    QCOMPARE(placed[0], wanted[0]); // the first keeps its place
    QVERIFY(!placed[1].isNull());
    QVERIFY(!placed[2].isNull());
    for (int i = 0; i < placed.size(); ++i) {
        if (placed[i].isNull())
            continue;
        QVERIFY(room.contains(placed[i]));
        QCOMPARE(placed[i].left(), wanted[i].left()); // moved up or down only
        for (const QRectF &t : taken)
            QVERIFY(!placed[i].intersects(t));
        for (int j = 0; j < i; ++j)
            QVERIFY2(placed[j].isNull() || !placed[i].intersects(placed[j]),
                qPrintable(QStringLiteral("%1 over %2").arg(i).arg(j)));
    }
    // The caption pushes the last one down, clear of it.
    QVERIFY(placed[5].top() >= 14);
}

void TestPlanChartFrame::hour_rows_whole_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("ascent");
    QTest::addColumn<int>("line");
    QTest::newRow("small font") << 500 << 11 << 14;
    QTest::newRow("default font") << 420 << 14 << 17;
    QTest::newRow("large font") << 420 << 19 << 23;
    QTest::newRow("short chart") << 200 << 14 << 17;
}

// Both rows of hour labels, descenders included, inside the widget, below the ticks.
void TestPlanChartFrame::hour_rows_whole()
{
    QFETCH(int, height);
    QFETCH(int, ascent);
    QFETCH(int, line);
    const Plan_chart_frame f = plan_chart_frame(small_night(), 800, height, line);
    const Plan_hour_rows rows = plan_hour_rows(f.plot.bottom(), ascent, line);
    QVERIFY(rows.site - ascent >= f.plot.bottom() + 3); // clear of the ticks
    QCOMPARE(rows.ut - rows.site, double(line));
    const int descent = line - ascent;
    QVERIFY2(rows.ut + descent <= height,
        qPrintable(QStringLiteral("%1 + %2 > %3").arg(rows.ut).arg(descent).arg(height)));
    QVERIFY(f.plot.height() > height / 2);
}

void TestPlanChartFrame::hour_labels_clear_data()
{
    QTest::addColumn<QVector<double>>("centres");
    QTest::addColumn<double>("caption_right");
    QTest::addColumn<QVector<bool>>("shown");
    // Labels 16 wide; a gap of 4 after the caption and between labels.
    QTest::newRow("first under the caption")
        << QVector<double> { 50, 100, 150 } << 44.0 << QVector<bool> { false, true, true };
    QTest::newRow("first just clear")
        << QVector<double> { 56, 100 } << 44.0 << QVector<bool> { true, true };
    QTest::newRow("wide caption") << QVector<double> { 50, 70, 90 } << 70.0
                                  << QVector<bool> { false, false, true };
    QTest::newRow("crowded hours") << QVector<double> { 60, 70, 80, 90, 100 } << 0.0
                                   << QVector<bool> { true, false, true, false, true };
    QTest::newRow("none") << QVector<double> {} << 44.0 << QVector<bool> {};
}

void TestPlanChartFrame::hour_labels_clear()
{
    QFETCH(QVector<double>, centres);
    QFETCH(double, caption_right);
    QFETCH(QVector<bool>, shown);
    const double width = 16;
    const QVector<bool> got = plan_hour_labels_shown(centres, width, caption_right);
    QCOMPARE(got, shown);
    // Whatever is shown stands clear of the caption and of the label before it.
    double last_right = caption_right;
    for (int i = 0; i < got.size(); ++i) {
        if (!got[i])
            continue;
        QVERIFY(centres[i] - width / 2 > last_right);
        last_right = centres[i] + width / 2;
    }
}

QTEST_GUILESS_MAIN(TestPlanChartFrame)
#include "test_plan_chart_frame.moc"
