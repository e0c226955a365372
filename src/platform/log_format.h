// Debug-log lines begin with the wall-clock time in microseconds and ": ".
// DLOG_TS is that prefix as a printf format for a signed 64-bit integer.
#pragma once

#include <cinttypes>

#define DLOG_TS "%" PRId64 ": "
