// The hexadecimal text forms of bytes.
#include "util/hex_bytes.h"

#include <cstddef>
#include <ios>

#include "debuglog/hex_dump_text.h"
#include "util/byte_buffer.h"

std::ostream& write_hex_bytes(std::ostream& out, const ByteBuffer& buffer) {
  const std::ios_base::fmtflags flags = out.flags();
  out << std::hex << std::nouppercase << std::noshowbase;
  for (uint32_t i = 0; i < buffer.size(); ++i) {
    out << "0x" << static_cast<unsigned>(buffer.at(i)) << ' ';
  }
  out.flags(flags);
  return out;
}

namespace {

constexpr char kDigits[] = "0123456789abcdef";

// The value of one hexadecimal digit, -1 for any other character.
int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string hex_dump_block(std::span<const uint8_t> bytes) { return hex_grouped_text(bytes, 9); }

std::string hex_digits(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

bool parse_hex_digits(std::string_view text, std::span<uint8_t> bytes) {
  if (text.size() != bytes.size() * 2) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = hex_digit_value(text[2 * i]);
    const int low = hex_digit_value(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return true;
}
