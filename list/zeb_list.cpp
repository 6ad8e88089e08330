#include "list/zeb_list.h"

#include "objects/zeb_object.h"
#include "sky/zeb_sky.h"
#include "ui_zeb_list.h"

#include <QLocale>
#include <QResizeEvent>

ZEB_list::ZEB_list(QWidget *parent, QList<ZEB_object *> *obj_list)
    : QFrame(parent)
    , ui(new Ui::ZEB_list)
    , sky_win(nullptr)
    , main_obj(nullptr)
    , obj_list(nullptr)
    , first_resize(true)
    , last_row(-1)
{
    ui->setupUi(this);
    QLocale::setDefault(QLocale::c());
    connect(ui->zeb_obj_lst, &QListWidget::itemClicked, this, &ZEB_list::zeb_list_click);
    connect(ui->zeb_obj_lst, &QListWidget::itemDoubleClicked, this, &ZEB_list::zeb_list_doubleclick);
    this->obj_list = obj_list;
    win_size = size();
}

ZEB_list::~ZEB_list()
{
    delete ui;
}

void ZEB_list::set_sky(ZEB_sky *sky)
{
    sky_win = sky;
}

void ZEB_list::set_main_obj(ZEB_object *main)
{
    main_obj = main;
}

void ZEB_list::retranslate()
{
    ui->retranslateUi(this);
}

// TODO(list): the rest of the list window.
int ZEB_list::current_row() { return obj_list->isEmpty() ? 0 : ui->zeb_obj_lst->currentRow(); }
void ZEB_list::select_row(int) { }
void ZEB_list::insert_entry(int, QString, QString, QString, QString) { }
void ZEB_list::insert_comment(int, QString) { }
void ZEB_list::remove_entry(int) { }
void ZEB_list::save_list() { }
void ZEB_list::resizeEvent(QResizeEvent *event) { QFrame::resizeEvent(event); }
void ZEB_list::on_zeb_clr_lst_btn_clicked() { }
void ZEB_list::on_zeb_get_lst_btn_clicked() { }
void ZEB_list::zeb_list_choice(int) { }
void ZEB_list::zeb_list_click(QListWidgetItem *) { }
void ZEB_list::zeb_list_doubleclick(QListWidgetItem *) { }
