// The main window's list commands: File and ObjList menus.
#include "app/zeb_obj_list.h"

#include "list/core/zeb_list.h"
#include "list/lst_format.h"
#include "ui_zeb_obj_list.h"

void ZEB_Obj_List::on_actionClear_list_triggered()
{
    if (list_win->isHidden())
        list_win->show();
    list_win->on_zeb_clr_lst_btn_clicked();
}

void ZEB_Obj_List::on_actionRead_and_Add_list_triggered()
{
    // Shown first: the file dialog belongs to the list window and sits on it.
    if (list_win->isHidden())
        list_win->show();
    list_win->on_zeb_get_lst_btn_clicked();
}

void ZEB_Obj_List::on_actionSave_list_triggered()
{
    list_win->save_list();
}

void ZEB_Obj_List::on_actionImport_list_triggered()
{
    // As "Read and Add list": the list window shows what was added.
    list_win->import_list();
    if (list_win->isHidden())
        list_win->show();
}

void ZEB_Obj_List::on_actionExport_list_triggered()
{
    list_win->export_list();
}

void ZEB_Obj_List::on_actionInsert_Object_triggered()
{
    const int current = list_win->current_row();
    insert_from_form(!obj_list->isEmpty() && current != -1 ? current : 0);
}

void ZEB_Obj_List::on_actionAdd_Object_triggered()
{
    insert_from_form(obj_list->size());
}

void ZEB_Obj_List::on_actionRemove_Object_triggered()
{
    if (obj_list->isEmpty())
        return;
    list_win->remove_entry(list_win->current_row());
}

void ZEB_Obj_List::on_actionInsert_Comment_triggered()
{
    // With rows but none current, the comment goes to the top, as an object would.
    const int current = list_win->current_row();
    list_win->insert_comment(current != -1 ? current : 0, ui->zeb_obj_edt->text().trimmed());
}
