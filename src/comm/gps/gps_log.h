// When the GPS unit's debug lines are written.
#pragma once

#include "options/options.h"

namespace Comm {

inline bool gps_log_on() { return opt::d_gps != 0 || opt::d_detailed_log != 0; }
inline bool gps_mux_log_on() { return opt::d_gps_mux != 0 || opt::d_detailed_log != 0; }

}  // namespace Comm
