// The swath sections of a planter whose swath control switches hydraulic
// seed drives.
#include "config/swath_sections.h"

#include <array>

#include "PlanterConfig.pb.h"
#include "config/drive_row_fields.h"
#include "config/row_flags.h"
#include "config/swath_coverage_pattern.h"

namespace veltrin::config {

void refresh_hydraulic_swath_sections(DriveRowFields& fields) {
  if (!fields.hydraulic_drive_control()) return;
  pad_drive_lists(fields);
  std::array<int32_t, kDriveOwners> section_of_owner{};
  int32_t count = 0;
  for (int owner = 0; owner < kDriveOwners; ++owner) {
    section_of_owner[static_cast<std::size_t>(owner)] = fields.drive_running(owner) ? count++ : -1;
  }
  fields.set_section_count(static_cast<uint32_t>(count));
  for (int row = 0; row < kRowListSize; ++row) {
    const int32_t owner = row < fields.row_section_size() ? fields.row_section(row) : -1;
    const bool known = owner >= 0 && owner < kDriveOwners;
    fields.set_row_swath_section(row, known ? section_of_owner[static_cast<std::size_t>(owner)] : -1);
  }
  update_coverage_pattern(fields);
}

}  // namespace veltrin::config
