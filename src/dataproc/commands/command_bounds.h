// The ranges a command's indexes and modes must lie in before they reach
// the objects they address. Commands from the companion application can
// carry any number; an entry outside its range is skipped with a line and
// the rest of the command still runs.
#pragma once

#include <cstdint>

inline constexpr int64_t kCommandSystemModeMax = 4;
inline constexpr int64_t kCommandVrModeMax = 4;             // the variable-rate modes
inline constexpr int64_t kCommandHybridControlModeMax = 2;  // the hybrid control modes
inline constexpr int64_t kCommandSeedingSectionMax = 9;     // drive sections 0..5, serial drives 6..9
inline constexpr int64_t kCommandTankMax = 1;
inline constexpr int64_t kCommandLiquidSectionMax = 5;
inline constexpr int64_t kCommandKDoseProductMax = 1;
inline constexpr int64_t kCommandRowSectionMax = 53;  // kDose, insecticide and swath sections
inline constexpr int64_t kCommandSwathModeMax = 4;
inline constexpr int64_t kCommandRowMax = 53;
inline constexpr int64_t kCommandTankLevelIndexMax = 1;

// True when value lies in 0..max; otherwise logs "data_proc command <type>:
// <field> <value> out of range, ignored" and answers false.
bool command_entry_in_range(int32_t type, const char* field, int64_t value, int64_t max);
