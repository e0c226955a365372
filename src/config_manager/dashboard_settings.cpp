/*
 * Edits the dashboard layouts held in the shared display_config, carrying a placed tile over to
 * the layouts that go with it and taking restored slots from display_config_defaults. The
 * functions that change layouts first create a ConfigSaver, then check their arguments and edit
 * under display_config_mutex. Where they save or post the settings themselves, the lock's inner
 * block has ended by then. The demo-data switch works on a record passed to it and has a mutex of
 * its own.
 */
#include "config_manager/dashboard_settings.h"

#include <algorithm>
#include <mutex>

#include "config/display/dashboard_layouts.h"
#include "config/display/display_config.h"
#include "config_manager/config_data.h"
#include "config_manager/config_saver.h"
#include "options/options.h"

namespace ThreadComm {
namespace {

constexpr int kMaxTile = kTileIdCount - 1;
constexpr int kFirstButtonSlot = 6;
constexpr int kLastButtonSlot = 14;
constexpr int kLastLeftSlot = 5;

// Call this after display_config_mutex is released. Without save_now the true result says only
// that the settings were posted, not that they were stored.
bool save_or_hand_on(ConfigSaver& saver, bool save_now) {
  if (save_now) return saver.save();
  post_display_config();
  return true;
}

// Both slot bounds are inclusive, hence the + 1 for the end iterator: slots 6 to 14 copy nine
// tiles. The indexes are not checked here, so callers must pass a valid layout.
void restore_slots(DisplayConfig* config, int layout, int first_slot, int last_slot) {
  const DashboardLayout& defaults = display_config_defaults.dashboard_layouts[static_cast<std::size_t>(layout)];
  DashboardLayout& tiles = config->dashboard_layouts[static_cast<std::size_t>(layout)];
  std::copy(defaults.begin() + first_slot, defaults.begin() + last_slot + 1, tiles.begin() + first_slot);
}

// Comparing the two tests for equality accepts Velocity in its own slot and other tiles in other
// slots, and refuses both mixed cases.
bool tile_fits_slot(int slot, int tile) { return (slot == kVelocitySlot) == (tile == kTileVelocity); }

void place_with_copies(DisplayConfig* config, int layout, int slot, uint8_t tile) {
  place_tile(config, layout, slot, tile);
  // A paired tile goes to the partner layout alone and returns before the group copy; a negative
  // partner means there is none.
  if (is_paired_tile(tile)) {
    const int partner = partner_layout(layout);
    if (partner >= 0) place_tile(config, partner, slot, tile);
    return;
  }
  if (is_quad_layout(layout) || is_six_tile_layout(layout)) {
    // The group is layouts 0 to 3 for a quad layout and 4 to 7 for a six-tile one. A tile placed
    // in layout 5 is thus copied to 4, 6 and 7.
    const int first = is_quad_layout(layout) ? 0 : 4;
    for (int other = first; other < first + 4; ++other) {
      if (other != layout) place_tile(config, other, slot, tile);
    }
  }
  if (is_quad_layout(layout) && slot == kQuadMapSlot && tile != kTileMap) config->quad_non_map_button = tile;
}

}  // namespace

bool set_dashboard_tile(int layout, int slot, int tile, bool save_now) {
  ConfigSaver saver;
  // The range is checked while tile is still an int. After the cast to uint8_t, 256 would have
  // become 0 and passed.
  if (layout < 0 || layout >= kDashboardLayoutCount || slot < 0 || slot >= kDashboardSlotCount || tile < 0 ||
      tile > kMaxTile || !tile_fits_slot(slot, tile)) {
    return false;
  }
  {
    std::lock_guard lock(display_config_mutex);
    place_with_copies(&display_config, layout, slot, static_cast<uint8_t>(tile));
  }
  return save_or_hand_on(saver, save_now);
}

bool set_dashboard_layout(int layout, bool save_now) {
  ConfigSaver saver;
  if (layout < 0 || layout >= kDashboardLayoutCount) return false;
  {
    std::lock_guard lock(display_config_mutex);
    // Must be worked out before dashboard_layout is overwritten. Going from layout 3 to MediumMap
    // remembers 3; choosing MediumMap again gives -1, which leaves that 3 in place; choosing
    // layout 5 remembers 5 itself.
    int remembered = layout;
    if (layout == kLayoutMediumMap)
      remembered = display_config.dashboard_layout == kLayoutMediumMap ? -1 : display_config.dashboard_layout;
    display_config.dashboard_layout = static_cast<int8_t>(layout);
    if (remembered >= 0) display_config.dashboard_layout_without_map = static_cast<int8_t>(remembered);
  }
  return save_or_hand_on(saver, save_now);
}

bool restore_dashboard_tiles(int layout, bool left, bool buttons) {
  ConfigSaver saver;
  {
    std::lock_guard lock(display_config_mutex);
    // MediumMap is handled ahead of the range test, which admits only the tile layouts. The left
    // flag has no effect on it, and without buttons nothing is changed, though the save still
    // runs.
    if (layout == kLayoutMediumMap) {
      if (buttons) restore_slots(&display_config, layout, kFirstButtonSlot, kLastButtonSlot);
    } else if (layout < 0 || layout >= kTileLayoutCount || (!left && !buttons)) {
      return false;
    } else if (left && buttons) {
      restore_slots(&display_config, layout, 0, kDashboardSlotCount - 1);
    } else if (left) {
      // The left slots are restored in all four layouts of the group, so layout 6 resets slots 0
      // to 5 of layouts 4 to 7.
      const int first = is_quad_layout(layout) ? 0 : 4;
      for (int member = first; member < first + 4; ++member) restore_slots(&display_config, member, 0, kLastLeftSlot);
    } else {
      restore_slots(&display_config, layout, kFirstButtonSlot, kLastButtonSlot);
      restore_slots(&display_config, partner_layout(layout), kFirstButtonSlot, kLastButtonSlot);
    }
  }
  return saver.save();
}

bool restore_all_dashboard_layouts() {
  // Declared before the lock and so destroyed after it: the mutex is already free when the saver
  // goes out of scope.
  ConfigSaver saver;
  std::lock_guard lock(display_config_mutex);
  display_config.dashboard_layouts = display_config_defaults.dashboard_layouts;
  return true;
}

bool add_tile_to_layouts(uint8_t tile, bool save) {
  ConfigSaver saver;
  {
    std::lock_guard lock(display_config_mutex);
    insert_tile_in_tile_layouts(&display_config, tile);
  }
  return save ? saver.save() : true;
}

bool add_insecticide_tile() { return add_tile_to_layouts(kTileInsecticide, true); }

bool add_lintrel_tile() { return add_tile_to_layouts(kTileLintrel, true); }

bool add_down_force_control_tile() { return add_tile_to_layouts(kTileDownForceControl, true); }

bool add_lnliquid_tile(bool save) { return add_tile_to_layouts(kTileLnLiquid, save); }

bool add_liquid_product_tile(int product) {
  if (product == 0) return add_tile_to_layouts(kTileLiquidProduct1, true);
  if (product == 1) return add_tile_to_layouts(kTileLiquidProduct2, true);
  return false;
}

int current_dashboard_map_mode() {
  std::lock_guard lock(display_config_mutex);
  return dashboard_map_mode(display_config);
}

void update_demo_data_logging(const DisplayConfig& record) {
  // The static logging object carries its state from one call to the next. The mutex covers both
  // it and the reading and setting of the option, so two callers cannot interleave.
  static std::mutex mutex;
  static DemoDataLogging logging;
  std::lock_guard lock(mutex);
  opt::log_demo_data = logging.switch_value(record, opt::log_demo_data);
}

}  // namespace ThreadComm
