#include "help/zeb_help.h"

#include "ui_zeb_help.h"

#include <QResizeEvent>
#include <QTextCodec>
#include <QTextDocument>

ZEB_help::ZEB_help(QWidget *parent)
    : QTextBrowser(parent)
    , ui(new Ui::ZEB_help)
{
    ui->setupUi(this);
    doc = new QTextDocument(this);
    setDocument(doc);
    codec = QTextCodec::codecForName("UTF-8");
}

ZEB_help::~ZEB_help()
{
    delete ui;
}

// TODO(help): the rest of the help window.
void ZEB_help::load_help(QString) { ui->retranslateUi(this); }
void ZEB_help::resizeEvent(QResizeEvent *event) { QTextBrowser::resizeEvent(event); }
void ZEB_help::on_Close_clicked() { hide(); }
void ZEB_help::on_Begin_clicked() { scrollToAnchor(QStringLiteral("begin")); }
