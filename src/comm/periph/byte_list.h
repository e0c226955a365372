// Byte lists given as text in options, such as "1,2,300".
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Comm {

// Splits text at commas and stores each piece's integer value, cut to 8
// bits, in order (300 becomes 44; a piece without digits becomes 0; empty
// pieces are skipped). Stops when out is full; returns the count stored.
int parse_byte_list(std::string_view text, std::span<uint8_t> out);

}  // namespace Comm
