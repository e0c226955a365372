/*
 * Writes a package's manifest text and reads the configuration version back out of one as a single
 * number. Parsing goes line by line, hands the value behind a matching key to a reader that takes
 * three numbers in turn, and moves on to the next line when that reader gives 0. A version of
 * 0.0.0 therefore counts as none.
 */
#include "mapping/import/package_manifest.h"

#include <cctype>

#include "util/string_printf.h"

namespace veltrin::mapping {
namespace {

constexpr std::string_view kVersionKey = "Terravo-Config-Version";
constexpr int kVersionPartLimit = 255;

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Skips white space and reads a number of 0 to 255 from text at *at.
bool read_version_part(std::string_view text, std::size_t* at, int* part) {
  while (*at < text.size() && is_blank(text[*at])) ++*at;
  const std::size_t first = *at;
  int value = 0;
  while (*at < text.size() && std::isdigit(static_cast<unsigned char>(text[*at])) != 0) {
    value = value * 10 + (text[*at] - '0');
    // Checked after each digit, so value never passes 2559 and a long run of digits cannot
    // overflow.
    if (value > kVersionPartLimit) return false;
    ++*at;
  }
  *part = value;
  return *at > first;
}

// The version of the value text after the key's ":", or 0.
int32_t read_version_value(std::string_view value) {
  int parts[3] = {0, 0, 0};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (at >= value.size()) return 0;
      ++at;  // one separator character
    }
    if (!read_version_part(value, &at, &parts[i])) return 0;
  }
  // " 2.1.0" gives 2 * 65536 + 1 * 256 + 0 = 131328; text after the third number, such as a "\r",
  // is ignored.
  return parts[0] * 65536 + parts[1] * 256 + parts[2];
}

}  // namespace

std::string package_manifest_text(int32_t config_version) {
  std::string text;
  string_printf(&text, "Manifest-Version: 1.0\nTerravo-Config-Version: %d.%d.%d\nTerravo-Version: 1.1.1\n",
                       (config_version >> 16) & 0xFF, (config_version >> 8) & 0xFF, config_version & 0xFF);
  return text;
}

int32_t parse_package_manifest(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without "\n" leaves text empty, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || line.substr(0, colon) != kVersionKey) continue;
    const int32_t version = read_version_value(line.substr(colon + 1));
    if (version > 0) return version;
  }
  return 0;
}

}  // namespace veltrin::mapping
