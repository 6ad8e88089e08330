#include "app/zeb_obj_list.h"
#include "help/zeb_help.h"
#include "look/box_buttons.h"
#include "look/night_image.h"
#include "look/night_palette.h"
#include "sky/core/zeb_sky.h"
#include "telescope/state_display.h"
#include "tests/common/test_probe.h"

#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using Probe = ZEB_test_probe;

namespace {

int brightest(const QColor &c)
{
    return std::max({ c.red(), c.green(), c.blue() });
}

QStringList all_modes()
{
    return { "Stopped", "Stopping", "Pointing", "Waiting", "Seeking", "Tracking", "Correction",
        "Testing", "Manual", "Off" };
}

} // namespace

class TestNightPalette : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        set_night_colours(false);
        qunsetenv("ZEB_NIGHT");
    }

    void label_colours_by_night_data();
    void label_colours_by_night();
    void every_mode_keeps_a_pair_of_its_own();
    void unknown_names_pass_through();
    void buttons_by_palette();
    void night_at_start_and_by_key();
    void sky_disk_is_near_black_at_night_data();
    void sky_disk_is_near_black_at_night();
    void manual_colours_by_night();
    void manual_follows_the_palette();
    void no_picture_brighter_than_the_night_text();
};

// The label's colour table by day and its night rows: dim, and each mode its own pair.
void TestNightPalette::label_colours_by_night_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("night_text");
    QTest::addColumn<QString>("night_back");
    QTest::newRow("Stopped") << "Stopped"
                             << "#6070c0"
                             << "#4a3c08";
    QTest::newRow("Stopping") << "Stopping"
                              << "#d04040"
                              << "#4a3c08";
    QTest::newRow("Pointing") << "Pointing"
                              << "#b89a30"
                              << "#141a5a";
    QTest::newRow("Waiting") << "Waiting"
                             << "#6070c0"
                             << "#3c3434";
    QTest::newRow("Seeking") << "Seeking"
                             << "#6070c0"
                             << "#0f3838";
    QTest::newRow("Tracking") << "Tracking"
                              << "#6070c0"
                              << "#123c12";
    QTest::newRow("Correction") << "Correction"
                                << "#d04040"
                                << "#0f3838";
    QTest::newRow("Testing") << "Testing"
                             << "#b89a30"
                             << "#000000";
    QTest::newRow("Manual") << "Manual"
                            << "#b89a30"
                            << "#4c0a0a";
    QTest::newRow("Off") << "Off"
                         << "#6070c0"
                         << "#4c0a0a";
    QTest::newRow("Unknown") << "Unknown"
                             << "#9a7070"
                             << "#2a2020";
}

void TestNightPalette::label_colours_by_night()
{
    QFETCH(QString, mode);
    QFETCH(QString, night_text);
    QFETCH(QString, night_back);
    const Label_colors day
        = mode == QLatin1String("Unknown") ? unknown_label_colors() : mode_label_colors(mode);
    QVERIFY(!day.text.isEmpty());
    QCOMPARE(night_label_text(day.text), night_text);
    QCOMPARE(night_label_back(day.back), night_back);
    // Dimmed: no ground brighter than a glow, no text at full brightness.
    QVERIFY(brightest(QColor(night_back)) <= 0x60);
    QVERIFY(brightest(QColor(night_text)) <= 0xd0);
    QVERIFY(brightest(QColor(night_text)) > brightest(QColor(night_back)) + 0x30);
}

void TestNightPalette::every_mode_keeps_a_pair_of_its_own()
{
    QSet<QString> day_pairs;
    QSet<QString> night_pairs;
    QStringList modes = all_modes();
    modes << QStringLiteral("Unknown");
    for (const QString &mode : modes) {
        const Label_colors c
            = mode == QLatin1String("Unknown") ? unknown_label_colors() : mode_label_colors(mode);
        day_pairs.insert(c.text + QLatin1Char('/') + c.back);
        night_pairs.insert(night_label_text(c.text) + QLatin1Char('/') + night_label_back(c.back));
    }
    QCOMPARE(day_pairs.size(), modes.size());
    QCOMPARE(night_pairs.size(), modes.size());
}

void TestNightPalette::unknown_names_pass_through()
{
    QCOMPARE(night_label_text(QStringLiteral("blue")), QStringLiteral("#6070c0"));
    QCOMPARE(night_label_back(QStringLiteral("LIGHTGREEN")), QStringLiteral("#123c12"));
    QCOMPARE(night_label_text(QStringLiteral("Purple")), QStringLiteral("Purple"));
    QCOMPARE(night_label_back(QString()), QString());
}

void TestNightPalette::buttons_by_palette()
{
    QCOMPARE(button_text_style(true), QStringLiteral("color: black;"));
    QCOMPARE(button_text_style(false), QStringLiteral("color: gray;"));
    set_night_colours(true);
    QCOMPARE(button_text_style(true), QStringLiteral("color: #b84a4a;"));
    QCOMPARE(button_text_style(false), QStringLiteral("color: #5a2a2a;"));
}

void TestNightPalette::night_at_start_and_by_key()
{
    qputenv("ZEB_NIGHT", "1");
    ZEB_Obj_List window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *action = window.findChild<QAction *>(QStringLiteral("actionNight_colours"));
    QVERIFY(action->isChecked());
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(QStringLiteral("#140707")));
    auto *send = window.findChild<QPushButton *>(QStringLiteral("zeb_send_btn"));
    QCOMPARE(send->styleSheet(), QStringLiteral("color: #5a2a2a;"));

    auto *label = window.findChild<QLabel *>(QStringLiteral("zeb_state_lab"));
    const Label_colors pointing = mode_label_colors(QStringLiteral("Pointing"));
    Probe::set_label_colors(window, pointing.text, pointing.back);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(QStringLiteral("#b89a30")));
    QCOMPARE(label->palette().color(QPalette::Window), QColor(QStringLiteral("#141a5a")));

    // Ctrl+Shift+N, with the focus in a field: back to the day, the label's code included.
    QWidget *field = window.findChild<QWidget *>(QStringLiteral("zeb_obj_edt"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!action->isChecked());
    QVERIFY(!night_colours());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(pointing.text));
    QCOMPARE(label->palette().color(QPalette::Window), QColor(pointing.back));
    QCOMPARE(send->styleSheet(), QStringLiteral("color: gray;"));
    QVERIFY(QApplication::palette().color(QPalette::Window) != QColor(QStringLiteral("#140707")));

    QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(action->isChecked());
    QCOMPARE(label->palette().color(QPalette::Window), QColor(QStringLiteral("#141a5a")));
}

// The manual's table of state colours shows the label's night pairs at night.
void TestNightPalette::manual_colours_by_night()
{
    const QString row = QStringLiteral(
        "<td bgcolor=\"lightgreen\"><font color=\"blue\">Tracking</font></td><td>x</td>");
    QCOMPARE(manual_in_palette(row), row);
    set_night_colours(true);
    QCOMPARE(manual_in_palette(row),
        QStringLiteral("<td bgcolor=\"%1\"><font color=\"%2\">Tracking</font></td><td>x</td>")
            .arg(night_label_back(QStringLiteral("LightGreen")),
                night_label_text(QStringLiteral("Blue"))));
    QCOMPARE(manual_in_palette(QStringLiteral("<TD BGCOLOR=\"Yellow\">")),
        QStringLiteral("<TD BGCOLOR=\"%1\">").arg(night_label_back(QStringLiteral("Yellow"))));
}

void TestNightPalette::manual_follows_the_palette()
{
    ZEB_Obj_List window;
    ZEB_help *help = Probe::help(window);
    // The manual lies beside the tests under the program's name.
    help->load_help(
        QCoreApplication::applicationDirPath() + QStringLiteral("/zeb_obj_list_en_US.html"));
    QTextDocument *doc = Probe::doc(*help);
    // Every ground that the manual's state table sets by day is bright; none stays at night.
    const auto brightest_ground = [doc] {
        int most = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            QTextCursor c(b);
            if (QTextTable *table = c.currentTable()) {
                const QTextTableCell cell = table->cellAt(c);
                const QBrush ground = cell.format().background();
                if (ground.style() != Qt::NoBrush)
                    most = std::max(most, brightest(ground.color()));
            }
        }
        return most;
    };
    QVERIFY(brightest_ground() > 200);
    window.findChild<QAction *>(QStringLiteral("actionNight_colours"))->trigger();
    QVERIFY(night_colours());
    QVERIFY2(brightest_ground() < 100, qPrintable(QString::number(brightest_ground())));
    window.findChild<QAction *>(QStringLiteral("actionNight_colours"))->trigger();
    QVERIFY(brightest_ground() > 200);
}

void TestNightPalette::sky_disk_is_near_black_at_night_data()
{
    QTest::addColumn<bool>("night");
    QTest::newRow("day") << false;
    QTest::newRow("night") << true;
}

// Inside the horizon the ground is white by day, near-black at night, and no pixel there is
// brighter than a dim red at night.
void TestNightPalette::sky_disk_is_near_black_at_night()
{
    QFETCH(bool, night);
    if (night)
        qputenv("ZEB_NIGHT", "1");
    ZEB_Obj_List window;
    ZEB_sky *sky = Probe::sky(window);
    const QImage image = sky->grab().toImage();
    const int side = std::min(image.width(), image.height());
    const int half = side / 2;
    int ground = 0;
    int inside = 0;
    int brightest_inside = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int dx = x - half;
            const int dy = y - half;
            if (dx * dx + dy * dy > (half - 4) * (half - 4))
                continue;
            ++inside;
            const QColor c = image.pixelColor(x, y);
            brightest_inside = std::max(brightest_inside, brightest(c));
            if (night ? brightest(c) <= 0x10 : c == Qt::white)
                ++ground;
        }
    }
    QVERIFY2(
        ground > inside * 3 / 4, qPrintable(QStringLiteral("%1 of %2").arg(ground).arg(inside)));
    if (night)
        QVERIFY(brightest_inside <= 0x60);
}

namespace {

// Empty when no pixel of the picture is brighter, channel by channel, than the night's text.
QString too_bright(const QImage &image)
{
    const QColor top = night_brightest();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // As it shows on the dark ground: a faint edge pixel counts by its coverage.
            const auto shown = [&c](int channel) { return channel * c.alpha() / 255; };
            if (shown(c.red()) > top.red() || shown(c.green()) > top.green()
                || shown(c.blue()) > top.blue())
                return QStringLiteral("%1 at %2,%3").arg(c.name()).arg(x).arg(y);
        }
    }
    return QString();
}

} // namespace

void TestNightPalette::no_picture_brighter_than_the_night_text()
{
    // The password's eye, the about window's icon and a box's warning sign. The icon lies beside
    // this program under the application's name.
    QCoreApplication::setApplicationName(QStringLiteral("zeb_obj_list"));
    ZEB_Obj_List window;
    window.findChild<QAction *>(QStringLiteral("actionNight_colours"))->trigger();
    QVERIFY(night_colours());
    auto *eye = window.findChild<QPushButton *>(QStringLiteral("zeb_show_pass_btn"));
    const QImage eye_image = eye->icon().pixmap(eye->iconSize()).toImage();
    QVERIFY(!eye_image.isNull());
    QCOMPARE(too_bright(eye_image), QString());
    // The about text's icon is a picture of the document.
    QTextDocument *about = Probe::doc(*Probe::about(window));
    const QVariant icon = about->resource(QTextDocument::ImageResource, QUrl("zeb-night-icon"));
    QVERIFY(icon.isValid());
    QCOMPARE(too_bright(icon.value<QImage>()), QString());
    QMessageBox box(QMessageBox::Warning, "t", "x", QMessageBox::Ok);
    name_box_buttons(&box);
    QCOMPARE(too_bright(box.iconPixmap().toImage()), QString());
    // By day the pictures are as drawn.
    window.findChild<QAction *>(QStringLiteral("actionNight_colours"))->trigger();
    QVERIFY(!too_bright(eye->icon().pixmap(eye->iconSize()).toImage()).isEmpty());
}

QTEST_MAIN(TestNightPalette)
#include "test_night_palette.moc"
