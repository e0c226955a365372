// Firmware images of the Tessik Connector tests: the four connector
// images, rum.hex and gm3.hex, each with a few programmed pages and its
// trailer, written as HEX files into a folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "comm/firmware/hex_text.h"
#include "comm/firmware/image_layout.h"
#include "support/temp_dir.h"

struct TkTestImage {
  const char* file;
  Comm::ImageLayout layout;
  Comm::ImageVersion version;  // CRC left 0: the loader computes it
  std::size_t size;            // buffer bytes
};

// The four connector images in target order, then rum.hex and gm3.hex.
inline const TkTestImage kTkTestImages[] = {
    {"tk.hex", Comm::kTkImageLayout, {1, 2, 3, 0}, 0x15800},
    {"tk2_host.hex", Comm::kTk2HostImageLayout, {2, 0, 1, 0}, 0x55800},
    {"tk2_peripheral.hex", Comm::kTk2PeripheralImageLayout, {3, 1, 4, 0}, 0x15000},
    {"tk2_expansion.hex", Comm::kTk2ExpansionImageLayout, {4, 0, 2, 0}, 0x2B000},
    {"rum.hex", Comm::kRumImageLayout, {5, 6, 7, 0}, 0x8000},
    {"gm3.hex", Comm::kGm3ImageLayout, {8, 9, 1, 0}, 0x8000},
};
inline constexpr int kTkTestRumImage = 4;
inline constexpr int kTkTestGmImage = 5;

// The byte of test image `image` at address (distinct per image).
inline uint8_t tk_test_byte(int image, int address) {
  return static_cast<uint8_t>(address * 7 + image * 31 + address / 256);
}

// Test image `image`: its first two pages and the page of its trailer
// programmed, then the trailer's magic and version.
inline std::vector<uint8_t> tk_test_image(int image) {
  const TkTestImage& test_image = kTkTestImages[image];
  std::vector<uint8_t> bytes(test_image.size, 0xFF);
  const auto fill = [&](int first, int last) {
    for (int address = first; address < last; ++address) {
      bytes[static_cast<std::size_t>(address)] = tk_test_byte(image, address);
    }
  };
  fill(test_image.layout.crc_start, test_image.layout.crc_start + 512);
  fill(test_image.layout.magic_offset / 256 * 256, test_image.layout.magic_offset);
  bytes[static_cast<std::size_t>(test_image.layout.magic_offset)] = static_cast<uint8_t>(test_image.layout.magic_value);
  bytes[static_cast<std::size_t>(test_image.layout.major_offset)] = test_image.version.major;
  bytes[static_cast<std::size_t>(test_image.layout.minor_offset)] = test_image.version.minor;
  bytes[static_cast<std::size_t>(test_image.layout.patch_offset)] = test_image.version.patch;
  return bytes;
}

// Writes test image `image` into dir.
inline void write_tk_test_image(const TempDir& dir, int image) {
  write_file_text(dir.file(kTkTestImages[image].file), hex_file_text(tk_test_image(image)));
}

// Writes every test image into dir.
inline void write_tk_test_images(const TempDir& dir) {
  for (int image = 0; image < static_cast<int>(std::size(kTkTestImages)); ++image) write_tk_test_image(dir, image);
}
