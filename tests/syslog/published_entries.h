// Test helper: every SystemLogEntry published on the event bus while it
// exists, in publication order, received on a dispatcher of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "SystemLogEntry.pb.h"
#include "support/clean_bus.h"
#include "support/published_events.h"
#include "syslog/system_event_log.h"
#include "syslog/system_log_entry_event.h"

class PublishedEntries {
 public:
  // The entries published since the last call, once every request posted to
  // a running log before the call has run and everything published before
  // has been delivered.
  std::vector<veltrin::protobuf::SystemLogEntry> take() {
    syslog_request_sync();
    return entries_.take();
  }

 private:
  PublishedEvents<veltrin::event::SystemLogEntryEvent> entries_{"syslog-test"};
};

// The component indexes an entry carries, in order.
inline std::vector<uint32_t> component_indexes(const veltrin::protobuf::SystemLogEntry& entry) {
  return {entry.component_index().begin(), entry.component_index().end()};
}
