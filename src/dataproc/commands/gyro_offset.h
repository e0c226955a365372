// The gyro offset procedure's record: a start asks the row modules for the
// offset and gives them 5 s to answer; the GUI shows the record's first
// 16 bytes.
#pragma once

#include <cstdint>

struct DataProcGyroOffsetPacket;
class CommandServices;

inline constexpr int64_t kGyroOffsetAnswerUs = 5'000'000;

// States the command sets; the answer handling sets the others.
inline constexpr uint16_t kGyroOffsetWaiting = 1;  // for the row modules' answer
inline constexpr uint16_t kGyroOffsetSecondRequest = 2;
inline constexpr uint16_t kGyroOffsetOtherRequest = 5;

struct GyroOffsetStatus {
  uint16_t state = 0;
  uint16_t value = 0;  // hundredths of a percent
  // Counts every change of state, so the GUI sees each answer even when
  // two arrive within one of its ticks or repeat the last state.
  uint16_t state_changes = 0;
  uint8_t spare[2] = {};
  int64_t remaining_us = 0;
};
static_assert(sizeof(GyroOffsetStatus) == 16);

struct GyroOffset {
  GyroOffsetStatus record;
  int64_t start_us = 0;
};

// Sets the offset and the time left to 0; the state stays.
void gyro_offset_status_clear(GyroOffsetStatus& status);

// PROC_CMD_GYRO_OFFSET: clears the record and the start, then request 1 starts the
// procedure (and asks the row modules for the offset), 2 sets state 2 and
// any other state 5; the record then goes to the GUI.
void handle_gyro_offset_command(const DataProcGyroOffsetPacket& packet, GyroOffset& gyro_offset,
                                CommandServices& services);
