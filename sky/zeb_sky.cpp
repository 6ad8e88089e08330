#include "sky/zeb_sky.h"

#include "list/zeb_list.h"
#include "objects/zeb_object.h"
#include "ui_zeb_sky.h"

#include <QMouseEvent>
#include <QPaintEvent>

ZEB_sky::ZEB_sky(QWidget *parent, QList<ZEB_object *> *obj_list, ZEB_object *telescope)
    : QFrame(parent)
    , ui(new Ui::ZEB_sky)
    , list_win(nullptr)
{
    ui->setupUi(this);
    map_w = width();
    map_h = height();
    this->obj_list = obj_list;
    marked_row = -1;
    this->telescope = telescope;
    all_sky = false;
    view_zeb = true;
    az_grid = false;
    hadec_grid = true;
}

ZEB_sky::~ZEB_sky()
{
    delete ui;
}

void ZEB_sky::retranslate()
{
    setWindowTitle(QCoreApplication::translate("ZEB_sky", "ZEB Sky"));
}

void ZEB_sky::set_list_win(ZEB_list *list)
{
    list_win = list;
}

void ZEB_sky::set_view_zeb(bool on)
{
    view_zeb = on;
    all_sky = !on;
    update();
}

void ZEB_sky::set_az_grid(bool on)
{
    az_grid = on;
    hadec_grid = !on;
    update();
}

// TODO(sky): the rest of the sky view.
void ZEB_sky::mark_row(int) { update(); }
void ZEB_sky::list_changed() { }
void ZEB_sky::repaint_if_ready() { }
void ZEB_sky::project(double, double, int &x, int &y) const { x = y = 0; }
void ZEB_sky::hadec_to_horizontal(double, double, double &a, double &z) const { a = z = 0; }
void ZEB_sky::place_markers() { }
void ZEB_sky::paintEvent(QPaintEvent *) { }
void ZEB_sky::mousePressEvent(QMouseEvent *) { }
void ZEB_sky::mouseDoubleClickEvent(QMouseEvent *event) { mousePressEvent(event); }
