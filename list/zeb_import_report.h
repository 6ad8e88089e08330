#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace Ui {
class ZEB_import_report;
}

// The report of the last import or export: what was read or written and every entry that was
// not, with its line and reason. It stays open beside the list (not modal), and the observer
// can save it as a text file to mend the source.
class ZEB_import_report : public QWidget
{
    Q_OBJECT

public:
    explicit ZEB_import_report(QWidget *parent = nullptr);
    ~ZEB_import_report() override;

    // Shows the report; the summary goes above it, text is the whole report as saved. The summary
    // is asked for again after a switch of language, so that the headline is said in the new one.
    void show_report(const QString &title, std::function<QString()> summary, const QString &text);
    QString report_text() const;
    void retranslate();

    // The saving without its dialog: false, with the reason in error, when it failed.
    bool save_to(const QString &path, QString &error) const;

private slots:
    void on_zeb_save_report_btn_clicked();
    void on_zeb_close_report_btn_clicked();

private:
    Ui::ZEB_import_report *ui;
    QString title_text;
    std::function<QString()> summary_source; // the headline, which the form's texts would blank
};
