// Whether the peripheral status lines are written.
#pragma once

#include "options/options.h"

inline bool periph_log_on() { return opt::d_system_info != 0 || opt::d_detailed_log != 0; }
