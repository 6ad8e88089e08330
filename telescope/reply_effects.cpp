/*
 * Folds one state reply into the link and returns the step for the window. Mode, offsets and
 * polling pace are updated from good and bad replies alike. A good reply then serves the pending
 * wants, while a bad one ends in forget_state.
 */
#include "telescope/reply_effects.h"

#include "telescope/error_text.h"

State_step apply_state_reading(Telescope_link &s, const State_reading &r)
{
    State_step step;
    // Kept before the reply overwrites it, so that the log flags mark only a change between good
    // and bad.
    const bool old_ok = s.state_ok;
    // A reply that is not good tells no level: the window shows "?" for it, whatever its lines.
    for (const int level : r.state_ok ? r.levels : QVector<int>()) {
        if (level != s.passwd_level) {
            s.passwd_level = level;
            step.new_levels << level;
        }
    }
    take_position(s.position, r);
    if (r.off_a)
        s.off_a = *r.off_a;
    if (r.off_z)
        s.off_z = *r.off_z;
    if (r.mode)
        s.tel_mode = *r.mode;
    s.state_ok = r.state_ok;

    if (s.poll_by_timer) {
        // shown_mode is still the one before this reply: a changed mode polls again soon. The
        // pace follows the rates this reply gives, good or not.
        s.get_interval
            = next_poll_interval(s.get_interval, s.tel_mode, r.va.value_or(s.position.tel_va),
                r.vz.value_or(s.position.tel_vz), s.state_ok, s.shown_mode);
        s.poll_by_timer = false;
        step.next_poll_ms = s.get_interval;
    }

    step.good = s.state_ok;
    if (s.state_ok) {
        if (s.tel_mode != s.shown_mode) {
            step.label
                = Label_look { service_text(s.tel_mode, s.passwd), mode_label_colors(s.tel_mode) };
            s.shown_mode = s.tel_mode;
        }
        step.fill_coords = s.want_coords;
        // Cleared only here, so a want outlasts bad replies until a good one serves it.
        s.want_coords = false;
        if (s.want_offsets) {
            step.offsets = qMakePair(QStringLiteral("%1").arg(s.off_a, 0, 'f', 1),
                QStringLiteral("%1").arg(s.off_z, 0, 'f', 1));
            s.want_offsets = false;
        }
        step.start_view_timer = telescope_moving(s.tel_mode, s.position.tel_va, s.position.tel_vz);
        step.log_read_ok = !old_ok;
        return step;
    }

    step.status = service_text(r.message, s.passwd);
    step.message = service_text(r.message, s.passwd, false);
    step.log_went_bad = old_ok;
    // Comes last because the pace above still needs the mode that this wipes.
    forget_state(s);
    return step;
}

Label_look unknown_look()
{
    return { QStringLiteral("Unknown"), unknown_label_colors() };
}

void forget_state(Telescope_link &s)
{
    s.state_ok = false;
    // With shown_mode reset too, a good reply naming the same mode as before the failure still
    // brings its label back.
    s.tel_mode = s.shown_mode = QStringLiteral("Unknown");
    // Readings are clamped to 1..4, so the next good level always counts as new.
    s.passwd_level = 0;
}

Command_buttons buttons_of(const Telescope_link &s, bool host_chosen)
{
    return command_buttons(s.passwd_level, host_chosen);
}
