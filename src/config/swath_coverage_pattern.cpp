#include "config/swath_coverage_pattern.h"

#include <algorithm>
#include <array>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/drive_row_fields.h"
#include "config/row_flags.h"

namespace veltrin::config {
namespace {
using SwathSettings = PlanterConfig_SwathControl;
}  // namespace

SwathSettings::CoveragePattern coverage_pattern_for_sections(SwathSettings::CoveragePattern current, uint32_t rows,
                                                             std::span<const int32_t> sections) {
  std::array<int, kRowListSize> rows_of_section{};
  const std::size_t counted = std::min<std::size_t>(rows, sections.size());
  for (const int32_t section : sections.first(counted)) {
    if (section < 0 || section >= kRowListSize) continue;
    if (++rows_of_section[static_cast<std::size_t>(section)] > 1) {
      return current == SwathSettings::COVERAGE_PATTERN_SINGLE_ROWS ? SwathSettings::COVERAGE_PATTERN_SPLIT_50_50
                                                                    : current;
    }
  }
  return SwathSettings::COVERAGE_PATTERN_SINGLE_ROWS;
}

void update_coverage_pattern(DriveRowFields& fields) {
  const uint32_t rows = fields.num_rows();
  std::vector<int32_t> sections;
  for (int row = 0; row < fields.row_swath_section_size() && static_cast<uint32_t>(row) < rows; ++row) {
    sections.push_back(fields.row_swath_section(row));
  }
  const SwathSettings::CoveragePattern current = fields.coverage_pattern();
  const SwathSettings::CoveragePattern fitting = coverage_pattern_for_sections(current, rows, sections);
  if (fitting != current) fields.set_coverage_pattern(fitting);
}

void update_coverage_pattern(PlanterConfig& config) {
  PlainDriveRowFields fields(config);
  update_coverage_pattern(fields);
}

}  // namespace veltrin::config
