// The editing operations of the planter's per-row lists.
#pragma once

#include "config/edits/edit_frame.h"

namespace veltrin::config {

// Row 0 to 53 is served by Tessik Connector output connector x 16 + pin
// (connector 0 to 3, pin 0 to 15). Refused, in this order: "Invalid row",
// "Invalid Tessik Connector", "Invalid Tessik Connector pin". Rows the list
// lacks before this one are added unassigned (-1).
ValidationResult set_planter_row_tessik_connector(ChangeSet<CTPlanterConfig> handle, unsigned row, unsigned connector,
                                                  unsigned pin);

}  // namespace veltrin::config
