// The kDose HD control screen (window 194) on the real main window: its
// title and cells by control and loading, the load view's start and cancel
// commands, the tank level and custom rate entries with their range checks,
// the manual rate list, the clutch section list's swath mode condition, the
// editor param2 opens and the history entry it leaves, and the flow tile's
// detail screen.
#include "gui/liquid/control/kdose_hd_control_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/liquid/kdose_control_commands.h"
#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/sections/row_control/kdose_control_producers.h"
#include "gui/selection_window/selection_window.h"
#include "packets/kdose_status_record.h"
#include "packets/swath_section_status.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/system_info/system_info_shared.h"
#include "packets/gui_config_packets.h"

namespace Gui::test {
namespace {

// Opens the control screen for a product, optionally straight in one of its editors, and checks
// which item it shows next and which commands or change sets it sends. post_status() plays the
// part of the flow controller: it reports control and loading, and the screen reacts to the tick
// it ends with. Commands, popups and change sets are emptied when read, so the tests drop what
// opening a screen may have queued before they act. Values are typed in the display's units and
// sent in US units.
constexpr int kHDControlTestWindow = 194;
using HDControlUnderTest = KDoseHDControlScreen;

class KDoseHDControlScreenTest : public KDoseSetupFixture {
 protected:
  void SetUp() override {
    KDoseSetupFixture::SetUp();
    // A skip in the base SetUp does not end this function, so it has to return before it posts
    // anything.
    if (IsSkipped()) return;
    KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD, KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
    // Only product 0 gets set points. They make the first three rows of the manual rate list, with
    // "Custom" after them.
    for (float rate : {4.0f, 5.0f, 6.0f}) config.mutable_fertility()->mutable_product(0)->add_liquid_rate(rate);
    // Eight sections of two rows, grouped as the seeding drive sections.
    auto* rate = config.mutable_variable_rate();
    // row / 2 pairs the rows: 0 and 1 go to section 0, and 14 and 15 to section 7. Both groupings
    // are filled alike, and the section count of 8 below has to match them.
    for (int row = 0; row < 16; ++row) {
      config.mutable_fertility()->mutable_product(0)->add_row_section(row / 2);
      rate->add_row_section(row / 2);
    }
    config.mutable_fertility()->mutable_product(0)->set_section_count(8);
    for (int d = 0; d < 8; ++d) {
      auto* drive = rate->add_planting_drive_section();
      drive->set_state(veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
      drive->set_rows(KDoseConfig::ACTIVE_ROWS_ALL);
    }
    post_planter(config);
    // Tests start with control off and no load running; a test that needs another state posts it
    // itself.
    post_status(false, false);
    take_control_commands();
  }
  void TearDown() override {
    take_control_commands();
    KDoseSetupFixture::TearDown();
  }
  // Reports the same state for all products and ticks the GUI data. The load test relies on that
  // tick alone to close the load view.
  static void post_status(bool enabled, bool loading) {
    // make_unique value-initializes the record, so the fields not set below are zero.
    auto record = std::make_unique<KDoseStatusRecord>();
    for (KDoseProductStatus& product : record->products) {
      product.configured = 1;
      product.enabled = enabled ? 1 : 0;
      // The screen's loading() follows this field.
      product.pump_test_active = loading ? 1 : 0;
      product.section_count = 8;
      product.vr_manual_mode = 1;  // a rate per group of sections
    }
    post_block(GUI_DATA_IN_KDOSE_FLOW_DATA, *record);
    gui_data()->tick();
  }
  // The item is passed as the second show parameter and names the editor to open; with the default
  // the screen starts in its control view.
  HDControlUnderTest& control(int product = 0, int item = 0) { return shown<HDControlUnderTest>(kHDControlTestWindow, product, item); }
  static void enter_text(HDControlUnderTest& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
};

// A level typed in liters is converted before it is sent: 100 / 3.785412 = 26.4172 gallons. An
// empty tank, 0, is accepted. A negative value, 10001 and text that is no number get the same
// popup.
TEST_F(KDoseHDControlScreenTest, TheTankLevelIsSentInGallonsAndRefusedOutsideTheTanksRange) {
  struct Case {
    bool metric;
    const char* typed;
    double gallons;  // below 0: refused
  };
  const Case cases[] = {{true, "100", 26.4172}, {false, "150", 150.0}, {true, "-5", -1.0},
                        {false, "10001", -1.0}, {false, "0", 0.0},      {false, "full", -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The units are posted before the screen opens, so the editor already works in them.
    post_display(c.metric, false);
    HDControlUnderTest& screen = control(0, HDControlUnderTest::kTankLevelEntry);
    ASSERT_EQ(screen.item(), HDControlUnderTest::kTankLevelEntry);
    // Drops what opening the screen may have sent, so the commands read below come from Enter.
    take_control_commands();
    enter_text(screen, c.typed);
    const ControlCommands commands = take_control_commands();
    const std::vector<std::string> popups = popup_texts();
    // A refused entry sends nothing, raises one popup and leaves the editor open for another try.
    if (c.gallons < 0) {
      EXPECT_TRUE(commands.system.empty());
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_NE(popups[0].find("product tank volume"), std::string::npos) << popups[0];
      EXPECT_EQ(screen.item(), HDControlUnderTest::kTankLevelEntry);
      continue;
    }
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(screen.item(), HDControlUnderTest::kControlView);
    ASSERT_EQ(commands.system.size(), 1u);
    ASSERT_EQ(commands.system[0].set_counter_size(), 1);
    const auto& counter = commands.system[0].set_counter(0);
    EXPECT_EQ(counter.counter(), veltrin::protobuf::SystemCommand::LIQUID_PRODUCT_TANK_LEVEL);
    EXPECT_EQ(counter.index(), 0u);
    // The tolerance covers the expected value being written with four decimals.
    EXPECT_NEAR(counter.value(), c.gallons, 1e-3);
  }
}

// The limit itself is still accepted: 500 is sent and 501 refused. In metric units the typed rate
// is divided by about 9.354, so 46.8 becomes 5.0032.
TEST_F(KDoseHDControlScreenTest, TheCustomRateIsSentPerGroupAndRefusedAboveTheSetPointLimit) {
  struct Case {
    bool metric;
    const char* typed;
    double rate;  // below 0: refused
  };
  const Case cases[] = {{true, "46.8", 5.0032}, {false, "500", 500.0}, {false, "501", -1.0}, {false, "-1", -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    post_display(c.metric, false);
    HDControlUnderTest& screen = control();
    // Opens the entry from the control view, not through the second show parameter as the tank
    // level test does. Calling control() first also leaves the editor that a refused case kept
    // open.
    screen.select_item(HDControlUnderTest::kCustomRateEntry, -1, 0);
    take_control_commands();
    enter_text(screen, c.typed);
    const ControlCommands commands = take_control_commands();
    const std::vector<std::string> popups = popup_texts();
    if (c.rate < 0) {
      EXPECT_TRUE(commands.rates.empty());
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_NE(popups[0].find("rate set-point"), std::string::npos) << popups[0];
      EXPECT_EQ(screen.item(), HDControlUnderTest::kCustomRateEntry);
      continue;
    }
    EXPECT_EQ(screen.item(), HDControlUnderTest::kControlView);
    ASSERT_EQ(commands.rates.size(), 1u);
    EXPECT_EQ(commands.rates[0].vr_type(), veltrin::protobuf::VariableRateCommand::VR_TYPE_KDOSE);
    // The status asks for a rate per group of sections, so the command may hold several; the first
    // one is checked.
    ASSERT_GE(commands.rates[0].section_size(), 1);
    EXPECT_NEAR(commands.rates[0].section(0).new_manual_rate(), c.rate, 1e-3);
  }
}

// Three set points and "Custom" make four rows. Row 1 is the rate 5.0, shown in metric units as
// 5.0 * 9.354 = 46.8.
TEST_F(KDoseHDControlScreenTest, TheManualRateListOffersTheSetPointsAndCustom) {
  post_display(true, false);
  HDControlUnderTest& screen = control(0, HDControlUnderTest::kManualRateList);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.row_count(), 4);
  EXPECT_EQ(editor.text_at(1, 0), "46.8");
  EXPECT_EQ(editor.text_at(3, 0), "Custom");
  EditResult result;
  // apply_choice() returns the item to show next. "Custom" leads on to the entry and sends nothing
  // yet, while a set point is sent at once and leads back to the control view.
  EXPECT_EQ(screen.apply_choice(nullptr, HDControlUnderTest::kManualRateList, 3, nullptr, -1, &result), HDControlUnderTest::kCustomRateEntry);
  EXPECT_TRUE(take_control_commands().rates.empty());
  EXPECT_EQ(screen.apply_choice(nullptr, HDControlUnderTest::kManualRateList, 2, nullptr, -1, &result), HDControlUnderTest::kControlView);
  const ControlCommands commands = take_control_commands();
  ASSERT_EQ(commands.rates.size(), 1u);
  // The rate goes out as configured, 6.0, although the list shows it in metric units.
  EXPECT_FLOAT_EQ(static_cast<float>(commands.rates[0].section(0).new_manual_rate()), 6.0f);
}

// Going back must not open the editor again. The history keeps the control view, together with the
// product the screen was opened for; product 1 is used because a lost index would show up as 0.
TEST_F(KDoseHDControlScreenTest, AnEditorOpenedByParam2LeavesTheControlViewInTheHistory) {
  HDControlUnderTest& screen = control(1, HDControlUnderTest::kTankLevelEntry);
  EXPECT_EQ(screen.item(), HDControlUnderTest::kTankLevelEntry);
  EXPECT_EQ(screen.product_index(), 1);
  show_window(5, 0, 0, 1, -1);
  ASSERT_EQ(show_previous_window(1), 1);
  ASSERT_EQ(get_current_window(), kHDControlTestWindow);
  EXPECT_EQ(screen.item(), HDControlUnderTest::kControlView);
  EXPECT_EQ(screen.product_index(), 1);
}

TEST_F(KDoseHDControlScreenTest, LoadingStartsAndCancelsTheLoadOnlyWithControlEnabled) {
  HDControlUnderTest& screen = control();
  EXPECT_EQ(text_in(screen.title_box()), "Product 1 Control (kDose HD)");
  // Up does nothing while control is off: the view stays and no calibration is sent.
  tap_up();
  EXPECT_EQ(screen.item(), HDControlUnderTest::kControlView);
  EXPECT_TRUE(take_control_commands().calibrations.empty());

  post_status(true, false);
  // The screen takes over the enabled state here, before Up is pressed again.
  screen.update(gui_data(), 0);
  EXPECT_TRUE(screen.control_enabled());
  tap_up();
  ASSERT_EQ(screen.item(), HDControlUnderTest::kLoadView);
  EXPECT_EQ(text_in(screen.title_box()), "Product 1 Load (kDose HD)");
  EXPECT_FALSE(screen.text_box(0).hidden());
  ControlCommands commands = take_control_commands();
  ASSERT_EQ(commands.calibrations.size(), 1u);
  EXPECT_EQ(commands.calibrations[0].type, PROC_CMD_START_CALIBRATION);
  // Start and cancel carry the same kind, so the later cancel refers to the load started here.
  EXPECT_EQ(commands.calibrations[0].kind, 23);
  EXPECT_EQ(commands.calibrations[0].second, 0);
  // The load begins: the view closes by itself; its end sends one cancel.
  post_status(true, true);
  // The running load closes the view without a command. A cancel sent at this point would already
  // stop the load, so the next check on an empty list matters.
  EXPECT_EQ(screen.item(), HDControlUnderTest::kControlView);
  EXPECT_TRUE(screen.loading());
  EXPECT_TRUE(take_control_commands().calibrations.empty());
  post_status(true, false);
  // The load is over when the status drops the flag again, and that change alone sends the cancel,
  // with no key pressed.
  commands = take_control_commands();
  ASSERT_EQ(commands.calibrations.size(), 1u);
  EXPECT_EQ(commands.calibrations[0].type, PROC_CMD_CANCEL_CALIBRATION);
  EXPECT_EQ(commands.calibrations[0].kind, 23);
  // Cancel in the load view.
  tap_up();
  // The first Up opens the load view and sends a start, the second one cancels. That is why two
  // commands are expected, with the cancel at index 1.
  tap_up();
  EXPECT_EQ(screen.item(), HDControlUnderTest::kControlView);
  commands = take_control_commands();
  ASSERT_EQ(commands.calibrations.size(), 2u);
  EXPECT_EQ(commands.calibrations[1].type, PROC_CMD_CANCEL_CALIBRATION);
}

TEST_F(KDoseHDControlScreenTest, EnterSwitchesControlInAChangeSet) {
  control();
  // Drops the change sets queued so far, so that exactly one is left to find after Enter.
  committed();
  tap_enter();
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].fertility().product(0).enabled());
  // Enter sends the opposite of the current state. The status has to report control as on before
  // the second press can switch it off.
  post_status(true, false);
  tap_enter();
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].fertility().product(0).enabled());
}

// The clutch sections can be available and still not be editable: in mode 2 the request for the
// list falls back to the control view, and in mode 3 the list opens.
TEST_F(KDoseHDControlScreenTest, TheClutchListNeedsManualSwathAndSendsEverySection) {
  // Row drives detected and four clutch sections of four rows.
  KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  auto* swath = config.mutable_swath_control();
  swath->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  swath->set_section_count(4);
  for (int row = 0; row < 16; ++row) swath->add_row_swath_section(row / 4);
  // Replaces the planter of SetUp, which has no swath sections, before the screen is opened.
  post_planter(config);
  system_info_data info{};
  // Marks the row drives as both configured and detected; clutch_sections_available() is expected
  // to be true with this in place.
  info.feature_status[kFeatureKrotorDrives] = kFeatureConfigured | kFeatureDetected;
  post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
  for (int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    SwathSectionStatus status{};
    status.swath_mode = mode;
    status.swath_section_count = 4;
    status.controller_section_count = 4;
    for (int s = 0; s < 4; ++s) {
      status.controller_sections[static_cast<std::size_t>(s)].flag_a = 1;
      // The second value is the section's state: 1 for sections 0 and 1, 0 for 2 and 3. It is what
      // the list shows as check marks.
      status.swath_sections[static_cast<std::size_t>(s)] = {1, static_cast<uint8_t>(s < 2 ? 1 : 0), 1, 0};
    }
    post_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, status);
    gui_data()->tick();
    HDControlUnderTest& screen = control(0, HDControlUnderTest::kClutchSectionsList);
    EXPECT_TRUE(screen.clutch_sections_available());
    if (mode != 3) {
      EXPECT_EQ(screen.item(), HDControlUnderTest::kControlView);
      continue;
    }
    ASSERT_EQ(screen.item(), HDControlUnderTest::kClutchSectionsList);
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.row_count(), 4);
    // Four rows per section give 1-4 up to 13-16; the shorter range is padded with spaces.
    EXPECT_EQ(editor.text_at(0, 0), "  1-4  ");
    EXPECT_EQ(editor.text_at(3, 0), "13-16");
    EXPECT_TRUE(editor.has_check_mark(1));
    EXPECT_FALSE(editor.has_check_mark(2));
    // The mark is set by hand because apply_choice() is called directly, without a tap on the row.
    editor.set_check_mark(2, 1);
    EditResult result;
    EXPECT_EQ(screen.apply_choice(nullptr, HDControlUnderTest::kClutchSectionsList, 2, nullptr, -1, &result),
              HDControlUnderTest::kClutchSectionsList);
    const ControlCommands commands = take_control_commands();
    ASSERT_EQ(commands.swath.size(), 1u);
    // The command has a fixed size of 54 entries, not one per configured section, and it carries
    // the state of all sections, not just the changed one.
    ASSERT_EQ(commands.swath[0].section_planting_size(), 54);
    // Sections 0 and 1 were on and 2 has just been marked; 3 stays off, and 4 lies past the four
    // configured sections.
    const bool expected[] = {true, true, true, false, false};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(commands.swath[0].section_planting(s), expected[s]) << s;
  }
}

TEST_F(KDoseHDControlScreenTest, APressOnTheFlowTileOpensTheProductsDetails) {
  // Each product has its own detail window, 167 for the first and 168 for the second, so both are
  // tried.
  for (int product : {0, 1}) {
    SCOPED_TRACE(product);
    control(product);
    tap(HDControlUnderTest::kFlowTileRect.x + 100, HDControlUnderTest::kFlowTileRect.y + 50);
    EXPECT_EQ(get_current_window(), 167 + product);
  }
}

TEST_F(KDoseHDControlScreenTest, DownOpensTheProductsSetup) {
  // Opened for product 1, because an index that was not passed on could not be told from a default
  // of 0.
  control(1);
  tap_down();
  EXPECT_EQ(get_current_window(), 186);
  EXPECT_EQ(box_int("param1"), 1);
}

}  // namespace
}  // namespace Gui::test
