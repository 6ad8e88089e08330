// The watch-only screen (zeb_obj_list --watch): the same windows and the same polling, with no
// command path at all, and a large view of the state for a screen across the room.
#include "app/zeb_obj_list.h"

#include "app/watch_view.h"
#include "ui_zeb_obj_list.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>

namespace {

// Stands where the command buttons stood, and says why they are gone, in the language shown.
class Watch_note : public QLabel
{
public:
    explicit Watch_note(QWidget *parent)
        : QLabel(parent)
    {
        setObjectName(QStringLiteral("zeb_watch_note_lab"));
        setWordWrap(true);
        setAlignment(Qt::AlignCenter);
        retranslate();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QLabel::changeEvent(event);
    }

private:
    void retranslate()
    {
        setText(QCoreApplication::translate(
            "ZEB_Obj_List", "Watch only: this screen sends no command to the telescope."));
    }
};

} // namespace

void ZEB_Obj_List::setup_watch()
{
    QRect command_room;
    for (QWidget *w : std::initializer_list<QWidget *> { ui->zeb_send_btn, ui->zeb_slew_btn,
             ui->zeb_stop_btn, ui->zeb_passwd_set_btn, ui->zeb_passwd_lab, ui->zeb_passwd_edt,
             ui->zeb_show_pass_btn }) {
        w->hide();
        w->setEnabled(false);
    }
    // The room the send buttons and the password row leave, in their parent: the two buttons'
    // alone are lower than the note's four wrapped lines in the window's narrow column.
    ui->formLayout_10->activate();
    command_room = ui->zeb_send_btn->geometry()
                       .united(ui->zeb_slew_btn->geometry())
                       .united(ui->zeb_passwd_edt->geometry())
                       .united(ui->zeb_show_pass_btn->geometry());
    auto *note = new Watch_note(ui->zeb_send_btn->parentWidget());
    note->setGeometry(command_room);
    note->show();
    ui->zeb_passwd_edt->clear();
    ui->actionStop_telescope->setEnabled(false);
    ui->actionStop_telescope->setVisible(false);
    ui->menuTelescope->menuAction()->setVisible(false);

    watch_win = new ZEB_watch(nullptr);
    carry_keys(watch_win);
    watch_win->installEventFilter(this);
    watch_win->show();
    watch_win->show_mode(ui->zeb_state_lab->text(), ui->zeb_state_lab->palette());
    show_position();
}
