#pragma once

#include <QPointer>
#include <QStatusBar>
#include <QString>

class QFontMetrics;
class QTimer;

// The main window's status bar, and how long its messages stay. A message about what the
// observer did (a read, a save, a refusal, a command's reply, a cancelled pointing) is a notice:
// it stays notice_ms and is never replaced by a routine state message, which waits behind it. A
// message about a form field is a notice that goes as soon as the field is valid again. A command
// in flight says so until its reply or its deadline. A newer notice replaces an older one, and a
// text shown with showMessage() by anyone else counts as a notice too.
//
// The bar paints a message that does not fit with a "…" between whole words, so that no number,
// host or path is ever cut (a path loses its middle folders, a host keeps its port), and shows the
// whole text as its tooltip. currentMessage() is always the whole text.
class Status_bar : public QStatusBar
{
    Q_OBJECT

public:
    static constexpr int notice_ms = 10000;
    static constexpr int routine_ms = 3000;

    explicit Status_bar(QWidget *parent = nullptr);

    // What the observer did.
    void notice(const QString &text);
    // A state message of the link: shown for routine_ms, or after the notice that stands.
    void routine(const QString &text);
    // A message about a field: a notice that field_valid() takes away at once.
    void field(const QObject *field, const QString &text);
    void field_valid(const QObject *field);
    // A command on its way: stays until the next notice (its reply or its error), at most ms.
    void pending(const QString &text, int ms);

    // How long the message shown now is held in all, 0 when it is not timed.
    int held_ms() const;
    // The message as painted: whole, or shortened with "…".
    QString shown_text() const;

signals:
    // The message's time is up. With a receiver, the receiver decides what follows and calls
    // finish(); without one, finish() follows at once.
    void held_out();

public slots:
    // Shows the routine message that waited, or clears the bar.
    void finish();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Kind { none, routine, notice };
    void put(const QString &text, Kind kind, int ms);
    QRect message_rect() const;

    QTimer *hold;
    Kind kind = Kind::none;
    QString own; // the last text this class showed, to tell others' texts apart
    QString waiting; // the latest routine message that came while a notice stood
    QPointer<const QObject> field_of; // the field the standing notice is about
};

// text shortened to width: first a path's middle folders give way ("/home/…/night.lst",
// "http://host:8080/…/zeb_get.cgi"), then whole words from the end, replaced by " …". Unchanged
// when it fits (runs of white space made one blank), "…" alone when not even one word fits.
QString elided_whole_words(const QString &text, const QFontMetrics &fm, int width);
