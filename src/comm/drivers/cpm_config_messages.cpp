#include "comm/drivers/cpm_config_messages.h"

#include <algorithm>
#include <initializer_list>

#include "PlanterConfig.pb.h"
#include "packets/comm_in_cpm_packets.h"
#include "util/rounding.h"

namespace Comm {
namespace {

using veltrin::config::PlanterConfig_PlanterControl;
using veltrin::config::PlanterConfig_WeightManagement;

// The arithmetic is done in float, the type of the configuration fields.

// nearest(value) limited to 0..max.
uint32_t nearest_limited(float value, uint32_t max) { return std::min(round_to_u32(value), max); }

uint8_t nearest_byte(float value) { return static_cast<uint8_t>(nearest_limited(value, 0xFF)); }

uint8_t nearest_nibble(float value) { return static_cast<uint8_t>(nearest_limited(value, 0x0F)); }

// The low byte or word of trunc(value): wraps like the module expects.
uint8_t wrapped_byte(float value) { return static_cast<uint8_t>(cut_to_i64(value)); }

uint16_t wrapped_word(float value) { return static_cast<uint16_t>(cut_to_i64(value)); }

template <std::size_t N>
void put_word(std::array<uint8_t, N>& bytes, std::size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

template <std::size_t N>
void put_words(std::array<uint8_t, N>& bytes, std::initializer_list<uint16_t> words) {
  std::size_t at = 0;
  for (const uint16_t word : words) {
    put_word(bytes, at, word);
    at += 2;
  }
}

uint8_t bit(bool on, int position) { return static_cast<uint8_t>((on ? 1u : 0u) << position); }

// Set-up modes 0 to 3 as the module numbers them; 0 for any other.
uint8_t kalvorn_mode_code(uint16_t mode) {
  switch (mode) {
    case 0:
      return 2;
    case 1:
      return 3;
    case 2:
      return 4;
    case 3:
      return 1;
    default:
      return 0;
  }
}

// 0 for a negative value, else nearest(value / 5) limited to a byte.
uint8_t fifth_or_zero(float value) { return value < 0.0f ? 0 : nearest_byte(value / 5.0f); }

}  // namespace

std::array<uint8_t, 1> encode_cpm_speed_source(const veltrin::config::PlanterConfig_GPS& gps) {
  return {bit(gps.primary_speed_source() == veltrin::config::PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_WHEEL_SPEED, 0)};
}

std::array<uint8_t, 3> encode_cpm_planter_height(const veltrin::config::PlanterConfig_PlanterSensors_LiftSwitch& lift) {
  return {nearest_byte(lift.lifted_percentage() * 2.0f), nearest_byte(lift.planting_percentage() * 2.0f),
          nearest_byte(lift.lowered_percentage() * 2.0f)};
}

std::array<uint8_t, 8> encode_cpm_kalvorn_setup(const ThreadComm::CpmAdfSetup& setup) {
  std::array<uint8_t, 8> bytes{};
  bytes[0] = static_cast<uint8_t>(bit(setup.setup_flag != 0, 0) | kalvorn_mode_code(setup.mode) << 1 |
                                  bit(setup.g != 1, 4) | bit(setup.h == 1, 5) | bit(setup.i != 0, 6));
  put_word(bytes, 1, nearest_limited(setup.a + 1000.0f, 0xFFFF));
  bytes[3] = fifth_or_zero(setup.b);
  bytes[4] = fifth_or_zero(setup.c);
  bytes[5] = fifth_or_zero(setup.d);
  bytes[6] = nearest_byte((setup.e + 2500.0f) / 10.0f);
  bytes[7] = nearest_byte(setup.f / 10.0f);
  return bytes;
}

std::array<uint8_t, 8> encode_cpm_kv_config(const veltrin::config::PlanterConfig_Kalvorn& kalvorn) {
  const int64_t advantage = int64_t{round_to_u32(kalvorn.cylinder_mech_advantage() * 1000.0f)} - 150;
  return {nearest_byte(kalvorn.cylinder_rod_diameter() * 100.0f),
          nearest_byte(kalvorn.cylinder_head_diameter() * 100.0f),
          static_cast<uint8_t>(std::clamp<int64_t>(advantage, 0, 0xFF)),
          static_cast<uint8_t>(nearest_nibble(kalvorn.enable_time() * 5.0f) |
                               nearest_nibble(kalvorn.disable_time() * 5.0f) << 4),
          nearest_nibble(kalvorn.snapshot_delay_time() * 2.5f),
          nearest_byte(kalvorn.integrator_fast_limit() * 0.4f),
          nearest_byte(kalvorn.integrator_slow_gain() * 10.0f),
          nearest_byte(kalvorn.integrator_fast_gain() * 10.0f)};
}

std::array<uint8_t, 4> encode_cpm_wm_config_state(const PlanterConfig_WeightManagement& wm) {
  return {static_cast<uint8_t>(bit(wm.control_enabled(), 0) | bit(wm.auto_mode_enabled(), 1) |
                               (static_cast<uint32_t>(wm.hitch_mode()) & 3u) << 2),
          wrapped_byte((wm.max_force_off_planter() + 25.0f) / 50.0f),
          wrapped_byte((wm.center_free_weight() + 50.0f) / 100.0f), static_cast<uint8_t>(wm.wing_percent_target())};
}

std::array<uint8_t, 3> encode_cpm_wm_applied_force(const PlanterConfig_WeightManagement& wm) {
  return {wrapped_byte((wm.left_wing_cyl_manual_command() + 12000.0f + 50.0f) / 100.0f),
          wrapped_byte((wm.right_wing_cyl_manual_command() + 12000.0f + 50.0f) / 100.0f),
          wrapped_byte((wm.hitch_cyl_manual_command() + 6000.0f + 25.0f) / 50.0f)};
}

std::array<uint8_t, 8> encode_cpm_wm_cyl_config(const PlanterConfig_WeightManagement& wm) {
  std::array<uint8_t, 8> bytes{};
  put_words(bytes,
            {wrapped_word(wm.hitch_cyl_rod_diameter() * 1000.0f), wrapped_word(wm.hitch_cyl_head_diameter() * 1000.0f),
             wrapped_word(wm.wing_cyl_rod_diameter() * 1000.0f), wrapped_word(wm.wing_cyl_head_diameter() * 1000.0f)});
  return bytes;
}

std::array<uint8_t, 8> encode_cpm_wm_mech_config(const PlanterConfig_WeightManagement& wm) {
  std::array<uint8_t, 8> bytes{};
  put_words(bytes, {wrapped_word(wm.hitch_mech_adv() * 1000.0f), wrapped_word(wm.wing_mech_adv() * 1000.0f)});
  bytes[4] = wrapped_byte(wm.hitch_max_down_pressure() / 20.0f);
  bytes[5] = wrapped_byte(wm.hitch_max_lift_pressure() / 20.0f);
  bytes[6] = wrapped_byte(wm.wing_max_down_pressure() / 20.0f);
  bytes[7] = wrapped_byte(wm.wing_max_lift_pressure() / 20.0f);
  return bytes;
}

std::array<uint8_t, 8> encode_cpm_wm_load_pin_offsets(const PlanterConfig_WeightManagement& wm) {
  std::array<uint8_t, 8> bytes{};
  put_words(bytes, {wrapped_word(wm.left_wing_force_cal_offset() + 10000.0f),
                    wrapped_word(wm.right_wing_force_cal_offset() + 10000.0f),
                    wrapped_word(wm.right_center_force_cal_offset() + 10000.0f),
                    wrapped_word(wm.left_center_force_cal_offset() + 10000.0f)});
  return bytes;
}

std::array<uint8_t, 8> encode_cpm_wm_load_pin_gains(const PlanterConfig_WeightManagement& wm) {
  std::array<uint8_t, 8> bytes{};
  put_words(bytes, {wrapped_word(wm.left_wing_force_cal_gain() * 1000.0f),
                    wrapped_word(wm.right_wing_force_cal_gain() * 1000.0f),
                    wrapped_word(wm.right_center_force_cal_gain() * 1000.0f),
                    wrapped_word(wm.left_center_force_cal_gain() * 1000.0f)});
  return bytes;
}

std::array<uint8_t, 10> encode_cpm_vac_ccs_config(const PlanterConfig_PlanterControl& control) {
  std::array<uint8_t, 10> bytes{};
  bytes[0] = static_cast<uint8_t>(
      bit(control.vacuum_control_enabled(), 0) |
      bit(control.vacuum_control_mode() == PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_AUTO, 1) |
      bit(control.vacuum_control_target() == PlanterConfig_PlanterControl::VACUUM_CONTROL_TARGET_AVG, 2));
  bytes[1] = static_cast<uint8_t>(
      bit(control.pressure_control_enabled(), 0) |
      bit(control.pressure_control_mode() == PlanterConfig_PlanterControl::PRESSURE_CONTROL_MODE_AUTO, 1));
  put_word(bytes, 2, nearest_limited(control.vacuum1_control_manual_pct() * 10.0f, 0xFFFF));
  put_word(bytes, 4, nearest_limited(control.vacuum2_control_manual_pct() * 10.0f, 0xFFFF));
  put_word(bytes, 6, nearest_limited(control.pressure_control_manual_pct() * 10.0f, 0xFFFF));
  bytes[8] = nearest_byte(control.vacuum_control_auto_target() * 5.0f);
  bytes[9] = nearest_byte(control.pressure_control_auto_target() * 5.0f);
  return bytes;
}

std::array<uint8_t, 4> cpm_aux_config() { return {25, 0, 137, 0}; }

std::array<uint8_t, 1> encode_cpm_execute_command(uint8_t flags) { return {static_cast<uint8_t>((flags >> 1) & 1u)}; }

}  // namespace Comm
