#pragma once

// What the tests of the telescope link share: a window wired to its own fake control service;
// they reach into it through the common probe (tests/common/test_probe.h).

#include "app/zeb_obj_list.h"
#include "objects/zeb_object.h"
#include "tests/common/box_watcher.h"
#include "tests/common/fake_tcs.h"
#include "tests/common/test_probe.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <memory>

// While polling runs (a host taken with Change), exactly one of two holds: a state request in
// flight, or the polling timer running, whether an error box is open or not; never two boxes. Stop
// is live whenever Send and Point is, and whenever a host is chosen. Empty when all that holds,
// else what is wrong.
inline QString polling_broken(ZEB_Obj_List &w)
{
    const bool stop = w.findChild<QPushButton *>(QStringLiteral("zeb_stop_btn"))->isEnabled();
    const bool slew = w.findChild<QPushButton *>(QStringLiteral("zeb_slew_btn"))->isEnabled();
    const bool send = w.findChild<QPushButton *>(QStringLiteral("zeb_send_btn"))->isEnabled();
    if ((slew || send) && !stop)
        return QStringLiteral("Send and Point live, Stop greyed");
    if (ZEB_test_probe::link(w).host_chosen() != stop)
        return QStringLiteral("host chosen %1, Stop live %2")
            .arg(ZEB_test_probe::link(w).host_chosen())
            .arg(stop);
    const bool in_flight = ZEB_test_probe::link(w).get_reply() != nullptr;
    const bool timer = ZEB_test_probe::link(w).get_timer()->isActive();
    int boxes_open = 0;
    for (QMessageBox *b : w.findChildren<QMessageBox *>())
        boxes_open += b->isVisible() && b->icon() == QMessageBox::Warning;
    if (boxes_open > 1)
        return QStringLiteral("%1 error boxes open").arg(boxes_open);
    if (!ZEB_test_probe::link(w).polling())
        return timer && !ZEB_test_probe::link(w).host_chosen()
            ? QStringLiteral("polling without a host")
            : QString();
    // An open error box changes nothing: the retries go on under it.
    if (int(in_flight) + int(timer) != 1)
        return QStringLiteral("in flight %1, timer %2").arg(in_flight).arg(timer);
    return QString();
}

#define CHECK_POLLING(w)                                                                           \
    do {                                                                                           \
        const QString broken = polling_broken(w);                                                  \
        QVERIFY2(broken.isEmpty(), qPrintable(broken));                                            \
    } while (false)

template <typename T>
T *widget(ZEB_Obj_List &w, const char *name)
{
    T *found = w.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

inline QLineEdit *edit(ZEB_Obj_List &w, const char *name)
{
    return widget<QLineEdit>(w, name);
}

inline QPushButton *button(ZEB_Obj_List &w, const char *name)
{
    return widget<QPushButton>(w, name);
}

inline QLabel *label(ZEB_Obj_List &w, const char *name)
{
    return widget<QLabel>(w, name);
}

// The warning box's title for an error of the host.
inline QString error_title(const QString &host)
{
    return host + QString::fromUtf8(" \u2014 HTTP error");
}

inline QString status_text(ZEB_Obj_List &w)
{
    return w.statusBar()->currentMessage();
}

const QString get_path = QStringLiteral("/tcs/ctrl/zeb_get.cgi");
const QString send_path = QStringLiteral("/tcs/ctrl/zeb_send.cgi");

// A good state reply in the service's line grammar.
inline QByteArray good_state(const QByteArray &mode, int level = 4, const QByteArray &more = {})
{
    return "Level=" + QByteArray::number(level)
        + "\nStime=6.5\nA=10\nZ=20\nVA=0.0\nVZ=0.0\n"
          "offA=0\noffZ=0\nra2000=05:34:31.9\ndec2000=+22:00:52.0\nTelMode="
        + mode + "\n" + more + "State=Ok\n";
}

// A main window with its own fake service, closing the boxes the window opens.
struct Link
{
    Fake_tcs tcs; // outlives the window, whose replies talk to it
    Box_watcher boxes;
    std::unique_ptr<ZEB_Obj_List> w;

    // watch_only: the window of zeb_obj_list --watch.
    explicit Link(bool watch_only = false)
    {
        if (!tcs.start())
            qFatal("fake control service did not start");
        w = std::make_unique<ZEB_Obj_List>(nullptr, watch_only);
        w->show();
    }

    ZEB_Obj_List &win() { return *w; }

    // Types the host and presses "Change", as the observer does; polling starts.
    void choose_host(const QString &host)
    {
        edit(*w, "zeb_host_edt")->setText(host);
        emit edit(*w, "zeb_host_edt")->editingFinished();
        button(*w, "zeb_host_btn")->click();
    }

    // The host chosen, with the polling timer held back (armed for an hour) so that the test
    // drives every poll; a poll stops it, as its time-out would.
    void connect_quietly()
    {
        choose_host(tcs.host());
        ZEB_test_probe::link(*w).get_timer()->start(3600 * 1000);
        ZEB_test_probe::show_stat_msg(*w); // the host's notice has had its time
    }

    // One timer poll, answered: true once the reply has been handled.
    bool poll_answered(const QByteArray &body)
    {
        tcs.answer_once(get_path, Fake_tcs::ok(body));
        ZEB_test_probe::link(*w).poll();
        return wait_state_idle();
    }

    bool wait_state_idle(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return !ZEB_test_probe::link(*w).get_reply(); }, ms);
    }

    bool wait_send_idle(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return !ZEB_test_probe::link(*w).send_reply(); }, ms);
    }

    // Both channels idle and every error box closed (the watcher closes them).
    bool wait_settled(int ms = 5000)
    {
        return QTest::qWaitFor(
            [this] {
                return !ZEB_test_probe::link(*w).get_reply()
                    && !ZEB_test_probe::link(*w).send_reply() && !boxes.box_open();
            },
            ms);
    }
};
