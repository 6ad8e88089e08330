#include "plan/zeb_plan.h"

#include "objects/site.h"
#include "objects/zeb_mark.h"
#include "objects/zeb_object.h"
#include "plan/plan_text.h"
#include "ui_zeb_plan.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

constexpr int row_role = Qt::UserRole; // on the name cell: the entry's row in the list
constexpr int key_role = Qt::UserRole + 1; // the value a column sorts by
constexpr double last = std::numeric_limits<double>::infinity();
constexpr int now_columns = 5;
// Objects computed per call: the precession matrix is made once for each batch.
constexpr int batch = 128;

// A cell that sorts by its key when both have one (times as times, angles as numbers) and by
// its text otherwise.
class Plan_cell : public QTableWidgetItem
{
public:
    bool operator<(const QTableWidgetItem &other) const override
    {
        const QVariant a = data(key_role);
        const QVariant b = other.data(key_role);
        if (a.isValid() && b.isValid())
            return a.toDouble() < b.toDouble();
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

void set_cell(QTableWidgetItem *item, const QString &text, double key)
{
    item->setText(text);
    item->setData(key_role, std::isnan(key) ? last : key);
}

double state_key(const Plan_now &now)
{
    // "What sets first" first: those up by the time they set, then the rest by state and time.
    const double t = std::isnan(now.until) ? 0.0 : now.until;
    const Plan_state group = now.state == Plan_state::up_to_hole ? Plan_state::up : now.state;
    return int(group) * 1e11 + t;
}

} // namespace

ZEB_plan::ZEB_plan(QWidget *parent, QList<ZEB_object *> *obj_list)
    : QFrame(parent)
    , ui(new Ui::ZEB_plan)
    , obj_list(obj_list)
{
    ui->setupUi(this);
    // The field holds the site's civil date, not a local time: in a zone whose clocks go
    // forward at midnight, a date in local time has no midnight and the field fell back to the
    // day before.
    ui->zeb_plan_date_edt->setTimeSpec(Qt::UTC);
    QTableWidget *table = ui->zeb_plan_tbl;
    table->setColumnCount(columns);
    table->setSortingEnabled(false);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSectionResizeMode(QHeaderView::Interactive);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &ZEB_plan::sort_changed);
    set_headers();
    ui->zeb_plan_chart->set_data(&night, &objects);
    ui->zeb_plan_splitter->setSizes({ 380, 320 });

    work_timer = new QTimer(this);
    work_timer->setSingleShot(true);
    work_timer->setInterval(0);
    connect(work_timer, &QTimer::timeout, this, &ZEB_plan::work);

    minute_timer = new QTimer(this);
    minute_timer->setSingleShot(true);
    connect(minute_timer, &QTimer::timeout, this, &ZEB_plan::minute_tick);
    minute_timer->start(60000 - int(QDateTime::currentMSecsSinceEpoch() % 60000));

    {
        // The night is computed once below, not a second time for the field's first date: the
        // sun's path through a night is most of what opening the planner costs.
        const QSignalBlocker quiet(ui->zeb_plan_date_edt);
        ui->zeb_plan_date_edt->setDate(plan_tonight(now_utc(), zeb_site()));
    }
    recompute();
}

ZEB_plan::~ZEB_plan()
{
    delete ui;
}

void ZEB_plan::set_mark(ZEB_mark *shared)
{
    if (mark)
        disconnect(mark, nullptr, this, nullptr);
    mark = shared;
    // The mark every window shows; a pick anywhere moves it.
    if (mark) {
        connect(mark, &ZEB_mark::changed, this, &ZEB_plan::mark_row);
        marked_row = mark->row();
    }
}

void ZEB_plan::retranslate()
{
    ui->retranslateUi(this);
    set_headers();
    ui->zeb_plan_chart->retranslate();
    show_sun_line();
    // The "Now" texts and the epoch tooltips are in the language too.
    if (stage == idle) {
        stage = filling;
        next = 0;
        schedule();
    }
}

void ZEB_plan::set_headers()
{
    ui->zeb_plan_tbl->setHorizontalHeaderLabels(
        { tr("Name"), tr("R.A."), tr("Decl."), tr("Z now"), tr("A now"), tr("Airmass"), tr("HA"),
            tr("Transit"), tr("Z transit"), tr("Usable"), tr("Now") });
}

double ZEB_plan::now_utc() const
{
    return fixed_now >= 0 ? fixed_now : QDateTime::currentMSecsSinceEpoch() / 1000.0;
}

bool ZEB_plan::shows_tonight() const
{
    return night.date == plan_tonight(now_utc(), night.site);
}

bool ZEB_plan::busy() const
{
    return stage != idle;
}

void ZEB_plan::list_changed()
{
    stale = true;
    if (marked_row >= obj_list->size())
        marked_row = -1;
    recompute();
}

void ZEB_plan::mark_row(int row)
{
    marked_row = row;
    show_mark();
}

void ZEB_plan::pick_row(int row)
{
    if (row < 0 || row >= obj_list->size())
        return;
    marked_row = row;
    // The list window keeps the last pick of all three views and decides the hand-over; the
    // mark, which every window follows, moves once with the pick.
    if (mark)
        mark->pick(row);
    show_mark();
}

void ZEB_plan::on_zeb_plan_date_edt_dateChanged(const QDate &date)
{
    if (!setting_date)
        date_follows_tonight = date == plan_tonight(now_utc(), zeb_site());
    recompute();
}

void ZEB_plan::on_zeb_plan_tonight_btn_clicked()
{
    date_follows_tonight = true;
    ui->zeb_plan_date_edt->setDate(plan_tonight(now_utc(), zeb_site()));
}

int ZEB_plan::list_row_of_table_row(int table_row) const
{
    const QTableWidgetItem *item = ui->zeb_plan_tbl->item(table_row, name_col);
    return item ? item->data(row_role).toInt() : -1;
}

void ZEB_plan::on_zeb_plan_tbl_cellClicked(int row, int)
{
    // While the list has changed or the rows are being rewritten, a row may name another entry.
    if (stale || stage == computing || stage == filling)
        return;
    pick_row(list_row_of_table_row(row));
}

void ZEB_plan::on_zeb_plan_tbl_cellDoubleClicked(int row, int column)
{
    // The click before it picked the row; this is the second pick.
    on_zeb_plan_tbl_cellClicked(row, column);
}

void ZEB_plan::on_zeb_plan_chart_picked(int index)
{
    if (stale || index < 0 || index >= objects.size())
        return;
    pick_row(objects[index].row);
}

void ZEB_plan::minute_tick()
{
    minute_timer->start(60000 - int(QDateTime::currentMSecsSinceEpoch() % 60000));
    const QDate tonight = plan_tonight(now_utc(), zeb_site());
    if (date_follows_tonight && ui->zeb_plan_date_edt->date() != tonight) {
        // Local noon has passed: the default night moves on with the clock.
        setting_date = true;
        ui->zeb_plan_date_edt->setDate(tonight);
        setting_date = false;
        return;
    }
    ui->zeb_plan_chart->set_now(now_utc(), shows_tonight());
    if (stage == idle) {
        stage = refreshing;
        next = 0;
        schedule();
    } else {
        now_wanted = true;
    }
}

void ZEB_plan::recompute()
{
    pending_night = plan_night(ui->zeb_plan_date_edt->date(), zeb_site());
    pending_targets = plan_targets(*obj_list);
    pending.clear();
    pending.reserve(pending_targets.size());
    stage = computing;
    next = 0;
    schedule();
}

void ZEB_plan::schedule()
{
    if (!work_timer->isActive())
        work_timer->start();
}

void ZEB_plan::work()
{
    QElapsedTimer clock;
    clock.start();
    QTableWidget *table = ui->zeb_plan_tbl;
    while (stage != idle && clock.nsecsElapsed() < slice_ms * 1e6) {
        if (stage == computing) {
            if (next < pending_targets.size()) {
                const QVector<Plan_object> part
                    = plan_objects(pending_night, pending_targets.mid(next, batch));
                pending += part;
                next += part.size();
                continue;
            }
            night = pending_night;
            targets.swap(pending_targets);
            objects.swap(pending);
            pending_targets.clear();
            pending.clear();
            index_of_row.clear();
            for (int i = 0; i < objects.size(); ++i)
                index_of_row.insert(objects[i].row, i);
            stale = false;
            now_cells.fill(nullptr, objects.size() * now_columns);
            if (table->rowCount() < objects.size())
                table->setRowCount(objects.size());
            ui->zeb_plan_chart->set_now(now_utc(), shows_tonight());
            ui->zeb_plan_chart->objects_changed();
            show_sun_line();
            show_mark();
            stage = filling;
            next = 0;
        } else if (stage == filling) {
            if (next < objects.size()) {
                fill_row(next, next);
                ++next;
                continue;
            }
            if (table->rowCount() > objects.size()) {
                // Rows of a longer list go a batch at a time, from the end.
                const int extra = table->rowCount() - objects.size();
                table->model()->removeRows(
                    table->rowCount() - std::min(extra, 500), std::min(extra, 500));
                continue;
            }
            finish_table();
        } else if (stage == refreshing) {
            if (next < objects.size()) {
                write_now(next);
                ++next;
                continue;
            }
            finish_table();
        }
    }
    if (stage != idle)
        schedule();
}

void ZEB_plan::finish_table()
{
    // Another night has no "now": its columns would only stand empty.
    const bool tonight = shows_tonight();
    for (int c : { int(z_now_col), int(a_now_col), int(airmass_col), int(ha_col), int(now_col) })
        ui->zeb_plan_tbl->setColumnHidden(c, !tonight);
    if (sort_column >= 0)
        ui->zeb_plan_tbl->sortItems(sort_column, sort_order);
    if (stage == filling)
        fit_columns();
    stage = idle;
    show_mark();
    if (now_wanted) {
        now_wanted = false;
        stage = refreshing;
        next = 0;
        schedule();
    }
}

void ZEB_plan::fit_columns()
{
    // The widths from the header and the first rows: the view's own measuring reads every row,
    // which for a long list holds the window up for tens of milliseconds.
    QTableWidget *table = ui->zeb_plan_tbl;
    const QFontMetrics header_fm(table->horizontalHeader()->font());
    const QFontMetrics fm(table->font());
    const int rows = std::min(table->rowCount(), 200);
    for (int c = 0; c < columns; ++c) {
        const QTableWidgetItem *h = table->horizontalHeaderItem(c);
        int w = h ? header_fm.horizontalAdvance(h->text()) + 16 : 0;
        for (int r = 0; r < rows; ++r)
            if (const QTableWidgetItem *item = table->item(r, c))
                w = std::max(w, fm.horizontalAdvance(item->text()) + 10);
        if (table->columnWidth(c) != w)
            table->setColumnWidth(c, w);
    }
}

void ZEB_plan::fill_row(int table_row, int index)
{
    QTableWidget *table = ui->zeb_plan_tbl;
    const Plan_object &o = objects[index];
    const Plan_target &t = targets[index];
    QTableWidgetItem *cells[columns];
    for (int c = 0; c < columns; ++c) {
        cells[c] = table->item(table_row, c);
        if (!cells[c]) {
            cells[c] = new Plan_cell;
            table->setItem(table_row, c, cells[c]);
        }
    }
    const ZEB_site &site = night.site;
    cells[name_col]->setText(o.name);
    cells[name_col]->setData(row_role, o.row);
    cells[name_col]->setToolTip(o.epoch_assumed
            ? tr("The epoch is no plausible year; 2000.0 is taken instead.")
            : QString());
    set_cell(cells[ra_col], t.ra_text, t.ra);
    set_cell(cells[dec_col], t.dec_text, t.dec);
    set_cell(cells[transit_col], plan_clock_text(o.transit, site), o.transit);
    set_cell(cells[z_transit_col], plan_degrees_text(o.z_transit_deg), o.z_transit_deg);
    set_cell(cells[usable_col], plan_intervals_text(o.usable, site),
        o.usable.isEmpty() ? last : o.usable.first().begin);
    const int now_col_of[now_columns] = { z_now_col, a_now_col, airmass_col, ha_col, now_col };
    for (int k = 0; k < now_columns; ++k)
        now_cells[index * now_columns + k] = cells[now_col_of[k]];
    write_now(index);
}

void ZEB_plan::write_now(int index)
{
    QTableWidgetItem *const *cells = now_cells.constData() + index * now_columns;
    if (!cells[0])
        return;
    if (!shows_tonight()) {
        for (int k = 0; k < now_columns; ++k)
            set_cell(cells[k], QString(), last);
        cells[4]->setForeground(QBrush());
        return;
    }
    const double utc = now_utc();
    const Plan_now now = plan_now(night, objects[index], utc);
    set_cell(cells[0], plan_degrees_text(now.z_deg), now.z_deg);
    set_cell(cells[1], plan_degrees_text(now.a_deg), now.a_deg);
    set_cell(cells[2], plan_airmass_text(now.airmass), now.airmass);
    set_cell(cells[3], plan_ha_text(now.ha_hours), now.ha_hours);
    set_cell(cells[4], plan_state_text(now, night.site, utc), state_key(now));
    cells[4]->setForeground(now.leaving ? QBrush(QColor(0xd0, 0x00, 0x00)) : QBrush());
}

void ZEB_plan::sort_changed(int column, Qt::SortOrder order)
{
    sort_column = column;
    sort_order = order;
    if (stage == idle && column >= 0)
        ui->zeb_plan_tbl->sortItems(column, order);
}

void ZEB_plan::show_sun_line()
{
    const ZEB_site &site = night.site;
    ui->zeb_plan_sun_lab->setText(
        tr("Sunset %1, sunrise %2; dark (sun below −12°) %3")
            .arg(plan_clock_text(night.evening[0], site), plan_clock_text(night.morning[0], site),
                plan_intervals_text(night.dark, site)));
}

void ZEB_plan::show_mark()
{
    const int index = stale ? -1 : index_of_row.value(marked_row, -1);
    ui->zeb_plan_chart->set_marked(index);
    QTableWidget *table = ui->zeb_plan_tbl;
    if (index < 0 || stage == computing || stage == filling) {
        if (index < 0)
            table->clearSelection();
        return;
    }
    for (int r = 0; r < table->rowCount(); ++r) {
        if (list_row_of_table_row(r) == marked_row) {
            table->setCurrentCell(r, name_col);
            table->scrollToItem(table->item(r, name_col));
            return;
        }
    }
}
