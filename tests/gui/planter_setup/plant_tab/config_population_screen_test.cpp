// The population set points screen (window 172) on the real main window:
// which set points and rows buttons each mode enables, the mode cells, the
// metric set point, the rows lists and what their choices hand to the
// configuration manager, and the leave check.
#include "gui/planter_setup/plant_tab/config_population_screen.h"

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
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using Population = veltrin::config::PlanterConfig_Population;
using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;

// Window numbers compared with get_current_window(). The screen is opened from the setup tab, so
// the tests expect Back to land on 11 and Home on 0.
constexpr int kSetPointsWindow = 172;
constexpr int kSetupTabWindow = 11;
constexpr int kHomeWindow = 0;

// A ground-driven planter of the given rows, all planting, in the mode.
PlanterConfig planter(uint32_t rows, Population::Mode mode) {
  // Drive system, set points and row assignments stay unset, so a test starts from an empty
  // population and adds only what it needs. One row_active entry is added per row, which keeps the
  // list as long as num_rows.
  PlanterConfig config;
  Planter* p = config.mutable_planter();
  p->set_num_rows(rows);
  for (uint32_t r = 0; r < rows; ++r) p->add_row_active(true);
  config.mutable_population()->set_mode(mode);
  return config;
}

// The helpers press by screen coordinates, so a test exercises the window's own hit handling
// instead of calling a handler. Typed text and check marks are the exception: tests put those
// straight into the SelectionWindow and then tap Enter to submit them.
class PopulationScreenTest : public CropScreenTest {
 protected:
  static ConfigPopulationScreen& shown_screen() {
    ConfigPopulationScreen& screen = shown_from<ConfigPopulationScreen>(kSetupTabWindow, kSetPointsWindow);
    drain();
    return screen;
  }
  // Indexes 0 to 7 are the set points and the rows buttons follow from kSetPoints on, so index 8
  // is the rows button of set point 1 and 9 that of set point 2.
  static void tap_button(ConfigPopulationScreen& screen, int index) {
    const Rect& rect = screen.button(index).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2 + 1);
  }
  static void tap_back() { tap(590, 430); }
  static void tap_home() { tap(590, 48); }
  // A tap on the middle of an editor row, as drawn.
  static void tap_row(ConfigPopulationScreen& screen, int row) {
    SelectionWindow& editor = screen.selection_window();
    ImageSurface image;
    screen.draw(image.cr());
    const Rect hit = editor.place_of(row);
    const Point offset = editor.hit_offset();
    tap(hit.x + offset.x + hit.w / 2, hit.y + offset.y + hit.h / 2 + 1);
  }
  // A tap on the option list's row of the value.
  static void tap_option(ConfigPopulationScreen& screen, int value) {
    SelectionWindow& editor = screen.selection_window();
    for (int r = 0; r < editor.row_count(); ++r) {
      if (editor.item_value(r) == value) {
        tap_row(screen, r);
        return;
      }
    }
    ADD_FAILURE() << "no row of value " << value;
  }
  // The texts of the editor's rows.
  static std::vector<std::string> rows_of(ConfigPopulationScreen& screen) {
    std::vector<std::string> texts;
    for (int r = 0; r < screen.selection_window().row_count(); ++r) {
      texts.push_back(screen.selection_window().text_at(r, 0));
    }
    return texts;
  }
};

// Runs the same checks for three modes on a 16-row planter with no set points configured, so every
// difference seen comes from the mode alone.
TEST_F(PopulationScreenTest, EachModeEnablesItsSetPointsAndRowsButtons) {
  struct Case {
    Population::Mode mode;
    // Set points are enabled from the first one up: with 4, buttons 0 to 3 are valid and 4 to 7
    // are not.
    int enabled_set_points;
    bool rows_enabled;
    int enter_state, up_state, down_state;
  };
  // The state value 8 sits on the cell of the mode in force: Enter for single setting, Up for
  // variable rate, Down for specific rows. The other two cells are 0.
  const Case cases[] = {
      {Population::POPULATION_MODE_SINGLE_SETTING, 1, false, 8, 0, 0},
      {Population::POPULATION_MODE_VARIABLE_RATE, 8, false, 0, 8, 0},
      {Population::POPULATION_MODE_SPECIFIC_ROWS, 4, true, 0, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    PlanterConfig config = planter(16, c.mode);
    // The make decides the hitch bar colour that the pixel check at the end of the loop looks for.
    config.mutable_planter()->set_make(Planter::PLANTER_MAKE_KINZE);
    use_config(config);
    ConfigPopulationScreen& screen = shown_screen();
    for (int j = 0; j < ConfigPopulationScreen::kSetPoints; ++j) {
      EXPECT_EQ(screen.button(j).is_valid(), j < c.enabled_set_points) << j;
    }
    for (int k = 0; k < ConfigPopulationScreen::kRowButtons; ++k) {
      SettingButton& rows = screen.button(ConfigPopulationScreen::kSetPoints + k);
      EXPECT_EQ(rows.style(), 10);
      EXPECT_EQ(rows.is_valid(), c.rows_enabled) << k;
      // No assigned rows are configured, so an enabled button reads "None", while a disabled one
      // shows dashes whatever the configuration holds.
      EXPECT_EQ(text_in(rows.value_box()), c.rows_enabled ? "None" : "--") << k;
    }
    EXPECT_EQ(text_in(screen.enter_box()), "Single\nSetting");
    EXPECT_EQ(screen.enter_state(), c.enter_state);
    EXPECT_EQ(screen.up_state(), c.up_state);
    EXPECT_EQ(screen.down_state(), c.down_state);
    EXPECT_FALSE(screen.up_shows_arrow());
    // A disabled value is drawn on dark grey, an enabled one on light grey.
    ImageSurface image;
    screen.draw(image.cr());
    // Button 0 is enabled in every mode and button 7 only in variable rate, so the pair covers
    // both greys in the other two modes. The sample is taken 3 pixels in from the value box's
    // corner.
    for (int j : {0, 7}) {
      const Rect& value = screen.button(j).value_box().rect();
      const Pixel expected = j < c.enabled_set_points ? Pixel{224, 224, 224} : Pixel{128, 128, 128};
      EXPECT_TRUE(near(image.at(value.x + 3, value.y + 3), expected)) << j << " " << image.at(value.x + 3, value.y + 3);
    }
    // The row diagram from (4, 389) at y -32: the hitch bar in Kinze blue
    // starts below the rows buttons.
    EXPECT_TRUE(near(image.at(4 + 264, 392), {0, 107, 182})) << image.at(4 + 264, 392);
    // Together with the check at y 392 this brackets the top edge of the bar: blue at 392, not yet
    // blue at 386.
    EXPECT_FALSE(near(image.at(4 + 264, 386), {0, 107, 182}));
  }
}

// Covers the three cells on a plain planter, then the two configurations that take cells away.
// Each part loads its own configuration and shows the screen again before tapping.
TEST_F(PopulationScreenTest, ModeCellsStoreTheModeUnlessElectricDrivesOrLintrelForbidThem) {
  use_config(planter(8, Population::POPULATION_MODE_SINGLE_SETTING));
  shown_screen();
  tap_up();
  tap_down();
  tap_enter();
  // committed() yields only the changes made since it was last called, so the later checks in this
  // test count from zero.
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].population().mode(), Population::POPULATION_MODE_VARIABLE_RATE);
  EXPECT_EQ(changes[1].population().mode(), Population::POPULATION_MODE_SPECIFIC_ROWS);
  EXPECT_EQ(changes[2].population().mode(), Population::POPULATION_MODE_SINGLE_SETTING);

  // A Lintrel module expected: the single-setting cell is blank and does nothing.
  PlanterConfig lintrel = planter(8, Population::POPULATION_MODE_VARIABLE_RATE);
  // One true entry is enough, even when it is not the first; the leading false makes sure the
  // whole list is considered.
  lintrel.mutable_lintrel()->add_expected(false);
  lintrel.mutable_lintrel()->add_expected(true);
  use_config(lintrel);
  ConfigPopulationScreen& with_lintrel = shown_screen();
  EXPECT_EQ(text_in(with_lintrel.enter_box()), " ");
  tap_enter();
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(get_current_window(), kSetPointsWindow);
  // Only the single-setting cell is blocked; the Down cell still stores its mode.
  tap_down();
  EXPECT_EQ(committed().size(), 1u);

  // Electric drives: no rows buttons, blank arrows, and Enter goes back.
  PlanterConfig electric = planter(8, Population::POPULATION_MODE_VARIABLE_RATE);
  electric.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
  use_config(electric);
  ConfigPopulationScreen& with_drives = shown_screen();
  for (int k = 0; k < ConfigPopulationScreen::kRowButtons; ++k) {
    EXPECT_EQ(with_drives.button(ConfigPopulationScreen::kSetPoints + k).style(), kHiddenButtonStyle);
  }
  EXPECT_EQ(text_in(with_drives.enter_box()), "Enter");
  EXPECT_FALSE(with_drives.up_shows_arrow());
  EXPECT_FALSE(with_drives.down_shows_arrow());
  // With electric drives the arrow cells must store nothing, and Enter no longer picks a mode but
  // returns to the setup tab.
  tap_up();
  tap_down();
  EXPECT_TRUE(committed().empty());
  tap_enter();
  EXPECT_EQ(get_current_window(), kSetupTabWindow);
}

// One acre-based value per hectare is about 2.4710538 times larger, so 34000 shows as 84,016 and
// 32000 as 79,074. Set points beyond the configured ones show 0.
TEST_F(PopulationScreenTest, MetricSetPointsShowPerHectareAndStorePerAcre) {
  PlanterConfig config = planter(8, Population::POPULATION_MODE_VARIABLE_RATE);
  config.mutable_population()->add_set_point(34000);
  config.mutable_population()->add_set_point(32000);
  // The limits read the display units as the model does.
  struct EnglishAfter {
    // The flag is global and outlives the test. Resetting it in a destructor also covers an early
    // return from a failed ASSERT, which would otherwise leave later tests in metric units.
    ~EnglishAfter() { veltrin::config::metric_units_shown.store(0); }
  } english_after;
  veltrin::config::metric_units_shown.store(1);
  use_config(config);
  post_units(true);
  ConfigPopulationScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.button(0).value_box()), "84,016");
  EXPECT_EQ(text_in(screen.button(1).value_box()), "79,074");
  EXPECT_EQ(text_in(screen.button(2).value_box()), "0");

  tap_button(screen, 1);
  ASSERT_EQ(screen.selection_window().active_item(), ConfigPopulationScreen::kSetPointEditor);
  // The editor starts from the displayed metric number, without the thousands separator the button
  // shows.
  EXPECT_EQ(screen.selection_window().edit_text(), "79074");
  EXPECT_EQ(std::string(screen.selection_window().title_box().text()), "Population Set Point 2");
  screen.selection_window().set_edit_text(-1, "1000");
  tap_enter();
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // Editing an existing entry must not lengthen the list, even though the mode offers eight set
  // points.
  ASSERT_EQ(changes[0].population().set_point_size(), 2);
  // 1000 per hectare divided by 2.4710538 gives 404.685642 per acre; the stored value is not
  // rounded to a whole number.
  EXPECT_NEAR(changes[0].population().set_point(1), 404.685642, 1e-6);
  EXPECT_EQ(screen.selection_window().active_item(), 0);

  // The highest bound typed as shown is stored as the bound.
  tap_button(screen, 0);
  // 1000000 per acre is 2471053.8 per hectare, shown rounded up as 2471054. Converted back, that
  // is slightly over the bound, so the exact comparison below proves it is pulled back to 1000000
  // and not refused.
  screen.selection_window().set_edit_text(-1, "2471054");
  tap_enter();
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].population().set_point(0), 1000000.0);

  // Refused values keep the editor open with the sentence.
  const struct {
    const char* text;
    const char* refusal;
  } refused[] = {
      {"2471055", "The population set point must be between 0 and 2471054 seeds/hectare."},
      {"12x", "The population set point must be a number."},
      {"1e3", "The population set point must be a number."},
      {"", "The population set point must be a number."},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.text);
    tap_button(screen, 0);
    screen.selection_window().set_edit_text(-1, r.text);
    tap_enter();
    EXPECT_EQ(screen.selection_window().active_item(), ConfigPopulationScreen::kSetPointEditor);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{r.refusal});
    // Back closes the editor that the refusal left open, so the next round can open it afresh from
    // the button.
    tap_back();
  }
  // Checked after the loop, so it covers all the refusals and the Back taps together.
  EXPECT_TRUE(committed().empty());
}

TEST_F(PopulationScreenTest, TheRowsListOffersNamedHybridsAndStoresTheOption) {
  PlanterConfig config = planter(8, Population::POPULATION_MODE_SPECIFIC_ROWS);
  config.mutable_population()->add_set_point(30000);
  config.mutable_population()->add_assigned_rows(Population::ASSIGNED_ROWS_ODD);
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_type(veltrin::config::RyzelCrop::TYPE_CORN);
  // Slot A is named and plants rows, slot B is named but plants none,
  // slot C plants rows but has no name.
  const struct {
    const char* name;
    SeedHybrid::AssignedRows rows;
  } hybrids[] = {{"Early", SeedHybrid::ASSIGNED_ROWS_LEFT},
                 {"Mid", SeedHybrid::ASSIGNED_ROWS_NONE},
                 {"", SeedHybrid::ASSIGNED_ROWS_RIGHT}};
  for (const auto& h : hybrids) {
    SeedHybrid* hybrid = crop->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name(h.name);
    hybrid->set_rows(h.rows);
    // Each hybrid is made active in the slot of its own index: 0 for A, 1 for B, 2 for C.
    crop->add_seed_active_index(crop->seed_hybrid_size() - 1);
  }
  use_config(config);
  ConfigPopulationScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.button(8).value_box()), "Odd");

  tap_button(screen, 8);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), ConfigPopulationScreen::kRowsOptionList);
  EXPECT_EQ(std::string(editor.title_box().text()), "Rows Assigned to Set Point 1");
  // Only slot A passes both conditions, having a name and planting rows, so a single hybrid row
  // appears between "Right" and "Others".
  EXPECT_EQ(rows_of(screen), (std::vector<std::string>{"All", "None", "Odd", "Even", "Left", "Right", "Hybrid A\nEarly",
                                                       "Others", "List"}));
  EXPECT_EQ(editor.item_value(6), Population::ASSIGNED_ROWS_HYBRID_A);
  // The list opens on the stored choice: "Odd" is the third row, index 2.
  EXPECT_EQ(editor.selected_row(), 2);

  tap_option(screen, Population::ASSIGNED_ROWS_EVEN);
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_GE(changes[0].population().assigned_rows_size(), 1);
  EXPECT_EQ(changes[0].population().assigned_rows(0), Population::ASSIGNED_ROWS_EVEN);
  EXPECT_EQ(editor.active_item(), 0);

  // "List" opens the custom list; Back returns to the option list.
  tap_button(screen, 8);
  tap_option(screen, Population::ASSIGNED_ROWS_CUSTOM);
  EXPECT_EQ(editor.active_item(), ConfigPopulationScreen::kCustomRowList);
  // Choosing "List" is only a step to the next editor; nothing is stored until the custom list
  // itself is confirmed.
  EXPECT_TRUE(committed().empty());
  tap_back();
  EXPECT_EQ(editor.active_item(), ConfigPopulationScreen::kRowsOptionList);
}

// Uses 60 rows to go past the 54 that are passed on; the list still shows and lets the user mark
// all 60.
TEST_F(PopulationScreenTest, TheCustomListHandsOnlyTheFirst54RowsOn) {
  PlanterConfig config = planter(60, Population::POPULATION_MODE_SPECIFIC_ROWS);
  config.mutable_population()->add_set_point(30000);
  config.mutable_population()->add_set_point(28000);
  config.mutable_population()->add_assigned_rows(Population::ASSIGNED_ROWS_NONE);
  config.mutable_population()->add_assigned_rows(Population::ASSIGNED_ROWS_CUSTOM);
  // An empty row list for set point 1 keeps the indexes aligned, so the list added next belongs to
  // set point 2.
  config.mutable_population()->add_row_list();
  auto* list = config.mutable_population()->add_row_list();
  // Only five of the 60 rows have an entry. Rows 1, 2, 3 and 5 are on, which the button shortens
  // to "1-3, 5"; index 3, row 4, is therefore unmarked in the editor.
  for (bool on : {true, true, true, false, true}) list->add_row_active(on);
  use_config(config);
  ConfigPopulationScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.button(9).value_box()), "1-3, 5");

  tap_button(screen, 9);
  tap_option(screen, Population::ASSIGNED_ROWS_CUSTOM);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), ConfigPopulationScreen::kCustomRowList);
  ASSERT_EQ(editor.row_count(), 60);
  EXPECT_EQ(editor.text_at(59, 0), "60");
  EXPECT_TRUE(editor.has_check_mark(0));
  EXPECT_FALSE(editor.has_check_mark(3));
  for (int r = 0; r < 60; ++r) editor.set_check_mark(r, 1);
  tap_enter();
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_GE(changes[0].population().row_list_size(), 2);
  const auto& rows = changes[0].population().row_list(1).row_active();
  ASSERT_LE(rows.size(), 54);
  int marked = 0;
  for (bool on : rows) marked += on ? 1 : 0;
  // With at most 54 entries and 54 of them on, every entry handed over is on, and the marks on
  // rows 55 to 60 are dropped.
  EXPECT_EQ(marked, 54);
  EXPECT_EQ(editor.active_item(), 0);
}

TEST_F(PopulationScreenTest, LeavingWithUnassignedRowsAsksFirst) {
  PlanterConfig config = planter(4, Population::POPULATION_MODE_SPECIFIC_ROWS);
  config.mutable_population()->add_set_point(30000);
  config.mutable_population()->add_assigned_rows(Population::ASSIGNED_ROWS_CUSTOM);
  auto* list = config.mutable_population()->add_row_list();
  // Rows 1 and 3 are covered, leaving indexes 1 and 3, which the message names counting from one
  // as rows 2 and 4.
  for (bool on : {true, false, true, false}) list->add_row_active(on);
  use_config(config);
  shown_screen();

  tap_back();
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Rows 2 and 4 are not assigned to a population set point.");
  EXPECT_EQ(popups[0].buttons[0], "Proceed");
  EXPECT_EQ(popups[0].buttons[1], "Cancel");
  EXPECT_EQ(get_current_window(), kSetPointsWindow);
  // The callback counts buttons from one while the buttons array counts from zero: 2 is "Cancel"
  // and stays on the screen, 1 is "Proceed" and leaves.
  popups[0].callback(2);
  EXPECT_EQ(get_current_window(), kSetPointsWindow);
  popups[0].callback(1);
  EXPECT_EQ(get_current_window(), kSetupTabWindow);

  shown_screen();
  // Home asks the same question, and proceeding must go to the window that was asked for, not to
  // the setup tab as Back does.
  tap_home();
  popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  popups[0].callback(1);
  EXPECT_EQ(get_current_window(), kHomeWindow);

  // Every row covered: Back leaves at once.
  list->set_row_active(1, true);
  list->set_row_active(3, true);
  use_config(config);
  shown_screen();
  tap_back();
  EXPECT_TRUE(take_posted_popups().empty());
  EXPECT_EQ(get_current_window(), kSetupTabWindow);
}

}  // namespace
}  // namespace Gui::test
