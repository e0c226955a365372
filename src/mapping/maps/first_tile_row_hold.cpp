#include "mapping/maps/first_tile_row_hold.h"

#include <chrono>
#include <thread>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

constexpr std::chrono::milliseconds kStopPoll{50};

}  // namespace

void FirstTileRowHold::before_tile(TilePoint point, const std::function<bool()>& stop) {
  if (!on_ || held_) return;
  if (first_row_tiles_ == 0 || point.y == first_row_) {
    // A tile asked again at once (a uniform store that fell back) counts once.
    if (first_row_tiles_ == 0 || point.x != last_column_) ++first_row_tiles_;
    first_row_ = point.y;
    last_column_ = point.x;
    return;
  }
  held_ = true;
  debug_printf(DLOG_TS "Mapping: drawing held after the %u tiles of its first tile row until the thread stops\n",
               get_current_time_us(), first_row_tiles_);
  while (!stop()) std::this_thread::sleep_for(kStopPoll);
}

}  // namespace veltrin::mapping
