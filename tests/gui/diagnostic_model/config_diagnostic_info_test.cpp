// The diagnostic information model over small planters: locations, labels,
// the PDM location, version mismatches, the forced-missing aid, update
// percentages, the merge operations' bounds and the system labels.
#include "gui/diagnostic_model/config_diagnostic_info.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "gui/diagnostic_model/diagnostic_model_fixture.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

using S = DiagState;
using T = DiagSystemType;

// Each test sets up the planter configuration and the reported module data in the fixture, calls
// update(), and checks the diagnostic model that comes out. The model holds one state per system
// type, one per location, and one for each pairing of a per-location type with a location.
// Locations are handed out in order, to the PDM or to planter rows, so location and row numbers
// can differ. update() leaves its result in the fixture's model, so a returned reference has to be
// checked before the next update. One test skips update() and calls the merge operations directly.
class ConfigDiagnosticInfoTest : public ::testing::Test, public DiagnosticModelFixture {};

TEST_F(ConfigDiagnosticInfoTest, NothingReportedAndNoRowsLeavesEveryStateNone) {
  // The fixture's planter has 16 rows, and each would take a location even with no module
  // reporting, so the count must be zero for loc_fill to stay 0.
  config.mutable_planter()->set_num_rows(0);
  info->incab.entry.periph_state = kPeriphStateInactive;
  const ConfigDiagnosticInfo& result = update();
  EXPECT_EQ(result.loc_fill, 0);
  for (int t = 0; t < kDiagSystemTypes; ++t) {
    SCOPED_TRACE(diag_system_type_long_name(t));
    // The Gen1 display is always there.
    EXPECT_EQ(result.system_states[static_cast<std::size_t>(t)], t == diag_type_index(T::DISPLAY) ? S::READY : S::NONE);
  }
  for (const DiagState state : result.location_states) EXPECT_EQ(state, S::NONE);
}

// Rows count from 0 and labels from 1, so module 1 on row 5 appears under label "6". Rows 0 to 4
// come first with module -1, meaning that no module serves them, and the rows after it bring
// loc_fill to 16.
TEST_F(ConfigDiagnosticInfoTest, AFirstModuleOnRowFiveGetsReadyRowsBeforeIt) {
  add_module(1, 5);
  // The seed sensors of the connector report every row.
  info->tk_slots[0].periph_state = kPeriphStateActive;
  // Rows without a module need something else to report, or their locations would have no READY
  // state to show. The presence flags supply it through the active connector slot.
  for (RowInfo& row : info->rows) row.row_presence = 1;
  const ConfigDiagnosticInfo& result = update();
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(result.location_rows[static_cast<std::size_t>(row)], row);
    EXPECT_EQ(result.location_modules[static_cast<std::size_t>(row)], -1);
    EXPECT_EQ(result.location_labels[static_cast<std::size_t>(row)], std::to_string(row + 1));
    EXPECT_EQ(result.location_states[static_cast<std::size_t>(row)], S::READY);
  }
  EXPECT_EQ(result.location_labels[5], "6");
  EXPECT_EQ(result.location_modules[5], 1);
  EXPECT_EQ(result.cell(T::SRM, 5), S::READY);
  EXPECT_EQ(result.system_state(T::SRM), S::READY);
  EXPECT_EQ(result.loc_fill, 16);  // the other planter rows follow
  EXPECT_EQ(result.row_locations[15], 15);
}

// A module in slot 0 that has no row takes location 0, with row -1 and label "PDM". The drive
// system decides whether it belongs there: with the Krotor drive it is READY, with the ground
// drive UNEXPECTED. The AUX cell of that location is READY in both cases.
TEST_F(ConfigDiagnosticInfoTest, SlotZeroWithoutARowIsThePdmLocation) {
  struct Case {
    Planter::DriveSystem drive;
    DiagState pdm;
  };
  const Case cases[] = {{Planter::DRIVE_SYSTEM_KROTOR, S::READY}, {Planter::DRIVE_SYSTEM_GROUND, S::UNEXPECTED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    config.mutable_planter()->set_drive_system(c.drive);
    add_module(0, kNoRow);
    const ConfigDiagnosticInfo& result = update();
    EXPECT_EQ(result.pdm_location, 0);
    EXPECT_EQ(result.location_labels[0], "PDM");
    EXPECT_EQ(result.location_rows[0], -1);
    EXPECT_EQ(result.location_modules[0], 0);
    EXPECT_EQ(result.system_state(T::PDM), c.pdm);
    EXPECT_EQ(result.cell(T::AUX, 0), S::READY);
  }
}

TEST_F(ConfigDiagnosticInfoTest, AVersionMismatchShowsUnexpectedWithAMarkUnlessFakeModules) {
  add_module(1, 0);
  use_words = true;
  // Bit 48 marks the word as valid, and the low part, 0x1234, differs from the reference 0x1235 by
  // one. That is enough for UNEXPECTED and the label "1#". With the fake module option at 3 the
  // same words give READY and a plain "1".
  words.info[1] = (uint64_t{1} << 48) | 0x1234;
  words.reference[1] = 0x1235;
  for (const int fake : {0, 3}) {
    SCOPED_TRACE(fake);
    ScopedOption fake_srms(opt::d_fake_srms, fake);
    const ConfigDiagnosticInfo& result = update();
    EXPECT_EQ(result.cell(T::SRM, 0), fake == 0 ? S::UNEXPECTED : S::READY);
    EXPECT_EQ(result.location_labels[0], fake == 0 ? "1#" : "1");
  }
  words.info[1] = 0x1234;  // not valid: no comparison
  EXPECT_EQ(update().cell(T::SRM, 0), S::READY);
}

// The type option is a plain type index: 11 hits the SRM, 10 the Kalvorn and 20 the display. Index
// -1 hits the type wherever it may appear, while index 2 hits only row 1, where module 2 sits, and
// leaves row 0 READY.
TEST_F(ConfigDiagnosticInfoTest, ForcedMissingTypeAndIndex) {
  add_module(1, 0);
  add_module(2, 1);
  struct Case {
    int type;
    int index;
    DiagState first, second, kalvorn;
  };
  const Case cases[] = {{11, -1, S::MISSING, S::MISSING, S::NONE},
                        {11, 2, S::READY, S::MISSING, S::NONE},
                        {-1, -1, S::READY, S::READY, S::NONE},
                        {10, -1, S::READY, S::READY, S::MISSING}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.index));
    ScopedOption type(opt::d_forced_missing_system_type, c.type);
    ScopedOption index(opt::d_forced_missing_system_index, c.index);
    update();
    EXPECT_EQ(cell(T::SRM, 0), c.first);
    EXPECT_EQ(cell(T::SRM, 1), c.second);
    // Nothing reports a Kalvorn here, so its cell is NONE until type 10 is forced. Forcing
    // therefore creates a MISSING state and does not merely lower one that exists.
    EXPECT_EQ(cell(T::KALVORN, 0), c.kalvorn);
  }
  // The display is otherwise READY without any report, so this shows that the forced state also
  // wins over a type the model fills in by itself.
  ScopedOption display(opt::d_forced_missing_system_type, 20);
  EXPECT_EQ(update().system_state(T::DISPLAY), S::MISSING);
}

// Two parts on the location of module 1 are updating, the insecticide at 70 and Krotor slot 2 at
// 40. The label takes the lower, min(70, 40) = 40, on a second line: "1\n40%". Row 1 has nothing
// updating, so its label stays "2".
TEST_F(ConfigDiagnosticInfoTest, TheLowestUpdatePercentageOfALocationFollowsItsLabel) {
  config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
  add_module(1, 0);
  info->insecticide[1].periph_state = kPeriphStateUpdating;
  info->insecticide[1].progress = 70;
  info->srm_features[1][8] = kFlagsReady;
  info->srm_features[1][6] = kFlagsReady;
  info->krotor[2].periph_state = kPeriphStateUpdating;
  info->krotor[2].progress = 40;
  const ConfigDiagnosticInfo& result = update();
  EXPECT_EQ(result.location_labels[0], "1\n40%");
  EXPECT_EQ(result.location_update_percent[0], 40);
  EXPECT_EQ(result.cell(T::KROTOR, 0), S::UPDATING);
  EXPECT_EQ(result.location_labels[1], "2");
  // Asked for one system type, the function gives that type's own progress, here the 40 of Krotor
  // slot 2.
  EXPECT_EQ(get_system_update_percent(result, diag_type_index(T::KROTOR), info.get()), 40);
}

TEST_F(ConfigDiagnosticInfoTest, UpdatesStartFromAnEmptyModel) {
  add_module(1, 3);
  EXPECT_EQ(update().cell(T::SRM, 3), S::READY);
  // Both the peripheral state and the feature entry are cleared, so module 1 has nothing left to
  // report. If the model kept cells from the previous update, the SRM would still read READY and
  // location 3 would still name module 1.
  info->srm[1].periph_state = kPeriphStateInactive;
  info->srm_features[1][0] = 0;
  const ConfigDiagnosticInfo& result = update();
  EXPECT_EQ(result.system_state(T::SRM), S::NONE);
  EXPECT_EQ(result.location_modules[3], -1);
  // Updating from an empty GuiData must also drop the locations of the update before, down to a
  // loc_fill of 0.
  EXPECT_EQ(model.update_diagnostic_info(GuiData()).loc_fill, 0);
}

// The bad arguments lie just past the valid ranges: type indexes end at 28, locations at 54 and
// rows at 53. Type 17 is turned down for a location although it is a valid type, because it has no
// per-location cells. None of these calls may change a state or take a location.
TEST_F(ConfigDiagnosticInfoTest, OperationsIgnoreArgumentsOutOfRangeAndLocationsRunOut) {
  model.new_or_update_system_type(29, S::MISSING);
  model.new_or_update_system_type(-1, S::MISSING);
  model.new_or_update_system_at_location(17, S::MISSING, 0);
  model.new_or_update_system_at_location(0, S::MISSING, 55);
  model.new_or_update_system_at_row(0, S::MISSING, 54);
  // With neither a row nor a location given there is nowhere to put the state, so the call does
  // nothing.
  model.new_or_update_system_at_row_or_location(0, S::MISSING, -1, -1);
  for (const DiagState state : model.system_states) EXPECT_EQ(state, S::NONE);
  EXPECT_EQ(model.loc_fill, 0);

  // The row gets its location before the type is turned down, so loc_fill rises to 1 while the
  // state of type 28 stays NONE.
  model.new_or_update_system_at_row(28, S::PROBLEM, 2);  // a whole-system type gets no cell
  EXPECT_EQ(model.system_states[28], S::NONE);
  EXPECT_EQ(model.loc_fill, 1);
  // Each call takes a new location, even for a row that already has one; with only 54 different
  // rows, reuse could not fill all 55. One location is in use already, so 54 calls fill the model
  // and the last one finds no room.
  for (int i = 0; i < kDiagLocations; ++i) model.allocate_row_location(i % kDiagRows);
  EXPECT_EQ(model.loc_fill, kDiagLocations);
  EXPECT_EQ(model.allocate_row_location(3), -1);
  model.clear_model();
  EXPECT_EQ(model.loc_fill, 0);
  EXPECT_TRUE(model.location_labels[0].empty());
}

TEST_F(ConfigDiagnosticInfoTest, TheDisplayLabelOnGen2TellsOfAnInternalError) {
  struct Case {
    int omap;
    const char* label;
  };
  const Case cases[] = {{1, "Display\ninternal error"}, {0, "Display"}};
  // With the in-cab entry inactive, the omap option alone decides the outcome: set, the DUG is
  // expected and MISSING, and the display's label gains its second line; unset, the DUG is NONE.
  info->incab.entry.periph_state = kPeriphStateInactive;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.omap);
    ScopedOption omap(opt::omap, c.omap);
    update();
    EXPECT_EQ(model.system_state(T::DUG), c.omap != 0 ? S::MISSING : S::NONE);
    // g_string_new(nullptr) gives an empty string for the label to be appended to. The TRUE in
    // g_string_free releases the characters too, so text->str must be compared before that call.
    GString* text = g_string_new(nullptr);
    get_system_label(text, diag_type_index(T::DISPLAY), model, false);
    EXPECT_STREQ(text->str, c.label);
    g_string_free(text, TRUE);
  }
}

TEST_F(ConfigDiagnosticInfoTest, DisabledRowsDisableTheirCellsAndTypesWithNothingElse) {
  // Protobuf sets a repeated field by index only where the element exists, so this relies on the
  // fixture's planter already having an entry for row 2.
  config.mutable_planter()->set_row_active(2, false);
  add_module(1, 2);
  const ConfigDiagnosticInfo& result = update();
  EXPECT_EQ(cell(T::SRM, 2), S::DISABLED);
  EXPECT_EQ(result.location_states[static_cast<std::size_t>(result.row_locations[2])], S::DISABLED);
  // The one SRM sits on the disabled row, so no other cell can give the type a better or worse
  // state than DISABLED.
  EXPECT_EQ(result.system_state(T::SRM), S::DISABLED);
  EXPECT_EQ(result.any_row_disabled, 1);
  EXPECT_EQ(cell(T::SYSTEMS, 2), S::DISABLED);
}

TEST_F(ConfigDiagnosticInfoTest, AllExpectedModulesLostAndTheFirstMarkedLocation) {
  add_module(1, 0);
  add_module(2, 1);
  info->srm[1].periph_state = kPeriphStateLost;
  // One of the two modules still answers, so the flag stays 0; it turns to 1 only once module 2 is
  // lost as well.
  EXPECT_EQ(update().all_srms_lost, 0);
  info->srm[2].periph_state = kPeriphStateLost;
  EXPECT_EQ(update().all_srms_lost, 1);
  EXPECT_EQ(cell(T::SRM, 0), S::MISSING);

  use_words = true;
  // Bit 49 in the word of module 1 lets the scan go on, and bit 50 in the word of module 2 is the
  // mark it looks for. Module 2 sits on location 1, hence the result 1.
  words.info[1] = uint64_t{1} << (32 + 17);
  words.info[2] = uint64_t{1} << (32 + 18);
  EXPECT_EQ(update().first_marked_location, 1);
  words.info[1] = 0;  // no continue bit: the scan stops
  EXPECT_EQ(update().first_marked_location, -1);
}

TEST_F(ConfigDiagnosticInfoTest, SupplyEventsOfAModuleAreAProblemOfItsSrm) {
  add_module(1, 0);
  add_module(2, 1);
  // The event touches module 1 alone. Its cell drops to PROBLEM while row 1 stays READY, and the
  // type as a whole takes the worse of the two.
  set_event(924, 1);
  update();
  EXPECT_EQ(cell(T::SRM, 0), S::PROBLEM);
  EXPECT_EQ(cell(T::SRM, 1), S::READY);
  EXPECT_EQ(model.system_state(T::SRM), S::PROBLEM);
}

TEST_F(ConfigDiagnosticInfoTest, KalvornValvesByFlagsComponentsAndRowRecords) {
  using DownForce = veltrin::config::PlanterConfig_DownForce;
  config.mutable_down_force()->set_down_force_system(DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  struct Case {
    const char* name;
    uint8_t flags;
    uint8_t component;
    uint8_t faults;
    uint8_t absent;
    bool row_off;
    DiagState valve;
  };
  const Case cases[] = {
      {"ready", kFlagsReady, 1, 0, 0, false, S::READY},
      {"expected, not detected", kDetectExpected | kDetectComplete, 1, 0, 0, false, S::MISSING},
      {"fault bit 2", kFlagsReady, 1, 0x04, 0, false, S::PROBLEM},
      {"absent valve", kFlagsReady, 1, 0, 1, false, S::MISSING},
      {"bad component", kFlagsReady, 3, 0, 0, false, S::PROBLEM},
      {"row switched off", kFlagsReady, 1, 0, 1, true, S::DISABLED},
      {"no valve", 0, 0, 0, 0, false, S::NONE},
  };
  // Each round writes every input again, the row switch included, because the fixture lives for
  // the whole loop. Otherwise the row switched off in one case would also disable the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    add_module(1, 0);
    info->srm_features[1][1] = c.flags;
    use_down_force = true;
    down_force.kalvorn_components[1][0] = c.component;
    down_force.rows[0].faults = c.faults;
    down_force.rows[0].absent = c.absent;
    config.mutable_planter()->set_row_active(0, !c.row_off);
    update();
    EXPECT_EQ(cell(T::KALVORN, 0), c.valve);
  }
}

TEST_F(ConfigDiagnosticInfoTest, ForcedSystemsFillEveryTypeAndLocation) {
  ScopedOption forced(opt::diag_forced_systems, 1);
  add_module(1, 0);
  // All 55 locations are filled. Rows 0 to 53 take the first 54, and the last has no row, so its
  // label is built from its position: index 54 gives "LOC55".
  const ConfigDiagnosticInfo& without_pdm = update();
  EXPECT_EQ(without_pdm.loc_fill, kDiagLocations);
  EXPECT_EQ(without_pdm.location_labels[16], "17");
  EXPECT_EQ(without_pdm.location_labels[54], "LOC55");
  EXPECT_EQ(without_pdm.cell(T::SRM, 50), S::UNEXPECTED);  // the last location has no row: no tail pattern

  add_module(0, kNoRow);  // the PDM takes the first location, rows 0..53 the others
  const ConfigDiagnosticInfo& result = update();
  EXPECT_EQ(result.loc_fill, kDiagLocations);
  // With the PDM on location 0, row r moves to location r + 1. Location 54 is then row 53, which
  // is labelled "54".
  EXPECT_EQ(result.location_labels[54], "54");
  for (const DiagState state : result.system_states) EXPECT_NE(state, S::NONE);
  EXPECT_EQ(cell(T::KALVORN, 3), S::READY);        // a planter row
  EXPECT_EQ(cell(T::SRM, 20), S::UNEXPECTED);      // beyond the configured rows
  EXPECT_EQ(result.cell(T::SRM, 50), S::PROBLEM);  // the tail pattern
  EXPECT_EQ(result.cell(T::SRM, 51), S::UNEXPECTED);
  EXPECT_EQ(result.cell(T::KALVORN, 50), S::MISSING);
  EXPECT_EQ(result.cell(T::KALVORN, 51), S::PROBLEM);
}

}  // namespace
}  // namespace Gui::test
