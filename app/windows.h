#pragma once

// The windows over the shared list of records, created and wired in this one place for the
// application, the benchmarks, the picture tools and the tests. The list window alone changes
// the list and announces every change (ZEB_list::list_changed); the mark (ZEB_mark) says which
// object is marked and carries the picks made elsewhere to the list window. The sky view and
// the planner follow both and know nothing of each other or of the list window.

#include <QList>

class ZEB_list;
class ZEB_object;
class ZEB_plan;
class ZEB_sky;

struct List_windows
{
    ZEB_list *list = nullptr;
    ZEB_sky *sky = nullptr;
};

// The list window and the sky view, hidden and without a parent, the view set to the telescope
// view with the A/Z grid as the application opens it. main takes the objects the observer
// hands over (null: nobody takes them).
List_windows create_windows(
    QList<ZEB_object *> *records, ZEB_object *telescope, ZEB_object *main = nullptr);

// Shows both where the application opens them.
void show_windows(const List_windows &windows);

// The planner over the list window's records, wired to its changes and its mark; hidden and
// without a parent. The application makes it when it is first opened.
ZEB_plan *create_plan(ZEB_list *list, QList<ZEB_object *> *records);
