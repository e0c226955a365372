/*
 * Patches the loaded display settings under display_config_mutex, releases it to look at the
 * current planter configuration, and takes it again only when a liquid or granular drive calls for
 * the LNLiquid tile.
 */
#include "config/upgrade/display_config_upgrade.h"

#include <mutex>

#include "config/change_set/config_ref.h"
#include "config/display/dashboard_layouts.h"
#include "config/display/display_config.h"
#include "config/drives/drive_sections.h"
#include "config/upgrade/version_order.h"

void upgrade_display_config(int major, int minor, int patch) {
  using veltrin::config::version_below;
  {
    std::lock_guard lock(display_config_mutex);
    // Must precede the loop, so that layouts just reset to the defaults get the same slot
    // corrections as loaded ones.
    if (version_below(major, minor, patch, 3, 50, 99)) display_config.dashboard_layouts = default_dashboard_layouts();
    for (int layout = 0; layout < kDashboardLayoutCount; ++layout) {
      DashboardLayout& tiles = display_config.dashboard_layouts[static_cast<std::size_t>(layout)];
      if (layout != kLayoutCalvexUltra) tiles[kVelocitySlot] = kTileVelocity;
      if (tiles[kQuadMapSlot] == kTileDuvQuad) tiles[kQuadMapSlot] = kTileMap;
    }
    if (version_below(major, minor, patch, 4, 6, 27)) display_config.end_of_pass_summary_mode = 0;
    if (version_below(major, minor, patch, 8, 51, 69)) display_config.use_new_pivot_modeling = 1;
  }
  // The scope above has ended, so the planter configuration is read without display_config_mutex
  // held.
  const veltrin::config::ConfigRef current = veltrin::config::ConfigRef::current();
  if (veltrin::config::liquid_or_granular_drive_state(current.config()) == 0) return;
  std::lock_guard lock(display_config_mutex);
  insert_tile_in_tile_layouts(&display_config, kTileLnLiquid);
}
