#pragma once

#include "objects/pointing_check.h"
#include "objects/zeb_object.h"
#include "telescope/position_report.h"
#include "telescope/query.h"
#include "telescope/reply_effects.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QNetworkAccessManager>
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
struct Error_facts;
struct Error_report;
class ZEB_about;
class ZEB_help;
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
// The slots are spread over the folders of their subsystems: app/ (windows, language),
// telescope/ (requests, polling, commands, hosts and errors) and list/ (list commands).
class ZEB_Obj_List : public QMainWindow, public ZEB_object
{
    Q_OBJECT

public:
    explicit ZEB_Obj_List(QWidget *parent = nullptr);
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

    // The object form's fields (app/form_fields.cpp)
    void zeb_field_edited(const QString &text);
    void zeb_coord_finished();
    // Finding the typed name in the catalogue (app/name_lookup.cpp)
    void zeb_name_typed(const QString &text);
    void zeb_name_return();

    // The night palette (app/night_mode.cpp)
    void on_actionNight_colours_triggered(bool checked);

    // Other programs' lists (list/list_menu_commands.cpp)
    void on_actionImport_list_triggered();
    void on_actionExport_list_triggered();

private:
    // Telescope link (telescope/)
    void request_state();
    void send_stop();
    void send_command(const QString &command);
    void restart_polling(int ms);
    void set_label_colors(QLabel *label, const QString &text_color, const QString &back_color);
    QNetworkReply *issue_get(const QUrl &url);
    void release_reply(QNetworkReply *&channel);
    void drop_reply(QNetworkReply *&channel);
    void abort_reply(QNetworkReply *&channel);
    bool reply_readable(QNetworkReply *reply, QByteArray &body, Error_facts &facts);
    Error_facts error_facts(QNetworkReply *reply, bool command_channel) const;
    void report_network_error(const Error_facts &facts);
    void show_error_box(const Error_report &report);
    void close_error_box(); // after a good reply, saying so
    void show_level(int level, bool logged = true);
    void show_command_buttons();
    void show_label(const Label_look &look);
    void show_unknown_state();
    QString take_typed_password();
    void refuse_command(const QString &status_text, const QString &log_text);
    bool take_host(const QString &text);
    // A host is chosen while the web host holds one, however it got there (Change, or an entry
    // taken from the host box); this is the one place that says so.
    bool host_chosen() const;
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

    // List commands (list/) and the form's fields (app/form_fields.cpp)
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
    QString *web_host;
    QTimer *get_timer;
    QTimer *view_timer;
    QElapsedTimer state_age;
    int view_interval;
    QNetworkAccessManager net_manager;
    QNetworkReply *get_reply;
    QNetworkReply *send_reply;
    QString stat_msg;
    // The link's state: password, level, mode, position, polling interval and who asked for the
    // reply in flight (telescope/reply_effects.h).
    Telescope_link link;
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

    // The members above are the ones the window's parts in every folder read and write; those
    // below each serve one guard or one feature, and say which.
    // One request may take this long in all; the transfer time-out only catches silence, not a
    // server that trickles. Members, so that a test can shorten them.
    static constexpr int request_deadline_ms = 20000;
    static constexpr int transfer_timeout_ms = 10000;
    static constexpr qint64 max_reply_bytes = 1024 * 1024;
    int request_deadline = request_deadline_ms;
    int transfer_timeout = transfer_timeout_ms;
    // While polling runs, a state request is in flight (its reply re-arms the timer) or the timer
    // runs, an error box open or not. The box is not modal: every window keeps working while it
    // is open, and a new error updates it.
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
    // The keys that every window carries (app/keys.cpp).
    void carry_keys(QWidget *window);

    // Each form field's text before and after its last change, to tell a paste from typing.
    QHash<QLineEdit *, QPair<QString, QString>> field_texts;
    // The completer under the name field and its offers (app/name_lookup.cpp).
    static constexpr int name_offer_count = 10;
    QCompleter *name_completer = nullptr;
    QStringListModel *name_offers = nullptr;
    // The application's palette by day, as the style made it.
    QPalette day_palette;

    // The position field under the password row and the sky view's telescope marker
    // (app/position_field.cpp): where the telescope was last reported, the sidereal time and how
    // old the shown state is, refreshed every second and after every reply.
    void setup_position_field();
    Position_facts position_facts() const;
    // The field, the telescope record and its marker, from the link as it stands now; with
    // repaint_sky the map paints afresh even where the telescope neither moved nor changed.
    void show_position(bool repaint_sky = false);
    QWidget *position_field = nullptr;
    QLabel *position_lead_lab = nullptr;
    QLabel *position_age_lab = nullptr;
    QTimer *position_field_timer = nullptr;
    // One sidereal time for the map, the field, the pointing check: the global one, moved on by
    // the computer's clock at each tick of position_field_timer and taken afresh from each good
    // reply. The clock is a member so that a test can run it.
    void advance_sidereal_time();
    void restart_sidereal_clock(); // the global value was just set
    std::function<qint64()> clock_ms;
    qint64 sidereal_clock_at = 0;
    int logged_level = 0; // the level the log last named, 0 for "?"
    QString command_in_flight; // the button whose request send_reply is
    QLabel *position_command_lab = nullptr;
    // The status bar, which holds each message as long as its kind asks (app/status_bar.h).
    Status_bar *bar = nullptr;
    // Issues a command's request and says so in the position field until it comes back.
    void issue_command(const Query_items &items, QPushButton *button);
    // Before "Send and Point ZEB" (telescope/pointing_question.cpp): true when the object stands
    // in the drawn band; otherwise the question is asked, and the request as it stands now goes
    // out only when the observer answers Yes. Stop, a new question or another host withdraws it.
    bool point_without_asking(
        const QString &name, const QString &ra, const QString &dec, const Query_items &items);
    void pointing_answered();
    void withdraw_pointing_question();
    // Says that the object the question named was not pointed at.
    void cancel_pointing();
    QPointer<QMessageBox> pointing_box;
    Query_items pointing_items; // the Slew that the open question is about
    QString pointing_host;
    // What the question said, to be checked again at Yes against the sky and the link of then.
    QString pointing_name;
    QString pointing_ra;
    QString pointing_dec;
    Pointing_check pointing_check;

    friend class ZEB_test_probe;
};
