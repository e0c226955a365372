// The eleven tiles of the seed-meter test stand's run screen (tiles 50 to
// 60): the figures of the current or selected test run from the test-stand
// blocks of the GUI data model, the run log, and the start/stop button.
// The setting tiles open the test-stand screens and refuse with a popup
// while a previous run is selected. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/dashboard/tile_base/boxed_tile.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "platform/clock_source.h"

struct CalvexUltraTestRecord;

namespace Gui {

struct TileTextBoxLayout;
struct TileTextBoxFormat;

// The change bits the tiles subscribe to: the display units (word 0), the
// meter and statistics blocks (word 2).
inline constexpr uint32_t kCxUnitsBit = 0x1000;
inline constexpr uint32_t kCxMeterBlockBit = 0x2;
inline constexpr uint32_t kCxStatisticsBit = 0x4;

// The test-stand screens the tiles open.
inline constexpr int32_t kCalvexUltraLogWindow = 12;
inline constexpr int32_t kConfigCalvexUltraWindow = 59;
inline constexpr int32_t kConfigCalvexUltraEditWindow = 60;

// The spacing-figure kind of the test-stand settings (0 seed release index,
// 1 coefficient of precision, 2 good spacing), 0 for any other value.
int cx_spacing_kind(GuiData data);
// One spacing figure of the two seed sensors; below 0: none.
struct GuiCxSpacingFigure {
  float middle;
  float bottom;
  bool operator==(const GuiCxSpacingFigure&) const = default;
};

// The statistics block's figure of a kind.
GuiCxSpacingFigure cx_spacing_figure(const CalvexUltraTestRecord& record, int kind);

// A test-stand tile with `kBoxes` boxes from its tables, subscribed with
// its masks of change words 0 and 2.
template <int kBoxes>
class CalvexUltraBoxTile : public BoxedTile<kBoxes> {
 public:
  void subscribe(GuiData data, int32_t window) override;

 protected:
  CalvexUltraBoxTile(uint32_t tile_id, TileTextBoxFormat* rows, TileTextBoxLayout* layouts, uint32_t mask0,
                     uint32_t mask2)
      : BoxedTile<kBoxes>(tile_id), mask0_(mask0), mask2_(mask2) {
    this->set_text_boxes(rows, layouts, this->boxes_, kBoxes);
  }

 private:
  uint32_t mask0_;
  uint32_t mask2_;
};

class DashboardCalvexUltraPopulation : public CalvexUltraBoxTile<7> {
 public:
  DashboardCalvexUltraPopulation();
  void update(GuiData data, bool force) override;
  // The population setpoint's screen, or a popup while the log is browsed.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  bool log_view_ = false;
};

class DashboardCalvexUltraSingulation : public CalvexUltraBoxTile<8> {
 public:
  DashboardCalvexUltraSingulation();
  void update(GuiData data, bool force) override;
};

// The spacing figure of the settings' kind for both sensors.
class DashboardCalvexUltraSRI : public CalvexUltraBoxTile<5> {
 public:
  DashboardCalvexUltraSRI();
  void update(GuiData data, bool force) override;
};

class DashboardCalvexUltraVacuum : public CalvexUltraBoxTile<5> {
 public:
  // Where the five boxes go in a 184 x 84 tile (size class 4) and the
  // labels of boxes 0 and 2.
  static std::array<TileTextBoxLayout, 5> text_box_layouts;

  DashboardCalvexUltraVacuum();
  // Yellow while the vacuum alert is on.
  void update(GuiData data, bool force) override;
  // The vacuum (or the manual blower output) setting, or a popup while a
  // previous run is selected.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  bool previous_run_ = false;
  int pressure_selector_ = 0;
};

class DashboardCalvexUltraCustomerInfo : public CalvexUltraBoxTile<4> {
 public:
  DashboardCalvexUltraCustomerInfo();
  void update(GuiData data, bool force) override;
  // The edit screen while the log is browsed, else the settings.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  bool log_view_ = false;
};

class DashboardCalvexUltraMeterInfo : public CalvexUltraBoxTile<7> {
 public:
  DashboardCalvexUltraMeterInfo();
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  bool log_view_ = false;
};

class DashboardCalvexUltraSeedInfo : public CalvexUltraBoxTile<4> {
 public:
  DashboardCalvexUltraSeedInfo();
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  bool log_view_ = false;
};

// The meter speed with, for 2 s after the target changed, the target;
// otherwise the torque. Paced on `clock`.
class DashboardCalvexUltraSpeed : public CalvexUltraBoxTile<5> {
 public:
  static constexpr int64_t kTargetShownUs = 2'000'000;

  explicit DashboardCalvexUltraSpeed(ClockSource& clock = system_clock_source());
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  ClockSource& clock_;
  bool previous_run_ = false;
  float target_speed_ = 0.0f;
  int64_t target_changed_us_ = -kTargetShownUs;  // never changed
};

// Start, stop or leave the log; when a test stops, the strip shows the
// result tile of the settings.
class DashboardCalvexUltraTestControl : public CalvexUltraBoxTile<1> {
 public:
  DashboardCalvexUltraTestControl();
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  bool running_ = false;
  bool log_view_ = false;
};

// The stability, current and duty cycle of the drive under test.
class DashboardCalvexUltraKRotorStatus : public CalvexUltraBoxTile<3> {
 public:
  DashboardCalvexUltraKRotorStatus();
  void update(GuiData data, bool force) override;
};

// Up to six runs of the test log around the selected one, painted; a
// touch on a run loads it, elsewhere the log screen opens.
class DashboardCalvexUltraLog : public DashboardButton {
 public:
  static constexpr int kShownRuns = 6;
  static constexpr int kRowSlots = 8;

  DashboardCalvexUltraLog();
  void subscribe(GuiData data, int32_t window) override;
  // Redraws when the selected run or the log changed, or on force.
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  // A run painted last, with its row on the drawing area.
  struct RunRow {
    Rect rect;
    int32_t run;
  };
  int row_count() const { return row_count_; }
  const RunRow& row(int i) const { return rows_[static_cast<std::size_t>(i)]; }

 private:
  GuiData model_;
  int32_t selected_run_ = -1;
  uint32_t log_changes_ = 0;
  int spacing_kind_ = 0;
  std::array<RunRow, kRowSlots> rows_{};
  int row_count_ = 0;
};

}  // namespace Gui
