// The tile table, and placing, painting and touching a layout's tiles.
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <array>

#include "config/display/display_config.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_frame.h"

namespace Gui {

namespace {

// The order in which the table is built; the shared slots follow their
// objects.
constexpr std::array<int8_t, 83> kBuildOrder = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 46, 16, 17, 21, 22, 20, 19, 48, 49, 18, 50, 51, 52,
    53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 73, 74, 65, 66, 67, 68, 69, 70, 71, 72, 75, 79, 80, 81, 82, 83,
    25, 26, 27, 28, 29, 24, 84, 30, 31, 47, 85, 32, 33, 34, 35, 23, 36, 37, 42, 13, 38, 39, 40, 41, 43, 44, 45};

struct SharedSlot {
  int slot;
  int object_slot;
};
// The build order leaves out 76, 77 and 78, so its 83 entries and these three pairs together cover
// the 86 slots.
constexpr std::array<SharedSlot, 3> kSharedSlots = {{{76, 63}, {77, 73}, {78, 74}}};

struct TileTable {
  std::array<DashboardButton*, kDashboardTileSlots> tiles{};
  bool initialised = false;
};

// The static members of DashboardButtonCollection all work on this one table, which is constructed
// on the first call with null slots.
TileTable& tile_table() {
  static TileTable table;
  return table;
}

// Searches the builders in turn, and the first one with the slot wins. A slot without a builder
// stays null in the table, and place_for_window then skips the tile id.
DashboardButton* build_tile(std::span<const DashboardTileBuilder> builders, int slot) {
  for (const DashboardTileBuilder& builder : builders) {
    if (builder.slot == slot) return builder.build();
  }
  return nullptr;
}

// How far a window draws its tiles from their dashboard cells: the grid
// and map-view previews start at the grid's left edge (392).
Point window_offset(int32_t window, int origin_x, int origin_y) {
  // The two grid previews subtract the grid's left edge so that a cell at x 392 lands on the
  // origin: with origin_x 10 the offset is -382, and 392 becomes 10. Windows other than the three
  // previews ignore the origin and draw at dashboard coordinates.
  constexpr int kGridLeft = 392;
  if (window == kDashboardButtonsWindow || window == kDashboardMapButtonsWindow) {
    return {origin_x - kGridLeft, origin_y};
  }
  if (window == kDashboardLeftButtonsWindow) return {origin_x, origin_y};
  return {0, 0};
}

// Which slots of a layout a window shows.
bool window_takes_slot(int32_t window, int slot) {
  switch (window) {
    case kDashboardButtonsWindow:
      return slot >= 6 && slot <= 13;
    case kDashboardLeftButtonsWindow:
      return slot <= 5;
    case kDashboardMapButtonsWindow:
      // These are the slots in which medium_map_layout puts its tall cells beside the map.
      return slot == 6 || slot == 8 || slot == 10;
    default:
      return true;
  }
}

bool in_rect(const Rect& rect, double x, double y) {
  return x >= rect.x && x <= rect.x + rect.w && y >= rect.y && y <= rect.y + rect.h;
}

}  // namespace

void DashboardButtonCollection::create_buttons() { create_buttons(dashboard_tile_builders()); }

void DashboardButtonCollection::create_buttons(std::span<const DashboardTileBuilder> builders) {
  TileTable& table = tile_table();
  // The first set of builders stays in force: later calls, even with other builders, change
  // nothing until destroy_buttons resets the flag.
  if (table.initialised) return;
  table.tiles.fill(nullptr);
  for (const int8_t slot : kBuildOrder) table.tiles[static_cast<std::size_t>(slot)] = build_tile(builders, slot);
  // Has to follow the build loop, because it copies pointers that the loop has just stored. Both
  // slots then point to one object, which is why teardown must delete distinct tiles only.
  for (const SharedSlot& shared : kSharedSlots) {
    table.tiles[static_cast<std::size_t>(shared.slot)] = table.tiles[static_cast<std::size_t>(shared.object_slot)];
  }
  table.initialised = true;
}

void DashboardButtonCollection::destroy_buttons() {
  TileTable& table = tile_table();
  // The dashboard's collection holds raw pointers into the table, so it forgets them before the
  // tiles are deleted. Only that collection is cleared here; any other collection must drop its
  // own pointers.
  dashboard_collection().clear();
  delete_distinct_tiles(table.tiles);
  table.initialised = false;
}

DashboardButton* DashboardButtonCollection::button(int32_t tile_id) {
  // place_for_window relies on this check: it passes -1 for a slot that is to get no tile.
  if (tile_id < 0 || tile_id >= kDashboardTileSlots) return nullptr;
  return tile_table().tiles[static_cast<std::size_t>(tile_id)];
}

void DashboardButtonCollection::on_gui_data_changed(GuiData) {}

void DashboardButtonCollection::reset() {
  // Forgets the tiles without calling unplace on them, unlike detach_slot, so it can run after the
  // tiles are gone.
  clear();
  window_ = 0;
  parent_ = nullptr;
  layout_ = 3;
  origin_x_ = 0;
  origin_y_ = 0;
}

void DashboardButtonCollection::detach_slot(int slot) {
  // A reference into placed_, so that the assignment below empties the slot itself. The slot must
  // be within 0..16; it is not checked here.
  DashboardButton*& tile = placed_[static_cast<std::size_t>(slot)];
  if (tile != nullptr) tile->unplace();
  tile = nullptr;
}

void DashboardButtonCollection::place_for_window(int32_t window, GtkWidget* parent, int32_t strip_tile, GuiData data,
                                                 const DisplayConfig* settings, bool strip_only, int origin_x,
                                                 int origin_y) {
  if (!data) data = gui_data();
  if (window >= 0) window_ = window;
  if (parent != nullptr) parent_ = parent;
  if (settings == nullptr && data) settings = &data->display_config();
  // Lives until the end of the function because settings may point to it; it supplies default
  // settings when neither the caller nor a model has any.
  const DisplayConfig fallback;
  if (settings == nullptr) settings = &fallback;
  // Computed after window_ is updated, since the layout depends on the window. The result is
  // stored because draw and slot_at look up their cells by it later.
  layout_ = layout_for_window(window_, data, *settings);
  origin_x_ = origin_x;
  origin_y_ = origin_y;
  if (data) data->set_window(window, strip_tile);
  DashboardButton* const map = button(kMapTileId);
  if (strip_only) {
    detach_slot(kBottomStripSlot);
  } else {
    // Empties all slots before the first tile is placed. If each slot were emptied just before its
    // own refill, a tile moving from slot 5 to slot 3 would be placed in 3 and then unplaced again
    // when slot 5 was reached.
    for (int slot = 0; slot < kDashboardSlots; ++slot) detach_slot(slot);
  }
  const DashboardLayout& row = settings->dashboard_layouts[static_cast<std::size_t>(layout_)];
  // A tile lays itself out where it is drawn.
  const Point offset = window_offset(window_, origin_x_, origin_y_);
  for (int slot = 0; slot < kDashboardSlots; ++slot) {
    // Stays -1 for a slot that the window does not show, or that strip_only leaves out; button(-1)
    // is null and the loop moves on. With strip_only the slots 0..15 therefore keep the tiles they
    // had.
    int32_t tile_id = -1;
    if (slot == kBottomStripSlot) {
      tile_id = strip_tile;
    } else if (!strip_only && window_takes_slot(window_, slot)) {
      tile_id = row[static_cast<std::size_t>(slot)];
    }
    DashboardButton* tile = button(tile_id);
    if (tile == nullptr) continue;
    const DashboardCell cell = dashboard_cell(layout_, slot);
    Rect rect = tile_rect_of_cell(cell.rect);
    rect.x += offset.x;
    rect.y += offset.y;
    tile->place(window_, parent_, data, cell.size_class, rect);
    tile->update(data, true);
    placed_[static_cast<std::size_t>(slot)] = tile;
  }
  // A full placement without the map stops its images.
  if (!strip_only && map != nullptr && std::ranges::find(placed_, map) == placed_.end()) map->hide();
}

void DashboardButtonCollection::draw(cairo_t* cr) {
  // The same offset as in place_for_window, so the inner rect painted here equals the one the tile
  // was placed with, as long as window and origin are unchanged.
  const Point offset = window_offset(window_, origin_x_, origin_y_);
  for (int slot = 0; slot < kDashboardSlots; ++slot) {
    DashboardButton* tile = placed_[static_cast<std::size_t>(slot)];
    const DashboardCell cell = dashboard_cell(layout_, slot);
    if (tile == nullptr || cell.rect.empty()) continue;
    Rect outer = frame_rect_of_cell(cell.rect);
    Rect inner = tile_rect_of_cell(cell.rect);
    outer.x += offset.x;
    outer.y += offset.y;
    inner.x += offset.x;
    inner.y += offset.y;
    const int status = tile->draw_framed(window_, cell.size_class, inner, cr);
    draw_tile_frame(cr, outer, inner, status, tile->enabled(), -1);
  }
}

int DashboardButtonCollection::slot_at(double x, double y) const {
  // Neighbouring cells share their edge, and the lower slot wins it: in layout 0 the point (392,
  // 50) lies in slot 1 (196..392) and in slot 6 (392..558), and 1 is returned. Empty slots are
  // skipped, so a result of 0 or more guarantees a placed tile, which the callers dereference
  // unchecked.
  for (int slot = 0; slot < kDashboardSlots; ++slot) {
    const DashboardCell cell = dashboard_cell(layout_, slot);
    if (placed_[static_cast<std::size_t>(slot)] == nullptr || cell.rect.empty()) continue;
    if (in_rect(cell.rect, x, y)) return slot;
  }
  return -1;
}

int DashboardButtonCollection::press(GtkWidget* widget, GdkEventButton* event) {
  const int slot = slot_at(event->x, event->y);
  if (slot < 0) return 0;
  placed_[static_cast<std::size_t>(slot)]->dispatch_press(widget, event);
  return 1;
}

int DashboardButtonCollection::motion(GtkWidget* widget, GdkEventMotion* event) {
  const int slot = slot_at(event->x, event->y);
  if (slot < 0) return 0;
  placed_[static_cast<std::size_t>(slot)]->dispatch_motion(widget, event);
  return 1;
}

int DashboardButtonCollection::hit_test(GtkWidget* widget, GdkEventButton* event, int* slot_out) {
  const bool preview = window_ == kDashboardButtonsWindow || window_ == kDashboardLeftButtonsWindow ||
                       window_ == kDashboardMapButtonsWindow;
  const Point offset = window_offset(window_, origin_x_, origin_y_);
  // Undoes the shift that draw applies. In window 72 with origin 0 the offset is -392, so a touch
  // at (10, 50) becomes (402, 50), inside the cell of slot 6 in layout 0. On a miss slot_out is
  // left untouched.
  const int slot = slot_at(event->x - offset.x, event->y - offset.y);
  if (slot < 0) return 0;
  if (slot_out != nullptr) *slot_out = slot;
  if (!preview) placed_[static_cast<std::size_t>(slot)]->dispatch_release(widget, event);
  return 1;
}

DashboardButton* DashboardButtonCollection::placed_tile(int slot) const {
  if (slot < 0 || slot >= kDashboardSlots) return nullptr;
  return placed_[static_cast<std::size_t>(slot)];
}

int layout_for_window(int32_t window, GuiData data, const DisplayConfig& settings) {
  if (data && window == kTestStandDashboardWindow && data->live().system_info.system_mode == kTestStandMode) {
    return kLayoutCalvexUltra;
  }
  const int layout = settings.dashboard_layout;
  // Limits the stored setting to 0..10, so that the result can index the layout tables; a setting
  // of 11 or -1 gives 0.
  return layout >= 0 && layout < kDashboardLayouts ? layout : 0;
}

DashboardButtonCollection& dashboard_collection() {
  static DashboardButtonCollection collection;
  return collection;
}

void delete_distinct_tiles(std::span<DashboardButton*> slots) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    DashboardButton* tile = slots[i];
    if (tile == nullptr) continue;
    // Clears all copies of the pointer before the delete, so that no later pass meets a deleted
    // tile. For slots A, B, A the first pass nulls both A entries and deletes A once, the second
    // deletes B, and the third finds null.
    for (std::size_t j = i; j < slots.size(); ++j) {
      if (slots[j] == tile) slots[j] = nullptr;
    }
    delete tile;
  }
}

}  // namespace Gui
