// System events the configuration manager raises (the load-row events).
// Until the system event log takes them, they wait in a recording outbox.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ThreadComm {

struct SystemEventRecord {
  int32_t code = 0;
  int32_t component = 0;  // the row, counted from 0
  std::string details;
};

// Posts an event with its active and popup flags set.
void post_system_event(int32_t code, int32_t component, std::string details);

// The posted events, oldest first; the queue is empty afterwards.
std::vector<SystemEventRecord> take_system_events();

}  // namespace ThreadComm
