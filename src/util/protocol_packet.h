// ProtocolPacket: a 32-bit packet type (a companion message id) with a
// ByteBuffer payload. Created on the heap and shared by std::shared_ptr.
#pragma once

#include <cstdint>

#include "util/byte_buffer.h"

class ProtocolPacket {
 public:
  // Empty payload in host order, type 0 until setType.
  ProtocolPacket();
  // The payload copies the unread bytes of payload.
  ProtocolPacket(int32_t type, const ByteBuffer& payload);
  // A payload of size bytes (zeroed) to be filled in place.
  ProtocolPacket(int32_t type, uint32_t size);
  ProtocolPacket(const ProtocolPacket&) = default;
  ProtocolPacket(ProtocolPacket&&) = default;
  ProtocolPacket& operator=(const ProtocolPacket&) = default;
  ProtocolPacket& operator=(ProtocolPacket&&) = default;
  virtual ~ProtocolPacket();

  int32_t getType() const { return type_; }
  void setType(int32_t type) { type_ = type; }
  ByteBuffer& payload() { return payload_; }
  const ByteBuffer& payload() const { return payload_; }
  // Appends the unread bytes of payload (ByteBuffer::appendBuffer).
  // False when the payload could not take them all.
  bool setPayload(const ByteBuffer& payload);

 private:
  int32_t type_ = 0;
  ByteBuffer payload_;
};
