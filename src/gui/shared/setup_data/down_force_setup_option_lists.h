// The option lists of the Nimbrel configuration screen (window 20), in the
// order the screen sets them up: compressor, air springs, a switch, the
// force units (imperial, then metric), the lift override, the decal side
// and the module's fuse orientation. Screen texts, translated when shown.
#pragma once

#include <array>

#include "config/text/enum_names/enum_name_map.h"

namespace Gui {

inline constexpr int kDownForceSetupOptionListCount = 8;

extern const veltrin::config::EnumNameMap kMetricAppliedForceUnitsNames;
// The PDM mounting location: the decal side, also shown and edited by the
// kRotor setup screen.
extern const veltrin::config::EnumNameMap kDecalSideNames;

extern const std::array<const veltrin::config::EnumNameMap*, kDownForceSetupOptionListCount> kDownForceSetupOptionLists;

}  // namespace Gui
