// SendDataEvent: a packet for every connected companion client, published
// on the bus. Built over a shared packet, which it does not copy, or from a
// message id and its bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "event/event_object.h"
#include "util/protocol_packet.h"

namespace veltrin::mfi::event {

class SendDataEvent : public veltrin::event::EventWrapper<0x6000000A> {
 public:
  // Without a packet: no client writes anything for it.
  SendDataEvent() = default;
  explicit SendDataEvent(std::shared_ptr<ProtocolPacket> packet) : packet_(std::move(packet)) {}
  // A new packet of type id holding a copy of the payload's unread bytes.
  SendDataEvent(uint32_t id, const ByteBuffer& payload)
      : packet_(std::make_shared<ProtocolPacket>(static_cast<int32_t>(id), payload)) {}

  const std::shared_ptr<ProtocolPacket>& packet() const { return packet_; }

 private:
  std::shared_ptr<ProtocolPacket> packet_;
};

}  // namespace veltrin::mfi::event
