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

}  // namespace

std::string hex_block(std::span<const uint8_t> bytes) { return hex_grouped_text(bytes, 9); }

std::string hex_digits(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}
