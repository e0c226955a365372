// Events of the companion accessory link: its statistics and its connect
// notice. Neither has a fixed id: the id is the type number with the upper
// 16 bits set.
#pragma once

#include <array>
#include <cstdint>

#include "event/event_object.h"

namespace veltrin::mfi::event {

// The accessory link's statistics as the link reports them.
class MFIStatsResponseEvent : public veltrin::event::DefaultEventWrapper<MFIStatsResponseEvent> {
 public:
  std::array<uint32_t, 2> counters{};
  std::array<uint8_t, 2> bytes{};
  uint16_t scaled_x100 = 0;
  std::array<uint16_t, 2> scaled_x1000{};
  uint32_t value = 0;
  std::array<uint16_t, 2> split{};
  uint8_t connected = 0;
  uint8_t error = 0;
  std::array<uint8_t, 4> flags{};
};

class CLMConnectEvent : public veltrin::event::DefaultEventWrapper<CLMConnectEvent> {};

}  // namespace veltrin::mfi::event
