// The colours of the map image per prescription zone: for each entry a
// plantable, a planted and an overplanted colour, sampled from the three
// rows of a colour ramp image. Entry 0 (no zone) has fixed greys, the last
// entry is black.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "packets/gui_map_packets.h"

namespace veltrin::mapping {

inline constexpr char kMapColorsPath[] = "./images/MapColors.png";
inline constexpr int32_t kMaxMapColorEntries = 255;

// The colour states of an entry.
inline constexpr int kPlantableColor = 0;
inline constexpr int kPlantedColor = 1;
inline constexpr int kOverplantedColor = 2;

// 0xRRGGBB (any top byte) as RGB 5-6-5.
constexpr uint16_t rgb565_of(uint32_t argb) {
  return static_cast<uint16_t>((((argb >> 19) & 0x1F) << 11) | (((argb >> 10) & 0x3F) << 5) | ((argb >> 3) & 0x1F));
}

class MapColorPalette {
 public:
  // The number of entries load_map_colors builds.
  explicit MapColorPalette(int32_t count) : count_(count) {}

  // Builds count entries (at most 255) from the ramp image of 32-bit pixels
  // and at least three rows. When the image cannot be read or has not that
  // form, logs "Error opening MapColors.png"; on any failure count becomes
  // 0 and false is returned.
  bool load_map_colors(const std::string& path = kMapColorsPath);
  int32_t count() const { return count_; }
  // Entry index's RGB 5-6-5 colour of a state; an index at or above count
  // takes the last entry; 0 for a negative index, another state or no
  // entries.
  uint16_t colour(int64_t index, int state) const;
  // The entries, shared with the map tile's legend; a load makes a new table.
  std::shared_ptr<const MapColorTable> table() const { return table_; }

 private:
  int32_t count_;
  std::shared_ptr<const MapColorTable> table_ = std::make_shared<MapColorTable>();
};

}  // namespace veltrin::mapping
