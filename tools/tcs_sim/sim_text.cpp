#include "tools/tcs_sim/sim_text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace tcs_sim {

namespace {

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool is_digits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Reads all of text as a decimal number, whatever the process's locale: a program that set its
// locale from the environment (a decimal comma under de_DE) still reads "1.5" as 1.5. The
// application reads its numbers in the C locale too (QString::toDouble); std::from_chars is the
// C++ library's locale-free reader, since the simulator does without Qt.
bool read_double(std::string_view text, double &value)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Fields are at most a few digits long; anything longer is no coordinate and never reaches
// the reader, so that no field can overflow.
bool field_value(std::string_view text, bool fraction_allowed, double &value)
{
    const std::size_t point = fraction_allowed ? text.find('.') : std::string_view::npos;
    const std::string_view whole = text.substr(0, point);
    if (!is_digits(whole) || whole.size() > 3)
        return false;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        if (fraction.size() > 6 || !(fraction.empty() || is_digits(fraction)))
            return false;
    }
    return read_double(text, value);
}

// Splits "a:b:c" into exactly three fields.
bool three_fields(std::string_view text, std::string_view fields[3])
{
    for (int i = 0; i < 2; ++i) {
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos)
            return false;
        fields[i] = text.substr(0, colon);
        text.remove_prefix(colon + 1);
    }
    fields[2] = text;
    return text.find(':') == std::string_view::npos;
}

} // namespace

std::string percent_decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex_digit(text[i + 1]);
            const int low = hex_digit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::vector<Query_item> parse_query(std::string_view query, std::size_t max_items)
{
    std::vector<Query_item> items;
    while (!query.empty() && items.size() < max_items) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
        if (pair.empty())
            continue;
        const std::size_t eq = pair.find('=');
        Query_item item;
        item.key = percent_decode(pair.substr(0, eq));
        if (eq != std::string_view::npos)
            item.value = percent_decode(pair.substr(eq + 1));
        items.push_back(std::move(item));
    }
    return items;
}

std::string query_value(const std::vector<Query_item> &items, std::string_view key, bool *found)
{
    for (const Query_item &item : items) {
        if (item.key == key) {
            if (found)
                *found = true;
            return item.value;
        }
    }
    if (found)
        *found = false;
    return std::string();
}

std::string printable(std::string_view text, std::size_t max_bytes)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        bool valid = true;
        if (c < 0x20 || c == 0x7f) {
            valid = false;
        } else if (c >= 0x80) {
            unsigned int min = 0;
            unsigned int code = 0;
            if ((c & 0xe0) == 0xc0) {
                length = 2, code = c & 0x1f, min = 0x80;
            } else if ((c & 0xf0) == 0xe0) {
                length = 3, code = c & 0x0f, min = 0x800;
            } else if ((c & 0xf8) == 0xf0) {
                length = 4, code = c & 0x07, min = 0x10000;
            } else {
                valid = false;
            }
            if (valid && i + length > text.size())
                valid = false;
            for (std::size_t k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xc0) != 0x80)
                    valid = false;
                code = (code << 6) | (next & 0x3f);
            }
            if (valid && (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)))
                valid = false;
            if (!valid)
                length = 1;
        }
        if (out.size() + (valid ? length : 1) > max_bytes)
            break;
        if (valid)
            out.append(text.substr(i, length));
        else
            out += '?';
        i += length;
    }
    return out;
}

bool parse_ra(std::string_view text, double &seconds)
{
    std::string_view fields[3];
    double h, m, s;
    if (!three_fields(text, fields) || !field_value(fields[0], false, h)
        || !field_value(fields[1], false, m) || !field_value(fields[2], true, s))
        return false;
    if (h >= 24 || m >= 60 || s >= 60)
        return false;
    seconds = h * 3600 + m * 60 + s;
    return true;
}

bool parse_dec(std::string_view text, double &arcsec)
{
    double sign = 1;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text[0] == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    std::string_view fields[3];
    double d, m, s;
    if (!three_fields(text, fields) || !field_value(fields[0], false, d)
        || !field_value(fields[1], false, m) || !field_value(fields[2], true, s))
        return false;
    if (m >= 60 || s >= 60)
        return false;
    const double value = d * 3600 + m * 60 + s;
    if (value > 90 * 3600)
        return false;
    arcsec = sign * value;
    return true;
}

bool parse_number(std::string_view text, double &value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty() || text.size() > 40)
        return false;
    return read_double(text, value) && std::isfinite(value);
}

std::string format_ra(double seconds)
{
    if (!std::isfinite(seconds))
        seconds = 0;
    // Rounded once to hundredths so that 59.999 s carries into the minute instead of printing 60.
    long long hundredths = std::llround(std::fmod(seconds, 86400.0) * 100);
    hundredths = ((hundredths % 8640000) + 8640000) % 8640000;
    const long long h = hundredths / 360000;
    const long long m = hundredths / 6000 % 60;
    const double s = static_cast<double>(hundredths % 6000) / 100;
    return format("%02lld:%02lld:%05.2f", h, m, s);
}

std::string format_dec(double arcsec)
{
    if (!std::isfinite(arcsec))
        arcsec = 0;
    const char sign = arcsec < 0 ? '-' : '+';
    const long long tenths = std::llround(std::fmin(std::fabs(arcsec), 648000.0) * 10);
    const long long d = tenths / 36000;
    const long long m = tenths / 600 % 60;
    const double s = static_cast<double>(tenths % 600) / 10;
    return format("%c%02lld:%02lld:%04.1f", sign, d, m, s);
}

std::string format(const char *fmt, ...)
{
    // Numbers are always written with a decimal point: the C locale for this call alone, since
    // the process's own may have been set from the environment.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const locale_t previous = c_locale ? uselocale(c_locale) : locale_t(0);
    char buffer[256];
    va_list args;
    va_start(args, fmt);
    const int length = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (previous)
        uselocale(previous);
    if (length < 0)
        return std::string();
    return std::string(
        buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
}

} // namespace tcs_sim
