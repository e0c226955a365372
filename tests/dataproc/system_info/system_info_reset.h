// Puts the data processing thread's system information record back to its
// start values, for tests.
#pragma once

#include "dataproc/system_info/system_info_data.h"

inline void reset_system_info() { system_info() = system_info_data{}; }
