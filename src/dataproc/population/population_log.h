// The switch of the population monitors' debug lines.
#pragma once

#include "options/options.h"

inline bool population_log_on() { return opt::d_population != 0 || opt::d_detailed_log != 0; }
