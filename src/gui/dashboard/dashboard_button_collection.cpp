/*
 * Holds the tiles in a fixed array of raw pointers: creation fills two slots, lookup lends a
 * pointer or null, and destruction deletes the objects and nulls the slots.
 */
#include "gui/dashboard/dashboard_button_collection.h"

#include <array>

#include "gui/dashboard/dashboard_button.h"
#include "gui/dashboard/dashboard_down_force.h"
#include "gui/dashboard/dashboard_ride_quality.h"

namespace Gui {

namespace {

std::array<DashboardButton*, kDashboardTileSlots> dashboard_tiles{};

}  // namespace

void DashboardButtonCollection::create_buttons() {
  dashboard_tiles[4] = new DashboardDownForce();
  dashboard_tiles[8] = new DashboardRideQuality();
}

void DashboardButtonCollection::destroy_buttons() { delete_distinct_tiles(dashboard_tiles); }

DashboardButton* DashboardButtonCollection::button(int32_t tile_id) {
  if (tile_id < 0 || tile_id >= kDashboardTileSlots) return nullptr;
  return dashboard_tiles[static_cast<std::size_t>(tile_id)];
}

void delete_distinct_tiles(std::span<DashboardButton*> slots) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    DashboardButton* tile = slots[i];
    if (tile == nullptr) continue;
    // Clears this slot and its later duplicates before the delete, so a tile in slots 63 and 76 is
    // freed once and leaves no dangling pointer.
    for (std::size_t j = i; j < slots.size(); ++j) {
      if (slots[j] == tile) slots[j] = nullptr;
    }
    delete tile;
  }
}

}  // namespace Gui
