// The Tessik Connectors' seed packets to the GUI, one per cycle in which
// every present connector answered: GUI_DATA_IN_TK_NEW_SEED and
// GUI_DATA_IN_TK_ROW_STATUS. Each is the type word and an 80- or 60-byte body.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kGuiTkRows = 54;

struct GuiTkNewSeedPacket {
  int32_t type;
  int32_t reserved;  // keeps the body 8-byte aligned
  int64_t seconds;   // the cycle's time stamp
  int32_t microseconds;
  uint8_t new_seeds[kGuiTkRows];
  int16_t flag;  // 1: a row's seed time is below 1500 while the modules are ready
  float average_seconds;
  int32_t average_time;
  int32_t tier;
};
static_assert(offsetof(GuiTkNewSeedPacket, seconds) == 8);
static_assert(sizeof(GuiTkNewSeedPacket) - offsetof(GuiTkNewSeedPacket, seconds) == 80);

// Bit 1 of a row's byte: the row plants; bits 3 to 5: its status.
inline constexpr uint8_t kGuiTkRowPlanting = 0x02;
inline constexpr int kGuiTkRowStatusShift = 3;
// The flags of every row-status packet: bit 0 clear, bit 1 set.
inline constexpr int32_t kGuiTkRowStatusFlags = 0x2;

struct GuiTkRowStatusPacket {
  int32_t type;
  uint8_t rows[kGuiTkRows];
  int32_t flags;
};
static_assert(offsetof(GuiTkRowStatusPacket, flags) == 60);
static_assert(sizeof(GuiTkRowStatusPacket) - offsetof(GuiTkRowStatusPacket, rows) == 60);
