#include "help/zeb_about.h"

#include "build_config.h"
#include "help/deferred_layout.h"
#include "look/fit_text.h"
#include "look/night_image.h"
#include "look/night_palette.h"
#include "ui_zeb_about.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>
#include <QUrl>

namespace {

const int doc_margin = 20;

} // namespace

ZEB_about::ZEB_about(QWidget *parent)
    : QTextEdit(parent)
    , ui(new Ui::ZEB_about)
    , doc(nullptr)
{
    ui->setupUi(this);
    setReadOnly(true);
    for (QScrollBar *bar : { horizontalScrollBar(), verticalScrollBar() })
        bar->parentWidget()->installEventFilter(this);
    installEventFilter(this);
    // The text ends above the Close button, so that it never covers a line.
    setViewportMargins(0, 0, 0, ui->Close->height() + 4);
    // Escape puts the window away; Stop from here is Ctrl+., which works in every window.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::hide, Qt::WindowShortcut);
}

ZEB_about::~ZEB_about()
{
    delete ui;
}

void ZEB_about::fill_text()
{
    ui->retranslateUi(this);
    fit_text(ui->Close);

    // The old document is still the editor's until setDocument() below, so it may only go
    // once control is back in the event loop.
    if (doc) {
        doc->deleteLater();
        doc = nullptr;
    }

    const QString app_dir = QCoreApplication::applicationDirPath();
    const QString app_name = QCoreApplication::applicationName();
    const QString heading = QStringLiteral("ZEB_Obj_List");
    const QString author = tr("Author") + QStringLiteral(": <i>") + tr("the ZEB software group")
        + QStringLiteral("</i>");

    doc = new QTextDocument(this);
    doc->setDocumentMargin(doc_margin);
    // The editor lays out whatever document it is given, so it gets this one while it is still
    // empty, and the text goes in with the layout held back.
    setDocument(doc);
    if (!isVisible())
        hold_layout(doc);

    QTextTableFormat table_format;
    table_format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    table_format.setBackground(QBrush(QColor(about_background())));
    table_format.setWidth(QTextLength(QTextLength::FixedLength, width() - 2 * doc_margin - 10));

    QTextCursor cursor(doc);
    QTextTable *table = cursor.insertTable(1, 2, table_format);
    const QString icon = app_dir + QLatin1Char('/') + app_name + QStringLiteral("_icon.png");
    // By day the document reads the file itself when it is laid out; the picture is read here
    // only to be dimmed.
    const QImage day_icon = night_colours() ? QImage(icon) : QImage();
    if (!day_icon.isNull()) {
        // The painted night sky and telescope, in the night's red and no brighter than its text.
        const QString night_icon = QStringLiteral("zeb-night-icon");
        doc->addResource(QTextDocument::ImageResource, QUrl(night_icon), night_image(day_icon));
        table->cellAt(0, 0).firstCursorPosition().insertImage(night_icon);
    } else {
        table->cellAt(0, 0).firstCursorPosition().insertImage(icon);
    }

    // Each sentence is a key of the catalogue, so the texts must stay exactly as they are,
    // blanks included.
    QString html = QStringLiteral("<html><body><p><font size=+2><b>") + heading
        + QStringLiteral("</b></font></p>");
    html += QStringLiteral("<p>") + tr("Version %1").arg(QStringLiteral(ZEB_VERSION))
        + QStringLiteral("</p>");
    html += tr("The application is designed for observations on the ZEB telescope.<br>");
    html += tr("Its main differences from all previously developed ones are: ");
    // The toolkit's major version is the one this program was built with.
    html += tr("<ul><li>It is developed on the basis of the widespread version of Qt%1, which "
               "allows you to create (generate) versions of it for different versions of "
               "Windows and Linux.</li>")
                .arg(QT_VERSION_MAJOR);
    html += tr("<li>Does not use any special software interfaces to communicate with the ZEB "
               "automated control system, and it works over HTTP through the websites of "
               "servers on ZEB, which have CGI-supporting programs. I.e. does not require any "
               "special preparation of computer.</li>");
    html += tr("<li>Implements the minimum necessary functions for observations on the "
               "telescope.</li>");
    html += tr("<li>Replicates the usual methods of convenient work with objects lists  in the "
               "well-established xxx.lst file format (as in previous programs).</li>");
    html += tr("<li>At the same time, it implements the principle of graphical representation "
               "of objects in the sky (as in the program <b><i>zeb_list</i></b>).</li>");
    html += tr("<li>Allows you to save space on the screen by scaling or completely hiding "
               "unused windows.</li>");
    html += tr("<li>Uses Qt-internationalization (via Qt-Linguist) to switch the application "
               "interface to the national language. At the moment, the Russian language is "
               "implemented for Russified OS.</li>");
    html += tr("<li>It has the detailed internal description of the application called from "
               "the menu in the form of a separate window. Also in English and the national "
               "(now Russian) language.</li></ul>");
    // The catalogue's licence asks for the credit, the source's address and a word that the data
    // were changed.
    html += QStringLiteral("<p>")
        + tr("The catalogue of names and positions is converted from OpenNGC by Mattia Verga "
             "(https://github.com/mattiaverga/OpenNGC, CC BY-SA 4.0) and from the Southern Stars "
             "bright-star and deep-sky name data by Tim DeBenedictis "
             "(https://github.com/timmyd7777/SSCore); the converted catalogue is shared under "
             "CC BY-SA 4.0.")
        + QStringLiteral(" ")
        + tr("Star and deep-sky names in English and Russian from d3-celestial by Olaf Frohn "
             "(https://github.com/ofrohn/d3-celestial), Copyright (c) 2015, Olaf Frohn, under the "
             "BSD 3-Clause licence, whose text the manual gives; the nearby fast stars from "
             "published Gaia DR3 and Hipparcos values.")
        + QStringLiteral("</p>");
    html += QStringLiteral("<p align=right>") + author + QStringLiteral("</p></body></html>");
    table->cellAt(0, 1).firstCursorPosition().insertHtml(html);

    // The editor's own cursor was carried along to the end by the insertions; it starts at the
    // top, as on a document handed over complete, or the first show would scroll to the end.
    setTextCursor(QTextCursor(doc));
}

void ZEB_about::resizeEvent(QResizeEvent *event)
{
    // As in the help window: viewport resizes arrive here too, so the window's size is used.
    QPushButton *close = ui->Close;
    close->move((width() - close->width()) / 2, height() - close->height() - 2);
    QTextEdit::resizeEvent(event);
}

bool ZEB_about::eventFilter(QObject *watched, QEvent *event)
{
    // Before QTextEdit's own show handling, which makes the cursor visible.
    if (watched == this && event->type() == QEvent::Show)
        release_layout(this);
    // Kept above the horizontal scroll bar that the table's width brings, as in the help window.
    if (event->type() == QEvent::ZOrderChange)
        ui->Close->raise();
    return QTextEdit::eventFilter(watched, event);
}

void ZEB_about::on_Close_clicked()
{
    hide();
}
