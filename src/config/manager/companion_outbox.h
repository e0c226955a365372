// Configuration messages for the companion application: a whole planter
// configuration after a load or replacement, and each committed change.
// Until the companion link sends them, they wait in a recording outbox.
#pragma once

#include <google/protobuf/message_lite.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ThreadComm {

inline constexpr uint32_t kCompanionPlanterConfigId = 0xE0010001;
inline constexpr uint32_t kCompanionPlanterConfigChangesId = 0xE0010002;

struct CompanionMessage {
  uint32_t id = 0;
  std::string bytes;  // the serialised message
};

// Serialises the message and queues it under the id.
void send_companion_message(uint32_t id, const google::protobuf::MessageLite& message);

// The queued messages, oldest first; the queue is empty afterwards.
std::vector<CompanionMessage> take_companion_messages();

}  // namespace ThreadComm
