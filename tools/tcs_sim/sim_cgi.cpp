#include "tools/tcs_sim/sim_cgi.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tcs_sim {

namespace {

// Longer queries than this are no request of the application's.
constexpr std::size_t longest_query = 8192;
// A hung reply gives up after an hour, so a forgotten fault leaves no process behind for ever.
constexpr int longest_hang_ms = 3600 * 1000;

void sleep_ms(int ms)
{
    timespec span { ms / 1000, (ms % 1000) * 1000000L };
    while (nanosleep(&span, &span) != 0 && errno == EINTR) { }
}

const char *reason(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 414:
        return "URI Too Long";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Simulated Fault";
    }
}

void write_headers()
{
    std::fputs("Content-Type: text/plain\r\n\r\n", stdout);
}

int write_status(int status, const std::string &text)
{
    std::printf("Status: %d %s\r\nContent-Type: text/plain\r\n\r\n%s\n", status, reason(status),
        text.c_str());
    std::fflush(stdout);
    return 0;
}

// Lines that the reply grammar does not know, each of another kind of damage.
Lines garbage_lines()
{
    return {
        "Junk=" + std::string(70000, 'x'),
        std::string("Junk=NUL\0bytes\0\0inside", 23),
        "Junk=not UTF-8: \xff\xfe \xc3\x28 \xe2\x82",
    };
}

void apply_faults(const Faults &faults, Lines &lines)
{
    if (!faults.mode.empty()) {
        for (std::string &line : lines) {
            if (line.compare(0, 8, "TelMode=") == 0)
                line = "TelMode=" + faults.mode;
        }
    }
    if (faults.elsewhere_arcsec > 0) {
        for (std::string &line : lines) {
            double dec = 0;
            if (line.compare(0, 8, "dec2000=") == 0 && parse_dec(line.substr(8), dec))
                line = "dec2000=" + format_dec(std::min(dec + faults.elsewhere_arcsec, 324000.0));
        }
    }
    if (faults.no_state) {
        Lines kept;
        for (std::string &line : lines) {
            if (line.compare(0, 5, "State") != 0)
                kept.push_back(std::move(line));
        }
        lines.swap(kept);
    }
    if (faults.garbage) {
        const Lines junk = garbage_lines();
        lines.insert(lines.begin() + (lines.empty() ? 0 : 1), junk.begin(), junk.end());
    }
}

} // namespace

double clock_now()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

State_file::State_file(const std::string &path, bool exclusive)
    : path(path)
{
    lock_fd = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd < 0)
        return;
    int result;
    do {
        result = flock(lock_fd, exclusive ? LOCK_EX : LOCK_SH);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(lock_fd);
        lock_fd = -1;
    }
}

State_file::~State_file()
{
    if (lock_fd >= 0)
        close(lock_fd); // releases the lock
}

State State_file::read(double now) const
{
    State parked;
    parked.since = now;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return parked;
    // A state file is about a kilobyte; anything much bigger is not one.
    std::string text(65536, '\0');
    std::size_t length = 0;
    ssize_t got;
    while (length < text.size()
        && ((got = ::read(fd, &text[length], text.size() - length)) > 0
            || (got < 0 && errno == EINTR))) {
        if (got > 0)
            length += static_cast<std::size_t>(got);
    }
    close(fd);
    text.resize(length);
    State state;
    if (!parse_state(text, state)) {
        std::fprintf(stderr, "tcs_sim: %s is no state file, starting from the parked telescope\n",
            path.c_str());
        return parked;
    }
    return state;
}

bool State_file::write(const State &state) const
{
    const std::string text = serialize_state(state);
    const std::string fresh = path + ".new";
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    const bool whole = close(fd) == 0 && done == text.size();
    return whole && rename(fresh.c_str(), path.c_str()) == 0;
}

Site site_of(const Settings &settings)
{
    Site site;
    site.longitude = settings.longitude;
    site.time_scale = settings.time_scale;
    return site;
}

int serve_request(const char *program, Answer answer)
{
    const Settings settings = settings_from_environment();
    Faults faults = faults_for(read_faults(settings.faults_path), program);
    if (faults.delay_ms > 0)
        sleep_ms(faults.delay_ms);
    if (faults.status)
        return write_status(faults.status, format("Simulated fault: HTTP %d", faults.status));

    bool headers_sent = false;
    if (faults.hang) {
        write_headers();
        std::fflush(stdout);
        headers_sent = true;
        // The application has no time-out of its own, so the reply must end by itself once the
        // fault is lifted, or the channel would stay busy until the program is restarted.
        for (int waited = 0; faults.hang; waited += 100) {
            if (waited >= longest_hang_ms)
                return 0;
            sleep_ms(100);
            faults = faults_for(read_faults(settings.faults_path), program);
        }
    }

    const char *query = std::getenv("QUERY_STRING");
    const std::string_view query_text = query ? query : "";
    if (!headers_sent && query_text.size() > longest_query)
        return write_status(414, "Request too long");
    if (!headers_sent && settings.state_path.empty())
        return write_status(500, "ZEB_SIM_STATE is not set");

    Lines lines;
    if (query_text.size() <= longest_query && !settings.state_path.empty())
        lines = answer(settings, parse_query(query_text));
    apply_faults(faults, lines);

    if (!headers_sent)
        write_headers();
    for (const std::string &line : lines) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
    return 0;
}

} // namespace tcs_sim
