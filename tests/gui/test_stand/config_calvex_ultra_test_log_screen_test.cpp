// The test stand's log (window 12): a row per stored run through the log
// source, "Go to Test Run", and the load of a tapped run.
#include "gui/test_stand/config_calvex_ultra_test_log_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/config_screen/settings_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "support/text_field.h"

namespace Gui::test {
namespace {

using LogScreen = ConfigCalvexUltraTestLogScreen;
// The first tests post stored runs as log row packets, let the GUI take them in, and open the log
// screen from a run screen so there is a window to return to. They then read the table's cells,
// move the selection by run number, and leave the screen by tapping a row or by the home action.
// The last two tests need no window: they bind a log source straight to an index of runs and ask
// it for single cells.
constexpr int kCxLogWindow = 12;

CalvexUltraTestSummary log_run(int32_t number, float singulation = 97.0f) {
  CalvexUltraTestSummary summary{};
  summary.test_number = number;
  summary.test_end_time = 1489665600;  // 16 March 2017
  summary.singulation = singulation;
  copy_text_field(summary.customer_name, "Ann");
  return summary;
}

class CalvexUltraTestLogScreenTest : public SettingsScreenTest {
 protected:
  LogScreen& open_with(std::initializer_list<int32_t> runs) {
    // Run 5 alone gets 99.96, a figure that rounds up to 100 at one decimal, so its cell shows
    // whether the text drops the decimal there.
    for (int32_t run : runs) post_block(GUI_DATA_IN_CXULTRA_LOG_ROW, log_run(run, run == 5 ? 99.96f : 97.0f));
    settle();
    // The run screen has to be shown before the log, because the tests that leave the log expect
    // to land on this window.
    show_window(1, 0, 0, 1, -1);
    dashboard_ = get_current_window();
    return shown<LogScreen>(kCxLogWindow, 0, 0);
  }
  int dashboard_ = -1;  // the run screen's window as this fixture shows it
};

TEST_F(CalvexUltraTestLogScreenTest, TheTableListsEveryRunAndGoToRunSelectsTheFirstAtLeastTheNumber) {
  LogScreen& screen = open_with({9, 3, 5});
  EXPECT_EQ(std::string(screen.title_box().text()), "Calvex Ultra Test Log");
  SelectionWindow& table = screen.selection_window();
  ASSERT_TRUE(table.is_open());
  ASSERT_EQ(table.row_count(), 3);
  EXPECT_EQ(table.column_count(), 7);
  // The runs were posted as 9, 3, 5, but the rows come out by rising test number: 3, 5, 9.
  EXPECT_EQ(table.text_at(0, 0), "3");
  EXPECT_EQ(table.text_at(1, 2), "100");
  EXPECT_EQ(table.text_at(2, 0), "9");
  EXPECT_EQ(table.text_at(0, 6), "Ann");
  EXPECT_EQ(table.text_at(0, 1), cx_log_date_text(1489665600));
  struct Case {
    int typed;
    int run;
  };
  // A gap goes up to the next run (6 gives 9), a number past the end stays on the last run (10
  // gives 9), one below the start takes the first, and an exact match is kept.
  for (const Case c : {Case{6, 9}, Case{10, 9}, Case{1, 3}, Case{5, 5}}) {
    screen.go_to_run(c.typed);
    EXPECT_EQ(table.item_value(table.selected_row()), c.run) << c.typed;
  }
  tap_enter();  // "Goto\nRun #"
  EXPECT_EQ(table.active_item(), LogScreen::kGoToRun);
  type_and_enter(screen, "4");
  EXPECT_EQ(table.active_item(), LogScreen::kTable);
  EXPECT_EQ(table.item_value(table.selected_row()), 5);
}

TEST_F(CalvexUltraTestLogScreenTest, TheLoggedTextsGiveEachShownRowsCellsWithTheirUnits) {
  CalvexUltraTestSummary with_figure = log_run(3);
  with_figure.seed_release_index = 12.5f;
  CalvexUltraTestSummary without_figure = log_run(5, 99.96f);
  without_figure.seed_release_index = -1.0f;
  post_block(GUI_DATA_IN_CXULTRA_LOG_ROW, with_figure);
  post_block(GUI_DATA_IN_CXULTRA_LOG_ROW, without_figure);
  settle();
  show_window(1, 0, 0, 1, -1);
  LogScreen& screen = shown<LogScreen>(kCxLogWindow, 0, 0);
  std::vector<std::string> texts;
  screen.collect_shown_texts(&texts);
  const std::string date = cx_log_date_text(1489665600);
  // The negative index of run 5 gives dashes with no percent sign, while run 3 keeps its unit.
  EXPECT_EQ(texts, (std::vector<std::string>{"Calvex Ultra Test Log", "3; " + date + "; 97.0%; 0; 0; 12.5%; Ann",
                                             "5; " + date + "; 100%; 0; 0; --; Ann"}));
}

TEST_F(CalvexUltraTestLogScreenTest, ATappedRunIsLoadedAndTheScreenReturns) {
  LogScreen& screen = open_with({3, 5, 9});
  tap_row(screen, 1);
  EXPECT_EQ(get_current_window(), dashboard_);
}

TEST_F(CalvexUltraTestLogScreenTest, HomeLoadsTheSelectedRunAndShowsTheDashboard) {
  LogScreen& screen = open_with({3, 5});
  screen.go_to_run(5);
  screen.home();
  settle();
  EXPECT_EQ(get_current_window(), dashboard_);
}

TEST(CxUltraLogSource, TheCursorWalksForwardAndBackAndRewindsForAChangedIndex) {
  CXUltraLogSource::Index index;
  // The keys are 2, 4 up to 100, so row r holds run 2 * (r + 1): row 40 is 82 and row 3, reached
  // by going back, is 8.
  for (int32_t n = 1; n <= 50; ++n) index[n * 2] = log_run(n * 2);
  CXUltraLogSource source;
  source.bind(&index, nullptr);
  SelectionCell cell;
  source.cell(cell, 40, 0);
  EXPECT_EQ(cell.value, 82);
  source.cell(cell, 3, 0);
  EXPECT_EQ(cell.value, 8);
  index.erase(index.begin());
  // The index changed under the source, so it is rewound before the next read; with run 2 gone,
  // row 0 is run 4.
  source.rewind();
  source.cell(cell, 0, 0);
  EXPECT_EQ(cell.value, 4);
  source.cell(cell, 99, 0);  // out of range: an empty cell
  EXPECT_EQ(cell.value, 0);
}

TEST(CxUltraLogSource, TheSpacingColumnShowsDashesForARunWithoutTheFigure) {
  struct Case {
    float figure;
    const char* text;
    const char* suffix;
  };
  // Only a negative figure means none was measured; 0.0 is a real result and keeps its percent
  // sign.
  const Case cases[] = {{-1.0f, "--", ""}, {0.0f, "0.0", "%"}, {42.34f, "42.3", "%"}, {99.96f, "100", "%"}};
  veltrin::config::CalvexUltraSettings settings{};
  settings.spacing_metric = 2;  // good spacing
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figure);
    CXUltraLogSource::Index index;
    index[1] = log_run(1);
    index[1].good_spacing = c.figure;
    CXUltraLogSource source;
    source.bind(&index, &settings);
    SelectionCell cell;
    source.cell(cell, 0, 5);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_EQ(cell.suffix, c.suffix);
  }
}

}  // namespace
}  // namespace Gui::test
