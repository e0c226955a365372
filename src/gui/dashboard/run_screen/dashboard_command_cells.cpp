// The hold, map, setup and next cells of the run screen: their boxes, what
// they show for the model's state and what a release on them does.
#include "gui/dashboard/run_screen/dashboard_command_cells.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config/planter/planter_texts.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/screen_base/base_screen.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/widgets/palette.h"
#include "packets/down_force_blocks.h"
#include "packets/population_status.h"
#include "util/format_check.h"

namespace Gui {

namespace {

// The values are box ids, positions in install's table and indexes into boxes_ at once.
// show_setup_boxes walks from kSetupBox to kDemoSetupBox, so the boxes of the setup cell must stay
// together between those two.
enum Box : int {
  kHoldBox = 0,
  kRecordingBox = 1,
  kMapBox = 2,
  kSetupBox = 3,
  kSendBox = 4,
  kReceiveBox = 5,
  kSharingRoleBox = 6,
  kSharingSetupBox = 7,
  kTestStandUpperBox = 8,
  kTestStandSetupBox = 9,
  kDemoUpperBox = 10,
  kDemoSetupBox = 11,
  kNextBox = 12,
};

constexpr RgbColor kCellGrey = kBoxGrey;
constexpr RgbColor kActivityIdle{20.0 / 255, 20.0 / 255, 20.0 / 255};
constexpr RgbColor kGreyText{0.5, 0.5, 0.5};
constexpr RgbColor kYellowText{1, 1, 0};
constexpr RgbColor kRedText{1, 0, 0};
constexpr RgbColor kActiveGreen{0, 1, 0};

// The setup cell's line between its parts, sharing and split layouts.
constexpr double kLineX = 564;
constexpr double kLineLength = 69;
constexpr double kSharingLineY = 350;
constexpr double kSplitLineY = 335;

// Layouts below this have their slots looked up in dashboard_layouts; the medium and large map
// layouts are told apart by their own constants.
constexpr int kLargeMapLayouts = 8;  // 0..7 are classic
constexpr uint8_t kNoFailedRow = kNoSingleFailedRow;

TextBoxDescriptor box_row(int id, TextArg text, Rect rect, int font, int min_font, int shrink, RgbColor bg) {
  return {id, text, rect, kAlignCentre, font, min_font, shrink, 0, bg, kWhite, TextBoxFormat{}};
}

TextSpec label_spec(const char* text) { return {0, text, nullptr}; }

void set_look(TextBox& box, RgbColor fg) { box.set_appearance(0, 0, 0, kCellGrey, fg); }

// Sets both background and text colour, so switching between active and idle leaves nothing of the
// other look behind.
void set_activity(TextBox& box, bool active) {
  if (active) {
    box.set_appearance(1, 1, 0, kActiveGreen, kBlack);
  } else {
    box.set_appearance(0, 0, 0, kActivityIdle, kWhite);
  }
}

void set_box_text(TextBox& box, GtkWidget* widget, const TextArg& text) { box.set_text(widget, text); }

// Passes the label and a changing part, such as the seconds left or AM and PM, as two separate
// texts, so the label can be looked up on its own.
void set_box_text(TextBox& box, GtkWidget* widget, const TextArg& text, const char* suffix) {
  const TextArg suffix_arg(suffix);
  box.set_text(widget, &text, &suffix_arg);
}

// The mode is tested as well because test_browsing is copied from the live data whatever mode the
// system is in.
bool test_stand_browsing(const CommandCellState& state) {
  return state.system_mode == kTestStandMode && state.test_browsing;
}

// The slot of a classic layout that may hold the map tile.
int map_corner_slot(int layout) { return layout < 4 ? 3 : 5; }

int clutch_rows(const population_status_t& population) {
  // The row count comes with the live data and bounds an index into a fixed array, so it is
  // limited to the array's size, and a negative count becomes 0.
  const int rows = std::clamp<int>(population.row_count, 0, kPopulationRows);
  int count = 0;
  for (int row = 0; row < rows; ++row) {
    if ((population.row[static_cast<std::size_t>(row)].flags & kRowClutchFailure) != 0) ++count;
  }
  return count;
}

}  // namespace

// Gathers what the cells depend on into one plain record, from which the labels, the drawing and
// the touch actions are then decided. Without data just the window, strip tile and sharing flag
// are filled in and the rest keeps its defaults.
CommandCellState read_command_cell_state(GuiData data, int32_t window, int32_t strip_tile, bool sharing) {
  CommandCellState state;
  state.window = window;
  state.strip_tile = strip_tile;
  state.sharing = sharing;
  if (!data) return state;
  const GuiDisplayData& live = data->live();
  const system_info_data& info = live.system_info;
  state.system_mode = info.system_mode;
  state.demo_mode = info.demo_mode();
  state.replay_active = data->planting_data_record().kind == kReplayRecordFound;
  state.boundary_state = data->boundary_state();
  // An active down force module offers the hold even in demo mode, while one that is merely online
  // does so outside demo mode. Either of the two lowest present bits is enough by itself: 0x02
  // offers the hold, 0x04 does not.
  state.hold_offered = down_force_module_active(info) || (!info.demo_mode() && down_force_module_online(info)) ||
                       (down_force_present_bits(info) & 0x03) != 0;
  state.kalvorn_system = veltrin::config::is_kalvorn_down_force(data->config().config.config());
  const DownForceControlState& control = live.down_force_control_block;
  state.hold_allowed = control.enabled != 0;
  state.control_running = control.active != 0;
  state.automatic_hold = control.auto_hold != 0;
  state.hold_seconds_left = control.hold_time_remaining;
  state.layout = layout_for_window(window, data, data->display_config());
  // Keeps the layout number within the classic rows before it is used as an index. Layout 2 looks
  // for the map tile in slot 3, layout 6 in slot 5.
  if (state.layout < kLargeMapLayouts) {
    const DashboardLayout& row = data->display_config().dashboard_layouts[static_cast<std::size_t>(state.layout)];
    state.map_in_corner = row[static_cast<std::size_t>(map_corner_slot(state.layout))] == kMapTileId;
  }
  const population_status_t& population = live.population;
  // Turns the "no single row" marker into -1, so that refresh_next can simply test for a negative
  // row.
  state.failed_row = population.single_failed_row == kNoFailedRow ? -1 : population.single_failed_row;
  state.alarm_rows = population.alarm_rows;
  state.muted_rows = population.muted_rows;
  state.clutch_rows = clutch_rows(population);
  state.print_tests = data->test_print().entries().size();
  state.print_page = data->test_print().limit();
  state.test_browsing = live.cx_test_state.loaded_from_log == 1;
  return state;
}

// Finds the cell under the point and names the action without carrying it out. The four cells are
// 96 high and are tested from the top, so a shared edge belongs to the upper one: y 193 is the
// first cell and 193.5 the second. Conditions within a cell need to stay in step with the refresh
// functions, or a label would promise something else than the touch does.
CommandCellAction command_cell_action(const CommandCellState& state, double x, double y) {
  if (x < 558 || x > 640 || y < 97 || y > 481) return CommandCellAction::kNone;
  const bool test_stand = state.window == kTestStandDashboardWindow;
  if (y <= 193) {
    if (test_stand) return CommandCellAction::kAskDeleteTest;
    if (state.boundary_recording()) return CommandCellAction::kPauseResumeBoundary;
    // A hold that is offered but not allowed takes the touch and does nothing, matching the grey
    // label, instead of opening the date and time.
    if (state.nimbrel_hold()) return state.hold_allowed ? CommandCellAction::kToggleHold : CommandCellAction::kNone;
    return CommandCellAction::kOpenDateTime;
  }
  if (y <= 289) {
    if (test_stand) return CommandCellAction::kPrintTest;
    // These three outcomes go with the labels "Home", "Large Map" and "Map" that refresh_map picks
    // by the same tests.
    if (state.layout == kLayoutMediumMap || state.layout == kLayoutLargeMap) return CommandCellAction::kClassicLayout;
    if (state.layout < kLargeMapLayouts && state.map_in_corner) return CommandCellAction::kFullMap;
    return CommandCellAction::kClassicLayoutWithMap;
  }
  if (y <= 385) {
    if (!test_stand) return CommandCellAction::kOpenSetup;
    // While a stored test is browsed, this cell steps back and the one below steps forward.
    return state.test_browsing ? CommandCellAction::kPreviousTest : CommandCellAction::kOpenTestStandSetup;
  }
  // Comes before the test stand check, as in refresh_next, so a pass summary can be left from
  // either window.
  if (is_pass_summary_strip(state.strip_tile)) return CommandCellAction::kEndSummary;
  if (test_stand) return state.test_browsing ? CommandCellAction::kNextTest : CommandCellAction::kNextStrip;
  if (state.strip_tile == kRowAlarmStrip) return CommandCellAction::kMuteRowAlarm;
  return CommandCellAction::kOpenDashView;
}

// Twelve-hour time with the half of the day kept apart: 00:05 gives "12:05" and AM, 13:07 gives
// "01:07" and PM. The line break at the end puts the suffix on its own line.
ClockText clock_cell_text(const std::tm& local) {
  ClockText clock;
  std::strftime(clock.text.data(), clock.text.size(), "%I:%M\n", &local);
  clock.suffix = local.tm_hour < 12 ? "AM" : "PM";
  return clock;
}

// Creates the boxes for every variant of the cells at once, in the order of Box. Several share the
// same area: the setup cell has four sets between y 291 and 378, and the recording box covers the
// lower part of the hold box. Which of them are seen is settled by the refresh functions through
// the hidden flags.
void DashboardCommandCells::install(BaseScreen& screen) {
  std::array<TextBoxDescriptor, kCommandCellBoxes> rows = {{
      box_row(kHoldBox, label_spec("Hold"), {562, 100, 72, 86}, 20, 13, 5, kCellGrey),
      box_row(kRecordingBox, label_spec("Recording\nBoundary"), {562, 138, 72, 46}, 14, 10, 3, kCellGrey),
      box_row(kMapBox, label_spec("Map"), {562, 196, 72, 86}, 20, 13, 5, kCellGrey),
      box_row(kSetupBox, label_spec("Setup"), {562, 292, 72, 86}, 20, 13, 5, kCellGrey),
      box_row(kSendBox, label_spec("TX"), {565, 291, 30, 18}, 12, 8, 3, kActivityIdle),
      box_row(kReceiveBox, label_spec("RX"), {601, 291, 30, 18}, 12, 8, 3, kActivityIdle),
      box_row(kSharingRoleBox, label_spec("Remote\nViewer"), {562, 308, 72, 40}, 14, 10, 3, kCellGrey),
      box_row(kSharingSetupBox, label_spec("Setup"), {562, 350, 72, 28}, 17, 9, 5, kCellGrey),
      box_row(kTestStandUpperBox, TextArg(), {562, 292, 72, 43}, 17, 9, 5, kCellGrey),
      box_row(kTestStandSetupBox, label_spec("Setup"), {562, 335, 72, 43}, 17, 9, 5, kCellGrey),
      box_row(kDemoUpperBox, label_spec("Demo\nMode"), {562, 292, 72, 43}, 17, 9, 5, kCellGrey),
      box_row(kDemoSetupBox, label_spec("Setup"), {562, 335, 72, 43}, 17, 9, 5, kCellGrey),
      box_row(kNextBox, label_spec("Next"), {562, 388, 72, 86}, 20, 13, 5, kCellGrey),
  }};
  screen.set_text_boxes(rows.data(), boxes_.data(), kCommandCellBoxes, 0);
}

// Brings all four cells up to date from one state. Besides setting texts it records the arrow
// flags that draw reads and the transfer times that the next call compares with, so it belongs
// before draw.
void DashboardCommandCells::refresh(const CommandCellState& state, GtkWidget* widget, const std::tm& local,
                                    int64_t send_us, int64_t receive_us) {
  refresh_hold(state, widget, local);
  refresh_map(state, widget);
  refresh_setup(state, widget, send_us, receive_us);
  refresh_next(state, widget);
}

// The branches run from the strongest claim on the cell to the weakest: test stand, replay,
// boundary recording, the down force hold and last the clock. Moving one changes which label wins
// when several conditions hold.
void DashboardCommandCells::refresh_hold(const CommandCellState& state, GtkWidget* widget, const std::tm& local) {
  TextBox& hold = box(kHoldBox);
  TextBox& recording = box(kRecordingBox);
  // Repeats the window and replay tests of the branches below, so that the recording text does not
  // lie over "Delete Test" or a replay label.
  recording.set_hidden(
      !(state.window != kTestStandDashboardWindow && !state.replay_like() && state.boundary_recording()));
  if (state.window == kTestStandDashboardWindow) {
    set_box_text(hold, widget, label_spec("Delete\nTest"));
    set_look(hold, kWhite);
  } else if (state.replay_like()) {
    set_box_text(hold, widget, label_spec(state.replay_active ? "Replay\nActive" : "Replay\nSearching"));
  } else if (state.boundary_paused()) {
    // The paused state is tested before recording, so it wins if both are reported. The line break
    // at the end moves the word up, clear of the recording box in the lower part of the cell.
    set_box_text(hold, widget, label_spec("RESUME\n"));
    set_look(hold, kYellowText);
  } else if (state.boundary_recording()) {
    set_box_text(hold, widget, label_spec("PAUSE\n"));
    set_look(hold, kRedText);
  } else if (state.nimbrel_hold() && !state.hold_allowed) {
    // Refusal is tested before the running and automatic states, so a hold that is not allowed is
    // grey whatever else the control reports.
    set_box_text(hold, widget, label_spec("Hold"));
    set_look(hold, kGreyText);
  } else if (state.nimbrel_hold() && state.control_running) {
    set_box_text(hold, widget, label_spec("Hold"));
    set_look(hold, kWhite);
  } else if (state.nimbrel_hold() && state.automatic_hold) {
    set_box_text(hold, widget, label_spec("Cancel\nAuto\nHold"));
    set_look(hold, kYellowText);
  } else if (state.nimbrel_hold()) {
    // With "%.0f" the added 0.49 rounds a started second up: 3.2 becomes 3.69 and prints as 4,
    // while 3 becomes 3.49 and stays 3.
    const std::string seconds =
        format_with_number(label_spec("%.0f sec"), static_cast<double>(state.hold_seconds_left) + 0.49);
    set_box_text(hold, widget, label_spec("Hold\n"), seconds.c_str());
    set_look(hold, kWhite);
  } else {
    // Without a boundary recording or a hold the cell is a clock, and a touch on it opens the date
    // and time.
    const ClockText clock = clock_cell_text(local);
    set_box_text(hold, widget, TextArg(clock.text.data()), clock.suffix);
    set_look(hold, kWhite);
  }
}

void DashboardCommandCells::refresh_map(const CommandCellState& state, GtkWidget* widget) {
  TextBox& map = box(kMapBox);
  if (state.window == kTestStandDashboardWindow) {
    // Without stored tests the word stands alone; with 12 entries and a limit of 20 the cell reads
    // "Print" over "12 of 20".
    if (state.print_tests == 0) {
      set_box_text(map, widget, label_spec("Print"));
      return;
    }
    const std::string count =
        format_with_numbers(label_spec("%d of %d"), static_cast<int>(state.print_tests), static_cast<int>(state.print_page));
    set_box_text(map, widget, label_spec("Print\n"), count.c_str());
  } else if (state.layout == kLayoutMediumMap || state.layout == kLayoutLargeMap) {
    set_box_text(map, widget, label_spec("Home"));
  } else if (state.layout < kLargeMapLayouts && state.map_in_corner) {
    set_box_text(map, widget, label_spec("Large\nMap"));
  } else {
    set_box_text(map, widget, label_spec("Map"));
  }
}

// Sets the hidden flag of every box in the setup cell, not just the listed ones, so no box from
// the previous variant remains. An empty list clears the cell.
void DashboardCommandCells::show_setup_boxes(std::initializer_list<int> shown) {
  for (int index = kSetupBox; index <= kDemoSetupBox; ++index) {
    box(index).set_hidden(std::find(shown.begin(), shown.end(), index) == shown.end());
  }
}

// Demo mode wins over everything else, then a remote viewer or sharing, then the test stand, and
// the plain "Setup" is what remains. One set of boxes is shown for each case.
void DashboardCommandCells::refresh_setup(const CommandCellState& state, GtkWidget* widget, int64_t send_us,
                                          int64_t receive_us) {
  const bool remote_viewer = state.system_mode == kRemoteViewerMode;
  // Cleared on each refresh and set again only while tests are browsed, so the flag does not
  // outlast that state.
  up_arrow_ = false;
  if (state.demo_mode) {
    show_setup_boxes({kDemoUpperBox, kDemoSetupBox});
  } else if (!remote_viewer && !state.sharing && state.system_mode != kTestStandMode) {
    show_setup_boxes({kSetupBox});
  } else if (!remote_viewer && !state.sharing && test_stand_browsing(state)) {
    show_setup_boxes({});
    up_arrow_ = true;
  } else if (!remote_viewer && !state.sharing) {
    set_box_text(box(kTestStandUpperBox), widget, label_spec("Calvex\nUltra"));
    show_setup_boxes({kTestStandUpperBox, kTestStandSetupBox});
  } else {
    show_setup_boxes({kSendBox, kReceiveBox, kSharingRoleBox, kSharingSetupBox});
    set_box_text(box(kSharingRoleBox), widget, label_spec(remote_viewer ? "Remote\nViewer" : "Sharing\nData"));
    if (remote_viewer) {
      // The light compares transfer times between refreshes: with 500 seen last, a time of 720
      // turns it green, and another 720 at the next refresh turns it off. The new time must be
      // stored after the comparison.
      set_activity(box(kReceiveBox), receive_us != seen_receive_us_);
      set_activity(box(kSendBox), false);
      seen_receive_us_ = receive_us;
    } else {
      // A display that shares its data watches sending and one that views watches receiving; the
      // other light is held idle.
      set_activity(box(kSendBox), send_us != seen_send_us_);
      set_activity(box(kReceiveBox), false);
      seen_send_us_ = send_us;
    }
  }
}

void DashboardCommandCells::refresh_next(const CommandCellState& state, GtkWidget* widget) {
  TextBox& next = box(kNextBox);
  down_arrow_ = false;
  if (is_pass_summary_strip(state.strip_tile)) {
    set_box_text(next, widget, label_spec("Exit Last\nPass\nSummary"));
  } else if (test_stand_browsing(state)) {
    // The text is emptied because the cell stands for an arrow while tests are browsed; the flag
    // records that.
    set_box_text(next, widget, TextArg());
    down_arrow_ = true;
  } else if (state.system_mode == kTestStandMode) {
    set_box_text(next, widget, label_spec("Next"));
  } else if (state.strip_tile == kRowAlarmStrip && state.failed_row < 0) {
    // Clutch failures name the cause only if they account for all muted and alarmed rows: with one
    // of each, two clutch rows give "Clutch Active" and one gives "Row Fail". The test for at
    // least one keeps all-zero counts from reading as a clutch.
    const bool clutch = state.clutch_rows >= 1 && state.clutch_rows >= state.muted_rows + state.alarm_rows;
    set_box_text(next, widget, label_spec(clutch ? "Clutch\nActive" : "Row\nFail"));
    set_look(next, kGreyText);
  } else if (state.strip_tile == kRowAlarmStrip) {
    // A single failed row is known here, so the label offers muting and is white instead of grey.
    set_box_text(next, widget, label_spec("Mute"));
    set_look(next, kWhite);
  } else {
    set_box_text(next, widget, label_spec("Dash\nView"));
    set_look(next, kWhite);
  }
}

// Draws the cell frames and the dividing lines of the setup cell. It reads up_arrow_ as the last
// refresh left it and changes nothing itself.
void DashboardCommandCells::draw(cairo_t* cr, const CommandCellState& state) const {
  for (const Rect& frame : kCommandCellFrames) draw_status_cell(cr, frame, Rect{}, kCommandCellFrameState, true, -1);
  const auto line_at = [cr](double y) {
    // Saving and restoring the context keeps the white colour and line width from reaching
    // whatever is drawn next.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, kLineX, y);
    cairo_line_to(cr, kLineX + kLineLength, y);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  // While tests are browsed the setup boxes are all hidden, so there are no parts to divide.
  if (up_arrow_) return;
  // The lines follow the boxes set up in install: the sharing role box ends at 348 and its setup
  // box starts at 350, while the split variants meet at 292 + 43 = 335. Moving a box means moving
  // its line.
  if (state.system_mode == kRemoteViewerMode || state.sharing) line_at(kSharingLineY);
  if (state.system_mode == kTestStandMode || state.demo_mode) line_at(kSplitLineY);
}

}  // namespace Gui
