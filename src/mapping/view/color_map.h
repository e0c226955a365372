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
inline constexpr uint32_t kMaxMapColorEntries = 255;

// The colour states of an entry.
inline constexpr int kPlantableColor = 0;
inline constexpr int kPlantedColor = 1;
inline constexpr int kOverplantedColor = 2;

// 0xRRGGBB as RGB 5-6-5.
constexpr uint16_t rgb565_of(uint32_t rgb) {
  return static_cast<uint16_t>((((rgb >> 19) & 0x1F) << 11) | (((rgb >> 10) & 0x3F) << 5) | ((rgb >> 3) & 0x1F));
}

class ColorMap {
 public:
  // entry_count is capped at 255; below 1 the map stays empty.
  explicit ColorMap(int32_t entry_count);

  // Samples the image; on failure logs "Error opening MapColors.png" (when
  // the file cannot be read) and leaves the map empty.
  bool load(const std::string& path = kMapColorsPath);
  uint32_t size() const { return static_cast<uint32_t>(table_->size()); }
  // Entry index's colour of a state; an index past the end takes the last
  // entry; 0 on an empty map.
  uint16_t color(uint32_t index, int state) const;
  // The entries, shared with the map tile's legend.
  std::shared_ptr<const MapColorTable> table() const { return table_; }

 private:
  uint32_t entry_count_;
  std::shared_ptr<MapColorTable> table_;
};

}  // namespace veltrin::mapping
