// The telescope's part of the main window: its buttons and fields forward to the link, and what
// the link tells is shown in the state and level labels, the command buttons, the status bar,
// the error box and the question before pointing.
#include "app/zeb_obj_list.h"

#include "app/settings.h"
#include "app/status_bar.h"
#include "app/watch_view.h"
#include "look/box_buttons.h"
#include "look/night_palette.h"
#include "objects/diagnostics.h"
#include "ui_zeb_obj_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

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

// Passing over the entries of the open list fills the host field; a list closed without taking
// one (Escape, a click outside it) gives the field back what it held, so that a host only browsed
// past is not left in it looking like the one in use.
class Browsed_host_undo : public QObject
{
public:
    Browsed_host_undo(QComboBox *box, QLineEdit *field)
        : QObject(box)
        , list(box->view()->window())
        , field(field)
    {
        list->installEventFilter(this);
        // The toolkit hides the list first and then reports the entry taken, in the same event.
        connect(box, &QComboBox::textActivated, this, [this] { taken = true; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != list)
            return false;
        if (event->type() == QEvent::Show) {
            before = field->text();
            taken = false;
        } else if (event->type() == QEvent::Hide) {
            QTimer::singleShot(0, this, [this] {
                if (!taken)
                    field->setText(before);
            });
        }
        return false;
    }

private:
    QWidget *list;
    QLineEdit *field;
    QString before;
    bool taken = false;
};

QString button_name(const QPushButton *button)
{
    return button->text().remove(QLatin1Char('&'));
}

} // namespace

void ZEB_Obj_List::setup_link()
{
    connect(&link, &ZEB_link::level_changed, this, &ZEB_Obj_List::show_level);
    connect(&link, &ZEB_link::mode_changed, this, &ZEB_Obj_List::show_label);
    connect(&link, &ZEB_link::state_lost, this, [this](const QString &message) {
        // A routine message: it waits behind a message about what the observer did, and a
        // command reply's second line still to come stays queued.
        bar->routine(message);
        show_label(unknown_look());
    });
    connect(&link, &ZEB_link::state_replied, this, [this](bool good) {
        telescope->empty = false;
        if (good)
            close_error_box();
    });
    connect(&link, &ZEB_link::coords_reported, this, [this](const QString &ra, const QString &dec) {
        set_object(QString(), ra, dec, QStringLiteral("2000.0"));
    });
    connect(&link, &ZEB_link::offsets_reported, this, [this](const QString &a, const QString &z) {
        ui->zeb_offa_edt->setText(a);
        ui->zeb_offz_edt->setText(z);
    });
    connect(&link, &ZEB_link::position_changed, this, &ZEB_Obj_List::show_position);
    connect(&link, &ZEB_link::host_taken, this, &ZEB_Obj_List::show_command_buttons);
    connect(&link, &ZEB_link::polling_stopped, this, &ZEB_Obj_List::show_command_buttons);
    connect(&link, &ZEB_link::polling_started, this, &ZEB_Obj_List::show_command_buttons);
    connect(&link, &ZEB_link::command_refused, this,
        [this](const QString &, const QString &text) { bar->notice(text); });
    connect(
        &link, &ZEB_link::command_abandoned, this, [this](const QString &, const QString &note) {
            if (note.isEmpty())
                return;
            abandoned_note = note;
            bar->notice(note);
        });
    connect(&link, &ZEB_link::command_replied, this,
        [this](const QString &, const QStringList &lines, const QString &queued) {
            if (lines.isEmpty()) {
                bar->finish(); // the waiting for it is over
                return;
            }
            // The reply is what the observer asked for: each of its two lines stays its full
            // time.
            bar->notice(lines.first());
            stat_msg = queued;
        });
    connect(&link, &ZEB_link::request_failed, this,
        [this](const Error_report &report, Error_kind, bool command_channel) {
            // A command's error answers what the observer did; a poll's is the link's routine.
            if (command_channel)
                bar->notice(report.status);
            else
                bar->routine(report.status);
            show_label(unknown_look());
            show_error_box(report);
        });
    connect(&link, &ZEB_link::pointing_question, this, &ZEB_Obj_List::ask_pointing);
    connect(&link, &ZEB_link::pointing_withdrawn, this, [this] {
        if (!pointing_box)
            return;
        QMessageBox *box = pointing_box;
        pointing_box = nullptr; // its closing is no answer any more
        box->close();
    });
    connect(&link, &ZEB_link::notice, this, [this](const QString &text) { bar->notice(text); });
}

// State polling

void ZEB_Obj_List::zeb_get_timer()
{
    link.poll();
}

void ZEB_Obj_List::on_zeb_get_btn_clicked()
{
    link.ask_coords();
}

void ZEB_Obj_List::on_zeb_get_offset_btn_clicked()
{
    link.ask_offsets();
}

void ZEB_Obj_List::zeb_get_finish()
{
    link.state_finished(qobject_cast<QNetworkReply *>(sender()));
}

void ZEB_Obj_List::zeb_get_error(QNetworkReply::NetworkError)
{
    link.state_error(qobject_cast<QNetworkReply *>(sender()));
}

void ZEB_Obj_List::zeb_view_timer()
{
    link.view_tick();
}

// The bar's message has had its time: the queued line of a command reply follows for its own
// time, otherwise what waited behind it, or nothing.
void ZEB_Obj_List::zeb_show_stat_msg()
{
    if (stat_msg.isEmpty()) {
        bar->finish();
        return;
    }
    bar->notice(stat_msg);
    stat_msg.clear();
}

void ZEB_Obj_List::show_level(int level)
{
    ui->zeb_level_lab->setText(
        level > 0 ? tr("Passwd Level = %1 ").arg(level) : tr("Passwd Level = ? "));
    show_command_buttons();
}

void ZEB_Obj_List::show_command_buttons()
{
    const Command_buttons buttons = link.command_buttons();
    const QPair<QPushButton *, bool> states[] = { { ui->zeb_send_btn, buttons.send },
        { ui->zeb_stop_btn, buttons.stop }, { ui->zeb_slew_btn, buttons.slew } };
    for (const auto &state : states) {
        state.first->setEnabled(state.second);
        // Every bad reply greys the buttons again; restyling a button that already has the
        // style only fills the toolkit's pixmap cache, a little more at each poll.
        const QString style = button_text_style(state.second);
        if (state.first->styleSheet() != style)
            state.first->setStyleSheet(style);
    }
}

void ZEB_Obj_List::show_label(const Label_look &look)
{
    set_label_colors(ui->zeb_state_lab, look.colors.text, look.colors.back);
    // The word comes from the control service as it was sent; it is never markup.
    ui->zeb_state_lab->setTextFormat(Qt::PlainText);
    ui->zeb_state_lab->setText(look.text);
    if (watch_win)
        watch_win->show_mode(look.text, ui->zeb_state_lab->palette());
}

void ZEB_Obj_List::show_unknown_state()
{
    show_label(unknown_look());
    show_level(0);
}

void ZEB_Obj_List::set_label_colors(
    QLabel *label, const QString &text_color, const QString &back_color)
{
    const QString text_name = label_colour(label, "zeb_day_text", text_color, true);
    const QString back_name = label_colour(label, "zeb_day_back", back_color, false);
    QPalette palette = label->palette();
    const QColor text
        = text_name.isNull() ? palette.color(QPalette::WindowText) : QColor(text_name);
    const QColor back = back_name.isNull() ? palette.color(QPalette::Window) : QColor(back_name);
    if (palette.color(QPalette::WindowText) == text && palette.color(QPalette::Window) == back)
        return;
    palette.setBrush(QPalette::WindowText, QBrush(text));
    palette.setBrush(QPalette::Window, QBrush(back));
    label->setPalette(palette);
}

// The commands and the password field

QString ZEB_Obj_List::take_typed_password()
{
    // An emptied field refuses the command but keeps the password the state requests use
    // ("Set" empties it on purpose).
    const QString typed = ui->zeb_passwd_edt->text().simplified();
    link.take_typed_password(typed);
    return typed;
}

void ZEB_Obj_List::on_zeb_send_btn_clicked()
{
    if (!link.host_chosen() || link.watch_only())
        return;
    send_command(QStringLiteral("Send"));
    link.restart_polling(1000);
}

void ZEB_Obj_List::on_zeb_slew_btn_clicked()
{
    if (!link.host_chosen() || link.watch_only())
        return;
    send_command(QStringLiteral("Slew"));
    link.restart_polling(600);
}

void ZEB_Obj_List::on_zeb_stop_btn_clicked()
{
    if (!link.host_chosen() || link.watch_only())
        return;
    link.send_stop(take_typed_password(), button_name(ui->zeb_stop_btn));
    link.restart_polling(600);
}

void ZEB_Obj_List::send_command(const QString &command)
{
    const QString typed = take_typed_password();
    const QString button
        = button_name(command == QLatin1String("Slew") ? ui->zeb_slew_btn : ui->zeb_send_btn);
    if (link.refuse_while_waiting(button, command))
        return;
    Command_form form;
    form.passwd = typed;
    form.ra = ui->zeb_ra_edt->text().simplified();
    form.dec = ui->zeb_decl_edt->text().simplified();
    form.epoch = ui->zeb_epoch_edt->text().simplified();
    form.name = ui->zeb_obj_edt->text().simplified();
    form.off_a = ui->zeb_offa_edt->text().simplified();
    form.off_z = ui->zeb_offz_edt->text().simplified();
    // Coordinates that a failed look-up of the name took away: the reason, not "Wrong or Empty".
    if (!coords_refusal.isEmpty()) {
        link.refuse_command(button, tr("Not sent: %1").arg(coords_refusal),
            refusal_log_text(Command_refusal::wrong_ra, form));
        return;
    }
    // A coordinate the form's reader refuses (marked red) is never sent, whatever the pattern
    // of the link's own check would let through.
    for (QLineEdit *edit : { ui->zeb_ra_edt, ui->zeb_decl_edt }) {
        if (edit->text().trimmed().isEmpty() || check_coord_field(edit))
            continue;
        link.refuse_command(button, tr("Not sent: %1").arg(bar->currentMessage()),
            refusal_log_text(
                edit == ui->zeb_ra_edt ? Command_refusal::wrong_ra : Command_refusal::wrong_dec,
                form));
        return;
    }
    link.send_command(form, command, button);
}

void ZEB_Obj_List::zeb_send_finish()
{
    link.command_finished(qobject_cast<QNetworkReply *>(sender()));
}

void ZEB_Obj_List::zeb_send_error(QNetworkReply::NetworkError)
{
    link.command_error(qobject_cast<QNetworkReply *>(sender()));
}

void ZEB_Obj_List::on_zeb_clear_btn_clicked()
{
    ui->zeb_obj_edt->clear();
    ui->zeb_ra_edt->clear();
    ui->zeb_decl_edt->clear();
    ui->zeb_epoch_edt->clear();
    ui->zeb_offa_edt->setText(QStringLiteral("0.0"));
    ui->zeb_offz_edt->setText(QStringLiteral("0.0"));
}

void ZEB_Obj_List::on_zeb_passwd_set_btn_clicked()
{
    link.set_password(ui->zeb_passwd_edt->text().simplified());
    if (link.state().passwd.length() > 1)
        link.request_state();
}

void ZEB_Obj_List::on_zeb_passwd_edt_editingFinished()
{
    on_zeb_passwd_set_btn_clicked();
}

void ZEB_Obj_List::on_zeb_show_pass_btn_pressed()
{
    ui->zeb_passwd_edt->setEchoMode(QLineEdit::Normal);
}

void ZEB_Obj_List::on_zeb_show_pass_btn_released()
{
    ui->zeb_passwd_edt->setEchoMode(QLineEdit::Password);
}

// The question before "Send and Point ZEB"

void ZEB_Obj_List::ask_pointing(const QString &text)
{
    // Not modal: Stop and every window stay within reach while the observer reads it.
    auto *box = new QMessageBox(
        QMessageBox::Question, tr("Send and Point ZEB"), text, QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText); // the name is the observer's text, never markup
    box->addButton(QMessageBox::Yes);
    QPushButton *no = box->addButton(QMessageBox::No);
    // Default and Escape are No, so a key pressed without reading never points.
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    name_box_buttons(box);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, this, &ZEB_Obj_List::pointing_answered);
    pointing_box = box;
    box->show();
    // The keys go to the question: Return and Escape answer No there. (In the main window
    // Escape is Stop, which withdraws the question too.)
    box->raise();
    box->activateWindow();
}

void ZEB_Obj_List::pointing_answered()
{
    // A box may finish more than once (a button, then a close); only its first answer counts.
    auto *box = qobject_cast<QMessageBox *>(sender());
    if (!box || box != pointing_box)
        return;
    pointing_box = nullptr;
    // Only a click on Yes points: a box closed any other way is a No.
    link.answer_pointing(box->standardButton(box->clickedButton()) == QMessageBox::Yes);
}

// The web host

void ZEB_Obj_List::setup_host_box()
{
    new Closed_box_guard(ui->zeb_host_cb);
    new Browsed_host_undo(ui->zeb_host_cb, ui->zeb_host_edt);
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
    // Browsing: the observer sees the name in the field and takes it with a click or Return;
    // closing the list otherwise puts the field back. Polling, commands and Stop go on to the
    // host in use meanwhile.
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
    link.start_polling();
    if (!link.polling())
        return;
    // The host's line first; what changing to it gave up follows it.
    bar->notice(tr("ZEB TCS Web-host: ") + web_host
        + (abandoned_note.isEmpty() ? QString() : QStringLiteral(" · ") + abandoned_note));
}

bool ZEB_Obj_List::take_host(const QString &text)
{
    // A password typed into the host field by mistake would go into the status bar, the error
    // box's title, the log and a name look-up; it goes nowhere, and out of the field.
    if (host_is_password(text,
            { link.state().passwd, ui->zeb_passwd_edt->text().simplified(), default_password() })) {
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
    if (text != web_host)
        abandoned_note.clear();
    link.take_host(text);
    return true;
}

// The link's errors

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
