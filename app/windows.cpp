#include "app/windows.h"

#include "list/core/zeb_list.h"
#include "objects/zeb_mark.h"
#include "plan/core/zeb_plan.h"
#include "sky/core/zeb_sky.h"

List_windows create_windows(QList<ZEB_object *> *records, ZEB_object *telescope, ZEB_object *main)
{
    List_windows w;
    w.list = new ZEB_list(nullptr, records);
    w.sky = new ZEB_sky(nullptr, records, telescope);
    w.list->set_sky(w.sky);
    w.list->set_main_obj(main);
    w.sky->set_mark(w.list->mark());
    QObject::connect(w.list, &ZEB_list::list_changed, w.sky, &ZEB_sky::list_changed);
    w.sky->set_view_zeb(true);
    w.sky->set_az_grid(true);
    return w;
}

void show_windows(const List_windows &windows)
{
    windows.list->show();
    windows.list->setGeometry(100, 10, windows.list->width(), windows.list->height());
    windows.sky->show();
    windows.sky->setGeometry(300, 100, windows.sky->width(), windows.sky->height());
}

ZEB_plan *create_plan(ZEB_list *list, QList<ZEB_object *> *records)
{
    auto *plan = new ZEB_plan(nullptr, records);
    plan->set_mark(list->mark());
    QObject::connect(list, &ZEB_list::list_changed, plan, &ZEB_plan::list_changed);
    return plan;
}
