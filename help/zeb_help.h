#pragma once

#include <QString>
#include <QTextBrowser>

class QResizeEvent;
class QTextDocument;

namespace Ui {
class ZEB_help;
}

// The manual window: a read-only browser with "^" and "Close" at its bottom edge.
class ZEB_help : public QTextBrowser
{
    Q_OBJECT

public:
    explicit ZEB_help(QWidget *parent = nullptr);
    ~ZEB_help() override;

    void load_help(QString path);
    // Shows the manual again in the palette now in use (night or day), where it was.
    void follow_palette();

protected slots:
    void resizeEvent(QResizeEvent *event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_Close_clicked();
    void on_Begin_clicked();

private:
    // A hidden window's manual is read at once but turned into text only when the window is
    // shown (or the text is asked for): the parse costs more than the start of the program
    // should pay for a window that may never open.
    void settle_text();

    Ui::ZEB_help *ui;
    QTextDocument *doc;
    QString manual; // the loaded manual as its file holds it
    bool text_pending = false; // manual is not yet the document's text

    friend class ZEB_test_probe;
};
