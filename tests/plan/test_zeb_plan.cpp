// The planner window inside the real main window: picks in the planner reach the list row, the
// sky mark and, on the second pick, the form; picks in the list and on the map reach the
// planner; the list's changes, the date and the language reach it too.
#include "app/zeb_obj_list.h"
#include "list/zeb_list.h"
#include "look/night_palette.h"
#include "objects/mount.h"
#include "objects/site.h"
#include "objects/zeb_mark.h"
#include "objects/zeb_object.h"
#include "plan/plan_night.h"
#include "plan/plan_text.h"
#include "plan/zeb_plan.h"
#include "plan/zeb_plan_chart.h"
#include "sky/zeb_sky.h"
#include "telescope/query.h"
#include "tests/common/test_probe.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <memory>

using Probe = ZEB_test_probe;

namespace {

template <typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

// What the toolkit delivers for a double click: press, release, double click, release.
void double_click(QWidget *w, const QPoint &p)
{
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
             QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease }) {
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, w->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
}

// The main window with a list of three objects after a comment, the planner shown for a
// December night at 21:00 site time.
struct Session
{
    QTemporaryDir dir;
    std::unique_ptr<ZEB_Obj_List> main { new ZEB_Obj_List };
    ZEB_list *list = Probe::list(*main);
    ZEB_sky *sky = Probe::sky(*main);
    ZEB_plan *plan = Probe::plan(*main);
    QTableView *table = child<QTableView>(plan, "zeb_plan_tbl");
    ZEB_plan_chart *chart = child<ZEB_plan_chart>(plan, "zeb_plan_chart");
    QListWidget *rows = child<QListWidget>(list, "zeb_obj_lst");
    QLineEdit *form_name = child<QLineEdit>(main.get(), "zeb_obj_edt");

    Session()
    {
        // 2026-12-21 18:00 UTC, 21:00 at the site.
        plan->fixed_now
            = double(QDateTime(QDate(2026, 12, 21), QTime(18, 0), Qt::UTC).toSecsSinceEpoch());
        child<QPushButton>(plan, "zeb_plan_tonight_btn")->click();
        main->show();
        plan->show();
        plan->resize(1000, 700);
    }
    bool read(const QStringList &lines)
    {
        QFile file(dir.filePath(QStringLiteral("plan.lst")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        file.close();
        return list->append_file(file.fileName());
    }
    bool read_three()
    {
        return read({ QStringLiteral("# three objects"),
            QStringLiteral(" 04 00 00.00 : +20 00 00.0 ; 2000.0 # High"),
            QStringLiteral(" 04 00 00.00 : -10 00 00.0 ; 2000.0 # Low"),
            QStringLiteral(" 10 00 00.00 : +60 00 00.0 ; 2000.0 # North") });
    }
    int rows_shown() const { return table->model()->rowCount(); }
    QVariant cell(int table_row, int column, int role = Qt::DisplayRole) const
    {
        return table->model()->index(table_row, column).data(role);
    }
    QString text(int table_row, int column) const { return cell(table_row, column).toString(); }
    int table_row_of(int list_row) const
    {
        for (int r = 0; r < rows_shown(); ++r)
            if (cell(r, 0, Qt::UserRole).toInt() == list_row)
                return r;
        return -1;
    }
    QPoint cell_centre(int list_row) const
    {
        return table->visualRect(table->model()->index(table_row_of(list_row), 0)).center();
    }
    int chart_marked_row() const
    {
        const int i = chart->marked();
        return i < 0 ? -1 : Probe::objects(*plan)[i].row;
    }
    // A point on the object's curve at its highest sample.
    QPoint on_curve(int list_row) const
    {
        const Plan_night &night = Probe::night(*plan);
        for (const Plan_object &o : Probe::objects(*plan)) {
            if (o.row != list_row)
                continue;
            const int i = int(std::min_element(o.z_deg.begin(), o.z_deg.end()) - o.z_deg.begin());
            const Plan_chart_frame f = chart->frame();
            return QPointF(f.x_of(night.times[i]), f.y_of(o.z_deg[i])).toPoint();
        }
        return QPoint(-1, -1);
    }
};

} // namespace

class TestZebPlan : public QObject
{
    Q_OBJECT

private slots:
    // The files beside this program carry the application's name, not the test's.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("zeb_obj_list")); }
    void dates_are_the_sites_whatever_the_zone_data();
    void dates_are_the_sites_whatever_the_zone();
    void pick_in_table_data();
    void pick_in_table();
    void pick_on_chart();
    void pick_in_list_marks_here();
    void pick_on_map_marks_here();
    void every_pick_moves_the_mark_once_data();
    void every_pick_moves_the_mark_once();
    void list_changes_follow();
    void other_night_has_no_now();
    void language_switch();
    void language_switch_refits_the_table();
    void table_fits_at_default_size_data();
    void table_fits_at_default_size();
    void window_menu_toggles();
    void made_when_first_opened();
    void implausible_epoch_is_told();
    void next_object_is_suggested_and_marked();
    void now_column_in_sight_on_a_small_screen();
    void every_curve_named_or_numbered();
    void epoch_the_telescope_refuses_is_told_data();
    void epoch_the_telescope_refuses_is_told();
    void minute_moves_now();
    void header_sorts();
    void night_colours_reach_the_chart();
    void chart_in_slices_as_in_one();
};

void TestZebPlan::pick_in_table_data()
{
    QTest::addColumn<bool>("by_double_click");
    QTest::newRow("two clicks") << false;
    QTest::newRow("double click") << true;
}

void TestZebPlan::pick_in_table()
{
    QFETCH(bool, by_double_click);
    Session s;
    QVERIFY(s.read_three());
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(s.rows_shown(), 3); // the comment has no row
    QVERIFY(QTest::qWaitForWindowExposed(s.plan));

    QTest::mouseClick(s.table->viewport(), Qt::LeftButton, {}, s.cell_centre(2));
    QCOMPARE(s.rows->currentRow(), 2);
    QCOMPARE(Probe::marked_row(*s.sky), 2);
    QCOMPARE(s.chart_marked_row(), 2);
    QCOMPARE(s.form_name->text(), QString()); // a first pick only marks

    if (by_double_click) {
        // A fresh object: the click within the double click marks, the double click hands over.
        double_click(s.table->viewport(), s.cell_centre(3));
        QCOMPARE(s.form_name->text(), QStringLiteral("North"));
        QCOMPARE(s.rows->currentRow(), 3);
        QCOMPARE(Probe::marked_row(*s.sky), 3);
    } else {
        QTest::mouseClick(s.table->viewport(), Qt::LeftButton, {}, s.cell_centre(2));
        QCOMPARE(s.form_name->text(), QStringLiteral("Low"));
    }
}

void TestZebPlan::pick_on_chart()
{
    Session s;
    QVERIFY(s.read_three());
    QTRY_VERIFY(!s.plan->busy());
    QVERIFY(QTest::qWaitForWindowExposed(s.plan));

    const QPoint p = s.on_curve(1);
    QCOMPARE(s.chart->pick(p), 0);
    // Resting on the curve names its object.
    QMouseEvent move(
        QEvent::MouseMove, p, s.chart->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(s.chart, &move);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("High"));
    QTest::mouseClick(s.chart, Qt::LeftButton, {}, p);
    QCOMPARE(s.rows->currentRow(), 1);
    QCOMPARE(Probe::marked_row(*s.sky), 1);
    QCOMPARE(s.chart_marked_row(), 1);
    QCOMPARE(s.table->currentIndex().row(), s.table_row_of(1));
    QCOMPARE(s.form_name->text(), QString());

    QTest::mouseClick(s.chart, Qt::LeftButton, {}, p);
    QCOMPARE(s.form_name->text(), QStringLiteral("High"));

    // Far from every curve: nothing changes.
    QTest::mouseClick(s.chart, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(s.chart_marked_row(), 1);
    QCOMPARE(s.rows->currentRow(), 1);

    double_click(s.chart, s.on_curve(3));
    QCOMPARE(s.form_name->text(), QStringLiteral("North"));
    QCOMPARE(Probe::marked_row(*s.sky), 3);
}

void TestZebPlan::pick_in_list_marks_here()
{
    Session s;
    QVERIFY(s.read_three());
    QTRY_VERIFY(!s.plan->busy());
    QVERIFY(QTest::qWaitForWindowExposed(s.list));

    QTest::mouseClick(
        s.rows->viewport(), Qt::LeftButton, {}, s.rows->visualItemRect(s.rows->item(3)).center());
    QCOMPARE(s.chart_marked_row(), 3);
    QCOMPARE(s.table->currentIndex().row(), s.table_row_of(3));
    // The comment row marks nothing here.
    QTest::mouseClick(
        s.rows->viewport(), Qt::LeftButton, {}, s.rows->visualItemRect(s.rows->item(0)).center());
    QCOMPARE(s.chart_marked_row(), 3);
    // A pick here after the list's click on the same row is its second pick.
    QTest::mouseClick(
        s.rows->viewport(), Qt::LeftButton, {}, s.rows->visualItemRect(s.rows->item(2)).center());
    QCOMPARE(s.chart_marked_row(), 2);
    QTest::mouseClick(s.table->viewport(), Qt::LeftButton, {}, s.cell_centre(2));
    QCOMPARE(s.form_name->text(), QStringLiteral("Low"));
}

void TestZebPlan::pick_on_map_marks_here()
{
    Session s;
    // On the meridian, 30 degrees from the zenith, at the sidereal time the map is given.
    const double dec = std::asin(0.6902957888) * 180.0 / M_PI - 30.0;
    const QString dec_text = dec_to_text(dec * 3600.0).replace(QLatin1Char(':'), QLatin1Char(' '));
    QVERIFY(s.read({ QStringLiteral("# on the map"),
        QStringLiteral(" 04 00 00.00 : %1 ; 2000.0 # Meridian").arg(dec_text),
        QStringLiteral(" 10 00 00.00 : +60 00 00.0 ; 2000.0 # North") }));
    QTRY_VERIFY(!s.plan->busy());
    QVERIFY(QTest::qWaitForWindowExposed(s.sky));
    sidereal_time = 4 * 3600.0;
    s.sky->repaint();
    const ZEB_object *rec = Probe::records(*s.main)->at(1);
    QVERIFY(rec->sky_x > 0 && rec->sky_y > 0);

    QTest::mouseClick(s.sky, Qt::LeftButton, {}, QPoint(rec->sky_x, rec->sky_y));
    QCOMPARE(Probe::marked_row(*s.sky), 1);
    QCOMPARE(s.rows->currentRow(), 1);
    QCOMPARE(s.chart_marked_row(), 1);
    QCOMPARE(s.table->currentIndex().row(), s.table_row_of(1));
    QCOMPARE(s.form_name->text(), QString());
    // The map's second pick is the planner's too: one rule, kept by the list window.
    QTest::mouseClick(s.table->viewport(), Qt::LeftButton, {}, s.cell_centre(1));
    QCOMPARE(s.form_name->text(), QStringLiteral("Meridian"));
}

void TestZebPlan::every_pick_moves_the_mark_once_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("list") << QStringLiteral("list");
    QTest::newRow("map") << QStringLiteral("map");
    QTest::newRow("planner's table") << QStringLiteral("table");
    QTest::newRow("planner's chart") << QStringLiteral("chart");
}

// Every window that shows the mark repaints on each changed(): a pick that moved it twice would
// draw every window twice and show a half-made state between the two.
void TestZebPlan::every_pick_moves_the_mark_once()
{
    QFETCH(QString, where);
    Session s;
    const double dec = std::asin(0.6902957888) * 180.0 / M_PI - 30.0;
    const QString dec_text = dec_to_text(dec * 3600.0).replace(QLatin1Char(':'), QLatin1Char(' '));
    QVERIFY(s.read({ QStringLiteral("# on the map"),
        QStringLiteral(" 04 00 00.00 : %1 ; 2000.0 # Meridian").arg(dec_text),
        QStringLiteral(" 10 00 00.00 : +60 00 00.0 ; 2000.0 # North") }));
    QTRY_VERIFY(!s.plan->busy());
    QVERIFY(QTest::qWaitForWindowExposed(s.sky));
    QVERIFY(QTest::qWaitForWindowExposed(s.plan));
    sidereal_time = 4 * 3600.0;
    s.sky->repaint();
    const ZEB_object *rec = Probe::records(*s.main)->at(1);
    QVERIFY(rec->sky_x > 0 && rec->sky_y > 0);

    QSignalSpy changed(s.list->mark(), &ZEB_mark::changed);
    for (int pick = 1; pick <= 2; ++pick) {
        if (where == QLatin1String("list"))
            QTest::mouseClick(s.rows->viewport(), Qt::LeftButton, {},
                s.rows->visualItemRect(s.rows->item(1)).center());
        else if (where == QLatin1String("map"))
            QTest::mouseClick(s.sky, Qt::LeftButton, {}, QPoint(rec->sky_x, rec->sky_y));
        else if (where == QLatin1String("table"))
            QTest::mouseClick(s.table->viewport(), Qt::LeftButton, {}, s.cell_centre(1));
        else
            QTest::mouseClick(s.chart, Qt::LeftButton, {}, s.on_curve(1));
        QCOMPARE(changed.count(), pick);
        QCOMPARE(changed.last().at(0).toInt(), 1);
        QCOMPARE(s.list->mark()->row(), 1);
    }
    // The second pick handed the object over, and still moved the mark only once.
    QCOMPARE(s.form_name->text(), QStringLiteral("Meridian"));
}

void TestZebPlan::list_changes_follow()
{
    Session s;
    QVERIFY(s.read_three());
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(s.rows_shown(), 3);

    s.list->insert_entry(1, QStringLiteral("Added"), QStringLiteral("05:00:00"),
        QStringLiteral("+30:00:00"), QStringLiteral("2000.0"));
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(s.rows_shown(), 4);
    QCOMPARE(s.text(s.table_row_of(1), 0), QStringLiteral("Added"));
    QCOMPARE(s.text(s.table_row_of(4), 0), QStringLiteral("North"));

    s.list->remove_entry(1);
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(s.rows_shown(), 3);
    QCOMPARE(s.text(s.table_row_of(3), 0), QStringLiteral("North"));

    s.list->insert_comment(0, QStringLiteral("only a comment"));
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(s.rows_shown(), 3);

    s.list->clear_list(); // without the question about unsaved edits
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(s.rows_shown(), 0);
    QCOMPARE(s.chart->marked(), -1);
}

void TestZebPlan::other_night_has_no_now()
{
    Session s;
    QVERIFY(s.read_three());
    QTRY_VERIFY(!s.plan->busy());
    auto *date = child<QDateEdit>(s.plan, "zeb_plan_date_edt");
    QCOMPARE(date->date(), QDate(2026, 12, 21));
    const int now_col = 10;
    const int z_now_col = 3;
    QVERIFY(!s.table->isColumnHidden(now_col));
    QVERIFY(!s.text(0, z_now_col).isEmpty());
    const QString transit = s.text(0, 7);

    date->setDate(QDate(2027, 6, 21));
    QTRY_VERIFY(!s.plan->busy());
    QVERIFY(s.table->isColumnHidden(now_col));
    QVERIFY(s.table->isColumnHidden(z_now_col));
    QVERIFY(s.text(0, 7) != transit); // another night, another transit

    child<QPushButton>(s.plan, "zeb_plan_tonight_btn")->click();
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(date->date(), QDate(2026, 12, 21));
    QVERIFY(!s.table->isColumnHidden(now_col));
}

void TestZebPlan::language_switch()
{
    Session s;
    QVERIFY(s.read_three());
    QTRY_VERIFY(!s.plan->busy());
    QAction *nat = child<QAction>(s.main.get(), "actionNatLang");
    nat->trigger();
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(s.plan->windowTitle(), QStringLiteral("План ZEB"));
    QCOMPARE(s.table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Имя"));
    QCOMPARE(child<QAction>(s.main.get(), "actionZEB_Plan")->text(), QStringLiteral("&План ZEB"));
    nat->trigger();
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(s.plan->windowTitle(), QStringLiteral("ZEB Plan"));
    QCOMPARE(s.table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(child<QAction>(s.main.get(), "actionZEB_Plan")->text(), QStringLiteral("ZEB &Plan"));
}

// A switch of language while the planner rests: the table's texts come in the new language and
// its columns fit them, without computing the night again.
void TestZebPlan::language_switch_refits_the_table()
{
    Session s;
    QVERIFY(s.read_three());
    QTRY_VERIFY(!s.plan->busy());
    const QString english = s.text(0, 10);
    QVERIFY(!english.isEmpty());
    child<QAction>(s.main.get(), "actionNatLang")->trigger();
    QVERIFY(!s.plan->busy());
    QVERIFY(s.text(0, 10) != english);
    QFont header_font = s.table->horizontalHeader()->font();
    header_font.setBold(true);
    const QFontMetrics header_fm(header_font);
    const QFontMetrics fm(s.table->font());
    QAbstractItemModel *model = s.table->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        const int width = s.table->columnWidth(c);
        const QString header = model->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(header_fm.horizontalAdvance(header) + 6 <= width, qPrintable(header));
        for (int r = 0; r < s.rows_shown(); ++r)
            QVERIFY2(fm.horizontalAdvance(s.text(r, c)) + 6 <= width, qPrintable(s.text(r, c)));
    }
}

void TestZebPlan::table_fits_at_default_size_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

// At the window's own size every text of the table shows whole, without the scroll bar: the
// longest states ("up, in the zenith hole at …") included.
void TestZebPlan::table_fits_at_default_size()
{
    QFETCH(bool, russian);
    Session s;
    QStringList lines;
    for (int h = 0; h < 24; h += 2)
        lines << QStringLiteral(" %1 00 00.00 : +43 30 00.0 ; 2000.0 # Near zenith %2")
                     .arg(h, 2, 10, QLatin1Char('0'))
                     .arg(h);
    lines << QStringLiteral(" 04 00 00.00 : -10 00 00.0 ; 2000.0 # Low")
          << QStringLiteral(" 10 00 00.00 : +80 00 00.0 ; 2000.0 # North");
    // The desktop's font (DejaVu Sans, 10 points at 96 dpi), whatever the headless platform has.
    QFont font = s.plan->font();
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    s.plan->setFont(font);
    QVERIFY(s.read(lines));
    if (russian)
        child<QAction>(s.main.get(), "actionNatLang")->trigger();
    QList<ZEB_object *> none;
    const QSize default_size = ZEB_plan(nullptr, &none).size();
    s.plan->resize(default_size);
    QTRY_VERIFY(!s.plan->busy());
    QVERIFY(QTest::qWaitForWindowExposed(s.plan));
    QTRY_COMPARE(s.plan->size(), default_size);
    QStringList states;
    for (int r = 0; r < s.rows_shown(); ++r)
        states << s.text(r, 10);
    QVERIFY2(
        states.join(QLatin1Char('|'))
            .contains(QString::fromUtf8(russian ? "в зенитной зоне с" : "in the zenith hole at")),
        qPrintable(states.join(QLatin1Char('|'))));
    const QFontMetrics fm(s.table->font());
    // The header's texts in bold, as it draws them while a row is marked.
    QFont header_font = s.table->horizontalHeader()->font();
    header_font.setBold(true);
    const QFontMetrics header_fm(header_font);
    QAbstractItemModel *model = s.table->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        const int width = s.table->columnWidth(c);
        const QString header = model->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(header_fm.horizontalAdvance(header) + 6 <= width, qPrintable(header));
        for (int r = 0; r < s.rows_shown(); ++r)
            QVERIFY2(fm.horizontalAdvance(s.text(r, c)) + 6 <= width, qPrintable(s.text(r, c)));
    }
    QTRY_COMPARE(s.table->horizontalScrollBar()->maximum(), 0);
}

void TestZebPlan::window_menu_toggles()
{
    Session s;
    QAction *action = child<QAction>(s.main.get(), "actionZEB_Plan");
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+3")));
    QVERIFY(s.plan->isVisible());
    action->trigger();
    QVERIFY(s.plan->isHidden());
    action->trigger();
    QVERIFY(s.plan->isVisible());
}

// The planner and its night wait until the observer opens it: the first paint of the main window
// does not need them. Made late, it is the same window: in the language chosen meanwhile, over
// the list read meanwhile, with the mark, the keys and Quit of every window.
void TestZebPlan::made_when_first_opened()
{
    ZEB_Obj_List main;
    QVERIFY(!Probe::made_plan(main));
    ZEB_list *list = Probe::list(main);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("late.lst"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(" 04 00 00.00 : +20 00 00.0 ; 2000.0 # High\n"
               " 10 00 00.00 : +60 00 00.0 ; 2000.0 # North\n");
    file.close();
    QVERIFY(list->append_file(path));
    list->select_row(1);
    child<QAction>(&main, "actionNatLang")->trigger();
    QVERIFY(!Probe::made_plan(main));

    child<QAction>(&main, "actionZEB_Plan")->trigger();
    ZEB_plan *plan = Probe::made_plan(main);
    QVERIFY(plan);
    QVERIFY(plan->isVisible());
    QCOMPARE(plan->windowTitle(), QStringLiteral("План ZEB"));
    QTRY_VERIFY(!plan->busy());
    auto *table = child<QTableView>(plan, "zeb_plan_tbl");
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Имя"));
    const int marked = child<ZEB_plan_chart>(plan, "zeb_plan_chart")->marked();
    QVERIFY(marked >= 0);
    QCOMPARE(Probe::objects(*plan)[marked].row, 1);
    QVERIFY(plan->actions().contains(child<QAction>(&main, "actionStop_telescope")));
    // Made once: the menu hides and shows the same window.
    child<QAction>(&main, "actionZEB_Plan")->trigger();
    QVERIFY(plan->isHidden());
    child<QAction>(&main, "actionZEB_Plan")->trigger();
    QCOMPARE(Probe::made_plan(main), plan);
    QVERIFY(plan->isVisible());
}

void TestZebPlan::implausible_epoch_is_told()
{
    Session s;
    QVERIFY(s.read({ QStringLiteral(" 09 55 33.20 : +69 03 55.0 ; J2000 # M81"),
        QStringLiteral(" 00 42 44.30 : +41 16 09.0 ; 2000.0 # M31"),
        QStringLiteral(" 05 34 31.94 : +22 00 52.2 ; 1700.0 # M1"),
        QStringLiteral(" 13 29 52.70 : +47 11 43.0 ; 1900.0 # M51") }));
    QTRY_VERIFY(!s.plan->busy());
    // J2000 is read as every epoch is: 2000.0, and the telescope takes it.
    QCOMPARE(Probe::objects(*s.plan)[0].epoch_assumed, false);
    QCOMPARE(Probe::objects(*s.plan)[1].epoch_assumed, false);
    QCOMPARE(Probe::objects(*s.plan)[2].epoch_assumed, true);
    QCOMPARE(Probe::objects(*s.plan)[3].epoch_assumed, false);
    QVERIFY(s.cell(s.table_row_of(0), 0, Qt::ToolTipRole).toString().isEmpty());
    QVERIFY(s.cell(s.table_row_of(1), 0, Qt::ToolTipRole).toString().isEmpty());
    QVERIFY(s.cell(s.table_row_of(2), 0, Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("2000.0 is taken instead")));
}

// An object whose epoch Send refuses says so in the planner's row, before it is sent.
void TestZebPlan::epoch_the_telescope_refuses_is_told_data()
{
    QTest::addColumn<QString>("epoch");
    QTest::addColumn<bool>("sendable");
    QTest::newRow("2000.0") << "2000.0" << true;
    QTest::newRow("J2000") << "J2000" << true;
    QTest::newRow("1950.0") << "1950.0" << true;
    QTest::newRow("2025.5") << "2025.5" << true;
    QTest::newRow("1900.0, a year the planner precesses") << "1900.0" << false;
    QTest::newRow("B1950") << "B1950" << false;
    QTest::newRow("2100.0") << "2100.0" << false;
    QTest::newRow("no year") << "x" << false;
}

void TestZebPlan::epoch_the_telescope_refuses_is_told()
{
    QFETCH(QString, epoch);
    QFETCH(bool, sendable);
    Session s;
    QVERIFY(s.read({ QStringLiteral(" 13 29 52.70 : +47 11 43.0 ; %1 # M51").arg(epoch) }));
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(Probe::objects(*s.plan)[0].sendable, sendable);
    const int now_column = 10;
    const QString now_text = s.text(s.table_row_of(0), now_column);
    QCOMPARE(now_text.startsWith(QStringLiteral("epoch %1: not sent").arg(epoch)), !sendable);
    const QString tip = s.cell(s.table_row_of(0), now_column, Qt::ToolTipRole).toString();
    QCOMPARE(tip.contains(QStringLiteral("Send refuses this object")), !sendable);
    // What Send itself decides, from the same rule.
    Command_form form;
    form.passwd = QStringLiteral("pw");
    form.ra = QStringLiteral("13:29:52.70");
    form.dec = QStringLiteral("+47:11:43.0");
    form.epoch = epoch;
    QCOMPARE(send_query_items(form, QStringLiteral("Send")).refusal == Command_refusal::wrong_epoch,
        !sendable);
}

void TestZebPlan::minute_moves_now()
{
    Session s;
    QVERIFY(s.read_three());
    QTRY_VERIFY(!s.plan->busy());
    const int z_now_col = 3;
    const QString before = s.text(s.table_row_of(1), z_now_col);
    // An hour later, by the minute timer's own slot rather than a wait.
    s.plan->fixed_now += 3600.0;
    QVERIFY(QMetaObject::invokeMethod(s.plan, "minute_tick"));
    QTRY_VERIFY(!s.plan->busy());
    QVERIFY(s.text(s.table_row_of(1), z_now_col) != before);
    // Past local noon the default night moves on with the clock.
    s.plan->fixed_now += 18 * 3600.0;
    QVERIFY(QMetaObject::invokeMethod(s.plan, "minute_tick"));
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(child<QDateEdit>(s.plan, "zeb_plan_date_edt")->date(), QDate(2026, 12, 22));
}

void TestZebPlan::header_sorts()
{
    Session s;
    QVERIFY(s.read_three());
    QTRY_VERIFY(!s.plan->busy());
    QVERIFY(QTest::qWaitForWindowExposed(s.plan));
    auto order = [&](int column) {
        QStringList names;
        QVector<double> keys;
        for (int r = 0; r < s.rows_shown(); ++r) {
            names << s.text(r, 0);
            keys << s.cell(r, column, Qt::UserRole + 1).toDouble();
        }
        return qMakePair(names, keys);
    };
    // List order until a header is clicked.
    QCOMPARE(order(0).first, QStringList({ "High", "Low", "North" }));
    QHeaderView *header = s.table->horizontalHeader();
    const int transit_col = 7;
    auto click_header = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    click_header(transit_col);
    QVector<double> keys = order(transit_col).second;
    QVERIFY(std::is_sorted(keys.begin(), keys.end()));
    QCOMPARE(order(0).first.last(), QStringLiteral("North")); // six hours later than the others
    click_header(transit_col);
    keys = order(transit_col).second;
    QVERIFY(std::is_sorted(keys.rbegin(), keys.rend()));
    QCOMPARE(order(0).first.first(), QStringLiteral("North"));
    // A pick still reaches the right entry after sorting.
    QTest::mouseClick(s.table->viewport(), Qt::LeftButton, {}, s.cell_centre(3));
    QCOMPARE(s.rows->currentRow(), 3);
}

void TestZebPlan::night_colours_reach_the_chart()
{
    Session s;
    QVERIFY(s.read_three());
    QTRY_VERIFY(!s.plan->busy());
    QVERIFY(QTest::qWaitForWindowExposed(s.plan));
    // The sky's ground just below the hole band at the left end, where no curve passes.
    auto ground = [&] {
        const QImage image = s.chart->grab().toImage();
        const Plan_chart_frame f = s.chart->frame();
        return QColor(image.pixel(QPointF(f.plot.left() + 3, f.y_of(plan_hole_deg + 1)).toPoint()));
    };
    QVERIFY(ground().lightness() > 180);
    QAction *night = child<QAction>(s.main.get(), "actionNight_colours");
    QVERIFY(night);
    night->trigger();
    QVERIFY2(ground().lightness() < 60, qPrintable(ground().name()));
    QVERIFY(ground().red() >= ground().blue());
    // With a curve marked, no pixel of the chart brighter than the night text.
    s.chart->set_marked(1);
    QTRY_VERIFY(s.chart->curves_complete());
    {
        const QImage image = s.chart->grab().toImage();
        const QColor top(night_palette().window_text);
        QString bright;
        for (int y = 0; y < image.height() && bright.isEmpty(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > top.red() || c.green() > top.green() || c.blue() > top.blue()) {
                    bright = QStringLiteral("%1 at %2,%3").arg(c.name()).arg(x).arg(y);
                    break;
                }
            }
        }
        QCOMPARE(bright, QString());
    }
    night->trigger();
    QVERIFY(ground().lightness() > 180);
}

// Zones whose clocks go forward at midnight: that date's local midnight does not exist, and a
// date field in local time showed and computed the night before. The planner's dates are the
// site's civil dates (its fixed offset), whatever the computer's zone.
void TestZebPlan::dates_are_the_sites_whatever_the_zone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("date");
    QTest::newRow("America/Santiago") << QByteArray("America/Santiago") << QDate(2026, 9, 6);
    // Paraguay has kept summer time all year since 2024; its last change at midnight.
    QTest::newRow("America/Asuncion") << QByteArray("America/Asuncion") << QDate(2024, 10, 6);
    QTest::newRow("America/Havana") << QByteArray("America/Havana") << QDate(2026, 3, 8);
    QTest::newRow("Asia/Beirut") << QByteArray("Asia/Beirut") << QDate(2026, 3, 29);
    QTest::newRow("UTC") << QByteArray("UTC") << QDate(2026, 9, 6);
}

void TestZebPlan::dates_are_the_sites_whatever_the_zone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, date);
    const QByteArray old_zone = qgetenv("TZ");
    const bool had_zone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zone);
    tzset();
    const auto restore = qScopeGuard([&] {
        if (had_zone)
            qputenv("TZ", old_zone);
        else
            qunsetenv("TZ");
        tzset();
    });
    // The local midnight of the date really is missing here (or this is the control row).
    const QDateTime midnight(date, QTime(0, 0));
    QVERIFY(zone == "UTC" || midnight.time() != QTime(0, 0) || !midnight.isValid());

    Session s;
    // 21:00 at the site on that date: tonight is that date.
    s.plan->fixed_now = double(QDateTime(date, QTime(21, 0), Qt::UTC).toSecsSinceEpoch()
        - zeb_site().utc_offset_minutes * 60);
    auto *field = child<QDateEdit>(s.plan, "zeb_plan_date_edt");
    child<QPushButton>(s.plan, "zeb_plan_tonight_btn")->click();
    QCOMPARE(field->date(), date);
    QCOMPARE(field->text(), date.toString(Qt::ISODate));
    QTRY_COMPARE(Probe::night(*s.plan).date, date);
    // Typed by the observer: the date stays the one chosen.
    field->setDate(date.addDays(-1));
    field->setDate(date);
    QCOMPARE(field->date(), date);
    QTRY_COMPARE(Probe::night(*s.plan).date, date);
}

// A chart whose curves take several paintings ends as the one drawn in a single painting: the
// names are written once, over every curve, not again over themselves.
void TestZebPlan::chart_in_slices_as_in_one()
{
    const Plan_night night = plan_night(QDate(2026, 12, 21), zeb_site());
    QVector<Plan_target> targets;
    for (int i = 0; i < 24; ++i) {
        Plan_target t;
        t.row = i;
        t.name = QStringLiteral("Object %1").arg(i);
        t.ra = i * 3600.0;
        t.dec = (zeb_site().latitude_deg - 40 + 3 * i) * 3600.0;
        targets << t;
    }
    const QVector<Plan_object> objects = plan_objects(night, targets);
    const auto draw = [&](double budget_ms, int paintings, QImage &image) {
        ZEB_plan_chart chart;
        chart.layer_budget_ms = budget_ms;
        chart.set_data(&night, &objects);
        chart.resize(800, 500);
        image = QImage(chart.size(), QImage::Format_ARGB32_Premultiplied);
        for (int k = 0; k < paintings; ++k) {
            QVERIFY(!chart.curves_complete());
            chart.render(&image);
        }
        QVERIFY(chart.curves_complete());
    };
    QImage whole, sliced;
    draw(1e9, 1, whole);
    draw(0, 2, sliced);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(sliced, whole);
}

// At 21:00 on the December night: objects at the hour angles given (of date, where the planner
// puts them), all of them usable now but one that sinks below the limit nine minutes from now.
// "Next" takes the one that sets first among those still usable for twenty minutes.
void TestZebPlan::next_object_is_suggested_and_marked()
{
    Session s;
    const double lst = plan_lmst(s.plan->fixed_now, zeb_site().longitude_deg) * 43200.0 / M_PI;
    const auto line = [&](double ha, double dec, const char *name) {
        const double ra = std::fmod(lst - ha * 3600.0 + 2 * 86400.0, 86400.0);
        const int h = int(ra / 3600), m = int(std::fmod(ra, 3600) / 60);
        const double sec = std::fmod(ra, 60);
        return QStringLiteral(" %1 %2 %3 : %4%5 00 00.0 ; 2026.97 # %6")
            .arg(h, 2, 10, QLatin1Char('0'))
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(sec, 5, 'f', 2, QLatin1Char('0'))
            .arg(dec < 0 ? '-' : '+')
            .arg(int(std::fabs(dec)), 2, 10, QLatin1Char('0'))
            .arg(QLatin1String(name));
    };
    // Below 80 degrees at hour angle 5.711 h for +10 degrees: 5.56 h is nine minutes before.
    QVERIFY(s.read({ line(1.0, 20, "Later"), line(5.56, 10, "Soon gone"), line(4.0, 20, "Setting"),
        line(-3.0, 20, "Rising"), line(0.0, -40, "Low") }));
    QTRY_VERIFY(!s.plan->busy());
    QCOMPARE(s.plan->next_row(), 2);
    QCOMPARE(Probe::objects(*s.plan)[s.chart->next()].row, 2);
    const int slew_col = 13;
    QVERIFY(s.text(s.table_row_of(2), slew_col).startsWith(QChar(0x25b6)));
    QVERIFY(!s.text(s.table_row_of(0), slew_col).startsWith(QChar(0x25b6)));
    QVERIFY(s.cell(s.table_row_of(2), 0, Qt::FontRole).value<QFont>().bold());

    // N marks it in the list, and again changes nothing: it never reaches the form.
    s.list->mark()->set_row(0);
    QTest::keyClick(s.table, Qt::Key_N);
    QCOMPARE(s.list->mark()->row(), 2);
    QCOMPARE(s.rows->currentRow(), 2);
    QTest::keyClick(s.table, Qt::Key_N);
    QCOMPARE(s.list->mark()->row(), 2);
    QVERIFY(s.form_name->text().isEmpty());

    // From the zenith the slew is the elevation's; from the object's own place only the settling.
    const Plan_now now
        = plan_now(Probe::night(*s.plan), Probe::objects(*s.plan)[2], s.plan->fixed_now);
    const ZEB_mount &mount = zeb_mount();
    QCOMPARE(s.text(s.table_row_of(2), slew_col),
        QChar(0x25b6) + QLatin1Char(' ')
            + plan_slew_text(now.z_deg / mount.el_rate + mount.settle_s));
    s.plan->set_telescope_position(true, now.a_deg, now.z_deg);
    QCOMPARE(s.text(s.table_row_of(2), slew_col),
        QChar(0x25b6) + QLatin1Char(' ') + plan_slew_text(mount.settle_s));
    // Far from "Later", its slew grows, and the choice stays with what sets first.
    QVERIFY(s.text(s.table_row_of(0), slew_col) != plan_slew_text(mount.settle_s));
    QCOMPARE(s.plan->next_row(), 2);
}

// At 1024 pixels, the width of a small screen, the state "now" is in sight without scrolling.
void TestZebPlan::now_column_in_sight_on_a_small_screen()
{
    Session s;
    QVERIFY(s.read_three());
    s.plan->resize(1024, 680);
    QTRY_VERIFY(!s.plan->busy());
    QVERIFY(QTest::qWaitForWindowExposed(s.plan));
    const int now_col = 10;
    QHeaderView *header = s.table->horizontalHeader();
    QTRY_VERIFY(header->sectionViewportPosition(now_col) >= 0);
    QVERIFY(header->sectionViewportPosition(now_col) + header->sectionSize(now_col)
        <= s.table->viewport()->width());
}

// Sixty objects along one declination, so that their peaks crowd: each curve carries its name,
// or its number, which the table shows before the name.
void TestZebPlan::every_curve_named_or_numbered()
{
    Session s;
    QStringList lines;
    for (int k = 0; k < 60; ++k)
        lines << QStringLiteral(" %1 %2 00.00 : +30 00 00.0 ; 2000.0 # Crowd %3")
                     .arg(k / 6 + 2, 2, 10, QLatin1Char('0'))
                     .arg(k % 6 * 10, 2, 10, QLatin1Char('0'))
                     .arg(k);
    QVERIFY(s.read(lines));
    QTRY_VERIFY(!s.plan->busy());
    QVERIFY(QTest::qWaitForWindowExposed(s.plan));
    QTRY_VERIFY(s.chart->curves_complete());
    int numbered = 0;
    QTRY_VERIFY(s.chart->curve_number(59) > 0 || s.chart->curve_number(0) > 0);
    for (int k = 0; k < 60; ++k) {
        const int number = s.chart->curve_number(k);
        if (number == 0)
            continue;
        ++numbered;
        QCOMPARE(number, k + 1);
        QTRY_VERIFY(s.text(s.table_row_of(k), 0)
                        .startsWith(QString::number(number) + QStringLiteral(" \u00b7 ")));
    }
    // More than thirty: no names, every curve above the horizon numbered.
    QCOMPARE(numbered, 60);
}

QTEST_MAIN(TestZebPlan)
#include "test_zeb_plan.moc"
