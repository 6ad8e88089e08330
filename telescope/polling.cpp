#include "app/zeb_obj_list.h"

#include "ui_zeb_obj_list.h"

// TODO(telescope)
void ZEB_Obj_List::zeb_get_timer() { }
void ZEB_Obj_List::on_zeb_get_btn_clicked() { }
void ZEB_Obj_List::on_zeb_get_offset_btn_clicked() { }
void ZEB_Obj_List::zeb_get_finish() { }
void ZEB_Obj_List::zeb_view_timer() { }
void ZEB_Obj_List::zeb_show_stat_msg() { }
void ZEB_Obj_List::restart_polling(int) { }
void ZEB_Obj_List::set_label_colors(QLabel *, const QString &, const QString &) { }
