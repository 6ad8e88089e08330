#include "list/core/zeb_list.h"

#include "list/core/zeb_import_report.h"
#include "list/list_export.h"
#include "list/list_import.h"
#include "list/lst_format.h"
#include "list/lst_report.h"
#include "look/ask.h"
#include "objects/diagnostics.h"
#include "objects/site.h"
#include "objects/zeb_mark.h"
#include "objects/zeb_object.h"
#include "ui_zeb_list.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>

#include <utility>

namespace {

void hand_over(ZEB_object *main_obj, const ZEB_object *rec)
{
    if (main_obj)
        main_obj->set_object(rec->name, rec->ra_text, rec->dec_text, rec->epoch_text);
}

} // namespace

ZEB_list::ZEB_list(QWidget *parent, QList<ZEB_object *> *obj_list)
    : QFrame(parent)
    , ui(new Ui::ZEB_list)
    , sky_win(nullptr)
    , main_obj(nullptr)
    , obj_list(nullptr)
    , first_resize(true)
    , last_row(-1)
{
    ui->setupUi(this);
    QLocale::setDefault(QLocale::c());
    // A long list is laid out a batch at a time between events; in one pass a list of a few
    // hundred thousand rows would freeze the window for half a minute after reading.
    ui->zeb_obj_lst->setLayoutMode(QListView::Batched);
    ui->zeb_obj_lst->setBatchSize(1000);
    connect(ui->zeb_obj_lst, &QListWidget::itemClicked, this, &ZEB_list::zeb_list_click);
    connect(
        ui->zeb_obj_lst, &QListWidget::itemDoubleClicked, this, &ZEB_list::zeb_list_doubleclick);
    this->obj_list = obj_list;
    win_size = size();
    list_mark = new ZEB_mark(obj_list, this);
    connect(list_mark, &ZEB_mark::picked, this, &ZEB_list::select_row);
    // Fusion draws a group box's title bold but sizes its room by the box's own font, which here
    // is not bold: the title lost its end ("objects" without the full stop, the Russian one more).
    // Bold already, the box's font gives the title the room it is drawn with.
    QFont box_font = ui->zeb_btn_box->font();
    box_font.setBold(true);
    ui->zeb_btn_box->setFont(box_font);
    ui->zeb_obj_lst->installEventFilter(this);

    // A read that took lines for comments although they look like coordinates says so here,
    // beside the list it concerns, until the next read: the status bar's line goes after its time.
    read_warning = new QLabel(ui->zeb_btn_box);
    read_warning->setObjectName(QStringLiteral("zeb_read_warn_lab"));
    const QRect get = ui->zeb_get_lst_btn->geometry();
    read_warning->setGeometry(get.right() + 8, 14, ui->zeb_btn_box->width() - get.right() - 30,
        ui->zeb_btn_box->height() - 15);
    QFont small = font();
    small.setPointSizeF(8);
    small.setBold(true);
    small.setItalic(false);
    read_warning->setFont(small);
    read_warning->setWordWrap(true);
    read_warning->setTextFormat(Qt::PlainText);
    read_warning->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    read_warning->setStyleSheet(QStringLiteral("color: #b00000;"));
    read_warning->hide();
}

ZEB_list::~ZEB_list()
{
    delete ui;
}

void ZEB_list::set_sky(ZEB_sky *sky)
{
    sky_win = sky;
}

void ZEB_list::set_main_obj(ZEB_object *main)
{
    main_obj = main;
}

void ZEB_list::retranslate()
{
    ui->retranslateUi(this);
    if (import_report)
        import_report->retranslate();
    update_title();
    show_read_warning();
}

void ZEB_list::show_read_warning()
{
    const QString suspect = lst_suspect_report(last_read);
    const QString epochs = lst_epoch_report(last_read);
    const QString text = suspect.isEmpty() ? epochs
        : epochs.isEmpty()                 ? suspect
                                           : suspect + QLatin1Char(' ') + epochs;
    read_warning->setToolTip(text);
    // The window's room holds the count and the first line; the tooltip has the rest.
    const int cut = text.indexOf(QLatin1Char(';'));
    read_warning->setText(cut > 0 ? text.left(cut) + QStringLiteral(" \u2026") : text);
    read_warning->setVisible(!text.isEmpty());
}

// A pick in another window (through the mark): the row becomes the current one and the marked
// one, and a repeated pick hands the object over.
void ZEB_list::select_row(int row)
{
    if (row < 0 || row >= ui->zeb_obj_lst->count())
        return;
    ui->zeb_obj_lst->setCurrentRow(row);
    ZEB_object *rec = obj_list->at(row);
    if (!rec->empty) {
        list_mark->set_row(row);
        if (row == last_row)
            hand_over(main_obj, rec);
    }
    last_row = row;
}

int ZEB_list::current_row()
{
    return obj_list->isEmpty() ? 0 : ui->zeb_obj_lst->currentRow();
}

void ZEB_list::insert_entry(int row, QString name, QString ra, QString dec, QString epoch)
{
    if (row < 0 || row > obj_list->size())
        return;
    auto *rec = new ZEB_object;
    QString text;
    if (coordinates_pass(ra, dec)) {
        rec->set_object(name, ra, dec, epoch);
        rec->empty = false;
        text = object_row_text(ra, dec, epoch, name);
    } else {
        text = comment_row_text(name);
    }
    obj_list->insert(row, rec);
    ui->zeb_obj_lst->insertItem(row, text.size() > max_row_chars ? elided_row_text(text) : text);
    if (text.size() > max_row_chars)
        ui->zeb_obj_lst->item(row)->setData(whole_line_role, text);
    ui->zeb_obj_lst->setCurrentRow(row);
    last_row = row;
    // A new object is the current row and so the marked one; a comment leaves the mark on its
    // object, whose row has moved.
    if (!rec->empty)
        list_mark->set_row(row);
    else
        list_mark->rows_moved();
    emit list_changed();
    set_modified(true);
}

void ZEB_list::insert_comment(int row, QString text)
{
    // An empty R.A. never passes the coordinates check, so this is always a comment row.
    insert_entry(row, text, QString(), QString(), QStringLiteral("2000.0"));
}

void ZEB_list::remove_entry(int row)
{
    if (row < 0 || obj_list->isEmpty() || row >= obj_list->size())
        return;
    ZEB_object *gone = obj_list->takeAt(row);
    list_mark->forget(gone);
    delete gone;
    delete ui->zeb_obj_lst->takeItem(row);
    // The row that moves into place is marked as a first click marks it, and takes a second
    // click to load: it is not the one the observer chose.
    last_row = -1;
    follow_current_row();
    emit list_changed();
    set_modified(true);
}

void ZEB_list::save_list()
{
    if (ui->zeb_obj_lst->count() == 0)
        return;
    const QString path = ask_save_name(file_name);
    if (path.isEmpty())
        return;
    if (save_file(path))
        set_modified(false);
}

void ZEB_list::set_modified(bool on)
{
    // An empty list has nothing to lose.
    modified = on && !obj_list->isEmpty();
    update_title();
}

void ZEB_list::update_title()
{
    QString title = tr("ZEB List");
    if (!file_name.isEmpty())
        title += QStringLiteral(" \u2013 ") + QFileInfo(file_name).fileName();
    // The mark is written out rather than left to "[*]", so that the title reads the same on
    // every platform.
    if (modified)
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

int ZEB_list::ask(QDialog &dialog)
{
    // One at a time: a second Read, Save, Clear or Quit meanwhile brings the open one forward and
    // goes no further, as a cancel.
    if (open_dialog) {
        open_dialog->raise();
        open_dialog->activateWindow();
        return QDialog::Rejected;
    }
    open_dialog = &dialog;
    const int result = ask_window_modal(dialog);
    open_dialog = nullptr;
    return result;
}

bool ZEB_list::settle_unsaved(const QString &action)
{
    if (!modified)
        return true;
    QMessageBox box(QMessageBox::Question, tr("ZEB List"),
        tr("The object list has changes that are not saved."),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(tr("Save them before %1?").arg(action));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (ask(box)) {
    case QMessageBox::Save:
        save_list();
        return !modified; // a cancelled or failed save loses nothing either
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

QString ZEB_list::row_line(int row) const
{
    const QListWidgetItem *item = ui->zeb_obj_lst->item(row);
    const QVariant whole = item->data(whole_line_role);
    return whole.isValid() ? whole.toString() : item->text();
}

void ZEB_list::add_rows(const QStringList &lines, const QVector<int> &latin1_lines)
{
    const int first = ui->zeb_obj_lst->count();
    QStringList shown = lines;
    QVector<int> long_lines;
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i).size() > max_row_chars) {
            shown[i] = elided_row_text(shown.at(i));
            long_lines.append(i);
        }
    }
    // One call for all rows: adding them one by one makes a long file read many times slower.
    ui->zeb_obj_lst->addItems(shown);
    for (int i : long_lines)
        ui->zeb_obj_lst->item(first + i)->setData(whole_line_role, lines.at(i));
    for (int i : latin1_lines)
        ui->zeb_obj_lst->item(first + i)->setData(latin1_role, true);
}

bool ZEB_list::save_file(const QString &path)
{
    QStringList lines;
    QVector<int> latin1_lines;
    lines.reserve(ui->zeb_obj_lst->count());
    for (int row = 0; row < ui->zeb_obj_lst->count(); ++row) {
        lines.append(row_line(row));
        if (ui->zeb_obj_lst->item(row)->data(latin1_role).toBool())
            latin1_lines.append(row);
    }

    const QString shown = QDir::toNativeSeparators(path);
    // Another program, or this one running twice, may have written the file since it was read
    // or saved here: overwriting it without a word would lose what that one wrote.
    if (path == file_name && file_stamp.valid && QFileInfo::exists(path)
        && stamp_of_file(path) != file_stamp) {
        switch (ask_changed_on_disk(shown)) {
        case Changed_answer::overwrite:
            break;
        case Changed_answer::elsewhere:
            return save_elsewhere();
        case Changed_answer::cancel:
            return false;
        }
    }

    const ZEB_lst_written written = write_lst_file(path, lines, latin1_lines);
    if (!written.ok()) {
        QString reason = written.error == ZEB_lst_error::no_file_name ? tr("No file name given")
                                                                      : written.reason;
        QString old_content;
        switch (written.old_content) {
        case ZEB_old_content::untouched:
            break;
        case ZEB_old_content::restored:
            old_content = QStringLiteral("the old content was put back");
            reason += QLatin1Char('\n') + tr("The file's old content was put back.");
            break;
        case ZEB_old_content::lost:
            old_content = QStringLiteral("the old content could NOT be put back");
            reason += QLatin1Char('\n')
                + tr("The file's old content could NOT be put back: save the list elsewhere.");
            break;
        }
        const QString logged = old_content.isEmpty()
            ? written.reason
            : written.reason + QStringLiteral("; ") + old_content;
        log_error(QStringLiteral("Save list failed: %1: %2")
                      .arg(shown, written.error == ZEB_lst_error::no_file_name ? reason : logged));
        QMessageBox box(QMessageBox::Warning, tr("ZEB List"),
            tr("The list could not be saved to %1:\n%2").arg(shown, reason), QMessageBox::Ok, this);
        ask(box);
        return false;
    }
    file_name = path;
    file_stamp = written.stamp;
    return true;
}

ZEB_list::Changed_answer ZEB_list::ask_changed_on_disk(const QString &shown)
{
    QMessageBox box(QMessageBox::Warning, tr("ZEB List"),
        tr("%1 has changed since this list was read or saved here: another program, or "
           "ZEB_Obj_List "
           "running twice, has written it.")
            .arg(shown),
        QMessageBox::Cancel, this);
    box.setInformativeText(tr("Overwrite what is there now?"));
    QPushButton *overwrite = box.addButton(tr("Overwrite"), QMessageBox::DestructiveRole);
    overwrite->setObjectName(QStringLiteral("zeb_overwrite_btn"));
    QPushButton *elsewhere = box.addButton(tr("Save elsewhere..."), QMessageBox::ActionRole);
    elsewhere->setObjectName(QStringLiteral("zeb_save_elsewhere_btn"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    ask(box);
    if (box.clickedButton() == overwrite)
        return Changed_answer::overwrite;
    if (box.clickedButton() == elsewhere)
        return Changed_answer::elsewhere;
    return Changed_answer::cancel;
}

QString ZEB_list::ask_save_name(const QString &preselect)
{
    QFileDialog dialog(this);
    set_up_file_dialog(
        dialog, QFileDialog::AcceptSave, { QStringLiteral(".lst(*.lst)"), tr("All files(*.*)") });
    dialog.setDefaultSuffix(QStringLiteral("lst"));
    if (!preselect.isNull())
        dialog.selectFile(preselect);
    return chosen_file(dialog, ask(dialog));
}

bool ZEB_list::save_elsewhere()
{
    const QString path = ask_save_name(QFileInfo(file_name).absolutePath() + QLatin1Char('/'));
    if (path.isEmpty())
        return false;
    // Chosen as the same file again, it is what the observer asked to overwrite.
    if (path == file_name)
        file_stamp = stamp_of_file(path);
    return save_file(path);
}

bool ZEB_list::append_file(const QString &path)
{
    return append_read(read_lst_file(path), path);
}

bool ZEB_list::append_read(const ZEB_lst_read &read, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    // The main window's status bar is narrow: it names the file, the diagnostic line the path.
    const QString name = QFileInfo(path).fileName();
    const auto tell = [&](const QString &text, const QString &reason) {
        log_error(QStringLiteral("Read list failed: %1: %2").arg(shown, reason));
        emit status_message(text);
    };
    switch (read.error) {
    case ZEB_lst_error::none:
        break;
    case ZEB_lst_error::open_failed:
        return false;
    case ZEB_lst_error::not_regular:
        tell(
            tr("%1: not a regular file, not read").arg(name), QStringLiteral("not a regular file"));
        return false;
    case ZEB_lst_error::too_large:
        if (read.lines_counted > max_list_lines)
            tell(tr("%1: too large for a list (%2 lines, at most %3), not read")
                     .arg(name)
                     .arg(read.lines_counted)
                     .arg(max_list_lines),
                read.reason);
        else
            tell(tr("%1: too large for a list (%2 MiB, at most %3 MiB), not read")
                     .arg(name)
                     .arg(double(read.size) / (1024 * 1024), 0, 'f', 1)
                     .arg(max_list_file_bytes / (1024 * 1024)),
                read.reason);
        return false;
    case ZEB_lst_error::no_memory:
        tell(tr("%1: does not fit into memory, not read").arg(name), read.reason);
        return false;
    default:
        // Offered for the next save, a file read only in part would be replaced by that part;
        // taken in part, the list would hold less than the file without showing it.
        tell(tr("%1: read error, not read").arg(name), read.reason);
        return false;
    }
    const int first = obj_list->size();
    try {
        add_lines(read.lines, {}, read.latin1_lines);
    } catch (const std::bad_alloc &) {
        // Whatever was made of this file goes again: the list is as it was before.
        while (ui->zeb_obj_lst->count() > first)
            delete ui->zeb_obj_lst->takeItem(ui->zeb_obj_lst->count() - 1);
        while (obj_list->size() > first)
            delete obj_list->takeLast();
        tell(tr("%1: does not fit into memory, not read").arg(name),
            QStringLiteral("not enough memory"));
        return false;
    }
    emit list_changed();
    last_latin1_lines = read.latin1_lines.size();
    file_name = path;
    file_stamp = read.stamp;
    return true;
}

void ZEB_list::add_lines(
    const QStringList &lines, QVector<ZEB_lst_line> entries, const QVector<int> &latin1_lines)
{
    obj_list->reserve(obj_list->size() + lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        auto *rec = new ZEB_object;
        ZEB_lst_line entry
            = i < entries.size() ? std::move(entries[i]) : parse_lst_line(lines.at(i));
        if (!entry.empty) {
            // The texts are not needed here any more: moved, they change hands without any
            // reference counting.
            rec->set_object(std::move(entry.name), std::move(entry.ra), std::move(entry.dec),
                std::move(entry.epoch));
            rec->empty = false;
        }
        obj_list->append(rec);
    }
    add_rows(lines, latin1_lines);
}

void ZEB_list::set_name_resolver(Name_resolver resolve)
{
    name_resolver = std::move(resolve);
}

ZEB_import_report *ZEB_list::report_window()
{
    if (!import_report)
        import_report = new ZEB_import_report(this);
    return import_report;
}

void ZEB_list::import_list()
{
    QFileDialog dialog(this, tr("Choose a list to import"));
    // The filters only help to find the file: its content says which format it is.
    QStringList filters { tr("Every list format(*.sol *.ol *.json *.skylist *.csv *.tsv *.txt "
                             "*.obslist *.xml *.oal *.lis *.starlist)") };
    for (const List_format format : import_formats())
        filters << format_filter(format);
    filters << tr("All files(*.*)");
    set_up_file_dialog(dialog, QFileDialog::AcceptOpen, filters);
    if (!import_dir.isEmpty())
        dialog.setDirectory(import_dir);
    const QString path = chosen_file(dialog, ask(dialog));
    if (path.isEmpty())
        return;
    import_dir = QFileInfo(path).absolutePath();
    import_file(path);
}

int ZEB_list::choose_list(const Import_read &read)
{
    if (read.lists.size() < 2)
        return 0;
    QStringList names;
    for (const Import_list &list : read.lists) {
        QString name = list.name;
        if (!list.description.isEmpty())
            name += QStringLiteral(" – ") + list.description;
        names << tr("%1 (%2 objects)").arg(name).arg(list.objects.size() + list.problems.size());
    }
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("zeb_choose_list_dlg"));
    dialog.setWindowTitle(tr("Import list"));
    dialog.setLabelText(tr("The file holds %1 lists. Which one is to be added?").arg(names.size()));
    dialog.setComboBoxItems(names);
    dialog.setComboBoxEditable(false);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    if (ask(dialog) != QDialog::Accepted)
        return -1;
    return names.indexOf(dialog.textValue());
}

bool ZEB_list::import_file(const QString &path)
{
    const Import_read read = read_import_file(path);
    int index = 0;
    if (read.ok()) {
        index = choose_list(read);
        if (index < 0)
            return false;
    }
    return import_read(read, index, path);
}

bool ZEB_list::import_read(const Import_read &read, int list_index, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    Import_rows rows = import_rows(
        read, list_index, name_resolver ? name_resolver : catalogue_resolver(now), now);
    const QString report
        = import_report_text(QDir::toNativeSeparators(path), read, list_index, rows);
    // The counts alone, for the headline said again in another language.
    Import_rows counts;
    counts.read = rows.read;
    counts.with_coords = rows.with_coords;
    counts.found = rows.found;
    counts.not_understood = rows.not_understood;
    const QString error = read.error;
    const auto summary = [name, counts, error]() {
        if (!error.isEmpty())
            return tr("%1: not imported: %2").arg(name, error);
        if (!counts.added())
            return tr("%1: nothing added: %2").arg(name, import_summary(counts));
        return name + QStringLiteral(": ") + import_summary(counts);
    };
    const bool added = read.ok() && rows.added();
    if (added) {
        add_lines(rows.lines, std::move(rows.entries), {});
        emit list_changed();
        set_modified(true);
    }
    emit status_message(summary());
    report_window()->show_report(name, summary, report);
    return added;
}

void ZEB_list::export_list()
{
    if (obj_list->isEmpty()) {
        emit status_message(tr("The list is empty: nothing to export"));
        return;
    }
    QFileDialog dialog(this, tr("Export the list"));
    QStringList filters;
    const QVector<List_format> formats = export_formats();
    for (const List_format format : formats)
        filters << format_filter(format);
    set_up_file_dialog(dialog, QFileDialog::AcceptSave, filters);
    dialog.selectNameFilter(filters.value(formats.indexOf(export_format)));
    // The suffix follows the chosen format, for a name typed without one.
    const auto suffix_of = [&](const QString &filter) {
        const int star = filter.indexOf(QStringLiteral("*."));
        const int end = filter.indexOf(QRegularExpression(QStringLiteral("[ )]")), star);
        return star < 0 ? QString() : filter.mid(star + 2, end - star - 2);
    };
    dialog.setDefaultSuffix(suffix_of(dialog.selectedNameFilter()));
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&](const QString &filter) { dialog.setDefaultSuffix(suffix_of(filter)); });
    if (!import_dir.isEmpty())
        dialog.setDirectory(import_dir);
    const QString path = chosen_file(dialog, ask(dialog));
    if (path.isEmpty())
        return;
    const int chosen = filters.indexOf(dialog.selectedNameFilter());
    // A suffix typed into the name says the format more surely than the filter left as it was.
    export_format = export_format_of(path, formats.value(chosen < 0 ? 0 : chosen));
    export_file(path, export_format);
}

bool ZEB_list::export_file(const QString &path, List_format format)
{
    QStringList rows;
    rows.reserve(ui->zeb_obj_lst->count());
    for (int row = 0; row < ui->zeb_obj_lst->count(); ++row)
        rows << row_line(row);
    QString list_name = QFileInfo(file_name).completeBaseName();
    if (list_name.isEmpty())
        list_name = QFileInfo(path).completeBaseName();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const Export_result result = ::export_list(format, export_objects(*obj_list, rows), list_name,
        // In the site's time, as every other time the program writes, whatever the computer's
        // zone.
        now.toOffsetFromUtc(zeb_site().utc_offset_minutes * 60)
            .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
        name_resolver ? name_resolver : catalogue_resolver(now));
    const QString name = QFileInfo(path).fileName();
    const ZEB_lst_written written = write_file_bytes(path, result.data);
    if (!written.ok()) {
        const QString reason = written.reason;
        emit status_message(tr("%1: not exported: %2").arg(name, reason));
        QMessageBox box(QMessageBox::Warning, tr("ZEB List"),
            tr("The list could not be exported to %1:\n%2")
                .arg(QDir::toNativeSeparators(path), reason),
            QMessageBox::Ok, this);
        ask(box);
        return false;
    }
    Export_result counts = result;
    counts.data.clear();
    const auto summary
        = [name, counts]() { return name + QStringLiteral(": ") + export_summary(counts); };
    emit status_message(summary());
    // What the format could not hold is told at once; a list written whole needs no window.
    if (!result.notes.isEmpty())
        report_window()->show_report(
            name, summary, export_report_text(QDir::toNativeSeparators(path), format, result));
    return true;
}

void ZEB_list::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    win_size = event->size();
    // The first event comes when the window is first shown; its old size is not valid.
    if (first_resize) {
        first_resize = false;
        return;
    }
    const int dw = event->size().width() - event->oldSize().width();
    const int dh = event->size().height() - event->oldSize().height();
    QListWidget *list = ui->zeb_obj_lst;
    list->resize(list->width() + dw, list->height() + dh);
    ui->zeb_btn_box->resize(ui->zeb_btn_box->width() + dw, ui->zeb_btn_box->height());
}

void ZEB_list::on_zeb_clr_lst_btn_clicked()
{
    if (settle_unsaved(tr("clearing the list")))
        clear_list();
}

void ZEB_list::clear_list()
{
    ui->zeb_obj_lst->clear();
    list_mark->set_row(-1);
    while (!obj_list->isEmpty())
        delete obj_list->takeLast();
    emit list_changed();
    set_modified(false);
}

void ZEB_list::on_zeb_get_lst_btn_clicked()
{
    QFileDialog dialog(this, tr("Choose objects list file"));
    set_up_file_dialog(
        dialog, QFileDialog::AcceptOpen, { QStringLiteral(".lst(*.lst)"), tr("All files(*.*)") });
    const QString path = chosen_file(dialog, ask(dialog));
    if (path.isEmpty())
        return;
    const int first = obj_list->size();
    if (append_file(path))
        report_read(path, first);
    update_title();
}

void ZEB_list::report_read(const QString &path, int first)
{
    QStringList lines;
    QVector<bool> objects;
    QStringList epochs;
    for (int row = first; row < obj_list->size(); ++row) {
        lines << row_line(row);
        objects << !obj_list->at(row)->empty;
        epochs << obj_list->at(row)->epoch_text;
    }
    last_read = count_lst_lines(lines, objects, epochs);
    last_read.latin1 = last_latin1_lines;
    show_read_warning();
    emit status_message(lst_read_report(QFileInfo(path).fileName(), last_read));
}

// The mark goes with the current row when that is an object, as after a first click; on a
// comment it stays where it was.
void ZEB_list::follow_current_row()
{
    const int row = ui->zeb_obj_lst->currentRow();
    if (row >= 0 && row < obj_list->size() && !obj_list->at(row)->empty) {
        list_mark->set_row(row);
    } else {
        list_mark->rows_moved();
    }
}

bool ZEB_list::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->zeb_obj_lst || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    QListWidget *list = ui->zeb_obj_lst;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // As a second click: the current row goes to the main window's form.
        if (QListWidgetItem *item = list->currentItem())
            zeb_list_doubleclick(item);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: {
        // The view moves the current row itself; the mark then follows as on a first click.
        const int before = list->currentRow();
        static_cast<QObject *>(list)->event(event);
        const int now = list->currentRow();
        if (now != before && now >= 0) {
            if (!obj_list->at(now)->empty)
                list_mark->set_row(now);
            last_row = now;
        }
        return true;
    }
    default:
        return QFrame::eventFilter(watched, event);
    }
}

void ZEB_list::zeb_list_choice(int row)
{
    if (row < 0 || obj_list->isEmpty() || row >= obj_list->size())
        return;
    ZEB_object *rec = obj_list->at(row);
    if (rec->empty)
        return;
    hand_over(main_obj, rec);
    list_mark->set_row(row);
}

void ZEB_list::zeb_list_click(QListWidgetItem *item)
{
    const int row = ui->zeb_obj_lst->row(item);
    ZEB_object *rec = obj_list->at(row);
    if (!rec->empty) {
        if (row == last_row)
            hand_over(main_obj, rec);
        list_mark->set_row(row);
    }
    last_row = row;
}

void ZEB_list::zeb_list_doubleclick(QListWidgetItem *item)
{
    const int row = ui->zeb_obj_lst->row(item);
    ZEB_object *rec = obj_list->at(row);
    if (!rec->empty) {
        hand_over(main_obj, rec);
        list_mark->set_row(row);
    }
    last_row = row;
}
