// The run screen's update before its layout check: the jump to a newly
// failed row, the pass summary that starts at the end of a pass and ends by
// itself, the window that follows the system mode, the strips the model
// forces and the strip's own scrolling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SummaryData.pb.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard_base/tiles/recording_tiles.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/window/screen_of_window.h"
#include "packets/kdose_status_record.h"
#include "packets/population_status.h"

namespace Gui::test {
namespace {

// Eight rows; the one failed row (-1: none), rows alarming, failing and
// muted, and the rows flagged (one bit per row; bit 7 of their flags).
struct AlarmRows {
  int failed = -1;
  int alarm = 0;
  int failing = 0;
  int muted = 0;
  uint32_t flagged = 0;
};

// Builds a zeroed status of eight rows and fills in only what the test names. The failed row and
// the counts are copied as given, not derived from each other, so a test can post combinations
// such as a failed row without an alarm. held_rows is the exception: it is counted from the
// flagged bits.
population_status_t population_of(const AlarmRows& rows) {
  population_status_t population{};
  population.row_count = 8;
  // The field is unsigned, so the -1 of AlarmRows becomes the marker for no failed row instead of
  // wrapping to 255.
  population.single_failed_row = rows.failed < 0 ? kNoSingleFailedRow : static_cast<uint8_t>(rows.failed);
  population.alarm_rows = static_cast<uint8_t>(rows.alarm);
  population.fail_candidate_rows = static_cast<uint8_t>(rows.failing);
  population.muted_rows = static_cast<uint8_t>(rows.muted);
  // Bit n stands for row n counted from 0: 0b101000 holds rows 3 and 5 and leaves held_rows at 2.
  // Bits above 7 are ignored.
  for (int row = 0; row < 8; ++row) {
    if ((rows.flagged & (1u << row)) == 0) continue;
    population.row[static_cast<std::size_t>(row)].flags = kRowHeld;
    ++population.held_rows;
  }
  return population;
}

class UpdateStepsTest : public StripTileTest {
 protected:
  void SetUp() override {
    StripTileTest::SetUp();
    // The collection is built from recording builders, which lets a test compare the tile placed
    // in a slot with recording_tile.
    DashboardButtonCollection::create_buttons(kRecordingBuilders);
    post_display(display_);
  }

  void show() {
    screen_.show_screen(gui_data(), nullptr);
    screen_.update(gui_data(), 1);
  }
  // Moves the clock that screen_ reads, then updates, so the whole step counts under whatever was
  // posted before the call. Steps are in microseconds.
  void update_after(int64_t step_us) {
    clock_.advance_us(step_us);
    screen_.update(gui_data(), 0);
  }
  void post_rows(const AlarmRows& rows) { post_record(GUI_DATA_IN_ROW_POPULATION, population_of(rows)); }
  void post_end_of_pass() { post_record(GUI_DATA_IN_SUMMARY_EVENT, int32_t{1}); }
  void post_last_pass_summary() {
    auto summary = std::make_unique<veltrin::protobuf::SummaryData>();
    // mutable_last_pass creates the sub-message, so the summary then has a last pass; the acres
    // only give it some content.
    summary->mutable_last_pass()->set_acres(1.0);
    post_struct<GuiSummaryDataPacket>(GUI_DATA_IN_SUMMARY_DATA, std::move(summary));
    apply_waiting();
  }
  // Posts both planting and speed each time, because the tests time a summary by either one and
  // must hold the other still.
  void post_planting(int16_t planting, float mph) {
    system_info_data info{};
    info.planting = planting;
    post_system_info(info);
    gps_status gps{};
    gps.current_speed = mph;
    post_record(GUI_DATA_IN_GPS_STATE, gps);
  }
  int32_t strip() const { return bottom_strip_state().strip_tile; }

  DisplayConfig display_;
  // Takes the fixture's clock, so advancing clock_ is the only way time passes for the screen.
  DashboardScreen screen_{0, clock_};
};

TEST_F(UpdateStepsTest, ANewFailureOrFlaggedRowEndsTheUpdateOnceWhateverTheJumpMode) {
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    display_.row_failure_details_mode = static_cast<int8_t>(mode);
    post_display(display_);
    post_rows({});
    show();
    // The first update spends itself on the new failure and leaves the strip at 64 although a row
    // alarms. The second sees the same failure as known and reaches the forced strip.
    post_rows({.failed = 2, .alarm = 1});
    screen_.update(gui_data(), 0);
    EXPECT_EQ(strip(), 64) << "ended before the forced strip";
    screen_.update(gui_data(), 0);
    EXPECT_EQ(strip(), kRowAlarmStrip) << "the failure is not new any more";
    // The rows must be clear for one update, or the flagged rows below would not follow a state
    // without failure.
    post_rows({});
    screen_.update(gui_data(), 0);
    EXPECT_EQ(strip(), 64);
    // This update uses up the newly flagged rows 3 and 5. The next post adds only an alarm, so a
    // single update is enough to force the strip.
    post_rows({.flagged = 0b101000});
    screen_.update(gui_data(), 0);
    post_rows({.alarm = 1, .flagged = 0b101000});
    screen_.update(gui_data(), 0);
    EXPECT_EQ(strip(), kRowAlarmStrip);
    post_rows({});
    screen_.update(gui_data(), 0);
  }
  // A failed row beyond the rows (or a record never received) is none.
  post_rows({.failed = 9, .alarm = 1});
  // Row 9 is outside the eight rows. The strip is forced in the very first update, which shows
  // that no new failure ended it early.
  screen_.update(gui_data(), 0);
  EXPECT_EQ(strip(), kRowAlarmStrip);
}

TEST_F(UpdateStepsTest, TheEndOfAPassShowsItsSummaryForTenSecondsOfPlanting) {
  struct Case {
    const char* name;
    int mode;
    bool last_pass;
    int32_t summary;
  };
  const Case cases[] = {
      {"last pass", 1, true, kLastPassSummaryStrip},
      {"last pass not summarised", 1, false, kFieldSummaryStrip},
      {"entire field", 2, true, kFieldSummaryStrip},
      {"disabled", 0, true, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The strip state lives outside the screen and would carry over from one case to the next.
    reset_bottom_strip_state();
    display_.end_of_pass_summary_mode = static_cast<int8_t>(c.mode);
    post_display(display_);
    // A null summary replaces the one an earlier case posted; without it the case with no last
    // pass would still find one.
    post_struct<GuiSummaryDataPacket>(GUI_DATA_IN_SUMMARY_DATA, nullptr);
    apply_waiting();
    if (c.last_pass) post_last_pass_summary();
    post_planting(0, 0.0F);
    show();
    post_end_of_pass();
    screen_.update(gui_data(), 0);
    EXPECT_EQ(strip(), c.summary);
    EXPECT_EQ(bottom_strip_state().user_strip_tile, 64);
    if (c.summary == 64) continue;
    // The strip shown before the summary is remembered, and the summary's end below leads back to
    // it.
    EXPECT_EQ(bottom_strip_state().strip_before_summary, 64);
    update_after(30'000'000);
    EXPECT_EQ(strip(), c.summary) << "standing still counts nothing";
    // Speed stays 0, so planting alone is timed. The steps add up over updates: 5,000,000 +
    // 4,999,999 is one microsecond short, and the last step reaches exactly 10 s, which already
    // ends the summary.
    post_planting(1, 0.0F);
    update_after(5'000'000);
    update_after(4'999'999);
    EXPECT_EQ(strip(), c.summary) << "under 10 s of planting";
    update_after(1);
    EXPECT_EQ(strip(), 64);
    EXPECT_EQ(bottom_strip_state().user_strip_tile, 64);
  }
}

// Covers the path through show_screen alone, with no update. This test posts no last-pass data,
// yet mode 1 is expected to open on the last-pass strip, unlike the update's fallback to the field
// summary.
TEST_F(UpdateStepsTest, AShowAfterTheEndOfAPassOpensOnTheSummaryOfItsMode) {
  const std::pair<int, int32_t> cases[] = {{1, kLastPassSummaryStrip}, {2, kFieldSummaryStrip}, {0, 64}};
  for (const auto& [mode, summary] : cases) {
    SCOPED_TRACE(mode);
    reset_bottom_strip_state();
    display_.end_of_pass_summary_mode = static_cast<int8_t>(mode);
    post_display(display_);
    post_end_of_pass();
    screen_.show_screen(gui_data(), nullptr);
    EXPECT_EQ(strip(), summary);
    EXPECT_EQ(dashboard_collection().placed_tile(kBottomStripSlot), DashboardButtonCollection::button(summary));
    // No update runs here, so the event is taken out by hand and the next case starts with only
    // its own.
    model().take_summary_event();
  }
}

TEST_F(UpdateStepsTest, MovingFailingRowsOrABusyProductEndTheSummaryAndKeepOneFromStarting) {
  show();
  post_end_of_pass();
  screen_.update(gui_data(), 0);
  ASSERT_EQ(strip(), kFieldSummaryStrip);
  // Not planting but moving, so the longer limit applies: 24,999,999 + 1 microseconds is exactly
  // 25 s.
  post_planting(0, 0.2F);
  update_after(24'999'999);
  EXPECT_TRUE(is_pass_summary_strip(strip()));
  update_after(1);
  EXPECT_EQ(strip(), 64) << "25 s moving";

  // Standing still again, so that movement plays no part in the causes tested next.
  post_planting(0, 0.0F);
  post_end_of_pass();
  screen_.update(gui_data(), 0);
  ASSERT_TRUE(is_pass_summary_strip(strip()));
  // A failing row without an alarm ends the summary but forces no strip, hence the return to 64.
  post_rows({.failing = 1});
  screen_.update(gui_data(), 0);
  EXPECT_EQ(strip(), 64);
  post_end_of_pass();
  screen_.update(gui_data(), 0);
  EXPECT_EQ(strip(), 64) << "no summary while a row fails";
  // The update that refused the summary also used up the event, so clearing the rows does not
  // start it late.
  post_rows({});
  screen_.update(gui_data(), 0);
  EXPECT_EQ(strip(), 64) << "the end of that pass is gone";

  KDoseStatusRecord kdose{};
  kdose.products[1].enabled = 1;
  kdose.products[1].flow_state_rate = 5;
  post_record(GUI_DATA_IN_KDOSE_FLOW_DATA, kdose);
  // The busy product and the end of the pass reach the same update, and the product wins.
  post_end_of_pass();
  screen_.update(gui_data(), 0);
  EXPECT_EQ(strip(), kSecondProductStrip) << "the busy product's strip instead";
}

TEST_F(UpdateStepsTest, TheModelForcesTheRowAlarmAndProductStripsFirstCauseFirst) {
  show();
  KDoseStatusRecord kdose{};
  // kdose is captured by reference and keeps earlier states, so posting one product leaves the
  // other as it was.
  const auto post_product_state = [&](int product, uint8_t state) {
    kdose.products[static_cast<std::size_t>(product)].enabled = 1;
    kdose.products[static_cast<std::size_t>(product)].flow_state_rate = state;
    post_record(GUI_DATA_IN_KDOSE_FLOW_DATA, kdose);
    screen_.update(gui_data(), 0);
  };
  post_product_state(1, 3);
  EXPECT_EQ(strip(), kSecondProductStrip);
  EXPECT_EQ(dashboard_collection().placed_tile(kBottomStripSlot), &recording_tile(74));
  // Product 1 is still in state 3 here, so both products ask for their strip at once.
  post_product_state(0, 6);
  EXPECT_EQ(strip(), kFirstProductStrip) << "product 0 first";
  post_rows({.alarm = 1});
  screen_.update(gui_data(), 0);
  EXPECT_EQ(strip(), kRowAlarmStrip) << "the alarm before the product";
  post_rows({});
  screen_.update(gui_data(), 0);
  EXPECT_EQ(strip(), 64);
  // Leaving the alarm strip takes one update back to 64; only the next one forces the product's
  // strip, though product 0 was busy throughout.
  screen_.update(gui_data(), 0);
  EXPECT_EQ(strip(), kFirstProductStrip);
  // State 7 no longer holds the strip although product 0 stays enabled, so product 1, still in
  // state 3, takes over within the same update.
  post_product_state(0, 7);
  EXPECT_EQ(strip(), kSecondProductStrip);
  post_product_state(1, 1);
  EXPECT_EQ(strip(), 64);
  // Forced strips leave the operator's choice untouched, unlike the automatic scrolling tested
  // below.
  EXPECT_EQ(bottom_strip_state().user_strip_tile, 64);
}

TEST_F(UpdateStepsTest, TheStripScrollsByItselfAfterTheDelayAndEachChartBecomesTheOperatorsChoice) {
  display_.dashboard_autoscroll_mode = 0;
  // The delay is in seconds: 3 means the strip moves on at 3,000,000 microseconds, not one
  // earlier.
  display_.autoscroll_delay = 3;
  post_display(display_);
  show();
  update_after(2'999'999);
  EXPECT_EQ(strip(), 64);
  update_after(1);
  EXPECT_EQ(strip(), 65);
  EXPECT_EQ(bottom_strip_state().user_strip_tile, 65);
  update_after(2'999'999);
  EXPECT_EQ(strip(), 65) << "the delay counts from the last change";
  update_after(1);
  EXPECT_EQ(strip(), 66);
  post_rows({.alarm = 1});
  screen_.update(gui_data(), 0);
  // More than three delays pass at once, so a forced strip that could scroll would have moved.
  update_after(10'000'000);
  EXPECT_EQ(strip(), kRowAlarmStrip) << "the alarm strip stays";
  // Off: no scrolling.
  post_rows({});
  display_.dashboard_autoscroll_mode = 1;
  post_display(display_);
  // The strip comes back at 66, the last chart scrolled to, because scrolling had made it the
  // operator's choice.
  show();
  update_after(10'000'000);
  EXPECT_EQ(strip(), 66);
}

// The program's windows: the jump to the row and the window of the mode.
class UpdateStepsWindowsTest : public WindowTileTest {
 protected:
  void SetUp() override {
    WindowTileTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it must be checked here before
    // a window is shown.
    if (IsSkipped()) return;
    show_window(kDashboardWindow, 0, 0, 1, -1);
  }
  // Looks the window up on each call, since an update may itself have changed it, and uses the
  // base type because it need not be the dashboard.
  void update_current() { screen_of_window<BaseScreen>(get_current_window()).update(gui_data(), 0); }
};

TEST_F(UpdateStepsWindowsTest, ANewFailureOpensTheDetailsOfItsRowOrOfTheFirstFlaggedRow) {
  post_record(GUI_DATA_IN_ROW_POPULATION, population_of({.failed = 2, .alarm = 1}));
  update_current();
  EXPECT_EQ(opened(), (WindowEntry{kRowDetailsWindow, 2, 0, -1}));
  update_current();
  EXPECT_EQ(get_current_window(), kDashboardWindow) << "the same failure opens nothing again";
  post_record(GUI_DATA_IN_ROW_POPULATION, population_of({}));
  update_current();
  // No single failed row is given, so the lowest flagged one is opened: 0b1010000 flags rows 4 and
  // 6, and row 4 is expected.
  post_record(GUI_DATA_IN_ROW_POPULATION, population_of({.flagged = 0b1010000}));
  update_current();
  EXPECT_EQ(opened(), (WindowEntry{kRowDetailsWindow, 4, 0, -1}));

  DisplayConfig display;
  display.row_failure_details_mode = 1;
  post_display(display);
  // Clears the rows first so that the failure of row 1 is new; otherwise staying on the dashboard
  // would prove nothing about mode 1.
  post_record(GUI_DATA_IN_ROW_POPULATION, population_of({}));
  update_current();
  post_record(GUI_DATA_IN_ROW_POPULATION, population_of({.failed = 1, .alarm = 1}));
  update_current();
  EXPECT_EQ(get_current_window(), kDashboardWindow) << "Jump to Dash";
}

TEST_F(UpdateStepsWindowsTest, AFailureShownOnceIsNotJumpedToAgainWhateverShowedIt) {
  struct Case {
    const char* name;
    bool seen_on_the_run_screen;
  };
  for (const Case& c : {Case{"jumped to by the run screen", true}, Case{"jumped to by data processing", false}}) {
    SCOPED_TRACE(c.name);
    post_record(GUI_DATA_IN_ROW_POPULATION, population_of({}));
    show_window(kDashboardWindow, 0, 0, 1, -1);
    if (!c.seen_on_the_run_screen) {
      do_jump_to_window(kRowDetailsWindow, 2, 0);  // data processing's, before the GUI data has the failure
      ASSERT_EQ(get_current_window(), kRowDetailsWindow);
      show_window(kDashboardWindow, 0, 0, 1, -1);  // Home at once
      // This update sees no failure yet and must not forget that row 2 was already shown.
      update_current();
    }
    post_record(GUI_DATA_IN_ROW_POPULATION, population_of({.failed = 2, .alarm = 1}));
    if (c.seen_on_the_run_screen) {
      update_current();
      ASSERT_EQ(get_current_window(), kRowDetailsWindow);
    }
    show_window(kDashboardWindow, 0, 0, 1, -1);  // Home
    update_current();
    EXPECT_EQ(get_current_window(), kDashboardWindow);
    show_window(kSetupTabWindow, 0, 0, 1, -1);  // Setup, and back
    show_previous_window(1);
    update_current();
    EXPECT_EQ(get_current_window(), kDashboardWindow);

    // One update without a failure comes between, then row 5 must open: remembering row 2 may not
    // hold back a different failure.
    post_record(GUI_DATA_IN_ROW_POPULATION, population_of({}));
    update_current();
    post_record(GUI_DATA_IN_ROW_POPULATION, population_of({.failed = 5, .alarm = 1}));
    update_current();
    EXPECT_EQ(opened(), (WindowEntry{kRowDetailsWindow, 5, 0, -1})) << "a new failure";
  }
}

TEST_F(UpdateStepsWindowsTest, TheRunScreenFollowsTheSystemModeToTheTestStandAndBack) {
  post_system_mode(kTestStandMode);
  update_current();
  EXPECT_EQ(get_current_window(), kTestStandDashboardWindow);
  // The reference is kept across the change back. The same screen object then reports window 0, so
  // it has to outlive the switch between the two windows.
  auto& screen = screen_of_window<DashboardScreen>(get_current_window());
  EXPECT_EQ(screen.shown_window(), kTestStandDashboardWindow);
  EXPECT_EQ(screen.placed_layout(), kTestStandStripLayout);
  post_system_mode(0);
  update_current();
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  EXPECT_EQ(screen.shown_window(), 0);
}

}  // namespace
}  // namespace Gui::test
