#include "help/zeb_help.h"
#include "tests/common/output_capture.h"
#include "tests/common/test_probe.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTranslator>

using Probe = ZEB_test_probe;

namespace {

QString write_file(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// A manual long enough to scroll, with the given markup halfway down.
QByteArray long_manual(const QByteArray &halfway)
{
    QByteArray html = "<html><body>";
    for (int i = 0; i < 200; ++i)
        html += (i == 100 ? halfway : QByteArray()) + "<p>Paragraph " + QByteArray::number(i)
            + "</p>";
    return html + "</body></html>";
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void failed_load_keeps_the_manual_data();
    void failed_load_keeps_the_manual();
    void second_load_replaces_the_manual();
    void manual_becomes_text_when_shown();
    void form_retranslates_when_the_load_fails();
    void buttons_follow_the_window_size_data();
    void buttons_follow_the_window_size();
    void begin_button_data();
    void begin_button();
    void buttons_stay_above_the_scroll_bar();
};

void TestHelp::failed_load_keeps_the_manual_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("make_directory");
    QTest::addColumn<QString>("line");
    QTest::newRow("missing") << "gone.html" << false << "Can't find %1! Does not exist?\n";
    // Tests run as root, who reads any file whatever its mode; a directory at the path exists
    // but refuses to open as a file for everyone.
    QTest::newRow("unreadable") << "manual.html" << true << "Can't read %1! Unreadable?\n";
}

void TestHelp::failed_load_keeps_the_manual()
{
    QFETCH(QString, name);
    QFETCH(bool, make_directory);
    QFETCH(QString, line);
    QTemporaryDir dir;
    const QString good
        = write_file(dir, "good.html", "<html><body><p>First manual</p></body></html>");
    const QString bad = dir.filePath(name);
    if (make_directory)
        QVERIFY(QDir(dir.path()).mkdir(name));
    ZEB_help help;
    help.load_help(good);

    Output_capture out;
    help.load_help(bad);

    QCOMPARE(QString::fromUtf8(out.out()), line.arg(bad));
    QCOMPARE(Probe::doc(help)->toPlainText(), QStringLiteral("First manual"));
    QCOMPARE(help.document(), Probe::doc(help));
}

void TestHelp::second_load_replaces_the_manual()
{
    QTemporaryDir dir;
    const QString first
        = write_file(dir, "a.html", "<html><body><h1>Alpha</h1><p>one</p></body></html>");
    // Written as UTF-8 bytes; the window must decode them as such whatever the locale says.
    const QString second = write_file(dir, "b.html",
        QStringLiteral("<html><body><p>Склонение δ = +45°</p></body></html>").toUtf8());
    ZEB_help help;

    Output_capture out;
    help.load_help(first);
    help.load_help(second);

    QCOMPARE(Probe::doc(help)->toPlainText(), QStringLiteral("Склонение δ = +45°"));
    QCOMPARE(out.out(), QByteArray());
}

// The program starts without paying for a manual nobody has opened yet; opened, the window shows
// it, and a manual loaded into the open window shows at once.
void TestHelp::manual_becomes_text_when_shown()
{
    QTemporaryDir dir;
    const QString first = write_file(dir, "a.html", "<html><body><p>Alpha</p></body></html>");
    const QString second = write_file(dir, "b.html", "<html><body><p>Beta</p></body></html>");
    ZEB_help help;
    help.load_help(first);
    QVERIFY(help.document()->isEmpty());

    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QCOMPARE(help.document()->toPlainText(), QStringLiteral("Alpha"));
    help.load_help(second);
    QCOMPARE(help.document()->toPlainText(), QStringLiteral("Beta"));
}

void TestHelp::form_retranslates_when_the_load_fails()
{
    QTranslator russian;
    QVERIFY(
        russian.load(QStringLiteral("zeb_obj_list_ru_RU"), QCoreApplication::applicationDirPath()));
    ZEB_help help;
    auto *close = help.findChild<QPushButton *>("Close");
    auto *begin = help.findChild<QPushButton *>("Begin");
    QVERIFY(close && begin);
    QCOMPARE(help.windowTitle(), QStringLiteral("ZEB_Obj_List manual"));

    QCoreApplication::installTranslator(&russian);
    Output_capture out;
    help.load_help(QStringLiteral("/nonexistent/zeb_obj_list_ru_RU.html"));
    QCoreApplication::removeTranslator(&russian);

    QCOMPARE(help.windowTitle(), QStringLiteral("Руководство ZEB_Obj_List"));
    QCOMPARE(close->text(), QStringLiteral("Закрыть"));
    QCOMPARE(begin->toolTip(), QStringLiteral("В начало"));
    QCOMPARE(begin->text(), QStringLiteral("^"));
}

void TestHelp::buttons_follow_the_window_size_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("close");
    QTest::addColumn<QRect>("begin");
    QTest::newRow("800 x 600") << QSize(800, 600) << QRect(369, 572, 61, 26)
                               << QRect(338, 572, 31, 26);
    QTest::newRow("form size") << QSize(566, 436) << QRect(252, 408, 61, 26)
                               << QRect(221, 408, 31, 26);
    QTest::newRow("odd width") << QSize(401, 300) << QRect(170, 272, 61, 26)
                               << QRect(139, 272, 31, 26);
}

void TestHelp::buttons_follow_the_window_size()
{
    QFETCH(QSize, size);
    QFETCH(QRect, close);
    QFETCH(QRect, begin);
    ZEB_help help;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));

    // The viewport's own resize, which follows the window's, must not move the buttons again.
    help.resize(size);
    QCoreApplication::processEvents();

    QCOMPARE(help.size(), size);
    QCOMPARE(help.findChild<QPushButton *>("Close")->geometry(), close);
    QCOMPARE(help.findChild<QPushButton *>("Begin")->geometry(), begin);
}

void TestHelp::begin_button_data()
{
    QTest::addColumn<QByteArray>("halfway");
    QTest::addColumn<bool>("moves");
    QTest::newRow("empty anchor") << QByteArray("<a name=\"begin\"></a>") << true;
    QTest::newRow("anchor on a heading")
        << QByteArray("<h2><a name=\"begin\">Start</a></h2>") << true;
    QTest::newRow("other anchor only") << QByteArray("<a name=\"start\"></a>") << false;
}

void TestHelp::begin_button()
{
    QFETCH(QByteArray, halfway);
    QFETCH(bool, moves);
    QTemporaryDir dir;
    ZEB_help help;
    help.load_help(write_file(dir, "manual.html", long_manual(halfway)));
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QScrollBar *bar = help.verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    const int bottom = bar->value();

    QTest::mouseClick(help.findChild<QPushButton *>("Begin"), Qt::LeftButton);

    if (moves) {
        QVERIFY2(
            bar->value() > 0 && bar->value() < bottom, qPrintable(QString::number(bar->value())));
    } else {
        QCOMPARE(bar->value(), bottom);
    }
}

void TestHelp::buttons_stay_above_the_scroll_bar()
{
    QTemporaryDir dir;
    ZEB_help help;
    help.load_help(write_file(dir, "wide.html", "<pre>" + QByteArray(400, 'x') + "</pre>"));
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QTRY_VERIFY(help.horizontalScrollBar()->isVisible());

    for (const char *name : { "Close", "Begin" }) {
        auto *button = help.findChild<QPushButton *>(name);
        // The button's bottom rows lie where the scroll bar is.
        const QPoint low(button->geometry().center().x(), button->geometry().bottom() - 2);
        QCOMPARE(help.childAt(low), button);
    }
}

QTEST_MAIN(TestHelp)
#include "test_help.moc"
