#pragma once

// The rules of the state display: how often to poll, the state label's colours, which command
// buttons a level allows, and whether the telescope moves enough to be redrawn between replies.

#include <QString>

// The interval of the next timer poll after a state reply that the timer asked for.
int next_poll_interval(int get_interval, const QString &mode, double va, double vz, bool state_ok,
    const QString &shown_mode);

struct Label_colors
{
    QString text; // a null name keeps the label's current colour
    QString back;
};

// The state label's colours for a mode word; unknown words keep the colours as they are.
Label_colors mode_label_colors(const QString &mode);
// "Unknown": no good state, after a bad reply or a network error on either channel.
Label_colors unknown_label_colors();

struct Command_buttons
{
    bool send = false;
    bool stop = false;
    bool slew = false;
};

// Send and Send-and-Point follow the level. Stop is live whenever a host is chosen: whether a
// password may stop the telescope is the service's decision, and a Stop must never wait for a
// good state reply. Stop is therefore live whenever Send or Send-and-Point is.
Command_buttons command_buttons(int level, bool host_chosen);

// Whether Escape, pressed without looking, stops the telescope: while it moves to a target (or
// may: a mode not known, a state not known, a Send and Point of ours still on its way), as a
// mount's hand box aborts a slew; not while it tracks, where a stray Escape would end an
// exposure, nor while it stands still. The Stop button, its key and the menu stop it whatever it
// does.
bool escape_stops(const QString &mode, bool slew_on_its_way);

// Whether the state extrapolation between replies is worth running.
bool telescope_moving(const QString &mode, double va, double vz);
