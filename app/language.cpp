// The start-up translation step and the "native Language" switch.
#include "app/zeb_obj_list.h"

#include "ui_zeb_obj_list.h"

// TODO(i18n)
void ZEB_Obj_List::setup_translation() { }
void ZEB_Obj_List::on_actionNatLang_triggered(bool) { }
