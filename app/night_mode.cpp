// "Night colours": the night palette over every window, on and off from the Windows menu.
#include "app/zeb_obj_list.h"

#include "app/eye_icon.h"

#include "help/zeb_about.h"
#include "help/zeb_help.h"
#include "list/core/zeb_list.h"
#include "look/night_palette.h"
#include "look/night_qt_palette.h"
#include "sky/core/zeb_sky.h"
#include "ui_zeb_obj_list.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

void ZEB_Obj_List::on_actionNight_colours_triggered(bool checked)
{
    apply_night(checked);
}

void ZEB_Obj_List::apply_night(bool on)
{
    set_night_colours(on);
    QApplication::setPalette(on ? night_qt_palette() : day_palette);
    // Qt 6 hands the new palette to the windows already open by posted events; they are
    // delivered here, so that every window has it when this returns, as with Qt 5, and what
    // follows reads the colours now in force.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
    // Buttons that carry a text colour of their own (the greyed command buttons) and the state
    // label, whose colours are its own, follow by hand.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (!button->styleSheet().isEmpty())
            button->setStyleSheet(button_text_style(button->isEnabled()));
    }
    QLabel *state = ui->zeb_state_lab;
    if (state->property("zeb_day_text").isValid() || state->property("zeb_day_back").isValid()) {
        set_label_colors(state, state->property("zeb_day_text").toString(),
            state->property("zeb_day_back").toString());
    }
    ui->zeb_show_pass_btn->setIcon(eye_icon());
    about_win->fill_text();
    help_win->follow_palette();
    sky_win->update();
}

QString ZEB_Obj_List::label_colour(QLabel *label, const char *key, const QString &day, bool text)
{
    if (day.isNull())
        return day;
    // The day's name stays with the label, so that the palette can be switched back and forth.
    label->setProperty(key, day);
    if (!night_colours())
        return day;
    return text ? night_label_text(day) : night_label_back(day);
}
