// The night planner's speed, in one run, each figure beside its reference:
//
// 1. A night for 1,000 objects (the sun's and the Moon's events, curves at 5-minute steps,
//    transits, usable intervals, the distance from the Moon and the field rotation inside them)
//    against a bare loop that makes the same ERFA calls for the same samples and the same
//    arithmetic, and nothing else: target at most 1.5 times.
// 2. The chart's repaint with 1,000 curves at 800 x 500: drawn from scratch (the curves'
//    image made anew) and from the kept image; target under 16 ms from scratch.
// 3. The planner window recomputing 10,000 objects: the longest time between two turns of the
//    event loop; target under 50 ms.
// 4. The slews and the "Next" suggestion for 1,000 objects at a new reported position: target
//    within 5 ms.
//
// Medians of repeated turns, the two sides of 1 timed in alternation.
// Run: QT_QPA_PLATFORM=offscreen bin/bench/bench_plan

#include "app/windows.h"
#include "list/zeb_list.h"
#include "objects/site.h"
#include "objects/zeb_object.h"
#include "plan/plan_night.h"
#include "plan/zeb_plan.h"
#include "plan/zeb_plan_chart.h"
#include "sky/zeb_sky.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTimer>

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const ZEB_site site { 43.6535, 41.44, 180 };
const QDate date(2026, 12, 21);

QVector<Plan_target> random_targets(int n)
{
    QRandomGenerator random(4711);
    QVector<Plan_target> out;
    for (int i = 0; i < n; ++i) {
        Plan_target t;
        t.row = i;
        t.name = QStringLiteral("Obj %1").arg(i);
        t.ra = random.bounded(86400.0);
        t.dec = (std::asin(random.bounded(2.0) - 1.0) * 180.0 / M_PI) * 3600.0;
        t.epoch = 2000.0;
        out.append(t);
    }
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The bare loop: the sun at the same number of instants as the night's search and bisection
// (eraDat, eraEpv00, eraPmat06, eraGmst06 each), sidereal time at every sample of the grid,
// one precession matrix, and per object the rotation and the zenith distance at every sample.
double bare_night(const QVector<Plan_target> &targets, const Plan_night &shape, float &sink)
{
    QElapsedTimer clock;
    clock.start();
    const double jd0 = 2440587.5;
    const int sun_evaluations = 145 + plan_sun_levels * 2 * 14;
    double acc = 0;
    for (int k = 0; k < sun_evaluations; ++k) {
        const double utc = shape.noon + k * 86400.0 / sun_evaluations;
        int y, m, d;
        double fd, dat;
        eraJd2cal(jd0, utc / 86400.0, &y, &m, &d, &fd);
        eraDat(y, m, d, fd, &dat);
        const double tt = (utc + dat + 32.184) / 86400.0;
        double pvh[2][3], pvb[2][3], p[3][3];
        eraEpv00(jd0, tt, pvh, pvb);
        eraPmat06(jd0, tt, p);
        acc += eraGmst06(jd0, utc / 86400.0, jd0, tt) + p[0][0] * pvh[0][0];
    }
    const int n = shape.times.size();
    std::vector<double> lst(n);
    for (int i = 0; i < n; ++i) {
        const double utc = shape.times[i];
        int y, m, d;
        double fd, dat;
        eraJd2cal(jd0, utc / 86400.0, &y, &m, &d, &fd);
        eraDat(y, m, d, fd, &dat);
        lst[i] = eraGmst06(jd0, utc / 86400.0, jd0, (utc + dat + 32.184) / 86400.0)
            + site.longitude_deg * M_PI / 180.0;
    }
    // The Moon as the solar-system module places it from the site (the Earth, the site carried
    // by the Earth's rotation, three rounds of light time), taken to the date, at every sample
    // of the grid and at every evaluation of the search for its rise and set; its phase at
    // midnight.
    const double sl0 = std::sin(site.latitude_deg * M_PI / 180.0);
    const double cl0 = std::cos(site.latitude_deg * M_PI / 180.0);
    auto moon_at = [&](double utc, double &ra, double &dec) {
        const double u1 = jd0, u2 = utc / 86400.0;
        double tai1, tai2, tt1, tt2, eh[2][3], eb[2][3], itrs[3], c2t[3][3], g[3], pv[2][3];
        eraUtctai(u1, u2, &tai1, &tai2);
        eraTaitt(tai1, tai2, &tt1, &tt2);
        eraEpv00(tt1, tt2, eh, eb);
        acc += eraEpj(tt1, tt2);
        eraGd2gc(1, site.longitude_deg * M_PI / 180, site.latitude_deg * M_PI / 180, 0, itrs);
        eraC2t06a(tt1, tt2, u1, u2, 0, 0, c2t);
        eraTrxp(c2t, itrs, g);
        double p[3] = { 0, 0, 0 };
        for (int round = 0; round < 3; ++round) {
            eraMoon98(tt1, tt2 - 1e-5 * round, pv);
            for (int i = 0; i < 3; ++i)
                p[i] = pv[0][i] - g[i] / 149597870700.0;
        }
        double w0, w1;
        eraC2s(p, &w0, &w1);
        int y, m, d;
        double fd, dat;
        eraJd2cal(jd0, utc / 86400.0, &y, &m, &d, &fd);
        eraDat(y, m, d, fd, &dat);
        double pm[3][3], v[3], w[3];
        eraPmat06(jd0, (utc + dat + 32.184) / 86400.0, pm);
        eraS2c(w0, w1, v);
        eraRxp(pm, v, w);
        eraC2s(w, &ra, &dec);
    };
    std::vector<double> moon_ra(n), moon_dec(n);
    std::vector<float> moon_z(n);
    for (int i = 0; i < n; ++i) {
        moon_at(shape.times[i], moon_ra[i], moon_dec[i]);
        moon_z[i] = float(std::acos(std::clamp(sl0 * std::sin(moon_dec[i])
                                  + cl0 * std::cos(moon_dec[i]) * std::cos(lst[i] - moon_ra[i]),
                              -1.0, 1.0))
            * 180.0 / M_PI);
    }
    for (int k = 0; k < 145 + 2 * 14; ++k) {
        const double utc = shape.noon + k * 600.0;
        double ra, dec;
        moon_at(utc, ra, dec);
        int y, m, d;
        double fd, dat;
        eraJd2cal(jd0, utc / 86400.0, &y, &m, &d, &fd);
        eraDat(y, m, d, fd, &dat);
        acc += eraGmst06(jd0, utc / 86400.0, jd0, (utc + dat + 32.184) / 86400.0) + ra + dec;
    }
    {
        double eh[2][3], eb[2][3], pv[2][3];
        for (int k = 0; k < 2; ++k) {
            eraEpv00(jd0, shape.midnight / 86400.0, eh, eb);
            eraMoon98(jd0, shape.midnight / 86400.0, pv);
        }
        acc += eh[0][0] + pv[0][0];
    }
    double e[3][3], dm[3][3], et[3][3], r[3][3], d1, d2;
    eraEpj2jd(2000.0, &d1, &d2);
    eraPmat06(d1, d2, e);
    eraPmat06(jd0, shape.midnight / 86400.0, dm);
    eraTr(e, et);
    eraRxr(dm, et, r);
    const double sl = std::sin(site.latitude_deg * M_PI / 180.0);
    const double cl = std::cos(site.latitude_deg * M_PI / 180.0);
    std::vector<float> z(n);
    for (const Plan_target &t : targets) {
        double v[3], w[3], ra, dec;
        eraS2c(t.ra * M_PI / 43200.0, t.dec * M_PI / 648000.0, v);
        eraRxp(r, v, w);
        eraC2s(w, &ra, &dec);
        const double sd = std::sin(dec), cd = std::cos(dec);
        for (int i = 0; i < n; ++i)
            z[i] = float(std::acos(std::clamp(sl * sd + cl * cd * std::cos(lst[i] - ra), -1.0, 1.0))
                * 180.0 / M_PI);
        // Where it is usable (dark, between the hole and the limit): the distance from the Moon
        // while the Moon is up and the rotation rate, as the planner takes them.
        const double tan_lat = std::tan(site.latitude_deg * M_PI / 180.0);
        float least = 1e9f, most = 0;
        for (int i = 0; i < n; ++i) {
            if (z[i] < 5.0f || z[i] > 80.0f || shape.dark.isEmpty()
                || shape.times[i] < shape.dark.first().begin
                || shape.times[i] > shape.dark.first().end)
                continue;
            if (moon_z[i] <= 90.0f)
                least = std::min(least, float(eraSeps(moon_ra[i], moon_dec[i], ra, dec)));
            const double h = lst[i] - ra;
            const double y = std::sin(h), x = tan_lat * cd - sd * std::cos(h);
            most = std::max(
                most, float(std::fabs((x * std::cos(h) - y * sd * std::sin(h)) / (x * x + y * y))));
        }
        sink += z[n / 2] + least + most;
    }
    sink += float(acc);
    return clock.nsecsElapsed() / 1e6;
}

double planner_night(const QVector<Plan_target> &targets, float &sink)
{
    QElapsedTimer clock;
    clock.start();
    const Plan_night night = plan_night(date, site);
    const QVector<Plan_object> objects = plan_objects(night, targets);
    sink += objects.isEmpty() ? 0.0f : objects.last().z_deg.first();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bool ok = true;

    // 1. Night against the bare loop.
    const QVector<Plan_target> thousand = random_targets(1000);
    const Plan_night shape = plan_night(date, site);
    float sink = 0;
    std::vector<double> bare, planner;
    for (int turn = 0; turn < 21; ++turn) {
        bare.push_back(bare_night(thousand, shape, sink));
        planner.push_back(planner_night(thousand, sink));
    }
    const double b = median(bare), p = median(planner);
    std::printf("night, 1000 objects, %d samples each: planner %.2f ms, bare ERFA loop %.2f ms, "
                "ratio %.2f (target <= 1.5)\n",
        int(shape.times.size()), p, b, p / b);
    ok = ok && p / b <= 1.5;

    // 2. The chart.
    const Plan_night night = plan_night(date, site);
    const QVector<Plan_object> objects = plan_objects(night, thousand);
    ZEB_plan_chart chart;
    chart.layer_budget_ms = 1e9;
    chart.set_data(&night, &objects);
    chart.set_marked(17);
    chart.set_now(night.midnight, true);
    chart.resize(800, 500);
    QImage image(800, 500, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> fresh, kept;
    for (int turn = 0; turn < 21; ++turn) {
        chart.objects_changed();
        QElapsedTimer clock;
        clock.start();
        chart.render(&image);
        fresh.push_back(clock.nsecsElapsed() / 1e6);
        if (!chart.curves_complete())
            std::printf("chart: curves not complete after one painting\n");
        clock.restart();
        chart.render(&image);
        kept.push_back(clock.nsecsElapsed() / 1e6);
    }
    const double f = median(fresh);
    std::printf("chart 800x500, 1000 curves: from scratch %.2f ms, from the kept image %.2f ms "
                "(target < 16 ms)\n",
        f, median(kept));
    ok = ok && f < 16.0;

    // 3. The window with 10,000 objects.
    QList<ZEB_object *> list;
    for (const Plan_target &t : random_targets(10000)) {
        auto *o = new ZEB_object;
        o->set_object(t.name, ra_to_text(t.ra), dec_to_text(t.dec), QStringLiteral("2000.0"));
        o->empty = false;
        list.append(o);
    }
    ZEB_object telescope;
    const List_windows windows = create_windows(&list, &telescope);
    std::unique_ptr<ZEB_list> list_win(windows.list);
    std::unique_ptr<ZEB_sky> sky(windows.sky);
    std::unique_ptr<ZEB_plan> plan_win(create_plan(windows.list, &list));
    ZEB_plan &plan = *plan_win;
    plan.fixed_now = double(QDateTime(date, QTime(18, 0), Qt::UTC).toSecsSinceEpoch());
    // That night as tonight, so that every object's state now is computed as well.
    plan.on_zeb_plan_tonight_btn_clicked();
    plan.resize(1000, 700);
    plan.show();
    app.processEvents();
    double longest = 0;
    QElapsedTimer whole, gap;
    int turns = 0;
    auto run = [&](const char *what, auto start) {
        longest = 0;
        turns = 0;
        start();
        whole.start();
        gap.start();
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, gap.nsecsElapsed() / 1e6);
            gap.restart();
            ++turns;
            if (!plan.busy() && turns > 5)
                app.quit();
        });
        ticker.start(0);
        app.exec();
        std::printf("window, 10000 objects, %s: done in %.0f ms over %d turns, longest stall "
                    "%.1f ms (target < 50 ms)\n",
            what, whole.nsecsElapsed() / 1e6, turns, longest);
        ok = ok && longest < 50.0;
    };
    run("first computation", [&] { plan.list_changed(); });
    run("recomputation", [&] { plan.list_changed(); });
    run("minute's update", [&] { QMetaObject::invokeMethod(&plan, "minute_tick"); });
    qDeleteAll(list);

    // 4. The suggestion at each new position, 1,000 objects.
    QList<ZEB_object *> small;
    for (const Plan_target &t : thousand) {
        auto *o = new ZEB_object;
        o->set_object(t.name, ra_to_text(t.ra), dec_to_text(t.dec), QStringLiteral("2000.0"));
        o->empty = false;
        small.append(o);
    }
    {
        ZEB_object small_telescope;
        const List_windows w = create_windows(&small, &small_telescope);
        std::unique_ptr<ZEB_list> small_list(w.list);
        std::unique_ptr<ZEB_sky> small_sky(w.sky);
        std::unique_ptr<ZEB_plan> small_plan(create_plan(w.list, &small));
        small_plan->fixed_now = plan.fixed_now;
        small_plan->on_zeb_plan_tonight_btn_clicked(); // tonight at that clock: a "now" to weigh
        while (small_plan->busy())
            app.processEvents();
        std::vector<double> next_times;
        for (int turn = 0; turn < 41; ++turn) {
            QElapsedTimer clock;
            clock.start();
            small_plan->set_telescope_position(true, -170.0 + 8.0 * turn, 10.0 + 1.5 * turn);
            next_times.push_back(clock.nsecsElapsed() / 1e6);
        }
        const double t = median(next_times);
        if (small_plan->next_row() < 0)
            std::printf("next object: none suggested, nothing was weighed\n");
        std::printf("next object, 1000 objects, at a new position: %.3f ms, longest %.3f ms "
                    "(target < 5 ms)\n",
            t, *std::max_element(next_times.begin(), next_times.end()));
        ok = ok && *std::max_element(next_times.begin(), next_times.end()) < 5.0;
    }
    qDeleteAll(small);
    // The sums keep the compiler from dropping the loops whose results nothing else reads.
    [[maybe_unused]] static volatile float kept_sink;
    kept_sink = sink;
    std::printf("%s\n", ok ? "all targets met" : "TARGET MISSED");
    return ok ? 0 : 1;
}
