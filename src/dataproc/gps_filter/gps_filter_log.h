// The debug options that switch the GPS filter's log lines on.
#pragma once

#include "options/options.h"

inline bool gps_filtering_log_on() { return opt::d_gps_filtering != 0 || opt::d_detailed_log != 0; }
