// Choosing the control service's web host, which also starts and stops state polling.
#include "app/zeb_obj_list.h"

#include "app/settings.h"
#include "look/night_palette.h"
#include "objects/diagnostics.h"
#include "telescope/query.h"
#include "ui_zeb_obj_list.h"

#include <QTimer>

void ZEB_Obj_List::on_zeb_host_cb_highlighted(QString arg1)
{
    ui->zeb_host_edt->setText(arg1);
    on_zeb_host_edt_editingFinished();
    take_host(arg1);
}

void ZEB_Obj_List::on_zeb_host_edt_editingFinished()
{
    ui->zeb_host_btn->setEnabled(true);
    ui->zeb_host_btn->setStyleSheet(button_text_style(true));
}

void ZEB_Obj_List::on_zeb_host_btn_clicked()
{
    if (!take_host(ui->zeb_host_edt->text().simplified()))
        return;
    // A fresh start: what the previous request still owes is not waited for.
    abort_reply(get_reply);
    box_rearms_polling = false;
    if (web_host->length() <= 1) {
        link.host_chosen = false; // an empty host stops every request
        get_timer->stop();
        show_command_buttons();
        show_link_state();
        return;
    }
    statusBar()->showMessage(tr("ZEB TCS Web-host: ") + *web_host);
    link.host_chosen = true;
    link.poll_by_timer = false;
    link.get_interval = 1000;
    get_timer->start(1000);
    show_command_buttons();
    show_link_state();
}

bool ZEB_Obj_List::take_host(const QString &text)
{
    // A password typed into the host field by mistake would go into the status bar, the error
    // box's title, the log and a name look-up; it goes nowhere, and out of the field.
    if (host_is_password(
            text, { link.passwd, ui->zeb_passwd_edt->text().simplified(), default_password() })) {
        ui->zeb_host_edt->clear();
        statusBar()->showMessage(tr("The web-host text is the password: not used"));
        log_error(QStringLiteral("ZEB web-host refused: it is the password"));
        return false;
    }
    if (!host_text_ok(text)) {
        statusBar()->showMessage(
            tr("Not a web-host name, nothing is sent to it: %1 (no '/', '?', '#', '@' or blanks)")
                .arg(text));
        log_error(QStringLiteral("ZEB web-host refused <%1>").arg(text));
        return false;
    }
    if (text == *web_host)
        return true;
    // A late reply of the previous host must not be shown as the new host's.
    const bool was_waiting = get_reply != nullptr;
    abort_reply(get_reply);
    abort_reply(send_reply);
    *web_host = text;
    if (was_waiting && link.host_chosen && !get_timer->isActive())
        get_timer->start(link.get_interval);
    return true;
}
