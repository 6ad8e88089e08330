#pragma once

// The tests' one way into the windows' private members, which the windows grant by befriending
// ZEB_test_probe. Each accessor names the member it reaches, and takes the window by reference
// or by pointer, as the test holds it. A test reads what no widget shows (which file the next
// save offers, which row the sky marks, the link's state), shortens a wait, or calls a timer's
// slot itself instead of waiting for the timer.
#include "app/zeb_obj_list.h"
#include "help/zeb_about.h"
#include "help/zeb_help.h"
#include "list/core/zeb_list.h"
#include "plan/core/zeb_plan.h"
#include "sky/core/zeb_sky.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QTimer>
#include <QVector>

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
    // The row the view shows marked, as the mark it follows says.
    static int marked_row(const ZEB_sky &sky) { return sky.marked_row(); }
    static int marked_row(const ZEB_sky *sky) { return sky->marked_row(); }
    static int map_w(const ZEB_sky &sky) { return sky.map_w; }
    static bool view_zeb(const ZEB_sky &sky) { return sky.view_zeb; }
    static bool all_sky(const ZEB_sky &sky) { return sky.all_sky; }
    static bool az_grid(const ZEB_sky &sky) { return sky.az_grid; }
    static bool hadec_grid(const ZEB_sky &sky) { return sky.hadec_grid; }

    // The help and about windows
    // The manual's text as the window shows it when it is opened.
    static QTextDocument *doc(ZEB_help &help)
    {
        help.settle_text();
        return help.doc;
    }
    static QTextDocument *doc(ZEB_about &about) { return about.doc; }

    // The planner
    static const QVector<Plan_object> &objects(ZEB_plan &plan) { return plan.objects; }
    static const Plan_night &night(ZEB_plan &plan) { return plan.night; }

    // The main window and the windows and records it owns
    static ZEB_list *list(ZEB_Obj_List &w) { return w.list_win; }
    static ZEB_list *list(ZEB_Obj_List *w) { return w->list_win; }
    static ZEB_sky *sky(ZEB_Obj_List &w) { return w.sky_win; }
    static ZEB_sky *sky(ZEB_Obj_List *w) { return w->sky_win; }
    static ZEB_help *help(ZEB_Obj_List &w) { return w.help_win; }
    static ZEB_about *about(ZEB_Obj_List &w) { return w.about_win; }
    // The planner, made now if it was not yet; made_plan() does not make it.
    static ZEB_plan *plan(ZEB_Obj_List &w) { return w.planner(); }
    static ZEB_plan *made_plan(ZEB_Obj_List &w) { return w.plan_win; }
    static QList<ZEB_object *> *records(ZEB_Obj_List &w) { return w.obj_list; }
    static QList<ZEB_object *> *records(ZEB_Obj_List *w) { return w->obj_list; }
    static ZEB_object *telescope(ZEB_Obj_List &w) { return w.telescope; }
    static void set_app_dir(ZEB_Obj_List &w, const QString &dir) { w.app_dir = dir; }

    // The main window's telescope link: tests use its public interface. Its state, and the age
    // of the last good reply, are set directly only where no reply could bring the state a test
    // starts from.
    static ZEB_link &link(ZEB_Obj_List &w) { return w.link; }
    static Telescope_link &state(ZEB_Obj_List &w) { return w.link.link; }
    static QElapsedTimer &state_age(ZEB_Obj_List &w) { return w.link.age; }

    // The status bar's queued line and its timer's slot
    static QString &stat_msg(ZEB_Obj_List &w) { return w.stat_msg; }
    static void show_stat_msg(ZEB_Obj_List &w) { w.zeb_show_stat_msg(); }
    // The position field's one-second tick, which also moves the sidereal clock on.
    static void clock_tick(ZEB_Obj_List &w)
    {
        QMetaObject::invokeMethod(w.position_field_timer, "timeout");
    }

    // The state label's colours, set as the link sets them
    static void set_label_colors(ZEB_Obj_List &w, const QString &text, const QString &back)
    {
        w.set_label_colors(w.findChild<QLabel *>(QStringLiteral("zeb_state_lab")), text, back);
    }
};
