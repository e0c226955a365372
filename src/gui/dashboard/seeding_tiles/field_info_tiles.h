// The small tiles of field and machine information in the right-hand
// column (size classes 1 and 2): the weight management state (46), a
// shortcut to the notes (16), the date and time (17), the acre counters A
// (21), B (22) and field (20) and their combination (19), and the quick
// start of the seed drives (18). Each opens its detail screen when
// released; the quick start tile starts or cancels a quick start instead.
// The speed tile is in dashboard_velocity.h. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/dashboard/tile_base/boxed_tile.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/widgets/text_box.h"
#include "i18n/text_arg.h"
#include "platform/clock_source.h"

namespace Gui {

inline constexpr uint32_t kMemoTileId = 16;
inline constexpr uint32_t kDateTimeTileId = 17;
inline constexpr uint32_t kQuickStartTileId = 18;
inline constexpr uint32_t kCombinedAcresTileId = 19;
inline constexpr uint32_t kFieldAcresTileId = 20;
inline constexpr uint32_t kAcresATileId = 21;
inline constexpr uint32_t kAcresBTileId = 22;
inline constexpr uint32_t kWeightMgmtTileId = 46;

class DashboardWeightMgmt : public BoxedTile<3> {
 public:
  DashboardWeightMgmt();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // Opens the weight management control while it is available.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  bool available() const { return available_; }

 private:
  bool available_ = true;
};

class DashboardMemo : public DashboardButton {
 public:
  DashboardMemo();

  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  TextBox& box() { return box_; }

 private:
  TextBox box_;
};

// The wall clock of `clock`, broken down in local time; on the meter test
// stand with a previous run selected, that run's time.
class DashboardDateTime : public BoxedTile<3> {
 public:
  explicit DashboardDateTime(ClockSource& clock = system_clock_source());

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  ClockSource& clock_;
};

// One acre counter: A (21), B (22) or the field's (20).
class DashboardAcres : public BoxedTile<3> {
 public:
  explicit DashboardAcres(uint32_t tile_id);

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  TextArg line_text_;
  TextArg imperial_title_;
  TextArg metric_title_;
};

class DashboardCombinedAcres : public BoxedTile<7> {
 public:
  DashboardCombinedAcres();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
};

// The low speed start of other drives, or the quick start of the electric
// drives (kRotor, or kPrism Select for kSort and wPrism), with its
// countdown on the program clock of `clock`.
class DashboardQuickStart : public BoxedTile<9> {
 public:
  static constexpr int kCountdownBox = 8;

  explicit DashboardQuickStart(ClockSource& clock = system_clock_source());

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // Cancels a running or counting quick start of electric drives, begins
  // one when nothing runs; nothing during a low speed start.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  void show_boxes();

  ClockSource& clock_;
  bool electric_ = false;
  bool select_ = false;
  bool active_ = false;
  bool counting_ = false;
  bool first_update_ = true;
};

}  // namespace Gui
