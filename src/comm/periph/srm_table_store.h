// Keeps the SRM device table a daisy-chain run found as the configuration's
// SRM peripheral table, so the next start knows the chain's modules.
#pragma once

#include "comm/periph/srm_device_table.h"

namespace Comm {

// Stores the table in the configuration, which sends it to the GUI and to
// the row-module driver and then saves it. Blocks until the configuration
// manager has saved; returns the save's result (the table stays stored and
// sent when the save fails). Never on the configuration manager's thread.
bool store_srm_device_table(const SrmDeviceTable& table);

}  // namespace Comm
