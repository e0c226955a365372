// The Lintrel modules' records of the diagnostic information model, read
// from the GUI data the data processing thread posts (the modules'
// component states and speed flags, the swath status, the serial drives
// and the GPS block) and from the planter configuration (which row each
// output and motor serves). GTK thread; no GTK.
#pragma once

#include "gui/diagnostic_model/diagnostic_inputs.h"

namespace Gui {

struct GuiDisplayData;

DiagLintrelRecords lintrel_records_of(const GuiDisplayData& live, const veltrin::config::PlanterConfig& config);

}  // namespace Gui
