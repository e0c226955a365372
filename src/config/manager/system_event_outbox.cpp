// The outbox of the manager's system events.
#include "config/manager/system_event_outbox.h"

#include <utility>

#include "config/manager/recording_outbox.h"

namespace ThreadComm {
namespace {

RecordingOutbox<SystemEventRecord>& outbox() {
  // One list for the whole process. It keeps 64 events; posting a 65th untaken one drops the
  // oldest.
  static RecordingOutbox<SystemEventRecord> events;
  return events;
}

}  // namespace

void post_system_event(int32_t code, int32_t component, std::string details) {
  outbox().add(SystemEventRecord{code, component, std::move(details)});
}

// Taking empties the list, so each event reaches one caller only.
std::vector<SystemEventRecord> take_system_events() { return outbox().take(); }

}  // namespace ThreadComm
