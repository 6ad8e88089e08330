#pragma once

#include "bench/peak_memory.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// Reports the first paint of a window on standard output with the process's peak memory so far,
// then ends the process at once: tear-down is not part of start-up.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Let this paint finish first, then report.
            QMetaObject::invokeMethod(
                this, [] { report(); }, Qt::QueuedConnection);
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    static void report()
    {
        std::printf("painted %ld\n", peak_kib());
        std::fflush(stdout);
        std::_Exit(0);
    }
};
