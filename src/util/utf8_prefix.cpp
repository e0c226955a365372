/*
 * Walks a text one UTF-8 character at a time until a limit is reached or a byte begins no valid
 * character. Both public functions share this walk. One keeps the bytes it covered, the other only
 * the count of characters.
 */
#include "util/utf8_prefix.h"

#include <cstdint>

namespace {

// The length of the valid character at text[at], 0 when none begins there.
std::size_t utf8_character_at(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  if (lead == 0) return 0;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // Bounds of the second byte, narrowed for four leads: E0 and F0 exclude overlong forms, ED
  // excludes surrogates, F4 excludes code points above U+10FFFF.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must precede the reads below, which would otherwise run past the end.
  if (text.size() - at < length) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

// The byte length of the first max_characters valid characters; *count
// (when given) gets how many there were.
std::size_t utf8_prefix_bytes(std::string_view text, std::size_t max_characters, std::size_t* count) {
  std::size_t at = 0;
  std::size_t characters = 0;
  while (characters < max_characters && at < text.size()) {
    const std::size_t length = utf8_character_at(text, at);
    if (length == 0) break;
    at += length;
    ++characters;
  }
  if (count != nullptr) *count = characters;
  return at;
}

}  // namespace

std::string utf8_prefix(std::string_view text, std::size_t max_characters) {
  return std::string(text.substr(0, utf8_prefix_bytes(text, max_characters, nullptr)));
}

std::size_t utf8_length(std::string_view text) {
  std::size_t count = 0;
  // A character takes at least one byte, so the size in bytes is a limit that never cuts.
  utf8_prefix_bytes(text, text.size(), &count);
  return count;
}
