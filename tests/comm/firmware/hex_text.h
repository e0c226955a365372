// Intel HEX text for the firmware tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One record line with its checksum; checksum_error is added to the checksum byte.
inline std::string hex_line(int type, int address, const std::vector<uint8_t>& data, int checksum_error = 0) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(data.size()), static_cast<uint8_t>(address >> 8),
                             static_cast<uint8_t>(address), static_cast<uint8_t>(type)};
  bytes.insert(bytes.end(), data.begin(), data.end());
  unsigned sum = 0;
  for (const uint8_t byte : bytes) sum += byte;
  bytes.push_back(static_cast<uint8_t>(0x100 - (sum & 0xFF) + checksum_error));
  std::string line = ":";
  char pair[3];
  for (const uint8_t byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", byte);
    line += pair;
  }
  return line + "\n";
}

inline std::string hex_end_line() { return hex_line(1, 0, {}); }

// The extended linear address record that puts the following data at upper << 16.
inline std::string hex_upper_line(int upper) {
  return hex_line(4, 0, {static_cast<uint8_t>(upper >> 8), static_cast<uint8_t>(upper)});
}

// A whole HEX file of an image: 16-byte records of every line that is not
// all 0xFF, with the extended address records they need, and the end record.
inline std::string hex_file_text(const std::vector<uint8_t>& image) {
  std::string text;
  int upper = 0;
  for (std::size_t address = 0; address < image.size(); address += 16) {
    const std::size_t end = address + 16 < image.size() ? address + 16 : image.size();
    const std::vector<uint8_t> chunk(image.begin() + static_cast<std::ptrdiff_t>(address),
                                     image.begin() + static_cast<std::ptrdiff_t>(end));
    bool erased = true;
    for (const uint8_t byte : chunk) erased = erased && byte == 0xFF;
    if (erased) continue;
    if (static_cast<int>(address >> 16) != upper) {
      upper = static_cast<int>(address >> 16);
      text += hex_upper_line(upper);
    }
    text += hex_line(0, static_cast<int>(address & 0xFFFF), chunk);
  }
  return text + hex_end_line();
}
