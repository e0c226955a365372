// The swath output queries, written once over a configuration form
// (config_forms.h): how many swath outputs there are, which output switches
// a row, which section an output belongs to, how many outputs serve a
// section and where a section's centre lies. Included by the files that
// define the forms (swath_outputs.h and .cpp).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"

namespace veltrin::config {

inline constexpr int kMaxSwathOutputs = 54;

}  // namespace veltrin::config

namespace veltrin::config::change {

enum class SwathLayout { kPerRow, kDual, kDualEnds, kCustom, kHarness, kSection };

// The first matching layout of control style and clutch type.
template <ConfigReadForm Form>
SwathLayout swath_layout(const Form& form) {
  using Swath = PlanterConfig_SwathControl;
  const auto& swath = form.read().swath_control();
  const auto style = swath.control_style();
  const auto clutch = swath.clutch_type();
  if (style == Swath::CONTROL_KROTOR) return SwathLayout::kPerRow;
  if (style == Swath::CONTROL_ROW_CLUTCHES) {
    switch (clutch) {
      case Swath::CLUTCH_TYPE_ELECTRIC:
        return SwathLayout::kPerRow;
      case Swath::CLUTCH_TYPE_ELECTRIC_AG_DUAL:
        return SwathLayout::kDual;
      case Swath::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS:
        return SwathLayout::kDualEnds;
      case Swath::CLUTCH_TYPE_ELECTRIC_CUSTOM:
        return SwathLayout::kCustom;
      default:
        break;
    }
  }
  if (style == Swath::CONTROL_DRIVELINE_DISCONNECTS && clutch == Swath::CLUTCH_TYPE_THREE_OUTPUT_HARNESS) {
    return SwathLayout::kHarness;
  }
  return SwathLayout::kSection;
}

// The row count as the signed value a damaged file may carry: a count past
// INT32_MAX reads as negative, so as no rows.
template <ConfigReadForm Form>
int64_t swath_row_count(const Form& form) {
  return static_cast<int32_t>(form.read().planter().num_rows());
}

// The section of harness outputs 0 to 23.
inline constexpr std::array<int, 24> kThreeOutputHarnessSections = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0,
                                                                    1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};

// S[row] when the row lies inside S, else -1.
template <class Swath>
int32_t row_section_entry(const Swath& swath, int64_t row) {
  return row >= 0 && row < swath.row_swath_section_size() ? swath.row_swath_section(static_cast<int>(row)) : -1;
}

// The distinct outputs v >= 0 of the rows i < rows (inside P) that pass keep(i).
template <class Swath, class Keep>
int64_t distinct_physical_outputs(const Swath& swath, int64_t rows, Keep keep) {
  std::vector<int32_t> outputs;
  const int64_t named = std::min<int64_t>(rows, swath.row_physical_output_size());
  for (int i = 0; i < named; ++i) {
    const int32_t output = swath.row_physical_output(i);
    if (output >= 0 && keep(i)) outputs.push_back(output);
  }
  std::sort(outputs.begin(), outputs.end());
  return std::unique(outputs.begin(), outputs.end()) - outputs.begin();
}

template <ConfigReadForm Form>
int swath_output_count(const Form& form) {
  const auto& swath = form.read().swath_control();
  const int64_t rows = swath_row_count(form);
  const int64_t sections = static_cast<int32_t>(swath.section_count());
  int64_t count = 0;
  switch (swath_layout(form)) {
    case SwathLayout::kPerRow:
      count = rows;
      break;
    case SwathLayout::kDual:
      count = (rows + 1) / 2;
      break;
    case SwathLayout::kDualEnds:
      count = rows - 2;
      break;
    case SwathLayout::kCustom:
      count = distinct_physical_outputs(swath, rows, [](int) { return true; });
      break;
    case SwathLayout::kHarness:
      count = sections * 8 > 8 ? sections * 8 : 16;
      break;
    case SwathLayout::kSection:
      count = sections;
      break;
  }
  return static_cast<int>(std::clamp<int64_t>(count, 0, kMaxSwathOutputs));
}

// Every layout gives -1 for a row outside 0 .. num_rows - 1, except the
// section layout, which reads S for any row inside it.
template <ConfigReadForm Form>
int row_swath_output(const Form& form, int row) {
  const auto& swath = form.read().swath_control();
  const SwathLayout layout = swath_layout(form);
  if (layout == SwathLayout::kSection) return row_section_entry(swath, row);
  const int64_t rows = swath_row_count(form);
  if (row < 0 || row >= rows) return -1;
  switch (layout) {
    case SwathLayout::kPerRow:
      return row;
    case SwathLayout::kDual:
      return row / 2;
    case SwathLayout::kDualEnds:
      if (row <= 1) return 0;
      return static_cast<int>(row < rows - 2 ? row - 1 : rows - 3);
    case SwathLayout::kCustom:
      return row < swath.row_physical_output_size() ? swath.row_physical_output(row) : -1;
    default:
      return -1;
  }
}

template <ConfigReadForm Form>
int swath_output_section(const Form& form, int output) {
  const auto& swath = form.read().swath_control();
  const int64_t rows = swath_row_count(form);
  switch (swath_layout(form)) {
    case SwathLayout::kPerRow:
      return output >= 0 && output < kMaxSwathOutputs && output < rows ? row_section_entry(swath, output) : -1;
    case SwathLayout::kDual: {
      const int64_t row = 2 * static_cast<int64_t>(output);
      return row >= 0 && row < kMaxSwathOutputs ? row_section_entry(swath, row) : -1;
    }
    case SwathLayout::kDualEnds: {
      const int64_t row = output <= 0 ? 0 : (output < rows - 3 ? output + 1 : rows - 2);
      return row >= 0 && row < kMaxSwathOutputs ? row_section_entry(swath, row) : -1;
    }
    case SwathLayout::kCustom: {
      const int64_t named = std::min<int64_t>({rows, swath.row_swath_section_size(), swath.row_physical_output_size()});
      for (int i = 0; i < named; ++i) {
        const int32_t section = swath.row_swath_section(i);
        if (swath.row_physical_output(i) == output && section >= 0) return section;
      }
      return -1;
    }
    case SwathLayout::kHarness:
      return output >= 0 && output < static_cast<int>(kThreeOutputHarnessSections.size())
                 ? kThreeOutputHarnessSections[static_cast<std::size_t>(output)]
                 : -1;
    case SwathLayout::kSection:
      return output;
  }
  return -1;
}

// Under dual ends sections 1 and num_rows - 2 count no output.
template <ConfigReadForm Form>
int swath_section_output_count(const Form& form, int section) {
  const auto& swath = form.read().swath_control();
  const int64_t rows = swath_row_count(form);
  const int64_t listed = std::min<int64_t>(rows, swath.row_swath_section_size());
  const auto count_rows = [&](int step) {
    int count = 0;
    for (int i = 0; i < listed; i += step) count += swath.row_swath_section(i) == section ? 1 : 0;
    return count;
  };
  switch (swath_layout(form)) {
    case SwathLayout::kPerRow:
      return count_rows(1);
    case SwathLayout::kDual:
      return count_rows(2);
    case SwathLayout::kDualEnds:
      return section == 1 || section == rows - 2 ? 0 : count_rows(1);
    case SwathLayout::kCustom:
      return static_cast<int>(distinct_physical_outputs(
          swath, listed, [&swath, section](int i) { return swath.row_swath_section(i) == section; }));
    case SwathLayout::kHarness:
      return 8;
    case SwathLayout::kSection:
      return 1;
  }
  return 0;
}

// The midpoint of the outermost row_y_offset (feet) of the section's rows
// (below num_rows and 54); 0 for a section without rows.
template <ConfigReadForm Form>
float swath_section_centre_offset(const Form& form, int section) {
  const auto& swath = form.read().swath_control();
  const auto& planter = form.read().planter();
  const int64_t rows = std::min<int64_t>(
      {swath_row_count(form), kMaxSwathOutputs, planter.row_y_offset_size(), swath.row_swath_section_size()});
  float low = 10000.0f;
  float high = -10000.0f;
  for (int i = 0; i < rows; ++i) {
    if (swath.row_swath_section(i) != section) continue;
    low = std::min(low, planter.row_y_offset(i));
    high = std::max(high, planter.row_y_offset(i));
  }
  return (low + high) * 0.5f;
}

}  // namespace veltrin::config::change
