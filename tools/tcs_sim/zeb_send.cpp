// The command program: "Send" stores an object, "Slew" points at it, "Stop" stops the drives.
// Line 1 of the reply is the message for the observer, line 2 the service's state.

#include "tools/tcs_sim/sim_cgi.h"

#include <cmath>

using namespace tcs_sim;

namespace {

// Pointing offsets beyond a degree are no offsets but another object.
constexpr double largest_offset = 3600;

struct Command
{
    const char *word;
    int level;
};

constexpr Command commands[] = { { "Send", 2 }, { "Slew", 4 }, { "Stop", 4 } };

// Reads the object of a Send or Slew; an empty text means the object is fine.
std::string read_target(const std::vector<Query_item> &query, Target &target)
{
    bool has_ra = false;
    bool has_dec = false;
    const std::string ra = query_value(query, "RA", &has_ra);
    const std::string dec = query_value(query, "Dec", &has_dec);
    if (!has_ra || !parse_ra(ra, target.ra))
        return "Wrong R.A. <" + printable(ra, 32) + ">";
    if (!has_dec || !parse_dec(dec, target.dec))
        return "Wrong Decl. <" + printable(dec, 32) + ">";
    target.ra_text = printable(ra, 32);
    target.dec_text = printable(dec, 32);

    bool has_epoch = false;
    const std::string epoch = query_value(query, "Epoch", &has_epoch);
    double number = 0;
    if (has_epoch && !parse_number(epoch, number))
        return "Wrong epoch <" + printable(epoch, 32) + ">";
    // Coordinates are taken as they stand, whatever their epoch: there is no precession here.
    target.epoch_text = has_epoch ? printable(epoch, 32) : "2000.0";

    bool has_a = false;
    bool has_z = false;
    const std::string off_a = query_value(query, "offA", &has_a);
    const std::string off_z = query_value(query, "offZ", &has_z);
    if ((has_a && !parse_number(off_a, target.off_a))
        || (has_z && !parse_number(off_z, target.off_z)) || std::fabs(target.off_a) > largest_offset
        || std::fabs(target.off_z) > largest_offset)
        return "Wrong offsets <" + printable(off_a, 16) + " " + printable(off_z, 16) + ">";

    target.name = printable(query_value(query, "Name"), 64);
    target.valid = true;
    return std::string();
}

std::string run(const Settings &settings, const std::vector<Query_item> &query, bool &state_ok)
{
    const std::string word = query_value(query, "Cmd");
    const Command *command = nullptr;
    for (const Command &c : commands) {
        if (word == c.word)
            command = &c;
    }
    if (word.empty())
        return "No command given";
    if (!command)
        return "Unknown command <" + printable(word, 32) + ">";
    const int level = password_level(settings.passwords, query_value(query, "Pass"));
    if (level < command->level)
        return format("%s refused: it needs password level %d, this password has level %d",
            command->word, command->level, level);

    Target target;
    const bool stop = word == "Stop";
    // A Slew without coordinates points at the object stored by the last Send.
    const bool needs_target
        = word == "Send" || !query_value(query, "RA").empty() || !query_value(query, "Dec").empty();
    if (!stop && needs_target) {
        const std::string wrong = read_target(query, target);
        if (!wrong.empty())
            return wrong;
    }

    const State_file file(settings.state_path, true);
    state_ok = file.locked();
    if (!state_ok)
        return "State file is not writable: command not done";
    const double now = clock_now();
    State state = file.read(now);
    const Site site = site_of(settings);
    bool changed = false;
    std::string message;
    if (stop)
        message = command_stop(state, now, site, &changed);
    else if (word == "Send")
        message = command_send(state, target, &changed);
    else
        message = command_slew(state, needs_target ? &target : nullptr, now, site, &changed);
    state_ok = !changed || file.write(state);
    return state_ok ? message : "State file is not writable: command not done";
}

Lines answer(const Settings &settings, const std::vector<Query_item> &query)
{
    bool state_ok = true;
    const std::string message = run(settings, query, state_ok);
    return { message, state_ok ? "State=Ok" : "State=Err" };
}

} // namespace

int main()
{
    return serve_request("send", answer);
}
