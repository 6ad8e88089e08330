#include "app/zeb_obj_list.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    auto *app = new QApplication(argc, argv);
    auto *window = new ZEB_Obj_List;
    window->show();
    const int result = app->exec();
    delete window;
    delete app;
    return result;
}
