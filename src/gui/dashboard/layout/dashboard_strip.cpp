// The bottom strip of the run screen: which tile it shows and how it steps.
#include <mutex>

#include "config/display/dashboard_layouts.h"
#include "config/display/display_config.h"
#include "config_manager/dashboard_settings.h"
#include "gui/dashboard/map_tiles/dashboard_live_seed_tiles.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

namespace {

constexpr int32_t kDownForceChart = 68;
constexpr int32_t kVacuumChart = 70;
// Counts both ends, so next_strip can try each chart id once in a full turn.
constexpr int kStripCharts = kLastStripChart - kFirstStripChart + 1;
// The corner slot of the four-tile layouts.
constexpr int kQuadMapCornerSlot = 3;

int system_mode() {
  const GuiData data = gui_data();
  return data ? data->live().system_info.system_mode : 0;
}

// The selecting, stepping and restoring functions below return at once in this mode, which keeps
// the strip where it is.
bool sidedress() { return system_mode() == kSidedressMode; }
bool replay_like() { return system_mode() == kReplayMode || system_mode() == kSidedressMode; }

// One configured row is enough; without data the answer is no.
bool down_force_present() {
  const GuiData data = gui_data();
  if (!data) return false;
  for (const RowInfo& row : data->live().system_info.rows) {
    if (row.down_force_configured != 0) return true;
  }
  return false;
}

bool vacuum_present() {
  const GuiData data = gui_data();
  return data && data->live().vacuum.row_count > 0;
}

// Reads the tile from the shared strip state, so callers must write strip_tile first; otherwise
// the previous tile would be placed again.
void place_strip() {
  dashboard_collection().place_for_window(-1, nullptr, bottom_strip_state().strip_tile, GuiData(), nullptr, true, 0, 0);
}

// While the dashboard scrolls by itself, only charts whose page is on.
bool page_on(int32_t tile) {
  if (!bottom_strip_state().autoscroll_active) return true;
  const GuiData data = gui_data();
  const int page = tile_detail_page(tile);
  // A negative page is refused before it can index the array.
  return data && page >= 0 && data->display_config().autoscroll_pages[static_cast<std::size_t>(page)] == 1;
}

// A chart the strip may step to.
bool chart_accepted(int32_t tile) {
  switch (tile) {
    case kDownForceControlStrip:
      return false;
    case kDownForceChart:
      return down_force_present() && page_on(tile);
    case kVacuumChart:
      return vacuum_present() && page_on(tile);
    case kLiveSeedStripId:
      return !replay_like() && page_on(tile);
    // The opposite of the live seed: offered only in replay or sidedress mode, whatever the auto
    // scroll pages say.
    case kReplayStatusStrip:
      return replay_like();
    default:
      return page_on(tile);
  }
}

// A test-stand strip with something to show: the live seed while it is
// available, the finger view until the results are in, the histogram when
// it belongs to the current test.
bool test_stand_strip_available(int32_t tile) {
  const GuiData data = gui_data();
  if (!data) return false;
  const GuiDisplayData& live = data->live();
  switch (tile) {
    case kTestStandLiveSeedStrip:
      return cx_live_seed_available(live.cx_test_state);
    case kTestStandGaugeStrip:
      return !cx_results_ready(live.cx_test_data);
    case kTestStandHistogramStrip:
      return static_cast<uint32_t>(data->cx_histogram().test_number) == live.cx_test_data.test_number;
    default:
      return false;
  }
}

// Tile 81 steps to its second meter first; true while it stays.
bool test_stand_live_seed_stays() {
  // An empty slot and a tile of another type both give null here, and the strip then moves on.
  auto* tile = dynamic_cast<DashboardCalvexUltraLiveSeed*>(DashboardButtonCollection::button(kTestStandLiveSeedStrip));
  return tile != nullptr && tile->next_meter();
}

// The live-seed tile chooses its row anew once the strip has moved.
void clear_live_seed_choice() {
  auto* tile = dynamic_cast<DashboardLiveSeed*>(DashboardButtonCollection::button(kLiveSeedStripId));
  if (tile != nullptr) tile->clear_choice_time();
}

// Unlike select_strip_tile, this writes last_strip in every case and keeps no record for the pass
// summary.
void choose_strip(int32_t tile, bool remember) {
  BottomStripState& strip = bottom_strip_state();
  strip.strip_tile = tile;
  strip.last_strip = tile;
  place_strip();
  if (remember && tile != kRowAlarmStrip) strip.user_strip_tile = tile;
}

}  // namespace

// The shared state keeps several memories: strip_tile is what shows, user_strip_tile what forced
// strips give way to, and last_strip what the classic view brings back. A summary strip saves
// user_strip_tile in strip_before_summary before that can be overwritten. The row alarm strip
// changes only strip_tile.
void select_strip_tile(int32_t tile, bool remember) {
  if (sidedress()) return;
  BottomStripState& strip = bottom_strip_state();
  if (is_pass_summary_strip(tile)) {
    strip.strip_before_summary = strip.user_strip_tile;
  } else if (tile != kRowAlarmStrip) {
    strip.last_strip = tile;
  }
  strip.strip_tile = tile;
  place_strip();
  if (remember && tile != kRowAlarmStrip) strip.user_strip_tile = tile;
}

void show_bottom_strip_tile(int32_t tile, bool remember) {
  if (sidedress()) return;
  if (tile < kTestStandLiveSeedStrip || tile > kTestStandHistogramStrip) return;
  // Searches upwards only. Starting at the histogram leaves one candidate, so a histogram of
  // another test ends in the blank strip.
  for (int32_t candidate = tile; candidate <= kTestStandHistogramStrip; ++candidate) {
    if (test_stand_strip_available(candidate)) {
      choose_strip(candidate, remember);
      return;
    }
  }
  choose_strip(kBlankStrip, remember);
}

void next_strip(bool remember) {
  if (sidedress()) return;
  const int32_t current = bottom_strip_state().strip_tile;
  // The test stand window has its own ring of strips. The blank strip steps to the live seed, so
  // the search starts over and finds strips that have become available.
  if (dashboard_collection().window() == kTestStandDashboardWindow) {
    switch (current) {
      case kTestStandLiveSeedStrip:
        if (test_stand_live_seed_stays()) return;
        clear_live_seed_choice();
        show_bottom_strip_tile(kTestStandGaugeStrip, remember);
        return;
      case kTestStandGaugeStrip:
        clear_live_seed_choice();
        show_bottom_strip_tile(kTestStandHistogramStrip, remember);
        return;
      case kTestStandHistogramStrip:
      case kBlankStrip:
        clear_live_seed_choice();
        show_bottom_strip_tile(kTestStandLiveSeedStrip, remember);
        return;
      default:
        return;
    }
  }
  // Alarm and summary strips are not left by stepping; the functions below end them.
  if (current == kRowAlarmStrip || is_pass_summary_strip(current)) return;
  int32_t candidate = current;
  for (int step = 0; step < kStripCharts; ++step) {
    // A strip outside the chart range, like the last chart, continues at the first chart.
    candidate = candidate < kFirstStripChart || candidate >= kLastStripChart ? kFirstStripChart : candidate + 1;
    // Back at the start, no other chart was accepted and nothing has changed. If the current strip
    // lies outside the range, this never matches and the loop count ends the search.
    if (candidate == current) return;
    if (chart_accepted(candidate)) {
      clear_live_seed_choice();
      select_strip_tile(candidate, true);
      return;
    }
  }
}

// A summary strip outranks every cause, then come alarm or muted rows, then a busy product.
// Forcing leaves user_strip_tile alone, so restore can return to it. If an alarm clears while
// product 1 is busy, this call brings back the user's strip and the next one forces the second
// product strip.
void follow_forced_strips(const ForcedStripCause& cause) {
  if (sidedress()) return;
  BottomStripState& strip = bottom_strip_state();
  if (is_pass_summary_strip(strip.strip_tile)) return;
  const auto force = [&strip](int32_t tile) {
    // Repeated calls with the same cause do not place the tile again.
    if (strip.strip_tile == tile) return;
    strip.strip_tile = tile;
    place_strip();
  };
  const auto restore = [&strip] {
    if (is_pass_summary_strip(strip.user_strip_tile)) strip.strip_before_summary = strip.user_strip_tile;
    strip.strip_tile = strip.user_strip_tile;
    place_strip();
    if (strip.strip_tile != kRowAlarmStrip) strip.user_strip_tile = strip.strip_tile;
  };
  if (cause.alarm_rows >= 1 || cause.muted_rows >= 1) {
    force(kRowAlarmStrip);
  } else if (strip.strip_tile == kRowAlarmStrip) {
    restore();
  } else if (cause.busy_product < 0) {
    if (strip.strip_tile == kFirstProductStrip || strip.strip_tile == kSecondProductStrip) restore();
  } else {
    force(cause.busy_product == 0 ? kFirstProductStrip : kSecondProductStrip);
  }
}

// Makes the restored strip the user's choice as well, unless it is the alarm strip;
// end_strip_summary leaves user_strip_tile as it was and updates last_strip instead.
void restore_strip_after_summary() {
  if (sidedress()) return;
  BottomStripState& strip = bottom_strip_state();
  const int32_t restore = strip.strip_before_summary;
  if (is_pass_summary_strip(restore)) strip.strip_before_summary = strip.user_strip_tile;
  strip.strip_tile = restore;
  place_strip();
  if (strip.strip_tile != kRowAlarmStrip) strip.user_strip_tile = strip.strip_tile;
}

void end_strip_summary() {
  if (sidedress()) return;
  BottomStripState& strip = bottom_strip_state();
  // Copied first, because the field may be overwritten before the tile is placed.
  const int32_t restore = strip.strip_before_summary;
  if (is_pass_summary_strip(restore)) {
    strip.strip_before_summary = strip.user_strip_tile;
  } else if (restore != kRowAlarmStrip) {
    strip.last_strip = restore;
  }
  strip.strip_tile = restore;
  place_strip();
}

// Saves the strip in last_strip for show_classic_dashboard and starts the map view on the first
// chart. During an alarm the alarm strip stays, and only the memories change, so the first chart
// appears once the alarm ends.
void show_full_map_dashboard() {
  BottomStripState& strip = bottom_strip_state();
  if (strip.strip_tile == kRowAlarmStrip) {
    // On a second call during the same alarm the user's strip is already the first chart, and this
    // test keeps the chart saved by the first call.
    if (strip.user_strip_tile != kFirstStripChart) strip.last_strip = strip.user_strip_tile;
    strip.user_strip_tile = kFirstStripChart;
  } else {
    strip.last_strip = strip.strip_tile;
    if (!sidedress()) {
      strip.strip_tile = kFirstStripChart;
      place_strip();
      strip.user_strip_tile = strip.strip_tile;
    }
  }
  ThreadComm::set_dashboard_layout(kLayoutMediumMap, true);
}

void show_classic_dashboard(bool set_corner, bool map_corner) {
  const GuiData data = gui_data();
  if (!data) return;
  const DisplayConfig& settings = data->display_config();
  const int layout = settings.dashboard_layout;
  // Coming from a map, the target is the remembered layout without one; any other layout stays as
  // it is.
  const int target =
      layout == kLayoutMediumMap || layout == kLayoutLargeMap ? settings.dashboard_layout_without_map : layout;
  const int non_map_tile = settings.quad_non_map_button;
  BottomStripState& strip = bottom_strip_state();
  // Undoes what show_full_map_dashboard did to the strip. During an alarm only the user's strip is
  // reset, so the alarm stays visible and the old chart follows it.
  if (layout == kLayoutMediumMap) {
    if (strip.strip_tile == kRowAlarmStrip) {
      strip.user_strip_tile = strip.last_strip;
    } else {
      select_strip_tile(strip.last_strip, true);
    }
  }
  // Saved as the way in is, with the corner tile when one is set.
  const bool corner = set_corner && target >= 0 && target < 4;
  // Just one of the two calls passes true: the layout call without a corner, the tile call with
  // one.
  ThreadComm::set_dashboard_layout(target, !corner);
  if (corner) ThreadComm::set_dashboard_tile(target, kQuadMapCornerSlot, map_corner ? kMapTileId : non_map_tile, true);
}

// Both map layouts lead back to the classic view, while the way in goes to the medium map.
void toggle_map_layout() {
  const GuiData data = gui_data();
  if (!data) return;
  const int layout = data->display_config().dashboard_layout;
  if (layout == kLayoutMediumMap || layout == kLayoutLargeMap) {
    show_classic_dashboard(false, false);
  } else {
    show_full_map_dashboard();
  }
}

}  // namespace Gui
