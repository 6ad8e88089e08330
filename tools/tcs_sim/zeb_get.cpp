// The state program: the telescope's mode, position, rates and offsets, the sidereal time and
// the caller's access level, one item per line.

#include "tools/tcs_sim/sim_cgi.h"

#include <ctime>

using namespace tcs_sim;

namespace {

Lines answer(const Settings &settings, const std::vector<Query_item> &query)
{
    const double now = clock_now();
    State state;
    {
        const State_file file(settings.state_path, false);
        if (!file.locked())
            return { "State file is not readable", "State=Err" };
        state = file.read(now);
    }
    const Report report = evaluate(state, now, site_of(settings));
    const int level = password_level(settings.passwords, query_value(query, "Pass"));

    char stamp[32];
    const std::time_t seconds = static_cast<std::time_t>(now);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S UTC", &utc);

    Lines lines { std::string("Time=") + stamp, "TelMode=" + report.mode };
    if (report.mode != "Stopped" && state.active.valid && !state.active.name.empty())
        lines.push_back("Object=" + state.active.name);
    lines.push_back(format("A=%.6f", report.a));
    lines.push_back(format("Z=%.6f", report.z));
    lines.push_back(format("VA=%.3f", report.va));
    lines.push_back(format("VZ=%.3f", report.vz));
    lines.push_back(format("offA=%.2f", state.active.off_a));
    lines.push_back(format("offZ=%.2f", state.active.off_z));
    lines.push_back("ra2000=" + format_ra(report.ra));
    lines.push_back("dec2000=" + format_dec(report.dec));
    lines.push_back(format("Stime=%.6f", report.lst));
    lines.push_back(format("Level=%d", level));
    lines.push_back("State=Ok");
    return lines;
}

} // namespace

int main()
{
    return serve_request("get", answer);
}
