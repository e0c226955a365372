// The kDose test settings grids on the real main window: window 147 with
// the nine quick-test settings and blank cells, window 149 with fifteen;
// the editors' titles, the values and their units in both unit systems, the
// entries stored (whole parts, the truncated increment, metric pressures)
// against the recording configuration manager, the editor opened on show
// with Back leaving, and arrows that do nothing.
#include "gui/liquid/checks/kdose_test_settings_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

constexpr int kQuickSettingsWindowOfTest = 147;
constexpr int kPumpSettingsWindowOfTest = 149;

// A test posts the product, opens one of the two windows and types through enter(); committed()
// then gives the configurations the screen stored.
class KDoseTestSettingsTest : public KDoseSetupFixture {
 protected:
  // One HD product whose values differ from each other, so an editor reading the wrong field shows
  // a wrong number; the settling time of 7 and the recording time of 9 are told apart this way.
  void post_product() {
    KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
    KDoseTestProduct* p = config.mutable_fertility()->mutable_product(0);
    p->set_target_rate_minimum(1.5f);
    p->set_target_speed_maximum(5);
    p->set_pump_cal_at_rate_settling_time(7);
    p->set_pump_cal_at_rate_recording_time(9);
    post_planter(config);
  }
  // param2 names the item whose editor opens with the window; with 0 the window opens on the grid.
  KDoseTestSettingsScreen& settings(int window, int param2 = 0) {
    return shown<KDoseTestSettingsScreen>(window, -1, param2, 0);
  }
  // Types text into the item's editor and presses Enter.
  static void enter(KDoseTestSettingsScreen& screen, int item, const char* text) {
    // The item is selected first because the text goes into the open editor, and Enter stores it
    // for that item.
    screen.select_item(item, -1, 0);
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
};

TEST_F(KDoseTestSettingsTest, TheQuickTestGridHoldsNineSettingsAndBlanks) {
  post_product();
  KDoseTestSettingsScreen& screen = settings(kQuickSettingsWindowOfTest);
  // These seven blanks leave cells 0 to 3, 8, 9 and 12 to 14 for the nine settings, so an item's
  // number does not give its cell; cell_of finds it, or returns -1 for an item this window lacks.
  for (int cell : {4, 5, 6, 7, 10, 11, 15}) {
    EXPECT_EQ(text_in(screen.button(cell).label_box()), "") << cell;
  }
  for (int item = 1; item <= 9; ++item) EXPECT_GE(screen.cell_of(item), 0) << item;
  EXPECT_EQ(screen.cell_of(10), -1);
  EXPECT_EQ(screen.cell_of(5), 8) << "the minimum allowed error";
  EXPECT_EQ(text_in(screen.button(0).label_box()), "Min Rate\nFlow");
  EXPECT_EQ(text_in(screen.button(0).value_box()), "1.50");
  EXPECT_EQ(text_in(screen.button(4).label_box()), "");
  EXPECT_NE(text_in(screen.title_box()).find(" Quick Test Settings"), std::string::npos) << text_in(screen.title_box());
  EXPECT_EQ(screen.button(13).rect().x, 136);
  EXPECT_EQ(screen.button(13).rect().y, 51 + 321);
  // Enter must commit one configuration, holding the typed value.
  enter(screen, 1, "2.5");
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].fertility().product(0).target_rate_minimum(), 2.5f);
}

TEST_F(KDoseTestSettingsTest, EveryValueShowsItsUnitApartFromTheNumberInBothUnitSystems) {
  for (const int window : {kQuickSettingsWindowOfTest, kPumpSettingsWindowOfTest}) {
    for (const bool metric : {false, true}) {
      SCOPED_TRACE(testing::Message() << "window " << window << (metric ? " metric" : " imperial"));
      post_display(metric, false);
      post_product();
      KDoseTestSettingsScreen& screen = settings(window);
      for (int cell = 0; cell < KDoseTestSettingsScreen::kCells; ++cell) {
        // A cell without a label is one of the blanks and has no unit to check.
        if (text_in(screen.button(cell).label_box()).empty()) continue;
        const char* unit = screen.button(cell).value_box().suffix();
        // Stops the test on a null suffix, as the next line reads its first character. That
        // character must be the space before the unit, so an empty suffix fails too.
        ASSERT_NE(unit, nullptr) << cell;
        EXPECT_EQ(unit[0], ' ') << "cell " << cell << " unit \"" << unit << "\"";
      }
    }
  }
}

TEST_F(KDoseTestSettingsTest, EntriesStoreWholePartsTheTruncatedIncrementAndMetricPressures) {
  struct Case {
    bool metric;
    int item;
    const char* text;
    float (*read)(const KDoseTestProduct&);
    float stored;
  };
  // The fractions are cut off and not rounded: 12.7 is stored as 12 and 10.9 as 10, where rounding
  // would give 13 and 11. The metric entry is converted before storing, 551.58 kPa being 80 psi.
  const Case cases[] = {
      {false, 9, "12.7", [](const KDoseTestProduct& p) { return p.min_rate_target_allowed_error(); }, 12},
      {false, 7, "10.9", [](const KDoseTestProduct& p) { return static_cast<float>(p.target_pwm_bump()); }, 10},
      {false, 5, "65.5", [](const KDoseTestProduct& p) { return p.ball_position_maximum(); }, 65},
      {true, 12, "551.58", [](const KDoseTestProduct& p) { return p.system_pressure_auto_maximum(); }, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    post_display(c.metric, false);
    post_product();
    KDoseTestSettingsScreen& screen = settings(kPumpSettingsWindowOfTest);
    enter(screen, c.item, c.text);
    EXPECT_TRUE(popup_texts().empty());
    std::vector<KDoseConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    // The tolerance covers the small error of the unit conversion but is far too narrow to let an
    // untruncated 12.7 pass for 12.
    EXPECT_NEAR(c.read(changes[0].fertility().product(0)), c.stored, 0.01);
  }
  KDoseTestSettingsScreen& screen = settings(kPumpSettingsWindowOfTest);
  // A refused entry stores nothing and is answered with one popup, whereas the valid entries above
  // raise none.
  enter(screen, 7, "-3");
  EXPECT_TRUE(committed().empty()) << "a negative increment is not wrapped";
  EXPECT_EQ(popup_texts().size(), 1u);
}

// The stored 5 mph is 8.05 km/h in the editor, while the recording time is the same number in both
// unit systems. Selecting item 15 replaces the open editor without storing anything.
TEST_F(KDoseTestSettingsTest, TheEditorsShowTheirOwnValueInTheDisplayUnits) {
  post_display(true, false);
  post_product();
  KDoseTestSettingsScreen& screen = settings(kPumpSettingsWindowOfTest);
  screen.select_item(4, -1, 0);
  EXPECT_EQ(text_in(screen.selection_window().title_box()), "Maximum Speed in km/h");
  EXPECT_EQ(screen.selection_window().edit_text(), "8.05");
  screen.select_item(15, -1, 0);
  EXPECT_EQ(screen.selection_window().edit_text(), "9") << "the recording time";
}

TEST_F(KDoseTestSettingsTest, AnEditorOpenedOnShowLeavesOnBackAndTheArrowsDoNothing) {
  post_product();
  KDoseTestSettingsScreen& screen = settings(kPumpSettingsWindowOfTest, 14);
  EXPECT_EQ(screen.selection_window().active_item(), 14);
  EXPECT_EQ(screen.selection_window().edit_text(), "7");
  // As the editor was opened together with the window, Back leaves the window altogether instead
  // of returning to the grid.
  screen.back();
  EXPECT_EQ(get_current_window(), 5);
  // Opened again without an item, so the arrows are pressed on the grid itself, which must stay
  // where it is.
  settings(kPumpSettingsWindowOfTest);
  tap_up();
  tap_down();
  EXPECT_EQ(get_current_window(), kPumpSettingsWindowOfTest);
}

}  // namespace
}  // namespace Gui::test
