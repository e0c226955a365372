// The Lintrel liquid control screen (window 108) on the real main window:
// its state line, views and rates from the liquid status record, the
// commands and stored settings of a mode or rate change, and Enter's
// liquid switch.
#include "gui/lintrel/setup/lintrel_liquid_control_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "packets/vr_drive_state.h"
#include "support/debug_log_lines.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::VariableRateCommand;
using Liquid = LintrelLiquidControlScreen;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Feeds the screen from outside and watches what leaves it. Live records are posted to the GUI
// inbox and taken in by a tick, a planter configuration is installed, the window is shown and its
// buttons are tapped. The results are read from widget texts and pixels, from the packets waiting
// for data_proc and planter control, and from popups and committed configuration changes. Those
// queues outlive a single case, so the fixture empties both inboxes at the start and the take
// helpers drain them again after a tap. Records are posted before the window is shown, because the
// tests read the screen right after the show.
constexpr int kLiquidWindow = 108;

// The three liquid rates are chosen for the set point buttons: a usable rate, a stored 0.0 and
// another usable rate. Buttons past the third therefore have no entry in the list at all. The
// increment of 0.5 is what the plus and minus buttons show and step by.
PlanterConfig lintrel_liquid_planter(DriveSection::State kind = DriveSection::VR_DRIVE_STATE_FLUID) {
  PlanterConfig config;
  config.mutable_variable_rate()->add_planting_drive_section()->set_state(kind);
  config.mutable_variable_rate()->set_liquid_quick_adjust_increment(0.5f);
  for (double rate : {10.0, 0.0, 12.5}) config.mutable_population()->add_liquid_rate(rate);
  return config;
}

// Without a motor just drive_flag_bit0 is cleared, while drive_configured stays 1. Manual, target
// and second rate all differ (5, 8 and 9), so a box that reads the wrong field shows a wrong
// number.
GuiLiquidStatusRecord lintrel_liquid_record(uint8_t mode, bool motor = true) {
  GuiLiquidStatusRecord status{};
  status.vr_mode = mode;
  status.second_vr_mode = mode;
  status.drive_configured = 1;
  status.drive_flag_bit0 = motor ? 1 : 0;
  status.manual_rate = 5.0;
  status.target_rate = 8.0;
  status.second_rate = 9.0;
  status.rate_status = 1;
  status.pressure_status = 1;
  return status;
}

// Empties the whole data_proc inbox and not just its rate commands: packets of other types are
// dropped, so they can't reach the next case. The type is read from the first four bytes before
// the packet is cast to the larger command packet.
std::vector<VariableRateCommand> take_lintrel_rate_commands() {
  std::vector<VariableRateCommand> commands;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    if (*static_cast<const int32_t*>(packet) == PROC_CMD_VARIABLE_RATE_COMMAND) {
      // The command is copied into the vector here, because the packet is released a few lines
      // below and its memory can't be used after that.
      commands.push_back(static_cast<const VariableRateCommandPacket*>(packet)->command);
    }
    release_data_proc_packet(packet);
  }
  return commands;
}

// The same drain for the planter control inbox. The values keep the order in which they were sent,
// so a test can compare the whole list and notice a second switch command as well as a missing
// one.
std::vector<int32_t> take_lintrel_liquid_switches() {
  std::vector<int32_t> values;
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    const auto* value = static_cast<const PlanterControlValuePacket*>(packet);
    if (value->type == PLANTER_CONTROL_IN_LIQUID_SWITCH) values.push_back(value->value);
    release_planter_control_packet(packet);
  }
  return values;
}

class LintrelLiquidControlTest : public LintrelSetupTest {
 protected:
  // Drops what the base setup has put into the two inboxes, so that the counts in the tests start
  // from nothing.
  void SetUp() override {
    LintrelSetupTest::SetUp();
    take_lintrel_rate_commands();
    take_lintrel_liquid_switches();
  }
  // Posts system info, the liquid record and the drive state, then takes in all three with a
  // single tick. With mode 2, the sidedress mode, the same record goes out as sidedress status
  // instead of liquid status. With seeding_off the drives report vr_mode 1 instead of 2, which is
  // what makes Enter read "Switch Off" further down.
  static void post_live(const GuiLiquidStatusRecord& status, bool lnm = true, int mode = 0,
                        bool seeding_off = false) {
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket));
    // Built in place in memory that came from the inbox, with all fields not set below at zero.
    // Posting hands the packet over, so it is neither freed nor touched here afterwards.
    auto* packet = new (memory) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.system_mode = static_cast<uint8_t>(mode);
    packet->record.lnm1_active = lnm ? 1 : 0;
    ThreadComm::gui_in_post(packet);
    post_block(mode == 2 ? GUI_DATA_IN_SIDEDRESS_STATUS : GUI_DATA_IN_LIQUID_STATUS, status);
    vr_drive_state_t drives{};
    drives.vr_mode = seeding_off ? 1 : 2;
    post_block(GUI_DATA_IN_MANUAL_RATE, drives);
    gui_data()->tick();
  }
  // Both names are set on every call, so an empty name clears the prescription of an earlier case.
  // It ticks by itself and can follow post_live() directly.
  static void post_prescription(const char* name, const char* sidedress_name = "") {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_prescription_name(name);
    selection.mutable_field()->set_sidedress_prescription_name(sidedress_name);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    gui_data()->tick();
  }
  // Installs the configuration first and then shows window 108, so the screen comes up with these
  // rates. After new live records the tests call it again instead of relying on the reference they
  // already hold.
  Liquid& liquid(const PlanterConfig& config = lintrel_liquid_planter()) {
    use_config(config);
    return shown<Liquid>(kLiquidWindow, 0, 0, 1);
  }
  // The state is in the button's value box; its label is the fixed "Variable Rate" text.
  static std::string state_of(Liquid& screen) { return text_in(screen.button(Liquid::kStateButton).value_box()); }
};

TEST_F(LintrelLiquidControlTest, TheStateLineFollowsTheModuleMotorAndMode) {
  struct Case {
    bool lnm;
    uint8_t mode;
    bool motor;
    bool prescription;
    const char* text;
    RgbColor background;
  };
  // The rows show which condition wins. Without the module the text is "No LNM" even with mode 2
  // and a motor, and mode 0 reads the same with the module present. A missing motor then outranks
  // mode 2, and after that the mode decides. Manual is yellow while a prescription is there to
  // switch back to, and green when there is none.
  const Case cases[] = {
      {false, 2, true, false, "No LNM", {0.5, 0.5, 0.5}},   {true, 0, true, false, "No LNM", {0.5, 0.5, 0.5}},
      {true, 2, false, false, "No Liquid", {0.5, 0.5, 0.5}}, {true, 1, true, false, "Switch Off", kRed},
      {true, 2, true, false, "Enabled", kGreen},             {true, 4, true, false, "Dflt Rate", kYellow},
      {true, 3, true, true, "Manual", kYellow},              {true, 3, true, false, "Manual", kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.mode));
    post_live(lintrel_liquid_record(c.mode, c.motor), c.lnm);
    post_prescription(c.prescription ? "north.shp" : "");
    Liquid& screen = liquid();
    EXPECT_EQ(state_of(screen), c.text);
    ImageSurface surface;
    screen.draw(surface.cr());
    // Three pixels in from the corner of the value box the background is sampled, away from the
    // text. The comparison allows for small rounding in the colour.
    const Rect& r = screen.button(Liquid::kStateButton).value_box().rect();
    EXPECT_TRUE(near(surface.at(r.x + 3, r.y + 3), pixel_of(c.background))) << surface.at(r.x + 3, r.y + 3);
  }
}

TEST_F(LintrelLiquidControlTest, AutomaticShowsThePrescriptionRatesAndManualTheSetPoints) {
  // Throws away earlier log lines, so the count at the end of the test covers the three shows
  // below and nothing before them.
  take_log_lines();
  post_live(lintrel_liquid_record(2));
  post_units(true);
  Liquid& automatic = liquid();
  EXPECT_EQ(automatic.button(Liquid::kCurrentRxButton).style(), 12);
  EXPECT_EQ(automatic.button(Liquid::kFirstSetPoint).style(), kHiddenButtonStyle);
  // The target rate of 8.0 gal/acre times 9.35396 is 74.83 L/ha. The second rate of 9.0 would have
  // given 84.2.
  EXPECT_EQ(text_in(automatic.button(Liquid::kCurrentRxButton).value_box()), "74.8");
  EXPECT_EQ(text_in(automatic.text_box(Liquid::kRateUnitBox)), "L / Hectare");

  post_live(lintrel_liquid_record(3));
  Liquid& manual = liquid();
  EXPECT_EQ(manual.button(Liquid::kCurrentRxButton).style(), kHiddenButtonStyle);
  EXPECT_EQ(manual.button(Liquid::kPlusButton).style(), 11);
  EXPECT_FALSE(manual.text_box(Liquid::kManualRateBox).hidden());
  // 10 gal/acre is 93.5 L/ha; an empty or missing set point is greyed.
  EXPECT_EQ(text_in(manual.button(Liquid::kFirstSetPoint).label_box()), "93.5");
  EXPECT_TRUE(manual.button(Liquid::kFirstSetPoint).is_valid());
  // The button after the first set point belongs to the stored 0.0, and the one three further on
  // lies past the end of the three configured rates. Both have to be unusable.
  EXPECT_FALSE(manual.button(Liquid::kFirstSetPoint + 1).is_valid());
  EXPECT_FALSE(manual.button(Liquid::kFirstSetPoint + 3).is_valid());
  // The increment is shown as stored, without conversion, although the display is metric. It
  // counts in the displayed unit, and the conversion takes place when a step is sent.
  EXPECT_EQ(text_in(manual.button(Liquid::kPlusButton).label_box()), "+0.5\nAdjust");

  post_live(lintrel_liquid_record(3, false));
  Liquid& no_motor = liquid();
  // Button 0, the variable rate button, is left out because it still has "No Liquid" to show. The
  // two calibration buttons are skipped as well; the rest must be hidden without a motor.
  for (int b = 1; b < kLintrelLiquidControlButtonCount; ++b) {
    if (b == Liquid::kSpinButton || b == Liquid::kSensorButton) continue;
    EXPECT_EQ(no_motor.button(b).style(), kHiddenButtonStyle) << b;
  }
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "TEXTBOX FORMAT ERROR"), 0);
}

TEST_F(LintrelLiquidControlTest, TheStateButtonSwitchesModeAndStoresIt) {
  struct Case {
    uint8_t mode;
    bool prescription;
    int sidedress_mode;
    int sent_mode;  // 0: nothing sent
    const char* popup;
  };
  // Modes 2 and 4 both go to manual, mode 3. The way back from 3 to 2 needs a prescription,
  // otherwise a popup explains why nothing happens. Mode 1 is held by the switchbox and gets its
  // own popup. The last row repeats the first in sidedress mode, where the command type is what
  // changes.
  const Case cases[] = {
      {2, false, 0, 3, nullptr},
      {4, false, 0, 3, nullptr},
      {3, true, 0, 2, nullptr},
      {3, false, 0, 0,
       "In order to enable the drives for variable rate, a prescription file must be associated with the active "
       "field. To associate a prescription with the active field go to Setup / Field / Prescription."},
      {1, false, 0, 0,
       "The switch on your switchbox is down. To enable motor drives, toggle the Master Plant switch UP."},
      {2, false, 2, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.sidedress_mode));
    post_live(lintrel_liquid_record(c.mode), true, c.sidedress_mode);
    post_prescription(c.prescription ? "north.shp" : "");
    Liquid& screen = liquid();
    tap_rect(screen.button(Liquid::kStateButton).rect());
    // Commands, popups and stored changes are all drained before the branch, so a case that ends
    // early leaves nothing behind for the next one.
    const auto commands = take_lintrel_rate_commands();
    const auto popups = take_posted_popups();
    const auto stored = committed();
    if (c.sent_mode == 0) {
      EXPECT_TRUE(commands.empty());
      EXPECT_TRUE(stored.empty());
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, c.popup);
      continue;
    }
    EXPECT_TRUE(popups.empty());
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].vr_type(), c.sidedress_mode == 2 ? VariableRateCommand::VR_TYPE_SIDEDRESS
                                                           : VariableRateCommand::VR_TYPE_LINTREL_LIQUID);
    EXPECT_EQ(commands[0].new_vr_mode(), c.sent_mode);
    // A mode change carries no drive section and so no rate. A rate change is the reverse: one
    // section and no new mode.
    EXPECT_EQ(commands[0].section_size(), 0);
    ASSERT_EQ(stored.size(), 1u);
    // The mode is stored under the liquid setting in the sidedress case too; only the command
    // tells the two apart.
    EXPECT_EQ(stored[0].variable_rate().saved_liquid_mode(), c.sent_mode);
  }
}

TEST_F(LintrelLiquidControlTest, RateStepsAndSetPointsSendAndStoreOnlyPositiveRates) {
  struct Case {
    int button;
    double manual;
    bool metric;
    double sent;  // 0: nothing sent
  };
  // Plus gives 5.0 + 0.5 = 5.5. Minus from 0.5 gives 0, which is neither sent nor stored. In
  // metric the step is 0.5 L/ha, or 0.5 / 9.353957 = 0.0535 gal/acre, so 5.0535 is sent, still in
  // gallons. The third set point sends its own 12.5 whatever the manual rate was.
  const Case cases[] = {
      {Liquid::kPlusButton, 5.0, false, 5.5},
      {Liquid::kMinusButton, 0.5, false, 0.0},
      {Liquid::kPlusButton, 5.0, true, 5.0 + 0.5 / 9.353957},
      {Liquid::kFirstSetPoint + 2, 5.0, false, 12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The record is in manual mode because the set points are hidden in automatic and could not be
    // tapped there.
    GuiLiquidStatusRecord status = lintrel_liquid_record(3);
    status.manual_rate = c.manual;
    post_live(status);
    post_units(c.metric);
    Liquid& screen = liquid();
    tap_rect(screen.button(c.button).rect());
    const auto commands = take_lintrel_rate_commands();
    const auto stored = committed();
    if (c.sent == 0.0) {
      EXPECT_TRUE(commands.empty());
      EXPECT_TRUE(stored.empty());
      continue;
    }
    ASSERT_EQ(commands.size(), 1u);
    // The mode field stays unset, so the command asks for a new rate and for nothing else.
    EXPECT_FALSE(commands[0].has_new_vr_mode());
    ASSERT_EQ(commands[0].section_size(), 1);
    EXPECT_NEAR(commands[0].section(0).new_manual_rate(), c.sent, 1e-6);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NEAR(stored[0].variable_rate().saved_liquid_manual_rate(), c.sent, 1e-6);
  }
}

TEST_F(LintrelLiquidControlTest, EnterSwitchesTheLiquidOnlyWhenTheDriveIsReady) {
  struct Case {
    uint8_t mode;
    bool motor;
    bool seeding_off;
    const char* enter;
    std::vector<int32_t> sent;
  };
  // The value sent is 0 when Enter offers to enable the liquid and 1 when it offers to disable it.
  // The last two rows expect an empty list: without a motor, or with the drives reporting vr_mode
  // 1, Enter changes its text and sends nothing.
  const Case cases[] = {{1, true, false, "Enable\nLiquid", {0}},
                        {2, true, false, "Disable\nLiquid", {1}},
                        {2, false, false, "No\nLiquid", {}},
                        {2, true, true, "Switch\nOff", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enter);
    post_live(lintrel_liquid_record(c.mode, c.motor), true, 0, c.seeding_off);
    Liquid& screen = liquid();
    EXPECT_EQ(text_in(screen.enter_box()), c.enter);
    tap_enter();
    EXPECT_EQ(take_lintrel_liquid_switches(), c.sent);
  }
}

TEST_F(LintrelLiquidControlTest, TheCalibrationButtonsOpenTheirItemsOrExplain) {
  post_live(lintrel_liquid_record(2));
  Liquid& screen = liquid();
  // The posted record reports no sensor, so this tap has to end in the popup.
  tap_rect(screen.button(Liquid::kSensorButton).rect());
  const auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "No liquid sensors were detected. Please attach a liquid sensor before attempting calibration.");
  tap_rect(screen.button(Liquid::kSpinButton).rect());
  EXPECT_EQ(get_current_window(), 109);
  // Both buttons open window 109 and param2 tells the items apart: 0 for the motor spin, 3 for the
  // sensors.
  EXPECT_EQ(box_int("param2"), 0);
  // In sidedress mode the sensors open without a sensor reported.
  post_live(lintrel_liquid_record(2), true, 2);
  Liquid& sidedress = liquid();
  tap_rect(sidedress.button(Liquid::kSensorButton).rect());
  EXPECT_EQ(get_current_window(), 109);
  EXPECT_EQ(box_int("param2"), 3);
}

TEST_F(LintrelLiquidControlTest, PopulationAndSingulationBoxesCapTheirTexts) {
  post_live(lintrel_liquid_record(2));
  population_status_t population{};
  population.state = 1;
  // The box shows thousands and stops at 1000, so a population of 1,200,000 reads "1000" and not
  // "1200".
  population.average_population = 1200000.0;
  post_block(GUI_DATA_IN_ROW_POPULATION, population);
  SingulationBlock singulation{};
  singulation.status = 1;
  // Just over the box's threshold of 99.95. With one decimal it would read "100.0", so the table's
  // fixed "100" is used instead.
  singulation.average_singulation = 99.96f;
  post_block(GUI_DATA_IN_ROW_SINGULATION, singulation);
  gui_data()->tick();
  Liquid& screen = liquid();
  EXPECT_EQ(text_of(screen.text_box(Liquid::kPopulationBox)), "1000");
  EXPECT_EQ(text_of(screen.text_box(Liquid::kSingulationBox)), "100%");
}

}  // namespace
}  // namespace Gui::test
