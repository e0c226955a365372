// The kRotor level-two screens over the GUI data as the data processing
// thread fills it (the diagnostic model computed from it): the columns of
// each screen, the values of each logical column, the tank states and the
// boxes a failed tank hides, the marks of the drive events and the log
// filters behind them, the tank colours, a location without a module, the
// drawing into a 640 x 480 surface and where Enter and the control button
// lead.
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_krotor_screen.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostic_model/diagnostic_model_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/krotor_insecticide_status.h"
#include "packets/population_status.h"
#include "packets/vr_drive_state.h"
#include "support/scoped_option.h"
#include "syslog/component_index.h"

namespace Gui::test {
namespace {

using Planter = veltrin::config::PlanterConfig_Planter;

constexpr int kKSortWindow = 105;
constexpr int kInsecticideWindow = 106;
constexpr int kSlot = 1;  // the module of row 0
constexpr int kOrangeTank = 0;
constexpr int kBlueTank = 1;

// Takes non-negative numbers: a negative one would wrap to a huge index.
std::size_t slot_index(int i) { return static_cast<std::size_t>(i); }

// Each test edits the configuration, the module info, the events or one of the blocks below, then
// calls refreshed() to post everything and recompute the states. It then reads values, colours and
// filters from the screen, and calls draw() first where it needs pixels or a tap.
class KRotorLevelTwoTest : public WindowTileTest, public DiagnosticModelFixture {
 protected:
  void SetUp() override {
    WindowTileTest::SetUp();
    config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT);
    // Section 0 gets a gear ratio of 2 and row 0 is assigned to section 0, so the shown speeds of
    // row 0 are half the drive's readings.
    config.mutable_variable_rate()->add_planting_drive_section()->set_gear_ratio(2.0f);
    config.mutable_variable_rate()->add_row_section(0);
  }

  // A module on row with its two seed tanks (or the insecticide drive) READY.
  void add_drives(int slot, int row, bool insecticide = false) {
    add_module(slot, row);
    auto& features = info->srm_features[slot_index(slot)];
    if (insecticide) {
      // The insecticide drive has its own flag entry and its own block. The return leaves both
      // seed tanks untouched, so such a module has no seed drives.
      features[8] = kFlagsReady;
      info->insecticide[slot_index(slot)].periph_state = kPeriphStateActive;
      return;
    }
    // A slot holds two neighbouring tank entries in krotor: for slot 1, tank 0 is entry 2 and tank
    // 1 is entry 3. The flags in features 6 and 7 and the peripheral state are set together,
    // because a lost peripheral alone is enough to take a tank out of READY.
    for (int t = 0; t < 2; ++t) {
      features[slot_index(6 + t)] = kFlagsReady;
      info->krotor[slot_index(2 * slot + t)].periph_state = kPeriphStateActive;
    }
  }
  // The event of the drive of tank (0, 1 or 2 the insecticide drive).
  void set_drive_event(int32_t code, int slot, int tank) {
    // Codes 1032 to 1047 have one byte per drive, in runs of 16. Code 1037 for tank 0 of slot 1 is
    // byte 3850 + 32 + 0 + 5 = 3887; code 1034 for that slot's insecticide drive is 5610 + 16 + 2
    // = 5628. A tank other than 0, 1 or 2 would land in the bytes of another drive. Other codes
    // belong to the whole module, so tank is ignored for them.
    if (code >= 1032 && code <= 1047) {
      const int offset = tank == 2 ? 5610 + slot * 16 : 3850 + slot * 32 + tank * 16;
      events->bytes[slot_index(offset + code - 1032)] = 1;
    } else {
      set_event(code, slot);
    }
  }
  // Everything to the GUI data, then the screen refreshed and its states.
  template <typename Screen>
  Screen& refreshed(Screen& screen) {
    // The whole state is posted on each call, so a test may change any member and call this again.
    // The order matters: the posted blocks are applied before update() reads the GUI data, and
    // update_states() comes last because it works on what update() took over.
    post_planter(config);
    post_system_info(*info);
    post_block(GUI_DATA_IN_SRM_EVENTS, *events);
    post_block(GUI_DATA_IN_DIAGNOSTIC_DATA, *readings);
    post_block(GUI_DATA_IN_MANUAL_RATE, *drives);
    post_block(GUI_DATA_IN_KROTOR_INSECTICIDE_STATUS, *insecticide_rows);
    post_block(GUI_DATA_IN_ROW_POPULATION, *population);
    apply_waiting();
    screen.update(gui_data(), 1);
    screen.update_states();
    return screen;
  }
  static std::string value(ConfigDiagnosticLevelTwoKRotorScreen& screen, int displayable, int sub_line, int column,
                           DiagState* state = nullptr) {
    std::string text = "<none>";
    DiagState shown = DiagState::NONE;
    if (!screen.get_value_text(displayable, sub_line, column, &text, &shown)) return "<none>";
    if (state != nullptr) *state = shown;
    return text;
  }
  // Passes no text buffer, as just the state is wanted. A box without a value and a box whose
  // state is NONE both come back as NONE.
  static DiagState state_of(ConfigDiagnosticLevelTwoKRotorScreen& screen, int displayable, int sub_line, int column) {
    DiagState shown = DiagState::NONE;
    return screen.get_value_text(displayable, sub_line, column, nullptr, &shown) ? shown : DiagState::NONE;
  }
  vr_drive_tank_t& drive(int row, int tank) { return drives->drive[slot_index(row)].tank[slot_index(tank)]; }
  void draw(ConfigDiagnosticLevelTwoScreen& screen) {
    // Blue is neither of the colours the tests look for in a box, so a box that was not painted
    // cannot pass for green or yellow.
    surface_.fill(kBlue);
    screen.draw(surface_.cr());
  }
  // Samples a single pixel, three in from the left edge at half height. It tells the fill as long
  // as neither the frame nor the text reaches that point.
  Pixel fill_of(const Rect& r) const { return surface_.at(r.x + 3, r.y + r.h / 2); }
  // Sends just the button release, at the middle of the rectangle, with no press before it.
  static void tap(ConfigDiagnosticLevelTwoScreen& screen, const Rect& r) {
    GdkEventButton event{};
    event.type = GDK_BUTTON_RELEASE;
    event.x = r.x + r.w / 2;
    event.y = r.y + r.h / 2;
    EditResult result;
    screen.apply_choice(&event, 0, -1, nullptr, -1, &result);
  }

  // make_unique value-initialises the blocks, so plain fields that a test does not set start at
  // zero.
  std::unique_ptr<GuiDiagnosticsBlock> readings = std::make_unique<GuiDiagnosticsBlock>();
  std::unique_ptr<vr_drive_state_t> drives = std::make_unique<vr_drive_state_t>();
  std::unique_ptr<KRotorInsecticideStatus> insecticide_rows = std::make_unique<KRotorInsecticideStatus>();
  std::unique_ptr<population_status_t> population = std::make_unique<population_status_t>();
  ConfigDiagnosticLevelTwoKRotorKSortScreen ksort_{kKSortWindow};
  ConfigDiagnosticLevelTwoKRotorInsecticideScreen insecticide_{kInsecticideWindow};
};

// Two tanks share one row, each on its own sub-line, and the tanks get different readings so that
// a swap would show. Just the Actual box is a single box for both.
TEST_F(KRotorLevelTwoTest, TwoTanksShowNineColumnsWithTankOneOnTheUpperSubLine) {
  add_drives(kSlot, 0);
  // Volts and amps are rounded up: 12.34 reads "12.4" and 1.234 reads "1.24".
  readings->drive_groups[kSlot][kOrangeTank] = {1, 12.34f, 0, 1.234f, 0, 0};
  readings->drive_groups[kSlot][kBlueTank] = {1, 11.0f, 0, 0.5f, 0, 0};
  drive(0, kOrangeTank) = {};
  // The speeds are divided by the gear ratio: 100 / 2 is "50.0" and 90 / 2 is "45.0". The two
  // percentages round differently: the duty 41.6 goes to the nearest, "42%", while the stability
  // 0.987 is 98.7 percent and drops its fraction, "98%".
  drive(0, kOrangeTank).drive_value_1 = 100.0f;  // actual rpm; the gear ratio is 2
  drive(0, kOrangeTank).drive_value_2 = 90.0f;
  drive(0, kOrangeTank).drive_value_3 = 41.6f;   // duty
  drive(0, kOrangeTank).drive_value_4 = 0.987f;  // stability
  ConfigDiagnosticLevelTwoKRotorScreen& screen = refreshed(ksort_);
  ASSERT_EQ(screen.displayable_count(), 1);
  EXPECT_EQ(screen.get_sub_line_count(), 2);
  EXPECT_EQ(screen.get_column_count(), 9);
  EXPECT_EQ(screen.get_column_sub_lines(0), 1) << "the Actual box spans the tanks";
  EXPECT_EQ(screen.get_column_sub_lines(3), 2);
  std::string header;
  ASSERT_TRUE(screen.get_column_header(1, header));
  EXPECT_EQ(header, "Tank");
  const int lower = 1;  // tank 0
  EXPECT_EQ(value(screen, 0, lower, 6), "12.4");
  EXPECT_EQ(value(screen, 0, lower, 7), "1.24");
  EXPECT_EQ(value(screen, 0, 0, 6), "11.0") << "the upper sub-line reads tank 1's channel";
  EXPECT_EQ(value(screen, 0, lower, 3), "50.0");
  EXPECT_EQ(value(screen, 0, lower, 4), "45.0");
  EXPECT_EQ(value(screen, 0, lower, 5), "98%");
  EXPECT_EQ(value(screen, 0, lower, 8), "42%");
  EXPECT_EQ(value(screen, 0, lower, 1).size(), 6u) << "the Tank text is fitted";
  EXPECT_EQ(value(screen, 0, 2, 6), "<none>") << "no third sub-line";
  EXPECT_EQ(value(screen, 0, lower, 9), "<none>") << "no tenth column";
  EXPECT_EQ(screen.tank_state(0, kOrangeTank), DiagState::READY);
  EXPECT_EQ(screen.tank_state(0, kBlueTank), DiagState::READY);

  // A ratio of zero cannot be divided by, so the speed turns into dashes.
  config.mutable_variable_rate()->mutable_planting_drive_section(0)->set_gear_ratio(0.0f);
  refreshed(ksort_);
  EXPECT_EQ(value(screen, 0, lower, 3), "---") << "no gear ratio";
  // Row 0 now names section 3, while the list holds section 0 alone. The ratio is set back to 2 in
  // the same step, so the dashes can come from the missing section only.
  config.mutable_variable_rate()->set_row_section(0, 3);
  config.mutable_variable_rate()->mutable_planting_drive_section(0)->set_gear_ratio(2.0f);
  refreshed(ksort_);
  EXPECT_EQ(value(screen, 0, lower, 4), "---") << "the row's section is not in the list";
}

TEST_F(KRotorLevelTwoTest, EachTankBoxNamesTheHybridsOfItsTankOnTheRowOrElseTheTank) {
  struct Hybrid {
    const char* name;
    int tank;
    bool on_row_0;
  };
  struct Case {
    const char* what;
    std::vector<Hybrid> hybrids;
    const char* upper;  // tank 1
    const char* lower;  // tank 0
  };
  // Short texts are filled up to six characters and long names are cut at eight: "Blue" gets a
  // space on both sides, "P1197" one at the end, and "DKC62-08RIB" becomes "DKC62-08". Two hybrids
  // in one tank are joined, "A / B ". A hybrid that is not active on row 0 does not count, so the
  // box falls back to the tank's name.
  const Case cases[] = {
      {"no hybrid assigned", {}, " Blue ", "Orange"},
      {"a hybrid of tank 1", {{"P1197", kBlueTank, true}}, "P1197 ", "Orange"},
      {"two hybrids of tank 0", {{"A", kOrangeTank, true}, {"B", kOrangeTank, true}}, " Blue ", "A / B "},
      {"a hybrid on other rows only", {{"P1197", kBlueTank, false}}, " Blue ", "Orange"},
      {"a long name", {{"DKC62-08RIB", kOrangeTank, true}}, " Blue ", "DKC62-08"},
  };
  add_drives(kSlot, 0);
  for (const Case& c : cases) {
    // The cases share one crop entry, added by the first case and cleared by each, so the hybrids
    // of one case do not reach the next.
    auto* crop = config.mutable_crop()->empty() ? config.add_crop() : config.mutable_crop(0);
    crop->Clear();
    for (const Hybrid& h : c.hybrids) {
      auto* hybrid = crop->add_seed_hybrid();
      hybrid->mutable_ryzel()->set_name(h.name);
      hybrid->set_active_tank(h.tank);
      // With on_row_0 true just row 0 is active; with false the other fifteen rows are active and
      // row 0 is not.
      for (int r = 0; r < 16; ++r) hybrid->add_row_active(h.on_row_0 == (r == 0));
      crop->add_seed_active_index(crop->seed_hybrid_size() - 1);
    }
    ConfigDiagnosticLevelTwoKRotorScreen& screen = refreshed(ksort_);
    EXPECT_EQ(value(screen, 0, 0, 1), c.upper) << c.what;
    EXPECT_EQ(value(screen, 0, 1, 1), c.lower) << c.what;
  }
}

// With one tank the Tank column drops out, so the columns after it move one to the left: RPM
// Actual is column 3 with two tanks but visible column 2 here. Values, marks and filters all have
// to use the shifted numbers.
TEST_F(KRotorLevelTwoTest, OneTankLeavesOutTheTankColumnAndTheMarksLandOnTheirColumns) {
  config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
  add_drives(kSlot, 0);
  // A jam replaces the speed by "JAM", while the low supply marks just the voltage box; the two
  // marks do not spill over to the command or current boxes.
  set_drive_event(1037, kSlot, kOrangeTank);  // hard jam
  set_drive_event(1034, kSlot, kOrangeTank);  // supply below 9.5 V
  ConfigDiagnosticLevelTwoKRotorScreen& screen = refreshed(ksort_);
  ASSERT_EQ(screen.get_sub_line_count(), 1);
  ASSERT_EQ(screen.get_column_count(), 8);
  DiagState state = DiagState::NONE;
  EXPECT_EQ(value(screen, 0, 0, 2, &state), "JAM");  // visible 2 is RPM Actual
  EXPECT_EQ(state, DiagState::PROBLEM);
  EXPECT_EQ(state_of(screen, 0, 0, 3), DiagState::READY) << "RPM Cmd";
  EXPECT_EQ(state_of(screen, 0, 0, 5), DiagState::PROBLEM) << "Supply Volts";
  EXPECT_EQ(state_of(screen, 0, 0, 6), DiagState::READY) << "Drive Amps";

  int system = -1;
  int code = -1;
  int index = -1;
  ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, 0, 2));
  EXPECT_EQ(system, 9999);
  EXPECT_EQ(code, 1037);
  // Codes 1036 and 1037 are now both set for the same box, which can open just one of them.
  set_drive_event(1036, kSlot, kOrangeTank);
  refreshed(ksort_);
  ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, 0, 2));
  EXPECT_EQ(code, 1036) << "the soft jam first";
  ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, 0, 5));
  EXPECT_EQ(code, 1034);
  EXPECT_FALSE(screen.get_event_filter(system, code, index, 0, 0, 6)) << "no current event";
  // The jam and supply events are still set, but they belong to their columns and the label does
  // not offer them.
  EXPECT_FALSE(screen.get_event_filter(system, code, index, 0, -1, -1)) << "the label: no module or drive event";
  set_drive_event(1032, kSlot, kOrangeTank);
  refreshed(ksort_);
  ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, -1, -1));
  EXPECT_EQ(code, 1032) << "the drive's communication";
  // Column 6 had no filter of its own above; an event of the module gives it one.
  set_event(901, kSlot);
  refreshed(ksort_);
  ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, 0, 6));
  EXPECT_EQ(code, 901) << "the module's event before the column's";
}

// Columns 0 to 2 (Actual, Tank and Cmd) outlive the failure of one tank, while columns 3 to 8 hold
// readings of the failed drive itself and disappear.
TEST_F(KRotorLevelTwoTest, AFailedTankKeepsItsTankAndCmdBoxesAndTheActualBoxWhileTheOtherWorks) {
  add_drives(kSlot, 0);
  // Entry 2 * 1 + 1 = 3 is tank 1 of the module. Its feature flags stay ready, so the failure
  // comes from the lost peripheral state alone.
  info->krotor[2 * kSlot + kBlueTank].periph_state = kPeriphStateLost;
  ConfigDiagnosticLevelTwoKRotorScreen& screen = refreshed(ksort_);
  const int upper = 0;  // tank 1
  EXPECT_NE(screen.tank_state(0, kBlueTank), DiagState::READY);
  EXPECT_EQ(screen.tank_state(0, kOrangeTank), DiagState::READY);
  // Asked on the failed tank's sub-line, but the box spans both tanks, so one working tank keeps
  // it.
  EXPECT_EQ(state_of(screen, 0, upper, 0), DiagState::READY) << "the other tank works";
  EXPECT_EQ(state_of(screen, 0, upper, 1), screen.tank_state(0, kBlueTank));
  EXPECT_EQ(state_of(screen, 0, upper, 2), DiagState::READY);
  for (int column = 3; column < 9; ++column) EXPECT_EQ(value(screen, 0, upper, column), "<none>") << column;
  EXPECT_EQ(state_of(screen, 0, 1, 3), DiagState::READY) << "tank 0 keeps its boxes";

  info->krotor[2 * kSlot + kOrangeTank].periph_state = kPeriphStateLost;
  refreshed(ksort_);
  EXPECT_EQ(value(screen, 0, upper, 0), "<none>") << "no tank works";
}

// The two rows fail for different reasons. Row 0's drives are ready but their module is lost, so
// its tanks are BLOCKED; row 1 has working drives but is switched off, so it is DISABLED.
TEST_F(KRotorLevelTwoTest, ModulesNotReadyMakeTheirTanksBlockedAndSwitchedOffRowsDisabled) {
  add_drives(kSlot, 0);
  add_drives(2, 1);
  config.mutable_planter()->set_row_active(1, false);
  info->srm[kSlot].periph_state = kPeriphStateLost;
  ConfigDiagnosticLevelTwoKRotorScreen& screen = refreshed(ksort_);
  ASSERT_EQ(screen.displayable_count(), 2);
  // Finds row 0 by its location, so the test does not depend on the order in which the rows are
  // displayed. With two rows, 1 - row0 is the other one.
  const int row0 = screen.displayable_location(0) == screen.diag()->row_locations[0] ? 0 : 1;
  EXPECT_EQ(screen.tank_state(row0, kOrangeTank), DiagState::BLOCKED);
  EXPECT_EQ(screen.tank_state(1 - row0, kOrangeTank), DiagState::DISABLED);
  EXPECT_EQ(screen.get_location_state(1 - row0), DiagState::DISABLED);
  // Neither 54 nor -1 is one of the two displayed rows; such an index must give NONE.
  EXPECT_EQ(screen.get_location_state(54), DiagState::NONE);
  EXPECT_EQ(screen.get_location_state(-1), DiagState::NONE);
}

TEST_F(KRotorLevelTwoTest, ALocationWithoutAModuleShowsNoPowerReadings) {
  add_drives(kSlot, 0);
  ConfigDiagnosticLevelTwoKRotorScreen& screen = refreshed(ksort_);
  // The screen gets a pointer to this copy, so the copy is declared before peek and outlives it.
  // Changing a copy leaves the model in the GUI data intact.
  ConfigDiagnosticInfo model_copy = *screen.diag();
  model_copy.location_modules[slot_index(screen.displayable_location(0))] = -1;
  // The using declarations inherit the constructor and make use_diagnostic_result() callable from
  // the test.
  struct Peek : ConfigDiagnosticLevelTwoKRotorKSortScreen {
    using ConfigDiagnosticLevelTwoKRotorKSortScreen::ConfigDiagnosticLevelTwoKRotorKSortScreen;
    using ConfigDiagnosticLevelTwoScreen::use_diagnostic_result;
  };
  Peek peek(kKSortWindow);
  peek.update(gui_data(), 1);
  // The altered model goes in after update() and before update_states(), so that the states are
  // worked out from the copy with its module of -1.
  peek.use_diagnostic_result(&model_copy);
  peek.update_states();
  EXPECT_EQ(peek.tank_state(0, kOrangeTank), DiagState::DETECTING);
  EXPECT_EQ(value(peek, 0, 1, 6), "<none>");
  EXPECT_EQ(value(peek, 0, 1, 7), "<none>");
  int system = -1;
  int code = -1;
  int index = -1;
  EXPECT_FALSE(peek.get_event_filter(system, code, index, 0, 1, 6));
  // The drawing also has to get through a location whose module number is -1, which would be no
  // valid index.
  draw(peek);
}

// Speeds are divided by 38.28: 1000 gives 26.12, shown as "26.1", and 38.28 gives "1.0". The duty
// 12.4 reads "12%". The power readings come from entry 2 of the module's drive group, after the
// two seed tanks.
TEST_F(KRotorLevelTwoTest, TheInsecticideScreenShowsRatesSpeedsAndTheFlowStatus) {
  add_drives(kSlot, 0, true);
  KRotorInsecticideRow& row = insecticide_rows->rows[0];
  row.insecticide_value = 1.0f;  // lb/ac
  row.vr_target = 2.0f;
  row.actual_speed = 1000.0f;
  row.commanded_speed = 38.28f;
  row.duty_cycle = 12.4f;
  row.insecticide_state = 2;
  readings->drive_groups[kSlot][2] = {1, 13.0f, 0, 0.2f, 0, 0};
  population->row_count = 16;
  population->row[0].state = kRowStateNormal;
  ConfigDiagnosticLevelTwoKRotorScreen& screen = refreshed(insecticide_);
  ASSERT_EQ(screen.get_column_count(), 7);
  EXPECT_EQ(value(screen, 0, 0, 0), "1.0");
  EXPECT_EQ(value(screen, 0, 0, 1), "2.0");
  EXPECT_EQ(value(screen, 0, 0, 2), "26.1");
  EXPECT_EQ(value(screen, 0, 0, 3), "1.0");
  EXPECT_EQ(value(screen, 0, 0, 4), "13.0") << "the insecticide drive's channel";
  EXPECT_EQ(value(screen, 0, 0, 6), "12%");
  {
    // The option adds the Status column as the eighth. It is set inside a block of its own, so it
    // goes back to its former value at the closing brace.
    ScopedOption status(opt::enable_insecticide_blocked_field, 1);
    DisplayConfig display;
    display.display_units = 1;
    post_display(display);
    refreshed(insecticide_);
    ASSERT_EQ(screen.get_column_count(), 8);
    std::string header;
    ASSERT_TRUE(screen.get_column_header(7, header));
    EXPECT_EQ(header, "Status");
    DiagState state = DiagState::NONE;
    EXPECT_EQ(value(screen, 0, 0, 7, &state), "Block");
    EXPECT_EQ(state, DiagState::PROBLEM);
    // One pound per acre is 1.12 kg/ha, shown as "1.1".
    EXPECT_EQ(value(screen, 0, 0, 0), "1.1") << "kg/ha";
    ASSERT_TRUE(screen.get_column_header(0, header));
    EXPECT_EQ(header, "kg/ha\nActual");
    EXPECT_EQ(state_of(screen, 0, 0, 4), DiagState::READY) << "the voltage keeps its own mark";
  }
}

// With a rate on one tank the Actual figure can be credited to that tank and takes its colours. As
// soon as both tanks have a rate it belongs to neither, and the box gets no tank colours. The Tank
// boxes are coloured by their own tank whether or not it has a rate.
TEST_F(KRotorLevelTwoTest, TheActualBoxTakesTheColoursOfTheOnlyTankWithARate) {
  add_drives(kSlot, 0);
  population->row_count = 16;
  population->row[0].state = kRowStateNormal;
  drive(0, kOrangeTank).rate = 30000.0;
  ConfigDiagnosticLevelTwoKRotorScreen& screen = refreshed(ksort_);
  RgbColor fill;
  RgbColor text;
  ASSERT_TRUE(screen.get_value_colors(0, 0, 0, &fill, &text));
  EXPECT_EQ(fill, veltrin::config::tank_colors(kOrangeTank).background);
  EXPECT_EQ(text, veltrin::config::tank_colors(kOrangeTank).text);
  ASSERT_TRUE(screen.get_value_colors(0, 0, 1, &fill, &text)) << "the upper Tank box";
  EXPECT_EQ(fill, veltrin::config::tank_colors(kBlueTank).background);
  EXPECT_FALSE(screen.get_value_colors(0, 0, 3, &fill, &text));
  drive(0, kBlueTank).rate = 30000.0;
  refreshed(ksort_);
  EXPECT_FALSE(screen.get_value_colors(0, 0, 0, &fill, &text)) << "both tanks plant";
}

TEST_F(KRotorLevelTwoTest, EachTanksCmdBoxShowsThatTanksCommandedPopulation) {
  add_drives(kSlot, 0);
  population->row_count = 16;
  population->row[0].state = kRowStateNormal;
  // The two rates below add up to this target, 30000 + 6000. A Cmd box that read the row's target
  // would show 36000 on both sub-lines.
  population->row[0].target = 36000.0f;  // over both tanks
  drive(0, kOrangeTank).rate = 30000.0;
  drive(0, kBlueTank).rate = 6000.0;
  ConfigDiagnosticLevelTwoKRotorScreen& screen = refreshed(ksort_);
  const int upper = 0;  // tank 1
  const int lower = 1;
  EXPECT_EQ(value(screen, 0, lower, 2), "30000");
  EXPECT_EQ(value(screen, 0, upper, 2), "6000");
  // A tank without a commanded rate shows "0" and not an empty box.
  drive(0, kBlueTank).rate = 0.0;
  refreshed(ksort_);
  EXPECT_EQ(value(screen, 0, upper, 2), "0") << "tank 1 not commanded";
}

TEST_F(KRotorLevelTwoTest, TheDrawingShowsAJamInAProblemBoxAndEnterLeadsToTheHealthChecks) {
  add_drives(kSlot, 0);
  set_drive_event(1037, kSlot, kOrangeTank);
  ConfigDiagnosticLevelTwoKRotorScreen& screen = refreshed(ksort_);
  draw(screen);
  // Index 1 is the lower sub-line, that of tank 0, where the jam was set. Column 3 is the actual
  // speed and column 4 the commanded one, so the same drive shows a yellow box beside a green one.
  const Rect jam = screen.layout().cell_rects[1][3];
  const Rect command = screen.layout().cell_rects[1][4];
  EXPECT_EQ(fill_of(jam), (Pixel{255, 255, 0}));
  EXPECT_EQ(fill_of(command), (Pixel{0, 255, 0}));
  tap(screen, jam);
  // The log filter also carries the component, built from the slot and the tank, so that the log
  // opens on this drive's jam.
  const int32_t component = syslog_event_code_flags(gui_data()->config().config, kSlot, kOrangeTank, -1);
  EXPECT_EQ(opened(), (WindowEntry{kSystemLogWindow, 9999, 1037, component}));
}

// The drive system alone decides for kSort and wPrism. A kRotor planter gets the second line only
// when the mode is 4 and the second tank is detected; the last two cases each leave out one of
// these conditions. The insecticide screen keeps one line throughout.
TEST_F(KRotorLevelTwoTest, TheSeedDrivesTakeTwoLinesOnTwoTankPlantersAndTheTestStandWithItsSecondTank) {
  struct Case {
    Planter::DriveSystem drive;
    uint8_t mode;
    uint8_t second_tank_flags;
    int seed_lines;
  };
  const Case cases[] = {{Planter::DRIVE_SYSTEM_KSORT, 0, 0, 2},  {Planter::DRIVE_SYSTEM_WPRISM, 0, 0, 2},
                        {Planter::DRIVE_SYSTEM_KROTOR, 0, 0, 1}, {Planter::DRIVE_SYSTEM_KROTOR, 4, kDetectDetected, 2},
                        {Planter::DRIVE_SYSTEM_KROTOR, 4, 0, 1}, {Planter::DRIVE_SYSTEM_KROTOR, 0, kDetectDetected, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drive << " mode " << int{c.mode});
    config.mutable_planter()->set_drive_system(c.drive);
    info->system_mode = c.mode;
    // Entry 7 is the one that add_drives() sets for tank 1, here on slot 0.
    info->srm_features[0][7] = c.second_tank_flags;
    EXPECT_EQ(refreshed(ksort_).get_sub_line_count(), c.seed_lines);
    EXPECT_EQ(refreshed(insecticide_).get_sub_line_count(), 1);
  }
}

TEST_F(KRotorLevelTwoTest, EnterAndTheControlButtonLeadToEachScreensOwnWindows) {
  int window = 0;
  // The parameters start at -1, so the zeros checked below show that the call wrote them.
  int param1 = -1;
  int param2 = -1;
  ASSERT_TRUE(ksort_.get_control_window(window, param1, param2));
  EXPECT_EQ(window, 77);
  EXPECT_EQ(param1, 0);
  EXPECT_EQ(param2, 0);
  ASSERT_TRUE(insecticide_.get_control_window(window, param1, param2));
  EXPECT_EQ(window, 31);
  EXPECT_FALSE(ksort_.get_status_window(window, param1, param2));
  EXPECT_EQ(ksort_.get_system_type(), 9);
  EXPECT_EQ(insecticide_.get_system_type(), 0);
  ksort_.browse_enter();
  EXPECT_EQ(opened(), (WindowEntry{139, -1, -1, -1}));
  insecticide_.browse_enter();
  EXPECT_EQ(opened(), (WindowEntry{154, -1, -1, -1}));
}

TEST_F(KRotorLevelTwoTest, TheRegisteredWindowsAreTheKRotorScreensWithTheirEnterLabel) {
  add_drives(kSlot, 0);
  // The fixture's own screen is used just to fill the GUI data. The checks below are made on the
  // screens registered for the window numbers.
  refreshed(ksort_);
  for (const int window : {kKSortWindow, kInsecticideWindow}) {
    SCOPED_TRACE(window);
    show_window(window, 0, 0, 1, -1);
    auto& screen = screen_of_window<ConfigDiagnosticLevelTwoKRotorScreen>(window);
    const std::string title = screen.title_text();
    // The expected ending has 27 characters, counting its leading space. A shorter title would
    // make the subtraction wrap and substr() throw.
    EXPECT_EQ(title.substr(title.size() - 27), " Level 2 Diagnostic Diagram");
    const char* enter = screen.enter_box().text();
    EXPECT_STREQ(enter, "Health\nChecks");
  }
}

// The insecticide system's two-line long name makes a two-line title, which
// shrinks to lie inside the title bar.
TEST_F(KRotorLevelTwoTest, TheInsecticideScreensTwoLineTitleShowsWhole) {
  add_drives(kSlot, 0, true);
  refreshed(insecticide_);
  show_window(kInsecticideWindow, 0, 0, 1, -1);
  BaseScreen& screen = screen_of_window<BaseScreen>(kInsecticideWindow);
  ImageSurface image;
  screen.draw(image.cr());
  ASSERT_NE(screen.title_box().text(), nullptr);
  EXPECT_STREQ(screen.title_box().text(), "kRotor\nInsecticide Level 2 Diagnostic Diagram");
  EXPECT_FALSE(screen.title_box().cut());
}

// Converting a float that does not fit, or NaN, to an integer is undefined in C++, so such
// readings have to be limited first. Negative and NaN percentages become "0%", and 1e30 stops at
// 4294967295, the largest 32-bit unsigned number. The voltage is printed as a float and may read
// "inf".
TEST_F(KRotorLevelTwoTest, ReadingsOutOfRangeAreHeldToWhatTheBoxesCanShow) {
  add_drives(kSlot, 0);
  drive(0, kOrangeTank).drive_value_4 = -0.5f;
  drive(0, kOrangeTank).drive_value_3 = std::numeric_limits<float>::quiet_NaN();
  drive(0, kBlueTank).drive_value_4 = 1e30f;
  readings->drive_groups[kSlot][kOrangeTank] = {1, std::numeric_limits<float>::infinity(), 0, -1e30f, 0, 0};
  ConfigDiagnosticLevelTwoKRotorScreen& screen = refreshed(ksort_);
  EXPECT_EQ(value(screen, 0, 1, 5), "0%");
  EXPECT_EQ(value(screen, 0, 1, 8), "0%");
  EXPECT_EQ(value(screen, 0, 0, 5), "4294967295%");
  EXPECT_EQ(value(screen, 0, 1, 6), "inf");
  // Drawing with the same readings also covers the boxes whose texts are not compared above, such
  // as the current of -1e30.
  draw(screen);
}

}  // namespace
}  // namespace Gui::test
