// Where a module firmware image keeps its trailer (magic byte, version
// bytes and CRC), the version it reports, and the layouts of the images in use.
#pragma once

#include <cstdint>

namespace Comm {

struct ImageLayout {
  int32_t crc_start = 0;     // first address covered by the CRC and programmed
  int32_t end = 0;           // end of the image (exclusive); 0 when built by hand
  int32_t magic_offset = 0;
  int32_t magic_value = 0;
  int32_t major_offset = 0;
  int32_t minor_offset = 0;
  int32_t patch_offset = 0;
  int32_t crc_offset = 0;    // first address after the CRC range: CRC low byte, then high byte
  int32_t first_page = 0;    // 256-byte pages
  int32_t last_page = 0;
};

// A module's firmware version: major, minor, patch and the image CRC.
struct ImageVersion {
  uint8_t major = 0;
  uint8_t minor = 0;
  uint8_t patch = 0;
  uint16_t crc = 0;

  bool operator==(const ImageVersion&) const = default;
};

inline constexpr int32_t kImageMagic = 166;

// The usual layout of an image from start to end (exclusive): in a 24-bit
// instruction image the trailer fills the last three instruction words.
constexpr ImageLayout image_layout(int32_t start, int32_t end) {
  return {start, end, end - 12, kImageMagic, end - 11, end - 8, end - 7, end - 4, start / 256, end / 256 - 1};
}

// tk.hex and kv.hex.
inline constexpr ImageLayout kTkImageLayout = image_layout(0x1000, 0x15800);
inline constexpr ImageLayout kTk2HostImageLayout = image_layout(0x8000, 0x55800);
inline constexpr ImageLayout kTk2PeripheralImageLayout = image_layout(0x4000, 0x15000);
inline constexpr ImageLayout kTk2ExpansionImageLayout = image_layout(0x8000, 0x2B000);
inline constexpr ImageLayout kLnmImageLayout = image_layout(0x8000, 0x55800);
// incab.hex: the trailer of an image ending at 0x2B000, the CRC from 0x4000.
inline constexpr ImageLayout kIncabImageLayout = {
    .crc_start = 0x4000, .magic_offset = 176116, .magic_value = kImageMagic, .major_offset = 176117,
    .minor_offset = 176120, .patch_offset = 176121, .crc_offset = 176124};
// rum.hex and gm3.hex: byte images with their own magic values.
inline constexpr ImageLayout kRumImageLayout = {
    .crc_start = 0x1000, .magic_offset = 32762, .magic_value = 178, .major_offset = 32763,
    .minor_offset = 32764, .patch_offset = 32765, .crc_offset = 32766};
inline constexpr ImageLayout kGm3ImageLayout = {
    .crc_start = 0x1000, .magic_offset = 32762, .magic_value = 180, .major_offset = 32763,
    .minor_offset = 32764, .patch_offset = 32765, .crc_offset = 32766};

}  // namespace Comm
