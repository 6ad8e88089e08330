#include "list/core/zeb_import_report.h"

#include "look/ask.h"
#include "ui_zeb_import_report.h"

#include <QDir>
#include <QMessageBox>
#include <QSaveFile>

ZEB_import_report::ZEB_import_report(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , ui(new Ui::ZEB_import_report)
{
    ui->setupUi(this);
}

ZEB_import_report::~ZEB_import_report()
{
    delete ui;
}

void ZEB_import_report::show_report(
    const QString &title, std::function<QString()> summary, const QString &text)
{
    title_text = title;
    summary_source = std::move(summary);
    setWindowTitle(tr("List report") + QStringLiteral(" \u2013 ") + title);
    ui->zeb_summary_lab->setText(summary_source ? summary_source() : QString());
    ui->zeb_report_edt->setPlainText(text);
    show();
    raise();
}

QString ZEB_import_report::report_text() const
{
    return ui->zeb_report_edt->toPlainText();
}

void ZEB_import_report::retranslate()
{
    ui->retranslateUi(this);
    if (!title_text.isEmpty())
        setWindowTitle(tr("List report") + QStringLiteral(" \u2013 ") + title_text);
    if (summary_source)
        ui->zeb_summary_lab->setText(summary_source());
}

bool ZEB_import_report::save_to(const QString &path, QString &error) const
{
    QSaveFile file(path);
    QByteArray text = report_text().toUtf8();
    if (!text.endsWith('\n'))
        text += '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

void ZEB_import_report::on_zeb_save_report_btn_clicked()
{
    QFileDialog dialog(this);
    set_up_file_dialog(
        dialog, QFileDialog::AcceptSave, { tr("Text files(*.txt)"), tr("All files(*.*)") });
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    const QString path = chosen_file(dialog, ask_window_modal(dialog));
    if (path.isEmpty())
        return;
    QString error;
    if (!save_to(path, error)) {
        QMessageBox box(QMessageBox::Warning, tr("List report"),
            tr("The report could not be saved to %1:\n%2")
                .arg(QDir::toNativeSeparators(path), error),
            QMessageBox::Ok, this);
        ask_window_modal(box);
    }
}

void ZEB_import_report::on_zeb_close_report_btn_clicked()
{
    close();
}
