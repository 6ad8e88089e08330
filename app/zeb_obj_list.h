#pragma once

#include "objects/zeb_object.h"
#include "telescope/core/zeb_link.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QTranslator>

#include <functional>

class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QTimer;
class ZEB_about;
class ZEB_help;
class ZEB_log;
class ZEB_watch;
class Night_record;
class ZEB_list;
class ZEB_plan;
class ZEB_sky;
class Status_bar;

namespace Ui {
class ZEB_Obj_List;
}

// The main window: the object form, the telescope link and the owner of the other windows.
// Its ZEB_object base is never filled; it is the interface through which the list window and
// the sky view hand a chosen object over, and the overrides below put it into the form.
// The telescope link is an object of its own (telescope/core/zeb_link.h); the window's telescope
// slots forward to it and show what it tells (app/telescope_form.cpp).
class ZEB_Obj_List : public QMainWindow, public ZEB_object
{
    Q_OBJECT

public:
    // A watching window (zeb_obj_list --watch) polls and shows as any other but has no command
    // path at all: no Send, Send and Point, Stop or password.
    explicit ZEB_Obj_List(QWidget *parent = nullptr, bool watch_only = false);
    ~ZEB_Obj_List() override;

    void set_object(QString name, QString ra, QString dec, QString epoch) override;
    void set_object(QString name, QString ra, QString dec) override;
    void set_coords(QString ra, QString dec) override;

protected:
    // Asks before the last open window closes while the list holds unsaved edits: the
    // application ends with that window, and the list with it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_actionQuit_triggered();
    void on_zeb_show_pass_btn_pressed();
    void on_zeb_show_pass_btn_released();
    void on_zeb_get_btn_clicked();
    void on_zeb_send_btn_clicked();
    void on_zeb_stop_btn_clicked();
    void on_zeb_slew_btn_clicked();
    void on_zeb_get_offset_btn_clicked();
    void on_zeb_clear_btn_clicked();
    void on_zeb_passwd_set_btn_clicked();
    void on_zeb_passwd_edt_editingFinished();
    void on_zeb_host_btn_clicked();
    void zeb_send_finish();
    void zeb_get_timer();
    void zeb_view_timer();
    void zeb_get_finish();
    void zeb_get_error(QNetworkReply::NetworkError code);
    void zeb_send_error(QNetworkReply::NetworkError code);
    void zeb_show_stat_msg();
    void on_zeb_host_edt_editingFinished();
    void on_actionClear_list_triggered();
    void on_actionRead_and_Add_list_triggered();
    void on_actionZEB_List_triggered();
    void on_actionZEB_Sky_triggered();
    void on_actionViewZEB_triggered(bool checked);
    void on_actionAZGrid_triggered(bool checked);
    void on_actionSave_list_triggered();
    void on_actionInsert_Object_triggered();
    void on_actionAdd_Object_triggered();
    void on_actionRemove_Object_triggered();
    void on_actionInsert_Comment_triggered();
    void on_actionNatLang_triggered(bool checked);
    void on_actionAbout_Qt_triggered();
    void on_actionAbout_triggered();
    void on_actionHelp_triggered();
    void on_actionZEB_Plan_triggered();
    // The night log (app/night_log.cpp)
    void on_actionZEB_Log_triggered();
    void on_actionLog_note_triggered();

    // The object form's fields (app/form_fields.cpp)
    void zeb_field_edited(const QString &text);
    void zeb_coord_finished();
    // Finding the typed name in the catalogue (app/name_lookup.cpp)
    void zeb_name_typed(const QString &text);
    void zeb_name_return();
    void zeb_name_chosen(const QString &offer);

    // The night palette (app/night_mode.cpp)
    void on_actionNight_colours_triggered(bool checked);

    // Other programs' lists (app/list_menu_commands.cpp)
    void on_actionImport_list_triggered();
    void on_actionExport_list_triggered();

private:
    // The telescope's part of the form (app/telescope_form.cpp): what the link tells, shown.
    void setup_link();
    void send_command(const QString &command);
    void set_label_colors(QLabel *label, const QString &text_color, const QString &back_color);
    void show_error_box(const Error_report &report);
    void close_error_box(); // after a good reply, saying so
    void show_level(int level);
    void show_command_buttons();
    void show_label(const Label_look &look);
    void show_unknown_state();
    void ask_pointing(const QString &text);
    void pointing_answered();
    // The password field's text, which a command takes; the link keeps it when it is not empty.
    QString take_typed_password();
    // The host's checks that need the form (the password fields), then the link takes it.
    bool take_host(const QString &text);
    void setup_host_box();
    // Passing over an entry of the host box's list. Not a slot, so that it is not connected by
    // its name: Qt 5 would find the old highlighted(QString) signal for it, Qt 6 none.
    // setup_host_box() connects it to textHighlighted, which both have.
    void on_zeb_host_cb_highlighted(QString arg1);
    void zeb_host_taken(const QString &text);
    // The host box's list closes: the Escape that closed it is no Stop.
    void note_host_list_closing();
    bool host_list_closing = false;
    QString abandoned_note; // the last host change gave up a command's reply

    // List commands (app/list_menu_commands.cpp) and the form's fields (app/form_fields.cpp)
    void insert_from_form(int row);
    void setup_form_fields();
    void setup_name_lookup();
    void mark_field(QLineEdit *edit, const QString &reason);
    bool fill_pair(const QString &text, bool name_field);
    bool check_coord_field(QLineEdit *edit);

    // Start-up translation step (app/) and the keyboard (app/keys.cpp)
    void setup_translation();
    void setup_keys();
    void fit_form_texts();
    void apply_night(bool on);
    // A colour name of the state label as the palette in use shows it; null stays null.
    static QString label_colour(QLabel *label, const char *key, const QString &day, bool text);

    Ui::ZEB_Obj_List *ui;
    ZEB_list *list_win;
    ZEB_sky *sky_win;
    QList<ZEB_object *> *obj_list;
    ZEB_object *telescope;
    // The link, and its own parts under the names the window has always given them.
    ZEB_link link;
    const QString &web_host;
    QTimer *const get_timer;
    QTimer *const view_timer;
    const QElapsedTimer &state_age;
    QNetworkAccessManager &net_manager;
    QNetworkReply *const &get_reply;
    QNetworkReply *const &send_reply;
    static constexpr int view_interval = ZEB_link::view_interval;
    QString stat_msg;
    QTranslator app_translator;
    QTranslator qt_translator;
    QTranslator qtbase_translator;
    QString app_dir;
    QString app_name;
    QString qm_base;
    QString locale_name;
    ZEB_about *about_win;
    ZEB_help *help_win;
    QTranslator plural_translator; // English plural forms, compiled in

    // The warning box of the link's errors, not modal: every window keeps working while it is
    // open, and a new error updates it.
    QPointer<QMessageBox> error_box;
    int errors_in_box = 0;
    // Set once Quit has settled the list's unsaved edits, so that its closing every window does
    // not ask again.
    bool quitting = false;
    // The windows this one made: list, sky view, help, about and planner.
    QList<QWidget *> other_windows() const;
    // The night planner, made hidden when it is first wanted (planner()) and kept for the rest
    // of the run; null until then.
    ZEB_plan *plan_win = nullptr;
    ZEB_plan *planner();
    // Tonight's record, kept from start to stop, and its window, made when first opened.
    void setup_night_log();
    Night_record *night_record = nullptr;
    ZEB_log *log_win = nullptr;
    ZEB_log *log_window();
    // The watch-only screen (app/watch.cpp): the command path hidden, and a large view.
    void setup_watch();
    ZEB_watch *watch_win = nullptr;
    // The keys that every window carries (app/keys.cpp).
    void carry_keys(QWidget *window);

    // Each form field's text before and after its last change, to tell a paste from typing.
    QHash<QLineEdit *, QPair<QString, QString>> field_texts;
    // The completer under the name field and its offers (app/name_lookup.cpp).
    static constexpr int name_offer_count = 10;
    QCompleter *name_completer = nullptr;
    QStringListModel *name_offers = nullptr;
    QString typed_name; // the field's text as last typed or taken from an offer
    QString previewed_name; // the offer the arrow keys put into the field, not yet taken
    void name_offers_closed();
    // Why R.A. and Decl. hold no place (a failed look-up emptied them); empty when there is none.
    // Add and the commands refuse with it; any change in the three fields ends it.
    QString coords_refusal;
    void refuse_coords(const QString &why);
    void drop_coords_refusal();
    // The application's palette by day, as the style made it.
    QPalette day_palette;

    // The position field under the password row and the sky view's telescope marker
    // (app/position_field.cpp): where the telescope was last reported, the sidereal time and how
    // old the shown state is, refreshed every second and after every reply.
    void setup_position_field();
    // The field, the telescope record and its marker, from the link as it stands now; with
    // repaint_sky (the sky turned) the map is asked to look again even where the telescope
    // neither moved nor changed; it repaints only where its picture changed.
    void show_position(bool repaint_sky = false);
    QWidget *position_field = nullptr;
    QLabel *position_lead_lab = nullptr;
    QLabel *position_age_lab = nullptr;
    QTimer *position_field_timer = nullptr;
    QLabel *position_command_lab = nullptr;
    // The status bar, which holds each message as long as its kind asks (app/status_bar.h).
    Status_bar *bar = nullptr;
    // The question before "Send and Point ZEB" sends the telescope outside the drawn band.
    QPointer<QMessageBox> pointing_box;

    friend class ZEB_test_probe;
};
