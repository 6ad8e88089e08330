// A night of polling compressed into seconds: 5,000 state polls with the timer's wait skipped,
// against a service that mostly answers well, now and then answers nonsense, and fails in every
// way the link knows. Nothing may pile up: no reply object outlives its poll, the heap stays
// flat, and after every single poll the state channel is free and polling is armed again.

#include "link_fixture.h"
#include "tests/common/output_capture.h"

#include <QApplication>
#include <QMessageBox>
#include <QtTest>

#if defined(__SANITIZE_ADDRESS__)
#define ZEB_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEB_SOAK_ASAN 1
#endif
#endif

#ifdef ZEB_SOAK_ASAN
// The sanitizer runtime's own count; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

const int polls = 5000;
// The toolkit's caches (fonts, glyphs, the network manager's connections) fill for the first
// thousand or so polls of this mix and then stay put; the heap is compared after that.
const int warm_up = 1000;

// Bytes the program holds on the heap. AddressSanitizer brings its own allocator, which glibc's
// statistics do not see.
qint64 heap_in_use()
{
#ifdef ZEB_SOAK_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// The heap once the 3 s status-bar timers of the last bad reply have run out (a condition, not
// a pause: the test waits until they are due); the polling timer is held meanwhile so that no
// poll goes out unscripted.
qint64 settled_heap(QTimer *timer, const QElapsedTimer &since_bad)
{
    const int interval = timer->interval();
    timer->stop();
    if (!QTest::qWaitFor([&since_bad] { return since_bad.elapsed() > 3100; }, 5000))
        QTest::qFail("the status-bar timers never came due", __FILE__, __LINE__);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    timer->start(interval);
    return heap_in_use();
}

// Closes each warning box as soon as its event loop runs, and counts them: the fixture's watcher
// looks only every 10 ms, which over some 800 errors would be most of the run.
class Box_closer : public QObject
{
public:
    Box_closer() { qApp->installEventFilter(this); }
    ~Box_closer() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(watched) : nullptr;
        if (box) {
            ++shown;
            QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
        }
        return false;
    }
};

template <int N>
QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

enum class Outcome { good, bad, error };

struct Turn
{
    Fake_tcs::Answer answer;
    Outcome outcome;
    int deadline_ms = 0; // 0: the window's own
};

// What the service does at poll i: three errors and one bad reply in every twenty, modes and
// levels that keep changing (so the label, the buttons and the interval keep moving), and now
// and then a reply that has to be cut off.
Turn turn(int i)
{
    if (i % 500 == 499)
        return { Fake_tcs::hang(), Outcome::error, 50 };
    if (i % 500 == 249)
        return { Fake_tcs::stream((1 << 20) + 4096, false), Outcome::error };
    static const char *const modes[] = { "Stopped", "Pointing", "Tracking", "Manual" };
    switch (i % 20) {
    case 5:
        return { Fake_tcs::ok("Service busy\nTelMode=Tracking\n"), Outcome::bad };
    case 9:
        return { Fake_tcs::ok(bytes("Junk\0\xff\xfe\nTelMode=Track\xffing\nState=Ok\n")),
            Outcome::good };
    case 11:
        return { Fake_tcs::status(500, "Internal Server Error"), Outcome::error };
    case 14:
        return { Fake_tcs::cut("TelMode=Tracking\nSt"), Outcome::error };
    case 17:
        return { Fake_tcs::status(404, "Not Found"), Outcome::error };
    case 19:
        return { Fake_tcs::ok(good_state("Pointing").replace("\n", "\r\n")), Outcome::good };
    default:
        return { Fake_tcs::ok(good_state(modes[(i / 3) % 4], 1 + i % 4, "VA=15\n")),
            Outcome::good };
    }
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void five_thousand_polls();
};

void TestSoak::five_thousand_polls()
{
    int alive = 0; // reply objects of the state channel not yet destroyed; outlives the window
    Link link;
    Box_closer boxes;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    ZEB_test_probe::link(w).set_password(QStringLiteral("s3cret"));
    // Nobody watches: painting would take most of the run under the sanitizers, and the style's
    // pixmap cache, which takes new entries each time a bad reply restyles the buttons, sweeps
    // its stale keys only every 30 s, an interval that a compressed night never reaches.
    for (QWidget *top : QApplication::topLevelWidgets())
        top->hide();
    const int deadline = ZEB_test_probe::link(w).request_deadline();
    QTimer *timer = ZEB_test_probe::link(w).get_timer();
    timer->start(1000);

    int most_alive = 0;
    int errors = 0;
    int repeats = 0; // requests the toolkit sent a second time, answered as the first
    QElapsedTimer since_bad; // since the last reply that scheduled a 3 s status-bar timer
    since_bad.start();
    qint64 heap_after_warm_up = 0;
    qint64 heap_growth = 0;
    qint64 took = 0;
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    QByteArray err;
    {
        Output_capture capture; // some two thousand diagnostic lines, checked below
        for (int i = 0; i < polls; ++i) {
            if (i == warm_up)
                heap_after_warm_up = settled_heap(timer, since_bad);
            const Turn t = turn(i);
            link.tcs.answer_once(get_path, t.answer);
            ZEB_test_probe::link(w).set_request_deadline(t.deadline_ms ? t.deadline_ms : deadline);
            if (!timer->isActive())
                QFAIL(qPrintable(QStringLiteral("polling not armed before poll %1").arg(i)));
            timer->stop(); // what its time-out does, without the wait
            ZEB_test_probe::link(w).poll();
            QNetworkReply *reply = ZEB_test_probe::link(w).get_reply();
            if (!reply)
                QFAIL(qPrintable(QStringLiteral("poll %1 sent nothing").arg(i)));
            ++alive;
            connect(reply, &QObject::destroyed, this, [&alive] { --alive; });

            // Until the reply is handled and its error box, if any, is closed again.
            QElapsedTimer waited;
            waited.start();
            const auto busy = [&w] { return ZEB_test_probe::link(w).get_reply() != nullptr; };
            while (busy() && waited.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (busy())
                QFAIL(qPrintable(QStringLiteral("state channel stuck at poll %1").arg(i)));
            const QString broken = polling_broken(w);
            if (!broken.isEmpty())
                QFAIL(qPrintable(QStringLiteral("after poll %1: %2").arg(i).arg(broken)));
            if (ZEB_test_probe::link(w).state().state_ok != (t.outcome == Outcome::good))
                QFAIL(qPrintable(QStringLiteral("poll %1 was not handled as meant").arg(i)));
            errors += t.outcome == Outcome::error;
            if (t.outcome != Outcome::good)
                since_bad.restart();
            most_alive = qMax(most_alive, alive);
            // What the helpers record would grow with the run and hide the window's own heap.
            link.boxes.seen.clear();
            repeats += link.tcs.repeats();
            link.tcs.clear_requests();
        }
        took = clock.elapsed();
        QVERIFY(timer->isActive()); // still polling
        // Read before the texts caught below, which grow with the run.
        heap_growth = settled_heap(timer, since_bad) - heap_after_warm_up;
        out = capture.out();
        err = capture.err();
    }
    qInfo("%d polls in %lld ms, %d of them errors, %d requests sent twice; at most %d state "
          "replies alive at once; heap grew by %lld bytes over the last %d polls",
        polls, took, errors, repeats, most_alive, heap_growth, polls - warm_up);

    QCOMPARE(alive, 0);
    QCOMPARE(ZEB_test_probe::link(w).net_manager().findChildren<QNetworkReply *>().size(), 0);
    QVERIFY(most_alive <= 1); // only the last poll's reply may still wait for its deletion
    // Every error reported once, each with its box.
    QCOMPARE(err.count("ZEB read error "), errors);
    QCOMPARE(boxes.shown, errors);
    QVERIFY(!out.contains("s3cret") && !err.contains("s3cret"));
    // Leaking a single reply per poll would cost more than a kilobyte each time, a guard with
    // its timer some hundreds of bytes, a line of text some tens: over 4,000 polls even the
    // smallest of these passes the bound. What the toolkit's caches still take on after the
    // warm-up, and the chunks that glibc keeps in its per-thread caches and counts as in use,
    // stay well below it (some tens of kilobytes here; a few under the sanitizer's allocator).
    QVERIFY2(heap_growth < 128 * 1024, qPrintable(QString::number(heap_growth)));
}

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
