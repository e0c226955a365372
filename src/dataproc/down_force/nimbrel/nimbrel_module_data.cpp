/*
 * Decodes the module's data packet into a reading, copies that reading into the control block and
 * builds the NimbrelData message from both. The reading keeps the integers as sent, mostly tenths;
 * the block gets most of them divided by ten, while the message carries the tenths on. The message
 * takes the compressor flag and the net force from the block, so the copy must run before the
 * build for both to describe the same packet.
 */
#include "dataproc/down_force/nimbrel/nimbrel_module_data.h"

#include <cmath>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_conversion.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_nimbrel_packets.h"

namespace {

using ThreadComm::dc_body_field;

// Byte offsets into the packet; the width and sign of each field are chosen where it is read.
// Bytes 48, 49 and 76 are not read.
constexpr std::size_t kStatusByte = 16;
constexpr std::size_t kValue17 = 17;
constexpr std::size_t kModuleVoltage = 18;
constexpr std::size_t kCompressorVoltage = 19;
constexpr std::size_t kTankPressure = 20;
constexpr std::size_t kDownPressure = 22;
constexpr std::size_t kLiftPressure = 24;
constexpr std::size_t kCompressorTemperature = 26;
constexpr std::size_t kSolenoids = 28;
constexpr std::size_t kInflateRate = 29;
constexpr std::size_t kDownIncreaseRate = 30;
constexpr std::size_t kDownVentRate = 32;
constexpr std::size_t kLiftIncreaseRate = 34;
constexpr std::size_t kLiftVentRate = 36;
constexpr std::size_t kCompressorDuty = 38;
constexpr std::size_t kDownIncreaseDuty = 40;
constexpr std::size_t kDownVentDuty = 42;
constexpr std::size_t kLiftIncreaseDuty = 44;
constexpr std::size_t kLiftVentDuty = 46;
constexpr std::size_t kTankFillRate = 50;
constexpr std::size_t kTankUsageRate = 52;
constexpr std::size_t kTankLeakRate = 54;
constexpr std::size_t kValue56 = 56;
constexpr std::size_t kValue58 = 58;
constexpr std::size_t kForceTarget = 60;
constexpr std::size_t kDownPressureTarget = 62;
constexpr std::size_t kLiftPressureTarget = 63;
constexpr std::size_t kStatusBytes = 64;
constexpr std::size_t kErrorBits = 67;
constexpr std::size_t kCheckValues = 77;
constexpr std::size_t kCheckBytes = 83;
// The check bytes have the highest offset and end at byte 85, so this one test covers the fields
// before them.
static_assert(kCheckBytes + 2 <= sizeof(ThreadComm::DcKvDataPacket), "every field lies inside the packet");

float tenths(double value) { return static_cast<float>(value / 10.0); }

// Valve flag: the solenoid pair at `shift` reads 01.
uint8_t valve(uint8_t solenoids, int shift) { return ((solenoids >> shift) & 0x03) == 0x01 ? 1 : 0; }

}  // namespace

// Does no scaling and no range checks; each value is taken as the packet holds it.
NimbrelModuleReading read_nimbrel_module_data(const ThreadComm::DcBodyHeader& packet) {
  NimbrelModuleReading r;
  r.module_time_us = static_cast<uint64_t>(packet.time);
  r.status = dc_body_field<uint8_t>(packet, kStatusByte);
  r.value_17 = dc_body_field<uint8_t>(packet, kValue17);
  r.module_voltage = dc_body_field<uint8_t>(packet, kModuleVoltage);
  r.compressor_voltage = dc_body_field<uint8_t>(packet, kCompressorVoltage);
  // Pressures are read signed, so they can lie below zero: the 16-bit value 0xFFF6 is -10, which
  // means -1.0. Reading them unsigned would give 6552.6 instead.
  r.tank_pressure = dc_body_field<int16_t>(packet, kTankPressure);
  r.down_pressure = dc_body_field<int16_t>(packet, kDownPressure);
  r.lift_pressure = dc_body_field<int16_t>(packet, kLiftPressure);
  r.compressor_temperature = dc_body_field<uint16_t>(packet, kCompressorTemperature);
  r.solenoids = dc_body_field<uint8_t>(packet, kSolenoids);
  r.rates.compressor_inflate_rate = dc_body_field<uint8_t>(packet, kInflateRate);
  r.rates.down_force_inc_rate = dc_body_field<uint16_t>(packet, kDownIncreaseRate);
  r.rates.down_force_vent_rate = dc_body_field<uint16_t>(packet, kDownVentRate);
  r.rates.lift_force_inc_rate = dc_body_field<uint16_t>(packet, kLiftIncreaseRate);
  r.rates.lift_force_vent_rate = dc_body_field<uint16_t>(packet, kLiftVentRate);
  r.compressor_duty = dc_body_field<uint16_t>(packet, kCompressorDuty);
  r.down_increase_duty = dc_body_field<uint16_t>(packet, kDownIncreaseDuty);
  r.down_vent_duty = dc_body_field<uint16_t>(packet, kDownVentDuty);
  r.lift_increase_duty = dc_body_field<uint16_t>(packet, kLiftIncreaseDuty);
  r.lift_vent_duty = dc_body_field<uint16_t>(packet, kLiftVentDuty);
  r.tank_fill_rate = dc_body_field<uint16_t>(packet, kTankFillRate);
  r.tank_usage_rate = dc_body_field<uint16_t>(packet, kTankUsageRate);
  // The leak rate is signed, unlike the fill and usage rates above it.
  r.tank_leak_rate = dc_body_field<int16_t>(packet, kTankLeakRate);
  r.value_56 = dc_body_field<int16_t>(packet, kValue56);
  r.value_58 = dc_body_field<int16_t>(packet, kValue58);
  r.force_target = dc_body_field<int16_t>(packet, kForceTarget);
  r.down_pressure_target = dc_body_field<uint8_t>(packet, kDownPressureTarget);
  r.lift_pressure_target = dc_body_field<uint8_t>(packet, kLiftPressureTarget);
  for (std::size_t i = 0; i < r.status_bytes.size(); ++i) {
    r.status_bytes[i] = dc_body_field<uint8_t>(packet, kStatusBytes + i);
  }
  for (std::size_t i = 0; i < std::size(r.error_bits); ++i) {
    r.error_bits[i] = dc_body_field<uint8_t>(packet, kErrorBits + i);
  }
  for (std::size_t i = 0; i < r.check_values.size(); ++i) {
    // Two bytes per value, so the three lie at 77, 79 and 81.
    r.check_values[i] = dc_body_field<uint16_t>(packet, kCheckValues + 2 * i);
  }
  for (std::size_t i = 0; i < r.check_bytes.size(); ++i) {
    r.check_bytes[i] = dc_body_field<uint8_t>(packet, kCheckBytes + i);
  }
  return r;
}

// Rates, error bits, check values and check bytes stay in the reading and are not copied here.
void copy_nimbrel_module_data(const NimbrelModuleReading& r, const veltrin::config::PlanterConfig& config,
                              DownForceControlState& block) {
  // Only bit 0 is taken; the other status bits do not affect the flag.
  block.compressor_running = (r.status & 0x01) != 0 ? 1 : 0;
  block.module_value_17 = tenths(r.value_17);
  block.module_voltage = tenths(r.module_voltage);
  block.compressor_voltage = tenths(r.compressor_voltage);
  block.tank_pressure = tenths(r.tank_pressure);
  block.down_pressure = tenths(r.down_pressure);
  block.lift_pressure = tenths(r.lift_pressure);
  block.compressor_temperature = tenths(r.compressor_temperature);
  block.solenoid_states = r.solenoids;
  // The four pairs are taken from the top of the byte down. 0x41 is 01 00 00 01 and sets valve_a
  // and valve_d.
  block.valve_a = valve(r.solenoids, 6);
  block.valve_b = valve(r.solenoids, 4);
  block.valve_c = valve(r.solenoids, 2);
  block.valve_d = valve(r.solenoids, 0);
  block.compressor_duty_cycle = tenths(r.compressor_duty);
  block.down_increase_duty_cycle = tenths(r.down_increase_duty);
  block.down_vent_duty_cycle = tenths(r.down_vent_duty);
  // The sum stays in tenths although the two duties above are divided: 250 and 300 are stored as
  // 25.0 and 30.0 with a sum of 550. The addition is done in int, so it cannot wrap at 16 bits.
  block.down_duty_cycle_sum = r.down_increase_duty + r.down_vent_duty;
  block.lift_increase_duty_cycle = tenths(r.lift_increase_duty);
  block.lift_vent_duty_cycle = tenths(r.lift_vent_duty);
  block.lift_duty_cycle_sum = r.lift_increase_duty + r.lift_vent_duty;
  block.tank_fill_rate = tenths(r.tank_fill_rate);
  block.tank_usage_rate = tenths(r.tank_usage_rate);
  block.tank_leak_rate = tenths(r.tank_leak_rate);
  block.module_value_56 = tenths(r.value_56);
  block.module_value_58 = tenths(r.value_58);
  // The three targets are copied as they are, without the division by ten.
  block.force_target = r.force_target;
  block.down_pressure_target = r.down_pressure_target;
  block.lift_pressure_target = r.lift_pressure_target;
  // Works on the block's pressures, already divided by ten, so it must follow their assignment
  // above. The last argument is false for the down side and true for the lift side.
  block.down_force = veltrin::config::down_force_pressure_to_force(config, block.down_pressure, false);
  block.lift_force = veltrin::config::down_force_pressure_to_force(config, block.lift_pressure, true);
  // Positive when the down force outweighs the lift force, negative the other way round.
  block.net_applied_force = block.down_force - block.lift_force;
  block.status_bytes = r.status_bytes;
}

// Apart from the time and the presence flag, fields are set only when they have something to
// report. The message is not cleared here, so it must come in empty; otherwise a field skipped for
// a zero would keep its earlier value.
void build_nimbrel_data(const NimbrelModuleReading& r, const DownForceControlState& block,
                        const NimbrelDataFlags& flags, veltrin::protobuf::NimbrelData& out) {
  out.set_monotonic_time_usec(r.module_time_us);
  out.set_control_present(flags.present);
  // Control counts as active only when the block is both enabled and active.
  if (block.enabled != 0 && block.active != 0) out.set_control_active(1);
  if (block.compressor_running != 0) out.set_compressor_running(true);
  if (r.down_pressure_target != 0) out.set_down_pressure_target(r.down_pressure_target);
  if (r.lift_pressure_target != 0) out.set_lift_pressure_target(r.lift_pressure_target);
  // The message fields are unsigned. Without the test, a pressure of -10 would turn into
  // 4294967286.
  if (r.tank_pressure > 0) out.set_tank_pressure_x10(static_cast<uint32_t>(r.tank_pressure));
  if (r.down_pressure > 0) out.set_down_pressure_x10(static_cast<uint32_t>(r.down_pressure));
  if (r.lift_pressure > 0) out.set_lift_pressure_x10(static_cast<uint32_t>(r.lift_pressure));
  if (r.compressor_duty != 0) out.set_compressor_duty_cycle_x10(r.compressor_duty);
  // Two 16-bit duties add up to at most 131070, which fits.
  if (const uint32_t down = r.down_increase_duty + r.down_vent_duty; down != 0) out.set_down_force_duty_cycle_x10(down);
  if (const uint32_t lift = r.lift_increase_duty + r.lift_vent_duty; lift != 0) out.set_lift_force_duty_cycle_x10(lift);
  if (r.module_voltage != 0) out.set_voltage_x10(r.module_voltage);
  if (r.compressor_voltage != 0) out.set_compressor_voltage_x10(r.compressor_voltage);
  if (r.compressor_temperature != 0) out.set_compressor_temperature_x10(r.compressor_temperature);
  if (r.solenoids != 0) out.set_solenoid_states(r.solenoids);
  // Negative targets are sent as well; only zero is left out.
  if (r.force_target != 0) out.set_force_target(r.force_target);
  // The first status byte is not part of the message.
  if (r.status_bytes[1] != 0) out.set_parameter2(r.status_bytes[1]);
  if (r.status_bytes[2] != 0) out.set_parameter3(r.status_bytes[2]);
  // Rounds to tenths of an hour: 12.34 gives 123. A value such as 0.04 gives 0 and is left out, as
  // are negative ones, by the tests for at least 1 below.
  const auto hours = [](float value) { return static_cast<int64_t>(std::lround(value * 10.0)); };
  if (const int64_t h = hours(flags.planting_hours); h >= 1) out.set_planting_hours_x10(static_cast<uint32_t>(h));
  if (const int64_t h = hours(flags.auto_control_hours); h >= 1) out.set_auto_control_hours_x10(static_cast<uint32_t>(h));
  if (const int64_t h = hours(flags.stable_tank_hours); h >= 1) out.set_stable_tank_hours_x10(static_cast<uint32_t>(h));
  if (const int64_t h = hours(flags.stable_control_hours); h >= 1) {
    out.set_stable_control_hours_x10(static_cast<uint32_t>(h));
  }
  // Rounded to whole units before the test, so 0.4 is left out and -0.6 is sent as -1.
  const long net = std::lround(block.net_applied_force);
  if (net != 0) out.set_net_applied_force(static_cast<int32_t>(net));
}
