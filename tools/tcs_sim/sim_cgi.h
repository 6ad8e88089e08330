#pragma once

#include "tools/tcs_sim/sim_settings.h"
#include "tools/tcs_sim/sim_telescope.h"
#include "tools/tcs_sim/sim_text.h"

#include <string>
#include <vector>

namespace tcs_sim {

// What the two CGI programs share: the locked state file, the clock, and one request from the
// query to the reply with the faults of the fault file applied.

using Lines = std::vector<std::string>;

double clock_now(); // seconds since 1970 (UTC)

// The state file under an flock on a lock file beside it. Readers share the lock; a command
// holds it alone from reading the state to writing it back, and writes through a new file that
// replaces the old one, so no reader ever sees half a state.
class State_file
{
public:
    State_file(const std::string &path, bool exclusive);
    ~State_file();
    State_file(const State_file &) = delete;
    State_file &operator=(const State_file &) = delete;

    bool locked() const { return lock_fd >= 0; }
    // The stored state, or the parked telescope when there is none yet (or it is unreadable).
    State read(double now) const;
    bool write(const State &state) const;

private:
    std::string path;
    int lock_fd = -1;
};

Site site_of(const Settings &settings);

// Answers one request of `program` ("get" or "send") and writes the whole CGI reply to
// standard output; answer builds the reply's lines when no fault replaces them.
using Answer = Lines (*)(const Settings &settings, const std::vector<Query_item> &query);
int serve_request(const char *program, Answer answer);

} // namespace tcs_sim
