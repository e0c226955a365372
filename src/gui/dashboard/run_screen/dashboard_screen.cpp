// The run screen: placing the configured layout and painting and touching
// its tiles through the dashboard's collection.
#include "gui/dashboard/run_screen/dashboard_screen.h"

#include <gtk/gtk.h>

#include <ctime>

#include "ConnectCommands.pb.h"
#include "companion/display_sharing/remote_display_activity.h"
#include "companion/remote_display.h"
#include "config/display/display_config.h"
#include "config/test_stand/test_stand_speed_limit.h"
#include "config_manager/config_distribution.h"
#include "gui/boundary_recording/boundary_recorder.h"
#include "gui/dashboard/run_screen/dashboard_test_stand_actions.h"
#include "gui/dashboard/run_screen/gui_stress_timer.h"
#include "gui/dashboard/run_screen/live_seed_demo_screen.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/current_window.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "platform/local_time.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int32_t kSidedressStrip = 84;
// Tested against change word 0 in update(). The same bit is part of kDashboardMask0, whose low
// part 0x1a82 is 0x1000 + 0x800 + 0x200 + 0x80 + 0x2.
constexpr uint32_t kDisplaySettingsBit = 0x800;
// The change masks of the dashboard's subscription.
constexpr uint32_t kDashboardMask0 = 0x8141a82;
constexpr uint32_t kDashboardMask1 = 0x10100;
constexpr uint32_t kDashboardMask2 = 0x12;
// All four cells at once: x 558 + 82 = 640 and y 96 + 4 bands of 96 = 480, the window's right and
// bottom edges.
constexpr Rect kRightColumn{558, 96, 82, 384};
constexpr int64_t kSpeedCheckPeriodUs = 999'999;

// Without data the mode reads as 0.
int system_mode(GuiData data) { return data ? data->live().system_info.system_mode : 0; }

// The display-sharing threads write it for as long as the process runs.
RemoteDisplayActivity& sharing_activity() {
  // A function static is built on first use and outlives each screen, so the pointer show_screen()
  // hands out stays valid.
  static RemoteDisplayActivity record;
  return record;
}

std::tm local_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  local_time(now, &local);
  return local;
}

// Sends the same request whether a hold is on or not. Nothing is changed here; the hold cell
// follows the model at a later update.
void post_hold_toggle() {
  auto* packet = new_data_proc_command_packet<DownForceCommandPacket>();
  packet->command.set_issue_hold_request(true);
  ThreadComm::data_proc_in_post(packet);
}

void open_window(int32_t window, int param1 = 0, int param2 = 0) { show_window(window, param1, param2, 1, -1); }

}  // namespace

DashboardScreen::DashboardScreen(int32_t window_id, ClockSource& clock) : BaseScreen(window_id), clock_(clock) {
  cells_.install(*this);
}

// Without data the placed layout itself is the answer, so a comparison with it finds no change.
int DashboardScreen::wanted_layout(GuiData data) const {
  return data ? layout_for_window(shown_window_, data, data->display_config()) : placed_layout_;
}

// Places the tiles and notes what was placed, which update() later compares with the
// configuration. The strip tile must be chosen before the call, because it is passed on to the
// collection.
void DashboardScreen::relayout(GuiData data) {
  dashboard_collection().place_for_window(shown_window_, drawing_area(), bottom_strip_state().strip_tile, data, nullptr,
                                          false, 0, 0);
  // Read back from the collection, so this is the layout it really holds. It also indexes the
  // configured layouts on the next line and must stay within them.
  placed_layout_ = dashboard_collection().layout();
  if (data) layout_snapshot_ = data->display_config().dashboard_layouts[static_cast<std::size_t>(placed_layout_)];
  queue_redraw(kRightColumn);
  // Placed tiles ask for their own cells; a cell without a tile is cleared.
  for (int slot = 0; slot < kDashboardSlots; ++slot) {
    const DashboardCell cell = dashboard_cell(dashboard_collection().layout(), slot);
    if (dashboard_collection().placed_tile(slot) == nullptr && !cell.rect.empty()) queue_redraw(cell.rect);
  }
}

// Replay that was not on at the last noted show gets its status strip. Otherwise the operator's
// choice is the start, and a tile that does not fit the mode is moved on with remember false,
// which leaves that choice as it was.
void DashboardScreen::choose_shown_strip(int mode) {
  BottomStripState& strip = bottom_strip_state();
  const bool replay = mode == kReplayMode;
  if (replay && mode_at_show_ != kReplayMode) {
    strip.strip_tile = kReplayStatusStrip;
    return;
  }
  strip.strip_tile = strip.user_strip_tile;
  if ((strip.strip_tile == kLiveSeedStripId && replay) || strip.strip_tile == kDownForceControlStrip) {
    next_strip(false);
  }
  if (strip.strip_tile == kReplayStatusStrip && !replay) next_strip(false);
  if (strip.strip_tile == kDownForceControlStrip) next_strip(false);
}

void DashboardScreen::show_screen(GuiData data, GtkWidget* widget) {
  const int current = get_current_window();
  shown_window_ = current == kTestStandDashboardWindow ? kTestStandDashboardWindow : 0;
  // Saved before the system mode can turn the shown window into the test stand's below.
  window_at_show_ = shown_window_;
  attach(widget);
  last_scroll_us_ = clock_.monotonic_us();
  // Test-stand mode wins over the window the screen was opened as.
  if (system_mode(data) == kTestStandMode) shown_window_ = kTestStandDashboardWindow;
  BottomStripState& strip = bottom_strip_state();
  const int mode = system_mode(data);
  const int summary_mode = data ? data->display_config().end_of_pass_summary_mode : 0;
  // The first case that applies wins. The summary event is taken only in window 0 with a summary
  // mode set; that mode is 0 without data, so data is not null where it is dereferenced.
  if (mode == kSidedressMode) {
    strip.strip_tile = kSidedressStrip;
  } else if (shown_window_ == 0 && summary_mode != 0 && data->take_summary_event() == 1) {
    select_strip_tile(summary_mode == kEntireFieldSummaryMode ? kFieldSummaryStrip : kLastPassSummaryStrip, false);
  } else if (shown_window_ == kTestStandDashboardWindow) {
    strip.strip_tile = kTestStandLiveSeedStrip;
  } else {
    choose_shown_strip(mode);
    // Noted only in this branch. If replay begins during a show that ends in a summary strip, the
    // older mode stays, and the next ordinary show still treats replay as just begun.
    mode_at_show_ = mode;
  }
  // Only a speed limit that begins after the show is told.
  speed_notice_given_ = true;
  // With no time of a last check, the first update in the test stand's window checks at once.
  speed_checked_us_.reset();
  // Comes after the strip choice above, which it places.
  relayout(data);
  if (!shown_before_ && opt::d_gui_stress != 0) start_gui_stress_timer();
  if (!shown_before_ && opt::live_seed_demo != 0) live_seed_demo_show();
  shown_before_ = true;
  if (data) {
    data->register_subscriber(this, shown_window_, kDashboardMask0, kDashboardMask1, kDashboardMask2, 0);
  }
  // Set only when there is no record yet, so one already in use is not replaced.
  if (remote_display_activity() == nullptr) remote_display_set_activity_record(&sharing_activity());
}

CommandCellState DashboardScreen::cell_state(GuiData data) const {
  return read_command_cell_state(data, shown_window_, bottom_strip_state().strip_tile, display_sharing_is_enabled());
}

void DashboardScreen::update(GuiData data, int) {
  if (!data) return;
  BottomStripState& strip = bottom_strip_state();
  strip.autoscroll_active = shown_window_ == 0 && data->display_config().dashboard_autoscroll_mode == 0;
  const int64_t now = clock_.monotonic_us();
  // The first update has nothing to measure from and counts as 0.
  const int64_t elapsed = last_update_us_ ? now - *last_update_us_ : 0;
  // Moved on before the early returns below, so the next elapsed time spans just the gap between
  // two updates.
  last_update_us_ = now;
  // An update that ends here or at follow_system_mode() leaves the cells and cell_state_ as they
  // were.
  if (jump_to_failed_row(data)) return;
  start_pass_summary(data);
  end_pass_summary(data, elapsed);
  if (follow_system_mode(data)) return;
  if (shown_window_ == 0) follow_forced_strips(forced_strip_cause(data));
  scroll_strip(data, now);
  const int layout = wanted_layout(data);
  bool again = layout != placed_layout_;
  // The tile bytes are compared only when the display settings changed; a different layout number
  // is noticed at each update that gets this far.
  if (!again && (data->change_word(0) & kDisplaySettingsBit) != 0) {
    again = data->display_config().dashboard_layouts[static_cast<std::size_t>(layout)] != layout_snapshot_;
  }
  if (again) relayout(data);
  check_speed_limit(data);
  // Kept for draw(), so the frames are painted from the same state as the boxes refreshed here.
  cell_state_ = cell_state(data);
  const RemoteDisplayActivity& activity = sharing_activity();
  // Relaxed loads are enough: each time is read by itself and only compared with the one last
  // seen.
  cells_.refresh(cell_state_, drawing_area(), local_time_now(), activity.last_send_us.load(std::memory_order_relaxed),
                 activity.last_receive_us.load(std::memory_order_relaxed));
}

void DashboardScreen::check_speed_limit(GuiData data) {
  if (shown_window_ != kTestStandDashboardWindow) return;
  const int64_t now = clock_.monotonic_us();
  // After a check at 5,000,000 us, one at 5,999,999 is skipped (999,999 is not above the period)
  // and one at 6,000,000 runs.
  if (speed_checked_us_ && now - *speed_checked_us_ <= kSpeedCheckPeriodUs) return;
  speed_checked_us_ = now;
  const GuiDisplayData& live = data->live();
  const float maximum =
      max_ground_speed_mph(live.cx_test_data.cells_per_revolution, live.cx_test_data.set_nominal_spacing_distance);
  // The flag goes by address and carries over from check to check. It is true after a show, which
  // holds back the notice for a limit already in force.
  if (!max_speed_notice_due(live.cx_test_state.ground_speed_target, maximum, &speed_notice_given_)) return;
  Popup popup;
  const TextSpec notice{0, "The ground speed is being limited by a maximum rotational speed of %.0f RPM.", nullptr};
  popup.set_text(TextArg(format_with_number(notice, kMeterMaximumRpm).c_str()));
  popup.post();
}

void DashboardScreen::draw(cairo_t* cr) {
  cairo_save(cr);
  // Painted first, since cells without a tile have nothing else to cover what was there. The save
  // and restore keep black from staying the source colour.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  dashboard_collection().draw(cr);
  // Uses the state of the last update, not a new snapshot.
  cells_.draw(cr, cell_state_);
  // The arrows stand inside the setup frame (y 289 to 381) and the next frame (y 385 to 477), over
  // the frames just drawn.
  if (cells_.up_arrow()) draw_up_arrow(cr, 577, 302);
  if (cells_.down_arrow()) draw_down_arrow(cr, 577, 398);
  draw_text_boxes(cr);
}

void DashboardScreen::press(GtkWidget* widget, GdkEventButton* event) { dashboard_collection().press(widget, event); }

void DashboardScreen::release(GtkWidget* widget, GdkEventButton* event) {
  // Tiles come first; a nonzero result means one took the release, and the cells do not see it.
  if (dashboard_collection().hit_test(widget, event, nullptr) != 0) return;
  // Takes a new snapshot instead of cell_state_, so the action fits the model even if it changed
  // since the last update.
  run(command_cell_action(cell_state(gui_data()), event->x, event->y));
}

void DashboardScreen::run(CommandCellAction action) {
  // There is no default case, so a compiler that checks enum switches can point out an action
  // added without a branch.
  switch (action) {
    case CommandCellAction::kNone:
      return;
    case CommandCellAction::kPauseResumeBoundary:
      boundary_recorder_pause();
      return;
    case CommandCellAction::kToggleHold:
      post_hold_toggle();
      return;
    case CommandCellAction::kOpenDateTime:
      open_window(kDateTimeSettingsWindow);
      return;
    case CommandCellAction::kClassicLayout:
      show_classic_dashboard(true, false);
      return;
    case CommandCellAction::kFullMap:
      show_full_map_dashboard();
      return;
    case CommandCellAction::kClassicLayoutWithMap:
      show_classic_dashboard(true, true);
      return;
    case CommandCellAction::kOpenSetup:
      open_window(kSetupWindow);
      return;
    case CommandCellAction::kOpenTestStandSetup:
      open_window(kTestStandSetupWindow);
      return;
    case CommandCellAction::kEndSummary:
      end_strip_summary();
      return;
    case CommandCellAction::kNextStrip:
      next_strip(true);
      return;
    case CommandCellAction::kMuteRowAlarm:
      ThreadComm::post_data_proc_command(PROC_CMD_ACKNOWLEDGE_ROW_ALARM);
      return;
    case CommandCellAction::kOpenDashView:
      open_window(kDashViewWindow, -1, -1);
      return;
    case CommandCellAction::kAskDeleteTest:
      // Only asks; the answer comes back through on_popup_answer().
      ask_to_delete_selected_test(gui_data());
      return;
    case CommandCellAction::kPrintTest:
      print_selected_test(gui_data());
      return;
    case CommandCellAction::kPreviousTest:
      select_previous_test();
      return;
    case CommandCellAction::kNextTest:
      select_next_test();
      return;
  }
}

void DashboardScreen::on_popup_answer(int tag, int button) { answer_delete_test_question(tag, button); }

void DashboardScreen::motion(GtkWidget* widget, GdkEventMotion* event) { dashboard_collection().motion(widget, event); }

}  // namespace Gui
