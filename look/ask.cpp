#include "look/ask.h"

#include "look/box_buttons.h"

#include <QMessageBox>

int ask_window_modal(QDialog &dialog)
{
    dialog.setWindowModality(Qt::WindowModal);
    if (auto *box = qobject_cast<QMessageBox *>(&dialog))
        name_box_buttons(box);
    return dialog.exec();
}

void set_up_file_dialog(
    QFileDialog &dialog, QFileDialog::AcceptMode mode, const QStringList &filters)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(
        mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
}

QString chosen_file(const QFileDialog &dialog, int result)
{
    if (result != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
