// Preloaded (LD_PRELOAD) into an installed ZEB_Obj_List to play the observer on a machine without
// a display: once the main window is up, it checks Help > "native Language" and then chooses
// File > Quit, so that the program shows what it found beside itself and ends on its own.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

QWidget *main_window()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->inherits("ZEB_Obj_List") && window->isVisible())
            return window;
    }
    return nullptr;
}

void press_menu()
{
    QWidget *window = main_window();
    if (!window) {
        QTimer::singleShot(20, press_menu);
        return;
    }
    auto *nat_lang = window->findChild<QAction *>(QStringLiteral("actionNatLang"));
    auto *quit = window->findChild<QAction *>(QStringLiteral("actionQuit"));
    if (!nat_lang || !quit) {
        qWarning("press_menu: the main window has no actionNatLang or actionQuit");
        QCoreApplication::exit(3);
        return;
    }
    nat_lang->trigger();
    quit->trigger();
}

// Runs inside the application object's constructor, before the main window exists.
void start()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), press_menu, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
