#include "dataproc/population/drive_rate_table.h"

#include <cstddef>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/rate_controls.h"

namespace {

using veltrin::config::PlanterConfig_VariableRate_DriveSection;

static_assert(DriveRateTable::kDriveSections == VrDriveStatus::kDrives);
static_assert(DriveRateTable::kSerialDrives == VrDriveStatus::kSerialDrives);

}  // namespace

bool has_rate(const DriveRateSection& section) { return section.rates[0] > 0.0 || section.rates[1] > 0.0; }

uint8_t DriveRateTable::count() const { return status_.enabled_drives; }

std::optional<DriveRateSection> DriveRateTable::section(int drive) const {
  if (drive < 0 || drive >= kDriveSections) return std::nullopt;
  const VrDriveStatus::DriveRecord& record = status_.drives[static_cast<std::size_t>(drive)];
  const bool seeding = record.configured_state == PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING;
  return DriveRateSection{seeding ? uint8_t{1} : uint8_t{0}, {record.rate, record.second_tank_rate}, record.scale};
}

std::optional<DriveRateSerial> DriveRateTable::serial_drive(int drive) const {
  const int index = drive - kFirstSerialDrive;
  if (index < 0 || index >= kSerialDrives) return std::nullopt;
  const VrDriveStatus::SerialRecord& record = status_.serials[static_cast<std::size_t>(index)];
  return DriveRateSerial{record.enabled, record.rate, record.scale};
}
