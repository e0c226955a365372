/*
 * Builds the drive message by finding a time stamp first and then filling three lists, one per
 * drive group, with one element per planter row. Rows reach their records through the module
 * mapping, whereas the stamp search walks the modules directly, so a message can be built even
 * with a row count of 0.
 */
#include "comm/datasets/krotor_data_message.h"

#include <algorithm>

#include "FieldMapData.pb.h"
#include "util/entry_at.h"

using veltrin::protobuf::kRotorData_kRotorDataDetails;

namespace {

DriveRecords drive_of_row(const KRotorSequenceInput& in, int group, int row) {
  return entry_at(in.groups[static_cast<std::size_t>(group)], entry_at(in.module_of_row, row, -1));
}

// Speeds, duty cycle and stability are left unset when zero, while state, supply voltage and
// current are written even at zero.
void fill(const DriveRecords& drive, kRotorData_kRotorDataDetails& details) {
  const ModuleRecord& status = drive.status.record;
  if (status.held(kKRotorStatusBytes)) {
    details.set_krotor_state(status.byte(1) & 0x0F);
    const uint16_t commanded = status.word16(4);
    const uint16_t actual = status.word16(2);
    if (commanded != 0) details.set_motor_commanded_rps_x100(commanded);
    if (actual != 0) details.set_motor_actual_rps_x100(actual);
  }
  const ModuleRecord& diagnostics = drive.diagnostics.record;
  if (diagnostics.held(kKRotorDiagnosticsBytes)) {
    const uint32_t word = diagnostics.word32(0);
    // Tenths of a volt times four gives the x40 scale: 120 becomes 480, or 12 V.
    details.set_voltage_supply_x40(4u * diagnostics.byte(4));
    details.set_motor_current_x100(bit_field(word, 22, 10));
    // Byte 100 becomes 51200, which is 50 at the x1024 scale, so the byte counts halves.
    if (diagnostics.byte(5) != 0) details.set_duty_cycle_x1024(512u * diagnostics.byte(5));
    const uint32_t stability = bit_field(word, 12, 10);
    if (stability != 0) details.set_motor_stability_x1000(stability);
  }
}

// The receive time of the first record in module order, and within a
// module in group order, status before diagnostics.
int64_t first_stamp(const KRotorSequenceInput& in) {
  std::size_t modules = 0;
  // The groups may differ in length, so the longest one sets the bound.
  for (const auto& group : in.groups) modules = std::max(modules, group.size());
  for (std::size_t module = 0; module < modules; ++module) {
    for (const auto& group : in.groups) {
      const DriveRecords drive = entry_at(group, static_cast<int>(module));
      if (drive.status.record.held(kKRotorStatusBytes)) return drive.status.time_usec;
      if (drive.diagnostics.record.held(kKRotorDiagnosticsBytes)) return drive.diagnostics.time_usec;
    }
  }
  return 0;
}

}  // namespace

bool build_krotor_data(const KRotorSequenceInput& in, veltrin::protobuf::kRotorData& out) {
  const int rows = std::clamp(in.num_rows, 0, kDataSetMaxRows);
  const int64_t stamp = first_stamp(in);
  if (stamp <= 0) return false;
  out.set_monotonic_time_usec(static_cast<uint64_t>(stamp));
  out.set_sequence_number(in.sequence);
  // A row with no drive records still adds its element, left empty, which keeps all three lists
  // indexed by row.
  for (int row = 0; row < rows; ++row) fill(drive_of_row(in, kSeedMeterDrives, row), *out.add_row());
  for (int row = 0; row < rows; ++row) fill(drive_of_row(in, kKSortDrives, row), *out.add_ksort_row());
  for (int row = 0; row < rows; ++row) fill(drive_of_row(in, kInsecticideDrives, row), *out.add_insecticide_row());
  return true;
}
