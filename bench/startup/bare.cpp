#include "first_paint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    FirstPaint probe(&window);
    window.show();
    return app.exec();
}
