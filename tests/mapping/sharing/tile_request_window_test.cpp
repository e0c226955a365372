/*
 * Drives a tile request window through short scripts of updates and refreshes and compares, step
 * by step, the tiles it asks for through its callback. Each script runs on one fresh window of
 * radius 2, so what a step expects depends on the steps before it and their order matters. The
 * square and column helpers build the expected lists row by row, and the comparison is exact in
 * order as well as in content.
 */
#include "mapping/sharing/tile_request_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltrin::mapping {
namespace {

// The tiles of the square of radius r around (cx, cy), row by row.
std::vector<TilePoint> window_square(uint32_t cx, uint32_t cy, uint32_t r) {
  std::vector<TilePoint> tiles;
  for (uint32_t y = cy - r; y <= cy + r; ++y) {
    for (uint32_t x = cx - r; x <= cx + r; ++x) tiles.push_back(TilePoint{x, y});
  }
  return tiles;
}

std::vector<TilePoint> window_column(uint32_t x, uint32_t y_from, uint32_t y_to) {
  std::vector<TilePoint> tiles;
  for (uint32_t y = y_from; y <= y_to; ++y) tiles.push_back(TilePoint{x, y});
  return tiles;
}

struct WindowStep {
  const char* what;
  bool refresh;  // else update at centre
  TilePoint centre;
  std::vector<TilePoint> requested;
};

void run_window_steps(const std::vector<WindowStep>& steps) {
  std::vector<TilePoint> requested;
  // The callback appends to requested by reference, so the list is declared before the window and
  // outlives it.
  TileRequestWindow window([&](TilePoint tile) { requested.push_back(tile); }, 2);
  for (const WindowStep& step : steps) {
    SCOPED_TRACE(step.what);
    // Emptied per step, so that tiles asked for earlier cannot count towards this step's
    // comparison.
    requested.clear();
    if (step.refresh) {
      window.refresh();
    } else {
      window.update(step.centre);
    }
    EXPECT_EQ(requested, step.requested);
  }
}

TEST(TileRequestWindowTest, AsksOnlyForTilesTheLastSquareDidNotHold) {
  run_window_steps({
      {"first square, row by row", false, {100, 100}, window_square(100, 100, 2)},
      {"one column east: the new column only", false, {101, 100}, window_column(103, 98, 102)},
      {"same tile again", false, {101, 100}, {}},
      {"refresh: the whole square around the last centre", true, {}, window_square(101, 100, 2)},
      {"after refresh the square is known again", false, {101, 100}, {}},
      {"one row north: the new row only", false, {101, 99}, {{99, 97}, {100, 97}, {101, 97}, {102, 97}, {103, 97}}},
      {"a jump far away: the whole new square", false, {500, 700}, window_square(500, 700, 2)},
  });
}

TEST(TileRequestWindowTest, RefreshBeforeAnyUpdateAsksNothingAndTheFirstUpdateAsksAll) {
  run_window_steps({
      {"refresh of a window never set", true, {}, {}},
      {"refresh again", true, {}, {}},
      {"first update", false, {100, 100}, window_square(100, 100, 2)},
  });
}

TEST(TileRequestWindowTest, SquareWrappingBelowZeroAsksNothingAndEndsThere) {
  // With radius 2 the lower corner is 1 - 2, which in uint32_t is 4294967295 and not -1.
  run_window_steps({
      {"lower corner wraps", false, {1, 1}, {}},
      {"next square is asked whole", false, {10, 10}, window_square(10, 10, 2)},
  });
}

}  // namespace
}  // namespace veltrin::mapping
