// Test helper: every SystemLogEntry published on the event bus while it
// exists, in publication order, received on a dispatcher of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "SystemLogEntry.pb.h"
#include "event/event_bus.h"
#include "support/clean_bus.h"
#include "syslog/system_event_log.h"
#include "syslog/system_log_entry_event.h"

class PublishedEntries {
 public:
  PublishedEntries() {
    bus().subscribe<veltrin::event::SystemLogEntryEvent>(entries_, &Entries::receive, "syslog-test");
  }
  ~PublishedEntries() { bus().unsubscribeAll(entries_.get()); }
  PublishedEntries(const PublishedEntries&) = delete;
  PublishedEntries& operator=(const PublishedEntries&) = delete;

  // The entries published since the last call, once every request posted to
  // a running log before the call has run and everything published before
  // has been delivered: a marker event follows them through the queue.
  std::vector<veltrin::protobuf::SystemLogEntry> take() {
    syslog_request_sync();
    auto marker = std::make_shared<veltrin::event::SystemLogEntryEvent>();
    marker->setTag1(kMarkerTag);
    bus().publish(marker);
    std::unique_lock<std::mutex> lock(entries_->mutex);
    if (!entries_->arrived.wait_for(lock, std::chrono::seconds(20), [this] { return entries_->marked; })) {
      ADD_FAILURE() << "the marker event was not delivered";
    }
    entries_->marked = false;
    return std::exchange(entries_->list, {});
  }

 private:
  static constexpr uint8_t kMarkerTag = 0xA5;

  static veltrin::event::EventBus& bus() { return veltrin::event::EventBus::instance(); }

  // The receiving side, shared with the bus's calls.
  struct Entries {
    void receive(veltrin::event::SystemLogEntryEvent* event) {
      std::lock_guard<std::mutex> lock(mutex);
      if (event->getTag1() == kMarkerTag) {
        marked = true;
        arrived.notify_all();
      } else {
        list.push_back(event->message());
      }
    }
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<veltrin::protobuf::SystemLogEntry> list;
    bool marked = false;
  };

  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

// The component indexes an entry carries, in order.
inline std::vector<uint32_t> component_indexes(const veltrin::protobuf::SystemLogEntry& entry) {
  return {entry.component_index().begin(), entry.component_index().end()};
}
