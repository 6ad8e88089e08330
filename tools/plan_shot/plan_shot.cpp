// The night planner with a list read from a file, photographed:
//
//   zeb_plan_shot --list FILE --out PNG [--date yyyy-MM-dd] [--ru] [--night] [--mark ROW]
//                 [--size WxH]
//
// Without --date it shows tonight at the real clock. --ru loads the Russian catalogue that
// sits beside the program, as the language switch does; --night takes the night colours.
// Without --size the window has its own default size, as the observer first sees it.

#include "app/windows.h"
#include "list/core/zeb_list.h"
#include "look/night_palette.h"
#include "look/night_qt_palette.h"
#include "objects/zeb_object.h"
#include "plan/core/zeb_plan.h"
#include "sky/core/zeb_sky.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QPalette>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString list_file, out, date, size;
    bool russian = false;
    bool by_night = false;
    int mark = -1;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString v = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--list"))
            list_file = v, ++i;
        else if (a == QLatin1String("--out"))
            out = v, ++i;
        else if (a == QLatin1String("--date"))
            date = v, ++i;
        else if (a == QLatin1String("--mark"))
            mark = v.toInt(), ++i;
        else if (a == QLatin1String("--size"))
            size = v, ++i;
        else if (a == QLatin1String("--ru"))
            russian = true;
        else if (a == QLatin1String("--night"))
            by_night = true;
    }
    if (list_file.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr,
            "usage: zeb_plan_shot --list FILE --out PNG [--date yyyy-MM-dd] "
            "[--ru] [--night] [--mark ROW] [--size WxH]\n");
        return 2;
    }
    QTranslator translator;
    if (russian) {
        if (!translator.load(QStringLiteral("zeb_obj_list_ru_RU"), app.applicationDirPath())) {
            std::fprintf(stderr, "zeb_plan_shot: no Russian catalogue beside the program\n");
            return 1;
        }
        QApplication::installTranslator(&translator);
    }

    if (by_night) {
        // The main roles of the application's night palette, as its Night colours entry sets them.
        set_night_colours(true);
        QApplication::setPalette(night_qt_palette());
    }

    QList<ZEB_object *> obj_list;
    ZEB_object main_obj;
    ZEB_object telescope;
    telescope.empty = false;
    const List_windows windows = create_windows(&obj_list, &telescope, &main_obj);
    std::unique_ptr<ZEB_list> list_win(windows.list);
    std::unique_ptr<ZEB_sky> sky(windows.sky);
    std::unique_ptr<ZEB_plan> plan_win(create_plan(windows.list, &obj_list));
    ZEB_list &list = *list_win;
    ZEB_plan &plan = *plan_win;
    plan.retranslate();
    if (!list.append_file(list_file)) {
        std::fprintf(stderr, "zeb_plan_shot: cannot read %s\n", qPrintable(list_file));
        return 1;
    }
    if (!date.isEmpty())
        plan.findChild<QDateEdit *>(QStringLiteral("zeb_plan_date_edt"))
            ->setDate(QDate::fromString(date, Qt::ISODate));
    if (!size.isEmpty()) {
        const QStringList wh = size.split(QLatin1Char('x'));
        plan.resize(wh.value(0).toInt(), wh.value(1).toInt());
    }
    plan.show();
    QElapsedTimer clock;
    clock.start();
    while (plan.busy() && clock.elapsed() < 10000)
        app.processEvents();
    if (mark >= 0)
        plan.mark_row(mark);
    for (int i = 0; i < 20; ++i)
        app.processEvents();
    if (!plan.grab().save(out)) {
        std::fprintf(stderr, "zeb_plan_shot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
