#pragma once

#include "night/night_log.h"

#include <QFrame>
#include <QVector>

class Night_record;

namespace Ui {
class ZEB_log;
}

// The night log window: tonight's lines as a table, newest last and followed as they come, or
// another night's file; a filter by kind and a search; the night's summary; the observer's notes
// and time lost; the night's export as CSV and as an observing log. Its dialogs block this
// window alone, so that Stop stays within reach everywhere else.
class ZEB_log : public QFrame
{
    Q_OBJECT

public:
    explicit ZEB_log(QWidget *parent = nullptr);
    ~ZEB_log() override;

    // Tonight's record: its lines as they are written, its file for what came before.
    void set_record(Night_record *record);
    void retranslate();

    // Tonight, followed as it grows, or another night's file (not followed).
    void show_tonight();
    void show_night(const QString &path);
    // Opens on the note field, for a note typed without reaching for the mouse.
    void open_for_note();

    // What the table shows, for the export and the tests.
    const QVector<Log_entry> &night_entries() const { return entries; }
    bool row_shown(int row) const;

public slots:
    void on_zeb_log_kind_cb_currentIndexChanged(int index);
    void on_zeb_log_search_edt_textChanged(const QString &text);
    void on_zeb_log_tonight_btn_clicked();
    void on_zeb_log_open_btn_clicked();
    void on_zeb_log_csv_btn_clicked();
    void on_zeb_log_oal_btn_clicked();
    void on_zeb_log_note_btn_clicked();
    void on_zeb_log_note_edt_returnPressed();
    void on_zeb_log_lost_btn_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void entry_written(const Log_entry &entry);
    void refill();
    void add_row(const Log_entry &entry);
    void paint_row(int row);
    void apply_filter();
    bool passes(const Log_entry &entry) const;
    void show_summary();
    void save_export(const QString &filter, const QString &suffix, const QByteArray &bytes);
    QString kind_text(Log_kind kind) const;

    Ui::ZEB_log *ui;
    Night_record *record = nullptr;
    QVector<Log_entry> entries;
    bool live = true;
    QString shown_path;
};
