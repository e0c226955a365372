// The swath section status of the data processing thread
// (GUI_DATA_IN_DRIVE_CONTROL_STATUS): the swath controller's three flags
// per controller section, folded into the swath sections and the rows,
// with the operator's per-row planting commands.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kSwathStatusEntries = 54;

struct SwathSectionFlags {
  uint8_t flag_b;
  uint8_t active_count;  // controller sections mapped here whose flag_a is set
  uint8_t flag_c;
  uint8_t spare;
};

struct SwathFlags {
  uint8_t flag_b;
  uint8_t flag_a;
  uint8_t flag_c;
  uint8_t spare;
};

struct SwathSectionStatus {
  int32_t swath_mode;  // 0 to 4 accepted for commands
  int32_t mode_token;
  int32_t swath_section_count;
  int32_t controller_section_count;
  std::array<SwathSectionFlags, kSwathStatusEntries> swath_sections;
  std::array<SwathFlags, kSwathStatusEntries> controller_sections;
  std::array<SwathFlags, kSwathStatusEntries> rows;
  std::array<uint8_t, kSwathStatusEntries> row_planting;  // 1: plant
};
