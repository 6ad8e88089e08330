// Choosing the control service's web host, and reporting the network errors of both channels.
#include "app/zeb_obj_list.h"

#include "app/night_palette.h"
#include "telescope/protocol.h"
#include "telescope/reply_guard.h"
#include "ui_zeb_obj_list.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>

void ZEB_Obj_List::on_zeb_host_cb_highlighted(QString arg1)
{
    *web_host = arg1;
    ui->zeb_host_edt->setText(arg1);
    on_zeb_host_edt_editingFinished();
}

void ZEB_Obj_List::on_zeb_host_edt_editingFinished()
{
    ui->zeb_host_btn->setEnabled(true);
    ui->zeb_host_btn->setStyleSheet(button_text_style(true));
}

void ZEB_Obj_List::on_zeb_host_btn_clicked()
{
    *web_host = ui->zeb_host_edt->text().simplified();
    if (web_host->length() <= 1)
        return;
    statusBar()->showMessage(tr("ZEB TCS Web-host: ") + *web_host);
    poll_by_timer = false;
    get_interval = 1000;
    get_timer->start(1000);
}

void ZEB_Obj_List::zeb_get_error(QNetworkReply::NetworkError code)
{
    report_network_error(get_reply, code, false);
}

void ZEB_Obj_List::zeb_send_error(QNetworkReply::NetworkError code)
{
    report_network_error(send_reply, code, true);
}

void ZEB_Obj_List::report_network_error(
    QNetworkReply *&channel, QNetworkReply::NetworkError code, bool command_channel)
{
    QPointer<QNetworkReply> reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        reply = channel;
    if (!reply)
        return;

    // The toolkit's text names the whole URL, password included. A reply that was cut off (past
    // its deadline, too large, or silent too long) gets a text of its own, since to the toolkit
    // it is just "Operation canceled".
    const Reply_guard *guard = Reply_guard::of(reply);
    const QString url = shown_url(reply->url());
    QString logged;
    QString shown;
    switch (classify_error(code, guard ? guard->fault() : Reply_fault::none)) {
    case Error_kind::timed_out:
        logged = QStringLiteral("Request timed out: %1").arg(url);
        shown = tr("Request timed out: %1").arg(url);
        break;
    case Error_kind::too_large:
        logged = QStringLiteral("Reply too large (over 1 MiB): %1").arg(url);
        shown = tr("Reply too large (over 1 MiB): %1").arg(url);
        break;
    case Error_kind::network:
        logged = shown = reply->errorString();
        break;
    }
    logged = clean_error_text(logged, reply->url(), passwd);
    shown = clean_error_text(shown, reply->url(), passwd);

    std::fprintf(
        stderr, "ZEB read error %d %s\n", static_cast<int>(code), logged.toUtf8().constData());
    std::fflush(stderr);
    statusBar()->showMessage(shown);

    state_ok = false;
    shown_mode = tel_mode = QStringLiteral("Unknown");
    show_state_word(tel_mode);
    if (command_channel)
        poll_by_timer = false;

    const bool was_polling = get_timer->isActive();
    if (was_polling)
        get_timer->stop();

    QNetworkReply *const boxed = reply;
    boxed_replies << boxed;
    {
        // Built by hand: the static helpers cannot keep the server's reason phrase from being
        // read as markup.
        QMessageBox box(
            QMessageBox::Warning, *web_host + tr("HTTP error"), shown, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    boxed_replies.removeOne(boxed);

    if (was_polling || (!command_channel && poll_by_timer))
        get_timer->start(60000);
    poll_by_timer = false;

    // The completion slot may have run while the box was open and released the channel.
    if (reply && channel == reply) {
        reply->deleteLater();
        channel = nullptr;
    } else if (reply) {
        reply->deleteLater(); // its completion left the deletion to us
    }
}
