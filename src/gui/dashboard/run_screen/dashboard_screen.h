// The run screen (windows 0 and 1): the whole 640 x 480 window, unframed,
// shows the tiles of the configured dashboard layout and the bottom strip
// through the dashboard's tile collection, and the hold, map, setup and
// next cells of the right column. Window 0 is drawn without
// double buffering (the screen base decides it). The strip state (the tile
// shown in the bottom strip and the operator's last choice) lives for the
// whole process. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gui/dashboard/run_screen/dashboard_command_cells.h"
#include "gui/dashboard_base/tiles/bottom_strip_state.h"
#include "gui/screen_base/base_screen.h"
#include "platform/clock_source.h"

namespace Gui {

// Makes a tile the strip tile and places the strip; with remember (and a
// tile other than 76) it becomes the operator's choice too.
void select_strip_tile(int32_t tile, bool remember);
// Moves the strip to its next tile; nothing in system mode 2. On the test
// stand's dashboard 81 -> 82 -> 83 -> 81 (85 -> 81) by availability; else
// the strip tiles 76, 79 and 80 stay, and any other moves to the next
// accepted chart of 62..75 in a circle.
void next_strip(bool remember);
// Shows test-stand strip 81, 82 or 83 when it has something to show, else
// the next of them that has (the blank strip 85 when none has).
void show_bottom_strip_tile(int32_t tile, bool remember);
// What forces a strip, first that applies: rows that alarm or are muted
// (76), a busy kDose product 0 or 1 (77, 78; -1: none).
struct ForcedStripCause {
  int alarm_rows = 0;
  int muted_rows = 0;
  int busy_product = -1;
};
// Shows the forced strip, or the operator's strip once its cause is gone;
// summaries and sidedress stay.
void follow_forced_strips(const ForcedStripCause& cause);
// A summary ended by itself: back to the strip before it, which becomes
// the operator's choice (unless it is 76).
void restore_strip_after_summary();
// To the map view (layout 8, saved) with the first chart in the strip.
void show_full_map_dashboard();
// Back from a map view to the layout without map (or the layout again),
// handed on unsaved; with set_corner a four-tile layout gets the map tile
// (map_corner) or the operator's other corner tile in slot 3.
void show_classic_dashboard(bool set_corner, bool map_corner);
// The next cell on a summary strip: back to the strip before the summary.
void end_strip_summary();
// The map view from a classic layout, the classic layout from a map view.
void toggle_map_layout();

class DashboardScreen final : public BaseScreen {
 public:
  // Times the test stand's speed check on `clock`.
  explicit DashboardScreen(int32_t window_id, ClockSource& clock = system_clock_source());

  // Chooses the strip tile (the sidedress strip, the summary of a pass
  // that just ended, the test stand's first strip, the replay status when
  // replay just began, else the operator's choice unless it does not
  // apply), places the configured layout's tiles and the strip tile,
  // subscribes.
  void show_screen(GuiData data, GtkWidget* widget) override;
  // Jumps to a newly failed row, starts and ends the pass summaries,
  // follows the system mode to window 0 or 1, forces the strip the model
  // asks for, scrolls the strip, places again when the layout, or (with the
  // display settings changed) its tiles, differ from the placed ones, tells
  // of a test-stand speed limit (window 1, once a second), then refreshes
  // the right column's cells.
  void update(GuiData data, int first) override;
  // Black, then the tiles with their frames, the cells and their boxes.
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  // A tile's release, else the action of the cell under the point for the
  // model as it is now.
  void release(GtkWidget* widget, GdkEventButton* event) override;
  void motion(GtkWidget* widget, GdkEventMotion* event) override;
  // The answer to the question whether to delete the selected test run.
  void on_popup_answer(int tag, int button) override;

  int placed_layout() const { return placed_layout_; }
  // The window the screen was last shown as (0 or 1).
  int32_t shown_window() const { return shown_window_; }
  DashboardCommandCells& cells() { return cells_; }

 private:
  // The strip tile of a show in window 0 outside sidedress.
  void choose_shown_strip(int mode);
  // The layout the screen shows (layout_for_window).
  int wanted_layout(GuiData data) const;
  void relayout(GuiData data);
  CommandCellState cell_state(GuiData data) const;
  void run(CommandCellAction action);
  // The steps of an update before the layout check (dashboard_update_steps.cpp);
  // true when the update ends there.
  bool jump_to_failed_row(GuiData data);
  void start_pass_summary(GuiData data);
  void end_pass_summary(GuiData data, int64_t elapsed_us);
  bool follow_system_mode(GuiData data);
  void scroll_strip(GuiData data, int64_t now_us);
  ForcedStripCause forced_strip_cause(GuiData data) const;
  // A popup for a ground speed held at the meter's maximum speed that
  // began after the show; checked at most once a second.
  void check_speed_limit(GuiData data);

  int32_t shown_window_ = 0;
  // The widget's window at the last show, before the system mode's say.
  int32_t window_at_show_ = 0;
  // The system mode at the previous show.
  int mode_at_show_ = 0;
  int placed_layout_ = 3;
  std::array<uint8_t, 17> layout_snapshot_{};
  bool shown_before_ = false;
  DashboardCommandCells cells_;
  // What the cells showed at the last update.
  CommandCellState cell_state_;
  ClockSource& clock_;
  std::optional<int64_t> speed_checked_us_;
  std::optional<int64_t> last_update_us_;
  int64_t last_scroll_us_ = 0;
  // Planting and moving time while a pass summary is shown.
  int64_t summary_planting_us_ = 0;
  int64_t summary_moving_us_ = 0;
  bool speed_notice_given_ = true;
};

}  // namespace Gui
