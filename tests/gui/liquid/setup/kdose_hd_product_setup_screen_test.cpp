// The kDose HD product setup screen (window 186) on the real main window:
// the values of its grid, the product it creates, its editors driven
// through the configuration screen's hooks and cells against the
// recording configuration manager, the pump chain with its stored
// recommended pressure, the hidden control style, "Out of Rx" and Back
// through the chained editors.
#include "gui/liquid/setup/kdose_hd_product_setup_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/liquid/product/kdose_product_editors.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

constexpr int kSetupWindow = 186;
using HDSetup = KDoseHDProductSetupScreen;

// Fixture with one product whose values differ from cell to cell, and with helpers that open an
// editor, type into it or choose from it. The change sets are recorded but not applied: the screen
// goes on showing the posted planter until a test posts another.
class KDoseHDProductSetupScreenTest : public KDoseSetupFixture {
 protected:
  void SetUp() override {
    KDoseSetupFixture::SetUp();
    // A skipped base SetUp has to end this one too, before it posts a planter.
    if (IsSkipped()) return;
    KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
    KDoseTestProduct* product = config.mutable_fertility()->mutable_product(0);
    product->set_blend_name("Nitrogen");
    product->set_tank_volume(150.0f);
    // The sign gives the direction: -4 is shown as "4.0 in behind".
    product->set_application_position(-4.0f);
    product->set_pump_style(KDoseTestProduct::PUMP_STYLE_HYDRAULIC_PISTON);
    product->set_flow_rate_adjustment_pct(-5);
    post_planter(config);
  }
  // The product index is the first window parameter here, and it defaults to the product that
  // SetUp fills in.
  HDSetup& setup(int product = 0) { return shown<HDSetup>(kSetupWindow, product); }
  // Types the text into the open editor and presses Enter.
  static void enter_text(HDSetup& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  // The row of the open list whose value is given, -1 for none.
  static int row_of(HDSetup& screen, int value) {
    SelectionWindow& editor = screen.selection_window();
    for (int row = 0; row < editor.row_count(); ++row) {
      if (editor.item_value(row) == value) return row;
    }
    return -1;
  }
  // Chooses the row with this value and opens what follows, in the two steps of the configuration
  // screen: apply_choice stores the choice and returns the next item, then select_item opens it. A
  // value that is not listed is passed on as row -1.
  static int choose_row(HDSetup& screen, int value) {
    EditResult result;
    const int item = screen.item();
    const int next = screen.apply_choice(nullptr, item, row_of(screen, value), nullptr, -1, &result);
    screen.select_item(next, -1, 0);
    return next;
  }
};

TEST_F(KDoseHDProductSetupScreenTest, TheGridShowsTheProductsValues) {
  HDSetup& screen = setup();
  EXPECT_EQ(text_in(screen.title_box()), "Nitrogen Setup (kDose HD)");
  EXPECT_EQ(text_in(screen.button(0).value_box()), "kDose HD");
  EXPECT_EQ(text_in(screen.button(1).value_box()), "Nitrogen");
  EXPECT_EQ(text_in(screen.button(2).value_box()), "All");
  EXPECT_EQ(text_in(screen.button(3).value_box()), "4.0 in behind");
  EXPECT_EQ(text_in(screen.button(4).value_box()), "Tied Seed");
  EXPECT_EQ(text_in(screen.button(5).value_box()), "150");
  EXPECT_EQ(text_in(screen.button(6).value_box()), "Hydraulic\nPiston");
  // The placement hardware was never set, and an unset value has a text of its own.
  EXPECT_EQ(text_in(screen.button(7).value_box()), "unspecified");
  // SetUp sets no default rate; the 5.0 comes with the planter it builds on.
  EXPECT_EQ(text_in(screen.button(9).value_box()), "5.0");
  EXPECT_EQ(text_in(screen.button(12).value_box()), "-5 %");
  post_display(true, false);
  // The open screen is refreshed in place, so the new units must show without a second visit.
  screen.update(gui_data(), 0);
  // 4 * 2.54 = 10.16 cm. Likewise 150 gal * 3.785412 = 567.8 liters and 5 * 9.353957 = 46.77
  // liters/hectare, each rounded by the format of its cell.
  EXPECT_EQ(text_in(screen.button(3).value_box()), "10.2 cm behind");
  EXPECT_EQ(text_in(screen.button(5).value_box()), "568");
  EXPECT_EQ(text_in(screen.button(9).value_box()), "46.8");
}

TEST_F(KDoseHDProductSetupScreenTest, AMissingProductIsCreatedAndShowsDashes) {
  // The planter has one product, so index 1 asks for one that does not exist yet.
  HDSetup& screen = setup(1);
  EXPECT_EQ(screen.product_index(), 1);
  EXPECT_EQ(text_in(screen.title_box()), "Product 2 Setup (kDose HD)");
  // The cells stay on dashes although the new product has been committed, because the planter
  // posted to the screen still holds only the first one.
  for (int i = 0; i <= HDSetup::kFlowAdjustmentButton; ++i)
    EXPECT_EQ(text_in(screen.button(i).value_box()), "---") << i;
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_FALSE(changes.empty());
  // The last change set counts, since more than one may have been recorded by now.
  ASSERT_EQ(changes.back().fertility().product_size(), 2);
  // The product is created disabled, so opening the screen does not put it to use.
  EXPECT_FALSE(changes.back().fertility().product(1).enabled());
  // No editor opens until the product is there.
  screen.select_item(HDSetup::kTankVolumeEntry, -1, 0);
  EXPECT_EQ(screen.item(), HDSetup::kPage);
}

TEST_F(KDoseHDProductSetupScreenTest, EntriesStoreInUSUnitsAndRefusalsKeepTheEditorOpen) {
  struct Case {
    int item;
    bool metric;
    const char* typed;
    float stored;  // below 0: refused
  };
  // Metric entries are divided by the factor of their unit: 100 liters / 3.785412 = 26.4172 gal,
  // 467.7 / 9.353957 = 50.0 gal/acre and 345 kPa / 6.894757 = 50.038 psi. The refused ones cover a
  // value too high, one below zero and one that is no number.
  const Case cases[] = {
      {HDSetup::kTankVolumeEntry, false, "300", 300.0f},      {HDSetup::kTankVolumeEntry, true, "100", 26.4172f},
      {HDSetup::kTankVolumeEntry, false, "10001", -1.0f},     {HDSetup::kDefaultRateEntry, true, "467.7", 50.0f},
      {HDSetup::kDefaultRateEntry, true, "1000", -1.0f},      {HDSetup::kTargetRateMinimumEntry, false, "2.5", 2.5f},
      {HDSetup::kTargetRateMaximumEntry, false, "-1", -1.0f}, {HDSetup::kPressureMaxEntry, true, "345", 50.0381f},
      {HDSetup::kTankVolumeEntry, false, "lots", -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.typed);
    post_display(c.metric, false);
    HDSetup& screen = setup();
    // Drops the change sets recorded so far, so that the counts below belong to this entry alone.
    committed();
    screen.select_item(c.item, -1, 0);
    // Without the right editor open, the typed text would test nothing.
    ASSERT_EQ(screen.item(), c.item);
    enter_text(screen, c.typed);
    const std::vector<KDoseConfig> changes = committed();
    const std::vector<std::string> popups = popup_texts();
    // A refusal shows one popup, commits nothing and leaves the same editor open.
    if (c.stored < 0) {
      EXPECT_TRUE(changes.empty());
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(screen.item(), c.item);
      continue;
    }
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(screen.item(), HDSetup::kPage);
    ASSERT_EQ(changes.size(), 1u);
    const KDoseTestProduct& product = changes[0].fertility().product(0);
    // Picks the field that belongs to the entry. The last arm stands for the minimum rate, so an
    // accepted case for the maximum rate would need an arm of its own.
    const float value = c.item == HDSetup::kTankVolumeEntry    ? product.tank_volume()
                        : c.item == HDSetup::kDefaultRateEntry ? product.default_rate()
                        : c.item == HDSetup::kPressureMaxEntry ? product.system_pressure_auto_maximum()
                                                               : product.target_rate_minimum();
    EXPECT_NEAR(value, c.stored, 1e-3);
  }
}

TEST_F(KDoseHDProductSetupScreenTest, TheRateEntriesShowTheirValueWithTheUnitOfTheDisplay) {
  KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  KDoseTestProduct* product = config.mutable_fertility()->mutable_product(0);
  product->set_target_rate_minimum(3);
  product->set_default_rate(5);
  product->set_target_rate_maximum(10);
  // Posted before the screen opens, as the editors take their first text from the planter in
  // force.
  post_planter(config);
  struct Case {
    int item;
    bool metric;
    const char* shown;
  };
  // The editor shows two decimals where the grid shows one: 5 * 9.353957 = 46.7698 becomes 46.77
  // here and 46.8 there.
  const Case cases[] = {
      {HDSetup::kTargetRateMinimumEntry, false, "3.00 gallons/acre"},
      {HDSetup::kDefaultRateEntry, true, "46.77 liters/hectare"},
      {HDSetup::kTargetRateMaximumEntry, false, "10.00 gallons/acre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    post_display(c.metric, false);
    HDSetup& screen = setup();
    screen.select_item(c.item, -1, 0);
    EXPECT_EQ(screen.selection_window().edit_text(), c.shown);
    // Closes the editor, so the next case starts from the page.
    screen.select_item(0, -1, 0);
  }
}

TEST_F(KDoseHDProductSetupScreenTest, TheRangeMessageNamesTheFieldInTheShownUnits) {
  post_display(true, false);
  HDSetup& screen = setup();
  screen.select_item(HDSetup::kDefaultRateEntry, -1, 0);
  // 1000 liters/hectare is about 106.9 gal/acre, past what the default rate accepts.
  enter_text(screen, "1000");
  const std::vector<std::string> popups = popup_texts();
  ASSERT_EQ(popups.size(), 1u);
  // Only the field's name and the unit are looked for, so the rest of the wording can change
  // without failing the test.
  EXPECT_NE(popups[0].find("fertility product default rate"), std::string::npos) << popups[0];
  EXPECT_NE(popups[0].find("liters/hectare"), std::string::npos) << popups[0];
}

TEST_F(KDoseHDProductSetupScreenTest, APumpStyleLeadsOnAndStoresTheRecommendedPressureAtOnce) {
  struct Case {
    KDoseTestProduct::PumpStyle style;
    int next;
    const char* title;
    const char* shown;
    float pressure;  // below 0: not stored
  };
  // The two diaphragm pumps lead to the pressure keypad with different recommendations, while the
  // constant PWM pump leads to its percentage and has no pressure to store.
  const Case cases[] = {
      {KDoseTestProduct::PUMP_STYLE_ELECTRIC_DIAPHRAGM, HDSetup::kPressureMaxEntry,
       "Pressure Max (Recommended is 50 PSI)", "50 PSI", 50.0f},
      {KDoseTestProduct::PUMP_STYLE_HYDRAULIC_DIAPHRAGM, HDSetup::kPressureMaxEntry,
       "Pressure Max (Recommended is 80 PSI)", "80 PSI", 80.0f},
      {KDoseTestProduct::PUMP_STYLE_CONSTANT_PWM, HDSetup::kConstantPwmEntry, "Constant PWM % Setting", "25 %", -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    HDSetup& screen = setup();
    committed();
    screen.select_item(HDSetup::kPumpStyleList, -1, 0);
    // The choice returns the next editor, and the check below confirms that it really opened.
    EXPECT_EQ(choose_row(screen, c.style), c.next);
    EXPECT_EQ(screen.item(), c.next);
    EXPECT_EQ(text_in(screen.selection_window().title_box()), c.title);
    EXPECT_EQ(screen.selection_window().edit_text(), c.shown);
    const std::vector<KDoseConfig> changes = committed();
    // The pump style and its recommended pressure travel in one change set, recorded before Enter
    // is pressed in the keypad.
    ASSERT_EQ(changes.size(), 1u);
    const KDoseTestProduct& product = changes[0].fertility().product(0);
    EXPECT_EQ(product.pump_style(), c.style);
    if (c.pressure > 0) {
      EXPECT_EQ(product.system_pressure_auto_maximum(), c.pressure);
    } else {
      // The pressures of the earlier cases were recorded but never posted, so this product still
      // has none.
      EXPECT_FALSE(product.has_system_pressure_auto_maximum());
    }
    // Back returns to the pump style list.
    screen.back();
    EXPECT_EQ(screen.item(), HDSetup::kPumpStyleList);
  }
}

TEST_F(KDoseHDProductSetupScreenTest, TheKDoseStyleIsListedAfterTheFifthDown) {
  HDSetup& screen = setup();
  screen.select_item(HDSetup::kControlStyleList, -1, 0);
  // The style is left out of the list at first, not merely disabled, which is why its row is -1
  // among three rows.
  EXPECT_EQ(row_of(screen, KDoseTestProduct::CONTROL_STYLE_KDOSE), -1);
  EXPECT_EQ(screen.selection_window().row_count(), 3);
  // One press short of the unlock, to show that the list does not change early.
  for (int i = 0; i < kServiceChainDownReleases - 1; ++i) tap_down();
  EXPECT_EQ(row_of(screen, KDoseTestProduct::CONTROL_STYLE_KDOSE), -1);
  tap_down();
  // The new style is added at the end, so the rows before it keep their places.
  EXPECT_EQ(row_of(screen, KDoseTestProduct::CONTROL_STYLE_KDOSE), 3);
  // A further press neither adds the style twice nor hides it again.
  tap_down();
  EXPECT_EQ(screen.selection_window().row_count(), 4);
  EXPECT_EQ(choose_row(screen, KDoseTestProduct::CONTROL_STYLE_KDOSE), HDSetup::kPage);
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().product(0).control_style(), KDoseTestProduct::CONTROL_STYLE_KDOSE);
}

TEST_F(KDoseHDProductSetupScreenTest, ChoosingMeridoxOpensItsSetupWithoutHistory) {
  HDSetup& screen = setup();
  screen.select_item(HDSetup::kControlStyleList, -1, 0);
  // This style has a setup window of its own, so the choice leaves the screen instead of returning
  // to the page.
  choose_row(screen, KDoseTestProduct::CONTROL_STYLE_MERIDOX);
  EXPECT_EQ(get_current_window(), 189);
  // The product index goes along in the first parameter, so the other window opens for the same
  // product.
  EXPECT_EQ(box_int("param1"), 0);
  // Going back skips the kDose HD setup and lands on window 5, because the new window took its
  // place in the history.
  show_previous_window(1);
  EXPECT_EQ(get_current_window(), 5);
}

TEST_F(KDoseHDProductSetupScreenTest, TheCustomNicknameIsTypedAndBackReturnsToTheList) {
  HDSetup& screen = setup();
  screen.select_item(HDSetup::kNicknameList, -1, 0);
  EXPECT_EQ(screen.selection_window().selected_row(), 0);  // "Nitrogen"
  // The value just past the fixed nicknames stands for the custom one and leads to the keyboard;
  // the value after it, chosen below, stores "Disabled".
  EXPECT_EQ(choose_row(screen, kKDoseFixedNicknames), HDSetup::kCustomNickname);
  // The keyboard starts with the current name, so it can be edited instead of typed anew.
  EXPECT_EQ(screen.selection_window().edit_text(), "Nitrogen");
  EXPECT_EQ(screen.selection_window().max_length(), 15);
  screen.back();
  EXPECT_EQ(screen.item(), HDSetup::kNicknameList);
  choose_row(screen, kKDoseFixedNicknames + 1);
  const std::vector<KDoseConfig> changes = committed();
  // A single change set shows that neither opening the keyboard nor going back from it stored
  // anything.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().product(0).blend_name(), "Disabled");
}

TEST_F(KDoseHDProductSetupScreenTest, ActiveRowsListStoresTheCheckedRows) {
  HDSetup& screen = setup();
  screen.select_item(HDSetup::kActiveRowsList, -1, 0);
  // This choice does not end the edit: it leads to a second list in which the rows are checked one
  // by one.
  EXPECT_EQ(choose_row(screen, 6), HDSetup::kActiveRowsChecks);
  // Drops whatever the first choice recorded, so that only the checked rows are counted below.
  committed();
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.row_count(), 16);
  // The list may open with marks set, so they are cleared to leave rows 2 and 5 as the only ones.
  editor.clear_checks();
  editor.set_check_mark(2, 1);
  editor.set_check_mark(5, 1);
  tap_enter();
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const KDoseTestProduct& product = changes[0].fertility().product(0);
  EXPECT_EQ(product.enabled_rows(), veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_CUSTOM);
  // Row 5 is read below, so the stored list needs at least six entries.
  ASSERT_GE(product.row_enabled_size(), 6);
  EXPECT_TRUE(product.row_enabled(2));
  EXPECT_TRUE(product.row_enabled(5));
  EXPECT_FALSE(product.row_enabled(0));
}

TEST_F(KDoseHDProductSetupScreenTest, UpFlipsOutOfRxOnlyWithTheDefaultRateOpen) {
  HDSetup& screen = setup();
  EXPECT_TRUE(screen.out_of_rx_box().hidden());
  screen.select_item(HDSetup::kDefaultRateEntry, -1, 0);
  EXPECT_FALSE(screen.out_of_rx_box().hidden());
  EXPECT_EQ(text_in(screen.out_of_rx_box()), "Default");
  // Up depends on what is open: with the default rate it flips this setting, on the page it leads
  // to window 197.
  tap_up();
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].fertility().product(0).use_current_rate());
  // The flip is stored at once and leaves the keypad open, so the rate can still be typed.
  EXPECT_EQ(screen.item(), HDSetup::kDefaultRateEntry);
  screen.select_item(HDSetup::kTankVolumeEntry, -1, 0);
  EXPECT_TRUE(screen.out_of_rx_box().hidden());
  // With another editor open the press has no effect, in line with the hidden box.
  tap_up();
  EXPECT_TRUE(committed().empty());
}

TEST_F(KDoseHDProductSetupScreenTest, PageCellsLeadToTheProductsScreens) {
  struct Case {
    const char* what;
    int button;  // -1: up, -2: down
    int window;
    int param1;
    int param3;
  };
  // Most windows take the product index in the first parameter. The advanced setup takes it in the
  // third, and the calibrations window gets no product at all.
  const Case cases[] = {
      {"position", HDSetup::kPositionButton, 191, 0, -1},
      {"swath", HDSetup::kSwathButton, 192, 0, -1},
      {"tank mix", HDSetup::kTankMixButton, 182, 0, -1},
      {"flow", HDSetup::kFlowAdjustmentButton, 199, 0, -1},
      {"calibrations", -1, 197, -1, -1},
      {"advanced", -2, 187, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opened anew for each case, since the one before has left for another window.
    HDSetup& screen = setup();
    if (c.button >= 0) {
      const Rect& r = screen.button(c.button).rect();
      tap(r.x + 20, r.y + 20);
    } else if (c.button == -1) {
      tap_up();
    } else {
      // On the page one Down is enough to leave for window 187; the count to five applies while
      // the control style list is open.
      tap_down();
    }
    EXPECT_EQ(get_current_window(), c.window);
    // Both parameters are checked, so an index passed in the wrong place fails even when the right
    // window opens.
    EXPECT_EQ(box_int("param1"), c.param1);
    EXPECT_EQ(box_int("param3"), c.param3);
  }
}

}  // namespace
}  // namespace Gui::test
