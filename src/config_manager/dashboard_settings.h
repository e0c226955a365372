// The operator's and the system's changes to the dashboard layouts of the
// display settings, each under display_config_mutex and saved (or handed
// on) after it is released; and the demo-data switch the layouts drive.
// Any thread but the manager's.
#pragma once

#include <cstdint>

struct DisplayConfig;

namespace ThreadComm {

// Puts the tile into the slot of the layout, with its copies into the
// partner layout (tiles 6..13) or the other layouts of the group. Refused:
// layout above 10, slot above 16, tile above 85, Velocity anywhere but slot
// 14 or anything else there. save_now: the save's result; otherwise the
// settings are handed on unsaved and the result is true.
bool set_dashboard_tile(int layout, int slot, int tile, bool save_now);

// Chooses the layout in use (0..10); the layout without map remembers the
// one before MediumMap. Saves or hands on as set_dashboard_tile.
bool set_dashboard_layout(int layout, bool save_now);

// Sets parts of layouts back to their defaults and saves: MediumMap's
// buttons (slots 6..14) with buttons; for layouts 0..7 the whole layout
// with both flags, the left slots 0..5 of its group with left alone, the
// buttons of it and its partner with buttons alone. False for layouts 9 and
// above and for layouts 0..7 without a flag.
bool restore_dashboard_tiles(int layout, bool left, bool buttons);

// All layouts back to their defaults, saved with the enclosing save scope.
bool restore_all_dashboard_layouts();

// The tile at its home slot of layouts 0..7; saves when save is set.
bool add_tile_to_layouts(uint8_t tile, bool save);
bool add_insecticide_tile();
bool add_lintrel_tile();
bool add_down_force_control_tile();
bool add_lnliquid_tile(bool save);
// LiquidProduct1 for product 0, LiquidProduct2 for product 1; false for others.
bool add_liquid_product_tile(int product);

// dashboard_map_mode of display_config, under its mutex.
int current_dashboard_map_mode();

// Sets the option log_demo_data from the record's layouts: on while the
// layout in use shows DemoControl, else the value it had at the first call.
void update_demo_data_logging(const DisplayConfig& record);

}  // namespace ThreadComm
