/*
 * Supplies the product limits, drive-section tests and texts that the rate panels share. Counts
 * are capped to what the panels can show. build_drive_groups walks up to drive_section_count,
 * tests each section for seeding and marks its planter rows; the finished group then gives the
 * heading and the row text. Indexes count from 0 in the data and from 1 in the heading.
 */
#include "gui/sections/core/kdose_section_support.h"

#include <glib.h>

#include <algorithm>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/text/enum_names/enum_names.h"
#include "util/format_check.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

}  // namespace

SettingButtonDescriptor section_button(int32_t index, int style, Rect rect, TextArg label, int layout,
                                       const TextBoxFormat& format) {
  SettingButtonDescriptor entry{};
  entry.index = index;
  entry.style = style;
  entry.rect = rect;
  entry.label = label;
  entry.layout = layout;
  entry.value_format = format;
  entry.target_window = -1;
  entry.target_item = -1;
  return entry;
}

int32_t kdose_product_count(const PlanterConfig& config) { return std::min(config.fertility().product_size(), 2); }

int32_t clamp_kdose_product(int32_t index, const PlanterConfig& config) {
  // With two products, index 5 becomes 1. With one, highest is 0. With none, highest is -1 and the
  // outer max lifts the result to 0.
  const int32_t highest = std::min(1, kdose_product_count(config) - 1);
  return std::max(0, std::min(index, highest));
}

bool is_kdose_system(const PlanterConfig& config) {
  const auto system = config.fertility().fertility_system();
  return system == veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD ||
         system == veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE;
}

int32_t drive_section_count(const PlanterConfig& config) {
  return std::min(veltrin::config::active_drive_sections(config).size(), kDriveGroupSections);
}

bool drive_section_seeding(const PlanterConfig& config, int32_t drive) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  // The range test comes first, so an index outside the list gives false and never reaches Get.
  return drive >= 0 && drive < sections.size() && sections.Get(drive).state() == DriveSection::VR_DRIVE_STATE_SEEDING;
}

int32_t drive_section_rows_kind(const PlanterConfig& config, int32_t drive) {
  // No range test here: drive must be a valid index, which build_drive_groups ensures by testing
  // for seeding first.
  return veltrin::config::active_drive_sections(config).Get(drive).rows();
}

void mark_drive_rows(const PlanterConfig& config, int32_t drive, DriveGroup& group) {
  const auto& row_section = config.variable_rate().row_section();
  const int rows = std::min(row_section.size(), kDriveGroupPlanterRows);
  for (int r = 0; r < rows; ++r) {
    // Marks are only added, so calls for several drives build up the rows of one merged group.
    if (row_section.Get(r) == drive) group.rows[static_cast<std::size_t>(r)] = true;
  }
}

std::string drive_group_heading(const DriveGroup& group, const char* plural, const char* single) {
  // A group from 3 to 5 is headed as sections 4 to 6.
  if (group.last > group.first) return format_with_numbers(section_text(plural), group.first + 1, group.last + 1);
  return format_with_number(section_text(single), group.first + 1);
}

std::string drive_group_rows_text(DriveGroup& group, const PlanterConfig& config) {
  if (group.rows_kind == PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    std::array<int32_t, kDriveGroupPlanterRows> marks{};
    // Rows beyond the planter's count are left out even when marked, and the cap of 54 keeps the
    // span inside the arrays.
    const auto rows = static_cast<std::size_t>(std::min<uint32_t>(config.planter().num_rows(), kDriveGroupPlanterRows));
    for (std::size_t r = 0; r < rows; ++r) marks[r] = group.rows[r] ? 1 : 0;
    std::string text = row_list_string(std::span<const int32_t>(marks.data(), rows), 1);
    if (!text.empty()) return text;
    // Changes the caller's group as well, so a later call goes straight to the name.
    group.rows_kind = PlanterConfig::ACTIVE_ROWS_NONE;
  }
  return veltrin::config::kActiveRowsNames.name(group.rows_kind).translated();
}

}  // namespace Gui
