// What a data set hands its message builders for one entry of the sequence
// being processed: the record held for it (empty when none) and the time
// stamp stored with it. Lists of entries may be shorter than the index
// range a builder walks; missing entries read as not held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/module_record.h"

struct StampedRecord {
  ModuleRecord record;
  int64_t time_usec = 0;
};

// Element index of list, or fallback when the index lies outside it.
template <typename T>
T entry_at(std::span<const T> list, int index, const T& fallback = T{}) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return fallback;
  return list[static_cast<std::size_t>(index)];
}

inline constexpr int kDataSetMaxRows = 54;
inline constexpr int kDataSetMaxModules = 55;  // module or SRM indexes 0 to 54
