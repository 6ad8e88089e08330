#pragma once

// The tests' one way into the windows' private members, which the windows grant by befriending
// ZEB_test_probe. Each accessor names the member it reaches, and takes the window by reference
// or by pointer, as the test holds it. A test reads what no widget shows (which file the next
// save offers, which row the sky marks) or shortens a wait.
#include "app/zeb_obj_list.h"
#include "help/zeb_about.h"
#include "help/zeb_help.h"
#include "list/zeb_list.h"
#include "sky/zeb_sky.h"

#include <QList>
#include <QString>

class QTextDocument;
class ZEB_object;

class ZEB_test_probe
{
public:
    // The list window
    static QString file_name(const ZEB_list &list) { return list.file_name; }
    static QString file_name(const ZEB_list *list) { return list->file_name; }
    static int &last_row(ZEB_list &list) { return list.last_row; }
    static int &last_row(ZEB_list *list) { return list->last_row; }

    // The sky view
    static int &marked_row(ZEB_sky &sky) { return sky.marked_row; }
    static int &marked_row(ZEB_sky *sky) { return sky->marked_row; }
    static int map_w(const ZEB_sky &sky) { return sky.map_w; }
    static bool view_zeb(const ZEB_sky &sky) { return sky.view_zeb; }
    static bool all_sky(const ZEB_sky &sky) { return sky.all_sky; }
    static bool az_grid(const ZEB_sky &sky) { return sky.az_grid; }
    static bool hadec_grid(const ZEB_sky &sky) { return sky.hadec_grid; }

    // The help and about windows
    static QTextDocument *doc(ZEB_help &help) { return help.doc; }
    static QTextDocument *doc(ZEB_about &about) { return about.doc; }

    // The main window and what it owns
    static ZEB_list *list(ZEB_Obj_List &w) { return w.list_win; }
    static ZEB_list *list(ZEB_Obj_List *w) { return w->list_win; }
    static ZEB_sky *sky(ZEB_Obj_List &w) { return w.sky_win; }
    static ZEB_sky *sky(ZEB_Obj_List *w) { return w->sky_win; }
    static ZEB_help *help(ZEB_Obj_List &w) { return w.help_win; }
    static ZEB_about *about(ZEB_Obj_List &w) { return w.about_win; }
    static QList<ZEB_object *> *records(ZEB_Obj_List &w) { return w.obj_list; }
    static QList<ZEB_object *> *records(ZEB_Obj_List *w) { return w->obj_list; }
    static ZEB_object *telescope(ZEB_Obj_List &w) { return w.telescope; }
    static void set_app_dir(ZEB_Obj_List &w, const QString &dir) { w.app_dir = dir; }
};
