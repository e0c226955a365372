/*
 * Looks a percentage up by nearness instead of equality, so 6.66667 finds the 6.67% step while
 * 6.67 itself finds none.
 */
#include "gui/planter_setup/advanced/incremental_change_names.h"

#include <cmath>

namespace Gui {

namespace {

constexpr float kIncrementalChangeTolerance = 0.0001f;

}  // namespace

const char* incremental_change_name(float percent) {
  for (const IncrementalChangeName& step : kIncrementalChangeNames) {
    if (std::fabs(step.percent - percent) < kIncrementalChangeTolerance) return step.name;
  }
  return nullptr;
}

}  // namespace Gui
