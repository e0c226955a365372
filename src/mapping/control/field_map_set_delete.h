// The decision a scheduled coverage delete takes at the first usable fix.
#pragma once

#include "geo/map_point.h"

namespace veltrin::mapping {

class TileMap;

enum class ScheduledDelete {
  kNothingToDelete,  // no planted map, or it holds no tile
  kAutoReset,        // the coverage lies within a mile: delete it
  kTooFar,           // the coverage lies farther away: stop mapping
};

inline constexpr double kAutoResetReachFt = 5280.0;

// Decides for the planted map (null: none) and the fix at position (zoom
// 23); logs what it checked.
ScheduledDelete decide_scheduled_delete(TileMap* planted, MapPoint position);

}  // namespace veltrin::mapping
