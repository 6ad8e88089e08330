/*
 * Polls every 10 ms for an open message box: a box seen for the first time is recorded in seen and
 * starts the clock, and once keep_open_ms has passed, before_close runs and the box is accepted.
 */
#include "tests/common/box_watcher.h"

#include <QApplication>
#include <QPushButton>

Box_watcher::Box_watcher(QObject *parent)
    : QObject(parent)
{
    connect(&ticker, &QTimer::timeout, this, &Box_watcher::look);
    ticker.start(10);
}

QMessageBox *Box_watcher::open_box()
{
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
        return box;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(top);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

bool Box_watcher::box_open() const
{
    return open_box() != nullptr;
}

void Box_watcher::look()
{
    QMessageBox *box = open_box();
    if (!box)
        return;
    if (!noted.contains(box)) {
        noted << box;
        Seen s;
        s.title = box->windowTitle();
        s.text = box->text();
        s.format = box->textFormat();
        s.icon = box->icon();
        s.buttons = box->standardButtons();
        s.has_default_button = box->defaultButton() != nullptr;
        s.modality = box->windowModality();
        s.modal = box->isModal();
        seen << s;
        open_since.start();
        // The list holds bare addresses, so an entry must go when its box dies; otherwise a later
        // box at the same address would count as noted and never reach seen.
        connect(box, &QObject::destroyed, this, [this, box] { noted.removeOne(box); });
    }
    if (open_since.elapsed() < keep_open_ms)
        return;
    if (before_close)
        before_close();
    box->accept();
}
