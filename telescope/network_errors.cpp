// Reporting the network errors of both channels, and how polling goes on after one.
#include "app/zeb_obj_list.h"

#include "app/status_bar.h"
#include "look/box_buttons.h"
#include "objects/diagnostics.h"
#include "telescope/error_text.h"
#include "ui_zeb_obj_list.h"

#include <QMessageBox>
#include <QTimer>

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
    show_link_state();

    // A state request in flight re-arms polling when it comes back; otherwise the box does, once
    // it is closed, after a minute's pause.
    if (link.polling && !get_reply) {
        get_timer->stop();
        box_rearms_polling = true;
    }

    // Not exec(), whose nested loop would run our slots under the box, and not open(), which
    // would block the main window; Stop has to stay within reach.
    auto *box = new QMessageBox(
        QMessageBox::Warning, report.box_title, report.box_text, QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText); // the service's reason phrase is never markup
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    name_box_buttons(box);
    connect(box, &QDialog::finished, this, &ZEB_Obj_List::error_box_closed);
    box->show();
}

void ZEB_Obj_List::error_box_closed()
{
    if (!box_rearms_polling || !link.polling)
        return;
    box_rearms_polling = false;
    get_timer->start(60000); // get_interval stays: the poll after it goes on from there
}
