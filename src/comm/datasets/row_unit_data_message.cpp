/*
 * Decodes the samples of one row-unit sequence into protobuf row elements and holds the
 * conversions from module bytes and configured calibration to pounds and millivolts. The builder
 * filters out rows with nothing to report, then fills each remaining element, with load figures
 * and flags depending on a monitor sample. The functions keep no state, so marking readings as
 * reported is left to the caller.
 */
#include "comm/datasets/row_unit_data_message.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "FieldMapData.pb.h"
#include "comm/datasets/stamped_record.h"

using veltrin::protobuf::RowUnitData_RowUnitDataDetails;

namespace {

uint32_t aux_millivolts(uint32_t type, uint16_t raw) {
  if (aux_value_is_raw(type)) return raw;
  // Scales a 12-bit reading to 0-5000 mV; adding 2048, half the divisor, rounds to nearest. Raw
  // 4095 gives 20477048 / 4096 = 4999. The largest 16-bit input still fits in 32 bits.
  return (uint32_t{raw} * 5000u + 2048u) / 4096u;
}

bool has_element(const RowUnitRowInput& row) {
  if (row.monitor.held || row.speed_byte != kNoSpeedByte) return true;
  return std::any_of(row.aux.begin(), row.aux.end(),
                     [](const AuxChannelSample& aux) { return aux.held && aux.type != 0; });
}

void fill_row(int row, const RowUnitRowInput& input, RowUnitData_RowUnitDataDetails& details) {
  details.set_planter_row(row);
  if (input.speed_byte != kNoSpeedByte) details.set_velocity_too_high_pct(input.speed_byte);
  bool first = true;
  for (const AuxChannelSample& aux : input.aux) {
    if (!aux.held || aux.type == 0 || aux.type == 16) continue;
    details.add_srm_auxiliary_data_type(aux.type);
    details.add_srm_auxiliary_data_value(aux.raw);
    // The repeated fields take each accepted channel, the single type and millivolt fields just
    // the first.
    if (!first) continue;
    first = false;
    details.set_auxiliary_data_type(aux.type);
    const uint32_t millivolts = aux_millivolts(aux.type, aux.raw);
    if (millivolts != 0) details.set_auxiliary_data_mv(millivolts);
  }
  // The down-force figures, load-pin readings and flags go with a monitor sample.
  const DownForceMonitorSample& monitor = input.monitor;
  if (!monitor.held) return;
  if (monitor.has_minimum) {
    details.add_down_force_minimum_lbs(decode_minimum_force_lbs(monitor.minimum_byte));
    details.add_down_force_too_low_pct(uint32_t{monitor.too_low_nibble & 0x0Fu} * 20u);
  }
  if (monitor.has_net) {
    details.add_net_applied_force_lbs(net_force_lbs(monitor.net_byte));
    if (monitor.command_byte != kNoCommandByte) details.set_commanded_down_pressure(int32_t{monitor.command_byte} * 20);
  }
  if (input.has_average) {
    details.set_down_force_average_bits(input.average_bits);
    if (input.config.calibrated) {
      // Pounds go out only for a calibrated row, but the raw bits above are reported either way.
      const auto lbs = static_cast<float>(calibrated_lbs(input.config, input.average_bits));
      if (lbs != 0.0f) details.set_down_force_average_lbs(lbs);
    }
  }
  if (input.has_std_dev) details.set_down_force_std_dev_bits(input.std_dev_bits);
  set_load_flags(input.config, details);
}

}  // namespace

bool aux_value_is_raw(uint32_t type) {
  static constexpr std::array<uint32_t, 6> kRawAuxTypes = {4, 6, 7, 9, 13, 14};
  return std::find(kRawAuxTypes.begin(), kRawAuxTypes.end(), type) != kRawAuxTypes.end();
}

int32_t decode_minimum_force_lbs(uint8_t b) {
  const int32_t v = b;
  // Each range starts 1 lb above the end of the one before: byte 20 gives -50 and 21 gives -49,
  // 177 gives 507 and 178 gives 508. Changing one constant breaks that continuity.
  if (v <= 20) return 10 * v - 250;
  if (v <= 120) return v - 70;
  if (v <= 140) return 5 * v - 554;
  if (v <= 177) return 10 * v - 1263;
  return 50 * v - 8392;
}

float row_unit_module_gain(float configured) {
  const double v = static_cast<double>(configured) * 4.5611763 * 10000.0;
  // The negated test also sends NaN to 0. A gain of 0.05 gives v = 2280.59, q = 2281 and a result
  // of 0.2281; the cap limits results to 6.5535.
  const double q = !(v >= 1.0) ? 0.0 : std::min(std::floor(v + 0.5), 65535.0);
  return static_cast<float>(q / 10000.0);
}

int32_t row_unit_module_zero_offset(int32_t configured) {
  const double bits = (configured - 26987.3) / 6.0719 + 0.5;
  // Clamping before the cast keeps it in range, and the 0.5 added above makes truncation round:
  // 30000 counts give 496.67, hence 496.
  return static_cast<int32_t>(std::clamp(bits, 0.0, 65535.0));
}

double calibrated_lbs(const RowLoadConfig& config, double raw) {
  return (raw - config.zero_offset) * static_cast<double>(config.scale);
}

void set_load_flags(const RowLoadConfig& config, RowUnitData_RowUnitDataDetails& details) {
  if (config.disabled_by_user) details.set_load_sensor_disabled_by_user(true);
  if (config.ignored) details.set_load_sensor_ignored(true);
  if (config.net_force_invalid) details.set_net_applied_force_invalid(true);
}

bool build_row_unit_data(const RowUnitSequenceInput& in, veltrin::protobuf::RowUnitData& out) {
  if (in.time_usec == 0) return false;
  out.set_monotonic_time_usec(in.time_usec);
  out.set_sequence_number(in.sequence);
  const int rows = static_cast<int>(std::min<std::size_t>(in.rows.size(), kDataSetMaxRows));
  for (int row = 0; row < rows; ++row) {
    const RowUnitRowInput& input = in.rows[static_cast<std::size_t>(row)];
    // Skipped rows leave gaps, so an element's position does not tell its row; fill_row() writes
    // the row number for that reason.
    if (!has_element(input)) continue;
    RowUnitData_RowUnitDataDetails& details = *out.add_row();
    fill_row(row, input, details);
  }
  return true;
}
