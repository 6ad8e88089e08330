// The web host is the one the observer took: browsing the host box's list only fills the field,
// and "a host is chosen" is one fact, however the host was taken.
#include "telescope/position_report.h"
#include "tests/telescope/link_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QWheelEvent>
#include <QtTest>

namespace {

QComboBox *host_box(ZEB_Obj_List &w)
{
    return widget<QComboBox>(w, "zeb_host_cb");
}

// The position field's whole text, as the observer reads it.
QString field_text(ZEB_Obj_List &w)
{
    return label(w, "zeb_position_lead_lab")->text() + label(w, "zeb_position_age_lab")->text();
}

// Opens the closed box's list with the key the platform's style gives it, as the observer does.
void open_list(QComboBox *box)
{
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(box->view()->isVisible());
}

QRect item_rect(QComboBox *box, int row)
{
    return box->view()->visualRect(box->model()->index(row, 0));
}

void press(ZEB_Obj_List &w, const char *name)
{
    QMetaObject::invokeMethod(button(w, name), "clicked");
}

} // namespace

class TestHostChoice : public QObject
{
    Q_OBJECT

private slots:
    void browsing_fills_the_field_only_data();
    void browsing_fills_the_field_only();
    void taking_an_entry_data();
    void taking_an_entry();
    void first_screen_shows_no_host();
    void closed_box_keeps_the_host_data();
    void closed_box_keeps_the_host();
    void one_host_chosen_fact_data();
    void one_host_chosen_fact();
};

// Two services: the one in use and the one only browsed past. Stop must reach the first.
struct Two_hosts
{
    Link link;
    Fake_tcs other;
    explicit Two_hosts()
    {
        if (!other.start())
            qFatal("second fake control service did not start");
        QComboBox *box = host_box(link.win());
        box->clear();
        box->addItem(link.tcs.host());
        box->addItem(other.host());
        edit(link.win(), "zeb_passwd_edt")->setText(QStringLiteral("abc"));
        link.connect_quietly();
        link.tcs.answer(send_path, Fake_tcs::ok("Stopping\n"));
        other.answer(send_path, Fake_tcs::ok("Stopping\n"));
    }
};

void TestHostChoice::browsing_fills_the_field_only_data()
{
    QTest::addColumn<bool>("by_mouse");
    QTest::newRow("keyboard") << false;
    QTest::newRow("mouse hover") << true;
}

void TestHostChoice::browsing_fills_the_field_only()
{
    QFETCH(bool, by_mouse);
    Two_hosts t;
    ZEB_Obj_List &w = t.link.win();
    // On its way to a target, where an Escape in the window would stop it.
    QVERIFY(t.link.poll_answered(good_state("Pointing")));
    QComboBox *box = host_box(w);
    const QString first = t.link.tcs.host();
    const QString typed = edit(w, "zeb_host_edt")->text();
    open_list(box);
    if (by_mouse) {
        QTest::mouseMove(box->view()->viewport(), item_rect(box, 1).center());
    } else {
        QTest::keyClick(box->view(), Qt::Key_Down);
    }
    QTRY_COMPARE(edit(w, "zeb_host_edt")->text(), t.other.host());
    QVERIFY(button(w, "zeb_host_btn")->isEnabled());
    QCOMPARE(ZEB_test_probe::link(w).web_host(), first);

    // The Escape that closes the list only closes it.
    QTest::keyClick(box->view(), Qt::Key_Escape);
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(box->currentText(), first);
    QCOMPARE(ZEB_test_probe::link(w).web_host(), first);
    QTest::qWait(0); // a Stop, had it gone out, would be on its way now
    // The field no longer shows the host only browsed past.
    QCOMPARE(edit(w, "zeb_host_edt")->text(), typed);
    QVERIFY(!ZEB_test_probe::link(w).send_reply());
    QCOMPARE(t.link.tcs.count(send_path) + t.other.count(send_path), 0);
    CHECK_POLLING(w);

    // Polling and Stop go on to the host in use.
    QVERIFY(t.link.poll_answered(good_state("Pointing")));
    QCOMPARE(t.other.count(get_path), 0);
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_COMPARE(t.link.tcs.count(send_path), 1);
    QVERIFY(t.link.tcs.requests(send_path).first().query.endsWith("Cmd=Stop"));
    QCOMPARE(t.other.count(send_path), 0);
    QVERIFY(t.link.wait_send_idle());
    CHECK_POLLING(w);
}

void TestHostChoice::taking_an_entry_data()
{
    QTest::addColumn<bool>("by_mouse");
    QTest::newRow("Return") << false;
    QTest::newRow("click") << true;
}

void TestHostChoice::taking_an_entry()
{
    QFETCH(bool, by_mouse);
    Two_hosts t;
    ZEB_Obj_List &w = t.link.win();
    QComboBox *box = host_box(w);
    open_list(box);
    if (by_mouse) {
        const QPoint at = item_rect(box, 1).center();
        QTest::mouseMove(box->view()->viewport(), at);
        QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
    }
    QTRY_COMPARE(ZEB_test_probe::link(w).web_host(), t.other.host());
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(box->currentText(), t.other.host());
    QCOMPARE(edit(w, "zeb_host_edt")->text(), t.other.host());
    // Polling, which Change started, goes on with the host taken.
    QVERIFY(ZEB_test_probe::link(w).polling());
    CHECK_POLLING(w);
    t.other.answer_once(get_path, Fake_tcs::ok(good_state("Pointing")));
    ZEB_test_probe::link(w).poll();
    QVERIFY(t.link.wait_state_idle());
    QCOMPARE(t.other.count(get_path), 1);
    QCOMPARE(edit(w, "zeb_host_edt")->text(), t.other.host());
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_COMPARE(t.other.count(send_path), 1);
    QCOMPARE(t.link.tcs.count(send_path), 0);
    QVERIFY(t.link.wait_send_idle());
    CHECK_POLLING(w);
}

// Before any host is taken the closed box names none, as the form's "No web host chosen" says,
// and not the first of the defaults.
void TestHostChoice::first_screen_shows_no_host()
{
    // The build's defaults, which the tests' environment otherwise empties.
    qputenv("ZEB_WEB_HOSTS", "zeb-tcs1.local;zeb-tcs2.local");
    const auto restore = qScopeGuard([] { qputenv("ZEB_WEB_HOSTS", ""); });
    ZEB_Obj_List w;
    w.show();
    QComboBox *box = host_box(w);
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), QString());
    QVERIFY(!button(w, "zeb_host_btn")->isEnabled());
    QVERIFY(ZEB_test_probe::link(w).web_host().isEmpty());
}

void TestHostChoice::closed_box_keeps_the_host_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("wheel down") << "wheel down";
    QTest::newRow("wheel up") << "wheel up";
    QTest::newRow("arrow down") << "down";
    QTest::newRow("arrow up") << "up";
    QTest::newRow("end") << "end";
}

void TestHostChoice::closed_box_keeps_the_host()
{
    QFETCH(QString, gesture);
    Two_hosts t;
    ZEB_Obj_List &w = t.link.win();
    QComboBox *box = host_box(w);
    if (gesture.endsWith(QLatin1String("up"))) {
        // The second host in use, so that there is one above it to turn to.
        edit(w, "zeb_host_edt")->setText(t.other.host());
        button(w, "zeb_host_btn")->click();
    }
    const QString in_use = ZEB_test_probe::link(w).web_host();
    QCOMPARE(box->currentText(), in_use);
    QApplication::setActiveWindow(&w);
    box->setFocus();
    if (gesture.startsWith(QLatin1String("wheel"))) {
        const int delta = gesture.endsWith(QLatin1String("down")) ? -120 : 120;
        const QPoint at = box->rect().center();
        QWheelEvent wheel(QPointF(at), QPointF(box->mapToGlobal(at)), QPoint(), QPoint(0, delta),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    } else {
        const Qt::Key key = gesture == QLatin1String("down") ? Qt::Key_Down
            : gesture == QLatin1String("up")                 ? Qt::Key_Up
                                                             : Qt::Key_End;
        QTest::keyClick(box, key);
        // The arrow opens the list, where the observer browses as with the mouse.
        QTRY_VERIFY(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Escape);
        QTRY_VERIFY(!box->view()->isVisible());
    }
    QCOMPARE(box->currentText(), in_use);
    QCOMPARE(ZEB_test_probe::link(w).web_host(), in_use);
    CHECK_POLLING(w);
}

void TestHostChoice::one_host_chosen_fact_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("typed host and Change") << "change" << true;
    QTest::newRow("entry clicked in the box") << "click" << true;
    QTest::newRow("entry taken with Return") << "return" << true;
    QTest::newRow("typed host, Return, then Change") << "typed return change" << true;
    QTest::newRow("nothing done") << "nothing" << false;
    QTest::newRow("entries only browsed") << "browse" << false;
    QTest::newRow("Change with an empty field") << "empty change" << false;
    QTest::newRow("host taken, then emptied with Change") << "click then empty" << false;
}

void TestHostChoice::one_host_chosen_fact()
{
    QFETCH(QString, way);
    QFETCH(bool, chosen);
    Link link;
    ZEB_Obj_List &w = link.win();
    QComboBox *box = host_box(w);
    box->clear();
    box->addItem(QStringLiteral("first.invalid"));
    box->addItem(link.tcs.host());
    QLineEdit *host_field = edit(w, "zeb_host_edt");
    const auto take_second = [&](bool by_mouse) {
        open_list(box);
        if (by_mouse) {
            const QPoint at = item_rect(box, 1).center();
            QTest::mouseMove(box->view()->viewport(), at);
            QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(box->view(), Qt::Key_Down);
            QTest::keyClick(box->view(), Qt::Key_Return);
        }
        QTRY_VERIFY(!box->view()->isVisible());
    };
    if (way == QLatin1String("change")) {
        link.choose_host(link.tcs.host());
    } else if (way == QLatin1String("click") || way == QLatin1String("click then empty")) {
        take_second(true);
    } else if (way == QLatin1String("return")) {
        take_second(false);
    } else if (way == QLatin1String("typed return change")) {
        QApplication::setActiveWindow(&w);
        host_field->setFocus();
        QTest::keyClicks(host_field, link.tcs.host());
        QTest::keyClick(host_field, Qt::Key_Return);
        QTest::mouseClick(button(w, "zeb_host_btn"), Qt::LeftButton);
    } else if (way == QLatin1String("browse")) {
        open_list(box);
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTRY_COMPARE(host_field->text(), link.tcs.host());
        QTest::keyClick(box->view(), Qt::Key_Escape);
        QTRY_VERIFY(!box->view()->isVisible());
    } else if (way == QLatin1String("empty change")) {
        link.choose_host(QString());
    }
    if (way == QLatin1String("click then empty"))
        link.choose_host(QString());
    ZEB_test_probe::link(w).get_timer()->stop(); // the test drives every request
    QCOMPARE(ZEB_test_probe::link(w).host_chosen(), chosen);
    QCOMPARE(ZEB_test_probe::link(w).web_host(), chosen ? link.tcs.host() : QString());

    // Stop, before any reply.
    QCOMPARE(button(w, "zeb_stop_btn")->isEnabled(), chosen);
    QCOMPARE(field_text(w).startsWith(QLatin1String("No web host chosen")), !chosen);

    // A good reply (to Get, whichever way polling stands): level 4, the marker current.
    link.tcs.answer(get_path, Fake_tcs::ok(good_state("Tracking")));
    button(w, "zeb_get_btn")->click();
    QVERIFY(link.wait_state_idle());
    QCOMPARE(link.tcs.count(get_path), chosen ? 1 : 0);
    QCOMPARE(button(w, "zeb_slew_btn")->isEnabled(), chosen);
    QCOMPARE(button(w, "zeb_stop_btn")->isEnabled(), chosen);
    QCOMPARE(ZEB_test_probe::sky(w)->telescope_marker(),
        chosen ? Telescope_marker::current : Telescope_marker::none);
    const QString shown = field_text(w);
    if (chosen) {
        QVERIFY2(
            shown.startsWith(QStringLiteral("A 10.0° Z 20.0° · LST 06:30:00")), qPrintable(shown));
    } else {
        QVERIFY2(shown.startsWith(QLatin1String("No web host chosen")), qPrintable(shown));
    }
    CHECK_POLLING(w);

    // Send and Point outside the band, answered Yes: the Slew goes out to the host chosen.
    edit(w, "zeb_obj_edt")->setText(QStringLiteral("M31"));
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("00:42:44.3"));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("+41:16:09"));
    edit(w, "zeb_passwd_edt")->setText(QStringLiteral("abc"));
    sidereal_time = std::fmod(ra_from_text(QStringLiteral("00:42:44.3")) + 12 * 3600, 86400);
    link.tcs.answer(send_path, Fake_tcs::ok("Object M31 accepted, pointing\n"));
    bool asked = false;
    link.boxes.before_close = [&asked] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *question = qobject_cast<QMessageBox *>(top);
            if (question && question->isVisible() && question->icon() == QMessageBox::Question) {
                asked = true;
                question->button(QMessageBox::Yes)->click();
            }
        }
    };
    press(w, "zeb_slew_btn");
    if (chosen) {
        QTRY_VERIFY(asked);
        QTRY_COMPARE(link.tcs.count(send_path), 1);
        QVERIFY(link.tcs.requests(send_path).first().query.endsWith("&Cmd=Slew"));
        QVERIFY(link.wait_send_idle());
        QCOMPARE(status_text(w), QStringLiteral("Object M31 accepted, pointing\n"));
    } else {
        QVERIFY(!link.boxes.box_open());
        QVERIFY(!asked);
        QVERIFY(!ZEB_test_probe::link(w).send_reply());
        QCOMPARE(link.tcs.count(send_path), 0);
    }
    CHECK_POLLING(w);
}

QTEST_MAIN(TestHostChoice)
#include "test_host_choice.moc"
