// The readers of the configuration texts' free-text, offset and identifier
// values. Pure: any thread, no state, no logging.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrin::config {

class PlanterConfig_Offset;

// White space removed at both ends, then one pair of enclosing double
// quotes (text longer than one byte), then cut before the first byte that
// is not printable ASCII.
std::string clean_value_text(std::string_view text);

// clean_value_text cut to max_size bytes, assigned to *target. Always true:
// every text gives a value.
bool parse_string(std::string* target, std::string_view text, std::size_t max_size);

// "x,y,z": exactly three numbers, each within -250 and 250, set x, y and z
// (a trailing ',' adds no piece); any other text leaves *offset as it was.
void parse_offset(PlanterConfig_Offset* offset, std::string_view text);

// Every byte other than an ASCII letter or digit becomes replacement; the
// length stays.
void sanitize_identifier(std::string& text, char replacement);

}  // namespace veltrin::config
