#include "objects/pointing_check.h"
#include "telescope/position_report.h"
#include "tests/common/output_capture.h"
#include "tests/telescope/link_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

namespace {

// M31 and M1 with the sidereal times that put them where a row wants them.
const double m31_ra = ra_from_text(QStringLiteral("00:42:44.3"));
const double m31_low = std::fmod(m31_ra + 12 * 3600, 86400); // lower culmination, Z about 95
const double m31_high = m31_ra; // upper culmination, Z about 2.4, within 5 of the zenith
const double m1_ra = ra_from_text(QStringLiteral("05:34:31.9"));
const double m1_south = m1_ra; // on the meridian, Z about 21.6

void fill(ZEB_Obj_List &w, const char *name, const char *ra, const char *dec)
{
    edit(w, "zeb_obj_edt")->setText(QString::fromLatin1(name));
    edit(w, "zeb_ra_edt")->setText(QString::fromLatin1(ra));
    edit(w, "zeb_decl_edt")->setText(QString::fromLatin1(dec));
    edit(w, "zeb_epoch_edt")->setText(QStringLiteral("2000.0"));
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("abc"));
}

void fill_m31(ZEB_Obj_List &w)
{
    fill(w, "M31", "00:42:44.3", "+41:16:09");
}

// The command buttons are disabled until a level allows them; the slots do not look.
void press(ZEB_Obj_List &w, const char *name)
{
    QMetaObject::invokeMethod(button(w, name), "clicked");
}

// What a question box looked like while it was open.
struct Asked
{
    int count = 0;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    QMessageBox::StandardButton escape_button = QMessageBox::NoButton;
    bool request_made_while_open = false;
    Qt::WindowModality modality = Qt::ApplicationModal;
};

enum class Answer { yes, no, escape, enter, closed };

QMessageBox *open_question()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(top);
        if (box && box->isVisible() && box->icon() == QMessageBox::Question)
            return box;
    }
    return nullptr;
}

// Answers the next box the way the observer would, when the watcher finds it; what the test
// wants to know about the box is noted then.
void answer_boxes(Link &link, Asked &asked, Answer answer)
{
    link.boxes.before_close = [&link, &asked, answer] {
        QMessageBox *box = open_question();
        if (!box)
            return;
        ++asked.count;
        asked.title = box->windowTitle();
        asked.text = box->text();
        asked.format = box->textFormat();
        asked.icon = box->icon();
        asked.buttons = box->standardButtons();
        asked.default_button = box->standardButton(box->defaultButton());
        asked.escape_button = box->standardButton(box->escapeButton());
        asked.modality = box->windowModality();
        asked.request_made_while_open = ZEB_test_probe::link(link.win()).send_reply() != nullptr
            || link.tcs.count(send_path) > 0;
        switch (answer) {
        case Answer::yes:
            box->button(QMessageBox::Yes)->click();
            break;
        case Answer::no:
            box->button(QMessageBox::No)->click();
            break;
        case Answer::escape:
            // The box has the keyboard, as it takes it when it opens.
            QApplication::setActiveWindow(box);
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Answer::enter:
            QApplication::setActiveWindow(box);
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Answer::closed:
            break; // the watcher closes it without a button
        }
    };
}

} // namespace

Q_DECLARE_METATYPE(Answer)

class TestPointConfirmation : public QObject
{
    Q_OBJECT

private slots:
    void question_and_answer_data();
    void question_and_answer();
    void no_sidereal_time_asks();
    void inside_the_band_does_not_ask_data();
    void inside_the_band_does_not_ask();
    void send_object_does_not_ask();
    void refused_command_does_not_ask();
    void everything_works_under_the_question();
    void stop_withdraws_the_question();
    void a_new_question_replaces_the_old();
    void yes_after_a_host_change_sends_nothing();
    void yes_looks_again();
};

void TestPointConfirmation::question_and_answer_data()
{
    QTest::addColumn<double>("sidereal");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("sent");
    QTest::newRow("below the horizon, yes") << m31_low << Answer::yes << true;
    QTest::newRow("below the horizon, no") << m31_low << Answer::no << false;
    QTest::newRow("below the horizon, escape") << m31_low << Answer::escape << false;
    QTest::newRow("below the horizon, enter") << m31_low << Answer::enter << false;
    QTest::newRow("below the horizon, closed") << m31_low << Answer::closed << false;
    QTest::newRow("near the zenith, yes") << m31_high << Answer::yes << true;
    QTest::newRow("near the zenith, no") << m31_high << Answer::no << false;
}

void TestPointConfirmation::question_and_answer()
{
    QFETCH(double, sidereal);
    QFETCH(Answer, answer);
    QFETCH(bool, sent);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // Send and Point is live
    fill_m31(w);
    link.tcs.answer(send_path, Fake_tcs::ok("Object M31 accepted, pointing\n"));
    sidereal_time = sidereal;
    const Pointing_check check = check_pointing(m31_ra, dec_from_text(QStringLiteral("+41:16:09")));
    QCOMPARE(check.verdict, Pointing_verdict::outside);
    Asked asked;
    answer_boxes(link, asked, answer);
    Output_capture out;

    press(w, "zeb_slew_btn");
    // The question comes before anything is sent, and leaves every window working meanwhile.
    QVERIFY(!ZEB_test_probe::link(w).send_reply());
    QTRY_COMPARE(asked.count, 1);
    QTRY_VERIFY(!link.boxes.box_open());
    QVERIFY(!asked.request_made_while_open);
    QCOMPARE(asked.modality, Qt::NonModal);
    QCOMPARE(asked.title, QStringLiteral("Send and Point ZEB"));
    QCOMPARE(asked.icon, QMessageBox::Question);
    QCOMPARE(asked.format, Qt::PlainText);
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(asked.default_button, QMessageBox::No);
    QCOMPARE(asked.escape_button, QMessageBox::No);
    QCOMPARE(asked.text,
        QStringLiteral("M31 stands at Z %1°, A %2°, outside the band of 5° to 80° from the "
                       "zenith.\n\nPoint anyway?")
            .arg(degrees_text(check.zenith_dist), degrees_text(check.azimuth)));

    if (sent) {
        QTRY_COMPARE(link.tcs.count(send_path), 1);
        QVERIFY(link.tcs.requests(send_path).first().query.endsWith("&Name=M31"
                                                                    "&Mess=from%20ZEB_Obj_List"
                                                                    "&Cmd=Slew"));
        QVERIFY(link.wait_send_idle());
        QCOMPARE(status_text(w), QStringLiteral("Object M31 accepted, pointing\n"));
        QCOMPARE(out.err(), QByteArray());
    } else {
        // Nothing was even started: no request exists that could still go out.
        QVERIFY(!ZEB_test_probe::link(w).send_reply());
        QCOMPARE(link.tcs.count(send_path), 0);
        QCOMPARE(status_text(w),
            QStringLiteral("Send and Point cancelled: the telescope was not moved."));
        QCOMPARE(out.err(), QByteArray("Send and Point not confirmed <M31>\n"));
    }
    QVERIFY(!out.out().contains("abc"));
    QVERIFY(!out.err().contains("abc"));
}

void TestPointConfirmation::no_sidereal_time_asks()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // Send and Point is live
    fill(w, "M1", "05:34:31.9", "+22:00:52");
    link.tcs.answer(send_path, Fake_tcs::ok("Ok\n"));
    sidereal_time = -1;
    Asked asked;
    answer_boxes(link, asked, Answer::no);
    Output_capture out;
    press(w, "zeb_slew_btn");
    QTRY_COMPARE(asked.count, 1);
    QTRY_VERIFY(!link.boxes.box_open());
    QCOMPARE(asked.text,
        QStringLiteral("The sidereal time is not known, so the position of M1 cannot be checked."
                       "\n\nPoint anyway?"));
    QCOMPARE(asked.default_button, QMessageBox::No);
    QVERIFY(!ZEB_test_probe::link(w).send_reply());
    QCOMPARE(link.tcs.count(send_path), 0);

    answer_boxes(link, asked, Answer::yes);
    press(w, "zeb_slew_btn");
    QTRY_COMPARE(asked.count, 2);
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QVERIFY(link.wait_send_idle());
}

void TestPointConfirmation::inside_the_band_does_not_ask_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("ra");
    QTest::addColumn<QByteArray>("dec");
    QTest::addColumn<double>("sidereal");
    QTest::newRow("M1 on the meridian")
        << QByteArray("M1") << QByteArray("05:34:31.9") << QByteArray("+22:00:52") << m1_south;
    // Two hours past the meridian M31 stands some 25 degrees from the zenith.
    QTest::newRow("M31 west") << QByteArray("M31") << QByteArray("00:42:44.3")
                              << QByteArray("+41:16:09") << std::fmod(m31_ra + 7200, 86400);
}

void TestPointConfirmation::inside_the_band_does_not_ask()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, ra);
    QFETCH(QByteArray, dec);
    QFETCH(double, sidereal);
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // Send and Point is live
    fill(w, name.constData(), ra.constData(), dec.constData());
    link.tcs.answer(send_path, Fake_tcs::ok("Ok\n"));
    sidereal_time = sidereal;
    QCOMPARE(check_pointing(
                 ra_from_text(QString::fromLatin1(ra)), dec_from_text(QString::fromLatin1(dec)))
                 .verdict,
        Pointing_verdict::inside);
    Asked asked;
    answer_boxes(link, asked, Answer::no);
    press(w, "zeb_slew_btn");
    QVERIFY(!open_question());
    QVERIFY(ZEB_test_probe::link(w).send_reply()); // under way at once, with no box in between
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QVERIFY(link.tcs.requests(send_path).first().query.endsWith("&Cmd=Slew"));
    QVERIFY(link.wait_send_idle());
    QCOMPARE(asked.count, 0);
    QCOMPARE(link.boxes.seen.size(), 0);
}

void TestPointConfirmation::send_object_does_not_ask()
{
    // Send only stores the object at the control service; nothing moves.
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // Send and Point is live
    fill_m31(w);
    link.tcs.answer(send_path, Fake_tcs::ok("Ok\n"));
    sidereal_time = m31_low;
    Asked asked;
    answer_boxes(link, asked, Answer::no);
    press(w, "zeb_send_btn");
    QVERIFY(!open_question());
    QVERIFY(ZEB_test_probe::link(w).send_reply());
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QVERIFY(link.tcs.requests(send_path).first().query.endsWith("&Cmd=Send"));
    QVERIFY(link.wait_send_idle());
    QCOMPARE(asked.count, 0);
    QCOMPARE(link.boxes.seen.size(), 0);
}

void TestPointConfirmation::refused_command_does_not_ask()
{
    // A command that would be refused anyway is refused first: no question about it.
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // Send and Point is live
    fill_m31(w);
    edit(w, "zeb_passwd_edt")->clear();
    sidereal_time = m31_low;
    Asked asked;
    answer_boxes(link, asked, Answer::yes);
    Output_capture out;
    press(w, "zeb_slew_btn");
    QVERIFY(!open_question());
    QCOMPARE(asked.count, 0);
    QCOMPARE(status_text(w), QStringLiteral("Empty ZEB password!"));
    QCOMPARE(out.err(), QByteArray("Empty ZEB password!\n"));
    QVERIFY(!ZEB_test_probe::link(w).send_reply());
}

// The question left open: the watcher notes it and keeps it while the test goes on.
QMessageBox *ask_and_keep_open(Link &link)
{
    link.boxes.keep_open_for(3600 * 1000);
    press(link.win(), "zeb_slew_btn");
    return open_question();
}

void TestPointConfirmation::everything_works_under_the_question()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // Send and Point is live
    fill_m31(w);
    sidereal_time = m31_low;
    QMessageBox *box = ask_and_keep_open(link);
    QVERIFY(box);
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    // State polling goes on and the form takes input; what goes out after Yes is what was asked.
    QVERIFY(link.poll_answered(good_state("Tracking")));
    ZEB_test_probe::link(w).get_timer()->stop();
    sidereal_time = m31_low; // the reply brought its own
    edit(w, "zeb_obj_edt")->setText(QStringLiteral("M33"));
    link.tcs.answer(send_path, Fake_tcs::ok("Ok\n"));
    box->button(QMessageBox::Yes)->click();
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QVERIFY(link.tcs.requests(send_path).first().query.contains("&Name=M31&"));
    QVERIFY(link.wait_send_idle());
}

void TestPointConfirmation::stop_withdraws_the_question()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // Send and Point is live
    fill_m31(w);
    sidereal_time = m31_low;
    QPointer<QMessageBox> box = ask_and_keep_open(link);
    QVERIFY(box);
    link.tcs.answer(send_path, Fake_tcs::ok("Stopping\n"));
    press(w, "zeb_stop_btn");
    QTRY_VERIFY(!box || !box->isVisible());
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QVERIFY(link.tcs.requests(send_path).first().query.endsWith("Cmd=Stop"));
    QVERIFY(link.wait_send_idle());
    // However the box still goes, no Slew follows the Stop.
    if (box)
        box->button(QMessageBox::Yes)->click();
    QCoreApplication::processEvents();
    QVERIFY(!ZEB_test_probe::link(w).send_reply());
    QCOMPARE(link.tcs.count(send_path), 1);
}

void TestPointConfirmation::a_new_question_replaces_the_old()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // Send and Point is live
    fill_m31(w);
    sidereal_time = m31_low;
    QPointer<QMessageBox> first = ask_and_keep_open(link);
    QVERIFY(first);
    fill(w, "NGC 224", "00:42:44.3", "+41:16:09");
    press(w, "zeb_slew_btn");
    QTRY_VERIFY(!first);
    QMessageBox *second = open_question();
    QVERIFY(second);
    QVERIFY(second->text().startsWith(QLatin1String("NGC 224 ")));
    link.tcs.answer(send_path, Fake_tcs::ok("Ok\n"));
    second->button(QMessageBox::Yes)->click();
    QTRY_COMPARE(link.tcs.count(send_path), 1);
    QVERIFY(link.tcs.requests(send_path).first().query.contains("&Name=NGC%20224&"));
    QVERIFY(link.wait_send_idle());
}

void TestPointConfirmation::yes_after_a_host_change_sends_nothing()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking"))); // Send and Point is live
    fill_m31(w);
    sidereal_time = m31_low;
    QMessageBox *box = ask_and_keep_open(link);
    QVERIFY(box);
    Fake_tcs other;
    QVERIFY(other.start());
    link.choose_host(other.host());
    ZEB_test_probe::link(w).get_timer()->stop();
    Output_capture out;
    box->button(QMessageBox::Yes)->click();
    QVERIFY(!ZEB_test_probe::link(w).send_reply());
    QCOMPARE(out.err(), QByteArray("Send and Point not confirmed <M31>\n"));
    QCOMPARE(link.tcs.count(send_path), 0);
    QCOMPARE(other.count(send_path), 0);
}

void TestPointConfirmation::yes_looks_again()
{
    // At Yes the position and the link are checked again: the answer was about the sky and the
    // link of the moment it was asked.
    for (const char *change : { "sky turned 1 h", "link went bad" }) {
        Link link;
        ZEB_Obj_List &w = link.win();
        link.connect_quietly();
        QVERIFY(link.poll_answered(good_state("Tracking")));
        fill_m31(w);
        link.tcs.answer(send_path, Fake_tcs::ok("Object M31 accepted, pointing\n"));
        link.boxes.keep_open_for(3600 * 1000);
        sidereal_time = m31_low;
        press(w, "zeb_slew_btn");
        QTRY_VERIFY(open_question());
        const QString asked = open_question()->text();
        if (QByteArray(change) == "link went bad") {
            link.tcs.answer_once(get_path, Fake_tcs::ok("State=Err\n"));
            ZEB_test_probe::link(w).poll();
            QVERIFY(link.wait_state_idle());
            QCOMPARE(label(w, "zeb_state_lab")->text(), QStringLiteral("Unknown"));
        } else {
            sidereal_time = std::fmod(m31_low + 3600, 86400);
        }
        QTRY_VERIFY(open_question());
        open_question()->button(QMessageBox::Yes)->click();
        QTest::qWait(0);
        QCOMPARE(link.tcs.count(send_path), 0);
        QVERIFY(!ZEB_test_probe::link(w).send_reply());
        if (QByteArray(change) == "link went bad") {
            QCOMPARE(status_text(w),
                QStringLiteral("Send and Point refused: the link is not good now, the telescope "
                               "was not moved."));
        } else {
            // Asked again, with the numbers of now.
            QTRY_VERIFY(open_question());
            QVERIFY(open_question()->text() != asked);
            QCOMPARE(status_text(w),
                QStringLiteral("The object has moved since the question: asked again."));
            open_question()->button(QMessageBox::No)->click();
        }
    }
}

QTEST_MAIN(TestPointConfirmation)
#include "test_point_confirmation.moc"
