#include "night/core/zeb_log.h"

#include "look/ask.h"
#include "look/night_palette.h"
#include "night/night_export.h"
#include "night/night_record.h"
#include "ui_zeb_log.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QSaveFile>
#include <QScrollBar>

namespace {

// What the observer reads first comes first: the time, what happened, and its text; the
// coordinates and the UTC time, which the file has anyway, after them.
enum Column {
    site_col,
    kind_col,
    command_col,
    object_col,
    text_col,
    ra_col,
    dec_col,
    epoch_col,
    offsets_col,
    utc_col,
    columns
};

// The text column's room when the table is first filled: a long reply line shows whole in its
// tooltip, not by pushing the other columns out of the window.
constexpr int text_col_width = 380;

// The kinds the filter offers, in its order; "All" comes first.
const Log_group filter_groups[]
    = { Log_group::commands, Log_group::states, Log_group::notes, Log_group::flags };

} // namespace

ZEB_log::ZEB_log(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::ZEB_log)
{
    ui->setupUi(this);
    QTableWidget *table = ui->zeb_log_tbl;
    table->setColumnCount(columns);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setTextElideMode(Qt::ElideRight);
    retranslate();
}

ZEB_log::~ZEB_log()
{
    delete ui;
}

void ZEB_log::set_record(Night_record *r)
{
    record = r;
    connect(record, &Night_record::written, this, &ZEB_log::entry_written);
    // With the log off there is nowhere for a note to go.
    for (QWidget *w : { static_cast<QWidget *>(ui->zeb_log_note_edt),
             static_cast<QWidget *>(ui->zeb_log_note_btn),
             static_cast<QWidget *>(ui->zeb_log_lost_sb),
             static_cast<QWidget *>(ui->zeb_log_lost_btn) })
        w->setEnabled(record->enabled());
    show_tonight();
}

void ZEB_log::retranslate()
{
    ui->retranslateUi(this);
    const int kind = ui->zeb_log_kind_cb->currentIndex();
    {
        const QSignalBlocker quiet(ui->zeb_log_kind_cb);
        ui->zeb_log_kind_cb->clear();
        ui->zeb_log_kind_cb->addItems(
            { tr("All lines"), tr("Commands"), tr("States"), tr("Notes"), tr("Flags") });
        ui->zeb_log_kind_cb->setCurrentIndex(kind < 0 ? 0 : kind);
    }
    ui->zeb_log_tbl->setHorizontalHeaderLabels({ tr("Site time"), tr("Kind"), tr("Command"),
        tr("Object"), tr("Text"), tr("R.A."), tr("Decl."), tr("Epoch"), tr("Offsets"), tr("UTC") });
    refill();
}

QString ZEB_log::kind_text(Log_kind kind) const
{
    switch (kind) {
    case Log_kind::start:
        return tr("start");
    case Log_kind::stop:
        return tr("stop");
    case Log_kind::host:
        return tr("host");
    case Log_kind::level:
        return tr("level");
    case Log_kind::command:
        return tr("command");
    case Log_kind::reply:
        return tr("reply");
    case Log_kind::refused:
        return tr("not sent");
    case Log_kind::abandoned:
        return tr("abandoned");
    case Log_kind::timed_out:
        return tr("timed out");
    case Log_kind::failed:
        return tr("failed");
    case Log_kind::mode:
        return tr("mode");
    case Log_kind::gap:
        return tr("no state");
    case Log_kind::resumed:
        return tr("state again");
    case Log_kind::settled:
        return tr("settled");
    case Log_kind::flag:
        return tr("FLAG");
    case Log_kind::note:
        return tr("note");
    case Log_kind::lost:
        return tr("time lost");
    }
    return QString();
}

void ZEB_log::show_tonight()
{
    live = true;
    shown_path = record ? record->tonight_path() : QString();
    entries = shown_path.isEmpty() ? QVector<Log_entry>() : read_night_log(shown_path);
    refill();
}

void ZEB_log::show_night(const QString &path)
{
    live = record && QFileInfo(path) == QFileInfo(record->tonight_path());
    shown_path = path;
    QString error;
    entries = read_night_log(path, &error);
    refill();
    if (!error.isEmpty())
        ui->zeb_log_summary_lab->setText(
            tr("%1 could not be read: %2").arg(QDir::toNativeSeparators(path), error));
}

void ZEB_log::open_for_note()
{
    show();
    raise();
    activateWindow();
    ui->zeb_log_note_edt->setFocus();
}

void ZEB_log::entry_written(const Log_entry &entry)
{
    if (!live)
        return;
    // A new night began while the window followed the old one: it follows the new file.
    if (record && shown_path != record->tonight_path()) {
        show_tonight();
        return;
    }
    entries << entry;
    QScrollBar *bar = ui->zeb_log_tbl->verticalScrollBar();
    const bool at_end = bar->value() == bar->maximum();
    add_row(entry);
    show_summary();
    if (at_end)
        ui->zeb_log_tbl->scrollToBottom();
}

void ZEB_log::refill()
{
    QTableWidget *table = ui->zeb_log_tbl;
    table->setRowCount(0);
    for (const Log_entry &e : entries)
        add_row(e);
    table->resizeColumnsToContents();
    if (table->columnWidth(text_col) > text_col_width)
        table->setColumnWidth(text_col, text_col_width);
    table->scrollToBottom();
    show_summary();
    const QString night = QFileInfo(shown_path).completeBaseName();
    ui->zeb_log_night_lab->setText(
        live ? tr("Tonight (%1)").arg(night) : tr("Night of %1").arg(night));
}

void ZEB_log::add_row(const Log_entry &e)
{
    QTableWidget *table = ui->zeb_log_tbl;
    const int row = table->rowCount();
    table->insertRow(row);
    const QStringList fields = log_line_text(e).split(u'\t');
    const QString texts[columns] = { fields.value(1), kind_text(e.kind), e.command, e.object,
        e.text, e.ra, e.dec, e.epoch, e.offsets, fields.value(0) };
    for (int c = 0; c < columns; ++c) {
        auto *item = new QTableWidgetItem(texts[c]);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (c == text_col)
            item->setToolTip(texts[c]);
        table->setItem(row, c, item);
    }
    paint_row(row);
    table->setRowHidden(row, !passes(e));
}

void ZEB_log::paint_row(int row)
{
    // A flag is the line the observer must not miss: bold, on a ground of its own by day and by
    // night (the night's ground stays dark, the text bright red).
    const bool flag = entries.value(row).kind == Log_kind::flag;
    const QColor back
        = night_colours() ? QColor(QStringLiteral("#3a0000")) : QColor(QStringLiteral("#ffd27f"));
    for (int c = 0; c < columns; ++c) {
        QTableWidgetItem *item = ui->zeb_log_tbl->item(row, c);
        if (!item)
            continue;
        QFont f = item->font();
        f.setBold(flag);
        item->setFont(f);
        item->setBackground(flag ? QBrush(back) : QBrush());
    }
}

bool ZEB_log::passes(const Log_entry &e) const
{
    const int kind = ui->zeb_log_kind_cb->currentIndex();
    if (kind > 0 && log_group(e.kind) != filter_groups[kind - 1])
        return false;
    const QString needle = ui->zeb_log_search_edt->text().trimmed();
    if (needle.isEmpty())
        return true;
    return log_line_text(e).contains(needle, Qt::CaseInsensitive)
        || kind_text(e.kind).contains(needle, Qt::CaseInsensitive);
}

bool ZEB_log::row_shown(int row) const
{
    return row >= 0 && row < ui->zeb_log_tbl->rowCount() && !ui->zeb_log_tbl->isRowHidden(row);
}

void ZEB_log::apply_filter()
{
    for (int row = 0; row < entries.size(); ++row)
        ui->zeb_log_tbl->setRowHidden(row, !passes(entries[row]));
}

void ZEB_log::show_summary()
{
    if (record && !record->enabled() && live) {
        ui->zeb_log_summary_lab->setText(tr("The night log is off (ZEB_NIGHT_LOG=0)."));
        return;
    }
    const Night_summary s = night_summary(entries);
    QString text = tr("%n object(s) observed", nullptr, s.objects) + QStringLiteral(" · ")
        + tr("tracking %1 h %2 min")
              .arg(s.tracking_seconds / 3600)
              .arg((s.tracking_seconds % 3600) / 60, 2, 10, QLatin1Char('0'))
        + QStringLiteral(" · ") + tr("%n min lost", nullptr, s.lost_minutes);
    if (!s.lost_reasons.isEmpty())
        text += QStringLiteral(" (") + s.lost_reasons.join(QStringLiteral("; ")) + u')';
    text += QStringLiteral(" · ") + tr("%n flag(s)", nullptr, s.flags);
    if (s.refused > 0)
        text += QStringLiteral(" · ") + tr("%n command(s) not sent", nullptr, s.refused);
    if (s.gaps > 0)
        text += QStringLiteral(" · ") + tr("%n gap(s) in the state", nullptr, s.gaps);
    ui->zeb_log_summary_lab->setText(text);
}

void ZEB_log::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        for (int row = 0; row < ui->zeb_log_tbl->rowCount(); ++row)
            paint_row(row);
    } else if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QFrame::changeEvent(event);
}

void ZEB_log::on_zeb_log_kind_cb_currentIndexChanged(int)
{
    apply_filter();
}

void ZEB_log::on_zeb_log_search_edt_textChanged(const QString &)
{
    apply_filter();
}

void ZEB_log::on_zeb_log_tonight_btn_clicked()
{
    show_tonight();
}

void ZEB_log::on_zeb_log_open_btn_clicked()
{
    QFileDialog dialog(this);
    set_up_file_dialog(
        dialog, QFileDialog::AcceptOpen, { tr("Night logs(*.tsv)"), tr("All files(*.*)") });
    if (record)
        dialog.setDirectory(record->folder());
    const QString path = chosen_file(dialog, ask_window_modal(dialog));
    if (path.isEmpty())
        return;
    show_night(path);
}

void ZEB_log::save_export(const QString &filter, const QString &suffix, const QByteArray &bytes)
{
    QFileDialog dialog(this);
    set_up_file_dialog(dialog, QFileDialog::AcceptSave, { filter, tr("All files(*.*)") });
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QFileInfo(shown_path).completeBaseName() + u'.' + suffix);
    const QString path = chosen_file(dialog, ask_window_modal(dialog));
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    QMessageBox box(QMessageBox::Warning, tr("ZEB Log"),
        tr("The night could not be saved to %1:\n%2")
            .arg(QDir::toNativeSeparators(path), file.errorString()),
        QMessageBox::Ok, this);
    ask_window_modal(box);
}

void ZEB_log::on_zeb_log_csv_btn_clicked()
{
    save_export(tr("CSV files(*.csv)"), QStringLiteral("csv"), night_csv(entries));
}

void ZEB_log::on_zeb_log_oal_btn_clicked()
{
    save_export(tr("Observing logs(*.xml)"), QStringLiteral("xml"), night_oal(entries));
}

void ZEB_log::on_zeb_log_note_btn_clicked()
{
    const QString text = ui->zeb_log_note_edt->text().simplified();
    if (text.isEmpty() || !record)
        return;
    record->note(text);
    ui->zeb_log_note_edt->clear();
}

void ZEB_log::on_zeb_log_note_edt_returnPressed()
{
    on_zeb_log_note_btn_clicked();
}

void ZEB_log::on_zeb_log_lost_btn_clicked()
{
    if (!record)
        return;
    record->time_lost(ui->zeb_log_lost_sb->value(), ui->zeb_log_note_edt->text().simplified());
    ui->zeb_log_note_edt->clear();
}
