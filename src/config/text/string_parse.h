// The text reader of the configuration texts' free-text values.
// Pure: any thread, no state, no logging.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrin::config {

// White space removed at both ends, then one pair of enclosing double
// quotes (text longer than one byte), then cut before the first byte that
// is not printable ASCII, then cut to max_size bytes; assigned to *target.
// Always true: every text gives a value.
bool parse_string(std::string* target, std::string_view text, std::size_t max_size);

}  // namespace veltrin::config
