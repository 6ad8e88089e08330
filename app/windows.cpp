#include "app/windows.h"

#include "list/zeb_list.h"
#include "objects/zeb_mark.h"
#include "plan/zeb_plan.h"
#include "sky/zeb_sky.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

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

namespace {

constexpr int gap = 8;

bool inside(const QRect &r, const QRect &screen)
{
    return screen.contains(r);
}

bool clear_of(const QRect &r, const QVector<QRect> &taken)
{
    for (const QRect &t : taken)
        if (r.intersects(t))
            return false;
    return true;
}

} // namespace

Window_places window_places(const QRect &screen, const QSize &main, const QSize &list,
    const QSize &sky, const QPoint &list_at, const QPoint &sky_at)
{
    Window_places p;
    p.main = QRect(screen.topLeft(), main);
    // The list where the application has always opened it when that stands clear of the main
    // window; otherwise beside it.
    QRect l(screen.topLeft() + list_at, list);
    if (!inside(l, screen) || !clear_of(l, { p.main }))
        l.moveTopLeft(QPoint(p.main.right() + 1 + gap, screen.top()));
    if (l.bottom() > screen.bottom())
        l.setBottom(screen.bottom());
    p.list = l;
    QRect s(screen.topLeft() + sky_at, sky);
    if (!inside(s, screen) || !clear_of(s, { p.main, p.list })) {
        // Beside the list if there is room for a map of some size there, else below it, the
        // list giving up half its height.
        const int room = screen.right() - (p.list.right() + gap);
        const int side = std::min({ sky.width(), sky.height(), room, screen.height() });
        if (side >= 300) {
            s = QRect(p.list.right() + 1 + gap, screen.top(), side, side);
        } else {
            p.list.setHeight(std::min(p.list.height(), (screen.height() - gap) / 2));
            const int below = screen.bottom() - (p.list.bottom() + gap);
            const int w = std::min({ sky.width(), screen.right() - p.list.left() + 1, below });
            s = QRect(p.list.left(), p.list.bottom() + 1 + gap, w, w);
        }
    }
    p.sky = s;
    return p;
}

QRect plan_place(const QRect &screen, const QSize &plan)
{
    const QSize size = plan.boundedTo(screen.size());
    // Centred when it fits, at the screen's edge when it does not.
    return QRect(QPoint(screen.left() + (screen.width() - size.width()) / 2,
                     screen.top() + (screen.height() - size.height()) / 2),
        size);
}

namespace {

// A window's frame around its contents, as far as the window manager has told it.
QSize frame_extra(const QWidget *w)
{
    return w->frameGeometry().size() - w->size();
}

void put(QWidget *w, const QRect &frame)
{
    w->resize(frame.size() - frame_extra(w));
    w->move(frame.topLeft());
}

} // namespace

void show_windows(const List_windows &windows, QWidget *main)
{
    windows.list->show();
    windows.sky->show();
    const QScreen *screen = (main ? main : windows.list)->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1000);
    const QSize main_size = main ? main->size() + frame_extra(main) : QSize(0, 0);
    const Window_places p
        = window_places(area, main_size, windows.list->size() + frame_extra(windows.list),
            windows.sky->size() + frame_extra(windows.sky));
    if (main)
        main->move(p.main.topLeft());
    put(windows.list, p.list);
    put(windows.sky, p.sky);
}

ZEB_plan *create_plan(ZEB_list *list, QList<ZEB_object *> *records)
{
    auto *plan = new ZEB_plan(nullptr, records);
    plan->set_mark(list->mark());
    // Changes announced before this connection do not reach the planner through it.
    QObject::connect(list, &ZEB_list::list_changed, plan, &ZEB_plan::list_changed);
    return plan;
}
