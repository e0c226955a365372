// Whether the software update's detailed log lines are written.
#pragma once

#include "options/options.h"

inline bool software_update_log_on() { return opt::d_software_update != 0 || opt::d_detailed_log != 0; }
