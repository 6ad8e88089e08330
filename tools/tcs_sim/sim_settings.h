#pragma once

#include <string>
#include <string_view>

namespace tcs_sim {

// The simulator's settings. The web server hands them to both programs as environment
// variables (the serve script writes them into its configuration):
//   ZEB_SIM_STATE      path of the state file (required)
//   ZEB_SIM_FAULTS     path of the fault file, read on every request (optional)
//   ZEB_SIM_PASSWORDS  password table "password:level;password:level" (without it every
//                      caller has level 1)
//   ZEB_SIM_TIME_SCALE how much faster than the clock the drives move (default 1)
//   ZEB_SIM_LONGITUDE  site longitude in degrees east, for the sidereal time
struct Settings
{
    std::string state_path;
    std::string faults_path;
    std::string passwords;
    double time_scale = 1;
    double longitude = 0;
};

Settings settings_from_environment();

// The level that the table grants to a password: 1 when the password is empty or not in it.
// Entries are split at their last ':', so a password may itself contain ':' but not ';'.
int password_level(std::string_view table, std::string_view password);

// Faults that the fault file asks for, one "key=value" per line ('#' starts a comment):
//   delay=MS       wait before answering (up to ten minutes)
//   status=CODE    answer with this HTTP status (400 to 599) instead of the reply
//   hang=1         send the headers, then nothing more until the fault is lifted
//   garbage=1      insert lines the grammar does not know: a very long one, one with NUL
//                  bytes, one that is not UTF-8
//   no_state=1     leave out the "State" line
//   mode=WORD      report this mode word instead of the simulated one (Manual, Off, ...)
//   elsewhere=S    report a declination S arc seconds north of the one simulated, as a telescope
//                  that went somewhere other than where it was sent (0 to 324000)
//   only=get|send  apply the faults to one of the two programs only
struct Faults
{
    int delay_ms = 0;
    int status = 0;
    bool hang = false;
    bool garbage = false;
    bool no_state = false;
    std::string mode;
    int elsewhere_arcsec = 0;
    std::string only;
};

Faults parse_faults(std::string_view text);

// Reads the fault file (at most its first 4 KiB); no file or no path means no faults.
Faults read_faults(const std::string &path);

// The faults for one program ("get" or "send"); none when they are meant for the other.
Faults faults_for(const Faults &faults, std::string_view program);

} // namespace tcs_sim
