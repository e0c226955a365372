// The data processing thread's other messages: diagnostics, processed seed
// and row-unit figures and the Nimbrel record.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMapData.pb.h"
#include "dataproc/messages/diagnostic_data_message.h"
#include "dataproc/messages/nimbrel_data_message.h"
#include "dataproc/messages/processed_row_unit_message.h"
#include "dataproc/messages/processed_seed_data_message.h"

using veltrin::protobuf::DiagnosticData;
using veltrin::protobuf::NimbrelData;
using veltrin::protobuf::ProcessedRowUnitData;
using veltrin::protobuf::ProcessedSeedData;
using veltrin::protobuf::STATE_ALERT;
using veltrin::protobuf::STATE_FAILURE;
using veltrin::protobuf::STATE_UNUSED;

// Absent slots produce no entry, so a module's position in the list is not its slot number.
// Readers must use the index stored in the entry, as with slot 3, which lands at position 1.
TEST(DiagnosticDataMessageTest, BusesAndPresentModulesOnly) {
  std::vector<SrmSlotDiagnostics> slots(60);
  slots[0] = {true, 0, 0, 0};
  slots[3] = {true, 124, 2, 0};
  slots[55] = {true, 1, 1, 1};  // there is no slot 55
  DiagnosticInput in;
  // The two figures add up to 1.6, which rounds to the expected 2. Rounded one by one they would
  // give 1 and 0.
  in.bus_b_error_x10[0] = 1.2;
  in.bus_b_error_x10[1] = 0.4;
  in.slots = slots;
  DiagnosticData message;
  build_diagnostic_data(in, message);
  EXPECT_FALSE(message.has_can_bus_a_comm_error_pct_x10());
  EXPECT_EQ(message.can_bus_b_comm_error_pct_x10(), 2u);
  ASSERT_EQ(message.srm_size(), 2);
  // The index is written even when it is 0, because slot 0 could not be identified otherwise. The
  // zero supply voltage of the same module is left out.
  EXPECT_TRUE(message.srm(0).has_srm_index());
  EXPECT_EQ(message.srm(0).srm_index(), 0u);
  EXPECT_FALSE(message.srm(0).has_srm_supply_voltage_x10());
  EXPECT_EQ(message.srm(1).srm_index(), 3u);
  EXPECT_EQ(message.srm(1).srm_supply_voltage_x10(), 124u);
  EXPECT_FALSE(message.srm(1).has_row_can_bus_error_percent());
}

TEST(ProcessedSeedDataMessageTest, NoCountedRowAndUnstableFigure) {
  ProcessedSeedInput none;
  // Alarm level 0 is set explicitly because it maps to the unused state, which is written. The
  // second input below keeps its default levels and gets no spacing state.
  none.singulation_alarm_level = 0;
  none.spacing_alarm_level = 0;
  ProcessedSeedData message;
  build_processed_seed_data(none, message);
  // With no row counted, both percentages read as 1000 tenths, that is 100.0 percent, and not as
  // 0, which would look like a total failure.
  EXPECT_EQ(message.singulation_pct_x10(), 1000u);
  EXPECT_EQ(message.good_spacing_pct_x10(), 1000u);
  EXPECT_TRUE(message.has_singulation_state());
  EXPECT_EQ(message.singulation_state(), STATE_UNUSED);
  EXPECT_EQ(message.spacing_state(), STATE_UNUSED);
  EXPECT_FALSE(message.has_monotonic_time_usec());  // applicable and stable
  EXPECT_FALSE(message.has_singulation_low_row());

  ProcessedSeedInput unstable;
  unstable.time_usec = 88;
  unstable.unstable = true;
  // Percentages are rounded to tenths: 97.25 gives 972.5 and then 973, and 1.04 gives 10. The
  // doubles figure of 0.04 rounds to 0 and is therefore not written at all.
  unstable.singulation_pct = 97.25;
  unstable.skips_pct = 1.04;
  unstable.doubles_pct = 0.04;
  unstable.singulation_low_row = 3;
  // A low row of 0 leaves its field unset, while the 3 above is written.
  unstable.good_spacing_low_row = 0;
  ProcessedSeedData flagged;
  build_processed_seed_data(unstable, flagged);
  // The time accompanies a flagged figure. In the first message, with neither flag set, it was
  // left out.
  EXPECT_EQ(flagged.monotonic_time_usec(), 88u);
  EXPECT_TRUE(flagged.singulation_unstable());
  EXPECT_FALSE(flagged.has_singulation_not_applicable());
  EXPECT_EQ(flagged.singulation_pct_x10(), 973u);
  EXPECT_EQ(flagged.skips_pct_x10(), 10u);
  EXPECT_FALSE(flagged.has_doubles_pct_x10());
  EXPECT_EQ(flagged.singulation_low_row(), 3u);
  EXPECT_FALSE(flagged.has_good_spacing_low_row());
  EXPECT_FALSE(flagged.has_spacing_state());

  // When both conditions hold, not applicable takes precedence and the unstable flag is dropped,
  // so a reader never sees the two together.
  unstable.not_applicable = true;
  ProcessedSeedData both;
  build_processed_seed_data(unstable, both);
  EXPECT_TRUE(both.singulation_not_applicable());
  EXPECT_FALSE(both.has_singulation_unstable());
}

TEST(ProcessedRowUnitMessageTest, VacuumRowsStatesAndRoundedForces) {
  // Rows 0 and 2 keep their defaults and report no vacuum. Row 1 is the only one that both has a
  // reading and lies within the row count.
  std::vector<RowVacuum> rows(4);
  rows[1] = {true, 12.34};
  rows[3] = {true, 0.0};
  ProcessedRowUnitInput in;
  in.time_usec = 5;
  in.num_rows = 3;  // row 3 lies past the row count
  in.rows = rows;
  // Levels 4 and 7 become alert and failure. The ride quality level is left at its default, so no
  // state is written for it.
  in.vacuum_state = 4;
  in.ground_contact_state = 7;
  in.vacuum_average = 12.34;
  in.ride_quality_average = 96.5;
  // Forces are rounded to whole numbers with halves going away from zero: -2.5 gives -3 and 2.5
  // gives 3. The minimum of 0.4 becomes 0 but is still written, since 0 is a real force here.
  in.down_force_margin = -2.5;
  in.down_force_min = 0.4;
  in.net_applied_force = 2.5;
  ProcessedRowUnitData message;
  build_processed_row_unit_data(in, message);
  EXPECT_EQ(message.monotonic_time_usec(), 5u);
  ASSERT_EQ(message.row_size(), 1);
  EXPECT_EQ(message.row(0).planter_row(), 1);
  EXPECT_EQ(message.row(0).vacuum_x10(), 123);
  EXPECT_EQ(message.vacuum_state(), STATE_ALERT);
  EXPECT_FALSE(message.has_ride_quality_state());
  EXPECT_EQ(message.ground_contact_state(), STATE_FAILURE);
  EXPECT_EQ(message.vacuum_x10(), 123);
  EXPECT_EQ(message.ride_quality_pct(), 97u);
  // State and figure are independent: ground contact has a state in this message but no average.
  EXPECT_FALSE(message.has_ground_contact_pct_x10());
  EXPECT_EQ(message.down_force_margin(), -3);
  EXPECT_TRUE(message.has_down_force_min());
  EXPECT_EQ(message.down_force_min(), 0);
  EXPECT_EQ(message.net_applied_force(), 3);
  EXPECT_FALSE(message.has_down_force_control_system_enabled());

  ProcessedRowUnitInput quiet;
  quiet.vacuum_state = 0;
  ProcessedRowUnitData none;
  build_processed_row_unit_data(quiet, none);
  // Without an average the vacuum reads as -1, which keeps it apart from a measured 0. A force
  // that was not supplied is simply unset.
  EXPECT_EQ(none.vacuum_x10(), -1);
  EXPECT_FALSE(none.has_down_force_margin());
  EXPECT_EQ(none.vacuum_state(), STATE_UNUSED);
}

TEST(NimbrelDataMessageTest, RecordAndControlFields) {
  NimbrelModuleRecord record;
  record.time_usec = 9;
  record.compressor_status = 0x03;
  // Pressures below or equal to zero are not sent. The tank's -5 and the down pressure's 0 both
  // leave their fields unset, and only the lift pressure is written.
  record.tank_pressure_x10 = -5;
  record.down_pressure_x10 = 0;
  record.lift_pressure_x10 = 300;
  // The down force duty cycle is the sum of the increase and vent duties, 100 + 20 = 120. The lift
  // duties stay at their defaults, so that field is left out.
  record.down_increase_duty_x10 = 100;
  record.down_vent_duty_x10 = 20;
  record.force_target = -40;
  record.parameters = {1, 0, 9};
  NimbrelControlState control;
  control.present = true;
  // Hours are rounded to tenths and a zero result is dropped: 0.04 gives 0.4 and then nothing,
  // 0.05 gives 0.5 and then 1, and 12.34 gives 123.
  control.hours = {0.04, 0.05, 12.34, 0.0};
  control.net_applied_force = -2.5;
  NimbrelData message;
  build_nimbrel_data(record, control, message);
  EXPECT_EQ(message.monotonic_time_usec(), 9u);
  EXPECT_TRUE(message.control_present());
  EXPECT_FALSE(message.has_control_active());
  EXPECT_TRUE(message.compressor_running());
  EXPECT_FALSE(message.has_tank_pressure_x10());
  EXPECT_FALSE(message.has_down_pressure_x10());
  EXPECT_EQ(message.lift_pressure_x10(), 300u);
  EXPECT_EQ(message.down_force_duty_cycle_x10(), 120u);
  EXPECT_FALSE(message.has_lift_force_duty_cycle_x10());
  EXPECT_EQ(message.force_target(), -40);
  EXPECT_FALSE(message.has_parameter2());
  EXPECT_EQ(message.parameter3(), 9u);
  EXPECT_FALSE(message.has_planting_hours_x10());
  EXPECT_EQ(message.auto_control_hours_x10(), 1u);
  EXPECT_EQ(message.stable_tank_hours_x10(), 123u);
  EXPECT_FALSE(message.has_stable_control_hours_x10());
  EXPECT_EQ(message.net_applied_force(), -3);
  // These fields are looked up by number, so they have to stay declared in the schema:
  // FindFieldByNumber returns null for an unknown number, and HasField needs a real descriptor.
  for (int deprecated : {3, 5, 7, 25}) {
    EXPECT_FALSE(message.GetReflection()->HasField(message, message.GetDescriptor()->FindFieldByNumber(deprecated)))
        << deprecated;
  }

  // The net force is written even when it rounds to 0, unlike the pressures and hours above, so a
  // reader can tell a small force from none.
  control.net_applied_force = 0.4;
  control.active = true;
  NimbrelData small;
  build_nimbrel_data(record, control, small);
  EXPECT_TRUE(small.has_net_applied_force());
  EXPECT_EQ(small.net_applied_force(), 0);
  EXPECT_EQ(small.control_active(), 1u);
}
