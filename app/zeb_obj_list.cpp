#include "app/zeb_obj_list.h"

#include "app/eye_icon.h"
#include "app/settings.h"
#include "app/status_bar.h"
#include "app/watch_view.h"
#include "app/windows.h"
#include "help/zeb_about.h"
#include "help/zeb_help.h"
#include "list/zeb_list.h"
#include "look/box_buttons.h"
#include "look/night_palette.h"
#include "night/night_record.h"
#include "night/zeb_log.h"
#include "objects/diagnostics.h"
#include "objects/site.h"
#include "plan/zeb_plan.h"
#include "sky/zeb_sky.h"
#include "telescope/state_display.h"
#include "ui_zeb_obj_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

#include <memory>

namespace {

// The site's time with its zone, then UTC: a log read later, or on a computer set to another
// zone, still says when it happened. "21.12.2026 18:37:28 UTC+03:00 (15:37:28 UTC)"
void write_stamped_line(const char *prefix)
{
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const QDateTime site = utc.toOffsetFromUtc(zeb_site().utc_offset_minutes * 60);
    log_line(QLatin1String(prefix) + site.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss "))
        + site.timeZoneAbbreviation() + utc.toString(QStringLiteral(" (hh:mm:ss 'UTC')")));
}

} // namespace

ZEB_Obj_List::ZEB_Obj_List(QWidget *parent, bool watch_only)
    : QMainWindow(parent)
    , ZEB_object()
    , ui(new Ui::ZEB_Obj_List)
    , link(this)
    , web_host(link.web_host())
    , get_timer(link.get_timer())
    , view_timer(link.view_timer())
    , state_age(link.state_age())
    , net_manager(link.net_manager())
    , get_reply(link.get_reply())
    , send_reply(link.send_reply())
{
    qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");
    if (watch_only)
        link.set_watch_only();
    ui->setupUi(this);
    // The form's own bar makes way for one that holds each message as long as it asks.
    bar = new Status_bar(this);
    bar->setObjectName(QStringLiteral("statusbar"));
    setStatusBar(bar);
    ui->statusbar = bar;
    // The window keeps its size; the grip's corner is the message's.
    bar->setSizeGripEnabled(false);
    connect(bar, &Status_bar::held_out, this, &ZEB_Obj_List::zeb_show_stat_msg);

    setup_translation();

    about_win = new ZEB_about(nullptr);
    about_win->fill_text();
    about_win->hide();
    // Not modal: the observer may read it while the telescope needs a click elsewhere.
    about_win->setWindowFlags(Qt::Dialog);

    help_win = new ZEB_help(nullptr);
    help_win->load_help(app_dir + QLatin1Char('/') + app_name + QStringLiteral("_en_US.html"));
    help_win->hide();

    telescope = new ZEB_object;
    telescope->name = QStringLiteral("Telescope");

    obj_list = new QList<ZEB_object *>;

    const List_windows windows = create_windows(obj_list, telescope, this);
    list_win = windows.list;
    sky_win = windows.sky;
    // What the list window has to say about a file it refused or could not read.
    connect(list_win, &ZEB_list::status_message, this,
        [this](const QString &text) { bar->notice(text); });
    show_windows(windows, this);
    // The planner is made when it is first opened (planner()): its night is not needed for the
    // first paint.

    setup_link();

    ui->zeb_host_cb->insertItems(0, default_web_hosts());
    // No host is in use yet: the closed box shows none, as the form says.
    ui->zeb_host_cb->setCurrentIndex(-1);
    setup_host_box();
    ui->zeb_host_btn->setEnabled(false);
    ui->zeb_host_btn->setStyleSheet(button_text_style(false));

    ui->zeb_show_pass_btn->setIcon(eye_icon());

    // The field shows (masked) what the state requests use, so that a command takes the same
    // password and a refused command never drops the level behind the observer's back.
    link.set_password(default_password());
    link.set_proxy(link_proxy());
    if (!link_proxy_usable())
        log_error(QStringLiteral("ZEB_PROXY names no usable proxy: the link goes direct"));
    ui->zeb_passwd_edt->setText(link.state().passwd);

    show_command_buttons();

    // Stop without looking: Ctrl+. from every window of the application, and Escape in this
    // window while the telescope moves to a target.
    auto *escape_stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape_stop->setContext(Qt::WindowShortcut);
    // The Escape that closes an open list (the host box's, a menu) only closes it: the observer
    // pressed it to get rid of the list, not to stop the telescope. The toolkit may close the host
    // box's list before the shortcut comes, so its closing is noted for the rest of that event.
    connect(escape_stop, &QShortcut::activated, this, [this] {
        if (host_list_closing)
            return;
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        const QString waiting = link.command_waiting();
        const bool slew_on_its_way
            = !waiting.isEmpty() && waiting == ui->zeb_slew_btn->text().remove(QLatin1Char('&'));
        if (!escape_stops(link.state().tel_mode, slew_on_its_way)) {
            if (link.host_chosen())
                bar->notice(tr("Escape stops ZEB only while it moves to a target; to stop it "
                               "now: Stopping ZEB or Ctrl+."));
            return;
        }
        on_zeb_stop_btn_clicked();
    });
    connect(ui->actionStop_telescope, &QAction::triggered, this,
        &ZEB_Obj_List::on_zeb_stop_btn_clicked);

    link.sidereal_clock().estimate();

    write_stamped_line("ZEB_Obj_List start ");
    setup_night_log();
    log_line(QStringLiteral("stime=") + ra_to_text(sidereal_time));

    telescope->empty = false;

    setup_form_fields();
    setup_name_lookup();
    setup_keys();
    // The state label keeps its full 90 pixels whatever the level label's text in the language
    // shown, so that every mode's word fits.
    ui->zeb_state_lab->setMinimumWidth(ui->zeb_state_lab->maximumWidth());
    fit_form_texts();
    setup_position_field();
    installEventFilter(this);
    for (QWidget *window : other_windows())
        window->installEventFilter(this);
    day_palette = QApplication::palette();
    if (watch_only)
        setup_watch();
    if (qgetenv("ZEB_NIGHT") == "1") {
        ui->actionNight_colours->setChecked(true);
        apply_night(true);
    }
}

// The window owns what its constructor made. The link goes quiet first: what it tells must not
// reach a window half gone, and it cuts off its live replies when it goes. Then the list is emptied
// while the list window and the sky view that show it still exist, and they go before the list and
// the telescope record they point to.
ZEB_Obj_List::~ZEB_Obj_List()
{
    // The palette is the application's: a window made after this one starts by day.
    if (night_colours()) {
        set_night_colours(false);
        QApplication::setPalette(day_palette);
    }
    night_record->stopped();
    disconnect(&link, nullptr, this, nullptr);
    disconnect(&link, nullptr, night_record, nullptr);
    list_win->clear_list();
    delete log_win;
    delete watch_win;
    delete plan_win;
    delete list_win;
    delete sky_win;
    delete obj_list;
    delete telescope;
    delete help_win;
    delete about_win;
    write_stamped_line("ZEB_Obj_List stop ");
    // The fields lose their focus while the base class deletes them, after this class's members
    // have gone: their editing-finished must not reach it any more.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->disconnect(this);
    delete ui;
}

void ZEB_Obj_List::set_coords(QString ra, QString dec)
{
    ui->zeb_ra_edt->setText(ra);
    ui->zeb_decl_edt->setText(dec);
    ui->zeb_obj_edt->clear();
    ui->zeb_epoch_edt->clear();
    if (isHidden())
        show();
}

void ZEB_Obj_List::set_object(QString name, QString ra, QString dec)
{
    set_coords(ra, dec);
    if (!name.isEmpty())
        ui->zeb_obj_edt->setText(name);
}

void ZEB_Obj_List::set_object(QString name, QString ra, QString dec, QString epoch)
{
    set_object(name, ra, dec);
    ui->zeb_epoch_edt->setText(epoch);
}

void ZEB_Obj_List::on_actionQuit_triggered()
{
    // The other windows close here, not from the action's own signal, so that a Quit the
    // observer cancels leaves every window as it was.
    if (!list_win->settle_unsaved(tr("quitting")))
        return;
    quitting = true;
    close();
    about_win->close();
    help_win->close();
    list_win->close();
    sky_win->close();
    if (plan_win)
        plan_win->close();
    if (log_win)
        log_win->close();
    if (watch_win)
        watch_win->close();
}

QList<QWidget *> ZEB_Obj_List::other_windows() const
{
    QList<QWidget *> windows { list_win, sky_win, help_win, about_win };
    if (plan_win)
        windows << plan_win;
    if (log_win)
        windows << log_win;
    if (watch_win)
        windows << watch_win;
    return windows;
}

ZEB_plan *ZEB_Obj_List::planner()
{
    if (plan_win)
        return plan_win;
    plan_win = create_plan(list_win, obj_list);
    // Inside the screen it opens on, as large as it wants where that fits.
    if (const QScreen *screen = this->screen()) {
        const QRect at = plan_place(screen->availableGeometry(), plan_win->size());
        plan_win->resize(at.size());
        plan_win->move(at.topLeft());
    }
    // As every other window: it closes with Quit (on_actionQuit_triggered), carries the keys and
    // counts among the windows whose closing may end the run.
    carry_keys(plan_win);
    plan_win->installEventFilter(this);
    // The slews start where the telescope was last reported, and follow each report.
    const auto follow = [this](const Telescope_position &p) {
        plan_win->set_telescope_position(p.seen, p.tel_a / 3600.0, p.tel_z / 3600.0);
    };
    follow(link.position_facts().position);
    connect(&link, &ZEB_link::state_replied, plan_win,
        [follow](bool, const QString &, const Telescope_position &p, int) { follow(p); });
    return plan_win;
}

bool ZEB_Obj_List::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched == ui->zeb_host_cb->view()->window()) {
        note_host_list_closing();
        return false;
    }
    if (event->type() == QEvent::Hide && name_completer && watched == name_completer->popup()) {
        QTimer::singleShot(0, this, &ZEB_Obj_List::name_offers_closed);
        return false;
    }
    if (event->type() != QEvent::Close || quitting || !list_win || !list_win->is_modified())
        return QMainWindow::eventFilter(watched, event);
    // The toolkit ends the application when its last visible window closes.
    QList<QWidget *> windows = other_windows();
    windows << this;
    for (QWidget *window : windows) {
        if (window != watched && window->isVisible())
            return QMainWindow::eventFilter(watched, event);
    }
    if (list_win->settle_unsaved(tr("closing the last window")))
        return QMainWindow::eventFilter(watched, event);
    event->ignore();
    return true;
}

void ZEB_Obj_List::on_actionZEB_List_triggered()
{
    list_win->setVisible(!list_win->isVisible());
}

void ZEB_Obj_List::on_actionZEB_Sky_triggered()
{
    sky_win->setVisible(!sky_win->isVisible());
}

void ZEB_Obj_List::on_actionZEB_Plan_triggered()
{
    planner()->setVisible(!planner()->isVisible());
}

void ZEB_Obj_List::on_actionViewZEB_triggered(bool checked)
{
    sky_win->set_view_zeb(checked);
}

void ZEB_Obj_List::on_actionAZGrid_triggered(bool checked)
{
    sky_win->set_az_grid(checked);
}

void ZEB_Obj_List::on_actionAbout_Qt_triggered()
{
    // The toolkit's box runs an application-modal loop of its own, which would hold back every
    // Stop while it is open. Once it is up, its texts and picture move to a plain window of the
    // same look and the toolkit's box is dismissed, so that every Stop path stays open.
    QTimer::singleShot(0, this, [] {
        auto *qt_box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!qt_box)
            return;
        auto *box = new QMessageBox(
            QMessageBox::NoIcon, qt_box->windowTitle(), qt_box->text(), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setInformativeText(qt_box->informativeText());
        box->setIconPixmap(qt_box->iconPixmap());
        box->setWindowModality(Qt::NonModal);
        name_box_buttons(box);
        qt_box->reject(); // ends the toolkit's loop; the box deletes itself
        box->show();
    });
    QMessageBox::aboutQt(nullptr);
}

void ZEB_Obj_List::on_actionAbout_triggered()
{
    about_win->show();
}

void ZEB_Obj_List::on_actionHelp_triggered()
{
    help_win->show();
    help_win->scrollToAnchor(QStringLiteral("begin"));
}
