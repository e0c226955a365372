#include "debuglog/hex_dump_text.h"

namespace {

constexpr char kHexDumpDigits[] = "0123456789abcdef";

}  // namespace

std::string hex_grouped_text(std::span<const uint8_t> bytes, std::size_t first_group) {
  std::string text;
  text.reserve(bytes.size() * 3 + bytes.size() / 8 + 1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text += kHexDumpDigits[bytes[i] >> 4];
    text += kHexDumpDigits[bytes[i] & 0x0F];
    text += ' ';
    const std::size_t count = i + 1;
    if (count >= first_group && (count - first_group) % 8 == 0) text += ' ';
  }
  return text;
}
