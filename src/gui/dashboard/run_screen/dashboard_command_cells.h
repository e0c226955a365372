// The right column of the run screen below its corner tile: the hold, map,
// setup and next cells (x 558..640, from y 96 in bands of 96) with their 13
// text boxes. What the cells show and what a release on them does are
// worked out from a snapshot of the GUI data, so both read the model of
// the moment. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>

#include "gui/gui_data/gui_data.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

class BaseScreen;

inline constexpr int kCommandCellBoxes = 13;
// The four cells' frames, hold cell first.
inline constexpr std::array<Rect, 4> kCommandCellFrames = {{
    {559, 97, 80, 92},
    {559, 193, 80, 92},
    {559, 289, 80, 92},
    {559, 385, 80, 92},
}};
// The frame state of the cells (neutral, near black).
inline constexpr int kCommandCellFrameState = 8;

inline constexpr int kRemoteViewerMode = 3;
inline constexpr int32_t kSetupWindow = 11;
inline constexpr int32_t kTestStandSetupWindow = 59;
inline constexpr int32_t kDashViewWindow = 71;
inline constexpr int32_t kDateTimeSettingsWindow = 171;

// What the cells read of the model and of the screen.
struct CommandCellState {
  int32_t window = 0;  // the shown window, 0 or 1
  int system_mode = 0;
  bool demo_mode = false;
  bool replay_active = false;  // the replay found its data
  int32_t boundary_state = 0;
  // Nimbrel down-force control is there, and its hold status.
  bool hold_offered = false;
  bool kalvorn_system = false;
  bool hold_allowed = false;
  bool control_running = false;  // no hold holds the control
  bool automatic_hold = false;
  float hold_seconds_left = 0.0f;
  int layout = 0;
  bool map_in_corner = false;  // a classic layout shows the map tile in its corner slot
  int32_t strip_tile = 0;
  int failed_row = -1;  // the one failed row, else -1
  int alarm_rows = 0;
  int muted_rows = 0;
  int clutch_rows = 0;
  std::size_t print_tests = 0;
  std::size_t print_page = 4;
  // The test stand shows a run loaded from its log.
  bool test_browsing = false;
  bool sharing = false;  // this display shares its data

  bool replay_like() const { return system_mode == 1 || system_mode == 2; }
  bool boundary_recording() const { return boundary_state != 0 && boundary_state != 1 && boundary_state != 6; }
  bool boundary_paused() const { return boundary_state == 4 || boundary_state == 5; }
  bool nimbrel_hold() const { return hold_offered && !kalvorn_system; }
};

// The snapshot of the model for the shown window and the strip tile.
CommandCellState read_command_cell_state(GuiData data, int32_t window, int32_t strip_tile, bool sharing);

// What a release on the column does.
enum class CommandCellAction {
  kNone,
  kPauseResumeBoundary,
  kToggleHold,
  kOpenDateTime,
  kClassicLayout,         // from a map view, the corner left as it is
  kFullMap,               // from a classic layout showing the map in its corner
  kClassicLayoutWithMap,  // the layout again, a four-tile layout with the map in its corner
  kOpenSetup,
  kOpenTestStandSetup,
  kEndSummary,
  kNextStrip,
  kMuteRowAlarm,
  kOpenDashView,
  kAskDeleteTest,
  kPrintTest,
  kPreviousTest,
  kNextTest,
};

// The cell under (x, y) and its action; kNone outside the column's cells.
CommandCellAction command_cell_action(const CommandCellState& state, double x, double y);

// The hold cell's idle text: the local time as "%I:%M\n" and its "AM" or
// "PM" suffix.
struct ClockText {
  std::array<char, 16> text{};
  const char* suffix = "AM";
};
ClockText clock_cell_text(const std::tm& local);

// The 13 boxes and the last activity times of display sharing.
class DashboardCommandCells {
 public:
  // Builds the boxes from their table into the screen's text boxes.
  void install(BaseScreen& screen);
  // Texts, looks and visibility for the state; the sharing boxes blink
  // for a send or receive time that differs from the one last seen.
  void refresh(const CommandCellState& state, GtkWidget* widget, const std::tm& local, int64_t send_us,
               int64_t receive_us);
  // The setup cell alone.
  void refresh_setup(const CommandCellState& state, GtkWidget* widget, int64_t send_us, int64_t receive_us);
  // The cells' frames and, unless the setup cell shows its arrow, the line
  // between the setup cell's parts (the arrows and the boxes are drawn by
  // the screen).
  void draw(cairo_t* cr, const CommandCellState& state) const;

  TextBox& box(int index) { return boxes_[static_cast<std::size_t>(index)]; }
  // While the test stand browses its log the setup and next cells show
  // arrows instead of texts.
  bool up_arrow() const { return up_arrow_; }
  bool down_arrow() const { return down_arrow_; }

 private:
  void refresh_hold(const CommandCellState& state, GtkWidget* widget, const std::tm& local);
  void refresh_map(const CommandCellState& state, GtkWidget* widget);
  void refresh_next(const CommandCellState& state, GtkWidget* widget);
  // Only the listed boxes of the setup cell (3..11) are shown.
  void show_setup_boxes(std::initializer_list<int> shown);

  std::array<TextBox, kCommandCellBoxes> boxes_;
  bool up_arrow_ = false;
  bool down_arrow_ = false;
  int64_t seen_send_us_ = 0;
  int64_t seen_receive_us_ = 0;
};

}  // namespace Gui
