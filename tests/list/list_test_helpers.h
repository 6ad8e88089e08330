#pragma once

#include "app/windows.h"
#include "list/core/zeb_list.h"
#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"
#include "tests/common/test_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtTest>

// Answers the modal dialogs that reading and saving open, from a timer, as an observer would:
// a file dialog gets the file and is accepted (or is cancelled when no file is given), the
// question before an existing file is replaced is answered yes, any other box is recorded and
// closed. Every answer is queued, so that a box opened from inside an answer is answered too.
class Dialog_driver : public QObject
{
public:
    explicit Dialog_driver(const QString &file = QString())
        : file(file)
    {
        connect(&timer, &QTimer::timeout, this, &Dialog_driver::poll);
        timer.start(10);
    }

    int file_dialogs = 0;
    int overwrite_questions = 0;
    // The question before unsaved edits are lost: how it is answered (Escape means the key),
    // and what it said.
    enum Unsaved_answer { save, discard, cancel, escape };
    Unsaved_answer unsaved_answer = cancel;
    QStringList unsaved_questions;
    // The question before a file changed since it was read or saved is overwritten.
    enum Changed_answer { overwrite, elsewhere, keep };
    Changed_answer changed_answer = keep;
    QStringList changed_questions;
    QStringList preselected; // what the last file dialog had selected when it came up
    QStringList name_filters; // what the last file dialog offered
    QString default_suffix; // and the suffix it gave a name typed without one
    QStringList messages; // texts of the other boxes

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == handled)
            return;
        handled = modal;
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            ++file_dialogs;
            preselected = dialog->selectedFiles();
            name_filters = dialog->nameFilters();
            default_suffix = dialog->defaultSuffix();
            if (file.isEmpty()) {
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            } else {
                // Typed into the name field, as selectFile() leaves a focused field alone,
                // and accepted in the same step, before the directory the dialog loads in the
                // background can put a selection of its own there.
                const QString chosen = file;
                QTimer::singleShot(0, dialog, [dialog, chosen]() {
                    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    if (!name) { // cancelled, so that the test fails instead of hanging
                        QMetaObject::invokeMethod(dialog, "reject");
                        return;
                    }
                    name->setText(chosen);
                    QMetaObject::invokeMethod(dialog, "accept");
                });
            }
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            if (auto *over
                = box->findChild<QAbstractButton *>(QStringLiteral("zeb_overwrite_btn"))) {
                changed_questions << box->text();
                QAbstractButton *which = changed_answer == overwrite ? over
                    : changed_answer == elsewhere
                    ? box->findChild<QAbstractButton *>(QStringLiteral("zeb_save_elsewhere_btn"))
                    : box->button(QMessageBox::Cancel);
                QMetaObject::invokeMethod(which, "click", Qt::QueuedConnection);
            } else if (box->button(QMessageBox::Discard)) {
                unsaved_questions << box->text() + QLatin1Char(' ') + box->informativeText();
                if (unsaved_answer == escape) {
                    QTimer::singleShot(0, box, [box]() { QTest::keyClick(box, Qt::Key_Escape); });
                } else {
                    const QMessageBox::StandardButton which = unsaved_answer == save
                        ? QMessageBox::Save
                        : unsaved_answer == discard ? QMessageBox::Discard
                                                    : QMessageBox::Cancel;
                    QMetaObject::invokeMethod(box->button(which), "click", Qt::QueuedConnection);
                }
            } else if (yes) {
                ++overwrite_questions;
                QMetaObject::invokeMethod(yes, "click", Qt::QueuedConnection);
            } else {
                messages << box->text();
                QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
            }
        }
    }

    QString file;
    QTimer timer;
    QPointer<QWidget> handled;
};

// Stands in for the main window: records every object handed over.
class Hand_over_recorder : public ZEB_object
{
public:
    void set_object(QString name, QString ra, QString dec, QString epoch) override
    {
        received << QStringList({ name, ra, dec, epoch });
    }
    QList<QStringList> received;
};

// A list window and its sky view over a list of their own, wired as the main window wires them,
// made anew for every test function (call from init() and cleanup()).
class List_window_test : public QObject
{
protected:
    QList<ZEB_object *> records;
    ZEB_object telescope;
    Hand_over_recorder main_obj;
    ZEB_sky *sky = nullptr;
    ZEB_list *list = nullptr;
    QListWidget *rows = nullptr;

    void make_windows()
    {
        main_obj.received.clear();
        const List_windows windows = create_windows(&records, &telescope, &main_obj);
        sky = windows.sky;
        list = windows.list;
        rows = list->findChild<QListWidget *>(QStringLiteral("zeb_obj_lst"));
        QVERIFY(rows);
    }

    void drop_windows()
    {
        list->clear_list();
        delete list;
        delete sky;
    }
};

inline QPoint row_centre(QListWidget *rows, int row)
{
    return rows->visualItemRect(rows->item(row)).center();
}

inline void click_row(QListWidget *rows, int row)
{
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, row_centre(rows, row));
}

// As the window system delivers it: a click, then the double click. The view takes a double
// click on a row that was not just pressed for a press, so the first click is needed. The
// release that follows a double click is left out, so that only the double click is seen.
inline void double_click_row(QListWidget *rows, int row)
{
    click_row(rows, row);
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, row_centre(rows, row));
}
