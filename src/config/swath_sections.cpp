// The swath section of a row, by control style or by hydraulic drive.
#include "config/swath_sections.h"

#include <algorithm>
#include <array>

#include "PlanterConfig.pb.h"
#include "config/drive_row_fields.h"
#include "config/row_flags.h"
#include "config/swath_coverage_pattern.h"

namespace veltrin::config {

int swath_section_for_row(const PlanterConfig& config, int row) {
  if (row < 0) return -1;
  const PlanterConfig_SwathControl& swath = config.swath_control();
  switch (swath.control_style()) {
    case PlanterConfig_SwathControl::CONTROL_KROTOR:
      return row;
    case PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES:
      if (swath.clutch_type() == PlanterConfig_SwathControl::CLUTCH_TYPE_ELECTRIC) return row;
      if (swath.clutch_type() == PlanterConfig_SwathControl::CLUTCH_TYPE_ELECTRIC_AG_DUAL) return row / 2;
      return -1;
    default:
      return -1;
  }
}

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

namespace {

constexpr int kHarnessOutputsPerSection = 8;

// The planter rows (below num_rows and 54) whose row_swath_section is section.
template <typename Visit>
void for_each_section_row(const PlanterConfig& config, int section, Visit visit) {
  const PlanterConfig_SwathControl& swath = config.swath_control();
  const int rows = std::min({static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kRowListSize)),
                             swath.row_swath_section_size()});
  for (int row = 0; row < rows; ++row) {
    if (swath.row_swath_section(row) == section) visit(row);
  }
}

}  // namespace

int swath_section_clutch_count(const PlanterConfig& config, int section) {
  const PlanterConfig_SwathControl& swath = config.swath_control();
  if (swath.control_style() == PlanterConfig_SwathControl::CONTROL_DRIVELINE_DISCONNECTS &&
      swath.clutch_type() == PlanterConfig_SwathControl::CLUTCH_TYPE_THREE_OUTPUT_HARNESS) {
    return kHarnessOutputsPerSection;
  }
  int count = 0;
  for_each_section_row(config, section, [&count](int) { ++count; });
  return count;
}

double swath_section_position(const PlanterConfig& config, int section) {
  const auto& offsets = config.planter().row_y_offset();
  bool any = false;
  double low = 0;
  double high = 0;
  for_each_section_row(config, section, [&](int row) {
    const double offset = row < offsets.size() ? offsets.Get(row) : 0.0;
    low = any ? std::min(low, offset) : offset;
    high = any ? std::max(high, offset) : offset;
    any = true;
  });
  return any ? (low + high) / 2 : 0.0;
}

}  // namespace veltrin::config
