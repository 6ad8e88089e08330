// Reporting the network errors of both channels, and how polling goes on after one.
#include "app/zeb_obj_list.h"

#include "app/status_bar.h"
#include "look/box_buttons.h"
#include "objects/diagnostics.h"
#include "telescope/error_text.h"
#include "ui_zeb_obj_list.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

void ZEB_Obj_List::zeb_get_error(QNetworkReply::NetworkError)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != get_reply)
        return;
    const Error_facts facts = error_facts(reply, false);
    drop_reply(get_reply); // disconnected: its finished() does not reach us any more
    report_network_error(facts);
}

void ZEB_Obj_List::zeb_send_error(QNetworkReply::NetworkError)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != send_reply)
        return;
    const Error_facts facts = error_facts(reply, true);
    drop_reply(send_reply);
    report_network_error(facts);
}

void ZEB_Obj_List::report_network_error(const Error_facts &facts)
{
    const Error_report report = describe_network_error(facts);
    log_error(report.log_line);
    // A command's error answers what the observer did; a poll's is the link's routine.
    if (facts.command_channel)
        bar->notice(report.status);
    else
        bar->routine(report.status);

    forget_state(link);
    show_unknown_state();
    show_position();

    // Polling goes on under the box: a state request in flight re-arms it when it comes back;
    // otherwise the next try is a minute away, whether or not anyone reads the box.
    if (link.polling && !get_reply)
        get_timer->start(60000); // get_interval stays: the poll after it goes on from there

    show_error_box(report);
}

void ZEB_Obj_List::show_error_box(const Error_report &report)
{
    // One box: a new error while it is open updates it with the latest text and the count, so
    // that failed retries do not stack boxes on top of each other.
    if (error_box) {
        ++errors_in_box;
        error_box->setWindowTitle(report.box_title);
        error_box->setText(report.box_text);
        error_box->setInformativeText(tr("Errors since this box opened: %1").arg(errors_in_box));
        return;
    }
    // Not exec(), whose nested loop would run our slots under the box, and not open(), which
    // would block the main window; Stop has to stay within reach.
    auto *box = new QMessageBox(
        QMessageBox::Warning, report.box_title, report.box_text, QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText); // the service's reason phrase is never markup
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    error_box = box;
    errors_in_box = 1;
    box->adjustSize();
    // Beside the main window, never over its buttons.
    const QScreen *screen = windowHandle() && windowHandle()->screen()
        ? windowHandle()->screen()
        : QGuiApplication::primaryScreen();
    const QSize frame_extra = frameGeometry().size() - geometry().size();
    box->move(place_beside(frameGeometry(), box->size() + frame_extra,
        screen ? screen->availableGeometry() : QRect()));
    name_box_buttons(box);
    box->show();
}

void ZEB_Obj_List::close_error_box()
{
    if (!error_box)
        return;
    error_box->close();
    error_box = nullptr;
    bar->notice(tr("The control service answers again; the error box was closed."));
}
