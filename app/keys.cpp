// The keyboard: standard shortcuts on the menu actions, the same keys in every window.
#include "app/zeb_obj_list.h"

#include "help/zeb_about.h"
#include "help/zeb_help.h"
#include "list/core/zeb_list.h"
#include "sky/core/zeb_sky.h"
#include "ui_zeb_obj_list.h"

#include <QAction>
#include <QKeySequence>

void ZEB_Obj_List::setup_keys()
{
    // Nothing that moves or changes the telescope gets a key: Send and Point stays a click.
    ui->actionRead_and_Add_list->setShortcut(QKeySequence::Open);
    ui->actionSave_list->setShortcut(QKeySequence::Save);
    // Some platforms' key schemes (Windows, the offscreen one) have no standard Quit key.
    const QKeySequence quit(QKeySequence::Quit);
    ui->actionQuit->setShortcut(quit.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : quit);
    ui->actionHelp->setShortcut(QKeySequence::HelpContents);
    ui->actionZEB_List->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    ui->actionZEB_Sky->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    ui->actionNight_colours->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    for (QWidget *window : other_windows())
        carry_keys(window);
}

void ZEB_Obj_List::carry_keys(QWidget *window)
{
    // A window's shortcut works while one of the widgets that carry the action is active, so
    // the other windows carry them too; they show no menu, so nothing else changes there.
    const QList<QAction *> everywhere = { ui->actionRead_and_Add_list, ui->actionSave_list,
        ui->actionQuit, ui->actionHelp, ui->actionZEB_List, ui->actionZEB_Sky,
        ui->actionNight_colours, ui->actionZEB_Log, ui->actionLog_note,
        // Stop too, so that a window in front (the about window) never shuts it out.
        ui->actionStop_telescope };
    window->addActions(everywhere);
}
