// The down-force module's configuration block.
#include "comm/drivers/nbm_config_block.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "comm/periph/command_table.h"
#include "comm/record_writer.h"
#include "debuglog/debug_log.h"
#include "util/crc16.h"
#include "util/rounding.h"

namespace Comm {
namespace {

using DownForce = veltrin::config::PlanterConfig_DownForce;
using ControlFactors = veltrin::config::PlanterConfig_Nimbrel_ControlFactors;

constexpr std::size_t kLnmFlagsByte = 40;

// Floats are cut toward zero and held to the field's range.
uint8_t cut_to_u8(double value) { return static_cast<uint8_t>(std::clamp(cut_to_i32(value), 0, 255)); }
uint16_t cut_to_u16(double value) { return static_cast<uint16_t>(std::clamp(cut_to_i32(value), 0, 65535)); }
uint8_t cut_to_s8(double value) {
  return static_cast<uint8_t>(static_cast<int8_t>(std::clamp(cut_to_i32(value), -128, 127)));
}

void set_bit(NbmConfigBlock& block, std::size_t byte, int bit, bool on) {
  const auto mask = static_cast<uint8_t>(1u << bit);
  block[byte] = static_cast<uint8_t>(on ? block[byte] | mask : block[byte] & ~mask);
}

// A byte, a 16-bit value, or one bit of a byte (bit >= 0).
struct NbmConfigField {
  const char* label;
  std::size_t offset;
  std::size_t width;
  int bit = -1;
};

constexpr std::array<NbmConfigField, 35> kNbmConfigFields = {{
    {"command", 0, 1},
    {"control_mode", 1, 1},
    {"down_force_min", 2, 2},
    {"margin_10", 4, 2},
    {"ground_contact", 6, 1},
    {"margin_setting", 7, 1},
    {"ground_contact_target", 8, 1},
    {"tk_1a_volt", 9, 1},
    {"tk_1b_volt", 10, 1},
    {"condition", 11, 1},
    {"compressor_type", 12, 1},
    {"compressor_max_duty_cycle", 13, 1},
    {"airbag_type", 14, 1},
    {"airbags_per_row", 15, 1},
    {"tank_pressure_target", 16, 1},
    {"kv_pressure_target", 17, 1},
    {"lift_pressure_target", 18, 1},
    {"integral_factor_down", 19, 1},
    {"integral_factor_lift", 20, 1},
    {"ground_contact_factor", 21, 1},
    {"tank_pressure_sensor_gain", 22, 2},
    {"tank_pressure_ref_valve", 24, 2},
    {"down_pressure_sensor_gain", 26, 2},
    {"down_pressure_ref_valve", 28, 2},
    {"lift_pressure_sensor_gain", 30, 2},
    {"lift_pressure_ref_value", 32, 2},
    {"effective_target_factor", 34, 1},
    {"health_check_request", 35, 1},
    {"event_code_reset", 36, 1},
    {"airbag_row_count", 37, 1},
    {"minimum_applied_force", 38, 1},
    {"maximum_applied_force", 39, 1},
    {"LNM planter lifted", 40, 1, 0},
    {"LNM lift present", 40, 1, 1},
    {"planter make", 41, 1},
}};

}  // namespace

uint8_t nbm_control_mode_code(int control_mode, int control_gain) {
  switch (control_mode) {
    case DownForce::CONTROL_MODE_LIGHT: return 0;
    case DownForce::CONTROL_MODE_STANDARD: return 1;
    case DownForce::CONTROL_MODE_HEAVY: return 2;
    case DownForce::CONTROL_MODE_MANUAL: return 4;
    case DownForce::CONTROL_MODE_CUSTOM:
      switch (control_gain) {
        case DownForce::CONTROL_GAIN_STABLE: return 5;
        case DownForce::CONTROL_GAIN_MODERATE: return 6;
        case DownForce::CONTROL_GAIN_AGGRESSIVE: return 7;
        default: return 3;
      }
    default: return 1;
  }
}

void nbm_fill_planter_config(NbmConfigBlock& block, const veltrin::config::PlanterConfig& config) {
  const auto& down_force = config.down_force();
  const auto& nimbrel = config.nimbrel();
  const int gain = down_force.control_gain();
  const bool has_factors = gain >= 0 && gain < nimbrel.control_factors_size();
  const ControlFactors& factors = has_factors ? nimbrel.control_factors(gain) : ControlFactors::default_instance();
  RecordWriter out(block);
  out.u8(0, KV_CMD_SEND_KV_DATA);  // the block's own command byte
  out.u8(kNbmControlModeByte, nbm_control_mode_code(down_force.control_mode(), gain));
  out.u8(7, cut_to_u8(std::max(0.0F, down_force.margin_target())));
  out.u8(8, static_cast<uint8_t>(down_force.ground_contact_target()));
  set_bit(block, kNbmConditionByte, 7, nimbrel.disable_events());
  out.u8(12, static_cast<uint8_t>(nimbrel.compressor_type()));
  out.u8(13, cut_to_u8(nimbrel.compressor_max_duty_cycle()));
  out.u8(14, static_cast<uint8_t>(nimbrel.air_spring_type()));
  out.u8(15, static_cast<uint8_t>(nimbrel.down_airbag_count()));
  out.u8(16, cut_to_u8(nimbrel.tank_pressure_target()));
  out.u8(17, cut_to_u8(down_force.down_pressure_target()));
  out.u8(18, cut_to_u8(down_force.lift_pressure_target()));
  out.u8(19, has_factors ? static_cast<uint8_t>(factors.integral_down()) : 0);
  out.u8(20, has_factors ? static_cast<uint8_t>(factors.integral_lift()) : 0);
  out.u8(21, has_factors ? static_cast<uint8_t>(factors.ground_contact()) : 0);
  out.u16(22, cut_to_u16(nimbrel.tank_pressure_sensor_gain()));
  out.u16(24, static_cast<uint16_t>(nimbrel.tank_pressure_zero_offset()));
  out.u16(26, cut_to_u16(nimbrel.down_pressure_sensor_gain()));
  out.u16(28, static_cast<uint16_t>(nimbrel.down_pressure_zero_offset()));
  out.u16(30, cut_to_u16(nimbrel.lift_pressure_sensor_gain()));
  out.u16(32, static_cast<uint16_t>(nimbrel.lift_pressure_zero_offset()));
  out.u8(34, has_factors ? static_cast<uint8_t>(factors.proportional()) : 0);
  out.u8(38, cut_to_s8((static_cast<double>(nimbrel.control_min_force()) - 5.0) / 10.0));
  out.u8(39, cut_to_u8((static_cast<double>(nimbrel.control_max_force()) + 5.0) / 10.0));
  out.u8(41, static_cast<uint8_t>(config.planter().make()));
}

void nbm_fill_control_data(NbmConfigBlock& block, const NbmCommandWords& words) {
  set_bit(block, kNbmConditionByte, 4, words[0] == 1);
  set_bit(block, kNbmConditionByte, 2, words[1] == 1);
  block[37] = static_cast<uint8_t>(words[2]);
  block[35] = static_cast<uint8_t>(words[3]);
  block[36] = static_cast<uint8_t>(words[4]);
}

void nbm_fill_status_data(NbmConfigBlock& block, const NbmCommandWords& words) {
  set_bit(block, kNbmConditionByte, 0, words[1] == 1);
  set_bit(block, kNbmConditionByte, 1, words[0] == 1);
  set_bit(block, kNbmConditionByte, 3, words[2] == 1);
  set_bit(block, kLnmFlagsByte, 0, (words[3] & 1) != 0);
  set_bit(block, kLnmFlagsByte, 1, (words[4] & 1) != 0);
}

void nbm_fill_down_force_data(NbmConfigBlock& block, const NbmCommandWords& words) {
  RecordWriter out(block);
  out.u16(2, static_cast<uint16_t>(words[3]));
  out.u16(4, static_cast<uint16_t>(words[0]));
  out.u8(6, static_cast<uint8_t>(words[2]));
  set_bit(block, kNbmConditionByte, 5, words[5] == 1);
  set_bit(block, kNbmConditionByte, 6, words[4] == 1);
}

void nbm_fill_voltage_data(NbmConfigBlock& block, const NbmCommandWords& words) {
  block[9] = static_cast<uint8_t>(words[0]);
  block[10] = static_cast<uint8_t>(words[1]);
}

std::array<uint8_t, kNbmConfigRequestSize> nbm_config_request(const NbmConfigBlock& block) {
  std::array<uint8_t, kNbmConfigRequestSize> request{};
  std::copy(block.begin(), block.end(), request.begin());
  RecordWriter(request).u16(kNbmConfigBlockSize, crc16_ccitt(block));
  return request;
}

void log_nbm_config_block(const NbmConfigBlock& block, int64_t log_time) {
  for (const NbmConfigField& field : kNbmConfigFields) {
    int value = field.width == 2 ? block[field.offset] | (block[field.offset + 1] << 8) : block[field.offset];
    if (field.bit >= 0) value = (value >> field.bit) & 1;
    debug_printf(DLOG_TS "NBM: %s = %i\n", log_time, field.label, value);
  }
}

}  // namespace Comm
