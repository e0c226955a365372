// GUI_DATA_IN_LIFT_STATE: the first 20 bytes of the planter's lift state
// (the inputs up to the SRM's planter height) and its time, posted whole
// when it changed.
#pragma once

#include <array>
#include <cstdint>

struct LiftStateGuiBlock {
  std::array<uint8_t, 20> state{};
  int64_t time_us = 0;
};
static_assert(sizeof(LiftStateGuiBlock) == 32);
