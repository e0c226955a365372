// The framings of the companion codec over VeltrinProtocol:
//   EventProtocol               passes its options word on;
//   EventProtocolWrapper<T>     frames packets whose type is a 32-bit T;
//   EventProtocolTCP            the companion link's codec: plain frames.
#pragma once

#include <cstdint>
#include <type_traits>

#include "companion/link/veltrin_protocol.h"

namespace veltrin::protocol {

class EventProtocol : public VeltrinProtocol {
 public:
  explicit EventProtocol(uint32_t options) : VeltrinProtocol(options) {}
};

template <typename T>
class EventProtocolWrapper : public EventProtocol {
  static_assert(std::is_unsigned_v<T> && sizeof(T) == 4, "packet types are 32-bit unsigned");

 public:
  explicit EventProtocolWrapper(uint32_t options) : EventProtocol(options) {}

  bool readFrame(const PacketHandler& handler) override;
  bool decode(const uint8_t* bytes, uint32_t count, const PacketHandler& handler) override;
  // False, with nothing appended, when the output buffer cannot take the
  // whole frame.
  bool encode(uint32_t type, const uint8_t* data, uint32_t length) override;
};

extern template class EventProtocolWrapper<unsigned>;

class EventProtocolTCP : public EventProtocolWrapper<unsigned> {
 public:
  EventProtocolTCP() : EventProtocolWrapper<unsigned>(0) {}
};

}  // namespace veltrin::protocol
