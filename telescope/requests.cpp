#include "app/zeb_obj_list.h"

#include "ui_zeb_obj_list.h"

// TODO(telescope)
void ZEB_Obj_List::request_state() { }
void ZEB_Obj_List::send_stop() { }
void ZEB_Obj_List::send_command(const QString &) { }
