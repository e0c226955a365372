// The row systems of the diagnostic model: kRotor drives with their
// events, liquid products, harness connectors with their verdicts, seed
// sensors and AUX inputs, and the test stand's single row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostic_model/diagnostic_model_fixture.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

using S = DiagState;
using T = DiagSystemType;
using Product = veltrin::config::PlanterConfig_Fertility_Product;
using SeedSensors = veltrin::config::PlanterConfig_PlanterSensors_Seed;

// These tests set up rows, modules, connectors and events in the shared fixture, run one model
// update and compare the resulting cell, system state or row field with the expected one. Two
// helpers build the common planters: a kRotor row and a pair of connector halves. Many tests walk
// a table of cases on one fixture object, so records carry over from case to case unless the loop
// sets them again. The last test reads the model's log lines instead of its states.
class DiagnosticRowSystemsTest : public ::testing::Test, public DiagnosticModelFixture {
 protected:
  // A kRotor module on row 0 with its first tank READY.
  void add_krotor_row() {
    config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
    // Slot 1 rather than 0 makes a mix-up of slot and row visible. The event tests must pass
    // module 1 to match it.
    add_module(1, 0);
    info->srm_features[1][6] = kFlagsReady;
    // Record 2 belongs to the first tank of slot 1 here, so the index is not the slot number
    // itself.
    info->krotor[2].periph_state = kPeriphStateActive;
  }

  // Connectors on halves 0 and 1 mapping rows 0..31.
  void add_connectors(int rows) {
    config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
    // The constructor has already added 16 entries, and a table test calls this helper repeatedly.
    // Without the clear, new entries would pile up behind the old ones.
    config.mutable_planter()->clear_row_active();
    for (int r = 0; r < rows; ++r) config.mutable_planter()->add_row_active(true);
    use_maps = true;
    for (int half = 0; half < 2; ++half) {
      // Both halves are made healthy on every call, so a case that needs a faulty half must change
      // it after this helper has run.
      info->tk_slots[static_cast<std::size_t>(half)].periph_state = kPeriphStateActive;
      info->tk_slots[static_cast<std::size_t>(half)].comm_quality = 1;
      for (int c = 0; c < kDiagConnectorChannels; ++c)
        maps.rows[static_cast<std::size_t>(half)][static_cast<std::size_t>(c)] = static_cast<int8_t>(16 * half + c);
    }
    // Entries of -1 name no row, which keeps halves 2 and 3 from claiming rows that halves 0 and 1
    // already map.
    maps.rows[2].fill(-1);  // the second connector is not there
    maps.rows[3].fill(-1);
    for (RowInfo& row : info->rows) row.row_presence = 1;
  }
};

TEST_F(DiagnosticRowSystemsTest, AJamEventTurnsAReadyDriveIntoAProblemUnlessTheRowIsOff) {
  add_krotor_row();
  EXPECT_EQ(update().cell(T::KROTOR, 0), S::READY);
  // The event goes to module 1, the slot that add_krotor_row placed on row 0. On another module it
  // would not concern this row.
  set_event(1036, 1);
  EXPECT_EQ(update().cell(T::KROTOR, 0), S::PROBLEM);
  EXPECT_EQ(model.system_state(T::KROTOR), S::PROBLEM);
  // The jam flag is still set at this point, so the result shows that a switched-off row takes
  // precedence over an event.
  config.mutable_planter()->set_row_active(0, false);
  EXPECT_EQ(update().cell(T::KROTOR, 0), S::DISABLED);
}

// The speed sources' fault flag (the radar missing) makes every present
// drive system a problem and adds none that is absent.
TEST_F(DiagnosticRowSystemsTest, ASpeedSourceFaultMakesThePresentDriveSystemsAProblem) {
  // The case without a drive must come first, because nothing removes the kRotor module once
  // add_krotor_row has added it.
  const struct {
    const char* name;
    bool krotor;
    uint8_t fault;
    DiagState krotor_state;
  } cases[] = {
      {"no kRotor drive, the radar missing", false, 1, S::NONE},
      {"kRotor drives, no fault", true, 0, S::READY},
      {"kRotor drives, the radar missing", true, 1, S::PROBLEM},
  };
  // Each case keeps the planter of the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.krotor) add_krotor_row();
    use_lintrel_records = true;
    lintrel_records.speed_source_fault = c.fault;
    update();
    EXPECT_EQ(model.system_state(T::KROTOR), c.krotor_state);
    // No Vellox record is set up in any case, so this stays NONE even while the fault makes kRotor
    // a problem.
    EXPECT_EQ(model.system_state(T::VELLOX), S::NONE);
  }
}

TEST_F(DiagnosticRowSystemsTest, OnlyTheProductsTheModuleReportsAreRecorded) {
  add_module(1, 0);
  config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE);
  config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE);
  // Both products are configured, but only the first gets its feature flags and an active liquid
  // record. The configuration alone must therefore not be enough to make product 2 appear.
  info->srm_features[1][9] = kFlagsReady;
  info->liquid[1].periph_state = kPeriphStateActive;
  update();
  EXPECT_EQ(cell(T::PRODUCT_1, 0), S::READY);
  EXPECT_EQ(cell(T::PRODUCT_2, 0), S::NONE);
  EXPECT_EQ(model.system_state(T::PRODUCT_2), S::NONE);
  // For module 1 this sets byte 11605 + 128 + 46 = 11779, in the part of the module's stride that
  // belongs to product 0.
  set_event(1346, 1);  // leaking
  EXPECT_EQ(update().cell(T::PRODUCT_1, 0), S::PROBLEM);
}

TEST_F(DiagnosticRowSystemsTest, ConnectorVerdictsByHalfStateAndDetectionPhase) {
  struct Case {
    const char* name;
    int phase;
    int state_a, state_b;
    int link_a, link_b;
    DiagState connector;
  };
  // The third and fourth cases differ only in the phase: the same absent half is MISSING once
  // detection is complete (2) and DETECTING while it still runs (0). A link value of 2 is enough
  // to make two active halves a PROBLEM.
  const Case cases[] = {
      {"both ready", 2, kPeriphStateActive, kPeriphStateActive, 1, 1, S::READY},
      {"poor link", 2, kPeriphStateActive, kPeriphStateActive, 1, 2, S::PROBLEM},
      {"half A expected, absent", 2, kPeriphStateInactive, kPeriphStateActive, 0, 1, S::MISSING},
      {"half A expected, detecting", 0, kPeriphStateInactive, kPeriphStateActive, 0, 1, S::DETECTING},
      {"half B updating", 2, kPeriphStateActive, kPeriphStateUpdating, 1, 1, S::UPDATING},
      {"half A failed", 2, kPeriphStateError, kPeriphStateActive, 1, 1, S::MISSING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilding the connectors inside the loop undoes the previous case's states, and the
    // overrides below must follow it.
    add_connectors(32);
    info->system_status = c.phase;
    info->tk_slots[0].periph_state = static_cast<uint8_t>(c.state_a);
    info->tk_slots[1].periph_state = static_cast<uint8_t>(c.state_b);
    info->tk_slots[0].comm_quality = static_cast<uint8_t>(c.link_a);
    info->tk_slots[1].comm_quality = static_cast<uint8_t>(c.link_b);
    // Seed data of the rows would merge into the connector too; switch the rows' sensors to the modules.
    config.mutable_sensors()->mutable_seed()->set_last_seed_mode(SeedSensors::SEED_MODE_SRM);
    update();
    EXPECT_EQ(model.system_state(T::TESSIK_CONNECTOR), c.connector);
  }
}

TEST_F(DiagnosticRowSystemsTest, BothHalvesInactiveAndUnexpectedGiveNoConnector) {
  config.mutable_sensors()->mutable_seed()->set_last_seed_mode(SeedSensors::SEED_MODE_SRM);
  // A nonzero link value alone must not create a connector when no half is active or expected.
  info->tk_slots[0].comm_quality = 1;  // connector data, but neither half
  EXPECT_EQ(update().system_state(T::TESSIK_CONNECTOR), S::NONE);
}

TEST_F(DiagnosticRowSystemsTest, AnUnexpectedSeedOnAConnectorRow) {
  add_connectors(32);
  // Row 3 is entry 3 of half 0. Replacing its row number with -2 marks a seed sensor that was not
  // expected there, while entry 4 keeps its normal mapping.
  maps.rows[0][3] = -2;
  update();
  EXPECT_EQ(cell(T::SEED_DATA, 3), S::UNEXPECTED);
  EXPECT_EQ(cell(T::SEED_DATA, 4), S::READY);
  // One unexpected seed entry is enough to set the state of the whole connector system, although
  // both halves are healthy.
  EXPECT_EQ(model.system_state(T::TESSIK_CONNECTOR), S::UNEXPECTED);
  EXPECT_EQ(model.row_seed_sensor_source[4], diag_type_index(T::TESSIK_CONNECTOR));
  EXPECT_EQ(model.any_connector_seed_row, 1);
  // Row 20 is channel 4 of half 1, since 16 * 1 + 4 = 20.
  EXPECT_EQ(model.row_connector_halves[20], 1);
}

TEST_F(DiagnosticRowSystemsTest, SeedSensorsOfARowWithoutAnActiveConnectorHalfAreBlocked) {
  add_connectors(32);
  // Row 17 is channel 1 of the half lost here, while row 5 sits on half 0. Only the rows of the
  // lost half may be blocked.
  info->tk_slots[1].periph_state = kPeriphStateLost;
  update();
  EXPECT_EQ(cell(T::SEED_DATA, 5), S::READY);
  EXPECT_EQ(cell(T::SEED_DATA, 17), S::BLOCKED);
}

// The test stand (system mode 4) runs row 0 alone whatever rows the
// configuration has: only row 0 has a location, seed sensors and a state
// that can be off.
TEST_F(DiagnosticRowSystemsTest, OnTheTestStandRowZeroIsTheOnlyPlanterRow) {
  struct Case {
    uint8_t mode;
    int locations;
    DiagState last_row_seed;
    int last_row_source;
    int any_row_disabled;
  };
  // In mode 0 row 15 is a planter row whose seed sensor has no active connector half, hence
  // BLOCKED with the connector as its source. In mode 4 it is no planter row, so it has state NONE
  // and source -1.
  const Case cases[] = {
      {0, 16, S::BLOCKED, diag_type_index(T::TESSIK_CONNECTOR), 1},
      {4, 1, S::NONE, -1, 0},
  };
  add_module(0, 0);
  // Row 5 is switched off for both modes, yet it counts as a disabled row only in mode 0, because
  // the stand looks at row 0 alone.
  config.mutable_planter()->set_row_active(5, false);
  for (const Case& c : cases) {
    SCOPED_TRACE("system mode " + std::to_string(c.mode));
    info->system_mode = c.mode;
    update();
    EXPECT_EQ(model.loc_fill, c.locations);
    EXPECT_EQ(cell(T::SRM, 0), S::READY);
    EXPECT_NE(cell(T::SEED_DATA, 0), S::NONE);
    EXPECT_EQ(cell(T::SEED_DATA, 15), c.last_row_seed);
    EXPECT_EQ(model.row_seed_sensor_source[15], c.last_row_source);
    EXPECT_EQ(model.any_row_disabled, c.any_row_disabled);
  }
}

TEST_F(DiagnosticRowSystemsTest, OnTheTestStandAConnectorEntryNamesNoRowButRowZero) {
  // The maps still name rows 0 to 31, so entry 5 of half 0 points to row 5 in both modes. Only the
  // mode decides whether that entry is accepted.
  add_connectors(16);
  for (const uint8_t mode : {0, 4}) {
    SCOPED_TRACE("system mode " + std::to_string(mode));
    info->system_mode = mode;
    update();
    EXPECT_EQ(model.row_connector_halves[0], 0);
    EXPECT_EQ(model.row_connector_halves[5], mode == 4 ? -1 : 0);
  }
}

TEST_F(DiagnosticRowSystemsTest, AuxCountAgainstReference) {
  struct Case {
    uint8_t count, reference;
    DiagState aux;
  };
  // A count equal to its reference is not always READY: 3 of 3 is, but 16 of 16 is a PROBLEM. A
  // zero count is MISSING only when the reference is nonzero, and NONE otherwise.
  const Case cases[] = {
      {16, 16, S::PROBLEM}, {3, 3, S::READY}, {0, 4, S::MISSING}, {3, 4, S::PROBLEM}, {0, 0, S::NONE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.reference));
    use_row_aux = true;
    row_aux.aux_count[2] = c.count;
    row_aux.aux_reference[2] = c.reference;
    update();
    EXPECT_EQ(cell(T::AUX, 2), c.aux);
  }
}

TEST_F(DiagnosticRowSystemsTest, RowUnitModulesAfterDetection) {
  add_connectors(32);
  // State 3 gives MISSING and state 1 gives READY, while row 8 is left without a state and must
  // stay NONE.
  info->rows[6].rum_state = 3;  // lost
  info->rows[7].rum_state = 1;
  update();
  EXPECT_EQ(cell(T::RUM, 6), S::MISSING);
  EXPECT_EQ(cell(T::RUM, 7), S::READY);
  EXPECT_EQ(cell(T::RUM, 8), S::NONE);
  EXPECT_EQ(model.loc_fill, 32);  // no row beyond the planter's
}

TEST_F(DiagnosticRowSystemsTest, RowUnitModulesWhileDetecting) {
  add_connectors(32);
  info->system_status = 0;
  info->rows[6].rum_state = 5;   // updating
  info->rows[40].rum_state = 1;  // not a planter row
  update();
  EXPECT_EQ(cell(T::RUM, 6), S::UPDATING);
  EXPECT_EQ(cell(T::RUM, 40), S::NONE);
  // Row 6 still reports that it is updating, so this flag has to override the row's own state.
  info->glimora_updating = 1;
  update();
  EXPECT_EQ(cell(T::RUM, 6), S::BLOCKED);
}

TEST_F(DiagnosticRowSystemsTest, VelloxBeltsByRecordComponentsAndEvents) {
  struct Case {
    const char* name;
    int periph;
    uint8_t component;
    int32_t event;
    bool row_off;
    DiagState vellox;
  };
  // The last case combines a component fault with a belt event, and the switched-off row still
  // gives DISABLED rather than PROBLEM.
  const Case cases[] = {
      {"ready", kPeriphStateActive, 1, 0, false, S::READY},
      {"updating", kPeriphStateUpdating, 1, 0, false, S::UPDATING},
      {"a component in fault", kPeriphStateActive, 3, 0, false, S::PROBLEM},
      {"no belt speed", kPeriphStateActive, 1, 1238, false, S::PROBLEM},
      {"row switched off", kPeriphStateActive, 3, 1238, true, S::DISABLED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *events = RowEventFlags{};
    add_module(1, 0);
    info->srm_features[1][3] = kFlagsReady;
    info->vellox[1].periph_state = static_cast<uint8_t>(c.periph);
    use_vellox_components = true;
    vellox_components[1].fill(c.component);
    // Zero stands for no event in this table. Code 1238 of module 1 sets byte 8470 + 54 + 38 =
    // 8562.
    if (c.event != 0) set_event(c.event, 1);
    // The row is set on as well as off, so each case states its own row setting and does not
    // inherit one.
    config.mutable_planter()->set_row_active(0, !c.row_off);
    update();
    EXPECT_EQ(cell(T::VELLOX, 0), c.vellox);
  }
}

TEST_F(DiagnosticRowSystemsTest, LoadCellsWithoutSeedRowModulesFollowTheDownForceRecords) {
  struct Case {
    const char* name;
    int row;
    uint8_t presence, faults;
    DiagState load;
  };
  // Row 20 lies beyond the 16 configured rows. It can read UNEXPECTED only if the model gives it a
  // location, since cell() answers NONE for a row without one.
  const Case cases[] = {
      {"present", 2, 0x01, 0, S::READY},
      {"present, fault bit 2", 2, 0x01, 0x04, S::PROBLEM},
      {"missing bit", 2, 0x01, 0x02, S::MISSING},
      {"presence lost", 2, 0x02, 0, S::MISSING},
      {"beyond the rows", 20, 0x01, 0, S::UNEXPECTED},
      {"nothing", 2, 0, 0, S::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use_down_force = true;
    // Clearing all the records first removes the previous case's row, which matters when the case
    // moves from row 2 to row 20 and back.
    down_force.rows = {};
    down_force.rows[static_cast<std::size_t>(c.row)] = {c.presence, c.faults, 0};
    update();
    EXPECT_EQ(cell(T::LOAD_CELL, c.row), c.load);
  }
}

TEST_F(DiagnosticRowSystemsTest, TheLogTellsTheConnectorVerdictAndSumsUpTheModel) {
  add_connectors(32);
  config.mutable_sensors()->mutable_seed()->set_last_seed_mode(SeedSensors::SEED_MODE_SRM);
  info->system_status = 0;
  info->tk_slots[0].periph_state = kPeriphStateInactive;
  // Lines left from earlier work are dropped here, so the checks below see only what this update
  // writes.
  take_log_lines();
  {
    // The option holds only inside this block, which ends before the lines are read.
    ScopedOption log(opt::d_config_diagnostic_info, 1);
    update();
  }
  const std::vector<std::string> lines = take_log_line_texts();
  const auto has = [&lines](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  // The comparison is against whole lines, so the text must match the log to the letter, odd
  // spelling included.
  EXPECT_TRUE(has("ConfigDiagnosticInfo-TKs tk_index=0 setting _DETECVTING [-1]state=0 []state=1"));
  EXPECT_TRUE(has("ConfigDiagnosticInfo-update_diagnostic_info entered"));
  EXPECT_TRUE(has("ConfigDiagnosticInfo-update_diagnostic_info exit"));
  const auto summary = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("ConfigDiagnosticInfo: system: ~", 0) == 0;
  });
  // This stops the test before the iterator is dereferenced when no line begins with the summary's
  // prefix.
  ASSERT_NE(summary, lines.end());
  EXPECT_NE(summary->find(" TK: "), std::string::npos) << *summary;
  EXPECT_NE(summary->find(" Disp: /"), std::string::npos) << *summary;
}

}  // namespace
}  // namespace Gui::test
