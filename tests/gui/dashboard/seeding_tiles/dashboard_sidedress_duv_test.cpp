// The sidedress rate strip: the rate and pressure boxes with their units
// and status panels, the mode button's text and colours, which setting
// buttons show in which mode, the step on the adjust labels, and what a
// touch does: the mode switch and the adjust buttons send a variable-rate
// command and save the settings, or explain in a popup why not; the other
// touches open the liquid control window.
#include "gui/dashboard/seeding_tiles/dashboard_sidedress_duv.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "ConnectCommands.pb.h"
#include "gui/config_screen/setting_button.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"
#include "packets/data_proc_packets.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {
namespace {

using veltrin::protobuf::VariableRateCommand;

// These numbers go into the record's vr_mode and are also compared with the mode in the posted
// command and in the saved settings, so all three must keep the same numbering.
constexpr int kModeNotPresent = 0;
constexpr int kModeSwitchedOff = 1;
constexpr int kModeVariable = 2;
constexpr int kModeManual = 3;
constexpr int kModeDefault = 4;

// The defaults describe a working, configured drive in variable mode without a prescription. The
// tests fill it by position, and members left out at the end keep their defaults: {true, true,
// true, kModeManual} has no prescription.
struct SidedressState {
  bool module = true;
  bool motor = true;
  bool configured = true;
  int mode = kModeVariable;
  bool prescription = false;
};

// The rates and statuses are fixed so that each figure can be told apart on the strip: 8 is the
// current and target rate, 14.5 the next one, 10 the measured flow and 20 the pressure. Status 1
// gives a green panel and status 4 a yellow one.
GuiLiquidStatusRecord sidedress_record(const SidedressState& state, double target = 8) {
  GuiLiquidStatusRecord record{};
  record.drive_flag_bit0 = state.module ? 1 : 0;
  record.drive_flag_bit4 = state.motor ? 1 : 0;
  record.drive_configured = state.configured ? 1 : 0;
  record.vr_mode = static_cast<uint8_t>(state.mode);
  record.target_rate = target;
  record.second_rate = 14.5;
  record.flow_present = 1;
  record.smoothed_rate = 10;
  record.rate_status = 1;
  record.pressure_present = 1;
  record.smoothed_pressure = 20;
  record.pressure_status = 4;
  return record;
}

// A variable-rate command as it was posted: mode (-1 none) and the manual
// rates of its sections.
struct PostedRateCommand {
  int type = 0;
  // Keeps -1 when the packet is not a variable-rate command, so such a packet never equals an
  // expected command.
  int vr_type = -1;
  int mode = -1;
  std::vector<double> rates;
  bool operator==(const PostedRateCommand&) const = default;
};

std::vector<PostedRateCommand> take_rate_commands() {
  std::vector<PostedRateCommand> commands;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    PostedRateCommand posted;
    // The packets are untyped, and their leading integer tells the kind; it must be read before
    // the cast to VariableRateCommandPacket below.
    posted.type = *static_cast<const int32_t*>(packet);
    if (posted.type == PROC_CMD_VARIABLE_RATE_COMMAND) {
      const VariableRateCommand& command = static_cast<const VariableRateCommandPacket*>(packet)->command;
      posted.vr_type = command.vr_type();
      // The presence check keeps a command that only changes the rate (-1) apart from one that
      // really sets mode 0.
      posted.mode = command.has_new_vr_mode() ? static_cast<int>(command.new_vr_mode()) : -1;
      for (const auto& section : command.section()) posted.rates.push_back(section.new_manual_rate());
    }
    commands.push_back(posted);
    // Everything needed has been copied into posted, so the packet can be given back here.
    release_data_proc_packet(packet);
  }
  return commands;
}

// Drains the commands and the inbox on both sides of each test, as the queues outlast the fixture.
// One tile serves all the cases of a test, so each case goes through show() to replace the state
// left by the one before.
class SidedressStripTest : public StripTileTest {
 protected:
  void SetUp() override {
    StripTileTest::SetUp();
    take_rate_commands();
    take_gui_inbox();
  }
  void TearDown() override {
    take_rate_commands();
    take_gui_inbox();
    StripTileTest::TearDown();
  }

  // Sets the adjust step in the planter settings. The labels take it up with the next show() or
  // update(), not with this call.
  void post_step(float step) {
    veltrin::config::PlanterConfig planter;
    planter.mutable_variable_rate()->set_liquid_quick_adjust_increment(step);
    post_planter(planter);
  }
  void post_prescription(bool prescription) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    // The selection is posted even without a prescription: the empty one replaces a prescription
    // left by an earlier case.
    if (prescription) selection.mutable_field()->set_sidedress_prescription_name("F/sidedress_rx");
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    apply_waiting();
  }
  // The prescription and the record go in before the tile is painted, since the painting and the
  // button styles are made from them. A touch afterwards is judged by this same state.
  void show(const SidedressState& state, double target = 8) {
    post_prescription(state.prescription);
    post_record(GUI_DATA_IN_SIDEDRESS_STATUS, sidedress_record(state, target));
    place_and_paint(tile_);
  }
  // Releases a touch at a point relative to the strip.
  void touch(int x, int y) {
    GdkEventButton event = button_event_at(kStripRect.x + x, kStripRect.y + y);
    tile_.dispatch_release(nullptr, &event);
  }
  // Takes a rectangle in surface coordinates, unlike touch(), so callers add the strip's own
  // position. The right and bottom edges are not counted.
  int count_in(const Rect& rect, const Pixel& colour) const {
    int count = 0;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      for (int x = rect.x; x < rect.x + rect.w; ++x) {
        if (near(at(x, y), colour)) ++count;
      }
    }
    return count;
  }

  DashboardSidedressDUV tile_;
  WindowRequests windows_;
};

TEST_F(SidedressStripTest, TheButtonsAndBoxesFollowTheirTables) {
  struct ButtonRow {
    Rect rect;
    const char* label;  // null: the step's own
  };
  // In the order of the button indexes: mode, current, next, target, plus, minus. The two
  // prescription buttons and the three manual ones share the stretch from 117 to 382, which works
  // because the modes show only one of the groups at a time.
  const ButtonRow buttons[DashboardSidedressDUV::kButtonCount] = {
      {{1, 1, 111, 85}, "Variable\nRate"}, {{117, 10, 130, 67}, "Current Rx"}, {{252, 10, 130, 67}, "Next Rx"},
      {{185, 10, 130, 67}, "Target Rate"}, {{318, 10, 64, 67}, nullptr},       {{117, 10, 64, 67}, nullptr},
  };
  struct BoxRow {
    Rect rect;
    int font;
    int min_font;
  };
  // Two columns, the rate at 392 and the pressure at 475. In each, a small units box sits above a
  // larger figure: boxes 0 and 2 hold units, 1 and 3 the values.
  const BoxRow boxes[DashboardSidedressDUV::kBoxCount] = {
      {{392, 4, 70, 23}, 14, 11}, {{392, 30, 70, 32}, 21, 12}, {{475, 4, 70, 23}, 14, 11}, {{475, 30, 70, 32}, 21, 12}};
  post_units(0);
  show({});
  // The hidden buttons are checked as well, so every button has its place and label whatever the
  // mode.
  for (int i = 0; i < DashboardSidedressDUV::kButtonCount; ++i) {
    SettingButton& button = tile_.button(i);
    const Rect& r = buttons[i].rect;
    EXPECT_EQ(button.rect(), (Rect{kStripRect.x + r.x, kStripRect.y + r.y, r.w, r.h})) << i;
    if (buttons[i].label != nullptr) {
      EXPECT_STREQ(button.label_box().text(), buttons[i].label) << i;
    }
  }
  for (int i = 0; i < DashboardSidedressDUV::kBoxCount; ++i) {
    const Rect& r = boxes[i].rect;
    EXPECT_EQ(tile_.box(i).rect(), (Rect{kStripRect.x + r.x, kStripRect.y + r.y, r.w, r.h})) << i;
    EXPECT_EQ(tile_.box(i).font_size(), boxes[i].font) << i;
    EXPECT_EQ(tile_.box(i).min_font_size(), boxes[i].min_font) << i;
  }
}

TEST_F(SidedressStripTest, TheRateAndPressureShowInTheirUnitsOnPanelsOfTheirStatus) {
  struct Case {
    int units;
    const char* rate_units;
    const char* rate;
    const char* pressure_units;
    const char* pressure;
  };
  // The record stays at 10 gallons per acre and 20 PSI; only the display converts. 10 * 3.785 /
  // 0.4047 is about 93.5 litres per hectare, and 20 * 6.895 is about 138 kPa.
  const Case cases[] = {{0, "Gal / Acre", "10.0", "PSI", "20"}, {1, "L / Hectare", "93.5", "kPa", "138"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate_units);
    post_units(c.units);
    show({});
    EXPECT_EQ(tile_.tile_id(), 84u);
    EXPECT_EQ(tile_.status(), 9);
    EXPECT_FALSE(tile_.framed());
    EXPECT_EQ(shown(tile_.box(0)), c.rate_units);
    EXPECT_EQ(shown(tile_.box(1)), c.rate);
    EXPECT_EQ(shown(tile_.box(2)), c.pressure_units);
    EXPECT_EQ(shown(tile_.box(3)), c.pressure);
    // Row 75 lies below the boxes, which end at 62, so the samples meet no text. The first panel
    // starts at 387, one pixel to the right of this point, and the second at 470.
    EXPECT_EQ(at(kStripRect.x + 386, kStripRect.y + 75), kDarkRed);                      // the body left of the panels
    EXPECT_EQ(at(kStripRect.x + 387 + 40, kStripRect.y + 75), kGreenPixel);              // rate status 1
    EXPECT_EQ(at(kStripRect.x + 470 + 40, kStripRect.y + 75), kYellowPixel);             // pressure status 4
    EXPECT_EQ(at(kStripRect.x + kStripRect.w + 7, kStripRect.y + 40), pixel_of(kBlue));  // the panel stays inside
  }
  GuiLiquidStatusRecord invalid = sidedress_record({});
  // The record still carries 10 and 20, but with the present flags cleared the figures turn to
  // "--". The panel's colour does not depend on the flag: it follows the status, here 6 for red.
  invalid.flow_present = 0;
  invalid.pressure_present = 0;
  invalid.rate_status = 6;
  post_record(GUI_DATA_IN_SIDEDRESS_STATUS, invalid);
  place_and_paint(tile_);
  EXPECT_EQ(shown(tile_.box(1)), "--");
  EXPECT_EQ(shown(tile_.box(3)), "--");
  EXPECT_EQ(tile_.rate_status(), 6);
  EXPECT_EQ(at(kStripRect.x + 387 + 40, kStripRect.y + 75), kRedPixel);
}

TEST_F(SidedressStripTest, TheModeButtonShowsTheFirstMatchingStateInItsColours) {
  struct Case {
    const char* name;
    SidedressState state;
    const char* text;
    RgbColor background;
    RgbColor foreground;
  };
  // The faults come before the mode: a missing module or motor hides a mode that would otherwise
  // read "Enabled". The prescription matters only in manual mode, where the text stays and the
  // colour changes: yellow with one, green without.
  const Case cases[] = {
      {"no module", {false, true, true, kModeVariable, true}, "No LNM", kTileMidGrey, kTileBlack},
      {"not present", {true, true, true, kModeNotPresent, true}, "No LNM", kTileMidGrey, kTileBlack},
      {"no motor", {true, false, true, kModeVariable, true}, "No Liquid", kTileMidGrey, kTileBlack},
      {"switched off", {true, true, true, kModeSwitchedOff, true}, "Switch Off", kTileRed, kTileWhite},
      {"variable rate", {true, true, true, kModeVariable, false}, "Enabled", kTileGreen, kTileBlack},
      {"default rate", {true, true, true, kModeDefault, false}, "Dflt Rate", kTileYellow, kTileBlack},
      {"manual with a prescription", {true, true, true, kModeManual, true}, "Manual", kTileYellow, kTileBlack},
      {"manual without one", {true, true, true, kModeManual, false}, "Manual", kTileGreen, kTileBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.state);
    TextBox& value = tile_.button(DashboardSidedressDUV::kModeButton).value_box();
    EXPECT_EQ(text_of(value), c.text);
    EXPECT_EQ(value.bg(), c.background);
    EXPECT_EQ(value.fg(), c.foreground);
    EXPECT_EQ(text_of(tile_.button(DashboardSidedressDUV::kModeButton).label_box()), "Variable\nRate");
    // Confirms that the colour is really painted inside the button and not just set on its box; a
    // lower bound is enough, since the text covers part of it.
    EXPECT_GT(count_in({kStripRect.x + 1, kStripRect.y + 1, 111, 83}, pixel_of(c.background)), 200);
  }
}

TEST_F(SidedressStripTest, ThePrescriptionRatesShowOutsideManualModeAndTheAdjustButtonsInIt) {
  constexpr int kInset = 12;
  constexpr int kDeep = 11;
  constexpr int kHidden = 13;
  struct Case {
    const char* name;
    SidedressState state;
    // One style for each button by its index; the values belong to buttons 1 to 3.
    std::array<int, 6> styles;
    std::array<const char*, 3> values;
  };
  // Manual mode swaps the two prescription buttons for the target and the adjust pair. Without a
  // motor manual mode leaves only the mode button, while an unconfigured drive keeps its buttons
  // and loses the figures.
  const Case cases[] = {
      {"variable rate", {}, {kDeep, kInset, kInset, kHidden, kHidden, kHidden}, {"8.0", "14.5", "8.0"}},
      {"manual",
       {true, true, true, kModeManual},
       {kDeep, kHidden, kHidden, kInset, kDeep, kDeep},
       {"8.0", "14.5", "8.0"}},
      {"no motor",
       {true, false, true, kModeManual},
       {kDeep, kHidden, kHidden, kHidden, kHidden, kHidden},
       {"8.0", "14.5", "8.0"}},
      {"not configured",
       {true, true, false, kModeVariable},
       {kDeep, kInset, kInset, kHidden, kHidden, kHidden},
       {"--", "--", "--"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.state);
    for (int i = 0; i < DashboardSidedressDUV::kButtonCount; ++i) EXPECT_EQ(tile_.button(i).style(), c.styles[i]) << i;
    EXPECT_EQ(text_of(tile_.button(1).label_box()), "Current Rx");
    EXPECT_EQ(text_of(tile_.button(2).label_box()), "Next Rx");
    EXPECT_EQ(text_of(tile_.button(3).label_box()), "Target Rate");
    // The values are read from hidden buttons too: in variable mode the target button already
    // holds 8.0, the same rate as Current Rx.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(tile_.button(i + 1).value_box()), c.values[i]) << i;
  }
}

TEST_F(SidedressStripTest, TheAdjustLabelsCarryTheStep) {
  post_step(2.0f);
  show({true, true, true, kModeManual});
  EXPECT_EQ(text_of(tile_.button(DashboardSidedressDUV::kPlusButton).label_box()), "+2.0\nAdjust");
  EXPECT_EQ(text_of(tile_.button(DashboardSidedressDUV::kMinusButton).label_box()), "-2.0\nAdjust");
  post_step(0.5f);
  // An update without a new painting is enough to change the labels from 2.0 to 0.5.
  tile_.update(gui_data(), false);
  EXPECT_EQ(text_of(tile_.button(DashboardSidedressDUV::kPlusButton).label_box()), "+0.5\nAdjust");
}

TEST_F(SidedressStripTest, TheModeSwitchExplainsOrSendsTheNewModeAndSavesIt) {
  struct Case {
    const char* name;
    SidedressState state;
    const char* popup;
    int new_mode;
  };
  // A touch only switches when nothing is in the way. Variable and default rate both go to manual,
  // and manual goes back to variable only with a prescription. A missing motor has two messages,
  // depending on whether the drive is configured. The -1 of the popup rows is not compared with
  // anything.
  const Case cases[] = {
      {"no module", {false, true, true, kModeVariable, true}, "No LNM is detected", -1},
      {"no motor, configured",
       {true, false, true, kModeVariable, true},
       "The liquid motor was not detected.  Please refer to Setup / Diagnose / Lintrel for more details.",
       -1},
      {"no motor, not configured",
       {true, false, false, kModeVariable, true},
       "To enable Variable Rate, it must first be configured in Setup / Systems / Lintrel Setup.",
       -1},
      {"not present", {true, true, true, kModeNotPresent, true}, "Lintrel is not present", -1},
      {"switched off",
       {true, true, true, kModeSwitchedOff, true},
       "The switch on your switchbox is down. To enable motor drives, toggle the Master Plant switch UP.",
       -1},
      {"variable rate", {true, true, true, kModeVariable, false}, nullptr, kModeManual},
      {"default rate", {true, true, true, kModeDefault, false}, nullptr, kModeManual},
      {"manual without a prescription",
       {true, true, true, kModeManual, false},
       "In order to enable the drives for variable rate, a prescription file must be associated with the active "
       "field. To associate a prescription with the active field go to Setup / Field / Prescription.",
       -1},
      {"manual with a prescription", {true, true, true, kModeManual, true}, nullptr, kModeVariable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new manager for each case, so the queued settings hold only what this touch saved.
    ScopedConfigManager manager;
    show(c.state);
    touch(50, 40);
    const std::vector<Popup> popups = take_posted_popups();
    const std::vector<PostedRateCommand> commands = take_rate_commands();
    const std::vector<veltrin::config::PlanterConfig> saved = manager->take_queued();
    EXPECT_TRUE(windows_.take_windows().empty());
    if (c.popup != nullptr) {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, c.popup);
      EXPECT_EQ(popups[0].buttons[1], "");
      EXPECT_TRUE(commands.empty());
      EXPECT_TRUE(saved.empty());
      continue;
    }
    EXPECT_TRUE(popups.empty());
    // Only the mode is sent, with no section rates; likewise the saved settings get the mode but
    // no manual rate, so a mode switch does not overwrite a rate stored before.
    const std::vector<PostedRateCommand> expected = {
        {PROC_CMD_VARIABLE_RATE_COMMAND, VariableRateCommand::VR_TYPE_SIDEDRESS, c.new_mode, {}}};
    EXPECT_EQ(commands, expected);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].variable_rate().saved_liquid_mode(), c.new_mode);
    EXPECT_FALSE(saved[0].variable_rate().has_saved_liquid_manual_rate());
  }
}

TEST_F(SidedressStripTest, TheAdjustButtonsMoveTheTargetByTheStepButNotToZero) {
  struct Case {
    const char* name;
    double target;
    int x;  // of the button, relative to the strip
    std::optional<double> new_target;
  };
  // With a step of 0.5 the result has to stay above zero: 0.5 - 0.5 = 0 and 0.25 - 0.5 = -0.25 are
  // both refused, while 0 + 0.5 is accepted. The x values fall inside the plus button (318 to 382)
  // and the minus button (117 to 181).
  const Case cases[] = {
      {"plus", 8, 350, 8.5},
      {"minus", 8, 150, 7.5},
      {"minus to zero", 0.5, 150, std::nullopt},
      {"minus below zero", 0.25, 150, std::nullopt},
      {"plus from zero", 0, 350, 0.5},
  };
  // 0.5 and the targets are exact in binary, also as a float, so the posted rates can be compared
  // with == below.
  post_step(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfigManager manager;
    show({true, true, true, kModeManual}, c.target);
    touch(c.x, 40);
    const std::vector<PostedRateCommand> commands = take_rate_commands();
    const std::vector<veltrin::config::PlanterConfig> saved = manager->take_queued();
    EXPECT_TRUE(windows_.take_windows().empty());
    // A refused step is silent: no popup explains it, and nothing is sent or saved.
    EXPECT_TRUE(take_posted_popups().empty());
    if (!c.new_target) {
      EXPECT_TRUE(commands.empty());
      EXPECT_TRUE(saved.empty());
      continue;
    }
    // The reverse of the mode switch: the command carries one section rate and no mode. The saved
    // settings get both, the new rate and manual mode.
    const std::vector<PostedRateCommand> expected = {
        {PROC_CMD_VARIABLE_RATE_COMMAND, VariableRateCommand::VR_TYPE_SIDEDRESS, -1, {*c.new_target}}};
    EXPECT_EQ(commands, expected);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_DOUBLE_EQ(saved[0].variable_rate().saved_liquid_manual_rate(), *c.new_target);
    EXPECT_EQ(saved[0].variable_rate().saved_liquid_mode(), kModeManual);
  }
}

TEST_F(SidedressStripTest, OtherTouchesOpenTheLiquidControlWindow) {
  struct Case {
    const char* name;
    SidedressState state;
    int x, y;
  };
  // The last case touches where the plus button would be, but without a motor it is hidden, so the
  // touch counts as one on the strip and opens the window instead of changing the rate.
  const Case cases[] = {
      {"Current Rx", {}, 150, 40},
      {"Next Rx", {}, 300, 40},
      {"Target Rate", {true, true, true, kModeManual}, 250, 40},
      {"the rate panel", {}, 420, 40},
      {"a hidden adjust button", {true, false, true, kModeManual}, 350, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.state);
    touch(c.x, c.y);
    EXPECT_EQ(windows_.requests, (std::vector<std::array<int, 3>>{{kLintrelLiquidControlWindow, 0, 0}}));
    // Without this the next case would find two requests where exactly one is expected.
    windows_.requests.clear();
    EXPECT_TRUE(take_rate_commands().empty());
  }
}

}  // namespace
}  // namespace Gui::test
