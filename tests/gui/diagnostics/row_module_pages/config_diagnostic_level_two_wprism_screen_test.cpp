// The wPrism page: its detailed and short forms, the names of each value,
// the two pool counts, the tank colours of the tank cells, the black cells of a switched-off
// row and what Enter and its own title button lead to.
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_wprism_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "config/crops/hybrid_labels.h"
#include "gui/diagnostics/row_module_pages/row_module_page_fixture.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_row_sensor_blocks.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

constexpr int kWprismPageWindow = 107;
// Passed to the fixture as the index under which set_row() stores row states. It has to equal the
// page's own system type, which the last test checks.
constexpr int kWprismPageType = 6;

class WprismLevelTwoTest : public RowModulePageTest<ConfigDiagnosticLevelTwoWprismScreen> {
 protected:
  WprismLevelTwoTest() : RowModulePageTest(kWprismPageWindow, kWprismPageType) {}
  // Called from refreshed() after the configuration is posted and before waiting data is applied,
  // so both blocks arrive in the same refresh.
  void post_page_data() override {
    post_block(GUI_DATA_IN_ROW_STATUS_DATA, *rows);
    post_block(GUI_DATA_IN_DIAGNOSTIC_DATA, *readings);
  }
  // Gives write access to the test's own block. A change reaches the page only with the next
  // refreshed().
  WPrismRow& row(int r) { return rows->rows[page_ix(r)]; }

  std::unique_ptr<GuiWPrismBlock> rows = std::make_unique<GuiWPrismBlock>();
  std::unique_ptr<GuiDiagnosticsBlock> readings = std::make_unique<GuiDiagnosticsBlock>();
};

TEST_F(WprismLevelTwoTest, TheDetailedFormAddsThePoolColumns) {
  set_row(0, DiagState::READY);
  refreshed();
  {
    // The page was refreshed before the option changed, so the column count must follow the option
    // at the time of the call.
    ScopedOption detailed(opt::d_detailed_wprism_diagnostics, 1);
    EXPECT_EQ(page_.get_column_count(), 7);
  }
  {
    ScopedOption short_form(opt::d_detailed_wprism_diagnostics, 0);
    EXPECT_EQ(page_.get_column_count(), 5);
    EXPECT_EQ(value(0, 5), "<none>");
  }
  const char* headers[] = {"Actual\nTank",   "Cmd\nTank",     "Supply\nVolts", "Control\nState",
                           "Level\nSensor", "Orange\nPool", "Blue\nPool",    "?"};
  // Read after both overrides have ended. Column 7 lies past the last real column and gives "?".
  for (int c = 0; c < 8; ++c) EXPECT_EQ(header(c), headers[c]) << c;
}

TEST_F(WprismLevelTwoTest, EachValueShowsItsNameAndAnUnknownOneAQuestionMark) {
  ScopedOption detailed(opt::d_detailed_wprism_diagnostics, 1);
  set_row(0, DiagState::READY);
  set_row(1, DiagState::READY);
  set_row(2, DiagState::UPDATING);
  // The fourth value, 4, is the control state shown as "Dumping"; the last two are the pool counts
  // 17 and 230.
  row(0) = {1, 0, 1, 4, 0, 0, 0, 17, 230};
  // The four named columns of this row must each fall back to "?", while a pool count of 0 is
  // still printed as a number.
  row(1) = {1, 3, 2, 7, 3, 0, 0, 0, 0};
  readings->wprism[0] = {1, 12.3f, 0.0f, 0.0f, 0.0f, 0};
  refreshed();
  EXPECT_EQ(value(0, 0), "None");
  EXPECT_EQ(value(0, 1), "Home");
  EXPECT_EQ(value(0, 2), "12.30");
  EXPECT_EQ(value(0, 3), "Dumping");
  EXPECT_EQ(value(0, 4), "Full");
  EXPECT_EQ(value(0, 5), "17") << "the orange pool";
  EXPECT_EQ(value(0, 6), "230") << "the blue pool";
  EXPECT_EQ(value(1, 5), "0");
  EXPECT_EQ(value(1, 0), "?");
  EXPECT_EQ(value(1, 1), "?");
  EXPECT_EQ(value(1, 3), "?") << "control state 7";
  EXPECT_EQ(value(1, 4), "?");
  EXPECT_EQ(value(2, 0), "<none>") << "a module being updated shows no values";
}

TEST_F(WprismLevelTwoTest, TankCellsTakeTheColoursOfTheirTanks) {
  ScopedOption detailed(opt::d_detailed_wprism_diagnostics, 1);
  set_row(0, DiagState::READY);
  // Tank numbers start at one and tank_colors() at zero: active tank 1 is "Orange" and takes
  // colour 0, commanded tank 2 is "Blue" and takes colour 1.
  row(0).tank_active = 1;
  row(0).commanded_tank = 2;
  refreshed();
  EXPECT_EQ(value(0, 0), "Orange");
  EXPECT_EQ(value(0, 1), "Blue");
  draw();
  const Pixel orange = pixel_of(veltrin::config::tank_colors(0).background);
  const Pixel blue = pixel_of(veltrin::config::tank_colors(1).background);
  EXPECT_EQ(fill_of(cell(0, 0)), orange);
  EXPECT_EQ(fill_of(cell(0, 1)), blue);
  // The supply voltage cell belongs to no tank, so it keeps the plain green of a READY row.
  EXPECT_EQ(fill_of(cell(0, 2)), (Pixel{0, 255, 0}));
  EXPECT_EQ(fill_of(cell(0, 5)), orange);
  EXPECT_EQ(fill_of(cell(0, 6)), blue);
}

TEST_F(WprismLevelTwoTest, ASwitchedOffRowDrawsAllSevenCellsBlack) {
  ScopedOption detailed(opt::d_detailed_wprism_diagnostics, 1);
  config.mutable_planter()->set_row_active(0, false);
  set_row(0, DiagState::DISABLED);
  // An active tank would normally colour cell 0 orange, so this proves that black wins over the
  // tank colour.
  row(0).tank_active = 1;
  refreshed();
  draw();
  for (int c = 0; c < 7; ++c) EXPECT_EQ(fill_of(cell(0, c)), (Pixel{0, 0, 0})) << c;
}

TEST_F(WprismLevelTwoTest, EnterAsksToResetTheModulesAndTheOwnTitleButtonOpensRowDetails) {
  // Starting at 0 shows that the -1 parameters are really written by the call.
  int window = 0;
  int param1 = 0;
  int param2 = 0;
  ASSERT_TRUE(page_.get_status_window(window, param1, param2));
  EXPECT_EQ(window, 5);
  EXPECT_EQ(param1, -1);
  EXPECT_EQ(param2, -1);
  EXPECT_FALSE(page_.get_control_window(window, param1, param2));
  // The remaining checks use the page instance of the real window, not the fixture's page_.
  show_window(kWprismPageWindow, 0, 0, 1, -1);
  auto& screen = screen_of_window<ConfigDiagnosticLevelTwoWprismScreen>(kWprismPageWindow);
  EXPECT_STREQ(screen.enter_box().text(), "Reset\nModules");
  EXPECT_EQ(screen.get_system_type(), kWprismPageType);
}

}  // namespace
}  // namespace Gui::test
