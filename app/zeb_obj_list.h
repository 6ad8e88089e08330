#pragma once

#include "objects/zeb_object.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPalette>
#include <QString>
#include <QTranslator>

class QLabel;
class QLineEdit;
class QTimer;
class ZEB_about;
class ZEB_help;
class ZEB_list;
class ZEB_sky;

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
    void on_zeb_host_cb_highlighted(QString arg1);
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

    // The object form's fields (app/form_fields.cpp)
    void zeb_field_edited(const QString &text);
    void zeb_coord_finished();

    // The night palette (app/night_mode.cpp)
    void on_actionNight_colours_triggered(bool checked);

private:
    // Telescope link (telescope/)
    void request_state();
    void send_stop();
    void send_command(const QString &command);
    void restart_polling(int ms);
    void set_label_colors(QLabel *label, const QString &text_color, const QString &back_color);
    QNetworkReply *issue_get(const QUrl &url);
    void release_reply(QNetworkReply *&channel);
    void delete_reply_later(QNetworkReply *reply);
    void report_network_error(
        QNetworkReply *&channel, QNetworkReply::NetworkError code, bool command_channel);
    void apply_level(int level);
    void set_command_buttons(bool send, bool stop, bool slew);
    void show_state_word(const QString &word);
    void refuse_command(const QString &status_text, const QString &log_text);

    // List commands (list/) and the form's fields (app/form_fields.cpp)
    void insert_from_form(int row);
    void setup_form_fields();
    void mark_field(QLineEdit *edit, const QString &reason);
    bool fill_pair(const QString &text, bool name_field);
    bool check_coord_field(QLineEdit *edit);

    // Start-up translation step (app/) and the keyboard (app/keys.cpp)
    void setup_translation();
    void setup_keys();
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
    bool poll_by_timer;
    int get_interval;
    int view_interval;
    QNetworkAccessManager net_manager;
    QNetworkReply *get_reply;
    QNetworkReply *send_reply;
    QString passwd;
    int passwd_level;
    QString stat_msg;
    QString tel_ra;
    QString tel_dec;
    QString tel_mode;
    QString shown_mode;
    double tel_a;
    double tel_z;
    double tel_va;
    double tel_vz;
    double off_a;
    double off_z;
    bool want_offsets;
    bool want_coords;
    bool state_ok;
    QTranslator app_translator;
    QTranslator qt_translator;
    QTranslator qtbase_translator;
    QString app_dir;
    QString app_name;
    QString qm_base;
    QString locale_name;
    ZEB_about *about_win;
    ZEB_help *help_win;

    // Members below are this implementation's own additions, kept apart from the table above.
    // Telescope link (telescope/) may add what its guards need here.
    // One request may take this long in all; the transfer time-out only catches silence, not a
    // server that trickles. Members, so that a test can shorten them.
    static constexpr int request_deadline_ms = 20000;
    static constexpr int transfer_timeout_ms = 10000;
    static constexpr qint64 max_reply_bytes = 1024 * 1024;
    int request_deadline = request_deadline_ms;
    int transfer_timeout = transfer_timeout_ms;
    // Replies whose error box is open. The box's event loop may run their completion slot, and
    // deleting them there would pull them from under their own error signal; the error slot
    // deletes them once the box is closed.
    QList<QNetworkReply *> boxed_replies;

    // Each form field's text before and after its last change, to tell a paste from typing.
    QHash<QLineEdit *, QPair<QString, QString>> field_texts;
    // The application's palette by day, as the style made it.
    QPalette day_palette;

    friend class ZEB_test_probe;
};
