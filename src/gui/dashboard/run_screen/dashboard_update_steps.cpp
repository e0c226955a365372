// The run screen's update before its layout check: the jump to a newly
// failed row, the pass summaries, the window of the system mode, the
// strips the model forces and the strip's own scrolling.
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "SummaryData.pb.h"
#include "companion/display_sharing/remote_display_activity.h"
#include "companion/remote_display.h"
#include "config/display/display_config.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/current_window.h"
#include "gui/navigation/row_failure_seen.h"
#include "gui/shared/setup_data/kdose_status_figures.h"
#include "gui/window/window_manager.h"
#include "packets/population_status.h"

namespace Gui {

namespace {

constexpr int kJumpToRow = 0;  // row_failure_details_mode "Jump to Row"
// Both limits are compared with >, so a summary ends once 10,000,000 us of planting or 25,000,000
// us of movement have added up.
constexpr int64_t kSummaryPlantingUs = 9'999'999;
constexpr int64_t kSummaryMovingUs = 24'999'999;
constexpr float kMovingMph = 0.1F;
constexpr int64_t kMicrosecondsPerSecond = 1'000'000;

// The one failed row, -1 when none is or it lies beyond the rows (a record
// not yet received reads row 0 of none).
int failed_row(const population_status_t& population) {
  const int row = population.single_failed_row;
  return row != kNoSingleFailedRow && row < population.row_count ? row : -1;
}

// The first row whose flags mark it, -1 when none does.
int first_flagged_row(const population_status_t& population) {
  // Limits the loop to the size of the row array, should the record report more rows than it
  // holds.
  const int rows = population.row_count < kPopulationRows ? population.row_count : kPopulationRows;
  for (int row = 0; row < rows; ++row) {
    if ((population.row[static_cast<std::size_t>(row)].flags & kRowHeld) != 0) return row;
  }
  return -1;
}

// The first kDose product (0 or 1) in states 3 to 6, -1 when none is.
int busy_kdose_product(GuiData data) {
  const auto& fertility = data->config().config.config().fertility();
  for (int product = 0; product < 2; ++product) {
    // The size test must come first, as product() may not be called with an index beyond the
    // configured products. A product missing from the configuration is still checked, as one
    // without the Meridox style.
    const bool meridox =
        product < fertility.product_size() &&
        fertility.product(product).control_style() == veltrin::config::PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX;
    const int state = kdose_product_state(data->live().kdose_flow.products[static_cast<std::size_t>(product)], meridox);
    if (state >= 3 && state <= 6) return product;
  }
  return -1;
}

// Rows failing or muted, or a busy kDose product, end a summary and keep
// one from starting.
bool summary_held_off(GuiData data) {
  const population_status_t& population = data->live().population;
  return population.fail_candidate_rows >= 1 || population.muted_rows >= 1 || busy_kdose_product(data) >= 0;
}

// The last pass's summary is there to show.
bool last_pass_summarised(GuiData data) {
  const auto* summary = data->summary_data();
  return summary != nullptr && summary->has_last_pass();
}

}  // namespace

// Reacts to the change from no failure to a failure, found by comparing the population record with
// the shared row_failure_seen(). If row 5 fails after -1 was stored, that is new; if the failed
// row then changes from 5 to 7 it is not, because -1 has to be stored in between. Flagged rows
// work the same way through their count. True means a new failure was found, even if no window was
// opened for it.
bool DashboardScreen::jump_to_failed_row(GuiData data) {
  // Returns before the seen values are touched, so a failure that starts under another window or
  // during a summary still counts as new afterwards if it lasts.
  if (shown_window_ != 0 || is_pass_summary_strip(bottom_strip_state().strip_tile)) return false;
  const population_status_t& population = data->live().population;
  const int failed = failed_row(population);
  const int flagged = population.held_rows;
  RowFailureSeen& seen = row_failure_seen();
  const bool newly = (seen.failed_row == -1 && failed >= 0) || (seen.flagged_rows < 1 && flagged > 0);
  // Stored even when nothing is new; recording the recovery is what lets the next failure count as
  // new.
  seen.failed_row = failed;
  seen.flagged_rows = flagged;
  if (!newly) return false;
  if (data->display_config().row_failure_details_mode == kJumpToRow) {
    // The single failed row goes first; the first flagged row stands in when there is none.
    const int row = failed < 0 && flagged > 0 ? first_flagged_row(population) : failed;
    if (row >= 0 && row != seen.shown_row) show_window(kRowDetailsWindow, row, 0, 1, -1);
  }
  // Cleared after the comparison above, so a remembered row suppresses the jump for one new
  // failure at most.
  seen.shown_row = -1;
  return true;
}

void DashboardScreen::start_pass_summary(GuiData data) {
  // The window is tested first, so take_summary_event is not called while another window is shown.
  if (shown_window_ != 0 || data->take_summary_event() != 1) return;
  const int mode = data->display_config().end_of_pass_summary_mode;
  if (summary_held_off(data) || mode == 0) return;
  // The field summary also stands in for the last pass when there is no last pass to show.
  const bool field = mode == kEntireFieldSummaryMode || !last_pass_summarised(data);
  select_strip_tile(field ? kFieldSummaryStrip : kLastPassSummaryStrip, false);
  // Keeps scroll_strip from moving the strip off the summary.
  bottom_strip_state().autoscroll_active = false;
  summary_planting_us_ = 0;
  summary_moving_us_ = 0;
}

// Adds up time while a summary is on the strip and restores the former strip when a limit is
// passed or a row or kDose problem appears. The two sums run side by side and are not reset by a
// stop: with updates 500,000 us apart, 20 updates while planting end the summary, consecutive or
// not. Without a summary both sums go back to zero.
void DashboardScreen::end_pass_summary(GuiData data, int64_t elapsed_us) {
  if (window_at_show_ != 0 || !is_pass_summary_strip(bottom_strip_state().strip_tile)) {
    summary_planting_us_ = 0;
    summary_moving_us_ = 0;
    return;
  }
  const GuiDisplayData& live = data->live();
  if (live.system_info.planting == 1) summary_planting_us_ += elapsed_us;
  if (live.gps_state.current_speed > kMovingMph) summary_moving_us_ += elapsed_us;
  if (summary_planting_us_ > kSummaryPlantingUs || summary_moving_us_ > kSummaryMovingUs || summary_held_off(data)) {
    restore_strip_after_summary();
  }
}

bool DashboardScreen::follow_system_mode(GuiData data) {
  const bool test_stand = data->live().system_info.system_mode == kTestStandMode;
  if (test_stand && shown_window_ != kTestStandDashboardWindow) {
    show_window(kTestStandDashboardWindow, 0, 0, 1, -1);
    // When the test stand window has not become the current one after the request, the cells'
    // setup is refreshed here instead.
    if (get_current_window() != kTestStandDashboardWindow) {
      const RemoteDisplayActivity* activity = remote_display_activity();
      cells_.refresh_setup(cell_state(data), drawing_area(),
                           activity ? activity->last_send_us.load(std::memory_order_relaxed) : 0,
                           activity ? activity->last_receive_us.load(std::memory_order_relaxed) : 0);
    }
    return true;
  }
  if (!test_stand && shown_window_ == kTestStandDashboardWindow) {
    show_window(kDashboardWindow, 0, 0, 1, -1);
    return true;
  }
  return false;
}

ForcedStripCause DashboardScreen::forced_strip_cause(GuiData data) const {
  const population_status_t& population = data->live().population;
  // Uses the alarm rows, where summary_held_off uses the fail candidates; the kDose entry is -1
  // when no product is busy.
  return {population.alarm_rows, population.muted_rows, busy_kdose_product(data)};
}

void DashboardScreen::scroll_strip(GuiData data, int64_t now_us) {
  const BottomStripState& strip = bottom_strip_state();
  const int delay = data->display_config().autoscroll_delay;
  if (shown_window_ != 0 || !strip.autoscroll_active || strip.strip_tile == kRowAlarmStrip || delay <= 0) return;
  // The 64-bit constant makes the product 64-bit, so a long delay cannot overflow an int. With a
  // delay of 5, a scroll is due once 5,000,000 us have passed since the last one.
  if (now_us - last_scroll_us_ < delay * kMicrosecondsPerSecond) return;
  next_strip(false);
  last_scroll_us_ = now_us;
}

}  // namespace Gui
