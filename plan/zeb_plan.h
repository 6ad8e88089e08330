#pragma once

#include "objects/zeb_mark.h"
#include "plan/plan_next.h"
#include "plan/plan_night.h"

#include <QDate>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QVector>

#include <vector>

class QModelIndex;
class Plan_table_model;
class QTimer;
class ZEB_object;

namespace Ui {
class ZEB_plan;
}

// The night planner: where every listed object stands now and through the night, in a chart
// and a table. It works on value copies of the list, computed and shown a slice at a time so
// that a long list never holds the window up; picks go through the shared mark to the list
// window, as the sky map's do, so that one rule decides when an object is handed to the main
// window.
class ZEB_plan : public QFrame
{
    Q_OBJECT

public:
    ZEB_plan(QWidget *parent, QList<ZEB_object *> *obj_list);
    ~ZEB_plan() override;

    // The shared mark: the planner shows the object it marks and hands its picks to it.
    void set_mark(ZEB_mark *mark);
    void retranslate();

    // After every change of the list (the list window's list_changed()).
    void list_changed();
    // The shared mark moved (a pick here, in the list or on the map, or rows moved under it).
    void mark_row(int row);

    // A pick here: the list row and the sky mark follow; the second pick of the same object
    // hands it over.
    void pick_row(int row);

    bool busy() const;

    // Where the telescope was last reported (known false: no report, the slews start from the
    // zenith). Slews and the "Next" suggestion follow at once.
    void set_telescope_position(bool known, double a_deg, double z_deg);
    // The list row of the suggested next object, -1 for none.
    int next_row() const;
    // Marks the suggested object in the list (and so here and on the map); sends nothing, and
    // never hands it to the form.
    void mark_next();

public slots:
    void on_zeb_plan_date_edt_dateChanged(const QDate &date);
    void on_zeb_plan_tonight_btn_clicked();
    void on_zeb_plan_tbl_clicked(const QModelIndex &index);
    void on_zeb_plan_tbl_doubleClicked(const QModelIndex &index);
    void on_zeb_plan_chart_picked(int index);

private slots:
    void minute_tick();
    void work();
    void sort_changed(int column, Qt::SortOrder order);

private:
    enum Stage { idle, computing, filling, refreshing };
    enum Column {
        name_col,
        ra_col,
        dec_col,
        z_now_col,
        a_now_col,
        airmass_col,
        ha_col,
        transit_col,
        z_transit_col,
        usable_col,
        now_col,
        moon_col,
        rot_col,
        slew_col,
        columns
    };

    double now_utc() const;
    bool shows_tonight() const;
    void recompute();
    void schedule();
    void write_now(int index);
    void finish_table();
    void fit_columns();
    void show_sun_line();
    void show_mark();
    void update_next();
    int list_row_of_table_row(int table_row) const;

    Ui::ZEB_plan *ui;
    QList<ZEB_object *> *obj_list;
    // The mark this window shows: the list's, once shared, else one of its own.
    ZEB_mark own_mark;
    ZEB_mark *mark;
    int marked_row() const;

    Plan_night night;
    QVector<Plan_target> targets; // what the chart and the table show
    QVector<Plan_object> objects;
    QHash<int, int> index_of_row; // list row -> index into objects
    Plan_night pending_night;
    QVector<Plan_target> pending_targets;
    QVector<Plan_object> pending;
    Stage stage = idle;
    int next = 0; // the next target, table row or object of the stage
    bool stale = false; // the list changed since what is shown was computed
    bool now_wanted = false; // a minute passed while the stage ran
    bool refit_names = false; // the chart numbered curves while the stage ran
    int sort_column = -1; // -1: list order
    Qt::SortOrder sort_order = Qt::AscendingOrder;
    // Tonight's state of each object, in the compact form the table sorts and writes from.
    struct Now
    {
        float z_deg = 0;
        float a_deg = 0;
        float airmass = 0;
        float ha_hours = 0;
        double until = 0;
        Plan_state state = Plan_state::none;
        bool leaving = false;
        float moon_deg = NAN; // NaN while the Moon is down
        float parallactic_deg = 0;
        float rotation = 0; // degrees per minute, signed
        float slew_s = NAN; // from where the telescope stands; NaN: out of reach
    };
    std::vector<Now> nows; // one per object
    double now_at = 0; // the moment the nows are for
    Plan_sky_now sky_now; // the sidereal time and the Moon at now_at
    Plan_slew_start slew_from; // the telescope's reported position, or the zenith
    int next_index = -1; // the suggested next object, index into objects
    Plan_table_model *model;
    QTimer *minute_timer;
    QTimer *work_timer;
    bool date_follows_tonight = true;
    bool setting_date = false;

    friend class ZEB_test_probe;
    friend class Plan_table_model;

public:
    // Tests and the benchmark set the clock (UTC seconds) and the slice length.
    double fixed_now = -1;
    double slice_ms = 8.0;
};
