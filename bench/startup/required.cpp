// What the application has to build before its main window's first paint whatever it makes
// cheaper: the main window with its form and its network manager (held from the start), and the
// list window and the sky view, which open with it, and the start state of the form. The
// manuals, the about text, the translators and the timers are left out. The distance from here to
// the bare program is the price of the windows themselves; the distance from here to the
// application is what it can still cut.
#include "app/eye_icon.h"
#include "app/settings.h"
#include "app/windows.h"
#include "first_paint.h"
#include "list/core/zeb_list.h"
#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"
#include "ui_zeb_obj_list.h"

#include <QApplication>
#include <QMainWindow>
#include <QNetworkAccessManager>

int main(int argc, char *argv[])
{
    auto *app = new QApplication(argc, argv);
    auto *window = new QMainWindow;
    auto *net_manager = new QNetworkAccessManager;
    Q_UNUSED(net_manager)
    auto *ui = new Ui::ZEB_Obj_List;
    ui->setupUi(window);

    auto *telescope = new ZEB_object;
    telescope->name = QStringLiteral("Telescope");
    auto *obj_list = new QList<ZEB_object *>;
    show_windows(create_windows(obj_list, telescope));
    ui->zeb_host_cb->insertItems(0, default_web_hosts());
    ui->zeb_show_pass_btn->setIcon(eye_icon());
    for (QPushButton *button :
        { ui->zeb_host_btn, ui->zeb_send_btn, ui->zeb_stop_btn, ui->zeb_slew_btn }) {
        button->setEnabled(false);
        button->setStyleSheet(QStringLiteral("color: gray;"));
    }
    estimate_sidereal_time();
    telescope->empty = false;

    FirstPaint probe(window);
    window->show();
    return app->exec();
}
