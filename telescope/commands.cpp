#include "app/zeb_obj_list.h"

#include "ui_zeb_obj_list.h"

// TODO(telescope)
void ZEB_Obj_List::on_zeb_send_btn_clicked() { }
void ZEB_Obj_List::on_zeb_stop_btn_clicked() { }
void ZEB_Obj_List::on_zeb_slew_btn_clicked() { }
void ZEB_Obj_List::on_zeb_clear_btn_clicked() { }
void ZEB_Obj_List::on_zeb_passwd_set_btn_clicked() { }
void ZEB_Obj_List::on_zeb_passwd_edt_editingFinished() { }
void ZEB_Obj_List::on_zeb_show_pass_btn_pressed() { }
void ZEB_Obj_List::on_zeb_show_pass_btn_released() { }
void ZEB_Obj_List::zeb_send_finish() { }
