#include "telescope/state_display.h"

#include <cmath>

int next_poll_interval(int get_interval, const QString &mode, double va, double vz, bool state_ok,
    const QString &shown_mode)
{
    int iv = get_interval + 200;
    // A value over a limit drops below that limit, not to it: 29800 gives 30000 and stays, while
    // 29900 gives 30100 and becomes 20000.
    if (iv > 30000)
        iv = 20000;
    if (mode == QLatin1String("Pointing") || mode == QLatin1String("Seeking")) {
        if (iv > 3000)
            iv = 2000;
    } else if (mode == QLatin1String("Tracking") || mode == QLatin1String("Correction")) {
        if (iv > 10000)
            iv = 5000;
    } else if (mode == QLatin1String("Manual") || mode == QLatin1String("Testing")) {
        if ((std::fabs(va) > 0.1 || std::fabs(vz) > 0.1) && iv > 5000)
            iv = 2000;
    }
    // This comes last so that it overrides the limits above: after a good reply a changed mode is
    // polled again in 1000, and 500 + 200 is raised to 1000. After a bad reply that 700 stays.
    if (state_ok && (mode != shown_mode || iv < 1000))
        iv = 1000;
    return iv;
}

Label_colors mode_label_colors(const QString &mode)
{
    static const struct
    {
        const char *mode;
        const char *text;
        const char *back;
    } table[] = {
        { "Stopped", "Blue", "Yellow" },
        { "Stopping", "Red", "Yellow" },
        { "Pointing", "Yellow", "Blue" },
        { "Waiting", "Blue", "White" },
        { "Seeking", "Blue", "LightCyan" },
        { "Tracking", "Blue", "LightGreen" },
        { "Correction", "Red", "LightCyan" },
        { "Testing", "Yellow", "Black" },
        { "Manual", "Yellow", "Red" },
        { "Off", "Blue", "Red" },
    };
    for (const auto &row : table) {
        if (mode == QLatin1String(row.mode))
            return { QString::fromLatin1(row.text), QString::fromLatin1(row.back) };
    }
    return {};
}

Label_colors unknown_label_colors()
{
    return { QStringLiteral("Black"), QStringLiteral("Lightgray") };
}

Command_buttons command_buttons(int level, bool host_chosen)
{
    Command_buttons buttons;
    // A level is the one host's answer; with no host no command can go anywhere.
    buttons.send = host_chosen && level >= 2;
    buttons.stop = host_chosen;
    buttons.slew = host_chosen && level >= 4;
    return buttons;
}

bool escape_stops(const QString &mode, bool slew_on_its_way)
{
    if (slew_on_its_way)
        return true;
    // Held back only where a stray Stop does harm (an exposure while it tracks) or has nothing
    // to stop. A mode the program does not know, or a state not known at all, may be a slew:
    // there a Stop that was not sent is the fault that cannot be undone.
    for (const char *quiet : { "Tracking", "Correction", "Stopped", "Stopping", "Off" }) {
        if (mode == QLatin1String(quiet))
            return false;
    }
    return true;
}

bool telescope_moving(const QString &mode, double va, double vz)
{
    // The bounds are strict, so a rate of exactly 10 does not count, and the sign of a rate plays
    // no part.
    return mode != QLatin1String("Stopped") && mode != QLatin1String("Off")
        && (std::fabs(va) > 10 || std::fabs(vz) > 10);
}
