// The coverage pattern that fits the row-to-section map: rows in sections
// of their own are judged one by one (single rows), sections shared by
// several rows need a choice other than single rows.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::config {

enum PlanterConfig_SwathControl_CoveragePattern : int;
class CTPlanterConfig;
template <class Root>
class ChangeSet;
class PlanterConfig;

// Over the sections of rows 0 .. min(rows, sections.size()) - 1, counting
// only sections 0 to 53: when one is named twice, current, or SPLIT_50_50
// in place of SINGLE_ROWS; otherwise SINGLE_ROWS.
PlanterConfig_SwathControl_CoveragePattern coverage_pattern_for_sections(
    PlanterConfig_SwathControl_CoveragePattern current, uint32_t rows, std::span<const int32_t> sections);

// Stores the pattern that fits num_rows and row_swath_section, writing only
// when it differs from the stored one (into the overlay, for a tree).
void update_coverage_pattern(PlanterConfig& config);
void update_coverage_pattern(CTPlanterConfig& config);
void update_coverage_pattern(ChangeSet<CTPlanterConfig> handle);

}  // namespace veltrin::config
