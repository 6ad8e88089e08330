#include "app/zeb_obj_list.h"
#include "catalogue/find_command.h"

#include <QApplication>
#include <QTextStream>

#include <cstring>

int main(int argc, char *argv[])
{
    // A script's question by name opens no window and needs no display.
    if (argc >= 2 && std::strcmp(argv[1], "--find") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        // UTF-8 whatever the locale: Qt 6's streams write nothing else, and Qt 5's would follow
        // the locale.
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        out.setCodec("UTF-8");
        err.setCodec("UTF-8");
#endif
        return find_command(app.arguments().mid(2), out, err);
    }
    // A second screen that only watches: the same windows, no command path at all.
    bool watch = false;
    for (int i = 1; i < argc; ++i)
        watch = watch || std::strcmp(argv[i], "--watch") == 0;
    auto *app = new QApplication(argc, argv);
    auto *window = new ZEB_Obj_List(nullptr, watch);
    window->show();
    const int result = app->exec();
    delete window;
    delete app;
    return result;
}
