// The field counters' records, in the layout the GUI data packets carry.
#pragma once

#include <array>
#include <cstdint>

#include "packets/gui_live_records.h"

inline constexpr int32_t kSeedCountMax = 999'999;

using Counter = GuiFieldCounterRecord;
using SeedCounters = GuiSeedCountersRecord;

// What "counters.txt" holds.
struct CounterFileValues {
  Counter a{};
  Counter b{};
  Counter unarchived{};
  std::array<double, 2> tank_levels{};
  bool operator==(const CounterFileValues& other) const;
};
