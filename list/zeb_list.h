#pragma once

#include "list/lst_report.h"

#include <QFrame>
#include <QList>
#include <QSize>
#include <QString>

struct ZEB_lst_read;
class QLabel;
class QListWidgetItem;
class QResizeEvent;
class ZEB_mark;
class ZEB_object;
class ZEB_plan;
class ZEB_sky;

namespace Ui {
class ZEB_list;
}

// The object list window. Row i of its list widget always shows entry i of the shared list,
// which this window alone fills and empties; it marks picked rows on the sky view and hands
// objects to the main window through main_obj.
class ZEB_list : public QFrame
{
    Q_OBJECT

public:
    ZEB_list(QWidget *parent, QList<ZEB_object *> *obj_list);
    ~ZEB_list() override;

    void set_sky(ZEB_sky *sky);
    void set_main_obj(ZEB_object *main);
    void set_plan(ZEB_plan *plan);
    void retranslate();

    // Which object is marked, for every window that shows or sets the mark.
    ZEB_mark *mark() const { return list_mark; }

    int current_row();
    void select_row(int row);

    void insert_entry(int row, QString name, QString ra, QString dec, QString epoch);
    void insert_comment(int row, QString text);
    void remove_entry(int row);
    void save_list();

    // Unsaved edits: whether the rows differ from what was last saved, the title that shows it,
    // and the question before they would be lost (Save / Discard / Cancel). settle_unsaved() is
    // true when the caller may go on: nothing to lose, saved, or discarded.
    bool is_modified() const { return modified; }
    bool settle_unsaved(const QString &action);
    // Empties the list without asking.
    void clear_list();

    // The file halves of reading and saving, without the dialogs. Reading appends; a file that
    // cannot be opened fails silently, one that is not a regular file or fails partway is told
    // through status_message. A failed save is shown to the observer and leaves file and list
    // as they were.
    bool append_file(const QString &path);
    bool save_file(const QString &path);
    // The window's half of reading: appends what was read and makes the file the one the next
    // save offers only if all of it was read.
    bool append_read(const ZEB_lst_read &read, const QString &path);

signals:
    // A line for the main window's status bar.
    void status_message(const QString &text);

protected slots:
    void resizeEvent(QResizeEvent *event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void on_zeb_clr_lst_btn_clicked();
    void on_zeb_get_lst_btn_clicked();

private slots:
    void zeb_list_choice(int row);
    void zeb_list_click(QListWidgetItem *item);
    void zeb_list_doubleclick(QListWidgetItem *item);

private:
    void report_read(const QString &path, int first);
    void show_read_warning();
    void follow_current_row();
    void set_modified(bool on);
    void update_title();

    Ui::ZEB_list *ui;
    ZEB_sky *sky_win;
    ZEB_plan *plan_win = nullptr; // follows marks and list changes as the sky view does
    ZEB_object *main_obj;
    QList<ZEB_object *> *obj_list;
    QString file_name;
    QSize win_size;
    bool first_resize;
    int last_row;
    ZEB_mark *list_mark;
    bool modified = false;
    Lst_read_counts last_read; // what the last read found, for the warning beside the list
    QLabel *read_warning = nullptr;

    friend class ZEB_test_probe;
};
