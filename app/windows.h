#pragma once

// The windows over the shared list of records, created and wired in this one place for the
// application, the benchmarks, the picture tools and the tests. The list window alone changes
// the list and announces every change (ZEB_list::list_changed); the mark (ZEB_mark) says which
// object is marked and carries the picks made elsewhere to the list window. The sky view and
// the planner follow both and know nothing of each other or of the list window.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class ZEB_list;
class ZEB_object;
class ZEB_plan;
class ZEB_sky;
class QWidget;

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

// Where the windows open inside a screen's available area (frames included): the main window at
// its top left; the list and the sky view at the places the application has always given them
// (list_at, sky_at from the screen's corner) where those stand clear of the windows before them,
// otherwise side by side to the right of the main window; the sky view below the list, the list
// giving up half its height, where there is no room beside it for a map of 300 pixels.
struct Window_places
{
    QRect main;
    QRect list;
    QRect sky;
};
Window_places window_places(const QRect &screen, const QSize &main, const QSize &list,
    const QSize &sky, const QPoint &list_at = QPoint(100, 10),
    const QPoint &sky_at = QPoint(300, 100));

// The planner inside the screen: its own size where that fits, else as much as the screen has.
QRect plan_place(const QRect &screen, const QSize &plan);

// Shows both where the application opens them, beside main (when given) inside its screen.
void show_windows(const List_windows &windows, QWidget *main = nullptr);

// The planner over the list window's records, wired to its changes and its mark; hidden and
// without a parent. The application makes it when it is first opened.
ZEB_plan *create_plan(ZEB_list *list, QList<ZEB_object *> *records);
