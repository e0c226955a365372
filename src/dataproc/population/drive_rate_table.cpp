/*
 * Copies single entries out of the drive state it refers to, so a later change of that state shows
 * at the next call and not in entries already returned. Drives 0 to 5 are answered by section and
 * 6 to 9 by serial_drive.
 */
#include "dataproc/population/drive_rate_table.h"

#include <cstddef>

#include "PlanterConfig.pb.h"
#include "packets/vr_drive_state.h"

namespace {

using veltrin::config::PlanterConfig_VariableRate_DriveSection;

// The range checks below use the table's own counts, and these asserts keep those within the
// state's slot counts.
static_assert(DriveRateTable::kDriveSections <= kVrDriveSlots);
static_assert(DriveRateTable::kSerialDrives == kVrSerialDrives);

}  // namespace

// A rate that is not a number compares false and so counts as no rate.
bool has_rate(const DriveRateSection& section) { return section.rates[0] > 0.0 || section.rates[1] > 0.0; }

uint8_t DriveRateTable::count() const { return state_.enabled_drives; }

std::optional<DriveRateSection> DriveRateTable::section(int drive) const {
  if (drive < 0 || drive >= kDriveSections) return std::nullopt;
  const vr_drive_slot_t& slot = state_.drive[static_cast<std::size_t>(drive)];
  const bool seeding = slot.section_state == PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING;
  return DriveRateSection{seeding ? uint8_t{1} : uint8_t{0}, {slot.tank[0].rate, slot.tank[1].rate}, slot.scale};
}

std::optional<DriveRateSerial> DriveRateTable::serial_drive(int drive) const {
  const int index = drive - kFirstSerialDrive;
  if (index < 0 || index >= kSerialDrives) return std::nullopt;
  const vr_serial_drive_t& serial = state_.serial[static_cast<std::size_t>(index)];
  return DriveRateSerial{serial.enabled, serial.rate, serial.scale};
}
