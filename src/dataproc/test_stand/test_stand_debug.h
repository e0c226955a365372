// Whether the test stand's detailed debug lines are written.
#pragma once

#include "options/options.h"

inline bool test_stand_logs_detail() { return opt::d_cxultra != 0 || opt::d_detailed_log != 0; }
