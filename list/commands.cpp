// The main window's list commands: File and ObjList menus.
#include "app/zeb_obj_list.h"

#include "list/zeb_list.h"
#include "ui_zeb_obj_list.h"

// TODO(list): the list commands.
void ZEB_Obj_List::on_actionClear_list_triggered() { }
void ZEB_Obj_List::on_actionRead_and_Add_list_triggered() { }
void ZEB_Obj_List::on_actionSave_list_triggered() { }
void ZEB_Obj_List::on_actionInsert_Object_triggered() { }
void ZEB_Obj_List::on_actionAdd_Object_triggered() { }
void ZEB_Obj_List::on_actionRemove_Object_triggered() { }
void ZEB_Obj_List::on_actionInsert_Comment_triggered() { }
void ZEB_Obj_List::insert_from_form(int) { }
