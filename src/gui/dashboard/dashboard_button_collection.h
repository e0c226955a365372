// The table of dashboard tiles, one slot per tile id, built once before any
// screen and torn down after the screens. One tile object may stand in more
// than one slot. GTK thread only.
#pragma once

#include <cstdint>
#include <span>

namespace Gui {

class DashboardButton;

inline constexpr int kDashboardTileSlots = 86;

class DashboardButtonCollection {
 public:
  // Builds every tile into its slots.
  static void create_buttons();
  // Deletes every distinct tile once and empties the table.
  static void destroy_buttons();
  // The tile of a slot, or null (outside 0..85, or before create_buttons).
  static DashboardButton* button(int32_t tile_id);
};

// Deletes each distinct tile of the slots once and clears every slot.
void delete_distinct_tiles(std::span<DashboardButton*> slots);

}  // namespace Gui
