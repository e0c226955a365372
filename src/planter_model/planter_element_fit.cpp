// Fitting a group element (drive section, serial drive, swath section,
// product section) to its member rows: it spans them sideways and sits on
// their seed-exit line, or between both lines when its rows use both.
#include <algorithm>

#include "planter_model/planter_element.h"
#include "planter_model/planter_model_config.h"

namespace veltrin::planting::planter_model {
namespace {

constexpr int kFluidOrGranularDrive = 2;
// The two coverage_split values that shift the switching point; with another value the shift stays
// 0.
constexpr uint8_t kUnderPlant = 0;
constexpr uint8_t kOverPlant = 100;

// The row's entry in the list the element's type reads; -1 for none.
int row_assignment(const PlanterElement& element, const PlanterModelConfig& config, int row) {
  switch (element.type) {
    case ELEMENT_DRIVE_SECTION:
      return config.row_drive_section[row];
    case ELEMENT_SERIAL_DRIVE:
      // Entry 7 is serial drive 1. Entries below 6 turn negative and so match no serial drive with
      // a valid index.
      return config.row_drive_section[row] - kFirstSerialDriveSection;
    case ELEMENT_SWATH_SECTION:
      return config.row_swath_section[row];
    case ELEMENT_PRODUCT_SECTION:
      return element.group >= 0 && element.group < kPlanterModelProducts
                 ? config.product[element.group].row_section[row]
                 : -1;
    default:
      return -1;
  }
}

// The index is checked before it is used to read the drive section's kind.
bool spans_planter(const PlanterElement& element, const PlanterModelConfig& config) {
  return element.type == ELEMENT_DRIVE_SECTION && element.index >= 0 && element.index < kPlanterModelDriveSections &&
         config.drive_section_kind[element.index] == kFluidOrGranularDrive;
}

}  // namespace

void PlanterElement::fit_rows(const PlanterModelConfig& config) {
  const PlanterModelOffset& exit1 = config.exit1_offset;
  const PlanterModelOffset& exit2 = config.exit2_offset;
  const bool two_frames = config.frame_count == 2;
  coverage_shift = 0.0f;
  if (spans_planter(*this, config)) {
    // x grows forwards, so with two frames the smaller value picks the rearmost exit line. The
    // width is the planter's, whatever rows are assigned.
    x = two_frames && exit1.x > exit2.x ? exit2.x : exit1.x;
    y = z = 0.0f;
    width = config.effective_width;
  } else {
    // Start values beyond any expected row position, in feet. If no row matches, the width comes
    // out at -20000, which marks the group as empty.
    float lowest = 10000.0f;
    float highest = -10000.0f;
    bool on_exit1 = false;
    bool on_exit2 = false;
    const int rows = std::min<int>(config.row_count, kPlanterModelRows);
    for (int row = 0; row < rows; ++row) {
      if (row_assignment(*this, config, row) != index) continue;
      lowest = std::min(lowest, config.row_lateral[row]);
      highest = std::max(highest, config.row_lateral[row]);
      (config.row_exit[row] == 2 ? on_exit2 : on_exit1) = true;
    }
    width = highest - lowest;
    // A group of one row has width 0 and passes. An empty group returns before the planter's
    // offset is subtracted, so it sits exactly on the planter.
    if (width < 0.0f || (!on_exit1 && !on_exit2)) {
      x = y = z = width = full_width = arm = 0.0f;
      hitch_pivot = false;
      return;
    }
    // The width runs between the outer row centres; half a spacing on either side completes it.
    // Rows at -5, -2.5 and 0 ft with 30 inch spacing give width 5, full width 7.5 and y -2.5.
    full_width = config.effective_row_spacing / 12.0f + width;
    y = (highest + lowest) / 2.0f;
    float d = 0.0f;
    // This branch has exit 2 in front, the next has exit 1 in front. A section using both lines
    // sits midway, and d is minus half their distance: lines at -20 and -16 give x = -18 and d =
    // -2.
    if (type == ELEMENT_SWATH_SECTION && two_frames && on_exit1 && exit2.x > exit1.x) {
      z = exit2.z;
      x = on_exit2 ? (exit1.x + exit2.x) / 2.0f : exit1.x;
      if (on_exit2) d = (exit1.x - exit2.x) / 2.0f;
    } else if (type == ELEMENT_SWATH_SECTION && two_frames && on_exit2 && exit1.x > exit2.x) {
      z = exit1.z;
      x = on_exit1 ? (exit1.x + exit2.x) / 2.0f : exit2.x;
      if (on_exit1) d = (exit2.x - exit1.x) / 2.0f;
    } else if (on_exit1 && on_exit2) {
      x = (exit1.x + exit2.x) / 2.0f;
      z = (exit1.z + exit2.z) / 2.0f;
    } else {
      const PlanterModelOffset& exit = on_exit1 ? exit1 : exit2;
      x = exit.x;
      z = exit.z;
    }
    // As d is never positive, kUnderPlant shifts forwards and kOverPlant backwards, by 2 ft in the
    // example above. A section on one line has d = 0 and no shift.
    if (config.coverage_split == kUnderPlant) coverage_shift = -d;
    if (config.coverage_split == kOverPlant) coverage_shift = d;
  }
  // The exit lines and row positions share the planter's origin, so subtracting its offset makes
  // the result relative to the parent.
  x -= config.planter_offset.x;
  y -= config.planter_offset.y;
  z -= config.planter_offset.z;
  arm = x;
  // A group is rigidly fixed to the planter and takes its heading.
  hitch_pivot = false;
}

}  // namespace veltrin::planting::planter_model
