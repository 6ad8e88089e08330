// The chart's colours keep their rules: nothing brighter than the night text, the sky's stages a
// visible step apart, names readable on their ground, the marked curve unlike the others.
#include "look/night_image.h"
#include "look/night_palette.h"
#include "plan/plan_colours.h"

#include <QApplication>
#include <QPalette>
#include <QtTest>

namespace {

QStringList drawn_colours(const Plan_chart_colours &c)
{
    QStringList all = c.curves;
    all << c.band << c.hatch << c.grid << c.text << c.caption_ground << c.ut_text << c.now_line
        << c.marked << c.marked_halo << c.moon << c.fast_rotation << c.next;
    for (const QString &s : c.sky)
        all << s;
    return all;
}

} // namespace

class TestPlanColours : public QObject
{
    Q_OBJECT

private slots:
    void arithmetic_data();
    void arithmetic();
    void over();
    void nothing_brighter_than_the_night_text();
    void stages_a_step_apart_data();
    void stages_a_step_apart();
    void names_readable_on_their_ground_data();
    void names_readable_on_their_ground();
    void ut_row_readable_data();
    void ut_row_readable();
    void marked_curve_stands_out_data();
    void marked_curve_stands_out();
};

void TestPlanColours::arithmetic_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("contrast");
    QTest::addColumn<double>("lightness_a");
    QTest::newRow("black on white") << "#000000"
                                    << "#ffffff" << 21.0 << 0.0;
    QTest::newRow("white on black") << "#ffffff"
                                    << "#000000" << 21.0 << 100.0;
    QTest::newRow("same") << "#b84a4a"
                          << "#b84a4a" << 1.0 << 46.4;
    QTest::newRow("mid grey on white") << "#777777"
                                       << "#ffffff" << 4.48 << 50.0;
    QTest::newRow("near black") << "#0b0403"
                                << "#000000" << 1.03 << 1.5;
}

void TestPlanColours::arithmetic()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(double, contrast);
    QFETCH(double, lightness_a);
    QVERIFY2(std::abs(plan_contrast(a, b) - contrast) < 0.01,
        qPrintable(QString::number(plan_contrast(a, b))));
    QCOMPARE(plan_contrast(a, b), plan_contrast(b, a));
    QVERIFY2(std::abs(plan_lightness(a) - lightness_a) < 0.1,
        qPrintable(QString::number(plan_lightness(a))));
}

void TestPlanColours::over()
{
    QCOMPARE(plan_over("#ffffff", 255, "#000000"), QStringLiteral("#ffffff"));
    QCOMPARE(plan_over("#ffffff", 0, "#123456"), QStringLiteral("#123456"));
    QCOMPARE(plan_over("#ffffff", 128, "#000000"), QStringLiteral("#808080"));
    QCOMPARE(plan_over("#0a0202", 220, "#481c15"), QStringLiteral("#130605"));
}

void TestPlanColours::nothing_brighter_than_the_night_text()
{
    const QColor top = night_brightest();
    for (const QString &name : drawn_colours(plan_chart_colours(true))) {
        const QColor c(name);
        QVERIFY2(c.isValid(), qPrintable(name));
        QVERIFY2(c.red() <= top.red() && c.green() <= top.green() && c.blue() <= top.blue(),
            qPrintable(name));
    }
    // By day the chart is not held to it.
    const QStringList day = drawn_colours(plan_chart_colours(false));
    QVERIFY(std::any_of(day.cbegin(), day.cend(), [&](const QString &n) {
        return QColor(n).red() > top.red() || QColor(n).green() > top.green();
    }));
}

void TestPlanColours::stages_a_step_apart_data()
{
    QTest::addColumn<bool>("night");
    QTest::newRow("day") << false;
    QTest::newRow("night") << true;
}

// Each deeper stage darker than the one before by at least 3 units of lightness, a step the
// eye tells at a glance also among the darkest reds.
void TestPlanColours::stages_a_step_apart()
{
    QFETCH(bool, night);
    const Plan_chart_colours c = plan_chart_colours(night);
    for (int k = 1; k < 5; ++k) {
        const double step = plan_lightness(c.sky[k - 1]) - plan_lightness(c.sky[k]);
        QVERIFY2(step >= 3.0,
            qPrintable(QStringLiteral("%1 to %2: %3").arg(c.sky[k - 1], c.sky[k]).arg(step)));
    }
}

void TestPlanColours::names_readable_on_their_ground_data()
{
    QTest::addColumn<bool>("night");
    QTest::addColumn<int>("stage");
    for (int stage = 0; stage < 5; ++stage) {
        QTest::addRow("day, stage %d", stage) << false << stage;
        QTest::addRow("night, stage %d", stage) << true << stage;
    }
}

// The curves' names, the bands' captions and the time at "now" sit on the captions' ground laid
// over the sky: at least 3 to 1 there, what large and bold text needs, on every stage.
void TestPlanColours::names_readable_on_their_ground()
{
    QFETCH(bool, night);
    QFETCH(int, stage);
    const Plan_chart_colours c = plan_chart_colours(night);
    const QString ground = plan_over(c.caption_ground, c.caption_alpha, c.sky[stage]);
    QStringList texts = c.curves;
    texts << c.text << c.marked << c.now_line << c.moon << c.next;
    for (const QString &t : qAsConst(texts)) {
        const double r = plan_contrast(t, ground);
        QVERIFY2(r >= 3.0, qPrintable(QStringLiteral("%1 on %2: %3").arg(t, ground).arg(r)));
    }
}

void TestPlanColours::ut_row_readable_data()
{
    QTest::addColumn<bool>("night");
    QTest::newRow("day") << false;
    QTest::newRow("night") << true;
}

// The UT row is a second row, a little dimmer than the hours of site time, yet readable on the
// window's ground.
void TestPlanColours::ut_row_readable()
{
    QFETCH(bool, night);
    const QString window
        = night ? night_palette().window : QApplication::palette().window().color().name();
    const Plan_chart_colours c = plan_chart_colours(night);
    QVERIFY2(plan_contrast(c.ut_text, window) >= 3.0,
        qPrintable(QString::number(plan_contrast(c.ut_text, window))));
}

void TestPlanColours::marked_curve_stands_out_data()
{
    QTest::addColumn<bool>("night");
    QTest::newRow("day") << false;
    QTest::newRow("night") << true;
}

void TestPlanColours::marked_curve_stands_out()
{
    QFETCH(bool, night);
    const Plan_chart_colours c = plan_chart_colours(night);
    QVERIFY(plan_marked_width >= 2 * plan_curve_width);
    QVERIFY(plan_marked_halo_width >= plan_marked_width + 2);
    // Its halo parts it from whatever it crosses.
    QVERIFY(plan_contrast(c.marked, c.marked_halo) >= 4.0);
    for (const QString &curve : c.curves) {
        QVERIFY2(!c.curves.contains(c.marked), qPrintable(c.marked));
        const double apart = std::abs(plan_lightness(c.marked) - plan_lightness(curve));
        // By night it is the brightest line of all; by day the darkest.
        QVERIFY2(apart >= 3.0, qPrintable(QStringLiteral("%1 and %2").arg(c.marked, curve)));
        if (night)
            QVERIFY(plan_lightness(c.marked) > plan_lightness(curve));
        else
            QVERIFY(plan_lightness(c.marked) < plan_lightness(curve));
    }
}

QTEST_MAIN(TestPlanColours)
#include "test_plan_colours.moc"
