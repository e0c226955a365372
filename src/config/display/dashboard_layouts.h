// The rules of the dashboard layouts of the display settings: which layouts
// belong together, where a tile may stand, the home slots of the tiles that
// equipment adds, the map mode and the detail pages. Pure functions over a
// record; for display_config the caller holds display_config_mutex.
//
// Layouts 0..3 are the quad layouts (map position slot 3), 4..7 the
// six-tile layouts (map position slot 5); layout L of one group and L+4 or
// L-4 of the other are partners. 8 and 9 show a large map, 10 belongs to
// the meter test stand.
#pragma once

#include <cstdint>

#include "config/display/display_config.h"

inline constexpr uint8_t kTileDownForceControl = 14;
inline constexpr uint8_t kTileLintrel = 15;
inline constexpr uint8_t kTileLnLiquid = 26;
inline constexpr uint8_t kTileDemoControl = 35;
inline constexpr uint8_t kTileLiquidProduct1 = 38;
inline constexpr uint8_t kTileLiquidProduct2 = 39;
inline constexpr uint8_t kTileInsecticide = 42;

inline constexpr int kVelocitySlot = 14;
inline constexpr int kQuadMapSlot = 3;
inline constexpr int kSixTileMapSlot = 5;
inline constexpr int kTileLayoutCount = 8;  // layouts 0..7: the quad and six-tile layouts

bool is_quad_layout(int layout);
bool is_six_tile_layout(int layout);
// L+4 or L-4 for layouts 0..7, else -1.
int partner_layout(int layout);
// Tiles 6..13, which follow a change to the partner layout.
bool is_paired_tile(int tile);

// Every other slot of the layout holding the tile becomes Blank (unless the
// tile is Blank), then the slot gets the tile. Layout and slot must be valid.
void place_tile(DisplayConfig* config, int layout, int slot, uint8_t tile);

// The home slot of a tile that equipment adds, for the layout's column, or
// -1 (other tiles, layouts 8..10 and invalid layouts).
int tile_home_slot(int layout, int tile);

// Puts the tile at its home slot unless it already stands in the layout; a
// tile it displaces moves on to its own home slot, and so on, and one
// without a home slot drops out. The chain ends after one move per slot.
void insert_tile_at_home(DisplayConfig* config, int layout, uint8_t tile);

// insert_tile_at_home in layouts 0..7.
void insert_tile_in_tile_layouts(DisplayConfig* config, uint8_t tile);

// 3 for LargeMap in use, 2 for MediumMap, 1 for a quad or six-tile layout
// showing the map at its map position, else 0.
int dashboard_map_mode(const DisplayConfig& config);

// The detail tile of an autoscroll page 0..11, and the page of a detail
// tile; -1 for anything else.
int detail_page_tile(int page);
int tile_detail_page(int tile);

// The demo-data switch the layouts drive: on while the layout in use (or,
// for the map layouts, the tile layout used last) shows the DemoControl
// tile, otherwise the value the switch had when first asked.
class DemoDataLogging {
 public:
  // The switch's value for the record; current is its value now.
  int switch_value(const DisplayConfig& record, int current);

 private:
  bool base_known_ = false;
  int base_ = 0;
  int last_tile_layout_ = -1;
};
