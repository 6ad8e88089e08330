#include "list/core/zeb_list.h"
#include "objects/zeb_mark.h"
#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"
#include "tests/common/test_probe.h"
#include "tests/list/list_test_helpers.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Rows 0, 3 and 6 are comments, the others objects named after their row.
const QByteArray fixture = QByteArrayLiteral("# comment 0\n"
                                             "01 00 00 : +10 00 00 ; 2000.0 # Row 1\n"
                                             "02 00 00 : +20 00 00 ; 2000.0 # Row 2\n"
                                             "\n"
                                             "04 00 00 : +40 00 00 ; 1950.0 # Row 4\n"
                                             "05 00 00 : +50 00 00 # Row 5\n"
                                             "# comment 6\n"
                                             "07 00 00 ; -07 00 00\n");

QStringList handed(const QString &name, const QString &ra, const QString &dec,
    const QString &epoch = QStringLiteral("2000.0"))
{
    return { name, ra, dec, epoch };
}

} // namespace

class TestListWindow : public List_window_test
{
    Q_OBJECT

private:
    QTemporaryDir dir;

private slots:
    void init()
    {
        make_windows();
        const QString path = dir.filePath(QStringLiteral("rows.lst"));
        write_fixture(path, fixture);
        QVERIFY(list->append_file(path));
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
    }

    void cleanup() { drop_windows(); }

    void first_click_marks_second_click_fills()
    {
        click_row(rows, 2);
        QCOMPARE(ZEB_test_probe::marked_row(sky), 2);
        QCOMPARE(main_obj.received.size(), 0);
        click_row(rows, 2);
        QCOMPARE(
            main_obj.received, QList<QStringList>({ handed("Row 2", "02:00:00", "+20:00:00") }));
        QCOMPARE(ZEB_test_probe::marked_row(sky), 2);
    }

    void click_on_another_row_only_marks()
    {
        click_row(rows, 2);
        click_row(rows, 5);
        QCOMPARE(ZEB_test_probe::marked_row(sky), 5);
        QCOMPARE(main_obj.received.size(), 0);
        click_row(rows, 5);
        QCOMPARE(
            main_obj.received, QList<QStringList>({ handed("Row 5", "05:00:00", "+50:00:00") }));
    }

    void double_click_fills_at_once()
    {
        double_click_row(rows, 4);
        QCOMPARE(main_obj.received,
            QList<QStringList>({ handed("Row 4", "04:00:00", "+40:00:00", "1950.0") }));
        QCOMPARE(ZEB_test_probe::marked_row(sky), 4);
    }

    void comment_rows_change_only_last_row_data()
    {
        QTest::addColumn<bool>("double_click");
        QTest::newRow("click") << false;
        QTest::newRow("double click") << true;
    }

    void comment_rows_change_only_last_row()
    {
        QFETCH(bool, double_click);
        click_row(rows, 1);
        for (const int comment : { 0, 3, 6 }) {
            click_row(rows, comment);
            if (double_click)
                double_click_row(rows, comment);
            else
                click_row(rows, comment);
            QCOMPARE(ZEB_test_probe::last_row(list), comment);
            QCOMPARE(ZEB_test_probe::marked_row(sky), 1);
            QCOMPARE(main_obj.received.size(), 0);
        }
    }

    void inserted_row_fills_on_one_click()
    {
        list->insert_entry(3, QStringLiteral("M31"), QStringLiteral("00:42:44.3"),
            QStringLiteral("+41:16:09"), QStringLiteral("2000.0"));
        QCOMPARE(rows->currentRow(), 3);
        click_row(rows, 3);
        QCOMPARE(
            main_obj.received, QList<QStringList>({ handed("M31", "00:42:44.3", "+41:16:09") }));
    }

    void last_row_survives_clearing_and_reading()
    {
        click_row(rows, 5);
        list->on_zeb_clr_lst_btn_clicked();
        QVERIFY(list->append_file(dir.filePath(QStringLiteral("rows.lst"))));
        click_row(rows, 5);
        QCOMPARE(main_obj.received.size(), 1);
    }

    void choice_by_number_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("fills");
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("the number of entries") << 8 << false;
        QTest::newRow("comment row") << 3 << false;
        QTest::newRow("object row") << 4 << true;
    }

    void choice_by_number()
    {
        QFETCH(int, row);
        QFETCH(bool, fills);
        click_row(rows, 1);
        QVERIFY(QMetaObject::invokeMethod(list, "zeb_list_choice", Q_ARG(int, row)));
        QCOMPARE(main_obj.received.size(), fills ? 1 : 0);
        QCOMPARE(ZEB_test_probe::marked_row(sky), fills ? row : 1);
        QCOMPARE(ZEB_test_probe::last_row(list), 1);
    }

    void choice_on_an_empty_list_does_nothing()
    {
        list->on_zeb_clr_lst_btn_clicked();
        QVERIFY(QMetaObject::invokeMethod(list, "zeb_list_choice", Q_ARG(int, 0)));
        QCOMPARE(main_obj.received.size(), 0);
    }

    void selection_from_the_sky_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("last_row");
        QTest::addColumn<int>("marked");
        QTest::newRow("-1") << -1 << 1 << 1 << 1;
        QTest::newRow("the number of rows") << 8 << 1 << 1 << 1;
        QTest::newRow("object row") << 5 << 5 << 5 << 5;
        QTest::newRow("comment row") << 6 << 6 << 6 << 1;
    }

    void selection_from_the_sky()
    {
        QFETCH(int, row);
        QFETCH(int, current);
        QFETCH(int, last_row);
        QFETCH(int, marked);
        click_row(rows, 1);
        list->select_row(row);
        QCOMPARE(rows->currentRow(), current);
        QCOMPARE(ZEB_test_probe::last_row(list), last_row);
        QCOMPARE(main_obj.received.size(), 0);
        // A picked object is the marked one in every window; a comment leaves the mark alone.
        QCOMPARE(ZEB_test_probe::marked_row(sky), marked);
    }

    // Keys as the observer presses them on the focused list.
    void arrow_keys_mark_and_enter_hands_over_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("marked");
        QTest::newRow("down to an object") << 1 << QList<int>({ Qt::Key_Down }) << 2 << 2;
        QTest::newRow("down onto a comment keeps the mark")
            << 2 << QList<int>({ Qt::Key_Down }) << 3 << 2;
        QTest::newRow("over a comment")
            << 2 << QList<int>({ Qt::Key_Down, Qt::Key_Down }) << 4 << 4;
        QTest::newRow("up") << 5 << QList<int>({ Qt::Key_Up }) << 4 << 4;
        QTest::newRow("end") << 1 << QList<int>({ Qt::Key_End }) << 7 << 7;
        QTest::newRow("home onto a comment") << 2 << QList<int>({ Qt::Key_Home }) << 0 << 2;
    }

    void arrow_keys_mark_and_enter_hands_over()
    {
        QFETCH(int, start);
        QFETCH(QList<int>, keys);
        QFETCH(int, current);
        QFETCH(int, marked);
        click_row(rows, start);
        rows->setFocus();
        for (int key : keys)
            QTest::keyClick(rows, Qt::Key(key));
        QCOMPARE(rows->currentRow(), current);
        QCOMPARE(ZEB_test_probe::marked_row(sky), marked);
        QCOMPARE(list->mark()->row(), marked);
        // Moving is a first click: nothing reaches the form yet.
        QCOMPARE(main_obj.received.size(), 0);

        QTest::keyClick(rows, Qt::Key_Return);
        const bool object = !records.at(current)->empty;
        QCOMPARE(main_obj.received.size(), object ? 1 : 0);
        if (object)
            QCOMPARE(main_obj.received.first().first(), records.at(current)->name);
        QTest::keyClick(rows, Qt::Key_Enter);
        QCOMPARE(main_obj.received.size(), object ? 2 : 0);
    }

    void second_selection_from_the_sky_fills()
    {
        list->select_row(2);
        list->select_row(2);
        QCOMPARE(
            main_obj.received, QList<QStringList>({ handed("Row 2", "02:00:00", "+20:00:00") }));
    }

    void clearing_deletes_rows_and_unmarks()
    {
        click_row(rows, 2);
        QTest::mouseClick(
            list->findChild<QPushButton *>(QStringLiteral("zeb_clr_lst_btn")), Qt::LeftButton);
        QCOMPARE(rows->count(), 0);
        QCOMPARE(records.size(), 0);
        QCOMPARE(ZEB_test_probe::marked_row(sky), -1);
        QCOMPARE(ZEB_test_probe::last_row(list), 2);
    }

    void clearing_an_empty_list_still_unmarks()
    {
        list->on_zeb_clr_lst_btn_clicked();
        // The windows are told that nothing is marked, even when nothing was.
        QSignalSpy told(list->mark(), &ZEB_mark::changed);
        list->on_zeb_clr_lst_btn_clicked();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.at(0).at(0).toInt(), -1);
        QCOMPARE(ZEB_test_probe::marked_row(sky), -1);
    }

    void current_row_rules()
    {
        rows->setCurrentRow(-1);
        QCOMPARE(list->current_row(), -1);
        rows->setCurrentRow(4);
        QCOMPARE(list->current_row(), 4);
        list->on_zeb_clr_lst_btn_clicked();
        QCOMPARE(list->current_row(), 0);
    }

    void resize_grows_list_and_button_box()
    {
        auto *box = list->findChild<QGroupBox *>(QStringLiteral("zeb_btn_box"));
        auto *container = list->findChild<QWidget *>(QStringLiteral("zeb_obj_box"));
        // The first resize event came when the window was shown and moved nothing.
        QCOMPARE(rows->geometry(), QRect(5, 5, 541, 441));
        QCOMPARE(box->geometry(), QRect(0, 0, 569, 56));

        list->resize(list->width() + 100, list->height() + 50);
        QTRY_COMPARE(rows->size(), QSize(641, 491));
        QCOMPARE(box->geometry(), QRect(0, 0, 669, 56));
        QCOMPARE(container->geometry(), QRect(0, 50, 1920, 1080));
        QCOMPARE(rows->pos(), QPoint(5, 5));
    }
};

QTEST_MAIN(TestListWindow)
#include "test_list_window.moc"
