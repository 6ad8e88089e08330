#include "help/zeb_about.h"

#include "ui_zeb_about.h"

#include <QResizeEvent>
#include <QTextDocument>

ZEB_about::ZEB_about(QWidget *parent)
    : QTextEdit(parent)
    , ui(new Ui::ZEB_about)
    , doc(nullptr)
{
    ui->setupUi(this);
    setReadOnly(true);
}

ZEB_about::~ZEB_about()
{
    delete ui;
}

// TODO(help): the rest of the about window.
void ZEB_about::fill_text() { ui->retranslateUi(this); }
void ZEB_about::resizeEvent(QResizeEvent *event) { QTextEdit::resizeEvent(event); }
void ZEB_about::on_Close_clicked() { hide(); }
