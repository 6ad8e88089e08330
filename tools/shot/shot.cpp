// The observer of a run without a display: starts the real main window, chooses the first
// default web host and the password from the environment as an observer would, and saves a
// picture of the screen once the first good state reply is shown.
//
//   zeb_shot --out FILE [--exit]
//
// With --exit it quits after the picture; otherwise it runs on until its windows are closed.

#include "app/settings.h"
#include "app/zeb_obj_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void press_return(QLineEdit *edit)
{
    edit->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
}

int fail(const char *text)
{
    std::fprintf(stderr, "zeb_shot: %s\n", text);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zeb_obj_list"));
    QString out;
    bool exit_after = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == QLatin1String("--exit"))
            exit_after = true;
    }
    if (out.isEmpty())
        return fail("usage: zeb_shot --out FILE [--exit]");
    const QStringList hosts = default_web_hosts();
    if (hosts.isEmpty())
        return fail("ZEB_WEB_HOSTS names no web host");

    ZEB_Obj_List window;
    window.show();
    auto *host_edit = window.findChild<QLineEdit *>(QStringLiteral("zeb_host_edt"));
    auto *host_button = window.findChild<QPushButton *>(QStringLiteral("zeb_host_btn"));
    auto *password_edit = window.findChild<QLineEdit *>(QStringLiteral("zeb_passwd_edt"));
    auto *password_button = window.findChild<QPushButton *>(QStringLiteral("zeb_passwd_set_btn"));
    auto *state_label = window.findChild<QLabel *>(QStringLiteral("zeb_state_lab"));
    if (!host_edit || !host_button || !password_edit || !password_button || !state_label)
        return fail("the main window lacks the host, password or state widgets");

    host_edit->setText(hosts.first());
    press_return(host_edit);
    host_button->click();
    password_edit->setText(default_password());
    password_button->click();

    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    int result = 0;
    bool taken = false;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (taken)
            return;
        const QString mode = state_label->text();
        const bool good = !mode.isEmpty() && mode != QLatin1String("Unknown");
        if (!good && waited.elapsed() < 30000)
            return;
        if (!good) {
            result = fail("no good state reply within 30 s");
            app.quit();
            return;
        }
        taken = true;
        // One more second lets the sky view and the labels finish painting the reply.
        QTimer::singleShot(1000, [&]() {
            const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
            if (!picture.save(out, "PNG")) {
                result = fail("could not save the screenshot");
                app.quit();
                return;
            }
            std::printf("Screenshot: %s\n", qPrintable(QFileInfo(out).absoluteFilePath()));
            std::fflush(stdout);
            if (exit_after)
                app.quit();
        });
    });
    poll.start(100);
    const int code = app.exec();
    return result ? result : code;
}
