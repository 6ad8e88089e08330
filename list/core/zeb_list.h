#pragma once

#include "list/list_import.h"
#include "list/lst_format.h"
#include "list/lst_report.h"

#include <QDialog>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVector>

class QLabel;
class QListWidgetItem;
class QResizeEvent;
class ZEB_import_report;
class ZEB_mark;
class ZEB_object;
class ZEB_sky;

namespace Ui {
class ZEB_list;
}

// The object list window. Row i of its list widget always shows entry i of the shared list,
// which this window alone fills and empties, announcing each change with list_changed(); it
// keeps the mark (ZEB_mark) on the object picked here or elsewhere and hands objects to the main
// window through main_obj.
class ZEB_list : public QFrame
{
    Q_OBJECT

public:
    ZEB_list(QWidget *parent, QList<ZEB_object *> *obj_list);
    ~ZEB_list() override;

    // The sky view that shows this list; it follows list_changed() and the mark.
    void set_sky(ZEB_sky *sky);
    void set_main_obj(ZEB_object *main);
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

    // Another program's list: the dialogs (File menu "Import list…" and "Export list…"), and
    // their file halves. An import adds to the list as reading a .lst does, after asking which
    // list where the file holds several; every import, and every export that could not write
    // everything, ends in the report window. The file read or written never becomes the one
    // the next save of the .lst offers.
    void import_list();
    void export_list();
    bool import_file(const QString &path);
    bool import_read(const Import_read &read, int list_index, const QString &path);
    bool export_file(const QString &path, List_format format);
    // How objects that come without coordinates are found by name; without one set, in the
    // compiled-in catalogue.
    void set_name_resolver(Name_resolver resolve);
    ZEB_import_report *report_window();

signals:
    // A line for the main window's status bar.
    void status_message(const QString &text);
    // Records were read, inserted, removed or cleared; the mark has already moved with them.
    void list_changed();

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
    enum class Changed_answer { overwrite, elsewhere, cancel };
    // Where a row keeps the whole of a line too long to show, and marks a line whose bytes were
    // read as Latin-1 (saved again in its own bytes).
    static constexpr int whole_line_role = Qt::UserRole;
    static constexpr int latin1_role = Qt::UserRole + 1;

    QString row_line(int row) const;
    void add_rows(const QStringList &lines, const QVector<int> &latin1_lines);
    Changed_answer ask_changed_on_disk(const QString &shown);
    QString ask_save_name(const QString &preselect);
    bool save_elsewhere();
    void report_read(const QString &path, int first);
    // Records and rows for the lines; entries[i], where given, is what lines[i] reads as.
    void add_lines(
        const QStringList &lines, QVector<ZEB_lst_line> entries, const QVector<int> &latin1_lines);
    // -1 when the observer cancelled the choice.
    int choose_list(const Import_read &read);
    void show_read_warning();
    void follow_current_row();
    void set_modified(bool on);
    void update_title();
    // Every dialog and question of the list goes through here, one at a time.
    int ask(QDialog &dialog);

    Ui::ZEB_list *ui;
    ZEB_sky *sky_win;
    ZEB_object *main_obj;
    QList<ZEB_object *> *obj_list;
    QString file_name;
    QSize win_size;
    bool first_resize;
    // The row picked last, for the second-pick rule: not the mark. A click on a comment row or a
    // removal moves it where the mark stays, and clearing the list keeps it.
    int last_row;
    ZEB_mark *list_mark;
    bool modified = false;
    Name_resolver name_resolver;
    ZEB_import_report *import_report = nullptr;
    QString import_dir; // where the last import or export went, for the next dialog
    List_format export_format = List_format::stellarium;
    ZEB_file_stamp file_stamp; // what file_name was when this window last read or saved it
    int last_latin1_lines = 0; // of the last file read, for its summary
    QPointer<QDialog> open_dialog;
    Lst_read_counts last_read; // what the last read found, for the warning beside the list
    QLabel *read_warning = nullptr;

    friend class ZEB_test_probe;
};
