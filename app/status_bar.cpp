/*
 * Shows one message at a time, holds it for a set time and shortens it to the room there is.
 * Notices replace whatever is shown, while a routine text that arrives during a notice's hold
 * waits until finish() brings it up. Messages set through put() are recorded in own, which lets
 * the messageChanged handler tell them from texts set by other code. Painting and the tooltip both
 * go by shown_text(), so the full text is offered just when the bar shows less.
 */
#include "app/status_bar.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolTip>

namespace {

const QChar ellipsis(0x2026);

// "/home/obs/lists/night.lst" → "/home/…/night.lst"; a URL keeps its scheme, host and port.
QString without_middle_folders(const QString &word)
{
    const int scheme = word.indexOf(QLatin1String("://"));
    // The search starts past a leading slash: in the path above head_end is 5 and tail_start 15,
    // which keeps "/home/" and "/night.lst". With a scheme it starts after "://", so the first
    // slash found is the one behind host and port.
    const int head_end = scheme >= 0
        ? word.indexOf(QLatin1Char('/'), scheme + 3)
        : word.indexOf(QLatin1Char('/'), word.startsWith(QLatin1Char('/')) ? 1 : 0);
    const int tail_start = word.lastIndexOf(QLatin1Char('/'));
    // With a single folder level there is no middle to drop, and a word ending in a slash has no
    // file name to keep.
    if (head_end < 0 || tail_start <= head_end || tail_start == word.size() - 1)
        return word;
    return word.left(head_end + 1) + ellipsis + word.mid(tail_start);
}

} // namespace

QString elided_whole_words(const QString &text, const QFontMetrics &fm, int width)
{
    const QString whole = text.simplified();
    if (fm.horizontalAdvance(whole) <= width)
        return whole;
    QStringList words = whole.split(QLatin1Char(' '));
    // The longest paths give way first.
    QList<int> paths;
    for (int i = 0; i < words.size(); ++i) {
        if (without_middle_folders(words.at(i)) != words.at(i))
            paths << i;
    }
    std::sort(paths.begin(), paths.end(),
        [&words](int a, int b) { return words.at(a).size() > words.at(b).size(); });
    for (const int i : paths) {
        words[i] = without_middle_folders(words.at(i));
        const QString shorter = words.join(QLatin1Char(' '));
        if (fm.horizontalAdvance(shorter) <= width)
            return shorter;
    }
    // The blank before the mark keeps it apart from a number: "29 …" is never read as "29…".
    const QString tail = QStringLiteral(" ") + ellipsis;
    // Words go from the end, with the paths already shortened. If not even the first word fits, or
    // there is just one, the mark alone is returned, whatever the width.
    for (int n = words.size() - 1; n > 0; --n) {
        const QString shorter = QStringList(words.mid(0, n)).join(QLatin1Char(' ')) + tail;
        if (fm.horizontalAdvance(shorter) <= width)
            return shorter;
    }
    return QString(ellipsis);
}

Status_bar::Status_bar(QWidget *parent)
    : QStatusBar(parent)
    , hold(new QTimer(this))
{
    hold->setSingleShot(true);
    connect(hold, &QTimer::timeout, this, [this] {
        // With a listener the text stays up after its time and the listener decides what follows.
        // The hold is no longer active then, so a routine text replaces it at once.
        if (isSignalConnected(QMetaMethod::fromSignal(&Status_bar::held_out)))
            emit held_out();
        else
            finish();
    });
    connect(this, &QStatusBar::messageChanged, this, [this](const QString &text) {
        if (text == own)
            return;
        // Shown or cleared by someone else: a text is taken as what the observer did.
        own.clear();
        field_of = nullptr;
        if (text.isEmpty()) {
            kind = Kind::none;
            hold->stop();
        } else {
            kind = Kind::notice;
            hold->start(notice_ms);
        }
    });
}

void Status_bar::put(const QString &text, Kind k, int ms)
{
    field_of = nullptr;
    kind = k;
    // Set before showMessage(), which emits messageChanged at once; otherwise the handler would
    // take this text for someone else's and restart the hold with notice_ms.
    own = text;
    showMessage(text);
    hold->start(ms);
    update();
}

void Status_bar::notice(const QString &text)
{
    waiting.clear(); // what waited is older than what the observer did now
    put(text, Kind::notice, notice_ms);
}

void Status_bar::routine(const QString &text)
{
    if (kind == Kind::notice && hold->isActive()) {
        // Only the latest routine text is kept; an earlier one still waiting is overwritten.
        waiting = text;
        return;
    }
    put(text, Kind::routine, routine_ms);
}

void Status_bar::field(const QObject *f, const QString &text)
{
    notice(text);
    // Must follow notice(), because put() resets field_of.
    field_of = f;
}

void Status_bar::field_valid(const QObject *f)
{
    // Any later message has reset field_of, so a corrected field takes down its own complaint and
    // nothing newer. The pointer is only compared, never followed.
    if (!f || kind != Kind::notice || field_of != f)
        return;
    hold->stop();
    finish();
}

void Status_bar::pending(const QString &text, int ms)
{
    waiting.clear();
    put(text, Kind::notice, ms);
}

int Status_bar::held_ms() const
{
    // The full length of the running hold, not the time left.
    return hold->isActive() ? hold->interval() : 0;
}

void Status_bar::finish()
{
    hold->stop();
    field_of = nullptr;
    if (!waiting.isEmpty()) {
        const QString text = waiting;
        waiting.clear();
        put(text, Kind::routine, routine_ms);
        return;
    }
    kind = Kind::none;
    // Emptied before clearMessage(), so that the handler sees its own change and returns.
    own.clear();
    clearMessage();
}

QRect Status_bar::message_rect() const
{
    // Where the toolkit paints its message: 6 pixels in, 12 from the right end or 2 before the
    // first widget that stays while a message shows (the others are hidden then).
    int right = width() - 12;
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->isWindow())
            right = std::min(right, child->x() - 2);
    }
    // At a width of 200 the text gets 182 pixels; a visible child at x = 150 cuts that to 142. The
    // width never falls below zero.
    return QRect(6, 0, std::max(right - 6, 0), height());
}

QString Status_bar::shown_text() const
{
    return elided_whole_words(currentMessage(), fontMetrics(), message_rect().width());
}

void Status_bar::paintEvent(QPaintEvent *event)
{
    if (currentMessage().isEmpty()) {
        QStatusBar::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &opt, &p, this);
    p.setPen(palette().windowText().color());
    p.drawText(
        message_rect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, shown_text());
}

bool Status_bar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !currentMessage().isEmpty()) {
        auto *help = static_cast<QHelpEvent *>(event);
        // Compared with the simplified text, as eliding simplifies too; otherwise a double blank
        // alone would count as a cut.
        if (message_rect().contains(help->pos()) && shown_text() != currentMessage().simplified())
            QToolTip::showText(help->globalPos(), currentMessage(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QStatusBar::event(event);
}
