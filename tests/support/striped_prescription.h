// A prescription of two zones in stripes across a path north from the
// equator at longitude 0: an 8-bit zoom-20 map over the two tile columns
// either side of the meridian, and a zone table whose seed drive 0 tank 0
// and kDose products 0 and 1 follow their own attributes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geo/prescription/index_table.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"

inline constexpr uint32_t kStripedPrescriptionZoom = 20;
inline constexpr uint32_t kStripedPrescriptionOrigin23 = 1u << 30;  // the equator at longitude 0
inline constexpr double kStripedPrescriptionZone1Seeds = 32000.0;
inline constexpr double kStripedPrescriptionZone2Seeds = 36000.0;

// Zone 1 on the first stripe_px pixel rows north of the equator, zone 2 on
// the next, and so on for tiles_north tiles.
inline std::shared_ptr<veltrin::mapping::MemoryTileMap> striped_prescription_map(int64_t stripe_px,
                                                                                 int64_t tiles_north) {
  using namespace veltrin::mapping;
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, kStripedPrescriptionZoom));
  const int64_t origin = int64_t{kStripedPrescriptionOrigin23} >> (23 - kStripedPrescriptionZoom);
  const int64_t origin_tile = origin >> 8;
  for (int64_t ty = origin_tile - tiles_north; ty < origin_tile; ++ty) {
    for (int64_t tx = origin_tile - 1; tx <= origin_tile; ++tx) {
      const std::shared_ptr<Tile> tile = map->get_tile(TilePoint{static_cast<uint32_t>(tx), static_cast<uint32_t>(ty)});
      const std::shared_ptr<TileData> buffer = tile->begin_write();
      for (int64_t py = 0; py < kTileSide; ++py) {
        const int64_t north = origin - 1 - (ty * kTileSide + py);
        const auto zone = static_cast<uint8_t>(1 + (north / stripe_px) % 2);
        for (int64_t px = 0; px < kTileSide; ++px) buffer->segment.data[py * kTileSide + px] = zone;
      }
      if (tile->end_write(buffer)) tile->merge();
    }
  }
  return map;
}

// Zone 0 prescribes nothing; zones 1 and 2 the seed rates above and kDose
// rates 5 and 7 (product 0) and 3 and 4 (product 1).
inline std::shared_ptr<veltrin::mapping::IndexTable> striped_prescription_table() {
  using namespace veltrin::mapping;
  PrescriptionAttributeTable attributes;
  for (int32_t m = 0; m <= kLastMotor; ++m) {
    attributes.attributes.push_back({std::to_string(m), kProductSeeding});
    attributes.motor_attribute[m] = m;
  }
  auto table = std::make_shared<IndexTable>(attributes);
  table->find_or_add(std::vector<double>(kLastMotor + 1, -1.0));
  for (int zone = 1; zone <= 2; ++zone) {
    std::vector<double> row(kLastMotor + 1, -1.0);
    row[0] = zone == 1 ? kStripedPrescriptionZone1Seeds : kStripedPrescriptionZone2Seeds;
    row[20] = zone == 1 ? 5.0 : 7.0;
    row[21] = zone == 1 ? 3.0 : 4.0;
    table->find_or_add(row);
  }
  return table;
}
