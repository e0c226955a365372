/*
 * Copies one module record and its control state into the message, writing most fields just when
 * they hold something to report. Nothing is cleared, so a message that already has values keeps
 * them wherever a field is skipped.
 */
#include "dataproc/messages/nimbrel_data_message.h"

#include "FieldMapData.pb.h"
#include "util/rounding.h"

using veltrin::protobuf::NimbrelData;

namespace {

// Hours to whole tenths: 12.34 h becomes 123.4 and is stored as 123.
uint32_t hours_x10(double hours) { return round_to_u32(hours * 10.0); }

}  // namespace

void build_nimbrel_data(const NimbrelModuleRecord& record, const NimbrelControlState& control, NimbrelData& out) {
  out.set_monotonic_time_usec(record.time_usec);
  if (control.present) out.set_control_present(true);
  if (control.active) out.set_control_active(1);
  // Bit 0 alone decides; other status bits are ignored.
  if ((record.compressor_status & 0x01) != 0) out.set_compressor_running(true);
  if (record.down_pressure_target != 0) out.set_down_pressure_target(record.down_pressure_target);
  if (record.lift_pressure_target != 0) out.set_lift_pressure_target(record.lift_pressure_target);
  // The pressures must be above zero, as a negative one would become a huge number in the unsigned
  // cast.
  if (record.tank_pressure_x10 > 0) out.set_tank_pressure_x10(static_cast<uint32_t>(record.tank_pressure_x10));
  if (record.down_pressure_x10 > 0) out.set_down_pressure_x10(static_cast<uint32_t>(record.down_pressure_x10));
  if (record.lift_pressure_x10 > 0) out.set_lift_pressure_x10(static_cast<uint32_t>(record.lift_pressure_x10));
  if (record.compressor_duty_x10 != 0) out.set_compressor_duty_cycle_x10(record.compressor_duty_x10);
  // Increase and vent duty are reported as one sum, added in 32 bits: 300 and 25 give 325.
  const uint32_t down_duty = uint32_t{record.down_increase_duty_x10} + record.down_vent_duty_x10;
  const uint32_t lift_duty = uint32_t{record.lift_increase_duty_x10} + record.lift_vent_duty_x10;
  if (down_duty > 0) out.set_down_force_duty_cycle_x10(down_duty);
  if (lift_duty > 0) out.set_lift_force_duty_cycle_x10(lift_duty);
  if (record.controller_12v_x10 != 0) out.set_voltage_x10(record.controller_12v_x10);
  if (record.compressor_voltage_x10 != 0) out.set_compressor_voltage_x10(record.compressor_voltage_x10);
  if (record.compressor_temperature_x10 != 0) out.set_compressor_temperature_x10(record.compressor_temperature_x10);
  // The test is made in tenths, so hours too small to show are left out: 0.04 h is 0.4 tenths and
  // is skipped.
  if (control.hours[0] * 10.0 >= 0.5) out.set_planting_hours_x10(hours_x10(control.hours[0]));
  if (control.hours[1] * 10.0 >= 0.5) out.set_auto_control_hours_x10(hours_x10(control.hours[1]));
  if (control.hours[2] * 10.0 >= 0.5) out.set_stable_tank_hours_x10(hours_x10(control.hours[2]));
  if (control.hours[3] * 10.0 >= 0.5) out.set_stable_control_hours_x10(hours_x10(control.hours[3]));
  if (record.solenoid_states != 0) out.set_solenoid_states(record.solenoid_states);
  if (record.force_target != 0) out.set_force_target(record.force_target);
  // The array counts from 0 and the message fields from 1, so index 1 feeds parameter2.
  if (record.parameters[1] != 0) out.set_parameter2(record.parameters[1]);
  if (record.parameters[2] != 0) out.set_parameter3(record.parameters[2]);
  // This force may be negative, hence the test for non-zero and the signed rounding.
  if (control.net_applied_force != 0.0) out.set_net_applied_force(round_half_away_i32(control.net_applied_force));
}
