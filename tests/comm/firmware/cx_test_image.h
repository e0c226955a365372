// The test stand controller's firmware image of the tests: every byte of
// the programmed range set, then the trailer with the magic byte and the
// version, written as a HEX file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/firmware/hex_text.h"
#include "comm/firmware/image_layout.h"
#include "support/temp_dir.h"
#include "util/crc16.h"

// The byte of the test image at offset (differs from its neighbours).
inline uint8_t cx_test_byte(std::size_t offset) { return static_cast<uint8_t>(offset * 5 + offset / 256); }

inline std::vector<uint8_t> cx_test_image(uint8_t major, uint8_t minor, uint8_t patch) {
  const Comm::ImageLayout& layout = Comm::kTkImageLayout;
  std::vector<uint8_t> image(static_cast<std::size_t>(layout.end), 0xFF);
  for (auto offset = static_cast<std::size_t>(layout.crc_start); offset < static_cast<std::size_t>(layout.magic_offset);
       ++offset) {
    image[offset] = cx_test_byte(offset);
  }
  image[static_cast<std::size_t>(layout.magic_offset)] = static_cast<uint8_t>(layout.magic_value);
  image[static_cast<std::size_t>(layout.major_offset)] = major;
  image[static_cast<std::size_t>(layout.minor_offset)] = minor;
  image[static_cast<std::size_t>(layout.patch_offset)] = patch;
  return image;
}

inline void write_cx_test_image(const std::string& path, uint8_t major, uint8_t minor, uint8_t patch) {
  write_file_text(path, hex_file_text(cx_test_image(major, minor, patch)));
}

// The data of firmware block `block` of the test image as the controller
// receives it: three bytes of every four, then their CRC low byte first.
inline std::vector<uint8_t> cx_test_block_data(int block) {
  std::vector<uint8_t> data;
  const auto first = static_cast<std::size_t>(block) * 256;
  for (std::size_t offset = first; offset < first + 256; ++offset) {
    if (offset % 4 != 3) data.push_back(cx_test_byte(offset));
  }
  const uint16_t crc = crc16_ccitt(data);
  data.push_back(static_cast<uint8_t>(crc & 0xFF));
  data.push_back(static_cast<uint8_t>(crc >> 8));
  return data;
}
