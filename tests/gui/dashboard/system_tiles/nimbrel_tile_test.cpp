// The down-force control tile: when the control counts as present and
// reachable, its running, disabled, master-plant-off and lifted states,
// the mode and the force it shows, the slow flash of a stopped control
// while planting, the compressor and valve indicators, and its release.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "config/down_force/down_force_conversion.h"
#include "dataproc/lift/planter_lift_state.h"
#include "gui/dashboard/system_tiles/dashboard_nimbrel.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"
#include "packets/gui_lift_state_block.h"
#include "util/string_printf.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;
using veltrin::config::PlanterConfig_Nimbrel;

// Checks the down-force control tile by posting module information, control state and
// configuration, placing the tile and reading its boxes, its pixels and the window a release
// opens. Box 0 is the title, box 1 the state area, and boxes 2 and 3 lie inside it with the mode
// and the force while the control runs. The fixture starts with an active module, so tests about
// other matters need not set one up. control_ is shared by the helpers and posted by post_control,
// which means valve and compressor fields have to be set before that call.
constexpr int kKalvornFeature = 1;

// How the down-force module shows in the system information.
struct ModuleInputs {
  // The defaults describe a module that is neither active nor expected nor configured, which is
  // the "nothing" case below.
  uint8_t module_state = 0;
  uint8_t expected = 0;
  uint8_t feature_bits = 0;
  bool demo = false;
};

system_info_data module_info(const ModuleInputs& in) {
  system_info_data info{};
  info.nbm.entry.periph_state = in.module_state;
  info.nbm.entry.expected = in.expected;
  info.feature_status[kKalvornFeature] = in.feature_bits;
  // The demonstration is bit 0 of the flags; no other flag is set.
  info.flags = in.demo ? 1 : 0;
  return info;
}

// The pressure targets of 60 down and 20 lift matter in manual mode, where the force shown is
// worked out from them. Without kalvorn the system stays unset and the title reads "Nimbrel".
PlanterConfig down_force_config(bool kalvorn, int mode, int springs) {
  PlanterConfig config;
  auto* down_force = config.mutable_down_force();
  if (kalvorn) down_force->set_down_force_system(PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  down_force->set_control_mode(static_cast<PlanterConfig_DownForce::ControlMode>(mode));
  down_force->set_down_pressure_target(60.0f);
  down_force->set_lift_pressure_target(20.0f);
  config.mutable_nimbrel()->set_air_spring_type(static_cast<PlanterConfig_Nimbrel::AirSpringType>(springs));
  return config;
}

class NimbrelTileTest : public FigureTileTest {
 protected:
  void SetUp() override {
    FigureTileTest::SetUp();
    post_info(module_info({1, 1, 0, false}));
  }

  // running is written to the enabled field: 0 makes the tile say "Disabled". Other fields of
  // control_ keep what the test has put there.
  void post_control(int32_t running, float force) {
    control_.enabled = running;
    control_.net_applied_force = force;
    post_record(GUI_DATA_IN_DOWN_FORCE_CONTROL, control_);
  }

  void show(int layout = kSixTilesLayout, int slot = 6) { place_in_cell(tile_, layout, slot); }

  DownForceControlState control_{};
  DashboardNimbrel tile_;
};

// An active module or the detected bit 0x2 makes the control present. It is reachable when
// present, but also when merely configured (0x1) or expected, the latter not in the demonstration.
// So a control can read "Not Present" and still open its window, as with bit 0x1 alone.
TEST_F(NimbrelTileTest, PresenceAndReach) {
  struct Case {
    const char* name;
    ModuleInputs in;
    bool present;
    bool reachable;
  };
  const Case cases[] = {
      {"nothing", {}, false, false},
      {"module active", {1, 0, 0, false}, true, true},
      {"down force detected", {0, 0, 0x2, false}, true, true},
      {"down force configured only", {0, 0, 0x1, false}, false, true},
      {"module expected", {0, 1, 0, false}, false, true},
      {"module expected in the demonstration", {0, 1, 0, true}, false, false},
      {"module lost", {3, 0, 0, false}, false, false},
  };
  post_control(1, 250.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_info(module_info(c.in));
    show();
    EXPECT_EQ(tile_.present(), c.present);
    EXPECT_EQ(tile_.reachable(), c.reachable);
    // The control runs in these cases, so a present and reachable one shows an empty green box
    // with the mode inside it; otherwise the box is red and the mode is hidden.
    const bool shown_state = c.present && c.reachable;
    EXPECT_EQ(text_of(tile_.box(1)), shown_state ? "" : "Not Present");
    EXPECT_EQ(tile_.box(1).bg(), shown_state ? kGreen : kRed);
    EXPECT_EQ(tile_.box(2).hidden(), !shown_state);
    release_at(tile_, 400, 10);
    // The release depends on reach alone and not on presence, hence c.reachable and not
    // shown_state.
    EXPECT_EQ(windows_.take_windows(), c.reachable ? std::vector<int>{76} : std::vector<int>{});
  }
  post_info(module_info({}));
  show(kLargeTilesLayout, 7);
  // The narrow cell breaks the same message over two lines.
  EXPECT_EQ(text_of(tile_.box(1)), "Not\nPresent");
  // Without planting data even an active module counts as not present.
  post_planting_data_state(kReplayNothingRecorded);
  post_info(module_info({1, 0, 0, false}));
  show();
  EXPECT_EQ(text_of(tile_.box(1)), "Not Present");
}

// Standard and light mode show the force posted by the control, while manual mode shows the down
// target's force minus the lift target's, counting just the springs fitted. With lift springs
// alone the result is negative, and with none it is 0.
TEST_F(NimbrelTileTest, RunningShowsTheModeAndTheForce) {
  const auto force_text = [](float force, int units) {
    std::string text;
    // Metric output scales by 0.4536 before rounding: 250 becomes 113.4 and reads "113 kg".
    string_printf(&text, "%.0f", units == 1 ? force * 0.4536f : force);
    return text + (units == 1 ? " kg" : " lbs");
  };
  const PlanterConfig manual = down_force_config(false, PlanterConfig_DownForce::CONTROL_MODE_MANUAL,
                                                 PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT);
  // The expected forces come from the same conversion function the configuration code offers, so
  // this test checks how the tile combines them and not the conversion itself.
  const float down = veltrin::config::down_force_pressure_to_force(manual, 60.0f, false);
  const float lift = veltrin::config::down_force_pressure_to_force(manual, 20.0f, true);
  struct Case {
    int mode;
    int springs;
    int units;
    const char* mode_text;
    float force;
  };
  const Case cases[] = {
      {PlanterConfig_DownForce::CONTROL_MODE_STANDARD, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE, 0, "Standard",
       250.0f},
      {PlanterConfig_DownForce::CONTROL_MODE_LIGHT, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE, 1, "Light", 250.0f},
      {PlanterConfig_DownForce::CONTROL_MODE_MANUAL, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT, 0,
       "Manual", down - lift},
      {PlanterConfig_DownForce::CONTROL_MODE_MANUAL, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY, 0, "Manual",
       down},
      {PlanterConfig_DownForce::CONTROL_MODE_MANUAL, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY, 0, "Manual",
       -lift},
      {PlanterConfig_DownForce::CONTROL_MODE_MANUAL, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE, 0, "Manual", 0.0f},
  };
  // Posted once for all cases; the manual ones must show their calculated force in spite of this
  // 250.
  post_control(1, 250.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode_text);
    post_units(c.units);
    post_config(down_force_config(false, c.mode, c.springs));
    show();
    EXPECT_EQ(text_of(tile_.box(0)), "Nimbrel");
    EXPECT_EQ(tile_.box(1).style(), 1);
    EXPECT_EQ(tile_.box(1).bg(), kGreen);
    EXPECT_EQ(text_of(tile_.box(2)), c.mode_text);
    EXPECT_EQ(shown(tile_.box(3)), force_text(c.force, c.units));
    EXPECT_FALSE(tile_.box(3).hidden());
  }
}

// The four boxes lie where the tables place them in the wide and small
// cells; a tile placed only in a class without rows has no box drawn.
TEST_F(NimbrelTileTest, TheBoxesLieAtTheirTablePlacesInBothCellClasses) {
  struct Case {
    int layout;
    int slot;
    Rect boxes[4];  // relative to the tile
  };
  // Boxes 2 and 3 are stacked inside box 1: in the wide cell they cover y 37 to 83 of its 36 to
  // 84. The smaller cell keeps the heights and narrows the widths.
  const Case cases[] = {
      {kSixTilesLayout, 6, {{1, 2, 152, 34}, {19, 36, 114, 48}, {21, 37, 110, 23}, {21, 60, 110, 23}}},
      {kLargeTilesLayout, 6, {{0, 2, 70, 34}, {0, 36, 71, 48}, {2, 37, 67, 23}, {2, 60, 67, 23}}},
  };
  post_control(1, 250.0f);
  post_config(down_force_config(false, PlanterConfig_DownForce::CONTROL_MODE_STANDARD,
                                PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    // A new tile for each cell, so no rectangle can be left over from the other class.
    DashboardNimbrel tile;
    place_in_cell(tile, c.layout, c.slot);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tile.box(i).rect(), placed_in(tile.rect(), c.boxes[i])) << i;
    EXPECT_EQ(text_of(tile.box(0)), "Nimbrel");
  }
  DashboardNimbrel unplaced;
  place_in_cell(unplaced, kSixTilesLayout, 0);  // size class 5
  paint_in_cell(unplaced, kSixTilesLayout, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(unplaced.box(i).rect(), Rect{}) << i;
  // Counts black pixels over the whole tile. Empty rectangles alone would not prove that no text
  // was painted, so the count has to be 0 as well.
  int ink = 0;
  for (int y = 0; y < unplaced.rect().h; ++y) {
    for (int x = 0; x < unplaced.rect().w; ++x) ink += at_in(unplaced, x, y) == kBlackPixel ? 1 : 0;
  }
  EXPECT_EQ(ink, 0);
}

// A control that is switched off reads "Disabled" even with the planter lifted and the master
// switch off. The master switch stops Kalvorn alone, and just while the in-cab module is active,
// since otherwise its switch state is not used. An empty text stands for a running control.
TEST_F(NimbrelTileTest, StoppedStates) {
  struct Case {
    const char* name;
    bool kalvorn;
    int32_t running;
    uint8_t incab;
    uint32_t plant_switch;
    bool lifted;
    const char* text;
  };
  const Case cases[] = {
      {"switched off", false, 0, 1, 0, true, "Disabled"},
      {"Kalvorn, master plant off", true, 1, 1, 0, false, "Master\nPlant\nOff"},
      {"Nimbrel ignores the switch", false, 1, 1, 0, false, ""},
      {"in-cab module not active", true, 1, 3, 0, false, ""},
      {"switch on", true, 1, 1, 1, false, ""},
      {"lifted", false, 1, 0, 1, true, "Planter\nLifted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_info_data info = module_info({1, 0, 0, false});
    info.incab.entry.periph_state = c.incab;
    post_info(info);
    incab_status_t cab{};
    cab.switch_state[kMasterPlantSwitch] = c.plant_switch;
    post_record(GUI_DATA_IN_GPS_GYRO_DATA, cab);
    LiftStateGuiBlock lift;
    // The block carries the lift state as raw bytes, so the fields are addressed by their offsets.
    // The present flag is set along with the lifted one in all cases, which leaves the lifted flag
    // as the difference.
    lift.state[offsetof(PlanterLiftState, cpm_present)] = 1;
    lift.state[offsetof(PlanterLiftState, cpm_lifted)] = c.lifted ? 1 : 0;
    post_record(GUI_DATA_IN_LIFT_STATE, lift);
    post_config(down_force_config(c.kalvorn, PlanterConfig_DownForce::CONTROL_MODE_STANDARD,
                                  PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE));
    post_control(c.running, 100.0f);
    show();
    // Colour and visibility are derived from the text: any message means a red box with mode and
    // force hidden.
    const bool stopped = c.text[0] != '\0';
    EXPECT_EQ(text_of(tile_.box(1)), c.text);
    EXPECT_EQ(tile_.box(1).bg(), stopped ? kRed : kGreen);
    EXPECT_EQ(tile_.box(2).hidden(), stopped);
    EXPECT_EQ(tile_.box(3).hidden(), stopped);
    EXPECT_EQ(text_of(tile_.box(0)), c.kalvorn ? "Kalvorn" : "Nimbrel");
  }
}

TEST_F(NimbrelTileTest, AStoppedControlFlashesWhilePlanting) {
  system_info_data info = module_info({1, 0, 0, false});
  info.planting = 1;
  post_info(info);
  post_control(0, 0.0f);
  show();
  // The flash shows in phase 1 alone, so the test stops here if the model starts in the other
  // phase.
  ASSERT_EQ(model().blink_phase_slow(), 1);
  EXPECT_TRUE(tile_.flashing());
  EXPECT_EQ(tile_.box(1).style(), 0);
  EXPECT_EQ(paint_in_cell(tile_, kSixTilesLayout, 6), 8);
  // Box 1 at 19, 36, 114 x 48: yellow inside a red band along its edges.
  EXPECT_EQ(at_in(tile_, 20, 37), status_pixel(5));
  // Four pixels in from the left edge is still the red band, whereas 29, 42 lies ten pixels in and
  // six down, inside the yellow.
  EXPECT_EQ(at_in(tile_, 23, 60), status_pixel(5));
  EXPECT_EQ(at_in(tile_, 29, 42), status_pixel(4));
  EXPECT_EQ(at_in(tile_, 2, 60), status_pixel(8));

  // Off the blink phase the box is red with its border again.
  model().tick();
  // Moving the clock 1.7 seconds between the two ticks turns the slow blink phase from 1 to 0.
  clock_.advance_us(1'700'000);
  model().tick();
  ASSERT_EQ(model().blink_phase_slow(), 0);
  // Nothing new is posted; the blink phase alone changes the look, and the update makes the tile
  // take it up.
  tile_.update(gui_data(), false);
  EXPECT_FALSE(tile_.flashing());
  EXPECT_EQ(tile_.box(1).style(), 1);
  paint_in_cell(tile_, kSixTilesLayout, 6);
  EXPECT_EQ(at_in(tile_, 29, 42), status_pixel(5));
}

// Down valve 1 and lift valve 2 give an upward arrow, down valve 2 and lift valve 1 a downward
// one. A valve counts only if its springs are fitted, so with lift springs alone two open down
// valves draw nothing.
TEST_F(NimbrelTileTest, IndicatorsShowTheCompressorAndTheValvesOfTheSpringsFitted) {
  struct Case {
    const char* name;
    int springs;
    uint8_t down_1;
    uint8_t down_2;
    int32_t lift_1;
    int32_t lift_2;
    int arrow;  // 1 up, -1 down, 0 none
  };
  const Case cases[] = {
      {"down valve 1 opens upwards", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT, 1, 0, 0, 0, 1},
      {"lift valve 2 upwards", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT, 0, 0, 0, 1, 1},
      {"down valve 2 downwards", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY, 0, 1, 0, 0, -1},
      {"lift valve 1 downwards", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY, 0, 0, 1, 0, -1},
      {"down valves of lift springs only", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY, 1, 1, 0, 0, 0},
      {"lift valves of down springs only", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY, 0, 0, 1, 1, 0},
      {"no springs", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE, 1, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_config(down_force_config(false, PlanterConfig_DownForce::CONTROL_MODE_STANDARD, c.springs));
    control_.compressor_running = 1;
    control_.valve_a = c.down_1;
    control_.valve_b = c.down_2;
    control_.valve_c = c.lift_1;
    control_.valve_d = c.lift_2;
    // Comes after the valve fields, because it posts control_ as it stands.
    post_control(1, 100.0f);
    show();
    paint_in_cell(tile_, kSixTilesLayout, 6);
    EXPECT_EQ(at_in(tile_, 148, 4), status_pixel(4));  // the compressor dot at 145, 1, 6 x 6
    // The arrow at 121, 58, 10 x 10: an upward triangle is wide at the
    // bottom, a downward one at the top.
    const Pixel top = at_in(tile_, 123, 60);
    const Pixel bottom = at_in(tile_, 122, 66);
    // Each probe is compared with the expected direction, so it also fails when an arrow appears
    // where none should. Near the top left just the downward triangle is wide enough to cover the
    // probe, near the bottom left just the upward one.
    EXPECT_EQ(top == Pixel{}, c.arrow == -1) << top;
    EXPECT_EQ(bottom == Pixel{}, c.arrow == 1) << bottom;
  }
  // control_ still reports a running compressor, but with the module gone the dot's place shows
  // the tile's body.
  post_info(module_info({}));
  show();
  paint_in_cell(tile_, kSixTilesLayout, 6);
  EXPECT_EQ(at_in(tile_, 148, 4), status_pixel(8));  // nothing without the module
}

}  // namespace
}  // namespace Gui::test
