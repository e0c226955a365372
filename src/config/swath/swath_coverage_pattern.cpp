#include "config/swath/swath_coverage_pattern.h"

#include <algorithm>
#include <array>

#include "PlanterConfig.pb.h"
#include "config/change/swath_coverage_rules.h"
#include "config/planter/row_flags.h"
#include "ct_generated/ct_wrappers.h"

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

void update_coverage_pattern(PlanterConfig& config) { change::update_coverage_pattern(PlainConfigForm(config)); }
void update_coverage_pattern(CTPlanterConfig& config) { change::update_coverage_pattern(TreeConfigForm(config)); }
void update_coverage_pattern(ChangeSet<CTPlanterConfig> handle) {
  change::update_coverage_pattern(ChangeSetConfigForm(handle));
}

}  // namespace veltrin::config
