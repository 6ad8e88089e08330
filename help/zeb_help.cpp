#include "help/zeb_help.h"

#include "help/deferred_layout.h"
#include "look/fit_text.h"
#include "look/night_palette.h"
#include "objects/diagnostics.h"
#include "ui_zeb_help.h"

#include <QFile>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

void write_line(const char *before, const QString &path, const char *after)
{
    log_line(QLatin1String(before) + path + QLatin1String(after));
}

// Looks where scrollToAnchor() looks: an empty named anchor ends up in the character format
// of its block, one around text in that of its fragment.
bool has_anchor(const QTextDocument *doc, const QString &name)
{
    auto names = [&name](const QTextCharFormat &format) {
        return format.isAnchor() && format.anchorNames().contains(name);
    };
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (names(block.charFormat()))
            return true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (names(it.fragment().charFormat()))
                return true;
        }
    }
    return false;
}

} // namespace

ZEB_help::ZEB_help(QWidget *parent)
    : QTextBrowser(parent)
    , ui(new Ui::ZEB_help)
{
    ui->setupUi(this);
    for (QScrollBar *bar : { horizontalScrollBar(), verticalScrollBar() })
        bar->parentWidget()->installEventFilter(this);
    doc = new QTextDocument(this);
    setDocument(doc);
    installEventFilter(this);
    // The text ends above the two buttons, so that they never cover a line of the manual.
    setViewportMargins(0, 0, 0, std::max(ui->Close->height(), ui->Begin->height()) + 4);
    // Escape puts the window away; Stop from here is Ctrl+., which works in every window.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::hide, Qt::WindowShortcut);
}

ZEB_help::~ZEB_help()
{
    delete ui;
}

void ZEB_help::load_help(QString path)
{
    // The form follows the language even when the manual cannot be loaded.
    ui->retranslateUi(this);
    fit_text(ui->Close);

    if (!QFile::exists(path)) {
        write_line("Can't find ", path, "! Does not exist?");
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        write_line("Can't read ", path, "! Unreadable?");
        return;
    }
    manual = QString::fromUtf8(file.readAll());
    file.close();
    text_pending = true;
    if (isVisible())
        settle_text();
}

void ZEB_help::settle_text()
{
    if (!text_pending)
        return;
    text_pending = false;
    if (!isVisible())
        hold_layout(doc);
    doc->setHtml(manual_in_palette(manual));
}

void ZEB_help::follow_palette()
{
    // A manual still waiting takes the palette in use when it is shown.
    if (manual.isEmpty() || text_pending)
        return;
    const int at = verticalScrollBar()->value();
    if (!isVisible())
        hold_layout(doc);
    // Links take their colour from the palette when the text is set, so the text is set anew.
    doc->setHtml(manual_in_palette(manual));
    verticalScrollBar()->setValue(at);
}

void ZEB_help::resizeEvent(QResizeEvent *event)
{
    // A scroll area also hands its viewport's resize events to this handler, and those carry
    // the viewport's smaller size; the buttons belong to the window, so its own size counts.
    QPushButton *close = ui->Close;
    QPushButton *begin = ui->Begin;
    const int left = (width() - close->width()) / 2;
    close->move(left, height() - close->height() - 2);
    begin->move(left - begin->width(), height() - begin->height() - 2);
    QTextBrowser::resizeEvent(event);
}

bool ZEB_help::eventFilter(QObject *watched, QEvent *event)
{
    // Before QTextEdit's own show handling, which may scroll to an anchor.
    if (watched == this && event->type() == QEvent::Show) {
        settle_text();
        release_layout(this);
    }
    // The scroll area raises a scroll bar's container whenever it lays it out, which would
    // cover the buttons' lower rows; they go back on top.
    if (event->type() == QEvent::ZOrderChange) {
        ui->Close->raise();
        ui->Begin->raise();
    }
    return QTextBrowser::eventFilter(watched, event);
}

void ZEB_help::on_Close_clicked()
{
    hide();
}

void ZEB_help::on_Begin_clicked()
{
    // scrollToAnchor() jumps to the top when the anchor is missing; without one the reader
    // keeps his place.
    const QString name = QStringLiteral("begin");
    settle_text();
    if (has_anchor(doc, name))
        scrollToAnchor(name);
}
