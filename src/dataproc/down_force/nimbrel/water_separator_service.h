// What the water-separator popup asks of the data processing thread: the
// Nimbrel module's water-separator service hours from the published log,
// and the reset of that counter as a system command to the thread. The
// program installs it as the popup's links.
#pragma once

#include "syslog/water_separator_links.h"

WaterSeparatorLinks& water_separator_service();
