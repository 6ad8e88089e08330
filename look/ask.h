#pragma once

#include <QFileDialog>
#include <QStringList>

class QDialog;

// Runs a dialog or question blocking only the window it sits on, so that the main window (its
// Stop button, Escape and menu) and Ctrl+. in every other window stay live while the observer
// picks a file or thinks about an answer. A question's buttons get the program's own texts.
// Every dialog of the program opens through here.
int ask_window_modal(QDialog &dialog);

// A file dialog to open an existing file or to save under any name, with the given filters. The
// toolkit's own dialog rather than the platform's, whose modality the program does not control:
// one may block every window and, with them, Stop.
void set_up_file_dialog(
    QFileDialog &dialog, QFileDialog::AcceptMode mode, const QStringList &filters);

// The file the observer chose, given what the dialog returned; empty when cancelled.
QString chosen_file(const QFileDialog &dialog, int result);
