// Test helper: the messages sent to the companion (SendDataEvents on the
// bus) while it exists, each as its id and payload bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "companion/send_data_event.h"
#include "support/published_events.h"
#include "util/byte_buffer.h"

namespace companion_test {

struct Sent {
  uint32_t id = 0;
  std::string bytes;

  // The payload read as a message of type M.
  template <typename M>
  M as() const {
    M message;
    EXPECT_TRUE(message.ParseFromString(bytes)) << "message 0x" << std::hex << id;
    return message;
  }
};

struct SentPayload {
  Sent operator()(veltrin::mfi::event::SendDataEvent& event) const {
    Sent sent;
    if (!event.packet()) return sent;
    sent.id = static_cast<uint32_t>(event.packet()->getType());
    const ByteBuffer& payload = event.packet()->payload();
    if (payload.remaining() > 0) {
      sent.bytes.assign(reinterpret_cast<const char*>(payload.readPointer()), payload.remaining());
    }
    return sent;
  }
};

using SentToCompanion = PublishedEvents<veltrin::mfi::event::SendDataEvent, SentPayload>;

inline std::vector<uint32_t> ids_of(const std::vector<Sent>& sent) {
  std::vector<uint32_t> ids;
  for (const Sent& one : sent) ids.push_back(one.id);
  return ids;
}

}  // namespace companion_test
