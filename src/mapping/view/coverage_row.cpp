#include "mapping/view/coverage_row.h"

#include <memory>

#include "geo/cache/tile_read_cache.h"
#include "geo/tiles/tile_data.h"

namespace veltrin::mapping {
namespace {

// The unsettled columns [begin, end) of one tile's row at row_base, read
// from the tile's whole bytes at depth Bits.
template <uint32_t Bits>
void settle_stored(const uint8_t* bytes, uint32_t row_base, const uint32_t* columns, int8_t* kinds, std::size_t begin,
                   std::size_t end, bool set, int8_t kind) {
  for (std::size_t i = begin; i < end; ++i) {
    if (kinds[i] == CoverageRow::kUnsettled &&
        (stored_tile_pixel<Bits>(bytes, row_base + (columns[i] & 255u)) != 0) == set) {
      kinds[i] = kind;
    }
  }
}

}  // namespace

void CoverageRow::start(const std::vector<uint32_t>& columns, uint32_t map_y) {
  columns_ = &columns;
  map_y_ = map_y;
  kinds_.assign(columns.size(), kUnsettled);
}

void CoverageRow::settle(TileReadCache& cache, bool set, int8_t kind) {
  const std::vector<uint32_t>& columns = *columns_;
  const uint32_t bits = cache.format.bits_per_pixel;
  const uint32_t row_base = (map_y_ & 255u) * kTileSide;
  const std::size_t count = columns.size();
  std::size_t begin = 0;
  while (begin < count) {
    if (kinds_[begin] != kUnsettled) {
      ++begin;
      continue;
    }
    const uint32_t tile_x = columns[begin] >> 8;
    std::size_t end = begin + 1;
    while (end < count && columns[end] >> 8 == tile_x) ++end;
    const std::shared_ptr<TileData> data = cache.get_data(TilePoint{tile_x, map_y_ >> 8});
    if (data == nullptr || data->solid) {
      const uint32_t value = data != nullptr ? data->value : 0;
      if ((value != 0) == set) {
        for (std::size_t i = begin; i < end; ++i) {
          if (kinds_[i] == kUnsettled) kinds_[i] = kind;
        }
      }
    } else if (holds_whole_tile(*data, bits)) {
      const uint8_t* bytes = data->segment.data;
      switch (bits) {
        case 1:
          settle_stored<1>(bytes, row_base, columns.data(), kinds_.data(), begin, end, set, kind);
          break;
        case 8:
          settle_stored<8>(bytes, row_base, columns.data(), kinds_.data(), begin, end, set, kind);
          break;
        case 16:
          settle_stored<16>(bytes, row_base, columns.data(), kinds_.data(), begin, end, set, kind);
          break;
        default:
          settle_stored<32>(bytes, row_base, columns.data(), kinds_.data(), begin, end, set, kind);
          break;
      }
    } else {
      for (std::size_t i = begin; i < end; ++i) {
        if (kinds_[i] == kUnsettled && (read_tile_pixel(*data, row_base + (columns[i] & 255u), bits) != 0) == set) {
          kinds_[i] = kind;
        }
      }
    }
    begin = end;
  }
}

void CoverageRow::settle_rest(int8_t kind) {
  for (int8_t& settled : kinds_) {
    if (settled == kUnsettled) settled = kind;
  }
}

}  // namespace veltrin::mapping
