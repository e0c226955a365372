// The planter custom row table (window 35) on the real main window: the
// pages of five rows, the distances in the display units, the front/back
// exits and what a typed distance or a pressed exit hands to the
// configuration manager.
#include "gui/planter_setup/plant_tab/config_planter_custom_table_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using Table = ConfigPlanterCustomTableScreen;

// The window under test and the one it is opened from. A back press on the table's page must land
// on kGeometryWindow again.
constexpr int kCustomTableWindow = 35;
constexpr int kGeometryWindow = 34;

// Rows of the frame, the offsets (feet) and exits given for the first rows.
PlanterConfig table_planter(uint32_t rows, Planter::FrameType frame, std::vector<float> offsets,
                            std::vector<uint32_t> exits) {
  // Short or empty vectors are stored as they are and not padded to the row count, so a test can
  // leave rows without an offset or an exit.
  PlanterConfig config;
  Planter* p = config.mutable_planter();
  p->set_num_rows(rows);
  p->set_frame_type(frame);
  for (float offset : offsets) p->add_row_y_offset(offset);
  for (uint32_t exit : exits) p->add_row_exit_location(exit);
  return config;
}

// A test gives a configuration to use_config, shows the screen, taps it at main window coordinates
// and reads what was handed to the configuration manager with committed(). Line k of the page has
// its distance at button 2k and its exit at button 2k + 1, and its row is first_row() + k, counted
// from 0.
class CustomTableScreenTest : public CropScreenTest {
 protected:
  void TearDown() override {
    // The flag is not part of the fixture object, so a metric case would otherwise leave later
    // tests judging their limits in centimetres.
    veltrin::config::metric_units_shown.store(0);
    CropScreenTest::TearDown();
  }
  // The limits read the display units as the model does.
  static void post_units(bool metric) {
    // The flag and the posted units must change together. With one alone, a distance could be
    // shown in one unit and its bounds judged in the other.
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    CropScreenTest::post_units(metric);
  }
  static Table& shown_screen() {
    // Opening the table from the geometry window is what gives the back press its way to window
    // 34.
    Table& screen = shown_from<Table>(kGeometryWindow, kCustomTableWindow, -1, -1);
    drain();
    return screen;
  }
  static void tap_button(Table& screen, int index) {
    // The tap goes to the middle of the button's own rect whatever its style is, so a hidden
    // button can be pressed too.
    const Rect& rect = screen.button(index).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2 + 1);
  }
  // With the keypad open this closes it. On the page it leaves the window.
  static void tap_back() { tap(590, 430); }
  // The row numbers shown, empty for a hidden line.
  static std::vector<std::string> page(Table& screen) {
    std::vector<std::string> rows;
    for (int k = 0; k < Table::kLines; ++k) {
      // The row numbers sit in the text boxes from 3 on, one for each line of the page.
      TextBox& number = screen.text_box(3 + k);
      rows.push_back(number.hidden() ? "" : text_in(number));
    }
    return rows;
  }
  static std::string value_of(Table& screen, int index) {
    TextBox& box = screen.button(index).value_box();
    // The unit is kept in the suffix, which may be null, and not in the text. "-15.0" with the
    // suffix " in" gives "-15.0 in".
    const char* suffix = box.suffix();
    return text_in(box) + (suffix != nullptr ? suffix : "");
  }
};

TEST_F(CustomTableScreenTest, SixteenRowsPageByFiveWithTheArrowsLitWhereTheyLead) {
  use_config(table_planter(16, Planter::FRAME_TYPE_DUAL_FRONT, {}, {}));
  Table& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Custom Table Setup");
  const std::vector<std::vector<std::string>> pages = {
      {"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}, {"11", "12", "13", "14", "15"}, {"16", "", "", "", ""}};
  // An arrow has state 8 where it leads to another page and 0 where it does not, so the first page
  // has no up and the last no down.
  const int down_lit[] = {8, 8, 8, 0};
  const int up_lit[] = {0, 8, 8, 8};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(page(screen), pages[p]);
    EXPECT_EQ(screen.down_state(), down_lit[p]);
    EXPECT_EQ(screen.up_state(), up_lit[p]);
    // Four presses for four pages: first_row() goes 0, 5, 10, 15, and the fourth press leaves it
    // at 15.
    tap_down();
  }
  // Down on the last page does nothing; the hidden lines do not answer.
  EXPECT_EQ(screen.first_row(), 15);
  // Row 16 takes the first line with buttons 0 and 1, so the second line's buttons 2 and 3 are the
  // first hidden ones.
  EXPECT_EQ(screen.button(2).style(), kHiddenButtonStyle);
  EXPECT_EQ(screen.button(3).style(), kHiddenButtonStyle);
  // The frame is dual, where pressing a visible exit button commits a change. The empty list
  // therefore shows that the hidden button took no press.
  tap_button(screen, 3);
  EXPECT_TRUE(committed().empty());
  tap_up();
  EXPECT_EQ(screen.first_row(), 10);
}

TEST_F(CustomTableScreenTest, DistancesAndExitsShowInTheDisplayUnits) {
  // Earlier log lines are taken out first, so the count at the end of the test covers what these
  // two cases log.
  take_log_lines();
  struct Case {
    bool metric;
    const char* first;
    const char* header;
  };
  // The first row's -1.25 ft is -1.25 x 12 = -15.0 in, and -15.0 x 2.54 = -38.1 cm.
  const Case cases[] = {
      {false, "-15.0 in", "Distance from Centerline (in)\n(+) to the right, facing forward"},
      {true, "-38.1 cm", "Distance from Centerline (cm)\n(+) to the right, facing forward"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metric);
    // Four rows get two offsets and three exits. The stored exit 0 of row 3 and the absent exit of
    // row 4 must both read "Unknown".
    use_config(table_planter(4, Planter::FRAME_TYPE_DUAL_REAR, {-1.25f, 2.5f}, {1, 2, 0}));
    post_units(c.metric);
    Table& screen = shown_screen();
    EXPECT_EQ(value_of(screen, 0), c.first);
    EXPECT_EQ(text_in(screen.text_box(1)), c.header);
    EXPECT_EQ(value_of(screen, 6), c.metric ? "0.0 cm" : "0.0 in");  // no stored offset
    EXPECT_EQ(text_in(screen.button(1).value_box()), "Front");
    EXPECT_EQ(text_in(screen.button(3).value_box()), "Back");
    EXPECT_EQ(text_in(screen.button(5).value_box()), "Unknown");
    EXPECT_EQ(text_in(screen.button(7).value_box()), "Unknown");
    EXPECT_TRUE(screen.button(1).value_box().is_valid());
    // Four rows use buttons 0 to 7, so the fifth line's distance button is hidden.
    EXPECT_EQ(screen.button(8).style(), kHiddenButtonStyle);
  }
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "TEXTBOX FORMAT ERROR"), 0);
}

TEST_F(CustomTableScreenTest, TypedDistancesAreStoredInFeet) {
  struct Case {
    bool metric;
    const char* shown;
    const char* typed;
    float feet;
  };
  // Row 8 has no stored offset, so the keypad opens at 0.0 in either unit. Typed -15 in is -15 /
  // 12 = -1.25 ft, and 30 cm is 30 / 30.48, about 0.984 ft.
  const Case cases[] = {
      {false, "0.0", "-15", -1.25f},
      {true, "0.0", "30", 30.0f / 30.48f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    use_config(table_planter(8, Planter::FRAME_TYPE_SINGLE, {0.5f}, {}));
    post_units(c.metric);
    Table& screen = shown_screen();
    // Eight rows make two pages. If the page of the previous case is still shown, this press on
    // the last page has no effect, and button 4 is row 8 either way.
    tap_down();
    tap_button(screen, 4);  // row 8
    ASSERT_EQ(screen.selection_window().active_item(), Table::kOffsetKeypad);
    EXPECT_EQ(screen.selected_row(), 7);
    EXPECT_EQ(screen.selection_window().edit_text(), c.shown);
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    // The list held one offset before. Storing row 8 has to lengthen it to all eight rows, or
    // index 7 would not exist.
    ASSERT_EQ(changes[0].planter().row_y_offset_size(), 8);
    EXPECT_NEAR(changes[0].planter().row_y_offset(7), c.feet, 1e-5);
    EXPECT_EQ(screen.selection_window().active_item(), Table::kPage);
  }
  // A stored offset opens at its inches; a text that is no number stays.
  post_units(false);
  // The last case left the display metric, hence the switch back just above: row 1's 0.5 ft reads
  // 6.0 in inches but 15.2 in centimetres.
  Table& screen = shown_screen();
  ASSERT_EQ(screen.first_row(), 5);  // the page is kept across shows
  tap_up();
  tap_button(screen, 0);
  EXPECT_EQ(screen.selection_window().edit_text(), "6.0");
  // A comma is not taken as a decimal point. The text is refused with one popup and the keypad
  // stays open for a correction.
  screen.selection_window().set_edit_text(-1, "6,5");
  tap_enter();
  EXPECT_EQ(screen.selection_window().active_item(), Table::kOffsetKeypad);
  EXPECT_EQ(take_posted_popups().size(), 1u);
  tap_back();
  EXPECT_EQ(screen.selection_window().active_item(), Table::kPage);
  EXPECT_TRUE(committed().empty());
  tap_back();
  EXPECT_EQ(get_current_window(), kGeometryWindow);
}

TEST_F(CustomTableScreenTest, ABoundTypedAsShownIsTakenAndExponentsOrHexAreRefusedInInchesOrCentimetres) {
  // Both units describe the same range: 3000.0 in / 12 and 7620.0 cm / 30.48 are both 250 ft. One
  // tenth more is refused, with the bounds given in the shown unit. "1e2" and "0x10" would be 100
  // and 16, well within the range, so it is their form that is refused.
  const struct {
    bool metric;
    const char* typed;
    float feet;           // when taken
    const char* refusal;  // else
  } cases[] = {
      {false, "-3000.0", -250.0f, nullptr},
      {false, "3000.1", 0.0f, "The row Y-offset must be between -3000.0 and 3000.0 in."},
      {true, "7620.0", 250.0f, nullptr},
      {true, "-7620.1", 0.0f, "The row Y-offset must be between -7620.0 and 7620.0 cm."},
      {false, "1e2", 0.0f, "The row Y-offset must be a number."},
      {false, "0x10", 0.0f, "The row Y-offset must be a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    use_config(table_planter(8, Planter::FRAME_TYPE_SINGLE, {0.5f}, {}));
    post_units(c.metric);
    Table& screen = shown_screen();
    tap_button(screen, 0);
    ASSERT_EQ(screen.selection_window().active_item(), Table::kOffsetKeypad);
    // Popups posted before the entry are dropped, so the count below is that of the refusal alone.
    take_posted_popups();
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    if (c.refusal == nullptr) {
      ASSERT_EQ(changes.size(), 1u);
      // The index comes from the screen, because button 0 stands for the first row of whichever
      // page is shown.
      EXPECT_FLOAT_EQ(changes[0].planter().row_y_offset(screen.selected_row()), c.feet);
    } else {
      EXPECT_TRUE(changes.empty());
      const std::vector<Popup> popups = take_posted_popups();
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, c.refusal);
      EXPECT_EQ(screen.selection_window().active_item(), Table::kOffsetKeypad);
    }
  }
}

TEST_F(CustomTableScreenTest, AnExitPressSwapsFrontAndBackExceptOnASingleFrame) {
  // Exit 1 reads "Front" and 2 "Back". Row 1 starts at the front, row 2 at the back and row 3 has
  // no exit stored.
  use_config(table_planter(60, Planter::FRAME_TYPE_DUAL_FRONT, {}, {1, 2}));
  Table& screen = shown_screen();
  tap_button(screen, 1);
  tap_button(screen, 3);
  tap_button(screen, 5);
  std::vector<PlanterConfig> changes = committed();
  // Every press hands over a change of its own, so the three rows are found in three entries and
  // not in one.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].planter().row_exit_location(0), 2u);
  // Setting one row's exit also turns the exit's row choice to custom, since a choice such as all
  // or odd rows no longer describes it.
  EXPECT_EQ(changes[0].planter().exit1_rows(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
  EXPECT_EQ(changes[1].planter().row_exit_location(1), 1u);
  ASSERT_GE(changes[2].planter().row_exit_location_size(), 3);
  EXPECT_EQ(changes[2].planter().row_exit_location(2), 1u);  // unknown becomes front
  EXPECT_TRUE(take_posted_popups().empty());

  // Rows past 54 are refused by the setter, in a popup.
  for (int p = 0; p < 11; ++p) tap_down();
  // Eleven presses of five rows reach index 55, so the exit button of the first line is row 56.
  // The page shows the row; it is the change that is refused.
  ASSERT_EQ(screen.first_row(), 55);
  tap_button(screen, 1);
  EXPECT_TRUE(committed().empty());
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Invalid row");

  // A single frame: the exits are drawn dimmed and a press changes nothing.
  use_config(table_planter(4, Planter::FRAME_TYPE_SINGLE, {}, {1}));
  Table& single = shown_screen();
  // is_valid() gives the state of the box, and the grey pixel read below proves that the drawing
  // follows it.
  EXPECT_FALSE(single.button(1).value_box().is_valid());
  ImageSurface image;
  single.draw(image.cr());
  const Rect& exit = single.button(1).value_box().rect();
  EXPECT_TRUE(near(image.at(exit.x + 3, exit.y + 3), {128, 128, 128})) << image.at(exit.x + 3, exit.y + 3);
  tap_button(single, 1);
  EXPECT_TRUE(committed().empty());
  EXPECT_TRUE(take_posted_popups().empty());
}

}  // namespace
}  // namespace Gui::test
