// The downforce setup screen (window 20) on the real main window: the
// buttons each system and the PDM flag show, the values they read, what
// the lists and keypads hand to the configuration manager, the health
// check question and command, the Glimora toggle and the hidden entry.
#include "gui/downforce/down_force/config_down_force_setup_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_packets.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using SetupScreen = ConfigDownForceSetupScreen;
using DownForce = veltrin::config::PlanterConfig_DownForce;
using Nimbrel = veltrin::config::PlanterConfig_Nimbrel;

constexpr int kSetupWindow = 20;
constexpr int kSystemsWindow = 63;
constexpr int kPdmFeature = 8;

// Fills both the Nimbrel and the Kalvorn section whichever system is chosen. Their force limits
// differ (-100 to 300 against -400 to 600), so a screen reading the wrong section shows up at
// once.
PlanterConfig down_force_planter(bool kalvorn, uint32_t rows = 16) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  config.mutable_down_force()->set_down_force_system(kalvorn ? DownForce::DOWN_FORCE_SYSTEM_KALVORN
                                                             : DownForce::DOWN_FORCE_SYSTEM_VT_AIRBAGS);
  config.mutable_down_force()->set_control_hold_time(15);
  config.mutable_down_force()->set_control_auto_hold(DownForce::CONTROL_AUTO_HOLD_DISABLED);
  auto* nimbrel = config.mutable_nimbrel();
  nimbrel->set_tank_pressure_target(130);
  nimbrel->set_compressor_type(Nimbrel::COMPRESSOR_TYPE_HYDRAULIC);
  nimbrel->set_compressor_max_duty_cycle(80);
  nimbrel->set_air_spring_type(Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY);
  nimbrel->set_control_min_force(-100);
  nimbrel->set_control_max_force(300);
  config.mutable_kalvorn()->set_applied_force_min(-400);
  config.mutable_kalvorn()->set_applied_force_max(600);
  return config;
}

// check stays at -1 for commands that are not a health check, which keeps them apart from check 0.
struct PostedCheck {
  int32_t type = 0;
  int32_t check = -1;
};

class DownForceSetupScreenTest : public HiddenSetupTest {
 protected:
  // param2 is the item the window opens with; 0 opens the plain button grid.
  SetupScreen& shown_screen(int param2 = 0) { return shown<SetupScreen>(kSetupWindow, kSystemsWindow, param2); }
  static std::string value_of(SetupScreen& screen, int button) { return text_in(screen.button(button).value_box()); }
  static std::string label_of(SetupScreen& screen, int button) { return text_in(screen.button(button).label_box()); }
  // A hidden button still exists and can be asked for its texts; only its style tells that it
  // isn't shown.
  static bool visible(SetupScreen& screen, int button) { return screen.button(button).style() != kHiddenButtonStyle; }
  // Builds the packet in memory from the GUI queue, with the other fields zeroed. It isn't used
  // again once posted, and the tick makes the GUI data take it in, so call this before showing or
  // updating the screen.
  static void post_pdm_flags(uint8_t flags) {
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.feature_status[kPdmFeature] = flags;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  // Empties the data processing queue, so a second call reports only what was posted since. Other
  // commands are returned too, which lets an empty result prove that nothing at all was sent.
  static std::vector<PostedCheck> take_checks() {
    std::vector<PostedCheck> posted;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      PostedCheck command;
      command.type = *static_cast<const int32_t*>(packet);
      // Only this command is known to carry one value, so the type is checked before the packet is
      // read as such.
      if (command.type == PROC_CMD_START_DOWN_FORCE_HEALTH_CHECK)
        command.check = static_cast<const DataProcValuesPacket<1>*>(packet)->values[0];
      posted.push_back(command);
      release_data_proc_packet(packet);
    }
    return posted;
  }
  static std::vector<int> row_values(SelectionWindow& editor) {
    std::vector<int> values;
    for (int r = 0; r < editor.row_count(); ++r) values.push_back(editor.item_value(r));
    return values;
  }
  // The row whose value is value, -1 none.
  static int row_of(SelectionWindow& editor, int value) {
    // Returns the first match. Callers must check for -1 before they tap the row.
    for (int r = 0; r < editor.row_count(); ++r)
      if (editor.item_value(r) == value) return r;
    return -1;
  }
};

TEST_F(DownForceSetupScreenTest, EachSystemAndThePdmFlagShowTheirButtons) {
  struct Case {
    bool kalvorn;
    uint8_t pdm_flags;
    const char* title;
    std::vector<int> shown;
    const char* units_label;
  };
  // Buttons 0, 11, 12 and 13 belong to both systems and the others depend on the system, except 15
  // and 16, which follow the PDM flags. Bit 0 is enough to show those two (0x01), and so are bits
  // 1 and 2 together (0x06).
  const Case cases[] = {
      {true, 0, "Kalvorn Setup", {0, 1, 2, 4, 5, 11, 12, 13, 14, 17}, "Units"},
      {false, 0, "Nimbrel Setup", {0, 3, 6, 7, 8, 9, 10, 11, 12, 13}, "Air Bag\nUnits"},
      {false, 0x01, "Nimbrel Setup", {0, 3, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16}, "Air Bag\nUnits"},
      {true, 0x06, "Kalvorn Setup", {0, 1, 2, 4, 5, 11, 12, 13, 14, 15, 16, 17}, "Units"},
      // Bit 1 or bit 2 alone does not show the PDM buttons.
      {true, 0x02, "Kalvorn Setup", {0, 1, 2, 4, 5, 11, 12, 13, 14, 17}, "Units"},
      {false, 0x04, "Nimbrel Setup", {0, 3, 6, 7, 8, 9, 10, 11, 12, 13}, "Air Bag\nUnits"},
  };
  for (const Case& c : cases) {
    // The flags are widened to int because a uint8_t would be printed as a character.
    SCOPED_TRACE(testing::Message() << c.kalvorn << " " << int{c.pdm_flags});
    use_config(down_force_planter(c.kalvorn));
    // Zero is posted as well, so flags from the case before don't leave buttons 15 and 16 visible.
    post_pdm_flags(c.pdm_flags);
    SetupScreen& screen = shown_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), c.title);
    EXPECT_EQ(screen.tab_bar_shown(), 1);
    EXPECT_EQ(screen.active_tab(), 1);
    std::vector<int> shown;
    // Indexes are collected in rising order, so the expected lists must be sorted too.
    for (int i = 0; i < SetupScreen::kButtons; ++i)
      if (visible(screen, i)) shown.push_back(i);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(label_of(screen, SetupScreen::kUnitsButton), c.units_label);
  }
}

TEST_F(DownForceSetupScreenTest, ShowsTheValuesInTheDisplayUnits) {
  PlanterConfig config = down_force_planter(false);
  // The stored unit is psi, yet the same button must read kPa once the display is metric.
  config.mutable_down_force()->set_applied_force_units(DownForce::APPLIED_FORCE_UNITS_PSI);
  config.mutable_pdm()->set_pdm_mounting_location(veltrin::config::PlanterConfig_PDM::PDM_MOUNT_BELOW_BAR);
  config.mutable_pdm()->set_pdm_mounting_orientation(veltrin::config::PlanterConfig_PDM::PDM_MOUNT_FUSES_LEFT);
  use_config(config);
  SetupScreen& screen = shown_screen();
  EXPECT_EQ(value_of(screen, 3), "Disabled");
  EXPECT_EQ(value_of(screen, 6), "Lift Only");
  EXPECT_EQ(value_of(screen, 7), "130");
  EXPECT_EQ(value_of(screen, 8), "Hydraulic");
  EXPECT_EQ(value_of(screen, 9), "80");
  EXPECT_EQ(value_of(screen, 10), "15");
  EXPECT_EQ(value_of(screen, 11), "psi");
  EXPECT_EQ(value_of(screen, 12), "-100");
  EXPECT_EQ(value_of(screen, 13), "300");
  EXPECT_EQ(value_of(screen, 15), "Decal Down");
  EXPECT_EQ(value_of(screen, 16), "Fuses Left");

  post_units(true);
  // Posting the units doesn't change the open screen; update() rebuilds its texts. 130 x 6.8947625
  // = 896.3 prints as 896, and 300 x 0.4536 = 136.08 prints as 136.
  screen.update(gui_data(), 0);
  EXPECT_EQ(value_of(screen, 7), "896");  // 130 psi in kPa
  EXPECT_EQ(value_of(screen, 11), "kPa");
  EXPECT_EQ(value_of(screen, 13), "136");  // 300 lb in kg

  // A Kalvorn system shows the Kalvorn force limits.
  PlanterConfig kalvorn = down_force_planter(true);
  kalvorn.mutable_kalvorn()->set_lift_override_mode(veltrin::config::PlanterConfig_Kalvorn::LIFT_OVERRIDE_MODE_MANUAL);
  // The system changes under the screen that is already open, so buttons 12 and 13 must switch
  // their source on update, without the window being shown again.
  use_config(kalvorn);
  // Back to pounds, otherwise the limits below would be shown converted to kilograms.
  post_units(false);
  screen.update(gui_data(), 0);
  EXPECT_EQ(value_of(screen, 12), "-400");
  EXPECT_EQ(value_of(screen, 13), "600");
  EXPECT_EQ(value_of(screen, 1), "Manual");
  EXPECT_EQ(value_of(screen, SetupScreen::kGlimoraButton), "Disabled");
}

TEST_F(DownForceSetupScreenTest, KeypadEntriesStoreInStoredUnitsOrShowTheRangeMessage) {
  struct Case {
    bool kalvorn;
    bool metric;
    int button;
    const char* title;
    const char* typed;
    const char* message;  // null: stored
    // A plain function pointer is enough because the lambdas below capture nothing. It picks the
    // stored field that the keypad entry should have changed.
    double (*stored)(const PlanterConfig&);
    // Ignored when a message is expected, which is why those cases hold 0.
    double expected;
  };
  const auto tank = [](const PlanterConfig& c) -> double { return c.nimbrel().tank_pressure_target(); };
  const auto nimbrel_min = [](const PlanterConfig& c) -> double { return c.nimbrel().control_min_force(); };
  const auto kalvorn_max = [](const PlanterConfig& c) -> double { return c.kalvorn().applied_force_max(); };
  const auto duty = [](const PlanterConfig& c) -> double { return c.nimbrel().compressor_max_duty_cycle(); };
  // Metric entries are converted before they are stored: 1000 kPa is 145.04 psi and -50 kg is
  // -110.23 lb. Bounds are compared as displayed: 150 psi shows as 1034 kPa, so 1034 stores
  // exactly 150 and not 149.97. Likewise 650 lb shows as 295 kg, so 295 stores 650 although it
  // converts to 650.35. One more, 1035 or 296, is refused. "1e2" is refused for its form, not its
  // size.
  const Case cases[] = {
      {false, false, 7, "Tank Pressure Target", "140", nullptr, tank, 140},
      {false, true, 7, "Tank Pressure Target", "1000", nullptr, tank, 1000 / 6.8947625},
      {false, false, 7, "Tank Pressure Target", "90",
       "The Nimbrel tank pressure target must be between 125 and 150 psi.", tank, 0},
      {false, false, 7, "Tank Pressure Target", "lots", "The Nimbrel tank pressure target must be a number.", tank, 0},
      {false, true, 12, "Minimum Applied Force", "-50", nullptr, nimbrel_min, -50 / 0.4536},
      {true, false, 13, "Maximum Applied Force", "500", nullptr, kalvorn_max, 500},
      {true, false, 13, "Maximum Applied Force", "700",
       "The Kalvorn maximum applied force must be between 0 and 650 lb.", kalvorn_max, 0},
      {true, false, 12, "Minimum Applied Force", "x", "The Kalvorn minimum applied force must be a number.",
       kalvorn_max, 0},
      {false, false, 9, "Compressor Maximum Duty Cycle", "60", nullptr, duty, 60},
      // A bound typed as shown is the bound; past it, the bounds as shown.
      {false, true, 7, "Tank Pressure Target", "1034", nullptr, tank, 150},
      {false, true, 7, "Tank Pressure Target", "1035",
       "The Nimbrel tank pressure target must be between 862 and 1034 kPa.", tank, 0},
      {true, true, 13, "Maximum Applied Force", "295", nullptr, kalvorn_max, 650},
      {true, true, 13, "Maximum Applied Force", "296",
       "The Kalvorn maximum applied force must be between 0 and 295 kg.", kalvorn_max, 0},
      {false, false, 9, "Compressor Maximum Duty Cycle", "1e2",
       "The Nimbrel compressor maximum duty cycle must be a number.", duty, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.title << " " << c.typed);
    use_config(down_force_planter(c.kalvorn));
    post_shown_units(c.metric);
    SetupScreen& screen = shown_screen();
    // The tap opens the editor that the next line fetches, so the mode check also proves that the
    // button opened a keypad.
    tap_rect(screen.button(c.button).rect());
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.mode(), selection_mode::kNumberPad);
    EXPECT_EQ(std::string(editor.title_box().text()), c.title);
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    // committed() hands out the changes once, so they are kept for the checks below.
    const std::vector<PlanterConfig> changes = committed();
    // A refused entry commits nothing, shows exactly one message and leaves the keypad open for
    // another try.
    if (c.message != nullptr) {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.message});
      EXPECT_TRUE(editor.is_open());
      continue;
    }
    ASSERT_EQ(changes.size(), 1u);
    // The tolerance absorbs floating-point conversion but is tight enough to tell a bound from its
    // near miss: 149.97 instead of 150 would fail.
    EXPECT_NEAR(c.stored(changes[0]), c.expected, 0.01);
    EXPECT_FALSE(editor.is_open());
    EXPECT_TRUE(popup_messages().empty());
  }
}

TEST_F(DownForceSetupScreenTest, TheOtherHoldTimeIsAWholeNumberOfSecondsWithinItsRange) {
  struct Case {
    const char* typed;
    uint32_t stored;      // when taken
    const char* refusal;  // else
  };
  // 60 is the upper bound and is accepted, while 12.4 loses its fraction and stores 12. Read as
  // numbers, "0x10" would be 16 and "1e1" would be 10, both within 1 to 60, so their refusal shows
  // that only plain decimal notation counts.
  const Case cases[] = {
      {"60", 60, nullptr},
      {"12.4", 12, nullptr},
      {"61", 0, "The down force control hold time must be between 1 and 60 sec."},
      {"0x10", 0, "The down force control hold time must be a number."},
      {"1e1", 0, "The down force control hold time must be a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    use_config(down_force_planter(false));
    SetupScreen& screen = shown_screen();
    // Opens the keypad directly. The way there from the hold time list is covered by the test of
    // the list choices.
    screen.select_item(SetupScreen::kHoldTimeEntry, -1, 0);
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.mode(), selection_mode::kNumberPad);
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    // The two outcomes exclude each other: either one change with the stored seconds, or no change
    // and one message.
    if (c.refusal == nullptr) {
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0].down_force().control_hold_time(), c.stored);
    } else {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.refusal});
    }
  }
}

TEST_F(DownForceSetupScreenTest, TheActiveRowListOffersNoNoneAndItsListStoresUntickedRows) {
  use_config(down_force_planter(true, 16));
  SetupScreen& screen = shown_screen();
  SelectionWindow& editor = screen.selection_window();
  tap_rect(screen.button(4).rect());
  ASSERT_EQ(editor.active_item(), SetupScreen::kActiveRowsList);
  // The values skip 5, so row and value differ at the end: row 5 holds value 6, the "List" entry.
  // Taps below go by row, not by value.
  EXPECT_EQ(row_values(editor), (std::vector<int>{0, 1, 2, 3, 4, 6}));
  EXPECT_EQ(editor.text_at(5, 0), "List");

  // "Odd" is stored and closes the list.
  tap_row(screen, editor, 1);
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].kalvorn().enabled_rows(), PlanterConfig::ACTIVE_ROWS_ODD);
  EXPECT_FALSE(editor.is_open());

  // "List" opens the row checks; rows 3 and 4 unticked are disabled.
  tap_rect(screen.button(4).rect());
  // The same editor object moves on to the row checks, so the reference taken at the start remains
  // usable.
  tap_row(screen, editor, 5);
  ASSERT_EQ(editor.active_item(), SetupScreen::kActiveRowsChecks);
  // One check for each of the 16 configured rows, labelled from one: row index 15 reads "16".
  ASSERT_EQ(editor.row_count(), 16);
  EXPECT_EQ(editor.text_at(15, 0), "16");
  // Every mark is set explicitly, so the result doesn't depend on how the checks were filled when
  // the list opened.
  for (int r = 0; r < 16; ++r) editor.set_check_mark(r, r == 2 || r == 3 ? 0 : 1);
  tap_enter();
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& kalvorn = changes[0].kalvorn();
  EXPECT_EQ(kalvorn.enabled_rows(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
  // Checked before the loop so that row_enabled(r) isn't read past the end. A longer list is
  // accepted.
  ASSERT_GE(kalvorn.row_enabled_size(), 16);
  for (int r = 0; r < 16; ++r) EXPECT_EQ(kalvorn.row_enabled(r), r != 2 && r != 3) << r;
  EXPECT_FALSE(editor.is_open());
}

TEST_F(DownForceSetupScreenTest, ListChoicesOpenTheirFollowingEditor) {
  struct Case {
    int param2;  // the item the window opens with
    int value;   // the row chosen
    int next;    // the item open afterwards, 0 none
    int commits;
  };
  // A choice that needs more input moves on to the next editor, the others close it. Downforce
  // only is stored first and then asks for the airbags per row. The hold time row with value -1
  // stores nothing itself, since the number comes from the keypad. Lift only is already the
  // configured type and is still committed.
  const Case cases[] = {
      {SetupScreen::kAirBagTypeList, Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY, SetupScreen::kAirbagsPerRowList, 1},
      {SetupScreen::kAirBagTypeList, Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY, 0, 1},
      {SetupScreen::kHoldTimeList, -1, SetupScreen::kHoldTimeEntry, 0},
      {SetupScreen::kHoldTimeList, 45, 0, 1},
      {SetupScreen::kAirbagsPerRowList, 2, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.param2 << " " << c.value);
    use_config(down_force_planter(false));
    SetupScreen& screen = shown_screen(c.param2);
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.active_item(), c.param2);
    // The row is looked up by its value, so the test doesn't depend on the order of the list.
    const int row = row_of(editor, c.value);
    ASSERT_GE(row, 0);
    tap_row(screen, editor, row);
    // A closed editor counts as 0, whatever item it last held.
    EXPECT_EQ(editor.is_open() ? editor.active_item() : 0, c.next);
    EXPECT_EQ(static_cast<int>(committed().size()), c.commits);
  }
}

TEST_F(DownForceSetupScreenTest, AChosenHealthCheckIsAskedAndYesStartsIt) {
  struct Case {
    int row;
    int minutes;
  };
  // The row number is also the check number sent in the command; the minutes appear only in the
  // question.
  const Case cases[] = {{0, 8}, {1, 2}, {2, 10}, {3, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    use_config(down_force_planter(false));
    SetupScreen& screen = shown_screen(SetupScreen::kHealthCheckList);
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.active_item(), SetupScreen::kHealthCheckList);
    EXPECT_EQ(editor.text_at(0, 0), "Compressor\nCheck");
    tap_row(screen, editor, c.row);
    const std::vector<Popup> popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, "The selected check will take approximately " + std::to_string(c.minutes) +
                                     " minutes.  Would you like to proceed?");
    EXPECT_EQ(popups[0].buttons[0], "No");
    EXPECT_EQ(popups[0].buttons[1], "Yes");
    // The list stays open behind the question and no command is sent until it is answered.
    EXPECT_TRUE(editor.is_open());
    EXPECT_TRUE(take_checks().empty());

    // Answers count from one while the button texts count from zero: 1 is "No" and 2 is "Yes".
    screen.on_popup_answer(SetupScreen::kHealthCheckTag, 1);
    EXPECT_TRUE(take_checks().empty());
    // The chosen check is remembered after a "No", so this second answer can start it without
    // another tap on the list.
    screen.on_popup_answer(SetupScreen::kHealthCheckTag, 2);
    const std::vector<PostedCheck> posted = take_checks();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, PROC_CMD_START_DOWN_FORCE_HEALTH_CHECK);
    EXPECT_EQ(posted[0].check, c.row);
    // Starting a check is a command only; the configuration must stay unchanged.
    EXPECT_TRUE(committed().empty());
  }
  // Back from the health-check list leaves the screen.
  SetupScreen& screen = shown_screen(SetupScreen::kHealthCheckList);
  // One press is enough because the window was opened directly on this list, so Back doesn't stop
  // at the button grid.
  tap_back();
  EXPECT_EQ(get_current_window(), kSystemsWindow);
  // Fails only if the editor is open and its window is still the current one; an editor left open
  // on a window that has been left is accepted.
  EXPECT_FALSE(screen.selection_window().is_open() && get_current_window() == kSetupWindow);
}

TEST_F(DownForceSetupScreenTest, GlimoraUpdatesAreSwitchedOffAtOnceAndOnAfterTheQuestion) {
  PlanterConfig config = down_force_planter(true);
  // Starts enabled, so the first tap is the switch-off, which needs no question.
  config.mutable_srm()->set_gm_updates_enabled(true);
  use_config(config);
  SetupScreen& screen = shown_screen();
  EXPECT_EQ(value_of(screen, SetupScreen::kGlimoraButton), "Enabled");
  tap_rect(screen.button(SetupScreen::kGlimoraButton).rect());
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].srm().gm_updates_enabled());
  EXPECT_TRUE(take_posted_popups().empty());

  // The test puts the disabled state into force itself, and the update below makes the open screen
  // read it before the second tap.
  config.mutable_srm()->set_gm_updates_enabled(false);
  use_config(config);
  screen.update(gui_data(), 0);
  EXPECT_EQ(value_of(screen, SetupScreen::kGlimoraButton), "Disabled");
  tap_rect(screen.button(SetupScreen::kGlimoraButton).rect());
  // Switching on stores nothing at the tap. The change must wait for the answer.
  EXPECT_TRUE(committed().empty());
  const std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "Glimora updates may take a significant amount of time to complete, and will start once a Reset Modules "
            "is performed.\n\nAre you sure that you want to enable Glimora updates?");
  screen.on_popup_answer(SetupScreen::kGlimoraTag, 1);
  EXPECT_TRUE(committed().empty());
  // The answer follows a "No" to the same question and must still enable the updates, so the
  // refusal leaves nothing blocked.
  screen.on_popup_answer(SetupScreen::kGlimoraTag, 2);
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].srm().gm_updates_enabled());
}

TEST_F(DownForceSetupScreenTest, TheFifthDownPressInARowOpensTheKalvornAdvancedSetup) {
  struct Case {
    bool kalvorn;
    std::vector<char> presses;  // 'd' down, 'u' up
    int window;
  };
  // The presses must be consecutive: in the third case the up press ends a run of four, so the
  // next down press is the first of a new run. A Nimbrel system doesn't react even to six.
  const Case cases[] = {
      {true, {'d', 'd', 'd', 'd', 'd'}, 169},
      {true, {'d', 'd', 'd', 'd'}, kSetupWindow},
      {true, {'d', 'd', 'd', 'd', 'u', 'd'}, kSetupWindow},
      {false, {'d', 'd', 'd', 'd', 'd', 'd'}, kSetupWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kalvorn << " " << c.presses.size());
    use_config(down_force_planter(c.kalvorn));
    // Showing the window again has to restart the count. If the four presses of the second case
    // carried over, the first press of the third case would be the fifth and open window 169.
    shown_screen();
    for (const char press : c.presses) press == 'd' ? tap_down() : tap_up();
    EXPECT_EQ(get_current_window(), c.window);
  }
}

TEST_F(DownForceSetupScreenTest, EmptyCellsShowABlankFaceAndAnEditorCoversTheGrid) {
  use_config(down_force_planter(false));
  SetupScreen& screen = shown_screen();
  // This picture of the bare grid is the reference for the comparison with the open editor at the
  // end.
  ImageSurface grid;
  screen.draw(grid.cr());
  // Cell 1 (136, 97) holds only the hidden Kalvorn lift mode button.
  EXPECT_TRUE(near(grid.at(136 + 4, 97 + 4), pixel_of(kPanelGreen))) << grid.at(140, 101);
  // This point is just right of the cell, which is 133 pixels wide. It must not be panel green, so
  // the green found inside the cell is the blank face and not the background.
  EXPECT_FALSE(near(grid.at(136 + 134, 97 + 40), pixel_of(kPanelGreen)));

  tap_rect(screen.button(7).rect());
  ASSERT_TRUE(screen.selection_window().is_open());
  ImageSurface editing;
  screen.draw(editing.cr());
  // Counts the pixels of cell 1 (133 x 94, so 12,502) that differ between the two pictures. A
  // change of more than 200 proves that the editor is drawn over the cell, while leaving room for
  // pixels that have the same colour in both.
  int changed = 0;
  for (int y = 97; y < 97 + 94; ++y)
    for (int x = 136; x < 136 + 133; ++x) changed += editing.at(x, y) == grid.at(x, y) ? 0 : 1;
  EXPECT_GT(changed, 200);
}

}  // namespace
}  // namespace Gui::test
