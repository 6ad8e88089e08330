// What the observer reads and what the log writes agree, and stay long enough to be read: the
// status bar's notices against the link's routine messages, a field's message, the list's own
// warning after a read, the level after a language switch, the start line's zone, counts in
// their plural forms, the state of a new host, a command on its way, and a cancelled Quit.
#include "app/status_bar.h"
#include "list/lst_report.h"
#include "look/box_buttons.h"
#include "objects/site.h"
#include "sky/sky_geometry.h"
#include "tests/common/output_capture.h"
#include "tests/list/list_test_helpers.h"
#include "tests/telescope/link_fixture.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

void switch_language(ZEB_Obj_List &w)
{
    w.findChild<QAction *>(QStringLiteral("actionNatLang"))->trigger();
}

QString read_file(ZEB_Obj_List &w, const QTemporaryDir &dir, const QStringList &lines)
{
    const QString path = dir.filePath(QStringLiteral("night.lst"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    file.close();
    Dialog_driver driver(path);
    w.findChild<QAction *>(QStringLiteral("actionRead_and_Add_list"))->trigger();
    return w.statusBar()->currentMessage();
}

const QStringList colon_lines { "# night 3", "00:42:44.3 ; +41:16:09 ; 2000.0 ; M31",
    "16:41:41.6 ; +36:27:41 ; 2000.0 ; M13" };

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("zeb_obj_list")); }

    void a_refusal_outlasts_the_state_messages();
    void a_field_message_goes_when_the_field_is_valid();
    void the_list_warns_of_lines_read_as_comments();
    void the_list_warns_of_epochs_send_refuses();
    void elided_between_whole_words_data();
    void elided_between_whole_words();
    void unknown_level_after_a_language_switch();
    void the_log_names_the_level_the_window_shows();
    void the_start_line_names_its_zone();
    void counts_in_their_plural_forms_data();
    void counts_in_their_plural_forms();
    void a_new_host_has_no_state_yet();
    void a_command_shows_it_is_on_its_way();
    void cancelled_quit_leaves_every_window();
    void russian_sky_block_and_buttons();
};

void TestMessages::a_refusal_outlasts_the_state_messages()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    edit(w, "zeb_passwd_edt")->clear();
    button(w, "zeb_send_btn")->click();
    QCOMPARE(status_text(w), QStringLiteral("Empty ZEB password!"));
    auto *bar = qobject_cast<Status_bar *>(w.statusBar());
    QVERIFY(bar);
    QCOMPARE(bar->held_ms(), Status_bar::notice_ms);
    QVERIFY(Status_bar::notice_ms >= 10000);
    // Bad state replies come and go meanwhile; the refusal stays.
    QVERIFY(link.poll_answered("Service busy\n"));
    QVERIFY(link.poll_answered("Service still busy\n"));
    QCOMPARE(status_text(w), QStringLiteral("Empty ZEB password!"));
    // When its time is up, the latest routine message has its turn.
    ZEB_test_probe::show_stat_msg(w);
    QCOMPARE(status_text(w), QStringLiteral("Service still busy"));
    QCOMPARE(bar->held_ms(), Status_bar::routine_ms);
}

void TestMessages::a_field_message_goes_when_the_field_is_valid()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    QLineEdit *ra = edit(w, "zeb_ra_edt");
    ra->setText(QStringLiteral("25:99"));
    emit ra->editingFinished();
    QVERIFY2(status_text(w).startsWith(QStringLiteral("R.A. \"25:99\" is no coordinate")),
        qPrintable(status_text(w)));
    ra->setText(QStringLiteral("05:34:31.9"));
    emit ra->editingFinished();
    QCOMPARE(status_text(w), QString());
}

void TestMessages::the_list_warns_of_lines_read_as_comments()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    ZEB_list *list = ZEB_test_probe::list(w);
    auto *warning = list->findChild<QLabel *>(QStringLiteral("zeb_read_warn_lab"));
    QVERIFY(warning);
    QVERIFY(!warning->isVisibleTo(list));
    QTemporaryDir dir;
    read_file(w, dir, colon_lines);
    QVERIFY(warning->isVisibleTo(list));
    QVERIFY2(warning->text().startsWith(QStringLiteral("2 comment lines look like coordinates")),
        qPrintable(warning->text()));
    QVERIFY(warning->toolTip().contains(QStringLiteral("hh mm ss : dd mm ss")));
    // It stays while the status bar's messages come and go, until the next read.
    w.statusBar()->clearMessage();
    QVERIFY(warning->isVisibleTo(list));
    switch_language(w);
    QVERIFY2(warning->text().contains(QStringLiteral("похожи на координаты")),
        qPrintable(warning->text()));
    switch_language(w);
    read_file(w, dir, { "# night 4", " 00 42 44.3 : +41 16 09 ; 2000.0 # M31" });
    QVERIFY(!warning->isVisibleTo(list));
}

// Objects that Send would refuse for their epoch are named when the list is read, not only when
// one of them is sent.
void TestMessages::the_list_warns_of_epochs_send_refuses()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    ZEB_list *list = ZEB_test_probe::list(w);
    auto *warning = list->findChild<QLabel *>(QStringLiteral("zeb_read_warn_lab"));
    QVERIFY(warning);
    QTemporaryDir dir;
    read_file(w, dir,
        { " 00 42 44.3 : +41 16 09 ; 2000.0 # M31", " 05 34 31.9 : +22 00 52 ; B1950 # M1",
            " 13 29 52.7 : +47 11 43 ; 1900.0 # M51", " 09 55 33.2 : +69 03 55 ; J2000 # M81" });
    QVERIFY(warning->isVisibleTo(list));
    QVERIFY2(warning->text().startsWith(QStringLiteral(
                 "2 objects have an epoch the telescope does not take (first: line 2)")),
        qPrintable(warning->text()));
    QVERIFY(warning->toolTip().contains(QStringLiteral("brought to J2000")));
    QVERIFY2(status_text(w).contains(QStringLiteral("2 objects have an epoch")),
        qPrintable(status_text(w)));
    switch_language(w);
    QVERIFY2(warning->text().contains(QStringLiteral("эпох")), qPrintable(warning->text()));
    switch_language(w);
    read_file(w, dir, { " 00 42 44.3 : +41 16 09 ; 2000.0 # M31" });
    QVERIFY(!warning->isVisibleTo(list));
}

void TestMessages::elided_between_whole_words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width_chars"); // the room, in widths of the letter 'x'
    QTest::addColumn<QString>("shown");
    QTest::newRow("fits") << "ZEB TCS Web-host: 127.0.0.1:18080" << 60
                          << "ZEB TCS Web-host: 127.0.0.1:18080";
    QTest::newRow("host whole or not at all")
        << "ZEB TCS Web-host: 127.0.0.1:18080" << 22 << QString::fromUtf8("ZEB TCS Web-host: …");
    QTest::newRow("path loses its middle")
        << "Request timed out: http://127.0.0.1:36567/tcs/ctrl/zeb_get.cgi" << 56
        << QString::fromUtf8("Request timed out: http://127.0.0.1:36567/…/zeb_get.cgi");
    QTest::newRow("count never cut") << "night_2026-12-21.lst: 29 objects, 3 comments." << 27
                                     << QString::fromUtf8("night_2026-12-21.lst: 29 …");
    QTest::newRow("line end and blanks") << "Object M1 accepted\n" << 60 << "Object M1 accepted";
    QTest::newRow("not even a word") << "Unterminated" << 3 << QString::fromUtf8("…");
}

void TestMessages::elided_between_whole_words()
{
    QFETCH(QString, text);
    QFETCH(int, width_chars);
    QFETCH(QString, shown);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QString(width_chars, QLatin1Char('x')));
    const QString got = elided_whole_words(text, fm, width);
    QVERIFY(fm.horizontalAdvance(got) <= width);
    // In a fixed-width font every row's answer is the longest that fits by the rules.
    if (QFontInfo(font).fixedPitch())
        QCOMPARE(got, shown);
}

void TestMessages::unknown_level_after_a_language_switch()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    switch_language(w);
    QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Ур. пароля = ? "));
    switch_language(w);
    QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Passwd Level = ? "));
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking", 3)));
    switch_language(w);
    QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Ур. пароля = 3 "));
    switch_language(w);
}

void TestMessages::the_log_names_the_level_the_window_shows()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    Output_capture out;
    QVERIFY(link.poll_answered(good_state("Tracking", 4)));
    QVERIFY(out.out().contains("Passwd Level = 4\n"));
    // A reply that is not good carries a level line; the window shows "?", and so does the log,
    // once, however many such replies follow.
    const int before = out.out().size();
    QVERIFY(link.poll_answered("Busy\nLevel=4\nState=Err\n"));
    QVERIFY(link.poll_answered("Busy\nLevel=4\nState=Err\n"));
    QCOMPARE(label(w, "zeb_level_lab")->text(), QStringLiteral("Passwd Level = ? "));
    const QByteArray later = out.out().mid(before);
    QVERIFY2(!later.contains("Passwd Level = 4"), later.constData());
    QCOMPARE(later.count("Passwd Level = ?\n"), 1);
    QVERIFY(link.poll_answered(good_state("Tracking", 4)));
    QVERIFY(out.out().endsWith("Passwd Level = 4\nZEB read Ok! \n"));
}

void TestMessages::the_start_line_names_its_zone()
{
    Output_capture out;
    {
        ZEB_Obj_List w;
    }
    const QString log = QString::fromUtf8(out.out());
    const QRegularExpression line(
        QStringLiteral("ZEB_Obj_List (start|stop) \\d\\d\\.\\d\\d\\.\\d{4} "
                       "(\\d\\d):(\\d\\d):\\d\\d UTC([+-]\\d\\d):(\\d\\d) "
                       "\\((\\d\\d):(\\d\\d):\\d\\d UTC\\)\n"));
    QRegularExpressionMatchIterator it = line.globalMatch(log);
    int lines = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        ++lines;
        // The site's clock is UTC plus the site's offset.
        const int site = m.captured(2).toInt() * 60 + m.captured(3).toInt();
        const int utc = m.captured(6).toInt() * 60 + m.captured(7).toInt();
        const int sign = m.captured(4).startsWith(QLatin1Char('-')) ? -1 : 1;
        const int offset = m.captured(4).toInt() * 60 + sign * m.captured(5).toInt();
        QCOMPARE(offset, zeb_site().utc_offset_minutes);
        const int diff = ((site - utc - offset) % 1440 + 1440) % 1440;
        QVERIFY2(diff == 0 || diff == 1 || diff == 1439, qPrintable(m.captured(0)));
    }
    QVERIFY2(lines == 2, qPrintable(log));
}

void TestMessages::counts_in_their_plural_forms_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<int>("objects");
    QTest::addColumn<int>("comments");
    QTest::addColumn<int>("suspect");
    QTest::addColumn<QString>("report");
    QTest::newRow("1 object, 1 comment") << false << 1 << 1 << 0 << "f: 1 object, 1 comment.";
    QTest::newRow("2 objects, 0 comments") << false << 2 << 0 << 0 << "f: 2 objects, 0 comments.";
    QTest::newRow("one suspect line")
        << false << 0 << 1 << 1
        << "1 comment line looks like coordinates (first: line 1); objects need \"hh mm ss : dd "
           "mm ss\". f: 0 objects, 1 comment.";
    QTest::newRow("ru 1, 21") << true << 1 << 21 << 0 << "f: 1 объект, 21 комментарий.";
    QTest::newRow("ru 3, 4") << true << 3 << 4 << 0 << "f: 3 объекта, 4 комментария.";
    QTest::newRow("ru 5, 11") << true << 5 << 11 << 0 << "f: 5 объектов, 11 комментариев.";
    QTest::newRow("ru two suspect lines")
        << true << 0 << 2 << 2
        << "2 строки-комментария похожи на координаты (первая: строка 1); объекту нужно «hh mm "
           "ss : dd mm ss». f: 0 объектов, 2 комментария.";
}

void TestMessages::counts_in_their_plural_forms()
{
    QFETCH(bool, russian);
    QFETCH(int, objects);
    QFETCH(int, comments);
    QFETCH(int, suspect);
    QFETCH(QString, report);
    ZEB_Obj_List w; // installs the catalogues
    if (russian)
        switch_language(w);
    Lst_read_counts counts;
    counts.objects = objects;
    counts.comments = comments;
    counts.suspect = suspect;
    counts.first_suspect_line = suspect > 0 ? 1 : 0;
    QCOMPARE(lst_read_report(QStringLiteral("f"), counts), report);
    if (russian)
        switch_language(w);
}

void TestMessages::a_new_host_has_no_state_yet()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    QCOMPARE(label(w, "zeb_position_age_lab")->text(), QStringLiteral("0 s ago"));
    ZEB_test_probe::state_age(w).restart();
    // Another host, whose state nobody has seen: not the first host's age, and no position.
    link.choose_host(QStringLiteral("127.0.0.1:9"));
    QCOMPARE(label(w, "zeb_position_age_lab")->text(), QStringLiteral("no state yet"));
    QVERIFY(!label(w, "zeb_position_lead_lab")->text().contains(QStringLiteral("A 10.0")));
}

void TestMessages::a_command_shows_it_is_on_its_way()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("05:34:31.9"));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("+22:00:52.0"));
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("s3cret"));
    link.tcs.answer(send_path, Fake_tcs::hang());
    QLabel *command = label(w, "zeb_position_command_lab");
    QCOMPARE(command->text(), QString());
    button(w, "zeb_send_btn")->click();
    QVERIFY(ZEB_test_probe::link(w).send_reply());
    // Whole in the tooltip; on the line as much as fits, cut at a word with a mark, never
    // mid-letter.
    const auto shown_whole_or_cut = [&](const QString &whole) {
        QCOMPARE(command->toolTip(), whole);
        const QString text = command->text();
        QVERIFY2(
            command->fontMetrics().horizontalAdvance(text) <= command->width(), qPrintable(text));
        QVERIFY2(
            text == whole || (text.endsWith(QChar(0x2026)) && whole.startsWith(text.chopped(2))),
            qPrintable(text));
    };
    shown_whole_or_cut(QStringLiteral("Send Object to ZEB: sent, waiting for the reply"));
    // Stop goes out past it, and says so in its turn.
    link.tcs.answer(send_path, Fake_tcs::ok("Stopping\n"));
    button(w, "zeb_stop_btn")->click();
    shown_whole_or_cut(QStringLiteral("Stopping ZEB: sent, waiting for the reply"));
    QVERIFY(link.wait_send_idle());
    QCOMPARE(command->text(), QString());
}

void TestMessages::cancelled_quit_leaves_every_window()
{
    ZEB_Obj_List w; // no box watcher: the question is the driver's to answer
    w.show();
    ZEB_list *list = ZEB_test_probe::list(w);
    // An edit not yet saved, so that Quit asks.
    edit(w, "zeb_obj_edt")->setText(QStringLiteral("M1"));
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("05:34:31.9"));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("+22:00:52.0"));
    w.findChild<QAction *>(QStringLiteral("actionAdd_Object"))->trigger();
    QVERIFY(list->is_modified());
    w.findChild<QAction *>(QStringLiteral("actionZEB_Plan"))->trigger();
    QWidget *plan = reinterpret_cast<QWidget *>(ZEB_test_probe::plan(w));
    QVERIFY(plan->isVisible());
    const QList<QWidget *> windows { &w, list, ZEB_test_probe::sky(w), plan };
    {
        Dialog_driver driver;
        driver.unsaved_answer = Dialog_driver::cancel;
        w.findChild<QAction *>(QStringLiteral("actionQuit"))->trigger();
        QCOMPARE(driver.unsaved_questions.size(), 1);
    }
    for (QWidget *window : windows)
        QVERIFY2(window->isVisible(), qPrintable(window->objectName()));
}

void TestMessages::russian_sky_block_and_buttons()
{
    ZEB_Obj_List w;
    switch_language(w);
    ZEB_object record;
    record.name = QStringLiteral("M1");
    const QStringList lines = sky_text_lines(record);
    QCOMPARE(lines.first(), QStringLiteral("Имя = M1"));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Пр.восх. = ")));
    QStringList compass;
    for (const Sky_compass_point &p : sky_compass_points({ 550, false }, 15))
        compass << p.name;
    QCOMPARE(compass, QStringList({ "С", "Ю", "В", "З" }));
    // A question carries its own button texts, whatever the toolkit's catalogue.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel | QMessageBox::Yes
            | QMessageBox::No);
    name_box_buttons(&box);
    QCOMPARE(box.button(QMessageBox::Save)->text(), QStringLiteral("&Сохранить"));
    QCOMPARE(box.button(QMessageBox::Discard)->text(), QStringLiteral("&Не сохранять"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Нет"));
    // The Windows menu names the windows as their titles do.
    const QString list_entry
        = w.findChild<QAction *>(QStringLiteral("actionZEB_List"))->text().remove('&');
    QVERIFY2(list_entry.contains(
                 ZEB_test_probe::list(w)->windowTitle().section(QChar(0x2013), 0, 0).trimmed()),
        qPrintable(list_entry));
    const QString sky_entry
        = w.findChild<QAction *>(QStringLiteral("actionZEB_Sky"))->text().remove('&');
    QVERIFY2(sky_entry.contains(ZEB_test_probe::sky(w)->windowTitle()), qPrintable(sky_entry));
    switch_language(w);
}

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
