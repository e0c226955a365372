// Byte lists given as text.
#include "comm/periph/byte_list.h"

#include <cstdlib>
#include <string>

namespace Comm {

int parse_byte_list(std::string_view text, std::span<uint8_t> out) {
  std::size_t stored = 0;
  while (!text.empty() && stored < out.size()) {
    const std::size_t comma = text.find(',');
    // Copied into a string because strtol needs a terminating zero, which a view into text doesn't
    // give. With no comma left, npos makes the piece the whole rest.
    const std::string piece(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (piece.empty()) continue;
    out[stored++] = static_cast<uint8_t>(std::strtol(piece.c_str(), nullptr, 10));
  }
  return static_cast<int>(stored);
}

}  // namespace Comm
