/*
 * Converts one decoded row-unit record into a message with a single row element. The record is
 * checked before anything is written, then the load figures, auxiliary reading, motion or force
 * figures and health figures are copied in turn. Many scalar fields are left unset at zero,
 * whereas the lists keep their zeros so that positions hold.
 */
#include "comm/drivers/connector_row_unit_message.h"

#include <algorithm>

#include "FieldMapData.pb.h"
#include "comm/datasets/stamped_record.h"
#include "util/entry_at.h"
#include "util/rounding.h"

bool build_connector_row_unit(uint64_t arrival_usec, const ConnectorRowUnitRecord& record, int hardware_version,
                              int num_rows, std::span<const RowLoadConfig> configs,
                              veltrin::protobuf::RowUnitData& out) {
  const int row = record.planter_row;
  // Rejection comes before the first write, so out is untouched on false. The row must lie below
  // both limits; a num_rows of 0 rejects every record.
  if (!record.valid || row < 0 || row >= std::min(num_rows, kDataSetMaxRows)) return false;
  const RowLoadConfig config = entry_at(configs, row);
  out.set_monotonic_time_usec(arrival_usec);
  // Appends an element, so out has to arrive without rows for the message to hold just one.
  auto& details = *out.add_row();
  details.set_planter_row(row);
  if (record.load_present) {
    if (record.average_bits != 0) details.set_down_force_average_bits(record.average_bits);
    if (record.std_dev_bits != 0) details.set_down_force_std_dev_bits(record.std_dev_bits);
    if (config.calibrated) {
      // The zero test applies to the converted pounds, not to the raw bits.
      const auto lbs = static_cast<float>(calibrated_lbs(config, record.average_bits));
      if (lbs != 0.0f) details.set_down_force_average_lbs(lbs);
    }
    // Zeros are added as well, so the entries of the bits, pounds and percentage lists line up by
    // index.
    for (uint16_t minimum : record.minimum_bits) details.add_down_force_minimum_bits(minimum);
    if (config.calibrated) {
      for (uint16_t minimum : record.minimum_bits) {
        details.add_down_force_minimum_lbs(round_half_away_i32(calibrated_lbs(config, minimum)));
      }
    }
    for (uint8_t too_low : record.too_low_pct) details.add_down_force_too_low_pct(too_low);
  }
  const uint32_t aux_type = record.aux_type & 0x3Fu;
  if (aux_type != 0) details.set_auxiliary_data_type(aux_type);
  // Scales 256 steps to 5000 mV, with 128 added to round to nearest: raw 1 gives 20 instead of 19,
  // and raw 128 gives 2500.
  if (record.aux_raw != 0) details.set_auxiliary_data_mv((uint32_t{record.aux_raw} * 5000u + 128u) / 256u);
  // Absence is marked by kNoSpeedByte here, so a real 0 is sent.
  if (record.velocity_too_high != kNoSpeedByte) details.set_velocity_too_high_pct(record.velocity_too_high);
  // A record yields either net force or acceleration, never both; accelerations are set even when
  // 0.
  if (hardware_version == kNetForceHardwareVersion) {
    for (uint8_t force : record.net_force) details.add_net_applied_force_lbs(net_force_lbs(force));
  } else {
    details.set_acceleration_x(record.acceleration_x);
    details.set_acceleration_y(record.acceleration_y);
  }
  if (record.rum_voltage_x10 != 0) details.set_rum_voltage_x10(record.rum_voltage_x10);
  if (record.rum_voltage_std_dev_x10 != 0) details.set_rum_voltage_std_dev_x10(record.rum_voltage_std_dev_x10);
  // Drops bit 7: 0xE4 gives 100.
  const uint32_t comm = record.comm_percentage & 0x7Fu;
  if (comm != 0) details.set_comm_percentage(comm);
  if (record.unexpected_resets != 0) details.set_unexpected_resets(record.unexpected_resets);
  set_load_flags(config, details);
  return true;
}
