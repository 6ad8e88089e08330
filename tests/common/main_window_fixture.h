#pragma once

// A main window of its own for every test function: made in init(), gone in cleanup() together
// with the list, sky, help and about windows it owns, so that no test meets another's windows.
#include "app/zeb_obj_list.h"

#include <QObject>
#include <QtTest>

#include <memory>

class Main_window_test : public QObject
{
protected:
    ZEB_Obj_List *window = nullptr;

    // Shown and active when asked, for tests that type or click into it.
    void make_window(bool shown = false)
    {
        owner = std::make_unique<ZEB_Obj_List>();
        window = owner.get();
        if (shown) {
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
    }

    void drop_window()
    {
        window = nullptr;
        owner.reset();
    }

    template <class T>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }

private:
    std::unique_ptr<ZEB_Obj_List> owner;
};
