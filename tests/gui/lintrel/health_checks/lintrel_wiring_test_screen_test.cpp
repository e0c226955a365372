// The setup/wiring health check (window 123): the failed-rows text, the
// start and cancel commands of id 6, the views and step titles, and the
// ends of a run.
#include "gui/lintrel/health_checks/lintrel_wiring_test_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gui/lintrel/lintrel_health_check_fixture.h"

namespace Gui::test {
namespace {

constexpr int kWiringWindow = 123;

std::array<int8_t, kLintrelPlanterRows> failed_rows(const std::vector<int>& rows) {
  std::array<int8_t, kLintrelPlanterRows> flags{};
  flags.fill(-1);
  for (int row : rows) flags[static_cast<std::size_t>(row - 1)] = 1;
  return flags;
}

TEST(LintrelFailedRowsTextTest, OneRowOrARunJoinedWithAnd) {
  struct TextCase {
    std::vector<int> rows;
    int planter_rows;
    const char* text;
  };
  const std::vector<TextCase> cases = {
      {{3}, 8, "Row 3 failed to load."},
      {{2, 3, 4, 7}, 8, "Rows 2-4 and 7 failed to load."},
      {{1, 2}, 8, "Rows 1-2 failed to load."},
      // Rows beyond the planter are not named.
      {{3, 12}, 8, "Row 3 failed to load."},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(lintrel_failed_rows_text(failed_rows(c.rows), c.planter_rows), c.text);
  }
  EXPECT_EQ(lintrel_failed_rows_text(failed_rows({3}), 999), "Row 3 failed to load.");
}

class LintrelWiringTestTest : public LintrelHealthCheckTest {
 protected:
  LintrelWiringTestScreen& shown_test() {
    use_config(lintrel_planter(8));
    post_lintrel_status(true);
    post_wiring(GuiLnmWiringTestRecord{});
    return shown_from_hub<LintrelWiringTestScreen>(kWiringWindow);
  }
  static void post_wiring(const GuiLnmWiringTestRecord& record) { post_record(GUI_DATA_IN_LNM_WIRING_TEST, record); }
  static void post_wiring_state(int state) {
    GuiLnmWiringTestRecord record{};
    record.test_state = state;
    post_wiring(record);
  }
};

TEST_F(LintrelWiringTestTest, StartFollowsTheStepsToTheResults) {
  LintrelWiringTestScreen& screen = shown_test();
  EXPECT_EQ(text_in(screen.title_box()), "Setup / Wiring - Prepare");
  tap_start();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_START_CALIBRATION, 6}}));
  EXPECT_EQ(screen.view(), 1);
  EXPECT_FALSE(screen.text_box(3).hidden());
  EXPECT_TRUE(screen.text_box(0).hidden());
  post_wiring_state(3);
  EXPECT_EQ(screen.view(), 2);
  EXPECT_EQ(text_in(screen.title_box()), "Step 1 of 2 - Swath Sections");
  for (int box = 5; box < 9; ++box) EXPECT_FALSE(screen.text_box(box).hidden()) << box;
  post_wiring_state(2);
  EXPECT_EQ(text_in(screen.title_box()), "Step 2 of 2 - Motors");
  post_wiring_state(4);
  EXPECT_EQ(get_current_window(), 124);
}

TEST_F(LintrelWiringTestTest, CancelBeforeTheTestRunsWaitsForTheStop) {
  shown_test();
  tap_start();
  take_lintrel_commands();
  tap_up();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_CANCEL_CALIBRATION, 6}}));
  EXPECT_EQ(get_current_window(), kWiringWindow);
  post_wiring_state(5);
  EXPECT_EQ(get_current_window(), 121);
}

TEST_F(LintrelWiringTestTest, RowsThatFailedToLoadAreNamedAndTheAnswerGoesBack) {
  shown_test();
  tap_start();
  take_lintrel_commands();
  GuiLnmWiringTestRecord record{};
  record.test_state = 6;
  record.autoload_row_failed = failed_rows({2, 3, 4, 7});
  post_wiring(record);
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Rows 2-4 and 7 failed to load.");
  // After an end state Cancel goes straight back.
  tap_up();
  EXPECT_TRUE(take_lintrel_commands().empty());
  EXPECT_EQ(get_current_window(), 121);
}

}  // namespace
}  // namespace Gui::test
