#include "tools/tcs_sim/sim_settings.h"

#include "tools/tcs_sim/sim_sky.h"
#include "tools/tcs_sim/sim_text.h"

#include <cstdio>
#include <cstdlib>

namespace tcs_sim {

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

double number_setting(const char *name, double fallback, double min, double max)
{
    const std::string text = environment(name);
    double value = 0;
    if (text.empty())
        return fallback;
    if (!parse_number(text, value) || value < min || value > max) {
        std::fprintf(stderr, "tcs_sim: %s=%s is not a number from %g to %g, using %g\n", name,
            printable(text, 40).c_str(), min, max, fallback);
        return fallback;
    }
    return value;
}

bool is_word(std::string_view text)
{
    if (text.empty() || text.size() > 20)
        return false;
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

bool small_int(std::string_view text, int min, int max, int &value)
{
    double number = 0;
    if (!parse_number(text, number) || number < min || number > max)
        return false;
    value = static_cast<int>(number);
    return value == number;
}

} // namespace

Settings settings_from_environment()
{
    Settings settings;
    settings.state_path = environment("ZEB_SIM_STATE");
    settings.faults_path = environment("ZEB_SIM_FAULTS");
    settings.passwords = environment("ZEB_SIM_PASSWORDS");
    settings.time_scale = number_setting("ZEB_SIM_TIME_SCALE", 1, 0.01, 1000);
    settings.longitude = number_setting("ZEB_SIM_LONGITUDE", default_longitude, -180, 360);
    return settings;
}

int password_level(std::string_view table, std::string_view password)
{
    if (password.empty())
        return 1;
    while (!table.empty()) {
        const std::size_t end = table.find(';');
        const std::string_view entry = table.substr(0, end);
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        const std::size_t colon = entry.rfind(':');
        int level = 0;
        if (colon == std::string_view::npos || !small_int(entry.substr(colon + 1), 1, 4, level))
            continue;
        if (entry.substr(0, colon) == password)
            return level;
    }
    return 1;
}

Faults parse_faults(std::string_view text)
{
    Faults faults;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        int number = 0;
        if (key == "delay" && small_int(value, 0, 600000, number))
            faults.delay_ms = number;
        else if (key == "status" && small_int(value, 400, 599, number))
            faults.status = number;
        else if (key == "hang" && small_int(value, 0, 1, number))
            faults.hang = number == 1;
        else if (key == "garbage" && small_int(value, 0, 1, number))
            faults.garbage = number == 1;
        else if (key == "no_state" && small_int(value, 0, 1, number))
            faults.no_state = number == 1;
        else if (key == "mode" && is_word(value))
            faults.mode = std::string(value);
        else if (key == "elsewhere" && small_int(value, 0, 324000, number))
            faults.elsewhere_arcsec = number;
        else if (key == "only" && (value == "get" || value == "send"))
            faults.only = std::string(value);
    }
    return faults;
}

Faults read_faults(const std::string &path)
{
    if (path.empty())
        return Faults();
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return Faults();
    char buffer[4096];
    const std::size_t length = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    return parse_faults(std::string_view(buffer, length));
}

Faults faults_for(const Faults &faults, std::string_view program)
{
    if (!faults.only.empty() && faults.only != program)
        return Faults();
    return faults;
}

} // namespace tcs_sim
