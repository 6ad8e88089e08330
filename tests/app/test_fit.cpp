/*
 * Opens the program's windows with sample data and measures by font metrics whether their texts
 * fit. clipped_texts() walks a window's widgets and returns one entry per failure, with plain()
 * and shown_rect() giving what is drawn and what is in view. Status bar messages have a test of
 * their own: catalogue_texts() supplies them, long values fill their placeholders, and
 * cut_wrongly() judges what the bar made of them. Both tests gather their failures in a list and
 * check it once at the end. A window must be shown before it is measured, because its layout
 * settles only then.
 */
#include "app/status_bar.h"
#include "look/night_palette.h"
#include "objects/zeb_object.h"
#include "tests/common/test_probe.h"

#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextBrowser>
#include <QXmlStreamReader>

#include <memory>

using Probe = ZEB_test_probe;

namespace {

QString plain(QString text)
{
    // A mnemonic's '&' takes no room; "&&" is one '&'.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    // The pairs are already hidden behind \x01 here, so only mnemonic marks go: "Save && E&xit"
    // becomes "Save \x01 Exit" and then "Save & Exit". Removing single marks first would lose the
    // real one too.
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The part of a widget that shows on its window: a child may reach past its window's edge.
QRect shown_rect(const QWidget *w)
{
    // Both rectangles are in the window's own coordinates. A widget wholly outside the window
    // gives an empty rectangle of width 0, so a label or button there is reported for whatever
    // text it has.
    const QWidget *window = w->window();
    const QRect in_window(w->mapTo(window, QPoint(0, 0)), w->size());
    return in_window.intersected(window->rect());
}

// Every widget whose text is wider (or taller) than the room it has, with the reason.
QStringList clipped_texts(QWidget *window)
{
    QStringList found;
    // An entry starts with the window's and the widget's object names; every_text_fits() searches
    // the entries for a widget's name, so the names must stay in the format.
    const auto report = [&found](const QWidget *w, const QString &text, int need, int room) {
        found << QStringLiteral("%1/%2 \"%3\": needs %4, has %5")
                     .arg(w->window()->objectName(), w->objectName(), text)
                     .arg(need)
                     .arg(room);
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren() returns descendants only, so the window itself is added to go through the
    // same checks.
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        // Widgets hidden within the window are passed over; their geometry may never have been
        // laid out.
        if (!w->isVisibleTo(window))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        const int shown_width = shown_rect(w).width();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A single line's width says nothing about a label that wraps or holds rich text, so
            // these are not measured.
            if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text()))
                continue;
            const QString text = plain(label->text());
            // A negative indent, QLabel's default, counts as none: 90 pixels of contents with
            // margin 2 and indent -1 leave 90 - 4 - 0 = 86.
            const int room = std::min(label->contentsRect().width(), shown_width)
                - 2 * label->margin() - std::max(label->indent(), 0);
            if (fm.horizontalAdvance(text) > room)
                report(label, text, fm.horizontalAdvance(text), room);
            // Height is checked apart from width, so one label can give two entries; the suffix
            // tells them apart.
            if (fm.height() > label->contentsRect().height())
                report(label, text + QStringLiteral(" (height)"), fm.height(),
                    label->contentsRect().height());
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            const QString text = plain(button->text());
            QStyleOption opt;
            opt.initFrom(button);
            const int frame
                = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, button);
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, button);
            // The frame counts on both sides, the style's margin once: a text of 40 with frame 2
            // and margin 6 needs 40 + 4 + 6 = 50. An icon 16 wide raises that to 70.
            int need = fm.horizontalAdvance(text) + 2 * frame + margin;
            if (!button->icon().isNull())
                need += button->iconSize().width() + 4;
            const int room = std::min(button->width(), shown_width);
            if (need > room)
                report(button, text, need, room);
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (box->title().isEmpty())
                continue;
            QStyleOptionGroupBox opt;
            opt.initFrom(box);
            // initFrom() fills only what all style options share. The title and the wanted parts
            // must be set by hand, since the style places the label rectangle from them.
            opt.text = box->title();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label = box->style()->subControlRect(
                QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
            // Some styles (Fusion) draw the title bold whatever the box's font says.
            QFont bold = box->font();
            bold.setBold(true);
            const QString text = plain(box->title());
            const int need = QFontMetrics(bold).horizontalAdvance(text);
            // QRect::right() is the last pixel inside, hence the + 1. A label at 8 with width 60
            // ends at 68; if only 50 pixels of the box show, the room is 50 - 8 = 42.
            const int room = std::min(label.right() + 1, shown_rect(box).width()) - label.left();
            if (need > room)
                report(box, text, need, room);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            opt.editable = combo->isEditable();
            opt.frame = combo->hasFrame();
            const QRect field = combo->style()->subControlRect(
                QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
            // Every item is measured, not just the current one, because any of them may be chosen
            // later.
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = combo->itemText(i);
                if (fm.horizontalAdvance(text) > field.width())
                    report(combo, text, fm.horizontalAdvance(text), field.width());
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // In the other echo modes the field does not draw its text as it stands, so the text's
            // width would prove nothing.
            if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal)
                continue;
            // QLineEdit's own frame and text margins: the frame width and two pixels a side.
            QStyleOption opt;
            opt.initFrom(edit);
            const int frame = edit->hasFrame()
                ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit)
                : 0;
            const QMargins m = edit->textMargins();
            const int room = edit->width() - 2 * frame - 4 - m.left() - m.right();
            if (fm.horizontalAdvance(edit->text()) > room)
                report(edit, edit->text(), fm.horizontalAdvance(edit->text()), room);
        } else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            for (QAction *menu : bar->actions()) {
                const QRect at = bar->actionGeometry(menu);
                // A menu that the bar has no room for has an empty rectangle or one past the edge.
                // right() is inclusive: in a bar 310 wide, 309 still fits and 310 does not.
                if (menu->isVisible() && (at.isEmpty() || at.right() >= bar->width()))
                    report(bar, plain(menu->text()), at.right(), bar->width());
            }
        }
    }
    // The manual's and the about text's buttons stand below the text, never over it.
    if (auto *text = qobject_cast<QAbstractScrollArea *>(window)) {
        const QRect view(text->viewport()->mapTo(window, QPoint(0, 0)), text->viewport()->size());
        for (QPushButton *b : window->findChildren<QPushButton *>()) {
            // Here the fault is the button's place and not its width, so the entry carries zeros
            // for need and room.
            if (b->isVisibleTo(window) && b->geometry().intersects(view))
                report(b, plain(b->text()) + QStringLiteral(" (over the text)"), 0, 0);
        }
    }
    return found;
}

// Every text the program can put in the status bar: each message of the main window's and the list
// window's catalogue contexts, in English (the source) or Russian (every plural form).
QStringList catalogue_texts(bool russian)
{
    QStringList texts;
    // A catalogue that cannot be opened gives an empty list, which every_message_fits() turns into
    // a failure by its check on the number of texts.
    QFile file(QStringLiteral(ZEB_SOURCE_DIR "/i18n/zeb_obj_list_ru_RU.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    // The context and source variables outlive one pass of the loop: a context's name stands
    // before its messages and a message's source before its translation, so each element is judged
    // by what was read last.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        if (context != QLatin1String("ZEB_Obj_List") && context != QLatin1String("ZEB_list")
            && context != QLatin1String("ZEB_import"))
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
            if (!russian)
                texts << source;
        } else if (russian && xml.name() == QLatin1String("translation")) {
            const QString whole = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!source.contains(QLatin1String("%n")))
                texts << whole;
        } else if (russian && xml.name() == QLatin1String("numerusform")) {
            texts << xml.readElementText();
        }
    }
    // An empty text, as an untranslated message has, would give nothing to measure.
    texts.removeAll(QString());
    return texts;
}

// Whether shown is text cut by the rules: whole words, a path's middle, a "…" where cut.
QString cut_wrongly(const QString &text, const QString &shown)
{
    // The result is empty when shown is acceptable and otherwise the reason why not. Runs of
    // blanks are folded first, so that differences in spacing alone do not count as a cut.
    const QString whole = text.simplified();
    if (shown == whole)
        return QString();
    if (!shown.contains(QChar(0x2026)))
        return QStringLiteral("cut without an ellipsis");
    const QStringList words = whole.split(QLatin1Char(' '));
    for (const QString &word : shown.split(QLatin1Char(' '))) {
        // A lone "…" may stand for dropped words, and each other word must occur whole somewhere
        // in the text. The order of the words is not checked.
        if (word == QString(QChar(0x2026)) || words.contains(word))
            continue;
        // A path without its middle folders: its head and its file name, whole.
        const int mark = word.indexOf(QChar(0x2026));
        bool path = false;
        for (const QString &w : words) {
            // In "/home/…/night.lst" the mark is at 6, so the head is "/home/" and the tail
            // "/night.lst"; one word of the text must start and end with them. The slashes on both
            // sides rule out a cut inside a folder name, as in "/home/obs…/night.lst", and also a
            // clipped plain word such as "Poin…".
            path = path
                || (mark > 0 && w.startsWith(word.left(mark)) && w.endsWith(word.mid(mark + 1))
                    && word.left(mark).endsWith(QLatin1Char('/'))
                    && word.mid(mark + 1).startsWith(QLatin1Char('/')));
        }
        if (!path)
            return QStringLiteral("\"%1\" is no whole word of the text").arg(word);
    }
    return QString();
}

} // namespace

// Every text of every window fully visible, in both languages and both palettes.
class TestFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The catalogue and manuals beside this program carry the application's name.
        QCoreApplication::setApplicationName(QStringLiteral("zeb_obj_list"));
    }
    // The palette outlasts the window that set it, and this runs after each data row, even a
    // failed one, so that a night row does not colour the next.
    void cleanup() { set_night_colours(false); }

    void every_text_fits_data();
    void every_text_fits();
    void every_message_fits_data();
    void every_message_fits();
};

void TestFit::every_text_fits_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<bool>("night");
    QTest::newRow("English, day") << false << false;
    QTest::newRow("English, night") << false << true;
    QTest::newRow("Russian, day") << true << false;
    QTest::newRow("Russian, night") << true << true;
}

void TestFit::every_text_fits()
{
    QFETCH(bool, russian);
    QFETCH(bool, night);
    // A simulator's host as the observer would choose it, and the widest coordinates.
    qputenv("ZEB_WEB_HOSTS", "127.0.0.1:36733;zeb-tcs2.local;zeb-tcs3.local");
    // The variable is set before the window exists, so that even its constructor can read it.
    auto window = std::make_unique<ZEB_Obj_List>();
    ZEB_Obj_List &w = *window;
    // Language and palette are switched before anything is shown or measured, so the texts are
    // judged in their final words and look.
    if (russian)
        w.findChild<QAction *>(QStringLiteral("actionNatLang"))->trigger();
    if (night)
        w.findChild<QAction *>(QStringLiteral("actionNight_colours"))->trigger();
    w.findChild<QLineEdit *>(QStringLiteral("zeb_host_edt"))
        ->setText(QStringLiteral("127.0.0.1:36733"));
    w.set_object(QStringLiteral("NGC 1234"), QStringLiteral("23:59:59.99"),
        QStringLiteral("-89:59:59.9"), QStringLiteral("2000.0"));

    // A few objects above the site, the last one marked, so that the list has rows and the sky
    // view its dots and the text block.
    ZEB_list *list = Probe::list(w);
    for (int i = 0; i < 4; ++i) {
        // Right ascension is in seconds of time, declination in arc seconds. The four objects lie
        // 5400 and 1800 seconds to either side of the sidereal time, at declinations 30, 40, 50
        // and 60 degrees.
        const double ra = sidereal_time - 3600 * (i - 1.5);
        // A right ascension below zero is moved on by a day: a sidereal time of 1000 gives -4400
        // for the last object, which becomes 82000.
        list->insert_entry(i, QStringLiteral("Object %1").arg(i),
            ra_to_text(ra < 0 ? ra + 86400 : ra), dec_to_text((30 + 10 * i) * 3600.0),
            QStringLiteral("2000.0"));
    }
    list->insert_comment(2, QStringLiteral("a comment between them"));
    // The comment at row 2 pushed the last two objects down by one, so the last object is at row 4
    // and not 3.
    Probe::sky(w)->mark_row(4);

    QList<QWidget *> windows
        = { &w, Probe::list(w), Probe::sky(w), Probe::help(w), Probe::about(w) };
    // The plan window is measured only if there is one.
    if (Probe::plan(w))
        windows << Probe::plan(w);
    QStringList clipped;
    for (QWidget *top : windows) {
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top));
        QCoreApplication::processEvents();
        clipped << clipped_texts(top);
        // Pictures are taken only when the variable names a folder. They are for looking at: a
        // failed save does not fail the test.
        const QByteArray dir = qgetenv("ZEB_SHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(dir));
            top->grab().save(QStringLiteral("%1/%2_%3_%4.png")
                                 .arg(QString::fromLocal8Bit(dir), top->objectName(),
                                     russian ? QStringLiteral("ru") : QStringLiteral("en"),
                                     night ? QStringLiteral("night") : QStringLiteral("day")));
        }
    }
    // The state label shows every mode's word in its fixed 90 pixels.
    auto *state = w.findChild<QLabel *>(QStringLiteral("zeb_state_lab"));
    for (const char *mode : { "Unknown", "Stopped", "Stopping", "Pointing", "Waiting", "Seeking",
             "Tracking", "Correction", "Testing", "Manual", "Off" }) {
        state->setText(QLatin1String(mode));
        // The whole window is measured again for each word, but only the state label's entries are
        // kept; the other widgets were already reported above.
        for (const QString &c : clipped_texts(&w)) {
            if (c.contains(QLatin1String("zeb_state_lab")))
                clipped << c;
        }
    }
    // The list is emptied before the check, because QVERIFY2 leaves the function when it fails.
    list->clear_list();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void TestFit::every_message_fits_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

// At the window's fixed size no message is clipped without a "…" and none is cut inside a
// number, a host or a path, whatever host, path or number fills it.
void TestFit::every_message_fits()
{
    QFETCH(bool, russian);
    ZEB_Obj_List w;
    if (russian)
        w.findChild<QAction *>(QStringLiteral("actionNatLang"))->trigger();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The verdicts below hold for this width only, so a window of another size stops the test
    // here.
    QCOMPARE(w.width(), 310);
    auto *bar = qobject_cast<Status_bar *>(w.statusBar());
    QVERIFY(bar);
    const QStringList texts = catalogue_texts(russian);
    // With few or no texts the loops below would pass without testing anything.
    QVERIFY(texts.size() > 150);
    const QStringList fillers { QStringLiteral("zeb-tcs2.sao.ru:8080"),
        QStringLiteral("http://127.0.0.1:36567/tcs/ctrl/zeb_get.cgi"),
        QStringLiteral("/home/observer/lists/night_2026-12-21.lst"), QStringLiteral("36567"),
        QString::fromUtf8("\u2212112.9") };
    // This matches % with one digit, or %n. All places in a message get the same filler: "%1 of
    // %2" with 36567 reads "36567 of 36567".
    const QRegularExpression place(QStringLiteral("%(\\d|n)"));
    QStringList wrong;
    for (const QString &text : texts) {
        for (const QString &filler : fillers) {
            QString filled = text;
            filled.replace(place, filler);
            bar->showMessage(filled);
            const QString shown = bar->shown_text();
            // A bar 310 pixels wide leaves 292 for the text.
            const int room = bar->width() - 18;
            if (bar->fontMetrics().horizontalAdvance(shown) > room)
                wrong << QStringLiteral("too wide: ") + shown;
            // The width and the manner of the cut are judged separately, so one message can be
            // listed twice.
            const QString why = cut_wrongly(filled, shown);
            if (!why.isEmpty())
                wrong << why + QStringLiteral(": ") + shown;
        }
    }
    bar->clearMessage();
    // More than 150 texts with five fillers make over 750 cases, so only the first 20 failures are
    // printed.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 20).join(QLatin1Char('\n'))));
}

// The moc output is included below because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestFit)
#include "test_fit.moc"
