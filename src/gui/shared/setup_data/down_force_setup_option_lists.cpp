/*
 * Gathers option lists from the shared configuration names and two lists defined here into one
 * table of pointers.
 */
#include "gui/shared/setup_data/down_force_setup_option_lists.h"

#include "config/text/enum_names/enum_names.h"

namespace Gui {

namespace {

using veltrin::config::EnumName;

constexpr EnumName kMetricAppliedForceUnits[] = {{0, "kg"}, {1, "kPa"}};
constexpr EnumName kDecalSide[] = {{0, "Decal Up"}, {1, "Decal Down"}};

}  // namespace

const veltrin::config::EnumNameMap kMetricAppliedForceUnitsNames{kMetricAppliedForceUnits};
const veltrin::config::EnumNameMap kDecalSideNames{kDecalSide};

// The position is the list's index, so the order must stay the screen's. A missing entry would
// still compile and leave a null pointer at the end.
const std::array<const veltrin::config::EnumNameMap*, kDownForceSetupOptionListCount> kDownForceSetupOptionLists = {{
    &veltrin::config::kCompressorTypeNames,
    &veltrin::config::kAirSpringTypeNames,
    &veltrin::config::kControlAutoHoldNames,
    &veltrin::config::kAppliedForceUnitsNames,
    &kMetricAppliedForceUnitsNames,
    &veltrin::config::kLiftOverrideModeNames,
    &kDecalSideNames,
    &veltrin::config::kPdmMountOrientationNames,
}};

}  // namespace Gui
