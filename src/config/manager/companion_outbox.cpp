// The outbox of the companion configuration messages.
#include "config/manager/companion_outbox.h"

#include <utility>

#include "config/manager/recording_outbox.h"

namespace ThreadComm {
namespace {

RecordingOutbox<CompanionMessage>& outbox() {
  // Built on the first call, which C++ makes thread-safe, then shared by senders and takers.
  static RecordingOutbox<CompanionMessage> messages;
  return messages;
}

}  // namespace

void send_companion_message(uint32_t id, const google::protobuf::MessageLite& message) {
  CompanionMessage record;
  record.id = id;
  // A message that fails to serialise is not queued, so takers never receive a record with partial
  // bytes.
  if (!message.SerializeToString(&record.bytes)) return;
  outbox().add(std::move(record));
}

std::vector<CompanionMessage> take_companion_messages() { return outbox().take(); }

}  // namespace ThreadComm
