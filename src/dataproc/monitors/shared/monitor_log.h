// A debug line of a calibration or monitor, formatted at once and queued
// with the clock's wall time, when its debug option is on.
#pragma once

#include "platform/clock_source.h"

[[gnu::format(printf, 3, 4)]] void monitor_log(bool enabled, ClockSource& clock, const char* format, ...);
