#pragma once

#include <string>
#include <string_view>

namespace tcs_sim {

// An object to point at, as a command gave it.
struct Target
{
    bool valid = false;
    std::string name;
    std::string ra_text;
    std::string dec_text;
    std::string epoch_text;
    double ra = 0; // seconds of time
    double dec = 0; // arc seconds
    double off_a = 0; // arc seconds
    double off_z = 0; // arc seconds
};

// What the drives were doing when the last command changed them. Everything later follows from
// this and the clock, so a state request only reads the state and never has to write it.
enum class Motion { Stopped, Pointing, Stopping };

struct State
{
    Motion motion = Motion::Stopped;
    double since = 0; // seconds since 1970 (UTC) when the motion began
    double a = 0; // degrees, azimuth from the south towards the west, at `since`
    double z = 0; // degrees, zenith distance, at `since`; parked at the zenith
    double va = 0; // arc seconds per second, at `since` (Stopping slows down from it)
    double vz = 0;
    Target active; // followed by the drives
    Target pending; // stored by "Send", pointed at by a "Slew" that gives no coordinates
};

struct Site
{
    double longitude = 0; // degrees east
    double time_scale = 1; // drive motions run this many times faster than the clock
};

// The telescope as a state request reports it at a moment.
struct Report
{
    std::string mode; // Stopped, Pointing, Seeking, Tracking, Stopping
    double a = 0; // degrees
    double z = 0;
    double va = 0; // arc seconds per second of the clock
    double vz = 0;
    double ra = 0; // seconds of time, where the telescope points now
    double dec = 0; // arc seconds
    double lst = 0; // local sidereal time, hours
};

// Drive figures, in seconds of simulated time (the time scale shortens them on the clock).
constexpr double slew_rate = 1.0; // degrees per second per axis
constexpr double seek_seconds = 3.0;
constexpr double stop_seconds = 2.0;

Report evaluate(const State &state, double now, const Site &site);

// Where a target stands (degrees), offsets applied, at a moment.
void target_position(const Target &target, double now, const Site &site, double &a, double &z);

// The commands; each returns the observer's message and changes the state only when it is
// accepted (*changed tells whether the state needs writing back).
std::string command_send(State &state, const Target &target, bool *changed);
std::string command_slew(
    State &state, const Target *target, double now, const Site &site, bool *changed);
std::string command_stop(State &state, double now, const Site &site, bool *changed);

// The state file's text. parse_state gives false for a text that is not a whole state file
// (cut short, or not one at all), and leaves the state as it was then.
std::string serialize_state(const State &state);
bool parse_state(std::string_view text, State &state);

} // namespace tcs_sim
