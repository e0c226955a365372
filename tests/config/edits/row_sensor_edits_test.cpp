// The Firmer and Retrovel row calibration: rows past the list are added at
// their defaults, an existing row changes in the one field, and a row past
// the 54th is refused.
#include "config/edits/planter/row_sensor_edits.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "edit_outcome.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using Handle = ChangeSet<CTPlanterConfig>;

// Every row carries stored values, with a gain that differs by row (row 5 has 105). If an edit
// copied stored rows into its change, those values would show up in the committed message.
PlanterConfig sixteen_firmer_rows() {
  PlanterConfig config;
  for (int row = 0; row < 16; ++row) {
    auto* firmer = config.mutable_sensors()->mutable_firmer()->add_row();
    firmer->set_enabled(true);
    firmer->set_aux2_gain(100 + row);
  }
  return config;
}

// Growing from 16 rows to 54 leaves three kinds of entry in the change: 0 to 15 are empty
// placeholders that keep the indices aligned with the stored rows, 16 to 52 are new rows with
// their defaults written out, and 53 is the row that was asked for.
TEST(RowSensorEditsTest, TheLastRowGrowsTheListWithRowsAtTheirDefaults) {
  const EditOutcome outcome = run_edit(sixteen_firmer_rows(), [](Handle h) {
    return set_planter_sensors_firmer_row_aux3_offset(std::move(h), 53, -1200);
  });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& rows = outcome.committed[0].sensors().firmer().row();
  ASSERT_EQ(rows.size(), 54);
  // Zero bytes means that no field is present, although the stored row 0 has both an enabled flag
  // and a gain.
  EXPECT_EQ(rows[0].ByteSizeLong(), 0u);  // a stored row shows through
  veltrin::config::PlanterConfig_PlanterSensors_Firmer_Row defaults;
  defaults.set_enabled(false);
  // Stops short of row 53, whose offset of -1200 takes more than one byte and would break the size
  // check.
  for (int row = 16; row < 53; ++row) {
    SCOPED_TRACE(row);
    // Presence is tested field by field because a getter returns the default for an unset field
    // too, so reading values could not tell a written default from a missing one.
    EXPECT_TRUE(rows[row].has_enabled() && rows[row].has_aux1_gain() && rows[row].has_aux1_offset() &&
                rows[row].has_aux2_gain() && rows[row].has_aux2_offset() && rows[row].has_aux3_gain() &&
                rows[row].has_aux3_offset());
    // Each field takes a tag byte and a value byte, so 7 x 2 = 14. With all seven known to be
    // present, no room is left for an eighth field.
    EXPECT_EQ(rows[row].SerializeAsString().size(), 14u);  // seven fields of one byte each at 0
  }
  EXPECT_EQ(rows[53].aux3_offset(), -1200);
}

// The change still has 16 entries so that index 5 means the same row as in the stored list. The
// exact text shows that the row's stored gain of 105 and its enabled flag are not repeated in the
// change.
TEST(RowSensorEditsTest, AnExistingRowChangesInItsOneField) {
  const EditOutcome outcome = run_edit(
      sixteen_firmer_rows(), [](Handle h) { return set_planter_sensors_firmer_row_aux2_offset(std::move(h), 5, -3); });
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& rows = outcome.committed[0].sensors().firmer().row();
  ASSERT_EQ(rows.size(), 16);
  EXPECT_EQ(rows[5].ShortDebugString(), "aux2_offset: -3");
}

// The four operations share one signature, so a setter wired to a neighbouring field would still
// compile. Comparing the row's whole text catches that, and also catches any extra field being
// written.
TEST(RowSensorEditsTest, EachRetrovelOperationWritesItsOwnField) {
  using Edit = veltrin::config::ValidationResult (*)(Handle, unsigned, float);
  struct Case {
    Edit edit;
    const char* written;
  };
  const Case cases[] = {
      {&veltrin::config::set_planter_sensors_retrovel_row_strain_top_gain_lbpv, "strain_top_gain_lbpV: 2.5"},
      {&veltrin::config::set_planter_sensors_retrovel_row_strain_bottom_gain_lbpv, "strain_bottom_gain_lbpV: 2.5"},
      {&veltrin::config::set_planter_sensors_retrovel_row_strain_top_offset_lb, "strain_top_offset_lb: 2.5"},
      {&veltrin::config::set_planter_sensors_retrovel_row_strain_bottom_offset_lb, "strain_bottom_offset_lb: 2.5"},
  };
  PlanterConfig current;
  current.mutable_sensors()->mutable_retrovel()->add_row()->set_enabled(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const EditOutcome outcome = run_edit(current, [&](Handle h) { return c.edit(std::move(h), 0, 2.5f); });
    ASSERT_EQ(outcome.committed.size(), 1u);
    EXPECT_EQ(outcome.committed[0].sensors().retrovel().row(0).ShortDebugString(), c.written);
  }
}

// 54 is the first index past the end. The converted -1 is the largest unsigned value, which would
// slip through a check done on a signed int or on row + 1, since the latter wraps to 0.
TEST(RowSensorEditsTest, ARowPastTheFiftyFourthIsRefusedAndWritesNothing) {
  for (const unsigned row : {54u, static_cast<unsigned>(-1)}) {
    SCOPED_TRACE(row);
    // Declared before the change set, so it is in place when the handle is constructed and
    // outlives it.
    ScopedConfigManager manager(sixteen_firmer_rows());
    const Handle change_set;
    EXPECT_EQ(set_planter_sensors_firmer_row_aux1_gain(change_set, row, 5).message, "Invalid row");
    EXPECT_EQ(set_planter_sensors_retrovel_row_strain_top_gain_lbpv(change_set, row, 5).message, "Invalid row");
    // Read after both refusals on the same handle: the firmer list has not grown beyond its 16
    // stored rows and no retrovel row was added on the way to the error.
    EXPECT_EQ(change_set->sensors().firmer().row().size(), 16);
    EXPECT_EQ(change_set->sensors().retrovel().row().size(), 0);
  }
}

}  // namespace
