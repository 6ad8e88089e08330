#include "plan/zeb_plan.h"

#include "objects/mount.h"
#include "objects/site.h"
#include "objects/zeb_mark.h"
#include "objects/zeb_object.h"
#include "plan/plan_text.h"
#include "ui_zeb_plan.h"

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>

#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr int row_role = Qt::UserRole; // on the name column: the entry's row in the list
constexpr int key_role = Qt::UserRole + 1; // the value a column sorts by
constexpr double last = std::numeric_limits<double>::infinity();
// Objects computed per call: the precession matrix is made once for each batch.
constexpr int batch = 128;

double state_key(Plan_state state, double until)
{
    // "What sets first" first: those up by the time they set, then the rest by state and time.
    const double t = std::isnan(until) ? 0.0 : until;
    const Plan_state group = state == Plan_state::up_to_hole ? Plan_state::up : state;
    return int(group) * 1e11 + t;
}

double key_of(double value)
{
    return std::isnan(value) ? last : value;
}

} // namespace

// The table over the planner's computed objects: a row holds no texts of its own, they are
// written when the view asks for them, so that a long list costs the planner its numbers only.
// Rows are the objects in the order the header chose (list order until then).
class Plan_table_model : public QAbstractTableModel
{
public:
    explicit Plan_table_model(ZEB_plan *plan)
        : QAbstractTableModel(plan)
        , plan(*plan)
    { }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : order.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ZEB_plan::columns;
    }

    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        switch (section) {
        case ZEB_plan::name_col:
            return ZEB_plan::tr("Name");
        case ZEB_plan::ra_col:
            return ZEB_plan::tr("R.A.");
        case ZEB_plan::dec_col:
            return ZEB_plan::tr("Decl.");
        case ZEB_plan::z_now_col:
            return ZEB_plan::tr("Z now");
        case ZEB_plan::a_now_col:
            return ZEB_plan::tr("A now");
        case ZEB_plan::airmass_col:
            return ZEB_plan::tr("Airmass");
        case ZEB_plan::ha_col:
            return ZEB_plan::tr("HA");
        case ZEB_plan::transit_col:
            return ZEB_plan::tr("Transit");
        case ZEB_plan::z_transit_col:
            return ZEB_plan::tr("Z transit");
        case ZEB_plan::usable_col:
            return ZEB_plan::tr("Usable");
        case ZEB_plan::now_col:
            return ZEB_plan::tr("Now");
        case ZEB_plan::moon_col:
            return ZEB_plan::tr("Moon");
        case ZEB_plan::rot_col:
            return ZEB_plan::tr("rot.");
        case ZEB_plan::slew_col:
            return ZEB_plan::tr("slew");
        }
        return QVariant();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= order.size())
            return QVariant();
        const int i = order[index.row()];
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole:
            return text(column, i);
        case Qt::ToolTipRole: {
            QStringList tips;
            // An object Send would refuse must not look like one to point at tonight.
            if (!plan.objects[i].sendable)
                tips << ZEB_plan::tr("Not for the telescope as it stands: it takes no epoch "
                                     "\"%1\" (only J2000 and the years 1950 to 2098), so Send "
                                     "refuses this object. Bring it to J2000 first.")
                            .arg(plan.targets[i].epoch_text.simplified());
            if (column == ZEB_plan::name_col && plan.objects[i].epoch_assumed)
                tips << ZEB_plan::tr("The epoch is no plausible year; 2000.0 is taken instead.");
            if (column == ZEB_plan::moon_col)
                tips << ZEB_plan::tr("Distance from the Moon now (while it is up), and in "
                                     "brackets the least while usable and the Moon is up");
            if (column == ZEB_plan::slew_col)
                tips << ZEB_plan::tr("Time to reach it from where the telescope was last reported "
                                     "(from the zenith when it has not reported), with settling");
            if (column == ZEB_plan::rot_col) {
                QString tip = ZEB_plan::tr("Field rotation now, degrees per minute, and in "
                                           "brackets the highest while usable; limit %1")
                                  .arg(plan_rate_text(zeb_mount().rotation_limit));
                if (now_shown(i))
                    tip += QLatin1Char('\n')
                        + ZEB_plan::tr("Parallactic angle now %1°")
                              .arg(plan_degrees_text(plan.nows[i].parallactic_deg));
                tips << tip;
            }
            return tips.isEmpty() ? QVariant() : QVariant(tips.join(QLatin1Char('\n')));
        }
        case Qt::FontRole:
            if (i == plan.next_index) {
                QFont bold = plan.ui->zeb_plan_tbl->font();
                bold.setBold(true);
                return bold;
            }
            return QVariant();
        case Qt::ForegroundRole:
            if (!plan.objects[i].sendable)
                return QBrush(QColor(0x80, 0x80, 0x80));
            if (i == plan.next_index)
                return QBrush(QColor(plan.ui->zeb_plan_chart->next_colour()));
            if (column == ZEB_plan::now_col && plan.nows[i].leaving)
                return QBrush(QColor(0xd0, 0x00, 0x00));
            if (column == ZEB_plan::rot_col && now_shown(i)
                && std::fabs(plan.nows[i].rotation) > zeb_mount().rotation_limit)
                return QBrush(QColor(0xd0, 0x00, 0x00));
            return QVariant();
        case row_role:
            return column == ZEB_plan::name_col ? QVariant(plan.objects[i].row) : QVariant();
        case key_role:
            return column == ZEB_plan::name_col ? QVariant() : QVariant(key(column, i));
        }
        return QVariant();
    }

    // The objects were computed anew: list order, until the header sorts them.
    void reset()
    {
        beginResetModel();
        order.resize(plan.objects.size());
        std::iota(order.begin(), order.end(), 0);
        endResetModel();
    }

    // Every object's texts changed from column `first` on: tonight's state, or all of them in
    // another language.
    void texts_changed(int first)
    {
        if (!order.isEmpty())
            emit dataChanged(index(0, first), index(order.size() - 1, ZEB_plan::columns - 1));
    }

    void names_changed()
    {
        if (!order.isEmpty())
            emit dataChanged(
                index(0, ZEB_plan::name_col), index(order.size() - 1, ZEB_plan::name_col));
    }

    // Stable, from list order: objects of the same key stay in list order.
    void sort_rows(int column, Qt::SortOrder direction)
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QVector<int> before = order;
        std::iota(order.begin(), order.end(), 0);
        const auto sort_by = [&](const auto &less) {
            if (direction == Qt::AscendingOrder)
                std::stable_sort(order.begin(), order.end(), less);
            else
                std::stable_sort(
                    order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
        };
        if (column == ZEB_plan::name_col) {
            sort_by([&](int a, int b) {
                return plan.objects[a].name.compare(plan.objects[b].name, Qt::CaseInsensitive) < 0;
            });
        } else {
            QVector<double> keys(order.size());
            for (int i = 0; i < keys.size(); ++i)
                keys[i] = key(column, i);
            sort_by([&](int a, int b) { return keys[a] < keys[b]; });
        }
        QVector<int> row_of(order.size());
        for (int r = 0; r < order.size(); ++r)
            row_of[order[r]] = r;
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex &p : from)
            to << index(row_of[before[p.row()]], p.column());
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    int index_of_table_row(int row) const
    {
        return row >= 0 && row < order.size() ? order[row] : -1;
    }
    int table_row_of_index(int i) const { return order.indexOf(i); }

private:
    bool now_shown(int i) const { return plan.nows[i].state != Plan_state::none; }

    double key(int column, int i) const
    {
        const Plan_object &o = plan.objects[i];
        const Plan_target &t = plan.targets[i];
        const ZEB_plan::Now &now = plan.nows[i];
        switch (column) {
        case ZEB_plan::ra_col:
            return key_of(t.ra);
        case ZEB_plan::dec_col:
            return key_of(t.dec);
        case ZEB_plan::transit_col:
            return key_of(o.transit);
        case ZEB_plan::z_transit_col:
            return key_of(o.z_transit_deg);
        case ZEB_plan::usable_col:
            return o.usable.isEmpty() ? last : key_of(o.usable.first().begin);
        case ZEB_plan::moon_col: {
            // The distance now while the Moon is up; else the least while usable; nearest first.
            if (now_shown(i) && !std::isnan(now.moon_deg))
                return now.moon_deg;
            double least = last;
            for (float d : o.moon_least)
                if (d < least)
                    least = d;
            return least;
        }
        case ZEB_plan::rot_col: {
            if (now_shown(i))
                return std::fabs(now.rotation);
            double most = last;
            for (float r : o.rotation_most)
                most = std::isinf(most) ? r : std::max(most, double(r));
            return most;
        }
        }
        if (!now_shown(i))
            return last;
        switch (column) {
        case ZEB_plan::slew_col:
            return key_of(now.slew_s);
        case ZEB_plan::z_now_col:
            return key_of(now.z_deg);
        case ZEB_plan::a_now_col:
            return key_of(now.a_deg);
        case ZEB_plan::airmass_col:
            return key_of(now.airmass);
        case ZEB_plan::ha_col:
            return key_of(now.ha_hours);
        case ZEB_plan::now_col:
            return state_key(now.state, now.until);
        }
        return last;
    }

    QString text(int column, int i) const
    {
        const Plan_object &o = plan.objects[i];
        const Plan_target &t = plan.targets[i];
        const ZEB_site &site = plan.night.site;
        switch (column) {
        case ZEB_plan::name_col: {
            // The number its curve carries where the chart had no room for the name.
            const int number = plan.ui->zeb_plan_chart->curve_number(i);
            return number > 0 ? QStringLiteral("%1 \u00b7 ").arg(number) + o.name : o.name;
        }
        case ZEB_plan::ra_col:
            return t.ra_text;
        case ZEB_plan::dec_col:
            return t.dec_text;
        case ZEB_plan::transit_col:
            return plan_clock_text(o.transit, site);
        case ZEB_plan::z_transit_col:
            return plan_degrees_text(o.z_transit_deg);
        case ZEB_plan::usable_col:
            return plan_intervals_text(o.usable, site);
        case ZEB_plan::moon_col:
            return plan_moon_text(now_shown(i) ? plan.nows[i].moon_deg : NAN, o.moon_least);
        case ZEB_plan::rot_col:
            return plan_rotation_text(now_shown(i) ? plan.nows[i].rotation : NAN, o.rotation_most);
        }
        if (!now_shown(i))
            return QString();
        const ZEB_plan::Now &now = plan.nows[i];
        switch (column) {
        case ZEB_plan::z_now_col:
            return plan_degrees_text(now.z_deg);
        case ZEB_plan::a_now_col:
            return plan_degrees_text(now.a_deg);
        case ZEB_plan::airmass_col:
            return plan_airmass_text(now.airmass);
        case ZEB_plan::ha_col:
            return plan_ha_text(now.ha_hours);
        case ZEB_plan::slew_col: {
            if (std::isnan(now.slew_s))
                return QStringLiteral("\u2014");
            const QString t = plan_slew_text(now.slew_s);
            // The suggestion, in bold and in its colour as well, so that it reads without colour.
            return i == plan.next_index ? QStringLiteral("\u25b6 ") + t : t;
        }
        case ZEB_plan::now_col: {
            Plan_now state;
            state.state = now.state;
            state.until = now.until;
            const QString text = plan_state_text(state, site, plan.now_at);
            if (plan.objects[i].sendable)
                return text;
            // Said in the row itself, not only in its tooltip.
            const QString refused
                = ZEB_plan::tr("epoch %1: not sent").arg(plan.targets[i].epoch_text.simplified());
            return text.isEmpty() ? refused : refused + QStringLiteral("; ") + text;
        }
        }
        return QString();
    }

    const ZEB_plan &plan;
    QVector<int> order; // table row -> index into the objects
};

ZEB_plan::ZEB_plan(QWidget *parent, QList<ZEB_object *> *obj_list)
    : QFrame(parent)
    , ui(new Ui::ZEB_plan)
    , obj_list(obj_list)
    , own_mark(obj_list)
    , mark(&own_mark)
{
    ui->setupUi(this);
    set_mark(nullptr);
    // The field holds the site's civil date, not a local time: in a zone whose clocks go
    // forward at midnight, a date in local time has no midnight and the field fell back to the
    // day before.
    ui->zeb_plan_date_edt->setTimeSpec(Qt::UTC);
    QTableView *table = ui->zeb_plan_tbl;
    model = new Plan_table_model(this);
    table->setModel(model);
    table->setSortingEnabled(false);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSectionResizeMode(QHeaderView::Interactive);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &ZEB_plan::sort_changed);
    // N marks the suggested next object, wherever the focus is in this window.
    auto *next_key = new QShortcut(QKeySequence(Qt::Key_N), this);
    next_key->setContext(Qt::WindowShortcut);
    connect(next_key, &QShortcut::activated, this, &ZEB_plan::mark_next);
    ui->zeb_plan_chart->set_data(&night, &objects);
    connect(ui->zeb_plan_chart, &ZEB_plan_chart::numbers_changed, this, [this] {
        model->names_changed();
        if (stage == idle)
            fit_columns();
        else
            refit_names = true;
    });
    // "Now" right after the name, so that it stays in sight on a narrow screen.
    header->moveSection(now_col, name_col + 1);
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
    disconnect(mark, nullptr, this, nullptr);
    mark = shared ? shared : &own_mark;
    // The mark every window shows; a pick anywhere moves it.
    connect(mark, &ZEB_mark::changed, this, &ZEB_plan::mark_row);
}

int ZEB_plan::marked_row() const
{
    return mark->row();
}

void ZEB_plan::retranslate()
{
    ui->retranslateUi(this);
    emit model->headerDataChanged(Qt::Horizontal, 0, columns - 1);
    ui->zeb_plan_chart->retranslate();
    show_sun_line();
    // The table's texts, the "Now" states and the epoch tooltips among them, are written when
    // the view asks for them: the language needs no new computation, only columns that fit it.
    if (stage == idle) {
        model->texts_changed(0);
        fit_columns();
    }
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
    recompute();
}

void ZEB_plan::mark_row(int)
{
    show_mark();
}

void ZEB_plan::pick_row(int row)
{
    if (row < 0 || row >= obj_list->size())
        return;
    // The list window keeps the last pick of all three views and decides the hand-over; the
    // mark, which every window follows, moves once with the pick. A planner without one marks
    // the object itself.
    if (mark == &own_mark)
        mark->set_row(row);
    else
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
    const int index = model->index_of_table_row(table_row);
    return index < 0 ? -1 : objects[index].row;
}

void ZEB_plan::on_zeb_plan_tbl_clicked(const QModelIndex &index)
{
    // While the list has changed or the rows are being rewritten, a row may name another entry.
    if (stale || stage == computing || stage == filling || !index.isValid())
        return;
    pick_row(list_row_of_table_row(index.row()));
}

void ZEB_plan::on_zeb_plan_tbl_doubleClicked(const QModelIndex &index)
{
    // The click before it picked the row; this is the second pick.
    on_zeb_plan_tbl_clicked(index);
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
            pending_targets.squeeze();
            pending.clear();
            pending.squeeze();
            index_of_row.clear();
            for (int i = 0; i < objects.size(); ++i)
                index_of_row.insert(objects[i].row, i);
            stale = false;
            nows.assign(size_t(objects.size()), Now());
            next_index = -1;
            ui->zeb_plan_chart->set_next(-1);
            nows.shrink_to_fit();
            model->reset();
            ui->zeb_plan_chart->set_now(now_utc(), shows_tonight());
            ui->zeb_plan_chart->objects_changed();
            show_sun_line();
            show_mark();
            stage = filling;
            next = 0;
        } else if (stage == filling || stage == refreshing) {
            if (next == 0) {
                now_at = now_utc();
                sky_now = plan_sky_now(night.site, now_at);
            }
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
    for (int c : { int(z_now_col), int(a_now_col), int(airmass_col), int(ha_col), int(now_col),
             int(slew_col) })
        ui->zeb_plan_tbl->setColumnHidden(c, !tonight);
    update_next();
    model->texts_changed(z_now_col);
    if (sort_column >= 0)
        model->sort_rows(sort_column, sort_order);
    if (stage == filling || refit_names)
        fit_columns();
    refit_names = false;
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
    // which for a long list holds the window up for tens of milliseconds. Each column gets what
    // its texts need and no more, so that all of them fit the window's width in either language.
    QTableView *table = ui->zeb_plan_tbl;
    QHeaderView *header = table->horizontalHeader();
    // In bold, as the header draws its sections while a row is selected.
    QFont header_font = header->font();
    header_font.setBold(true);
    const QFontMetrics header_fm(header_font);
    const int header_pad
        = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.font = table->font();
    option.fontMetrics = table->fontMetrics();
    QAbstractItemDelegate *delegate = table->itemDelegate();
    const int rows = std::min(model->rowCount(), 200);
    for (int c = 0; c < columns; ++c) {
        int w = header_fm.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString())
            + header_pad;
        for (int r = 0; r < rows; ++r)
            w = std::max(w, delegate->sizeHint(option, model->index(r, c)).width() + 2);
        if (table->columnWidth(c) != w)
            table->setColumnWidth(c, w);
    }
}

void ZEB_plan::write_now(int index)
{
    Now cell;
    if (shows_tonight()) {
        const Plan_now now = plan_now(night, objects[index], sky_now);
        cell.z_deg = float(now.z_deg);
        cell.a_deg = float(now.a_deg);
        cell.airmass = float(now.airmass);
        cell.ha_hours = float(now.ha_hours);
        cell.until = now.until;
        cell.state = now.state;
        cell.leaving = now.leaving;
        cell.moon_deg = float(now.moon_deg);
        cell.parallactic_deg = float(now.parallactic_deg);
        cell.rotation = float(now.rotation);
    }
    nows[size_t(index)] = cell;
}

void ZEB_plan::sort_changed(int column, Qt::SortOrder order)
{
    sort_column = column;
    sort_order = order;
    if (stage == idle && column >= 0) {
        model->sort_rows(column, order);
        show_mark();
    }
}

void ZEB_plan::show_sun_line()
{
    const ZEB_site &site = night.site;
    ui->zeb_plan_sun_lab->setText(
        tr("Sunset %1, sunrise %2; dark (sun below −12°) %3")
            .arg(plan_clock_text(night.evening[0], site), plan_clock_text(night.morning[0], site),
                plan_intervals_text(night.dark, site))
        + QStringLiteral("; ")
        + tr("Moon rises %1, sets %2, %3% lit")
              .arg(plan_clock_text(night.moon_rise, site), plan_clock_text(night.moon_set, site),
                  QString::number(std::lround(night.moon_illuminated * 100))));
}

void ZEB_plan::set_telescope_position(bool known, double a_deg, double z_deg)
{
    slew_from = Plan_slew_start { known, a_deg, z_deg };
    if (stage != idle)
        return; // the table's refresh ends with it
    update_next();
    model->texts_changed(slew_col);
    if (sort_column == slew_col)
        model->sort_rows(sort_column, sort_order);
}

void ZEB_plan::update_next()
{
    // From the objects' places at the table's minute: a minute moves none by more than a
    // quarter of a degree, a quarter of a second of slew.
    const ZEB_mount &mount = zeb_mount();
    const bool tonight = shows_tonight() && nows.size() == size_t(objects.size());
    QVector<Plan_next_input> inputs(tonight ? objects.size() : 0);
    for (int i = 0; i < inputs.size(); ++i) {
        Now &now = nows[size_t(i)];
        now.slew_s = float(plan_slew_seconds(slew_from, now.a_deg, now.z_deg, mount));
        Plan_next_input &in = inputs[i];
        // Never one that Send would refuse.
        in.usable_long_enough
            = objects[i].sendable && plan_usable_for(objects[i], now_at, mount.next_minutes * 60.0);
        in.until
            = now.state == Plan_state::up || now.state == Plan_state::up_to_hole ? now.until : NAN;
        in.slew_s = now.slew_s;
    }
    next_index = plan_next_choice(inputs);
    ui->zeb_plan_chart->set_next(next_index);
}

int ZEB_plan::next_row() const
{
    return next_index >= 0 && next_index < objects.size() && !stale ? objects[next_index].row : -1;
}

void ZEB_plan::mark_next()
{
    const int row = next_row();
    // A pick of the row marked already would be the second pick, which hands the object over.
    if (row < 0 || row == marked_row())
        return;
    pick_row(row);
}

void ZEB_plan::show_mark()
{
    const int index = stale ? -1 : index_of_row.value(marked_row(), -1);
    ui->zeb_plan_chart->set_marked(index);
    QTableView *table = ui->zeb_plan_tbl;
    if (index < 0 || stage == computing || stage == filling) {
        if (index < 0)
            table->clearSelection();
        return;
    }
    const int r = model->table_row_of_index(index);
    if (r >= 0) {
        table->setCurrentIndex(model->index(r, name_col));
        table->scrollTo(model->index(r, name_col));
    }
}
