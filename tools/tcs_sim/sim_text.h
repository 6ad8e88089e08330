#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tcs_sim {

// Reading the request and writing reply texts. Everything here takes outside input as it
// comes and never trusts its length or its bytes.

struct Query_item
{
    std::string key;
    std::string value;
};

// Percent-escapes only: the application sends a declination's sign literally, so '+' must stay
// a plus sign and never turn into a blank. A malformed escape is kept as it stands.
std::string percent_decode(std::string_view text);

// Splits a query at '&' into at most max_items items, decoding keys and values.
std::vector<Query_item> parse_query(std::string_view query, std::size_t max_items = 32);

// The value of the first item with that key; found tells whether there was one.
std::string query_value(
    const std::vector<Query_item> &items, std::string_view key, bool *found = nullptr);

// Text fit for one reply line: at most max_bytes, control characters and bytes that are not
// UTF-8 replaced by '?', cut only between characters.
std::string printable(std::string_view text, std::size_t max_bytes);

// Right ascension h:m:s(.s) to seconds of time and declination [+-]d:m:s(.s) to arc seconds;
// false for anything that is not a coordinate on the sky.
bool parse_ra(std::string_view text, double &seconds);
bool parse_dec(std::string_view text, double &arcsec);

// A whole text as a finite number in the C notation, blanks around it allowed.
bool parse_number(std::string_view text, double &value);

std::string format_ra(double seconds); // hh:mm:ss.ss
std::string format_dec(double arcsec); // +dd:mm:ss.s

// printf into a std::string; the programs never change the C locale, so '.' stays the point.
std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace tcs_sim
