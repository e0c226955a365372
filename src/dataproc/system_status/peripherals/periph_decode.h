// One peripheral report entry into a module's entry of the system
// information record: its state, seen flag, progress and counter, and for
// the modules on the RS-485 bus their comm statistics.
#pragma once

#include "comm/periph/periph_stats.h"

struct PeriphEntry;
struct Rs485PeriphEntry;
struct TkSlotEntry;

// Report codes (bits 0-2 of byte 3).
inline constexpr int kPeriphCodeOff = 0;
inline constexpr int kPeriphCodeReset = 3;
inline constexpr int kPeriphCodeUpdating = 5;

// Code 5: updating with progress byte 0 / 2 (100 above 201); 6 and 7:
// active; 0 to 4: inactive, except that a lost module stays lost.
void decode_periph_state(PeriphEntry& entry, const Comm::BasicPeriphRecord& report);
void decode_periph_state(TkSlotEntry& slot, const Comm::BasicPeriphRecord& report);

// Frame count, the three error counts in percent of it (at most 100) and
// the comm quality (0 no data, 1 good, 2 poor).
void decode_periph_comm_stats(Rs485PeriphEntry& entry, const Comm::BasicPeriphRecord& report,
                              const Comm::Rs485PeriphCounters& counters);
void decode_periph_comm_stats(TkSlotEntry& slot, const Comm::BasicPeriphRecord& report,
                              const Comm::Rs485PeriphCounters& counters);
