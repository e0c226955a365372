#include "config/display/dashboard_layouts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct HomeSlots {
  uint8_t tile;
  std::array<int8_t, 4> slot_by_column;  // -1: no home slot
};

constexpr HomeSlots kHomeSlots[] = {
    {kTileLintrel, {12, 13, 12, 13}}, {kTileLnLiquid, {8, 8, 8, 8}},          {kTileDownForceControl, {10, 11, 10, 11}},
    {kTileInsecticide, {6, 6, 9, 9}}, {kTileLiquidProduct1, {-1, 10, 6, 10}}, {kTileLiquidProduct2, {-1, 12, 7, 12}},
};

constexpr uint8_t kDetailPageTiles[kAutoscrollPageCount] = {63, 64, 66, 68, 71, 65, 67, 70, 62, 72, 73, 74};

constexpr int kFirstPairedTile = 6;
constexpr int kLastPairedTile = 13;

bool holds_tile(const DashboardLayout& layout, uint8_t tile) {
  return std::find(layout.begin(), layout.end(), tile) != layout.end();
}

}  // namespace

bool is_quad_layout(int layout) { return layout >= 0 && layout < 4; }

bool is_six_tile_layout(int layout) { return layout >= 4 && layout < kTileLayoutCount; }

int partner_layout(int layout) {
  if (is_quad_layout(layout)) return layout + 4;
  if (is_six_tile_layout(layout)) return layout - 4;
  return -1;
}

bool is_paired_tile(int tile) { return tile >= kFirstPairedTile && tile <= kLastPairedTile; }

void place_tile(DisplayConfig* config, int layout, int slot, uint8_t tile) {
  DashboardLayout& tiles = config->dashboard_layouts[static_cast<std::size_t>(layout)];
  if (tile != kTileBlank) std::replace(tiles.begin(), tiles.end(), tile, kTileBlank);
  tiles[static_cast<std::size_t>(slot)] = tile;
}

int tile_home_slot(int layout, int tile) {
  if (layout < 0 || layout >= kTileLayoutCount) return -1;
  const int column = is_quad_layout(layout) ? layout : 1;
  for (const HomeSlots& home : kHomeSlots) {
    if (home.tile == tile) return home.slot_by_column[static_cast<std::size_t>(column)];
  }
  return -1;
}

void insert_tile_at_home(DisplayConfig* config, int layout, uint8_t tile) {
  if (layout < 0 || layout >= kTileLayoutCount) return;
  DashboardLayout& tiles = config->dashboard_layouts[static_cast<std::size_t>(layout)];
  for (int moves = 0; moves < kDashboardSlotCount; ++moves) {
    const int home = tile_home_slot(layout, tile);
    if (home < 0 || holds_tile(tiles, tile)) return;
    tile = std::exchange(tiles[static_cast<std::size_t>(home)], tile);
  }
}

void insert_tile_in_tile_layouts(DisplayConfig* config, uint8_t tile) {
  for (int layout = 0; layout < kTileLayoutCount; ++layout) insert_tile_at_home(config, layout, tile);
}

int dashboard_map_mode(const DisplayConfig& config) {
  const int layout = config.dashboard_layout;
  if (layout == kLayoutLargeMap) return 3;
  if (layout == kLayoutMediumMap) return 2;
  if (is_quad_layout(layout) && config.dashboard_layouts[static_cast<std::size_t>(layout)][kQuadMapSlot] == kTileMap) {
    return 1;
  }
  if (is_six_tile_layout(layout) &&
      config.dashboard_layouts[static_cast<std::size_t>(layout)][kSixTileMapSlot] == kTileMap) {
    return 1;
  }
  return 0;
}

int detail_page_tile(int page) {
  if (page < 0 || page >= kAutoscrollPageCount) return -1;
  return kDetailPageTiles[page];
}

int tile_detail_page(int tile) {
  for (int page = 0; page < kAutoscrollPageCount; ++page) {
    if (kDetailPageTiles[page] == tile) return page;
  }
  return -1;
}

int DemoDataLogging::switch_value(const DisplayConfig& record, int current) {
  if (!base_known_) {
    base_known_ = true;
    base_ = current;
  }
  const int layout = record.dashboard_layout;
  if (layout >= 0 && layout < kTileLayoutCount) last_tile_layout_ = layout;
  int shown_layout = -1;
  if (layout >= 0 && layout < kTileLayoutCount) {
    shown_layout = layout;
  } else if (layout == kLayoutMediumMap || layout == kLayoutLargeMap) {
    shown_layout = last_tile_layout_;
  }
  if (shown_layout >= 0 &&
      holds_tile(record.dashboard_layouts[static_cast<std::size_t>(shown_layout)], kTileDemoControl)) {
    return 1;
  }
  return base_;
}
