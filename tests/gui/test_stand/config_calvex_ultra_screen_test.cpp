// The test stand's configuration screen (window 59): its tiles by meter
// and blower, the edits through the test stand's setters, the speed limit
// of the current record and its notice, the customer lists and Clear All.
#include "gui/test_stand/config_calvex_ultra_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/crops/active_crop.h"
#include "config_manager/test_stand_ops.h"
#include "gui/config_screen/settings_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using Screen = ConfigCalvexUltraScreen;
// Covers the screen in both directions: values set through ThreadComm or posted as records must
// appear on its tiles, and taps and typed text must end up in the stored settings. The fixture
// resets the test stand before and after each test, because these settings outlast a screen. A
// posted record supplies the two figures behind the speed limit, cells per revolution and seed
// spacing. Popups are drained before an action whose messages are compared, and settle() runs
// between a change and the check of what the screen made of it.
constexpr int kCxConfigWindow = 59;

// Fetches a fresh copy on each call, so a test has to call it again after an edit to see the new
// values.
veltrin::config::CalvexUltraSettings stand_settings() {
  veltrin::config::CalvexUltraSettings settings;
  ThreadComm::calvex_ultra_settings(&settings);
  return settings;
}

class CalvexUltraConfigScreenTest : public SettingsScreenTest {
 protected:
  void SetUp() override {
    SettingsScreenTest::SetUp();
    config_test::reset_test_stand();
  }
  void TearDown() override {
    config_test::reset_test_stand();
    SettingsScreenTest::TearDown();
  }
  static std::string value_of(Screen& screen, int index) {
    const char* text = screen.button(index).value_box().text();
    return text != nullptr ? text : "";
  }
  Screen& open() {
    show_window(1, 0, 0, 1, -1);
    return shown<Screen>(kCxConfigWindow, 0, 0);
  }
  // The rest of the record stays zero, as the limit needs just these two fields. The spacing is in
  // feet.
  void post_current_record(int cells, float spacing_ft) {
    CalvexUltraTestRecord record{};
    record.cells_per_revolution = cells;
    record.set_nominal_spacing_distance = spacing_ft;
    post_block(GUI_DATA_IN_CXULTRA_TEST_DATA, record);
    settle();
  }
  // Indices come out in ascending order, which lets a test compare the whole list with one built
  // by the same kind of loop.
  std::vector<int> shown_buttons(Screen& screen) {
    std::vector<int> shown;
    for (int i = 0; i < Screen::kButtonCount; ++i) {
      if (screen.button(i).style() != kHiddenButtonStyle) shown.push_back(i);
    }
    return shown;
  }
};

TEST_F(CalvexUltraConfigScreenTest, TheTargetAndMeterTilesFollowBlowerModeMeterTypeAndTwoMeterStands) {
  struct Case {
    uint32_t meter;
    uint8_t blower;
    int32_t motor_type;
    int target;
    int meter_setting;
  };
  // Meter types 0 and 1 have a vacuum target. Type 2 has a pressure target, or the blower tile
  // once blower control is on. In the last row, motor type 2 calls for the active-meter tile where
  // meter type 0 alone would show the brush tile.
  const Case cases[] = {
      {0, 0, 0, Screen::kTargetVacuumButton, Screen::kBrushButton},
      {1, 0, 0, Screen::kTargetVacuumButton, Screen::kSingulatorButton},
      {2, 0, 0, Screen::kTargetPressureButton, Screen::kDiskButton},
      {2, 1, 0, Screen::kTargetBlowerButton, Screen::kDiskButton},
      {0, 0, 2, Screen::kTargetVacuumButton, Screen::kActiveMeterButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.meter) + " " + std::to_string(c.blower) + " " + std::to_string(c.motor_type));
    ASSERT_EQ(ThreadComm::calvex_ultra_set_meter_type(c.meter, nullptr), 1);
    ASSERT_EQ(ThreadComm::calvex_ultra_set_blower_control_mode(c.blower, nullptr), 1);
    CalvexUltraTestStatus status{};
    status.motor_type = c.motor_type;
    post_block(GUI_DATA_IN_CXULTRA_TEST_STATE, status);
    // The screen is opened anew for each case, after the settings and the status are in place.
    Screen& screen = open();
    std::vector<int> expected;
    for (int i = 0; i < Screen::kButtonCount; ++i) {
      const bool target_group = i >= Screen::kTargetVacuumButton && i <= Screen::kTargetBlowerButton;
      const bool setting_group = i >= Screen::kBrushButton && i <= Screen::kPlateButton;
      // Tiles outside the two groups are expected in each case; from the groups, just the two
      // named by the case. An extra or missing tile therefore fails the comparison.
      if ((!target_group && !setting_group) || i == c.target || i == c.meter_setting) expected.push_back(i);
    }
    EXPECT_EQ(shown_buttons(screen), expected);
  }
  Screen& screen = open();
  EXPECT_EQ(std::string(screen.title_box().text()), "Setup & Configuration");
  // The table's places, moved by the content origin (1, 51).
  EXPECT_EQ(screen.button(Screen::kRowButton).rect(), (Rect{406, 97, 133, 94}));
  EXPECT_EQ(screen.button(Screen::kTargetBlowerButton).rect(), (Rect{136, 385, 133, 94}));
  EXPECT_EQ(screen.button(Screen::kAdvancedButton).rect(), (Rect{406, 385, 133, 94}));
}

TEST_F(CalvexUltraConfigScreenTest, ARowNumberChosenInItsListIsStoredAndShown) {
  Screen& screen = open();
  tap_rect(screen.button(Screen::kRowButton).rect());
  ASSERT_TRUE(screen.selection_window().is_open());
  EXPECT_EQ(screen.selection_window().active_item(), Screen::kRowList);
  // 54 row numbers and None: index i stands for row i + 1, and None comes last at index 54.
  EXPECT_EQ(screen.selection_window().row_count(), 55);
  EXPECT_EQ(screen.selection_window().selected_row(), 54);  // "None" for an empty row
  tap_row(screen, 3);
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_STREQ(stand_settings().row.data(), "4");
  EXPECT_EQ(value_of(screen, Screen::kRowButton), "4");

  // The stored text "07" is not what the list would write, yet it must select row 7 at index 6, so
  // the match goes by number and not by spelling.
  ASSERT_EQ(ThreadComm::calvex_ultra_set_row("07", nullptr), 1);
  settle();
  tap_rect(screen.button(Screen::kRowButton).rect());
  EXPECT_EQ(screen.selection_window().selected_row(), 6);
}

TEST_F(CalvexUltraConfigScreenTest, ATargetSpeedAboveTheMetersRotationalLimitIsRefusedWithTheLimit) {
  post_current_record(12, 0.5f);  // 12 x 100 / 60 x 0.5 x 3600 / 5280 = 6.82 mph
  Screen& screen = open();
  take_popups();
  tap_rect(screen.button(Screen::kTargetSpeedButton).rect());
  type_and_enter(screen, "9.0");
  // 12 cells at 100 RPM pass 20 cells a second, or 10 feet a second at half a foot each. That is
  // 6.82 mph, which the message shows as 6.8.
  EXPECT_EQ(take_popups(), std::vector<std::string>{"Error setting the target speed due to a maximum rotational "
                                                    "speed of 100 RPM.  Please enter a value between 0.5 and 6.8 mph."});
  EXPECT_TRUE(screen.selection_window().is_open());
  // The refused 9.0 was not stored: the target still has the 5.0 it held after the reset.
  EXPECT_FLOAT_EQ(stand_settings().ground_speed_target, 5.0f);
  // 12.5 breaks both rules, but a single popup is expected and it quotes the setting's own range,
  // so that check answers first.
  type_and_enter(screen, "12.5");  // above the setting's own range: its own message
  const std::vector<std::string> range = take_popups();
  ASSERT_EQ(range.size(), 1u);
  EXPECT_NE(range[0].find("0.5 and 12.0"), std::string::npos) << range[0];
  // Typed into the editor that stayed open through both refusals; 6.5 lies below 6.82 and is
  // accepted.
  type_and_enter(screen, "6.5");
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_FLOAT_EQ(stand_settings().ground_speed_target, 6.5f);
}

TEST_F(CalvexUltraConfigScreenTest, WithoutAUsableRecordNoRotationalLimitApplies) {
  // With zero cells and zero spacing the formula would yield a limit of 0 mph and refuse every
  // speed. Such a record has to count as no limit, so 9.0 passes here although it was refused
  // above.
  post_current_record(0, 0.0f);
  Screen& screen = open();
  take_popups();
  tap_rect(screen.button(Screen::kTargetSpeedButton).rect());
  type_and_enter(screen, "9.0");
  EXPECT_TRUE(take_popups().empty());
  EXPECT_FLOAT_EQ(stand_settings().ground_speed_target, 9.0f);
}

TEST_F(CalvexUltraConfigScreenTest, ATargetHeldAtTheRotationalLimitIsToldOnceAfterTheScreenShows) {
  const std::vector<std::string> notice{"The ground speed is being limited by a maximum rotational speed of 100 RPM."};
  // Set before the screen opens and already above the limit, so the screen starts in the limited
  // state.
  ASSERT_EQ(ThreadComm::calvex_ultra_set_ground_speed_target(7.0f, nullptr), 1);
  post_current_record(12, 0.5f);  // a limit of 6.82 mph
  open();
  settle();
  EXPECT_TRUE(take_popups().empty()) << "what the screen shows at its start is not news";
  struct Step {
    float target;
    bool told;
  };
  // The notice belongs to the crossing, not to the state. 7.5 is above 6.82 but so was 7.0, so
  // nothing is said; 6.0 goes below, and 6.9 crosses again and is told. 12.0 stays above, 6.5 goes
  // below, and 7.0 brings the second notice.
  for (const Step& step : {Step{7.5f, false}, Step{6.0f, false}, Step{6.9f, true}, Step{12.0f, false},
                           Step{6.5f, false}, Step{7.0f, true}}) {
    SCOPED_TRACE(step.target);
    ASSERT_EQ(ThreadComm::calvex_ultra_set_ground_speed_target(step.target, nullptr), 1);
    settle();
    settle();  // takes the popups the screen posted on the change
    EXPECT_EQ(take_popups(), step.told ? notice : std::vector<std::string>{});
  }
}

TEST_F(CalvexUltraConfigScreenTest, PlanterNeedsACustomerAndNoneAddsTheCustomersEntryWithoutPlanter) {
  Screen& screen = open();
  take_popups();
  tap_rect(screen.button(Screen::kPlanterButton).rect());
  EXPECT_EQ(take_popups(), std::vector<std::string>{"A customer must be specified before selecting a planter."});
  EXPECT_FALSE(screen.selection_window().is_open());

  ASSERT_EQ(ThreadComm::calvex_ultra_add_customer("Smith", "Red"), 1);
  // Adding a customer does not by itself show that it is the current one, so the pair is also
  // selected before the tiles are checked.
  ASSERT_EQ(ThreadComm::calvex_ultra_select_customer("Smith", "Red", nullptr), 1);
  settle();
  EXPECT_EQ(value_of(screen, Screen::kCustomerButton), "Smith");
  EXPECT_EQ(value_of(screen, Screen::kPlanterButton), "Red");
  tap_rect(screen.button(Screen::kPlanterButton).rect());
  // This list has no Other row, unlike the planter list for a completed run.
  ASSERT_EQ(screen.selection_window().row_count(), 2);  // "Red", "None"
  EXPECT_EQ(screen.selection_window().selected_row(), 0);
  tap_row(screen, 1);
  EXPECT_TRUE(take_popups().empty());
  const auto customers = ThreadComm::calvex_ultra_customers();
  // Choosing None does not alter the Smith and Red entry. It adds a second Smith entry with an
  // empty planter, and that one becomes current.
  ASSERT_EQ(customers.size(), 2u);
  const auto* current = veltrin::config::current_test_stand_customer(customers);
  ASSERT_NE(current, nullptr);
  EXPECT_STREQ(current->customer_name.data(), "Smith");
  EXPECT_STREQ(current->planter_name.data(), "");
}

TEST_F(CalvexUltraConfigScreenTest, ClearAllEmptiesTheSettingOfTheMeterTypeOnly) {
  ASSERT_EQ(ThreadComm::calvex_ultra_set_meter_type(2, nullptr), 1);
  ASSERT_EQ(ThreadComm::calvex_ultra_set_disk_setting("852434", nullptr), 1);
  // A brush setting is stored although meter type 2 does not use it; it must come through Clear
  // All unchanged.
  ASSERT_EQ(ThreadComm::calvex_ultra_set_brush_setting("2.5", nullptr), 1);
  ASSERT_EQ(ThreadComm::calvex_ultra_set_memo("Pretest", nullptr), 1);
  Screen& screen = open();
  take_popups();
  tap_up();
  const std::vector<std::string> asked = take_popups();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("and Disk Setting?"), std::string::npos) << asked[0];
  // Answer 1 confirms. It is given to the screen directly, as take_popups() has already removed
  // the question.
  screen.on_popup_answer(Screen::kClearAllTag, 1);
  settle();
  const auto settings = stand_settings();
  EXPECT_STREQ(settings.disk_setting.data(), "");
  EXPECT_STREQ(settings.brush_setting.data(), "2.5");
  EXPECT_STREQ(settings.memo.data(), "");
}

TEST_F(CalvexUltraConfigScreenTest, ClearAllEmptiesTheSeedSlotTheSeedTileShows) {
  commit_config([](veltrin::config::PlanterConfig& config) {
    if (config.crop_size() == 0) config.add_crop();
    config.set_crop_active_index(0);
    auto* crop = config.mutable_crop(0);
    // Starting from an empty list gives the hybrids known indices: AG2433 is 0 and P22T41 is 1.
    crop->clear_seed_hybrid();
    crop->add_seed_hybrid()->mutable_ryzel()->set_name("AG2433");
    auto* planted = crop->add_seed_hybrid();
    planted->mutable_ryzel()->set_name("P22T41");
    planted->set_active(0);
    planted->set_active_tank(0);
    planted->set_rows(veltrin::config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL);
    crop->clear_seed_active_index();
    // The first slot points at index 1, so the seed in use is the second hybrid in the list. A
    // clear that simply took the first hybrid would miss it.
    for (const int entry : {1, -1, -1, -1}) crop->add_seed_active_index(entry);
  });
  // Confirms that the prepared configuration really resolves to P22T41; otherwise the empty name
  // expected at the end would prove little.
  ASSERT_EQ(veltrin::config::active_seed_hybrid(config_in_force(), 0).ryzel().name(), "P22T41");
  Screen& screen = open();
  EXPECT_EQ(value_of(screen, Screen::kSeedButton), "P22T41");
  screen.on_popup_answer(Screen::kClearAllTag, 1);
  settle();
  const veltrin::config::PlanterConfig config = config_in_force();
  // Clearing empties the slot's assignment: the slot resolves to no name, while both hybrids
  // remain for a later choice.
  EXPECT_EQ(veltrin::config::active_seed_hybrid(config, 0).ryzel().name(), "");
  EXPECT_EQ(config.crop(0).seed_hybrid_size(), 2) << "the hybrids stay listed";
  EXPECT_EQ(value_of(screen, Screen::kSeedButton), "");
}

TEST_F(CalvexUltraConfigScreenTest, NumericStepsAreClampedToTheSettingsRange) {
  Screen& screen = open();
  tap_rect(screen.button(Screen::kPopulationButton).rect());
  // The text is placed in the editor without Enter, so the step works on what is being typed and
  // not on the stored population.
  screen.selection_window().set_edit_text(-1, "1200");
  screen.scroll(-1, 0);
  EXPECT_EQ(screen.selection_window().edit_text(), "1000");
  screen.select_item(Screen::kSeedsPerDropEntry, -1, 0);
  screen.scroll(+1, 1);  // a fast key still steps by one
  EXPECT_EQ(screen.selection_window().edit_text(), "2");
}

TEST_F(CalvexUltraConfigScreenTest, DownOpensThePrintPreview) {
  open();
  tap_down();
  EXPECT_EQ(get_current_window(), 13);
}

}  // namespace
}  // namespace Gui::test
