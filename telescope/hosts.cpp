#include "app/zeb_obj_list.h"

#include "ui_zeb_obj_list.h"

// TODO(telescope)
void ZEB_Obj_List::on_zeb_host_cb_highlighted(QString) { }
void ZEB_Obj_List::on_zeb_host_edt_editingFinished() { }
void ZEB_Obj_List::on_zeb_host_btn_clicked() { }
void ZEB_Obj_List::zeb_get_error(QNetworkReply::NetworkError) { }
void ZEB_Obj_List::zeb_send_error(QNetworkReply::NetworkError) { }
