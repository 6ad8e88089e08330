#include "tools/tcs_sim/sim_telescope.h"

#include "tools/tcs_sim/sim_sky.h"
#include "tools/tcs_sim/sim_text.h"

#include <cmath>
#include <cstdlib>

namespace tcs_sim {

namespace {

// Integration step of a pointing, in simulated seconds: a tenth of a degree per step at the
// slew rate, fine enough for a drive that is reported at most once a second.
constexpr double pointing_step = 0.05;
// A pointing that has not caught its target after this long (a target that outruns the
// azimuth drive right at the zenith) is taken as arrived; half a turn takes 180 s.
constexpr double longest_pointing = 600;

double clamp(double value, double limit)
{
    return value > limit ? limit : (value < -limit ? -limit : value);
}

// Diurnal rates of a target in arc seconds per second of the clock.
void target_rates(const Target &target, double now, const Site &site, double &va, double &vz)
{
    double a0, z0, a1, z1;
    target_position(target, now - 0.5, site, a0, z0);
    target_position(target, now + 0.5, site, a1, z1);
    va = wrap180(a1 - a0) * 3600;
    vz = (z1 - z0) * 3600;
}

void fill_sky(Report &report, double now, const Site &site)
{
    report.lst = local_sidereal_hours(now, site.longitude);
    double hour_angle, dec;
    to_equatorial(report.a, report.z, hour_angle, dec);
    double ra = report.lst * 3600 - hour_angle * 240;
    ra = std::fmod(ra, 86400.0);
    report.ra = ra < 0 ? ra + 86400 : ra;
    report.dec = dec * 3600;
}

Report evaluate_pointing(const State &state, double now, const Site &site)
{
    Report report;
    const double scale = site.time_scale;
    const double elapsed = std::fmin((now - state.since) * scale, longest_pointing);
    double a = state.a;
    double z = state.z;
    bool moving_a = false;
    bool moving_z = false;
    double towards_a = 0;
    double towards_z = 0;
    double done = 0;
    double arrived_at = -1;
    while (done < elapsed || done == 0) {
        const double step = std::fmin(pointing_step, elapsed - done);
        done += step;
        double ta, tz;
        target_position(state.active, state.since + done / scale, site, ta, tz);
        const double da = wrap180(ta - a);
        const double dz = tz - z;
        const double reach = slew_rate * step;
        moving_a = std::fabs(da) > reach;
        moving_z = std::fabs(dz) > reach;
        towards_a = da;
        towards_z = dz;
        a = wrap180(a + clamp(da, reach));
        z += clamp(dz, reach);
        if (!moving_a && !moving_z) {
            arrived_at = state.since + done / scale;
            break;
        }
        if (step <= 0)
            break;
    }
    if (arrived_at < 0 && elapsed >= longest_pointing)
        arrived_at = state.since + longest_pointing / scale;
    if (arrived_at < 0) {
        double va, vz;
        target_rates(state.active, now, site, va, vz);
        report.mode = "Pointing";
        report.a = a;
        report.z = z;
        // An axis that has caught up follows the target; the other still runs at the slew rate.
        report.va = moving_a ? std::copysign(slew_rate * 3600 * scale, towards_a) : va;
        report.vz = moving_z ? std::copysign(slew_rate * 3600 * scale, towards_z) : vz;
        return report;
    }
    report.mode = now < arrived_at + seek_seconds / scale ? "Seeking" : "Tracking";
    target_position(state.active, now, site, report.a, report.z);
    target_rates(state.active, now, site, report.va, report.vz);
    return report;
}

Report evaluate_stopping(const State &state, double now, const Site &site)
{
    Report report;
    const double span = stop_seconds / site.time_scale;
    const double t = std::fmin(now - state.since, span);
    // The drives slow down evenly from the rates they had when the stop came.
    const double travelled = t - t * t / (2 * span);
    report.a = wrap180(state.a + state.va * travelled / 3600);
    report.z = state.z + state.vz * travelled / 3600;
    if (now - state.since < span) {
        report.mode = "Stopping";
        report.va = state.va * (1 - t / span);
        report.vz = state.vz * (1 - t / span);
    } else {
        report.mode = "Stopped";
    }
    return report;
}

std::string target_label(const Target &target)
{
    if (!target.name.empty())
        return target.name;
    return target.ra_text + " " + target.dec_text;
}

void put(std::string &out, const char *key, const std::string &value)
{
    out += key;
    out += '=';
    out += value;
    out += '\n';
}

void put_target(std::string &out, const char *prefix, const Target &target)
{
    const std::string p(prefix);
    put(out, (p + "valid").c_str(), target.valid ? "1" : "0");
    put(out, (p + "name").c_str(), target.name);
    put(out, (p + "ra_text").c_str(), target.ra_text);
    put(out, (p + "dec_text").c_str(), target.dec_text);
    put(out, (p + "epoch_text").c_str(), target.epoch_text);
    put(out, (p + "ra").c_str(), format("%.17g", target.ra));
    put(out, (p + "dec").c_str(), format("%.17g", target.dec));
    put(out, (p + "off_a").c_str(), format("%.17g", target.off_a));
    put(out, (p + "off_z").c_str(), format("%.17g", target.off_z));
}

bool read_target_field(Target &target, std::string_view key, std::string_view value)
{
    double number = 0;
    if (key == "valid")
        target.valid = value == "1";
    else if (key == "name")
        target.name = printable(value, 64);
    else if (key == "ra_text")
        target.ra_text = printable(value, 32);
    else if (key == "dec_text")
        target.dec_text = printable(value, 32);
    else if (key == "epoch_text")
        target.epoch_text = printable(value, 32);
    else if (!parse_number(value, number))
        return false;
    else if (key == "ra")
        target.ra = number;
    else if (key == "dec")
        target.dec = number;
    else if (key == "off_a")
        target.off_a = number;
    else if (key == "off_z")
        target.off_z = number;
    return true;
}

} // namespace

void target_position(const Target &target, double now, const Site &site, double &a, double &z)
{
    const double hour_angle = local_sidereal_hours(now, site.longitude) * 15 - target.ra / 240;
    to_horizontal(hour_angle, target.dec / 3600, a, z);
    a = wrap180(a + target.off_a / 3600);
    z += target.off_z / 3600;
}

Report evaluate(const State &state, double now, const Site &site)
{
    // A clock that went back in time sees the state as it was when it was written.
    now = std::fmax(now, state.since);
    Report report;
    switch (state.motion) {
    case Motion::Pointing:
        report = evaluate_pointing(state, now, site);
        break;
    case Motion::Stopping:
        report = evaluate_stopping(state, now, site);
        break;
    case Motion::Stopped:
        report.mode = "Stopped";
        report.a = state.a;
        report.z = state.z;
        break;
    }
    fill_sky(report, now, site);
    return report;
}

std::string command_send(State &state, const Target &target, bool *changed)
{
    state.pending = target;
    *changed = true;
    return "Object " + target_label(target) + " accepted";
}

std::string command_slew(
    State &state, const Target *target, double now, const Site &site, bool *changed)
{
    *changed = false;
    const Target &chosen = target ? *target : state.pending;
    if (!chosen.valid)
        return "No object to point at: send one first";
    double a, z;
    target_position(chosen, now, site, a, z);
    if (z >= 90)
        return "Object " + target_label(chosen) + " is below the horizon";
    const Report report = evaluate(state, now, site);
    state.motion = Motion::Pointing;
    state.since = std::fmax(now, state.since);
    state.a = report.a;
    state.z = report.z;
    state.va = state.vz = 0;
    state.active = chosen;
    if (target)
        state.pending = chosen;
    *changed = true;
    return "Object " + target_label(chosen) + " accepted, pointing";
}

std::string command_stop(State &state, double now, const Site &site, bool *changed)
{
    *changed = false;
    const Report report = evaluate(state, now, site);
    if (report.mode == "Stopped")
        return "Telescope already stopped";
    if (report.mode == "Stopping")
        return "Telescope already stopping";
    state.motion = Motion::Stopping;
    state.since = std::fmax(now, state.since);
    state.a = report.a;
    state.z = report.z;
    state.va = report.va;
    state.vz = report.vz;
    *changed = true;
    return "Telescope stopping";
}

std::string serialize_state(const State &state)
{
    static const char *const motions[] = { "Stopped", "Pointing", "Stopping" };
    std::string out;
    put(out, "zeb_tcs_sim_state", "1");
    put(out, "motion", motions[static_cast<int>(state.motion)]);
    put(out, "since", format("%.17g", state.since));
    put(out, "a", format("%.17g", state.a));
    put(out, "z", format("%.17g", state.z));
    put(out, "va", format("%.17g", state.va));
    put(out, "vz", format("%.17g", state.vz));
    put_target(out, "active.", state.active);
    put_target(out, "pending.", state.pending);
    put(out, "end", "1");
    return out;
}

bool parse_state(std::string_view text, State &state)
{
    State parsed;
    bool header = false;
    bool end = false;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        if (nl == std::string_view::npos)
            return false; // every line of a whole file ends with a line feed
        const std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || end)
            return false;
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        double number = 0;
        if (key == "zeb_tcs_sim_state") {
            header = value == "1";
        } else if (key == "end") {
            end = true;
        } else if (key == "motion") {
            if (value == "Stopped")
                parsed.motion = Motion::Stopped;
            else if (value == "Pointing")
                parsed.motion = Motion::Pointing;
            else if (value == "Stopping")
                parsed.motion = Motion::Stopping;
            else
                return false;
        } else if (key.substr(0, 7) == "active.") {
            if (!read_target_field(parsed.active, key.substr(7), value))
                return false;
        } else if (key.substr(0, 8) == "pending.") {
            if (!read_target_field(parsed.pending, key.substr(8), value))
                return false;
        } else if (!parse_number(value, number)) {
            return false;
        } else if (key == "since") {
            parsed.since = number;
        } else if (key == "a") {
            parsed.a = number;
        } else if (key == "z") {
            parsed.z = number;
        } else if (key == "va") {
            parsed.va = number;
        } else if (key == "vz") {
            parsed.vz = number;
        }
    }
    if (!header || !end)
        return false;
    state = parsed;
    return true;
}

} // namespace tcs_sim
