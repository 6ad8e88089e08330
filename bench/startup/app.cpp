// The application's own main(), with the first paint of its main window reported.
#include "app/zeb_obj_list.h"
#include "first_paint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    auto *app = new QApplication(argc, argv);
    // The application takes its name from its executable and looks for its manuals, catalogue
    // and icon under that name; this one must find them as zeb_obj_list does.
    QCoreApplication::setApplicationName(QStringLiteral("zeb_obj_list"));
    auto *window = new ZEB_Obj_List;
    FirstPaint probe(window);
    window->show();
    return app->exec();
}
