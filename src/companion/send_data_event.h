// SendDataEvent: a packet for every connected companion client, published
// on the bus. It shares the packet rather than copying it.
#pragma once

#include <memory>
#include <utility>

#include "event/event_object.h"
#include "util/protocol_packet.h"

namespace veltrin::mfi::event {

class SendDataEvent : public veltrin::event::EventWrapper<0x6000000A> {
 public:
  explicit SendDataEvent(std::shared_ptr<ProtocolPacket> packet) : packet_(std::move(packet)) {}

  const std::shared_ptr<ProtocolPacket>& packet() const { return packet_; }

 private:
  std::shared_ptr<ProtocolPacket> packet_;
};

}  // namespace veltrin::mfi::event
