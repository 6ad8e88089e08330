#pragma once

// The state of the telescope link between two replies, and the rules that one state reply or one
// failed request applies to it. Each rule returns what the window is to show and write; the
// window's slots only read the reply, call the rule and write the widgets.

#include "telescope/replies.h"
#include "telescope/state_display.h"
#include "telescope/telescope_position.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <optional>

struct Telescope_link
{
    // Started with "Change": from then on polling never stops until the host is emptied. Whether
    // a host is chosen is not kept here: it is whether the web host holds one.
    bool polling = false;
    QString passwd;
    bool state_ok = false;
    QString tel_mode = QStringLiteral("Unknown");
    QString shown_mode = QStringLiteral("Unknown");
    int passwd_level = 0; // 0 while no good reply has told it
    int get_interval = 60000;
    bool poll_by_timer = false; // the reply in flight re-arms the polling timer
    bool want_coords = false;
    bool want_offsets = false;
    // Where the last good reply put the telescope; a failure leaves it as it was, a new host
    // forgets it.
    Telescope_position position;
    double off_a = 0; // arc seconds
    double off_z = 0;
};

struct Label_look
{
    QString text;
    Label_colors colors;
};

// What the window does with one state reply that could be read, in this order.
struct State_step
{
    QVector<int> new_levels; // each: the level label, a log line and the buttons
    std::optional<int> next_poll_ms; // start the polling timer with it
    bool good = false;
    // A good reply:
    std::optional<Label_look> label; // only when the mode word changed
    bool fill_coords = false; // the form takes the telescope's J2000 coordinates
    std::optional<QPair<QString, QString>> offsets; // the offset fields' new texts
    bool start_view_timer = false;
    bool log_read_ok = false; // "ZEB read Ok! " after bad replies
    // A bad reply: the status text (cleared three seconds later), "Unknown", the level unknown.
    QString status;
    bool log_went_bad = false; // "stime=" with a fresh estimate, then the message
    QString message; // as it may be written
};

State_step apply_state_reading(Telescope_link &state, const State_reading &reading);

// "Unknown" in its own colours, whatever the mode was.
Label_look unknown_look();

// What a failed request (either channel) or a bad reply leaves of the state: nothing known.
void forget_state(Telescope_link &state);

// The command buttons for the level as it stands, with host_chosen whether the web host holds one.
Command_buttons buttons_of(const Telescope_link &state, bool host_chosen);
