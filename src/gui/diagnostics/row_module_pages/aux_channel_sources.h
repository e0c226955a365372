// Where the auxiliary channel texts find their figures in the GUI data:
// a location's channel (type code and raw reading of its row's module)
// and the row's pneumatic, liquid and product figures. GTK thread only.
#pragma once

#include "gui/diagnostics/row_module_pages/aux_channel_texts.h"

namespace veltrin::config {
class PlanterConfig;
}

namespace Gui {

class ConfigDiagnosticInfo;
struct GuiDisplayData;

struct AuxChannelData {
  const ConfigDiagnosticInfo* diag = nullptr;
  const GuiDisplayData* live = nullptr;
  const veltrin::config::PlanterConfig* config = nullptr;
  bool metric = false;
};

// Channel 0..2 of location 0..54: false (type 0) without a planter row;
// with a module its type code and 12-bit reading, without one the row
// unit module's code (channel 0 the first it reported, the others the
// current one unless 0) and its 8-bit reading.
bool aux_channel(const AuxChannelData& data, int location, int channel, AuxChannel* out);
// The figures a scaled reading of the row (-1: none) uses.
AuxReadingSources aux_reading_sources(const AuxChannelData& data, int row);

}  // namespace Gui
