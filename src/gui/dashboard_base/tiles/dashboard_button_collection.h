// The table of dashboard tiles, one slot per tile id 0..85, built once
// before any screen and torn down after the screens (slots 76, 77 and 78
// hold the objects of 63, 73 and 74), and the collection that puts the
// tiles a layout names into its cells on a screen, paints them with their
// frames and routes touches to them. The dashboard's collection is one
// process-wide object; the layout screens own others. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <span>

#include "gui/dashboard_base/tiles/dashboard_cells.h"
#include "gui/gui_data/gui_data_subscriber.h"
#include "gui/window/window_manager.h"

struct DisplayConfig;
typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventButton GdkEventButton;
typedef struct _GdkEventMotion GdkEventMotion;

namespace Gui {

class DashboardButton;

inline constexpr int kDashboardTileSlots = 86;

// A tile factory entry: the slot and the function that builds its tile.
struct DashboardTileBuilder {
  int32_t slot;
  DashboardButton* (*build)();
};

// Every tile that the program builds, in no particular order
// (dashboard_tile_factory.cpp).
std::span<const DashboardTileBuilder> dashboard_tile_builders();

// The system modes the dashboard tells apart.
inline constexpr int kReplayMode = 1;
inline constexpr int kSidedressMode = 2;
inline constexpr int kTestStandMode = 4;

// Tile ids the dashboard reads directly.
inline constexpr int32_t kMapTileId = 61;
inline constexpr int32_t kPopulationChartTileId = 63;
inline constexpr int32_t kLiveSeedStripId = 72;
inline constexpr int32_t kTestStandLiveSeedStripId = 81;

// The windows of the level-2 detail screens the tiles open.
inline constexpr int32_t kReplayStatusWindow = 6;
inline constexpr int32_t kDownForceControlWindow = 76;
inline constexpr int32_t kRecordBoundaryWindow = 81;
inline constexpr int32_t kSimulatedHeadlandsWindow = 82;
inline constexpr int32_t kLintrelLiquidControlWindow = 108;
inline constexpr int32_t kLevel2KalvornWindow = 158;
inline constexpr int32_t kLevel2NimbrelWindow = 159;
inline constexpr int32_t kLevel2PopulationWindow = 160;
inline constexpr int32_t kLevel2SingulationWindow = 161;
inline constexpr int32_t kLevel2RideQualityWindow = 162;
inline constexpr int32_t kLevel2SriWindow = 163;
inline constexpr int32_t kLevel2PlacementWindow = 164;
inline constexpr int32_t kLevel2VacuumWindow = 165;
inline constexpr int32_t kLevel2EconomicLossWindow = 166;
inline constexpr int32_t kLevel2KDoseMeridoxProduct1Window = 167;
inline constexpr int32_t kLevel2KDoseMeridoxProduct2Window = 168;

// The windows whose collections show a part of a layout as a preview.
inline constexpr int32_t kDashboardButtonsWindow = 72;
inline constexpr int32_t kDashboardLeftButtonsWindow = 73;
inline constexpr int32_t kDashboardMapButtonsWindow = 74;

class DashboardButtonCollection : public GuiDataSubscriber {
 public:
  DashboardButtonCollection() = default;
  DashboardButtonCollection(const DashboardButtonCollection&) = delete;
  DashboardButtonCollection& operator=(const DashboardButtonCollection&) = delete;

  // Builds every tile of the factory (dashboard_tile_factory.cpp) into its
  // slots, once; a second call does nothing.
  static void create_buttons();
  // The same from the given builders, in the table's order.
  static void create_buttons(std::span<const DashboardTileBuilder> builders);
  // Deletes every distinct tile once and empties the table.
  static void destroy_buttons();
  // The tile of a slot, or null (outside 0..85, an empty slot, or before
  // create_buttons).
  static DashboardButton* button(int32_t tile_id);

  // Nothing.
  void on_gui_data_changed(GuiData data) override;

  // Places the tiles: window (kept when -1) and parent (kept when null) are
  // stored, the layout is the display settings' (10 when the stored window
  // is 1 in system mode 4), window and strip tile go to the model's set_window. With
  // strip_only only slot 16 is emptied and re-placed, else every slot; a
  // slot takes the strip tile (slot 16) or the layout's tile as the window
  // allows (72: slots 6..13, 73: 0..5, 74: 6, 8, 10). Each tile is placed
  // in the cell's class and tile rect, moved as draw moves it in the
  // layout screens' previews, then update(data, true). A full
  // placement without the map tile hides it. Null data
  // means the process-wide model, null settings its display settings.
  void place_for_window(int32_t window, GtkWidget* parent, int32_t strip_tile, GuiData data,
                        const DisplayConfig* settings, bool strip_only, int origin_x, int origin_y);
  // Every placed tile with a cell of positive size: draw_framed, then its
  // frame with the status it returned, solid while the tile is enabled.
  void draw(cairo_t* cr);
  // The tile whose cell holds the point (bounds included, slots in order);
  // 1 when one took it, else 0.
  int press(GtkWidget* widget, GdkEventButton* event);
  int motion(GtkWidget* widget, GdkEventMotion* event);
  // The release routing: the slot under the point to `slot` (when given);
  // the layout screens' touches end there, else the tile's release runs.
  // 1 when a slot holds the point.
  int hit_test(GtkWidget* widget, GdkEventButton* event, int* slot);

  // Empties every slot, leaving the tiles alone (when they are torn down).
  void clear() { placed_.fill(nullptr); }
  // Back to the state of construction.
  void reset();
  // The tile placed in a slot, or null.
  DashboardButton* placed_tile(int slot) const;
  int32_t window() const { return window_; }
  int layout() const { return layout_; }

 private:
  // The slot whose cell holds the point in dashboard coordinates, or -1.
  int slot_at(double x, double y) const;
  void detach_slot(int slot);

  std::array<DashboardButton*, kDashboardSlots> placed_{};
  int32_t window_ = 0;
  GtkWidget* parent_ = nullptr;
  int layout_ = 3;
  int origin_x_ = 0;
  int origin_y_ = 0;
};

// The layout a window shows: the test stand's (10) in window 1 in system
// mode 4, else the settings' (0 when out of range).
int layout_for_window(int32_t window, GuiData data, const DisplayConfig& settings);

// The dashboard screen's collection.
DashboardButtonCollection& dashboard_collection();

// Deletes each distinct tile of the slots once and clears every slot.
void delete_distinct_tiles(std::span<DashboardButton*> slots);

}  // namespace Gui
