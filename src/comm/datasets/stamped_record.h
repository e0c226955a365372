// What a data set hands its message builders for one entry of the sequence
// being processed: the record held for it (empty when none) and the time
// stamp stored with it. Lists of entries may be shorter than the index
// range a builder walks; missing entries read as not held (entry_at).
#pragma once

#include <cstdint>

#include "comm/module_record.h"

struct StampedRecord {
  ModuleRecord record;
  int64_t time_usec = 0;
};

inline constexpr int kDataSetMaxRows = 54;
inline constexpr int kDataSetMaxModules = 55;  // module or SRM indexes 0 to 54
