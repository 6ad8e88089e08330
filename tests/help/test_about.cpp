#include "help/zeb_about.h"
#include "tests/common/test_probe.h"

#include <QtTest>

#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QTranslator>

using Probe = ZEB_test_probe;

namespace {

QTextTable *only_table(QTextDocument *doc)
{
    const QList<QTextFrame *> frames = doc->rootFrame()->childFrames();
    return frames.size() == 1 ? qobject_cast<QTextTable *>(frames.first()) : nullptr;
}

qreal table_width(ZEB_about &about)
{
    QTextTable *table = only_table(Probe::doc(about));
    if (!table)
        return -1;
    const QTextLength width = table->format().width();
    return width.type() == QTextLength::FixedLength ? width.rawValue() : -2;
}

QString plain(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void first_build();
    void table_width_follows_the_window_at_build();
    void rebuild_leaves_one_document();
    void texts_are_catalogue_keys_data();
    void texts_are_catalogue_keys();
    void credits_the_catalogue();
    void close_button_follows_the_window_size();
    void close_button_stays_above_the_scroll_bar();
};

void TestAbout::first_build()
{
    ZEB_about about;
    about.fill_text();

    QCOMPARE(about.windowTitle(), QStringLiteral("About ZEB_Obj_List"));
    QCOMPARE(about.findChild<QPushButton *>("Close")->text(), QStringLiteral("Close"));
    QCOMPARE(about.document(), Probe::doc(about));
    QCOMPARE(Probe::doc(about)->documentMargin(), 20.0);
    QCOMPARE(table_width(about), 515.0);

    QTextTable *table = only_table(Probe::doc(about));
    QCOMPARE(table->rows(), 1);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->format().borderStyle(), QTextFrameFormat::BorderStyle_None);
    QCOMPARE(table->format().background().color(), QColor(QStringLiteral("lightyellow")));

    const QTextCharFormat image
        = table->cellAt(0, 0).firstCursorPosition().block().begin().fragment().charFormat();
    QVERIFY(image.isImageFormat());
    QCOMPARE(image.toImageFormat().name(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/test_about_icon.png"));

    // The heading is the product's name, not the name of the running executable.
    const QTextBlock heading = table->cellAt(0, 1).firstCursorPosition().block();
    QCOMPARE(heading.text(), QStringLiteral("ZEB_Obj_List"));
    QCOMPARE(heading.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(
        heading.begin().fragment().charFormat().property(QTextFormat::FontSizeAdjustment).toInt(),
        2);
}

void TestAbout::table_width_follows_the_window_at_build()
{
    ZEB_about about;
    about.fill_text();
    about.resize(765, about.height());
    QCOMPARE(table_width(about), 515.0);

    about.fill_text();

    QCOMPARE(table_width(about), 715.0);
}

void TestAbout::rebuild_leaves_one_document()
{
    ZEB_about about;
    about.fill_text();
    QPointer<QTextDocument> first = Probe::doc(about);

    about.fill_text();

    QVERIFY(Probe::doc(about) != first.data());
    QCOMPARE(about.document(), Probe::doc(about));
    QTRY_VERIFY(first.isNull());
    QCOMPARE(about.findChildren<QTextDocument *>().size(), 1);
}

void TestAbout::texts_are_catalogue_keys_data()
{
    QTest::addColumn<QString>("key");
    const char *keys[] = {
        "The application is designed for observations on the ZEB telescope.<br>",
        "Its main differences from all previously developed ones are: ",
        "<ul><li>It is developed on the basis of the widespread version of Qt%1, which allows you "
        "to "
        "create (generate) versions of it for different versions of Windows and Linux.</li>",
        "<li>Does not use any special software interfaces to communicate with the ZEB automated "
        "control system, and it works over HTTP through the websites of servers on ZEB, which have "
        "CGI-supporting programs. I.e. does not require any special preparation of computer.</li>",
        "<li>Implements the minimum necessary functions for observations on the telescope.</li>",
        "<li>Replicates the usual methods of convenient work with objects lists  in the "
        "well-established xxx.lst file format (as in previous programs).</li>",
        "<li>At the same time, it implements the principle of graphical representation of objects "
        "in the sky (as in the program <b><i>zeb_list</i></b>).</li>",
        "<li>Allows you to save space on the screen by scaling or completely hiding unused "
        "windows.</li>",
        "<li>Uses Qt-internationalization (via Qt-Linguist) to switch the application interface to "
        "the national language. At the moment, the Russian language is implemented for Russified "
        "OS.</li>",
        "<li>It has the detailed internal description of the application called from the menu in "
        "the form of a separate window. Also in English and the national (now Russian) "
        "language.</li></ul>",
    };
    int n = 0;
    for (const char *key : keys)
        QTest::newRow(qPrintable(QStringLiteral("text %1").arg(++n))) << QString::fromUtf8(key);
}

// Each text must be found in the catalogue under exactly the key the code uses, so with the
// Russian catalogue installed the document shows its translation, not the English.
void TestAbout::texts_are_catalogue_keys()
{
    QFETCH(QString, key);
    QTranslator russian;
    QVERIFY(
        russian.load(QStringLiteral("zeb_obj_list_ru_RU"), QCoreApplication::applicationDirPath()));
    const QString translated = russian.translate("ZEB_about", key.toUtf8().constData());
    QVERIFY2(!translated.isEmpty(), "key missing from the catalogue");
    ZEB_about about;

    about.fill_text();
    const QString english = Probe::doc(about)->toPlainText().simplified();
    QCoreApplication::installTranslator(&russian);
    about.fill_text();
    QCoreApplication::removeTranslator(&russian);
    const QString russian_text = Probe::doc(about)->toPlainText().simplified();

    // A text with a number in it shows the toolkit's major version there.
    const auto shown = [](const QString &text) {
        return text.contains(QLatin1String("%1")) ? text.arg(QT_VERSION_MAJOR) : text;
    };
    QVERIFY2(english.contains(plain(shown(key))), qPrintable(english));
    QVERIFY2(russian_text.contains(plain(shown(translated))), qPrintable(russian_text));
    QVERIFY(!russian_text.contains(plain(shown(key))));
    QVERIFY(russian_text.contains(QStringLiteral("Автор: группа программного обеспечения ZEB")));
}

void TestAbout::credits_the_catalogue()
{
    ZEB_about about;
    about.fill_text();
    const QString text = Probe::doc(about)->toPlainText();
    for (const char *credit : { "OpenNGC by Mattia Verga", "https://github.com/mattiaverga/OpenNGC",
             "CC BY-SA 4.0", "Southern Stars", "Tim DeBenedictis", "converted", "d3-celestial",
             "Olaf Frohn", "https://github.com/ofrohn/d3-celestial",
             "Copyright (c) 2015, Olaf Frohn", "BSD 3-Clause" })
        QVERIFY2(text.contains(QLatin1String(credit)), credit);
}

void TestAbout::close_button_follows_the_window_size()
{
    ZEB_about about;
    about.fill_text();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    about.resize(800, 600);
    QCoreApplication::processEvents();

    QCOMPARE(about.findChild<QPushButton *>("Close")->geometry(), QRect(369, 572, 61, 26));
}

void TestAbout::close_button_stays_above_the_scroll_bar()
{
    ZEB_about about;
    about.fill_text();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    about.resize(400, about.height()); // narrower than the table
    QTRY_VERIFY(about.horizontalScrollBar()->isVisible());

    auto *close = about.findChild<QPushButton *>("Close");
    const QPoint low(close->geometry().center().x(), close->geometry().bottom() - 2);
    QCOMPARE(about.childAt(low), close);
}

QTEST_MAIN(TestAbout)
#include "test_about.moc"
