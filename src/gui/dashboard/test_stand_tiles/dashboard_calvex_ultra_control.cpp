// The test stand's start/stop button and its run log tile.
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <string>

#include "config_manager/config_distribution.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard/test_stand_tiles/calvex_ultra_tile_rows.h"
#include "gui/dashboard/test_stand_tiles/dashboard_calvex_ultra.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/test_stand_report/cx_ultra_report_pages.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"

namespace Gui {

namespace {

using namespace calvex_ultra_rows;

// These masks are passed to register_subscriber in the first and third mask positions; the second
// and fourth stay 0.
constexpr uint32_t kCxLogMask0 = 0x410;  // the 1-second tick and the planter configuration
constexpr uint32_t kCxLogMask2 = 0xE;    // the meter and statistics blocks and the test log

// The control tile has one box. The caption in the layout table below is its starting text, which
// update replaces on every refresh that has data.
std::array<TileTextBoxFormat, 1> cx_control_rows = {{cx_text_row(0, kTileWhite)}};
std::array<TileTextBoxLayout, 1> cx_control_layouts = {
    {cx_place(0, kStripCornerClass, {0, 0, 70, 84}, 21, 13, 6, tile_text("Start\nTest"))}};

// The list entry's figure of a spacing kind: 0 seed release index, 1
// coefficient of precision, 2 good spacing; below 0: none.
float cx_log_spacing_figure(const CalvexUltraTestSummary& entry, int kind) {
  switch (kind) {
    case 1:
      return entry.coefficient_of_precision;
    case 2:
      return entry.good_spacing;
    default:
      return entry.seed_release_index;
  }
}

// A state value that is neither idle nor complete counts as running, so an unfamiliar state shows
// the stop caption and sends the stop command.
bool cx_test_running(int32_t state) { return state != CXULTRA_TEST_IDLE && state != CXULTRA_TEST_COMPLETE; }

// The result tile the settings' result page names, or 0.
int32_t cx_result_tile(int page) {
  // A page outside 0 to 2 gives 0, which update takes as leaving the bottom strip as it is.
  switch (page) {
    case 0:
      return kTestStandGaugeStrip;
    case 1:
      return kTestStandHistogramStrip;
    case 2:
      return kTestStandLiveSeedStrip;
    default:
      return 0;
  }
}

// The log's row layout, relative to the tile.
constexpr int kCxLogTitleHeight = 28;
constexpr int kCxLogWidth = 184;
// Row i starts at 33 + 24 * i below the tile's top, so row 2 starts at 81. Drawing and hit testing
// share these figures through the rectangles draw stores.
constexpr int kCxLogFirstRowY = 33;
constexpr int kCxLogRowHeight = 24;
struct CxLogColumn {
  int x;
  int w;
};
// The columns adjoin: each x is the sum of the widths before it, and 40 + 48 + 24 + 24 + 48 fills
// the 184 of kCxLogWidth. A change to one width moves every column after it.
constexpr CxLogColumn kCxRunColumn{0, 40};
constexpr CxLogColumn kCxSingulationColumn{40, 48};
constexpr CxLogColumn kCxSkipsColumn{88, 24};
constexpr CxLogColumn kCxMultiplesColumn{112, 24};
constexpr CxLogColumn kCxSpacingColumn{136, 48};

// One cell of a log row, its text and units.
void draw_cx_log_cell(cairo_t* cr, int x, int y, const CxLogColumn& column, const std::string& text, const char* units,
                      RgbColor colour) {
  // The column's x is relative to the tile and the caller passes the tile's x, while y already
  // includes the tile's offset.
  const Rect cell{x + column.x, y, column.w, kCxLogRowHeight};
  const TextArg shown(text.c_str());
  const TextArg suffix(units);
  draw_text_box(cr, &cell, 0, &shown, &suffix, kAlignCentre, 14, 11, 3, kTileBoxGrey, colour);
}

}  // namespace

DashboardCalvexUltraTestControl::DashboardCalvexUltraTestControl()
    : CalvexUltraBoxTile(59, cx_control_rows.data(), cx_control_layouts.data(), 0, kCxMeterBlockBit) {
  set_status(kNeutralTileStatus);
}

// Keeps the log view and running flags for release, so a press sends the command that matches the
// caption set by the latest refresh. Without data both flags and the caption keep their values.
void DashboardCalvexUltraTestControl::update(GuiData data, bool force) {
  if (!data) return;
  const CalvexUltraTestStatus& state = data->live().cx_test_state;
  const bool running = cx_test_running(state.test_state);
  log_view_ = state.loaded_from_log == 1;
  // The end of a test is seen as a change from running at the last refresh to not running now.
  // This must come before running_ is overwritten, and it brings the result tile up once per test
  // rather than on every refresh after it.
  if (running_ && !running) {
    const int32_t tile = cx_result_tile(data->config().test_stand.completion_duv);
    if (tile != 0) show_bottom_strip_tile(tile, true);
  }
  running_ = running;
  static TextArg exit_log = tile_text("Exit\nLog");
  static TextArg stop_test = tile_text("Stop\nTest");
  static TextArg start_test = tile_text("Start\nTest");
  const TextArg no_units;
  // The log view outranks a running test, in the same order as the command choice in release; the
  // two must be changed together.
  boxes_[0].set_text(drawing_area(), log_view_ ? &exit_log : running ? &stop_test : &start_test, &no_units);
  if (force) queue_redraw();
}

void DashboardCalvexUltraTestControl::release(int32_t, GtkWidget*, GdkEventButton*) {
  const int32_t command =
      log_view_ ? PROC_CMD_SHOW_NEWEST_TEST : running_ ? PROC_CMD_STOP_STAND_TEST : PROC_CMD_START_STAND_TEST;
  ThreadComm::post_data_proc_command(command);
}

DashboardCalvexUltraLog::DashboardCalvexUltraLog() : DashboardButton(52) {}

void DashboardCalvexUltraLog::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kCxLogMask0, 0, kCxLogMask2, 0);
}

// Keeps the model for draw, which reads the log rows from it, and asks for a redraw when the
// selected run or the log's change counter differs from the last refresh.
void DashboardCalvexUltraLog::update(GuiData data, bool force) {
  if (!data) return;
  model_ = data;
  const auto selected = static_cast<int32_t>(data->live().cx_test_data.test_number);
  const uint32_t changes = data->test_log_changes();
  spacing_kind_ = cx_spacing_kind(data);
  const bool changed = selected != selected_run_ || changes != log_changes_;
  selected_run_ = selected;
  log_changes_ = changes;
  if (changed || force) queue_redraw();
}

// Draws a window of consecutive runs placed around the selected one, and records each drawn row's
// rectangle and run key for release.
int DashboardCalvexUltraLog::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  const Rect& tile = this->rect();
  fill_tile_body(cr, tile, status());
  static TextArg title = tile_text("Test Run Log");
  const Rect title_rect{tile.x, tile.y, std::min(kCxLogWidth, tile.w), std::min(kCxLogTitleHeight, tile.h)};
  draw_label(cr, &title_rect, 0, &title, kAlignCentre, 21, 13, kTileBoxGrey, kTileBlack);

  // The rows of the last draw are dropped before the early return, so a press cannot match a row
  // that is no longer on the tile.
  rows_.fill({});
  row_count_ = 0;
  if (!model_) return status();
  const std::map<int32_t, CalvexUltraTestSummary>& log = model_->test_log_rows();
  const int n = std::min(static_cast<int>(log.size()), kShownRuns);
  // The window starts half its length before the selected run. With 5 rows and runs 1 to 20,
  // selecting run 10 steps back 2 and shows 8 to 12. If the selected run is not in the log, start
  // is the end of the map and stepping back n shows the newest runs.
  auto start = log.find(selected_run_);
  const int back = start != log.end() ? n / 2 : n;
  for (int i = 0; i < back && start != log.begin(); ++i) --start;
  // Near the end of the log too few runs follow the start, so it moves back until the window is
  // full. With 5 rows and run 20 of 20 selected, the start is 18 with 3 runs left, and two more
  // steps give 16 to 20.
  for (auto following = std::distance(start, log.end()); following < n && start != log.begin(); ++following) --start;

  auto run = start;
  for (int i = 0; i < n && run != log.end(); ++i, ++run) {
    const CalvexUltraTestSummary& entry = run->second;
    const int y = tile.y + kCxLogFirstRowY + i * kCxLogRowHeight;
    const bool selected = run->first == selected_run_;
    if (selected) {
      cairo_save(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      // The bar is 22 high in a row of 24, leaving a pixel free above and below. It is filled
      // before the cells so that their white text lies on top.
      cairo_rectangle(cr, tile.x, y + 1, kCxLogWidth, kCxLogRowHeight - 2);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    const RgbColor colour = selected ? kTileWhite : kTileBlack;
    draw_cx_log_cell(cr, tile.x, y, kCxRunColumn, std::to_string(entry.test_number), "", colour);
    draw_cx_log_cell(cr, tile.x, y, kCxSingulationColumn, cx_percentage_text(entry.singulation), "%", colour);
    draw_cx_log_cell(cr, tile.x, y, kCxSkipsColumn, std::to_string(entry.skips_count), "", colour);
    draw_cx_log_cell(cr, tile.x, y, kCxMultiplesColumn, std::to_string(entry.doubles_count), "", colour);
    const float figure = cx_log_spacing_figure(entry, spacing_kind_);
    // A negative figure means the run has none, so the percent sign is left out.
    draw_cx_log_cell(cr, tile.x, y, kCxSpacingColumn, cx_spacing_text(figure), figure < 0.0f ? "" : "%", colour);
    // The map key is stored, not the position in the window, so release can name the run without
    // searching the log again.
    rows_[static_cast<std::size_t>(row_count_++)] = {{tile.x, y, kCxLogWidth, kCxLogRowHeight}, run->first};
  }
  return status();
}

// A press on a drawn row asks for that stored test; a press elsewhere on the tile, such as on the
// title, opens the log window.
void DashboardCalvexUltraLog::release(int32_t, GtkWidget*, GdkEventButton* event) {
  const double x = event->x;
  const double y = event->y;
  for (int i = 0; i < row_count_; ++i) {
    const Rect& r = rows_[static_cast<std::size_t>(i)].rect;
    // Both edges count as inside, so adjoining rows share a line of pixels. With the tile at y 0,
    // row 0 covers 33 to 57 and row 1 covers 57 to 81; a press at 57 goes to row 0, which is
    // tested first.
    if (x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h) {
      auto* packet = new_data_proc_command_packet<DataProcValuesPacket<1>>();
      packet->type = PROC_CMD_SHOW_STORED_TEST;
      packet->values = {rows_[static_cast<std::size_t>(i)].run};
      // The packet is handed over here and must be completely filled in beforehand; this method
      // does not touch it afterwards.
      ThreadComm::data_proc_in_post(packet);
      return;
    }
  }
  show_window(kCalvexUltraLogWindow, 0, 0, 1, -1);
}

}  // namespace Gui
