/*
 * Builds one protobuf message per sequence for each of three row modules from the raw records
 * their rows hold. The builders share one course: limit the rows, find a time stamp, give up if
 * there is none, then decode row by row. Nothing is written to the output before the stamp is
 * accepted, so a false return leaves it untouched. Elements are matched to planter rows by
 * position alone, which is why a row without a record still gets an empty one.
 */
#include "comm/datasets/row_status_messages.h"

#include <algorithm>

#include "FieldMapData.pb.h"
#include "util/entry_at.h"

namespace {

// The smallest limit wins: 16 configured rows with highest row 11 give 12. A highest row of -1
// gives 0, and the outer max keeps a negative row count from reaching the loops.
int row_limit(const RowRange& range) {
  return std::max(0, std::min({range.num_rows, range.highest_row + 1, kDataSetMaxRows}));
}

// The stamp of the first row holding a record.
int64_t first_stamp(std::span<const StampedRecord> rows, int limit, std::size_t minimum) {
  for (int row = 0; row < limit; ++row) {
    const StampedRecord entry = entry_at(rows, row);
    // The search ends at the first held record even if its stamp is 0; the caller then builds
    // nothing, although a later row might have a stamp.
    if (entry.record.held(minimum)) return entry.time_usec;
  }
  return 0;
}

// The first stamp other than 0 of a row holding a record.
int64_t first_nonzero_stamp(std::span<const StampedRecord> rows, int limit, std::size_t minimum) {
  for (int row = 0; row < limit; ++row) {
    const StampedRecord entry = entry_at(rows, row);
    if (entry.record.held(minimum) && entry.time_usec != 0) return entry.time_usec;
  }
  return 0;
}

}  // namespace

bool build_insecticide_data(const RowRange& range, std::span<const StampedRecord> status,
                            veltrin::protobuf::InsecticideData& out) {
  const int limit = row_limit(range);
  const int64_t stamp = first_nonzero_stamp(status, limit, kInsecticideStatusBytes);
  if (stamp <= 0) return false;
  out.set_monotonic_time_usec(static_cast<uint64_t>(stamp));
  out.set_sequence_number(range.sequence);
  for (int row = 0; row < limit; ++row) {
    // Added before the record check: skipping the element would shift the later rows down to wrong
    // positions.
    auto* details = out.add_row();
    const ModuleRecord record = entry_at(status, row).record;
    if (!record.held(kInsecticideStatusBytes)) continue;
    details->set_product_status(bit_field(record.word16(0), 8, 4));
    const uint16_t actual = record.word16(2);
    // An actual rate of 0 is left unset, so a reader cannot tell it from a missing reading by this
    // field alone.
    if (actual != 0) details->set_actual_pounds_per_acre_x100(actual);
  }
  return true;
}

bool build_vellox_data(const RowRange& range, std::span<const VelloxRowRecords> rows,
                       veltrin::protobuf::VelloxData& out) {
  const int limit = row_limit(range);
  // A row's status stamp wins over its diagnostics stamp; a row whose
  // winning stamp is 0 yields none.
  int64_t stamp = 0;
  for (int row = 0; row < limit && stamp == 0; ++row) {
    const VelloxRowRecords entry = entry_at(rows, row);
    if (entry.diagnostics.record.held(kVelloxDiagnosticsBytes)) stamp = entry.diagnostics.time_usec;
    if (entry.status.record.held(kVelloxStatusBytes)) stamp = entry.status.time_usec;
  }
  if (stamp <= 0) return false;
  out.set_monotonic_time_usec(static_cast<uint64_t>(stamp));
  out.set_sequence_number(range.sequence);
  for (int row = 0; row < limit; ++row) {
    auto* details = out.add_row();
    const VelloxRowRecords entry = entry_at(rows, row);
    const ModuleRecord& status = entry.status.record;
    if (status.held(kVelloxStatusBytes)) {
      details->set_actual_flights_per_sec_x100(status.word16(1));
      const uint16_t commanded = status.word16(3);
      if (commanded != 0) details->set_commanded_flights_per_sec_x100(commanded);
    }
    const ModuleRecord& diagnostics = entry.diagnostics.record;
    if (diagnostics.held(kVelloxDiagnosticsBytes)) {
      // The second word is fully packed: current in bits 0-9, duty cycle in 10-19, height in
      // 20-31. The first holds stability in bits 12-21 and supply voltage in 22-31.
      const uint32_t w0 = diagnostics.word32(0);
      const uint32_t w1 = diagnostics.word32(4);
      details->set_voltage_supply_x40(bit_field(w0, 22, 10));
      const uint32_t current = bit_field(w1, 0, 10);
      const uint32_t duty = bit_field(w1, 10, 10);
      const uint32_t stability = bit_field(w0, 12, 10);
      const uint32_t height = bit_field(w1, 20, 12);
      // These four fields are set only when nonzero, while the supply voltage above is written
      // even at 0.
      if (current != 0) details->set_motor_current_x100(current);
      if (duty != 0) details->set_duty_cycle_x1024(duty);
      if (stability != 0) details->set_motor_stability_x1000(stability);
      if (height != 0) details->set_seed_side_flight_height_smooth(height);
    }
  }
  return true;
}

bool build_wprism_data(const RowRange& range, std::span<const StampedRecord> rows, veltrin::protobuf::wPrismData& out) {
  const int limit = row_limit(range);
  const int64_t stamp = first_stamp(rows, limit, kWPrismRecordBytes);
  if (stamp <= 0) return false;
  out.set_monotonic_time_usec(static_cast<uint64_t>(stamp));
  out.set_sequence_number(range.sequence);
  for (int row = 0; row < limit; ++row) {
    auto* details = out.add_row();
    const ModuleRecord record = entry_at(rows, row).record;
    if (!record.held(kWPrismRecordBytes)) continue;
    // Code 3 names no tank: the field stays absent rather than carry it.
    const int tank = static_cast<int>(bit_field(record.byte(0), 6, 2));
    if (veltrin::protobuf::wPrismData_TankActive_IsValid(tank)) {
      details->set_tank_active(static_cast<veltrin::protobuf::wPrismData_TankActive>(tank));
    }
  }
  return true;
}
