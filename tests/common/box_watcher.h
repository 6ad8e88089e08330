#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Finds the message boxes that the application opens, modal (their exec() would block a test) or
// not, notes what each one showed and closes it. A box can be left open for a while, so that
// other events happen under it; under a modal box the test's code cannot run (it waits below the
// box's event loop), so what it wants to see at that moment goes into before_close.
class Box_watcher : public QObject
{
    Q_OBJECT

public:
    struct Seen
    {
        QString title;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool has_default_button = false;
        Qt::WindowModality modality = Qt::NonModal;
        bool modal = false; // QDialog::isModal(), which exec() and open() set
    };

    explicit Box_watcher(QObject *parent = nullptr);

    void keep_open_for(int ms) { keep_open_ms = ms; }
    bool box_open() const;

    QList<Seen> seen;
    std::function<void()> before_close;

private:
    void look();
    static QMessageBox *open_box();

    QTimer ticker;
    int keep_open_ms = 0;
    QElapsedTimer open_since;
    QList<QMessageBox *> noted;
};
