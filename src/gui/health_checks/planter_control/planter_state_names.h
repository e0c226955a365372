// The names of the planter state that the planter control diagnostics
// screen shows in its "Planter\nState" cell; "Unknown" for other values.
#pragma once

#include "config/text/enum_names/enum_name_map.h"

namespace Gui {

extern const veltrin::config::EnumNameMap kPlanterStateNames;

}  // namespace Gui
