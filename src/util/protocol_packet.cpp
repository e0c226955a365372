// ProtocolPacket: construction and payload hand-over.
#include "util/protocol_packet.h"

ProtocolPacket::ProtocolPacket() : payload_(ByteBuffer::Native) {}

ProtocolPacket::ProtocolPacket(int32_t type, const ByteBuffer& payload) : type_(type), payload_(payload) {}

ProtocolPacket::ProtocolPacket(int32_t type, uint32_t size) : type_(type), payload_(size, size) {}

ProtocolPacket::~ProtocolPacket() = default;

bool ProtocolPacket::setPayload(const ByteBuffer& payload) {
  const uint32_t unread = payload.remaining();
  return payload_.appendBuffer(payload) == unread;
}
