// Choosing the control service's web host, which also starts and stops state polling.
#include "app/zeb_obj_list.h"

#include "app/settings.h"
#include "app/status_bar.h"
#include "look/night_palette.h"
#include "objects/diagnostics.h"
#include "telescope/query.h"
#include "ui_zeb_obj_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>

namespace {

// A closed host box ignores the wheel and turns an arrow key into opening its list: either would
// otherwise show another host in the box while the link goes on using the one taken.
class Closed_box_guard : public QObject
{
public:
    explicit Closed_box_guard(QComboBox *box)
        : QObject(box)
        , box(box)
    {
        box->view(); // made on first use, with events of its own that must not come here
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != box || (event->type() != QEvent::Wheel && event->type() != QEvent::KeyPress)
            || box->view()->isVisible())
            return false;
        if (event->type() == QEvent::Wheel)
            return true;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            box->showPopup();
            return true;
        default:
            return false;
        }
    }

private:
    QComboBox *box;
};

} // namespace

bool ZEB_Obj_List::host_chosen() const
{
    return !web_host->isEmpty();
}

void ZEB_Obj_List::setup_host_box()
{
    new Closed_box_guard(ui->zeb_host_cb);
    ui->zeb_host_cb->view()->window()->installEventFilter(this);
    // A click or Return on an entry takes it; merely passing over entries only fills the field.
    connect(ui->zeb_host_cb, &QComboBox::textActivated, this, &ZEB_Obj_List::zeb_host_taken);
    connect(ui->zeb_host_cb, &QComboBox::textHighlighted, this,
        &ZEB_Obj_List::on_zeb_host_cb_highlighted);
}

void ZEB_Obj_List::note_host_list_closing()
{
    host_list_closing = true;
    QTimer::singleShot(0, this, [this] { host_list_closing = false; });
}

void ZEB_Obj_List::on_zeb_host_cb_highlighted(QString arg1)
{
    // Browsing: the observer sees the name in the field and takes it with a click, Return or
    // Change. Polling, commands and Stop go on to the host in use meanwhile.
    ui->zeb_host_edt->setText(arg1);
    on_zeb_host_edt_editingFinished();
}

void ZEB_Obj_List::zeb_host_taken(const QString &text)
{
    ui->zeb_host_edt->setText(text);
    on_zeb_host_edt_editingFinished();
    // Polling goes on as it did, now with this host; only Change starts it afresh.
    take_host(text);
    show_command_buttons();
    show_position();
}

void ZEB_Obj_List::on_zeb_host_edt_editingFinished()
{
    ui->zeb_host_btn->setEnabled(true);
    ui->zeb_host_btn->setStyleSheet(button_text_style(true));
}

void ZEB_Obj_List::on_zeb_host_btn_clicked()
{
    abandoned_note.clear();
    if (!take_host(ui->zeb_host_edt->text().simplified()))
        return;
    // A fresh start: what the previous request still owes is not waited for.
    abort_reply(get_reply);
    if (web_host->length() <= 1) {
        link.polling = false; // an empty host stops every request
        get_timer->stop();
        show_command_buttons();
        show_position();
        return;
    }
    // The host's line first; what changing to it gave up follows it.
    bar->notice(tr("ZEB TCS Web-host: ") + *web_host
        + (abandoned_note.isEmpty() ? QString() : QStringLiteral(" · ") + abandoned_note));
    link.polling = true;
    link.poll_by_timer = false;
    link.get_interval = 1000;
    get_timer->start(1000);
    show_command_buttons();
    show_position();
}

bool ZEB_Obj_List::take_host(const QString &text)
{
    // A password typed into the host field by mistake would go into the status bar, the error
    // box's title, the log and a name look-up; it goes nowhere, and out of the field.
    if (host_is_password(
            text, { link.passwd, ui->zeb_passwd_edt->text().simplified(), default_password() })) {
        ui->zeb_host_edt->clear();
        bar->notice(tr("The web-host text is the password: not used"));
        log_error(QStringLiteral("ZEB web-host refused: it is the password"));
        return false;
    }
    if (!host_text_ok(text)) {
        bar->notice(
            tr("Not a web-host name, nothing is sent to it: %1 (no '/', '?', '#', '@' or blanks)")
                .arg(text));
        log_error(QStringLiteral("ZEB web-host refused <%1>").arg(text));
        return false;
    }
    // The closed box shows the host in use, or nothing when the host in use is not one of its.
    ui->zeb_host_cb->setCurrentIndex(ui->zeb_host_cb->findText(text));
    if (text == *web_host)
        return true;
    // A late reply of the previous host must not be shown as the new host's.
    const bool was_waiting = get_reply != nullptr;
    abandoned_note.clear();
    abort_reply(get_reply);
    if (send_reply) {
        // The command went out; whether it was taken is not known, and the observer must know
        // that its answer will not come.
        abandoned_note
            = tr("the reply of %1 to %2 was abandoned").arg(*web_host, command_in_flight);
        bar->notice(abandoned_note);
        log_error(QStringLiteral("ZEB command reply abandoned: the web host changed"));
    }
    abort_reply(send_reply);
    *web_host = text;
    // What the previous host said is no state of this one.
    link.position = Telescope_position();
    show_position();
    if (was_waiting && link.polling && !get_timer->isActive())
        get_timer->start(link.get_interval);
    return true;
}
