// Test helper: every SystemLogEntry published on the event bus while it
// exists, in publication order, received on a dispatcher of its own.
//
// It starts empty whatever earlier tests left queued on that dispatcher, and
// at its end takes the dispatcher off the bus's list for the type, so later
// publications are not queued there for the next helper.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "SystemLogEntry.pb.h"
#include "event/event_bus.h"
#include "syslog/system_event_log.h"
#include "syslog/system_log_entry_event.h"

class PublishedEntries {
 public:
  PublishedEntries() {
    bus().subscribe<veltrin::event::SystemLogEntryEvent>(
        this, std::function<void(veltrin::event::SystemLogEntryEvent*)>(
                  [this](veltrin::event::SystemLogEntryEvent* event) { receive(event); }),
        kDispatcher);
    take();  // drops what was queued before
  }
  ~PublishedEntries() {
    bus().unsubscribe(static_cast<uint32_t>(veltrin::event::SystemLogEntryEvent::TYPE), this, kDispatcher);
  }
  PublishedEntries(const PublishedEntries&) = delete;
  PublishedEntries& operator=(const PublishedEntries&) = delete;

  // The entries published since the last call, once every request posted to
  // a running log before the call has run and everything published before
  // has been delivered: a marker event follows them through the queue.
  std::vector<veltrin::protobuf::SystemLogEntry> take() {
    syslog_request_sync();
    auto marker = std::make_shared<veltrin::event::SystemLogEntryEvent>();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      marker_ = marker.get();
    }
    bus().publish(marker);
    std::unique_lock<std::mutex> lock(mutex_);
    if (!arrived_.wait_for(lock, std::chrono::seconds(20), [this] { return marker_ == nullptr; })) {
      ADD_FAILURE() << "the marker event was not delivered";
      marker_ = nullptr;
    }
    return std::exchange(entries_, {});
  }

 private:
  static constexpr const char* kDispatcher = "syslog-test";

  static veltrin::event::EventBus& bus() { return veltrin::event::EventBus::instance(); }

  void receive(const veltrin::event::SystemLogEntryEvent* event) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (event == marker_) {
      marker_ = nullptr;
      arrived_.notify_all();
    } else {
      entries_.push_back(event->message());
    }
  }

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<veltrin::protobuf::SystemLogEntry> entries_;
  const veltrin::event::SystemLogEntryEvent* marker_ = nullptr;  // awaited by take()
};

// The component indexes of a published entry.
inline std::vector<uint32_t> component_indexes(const veltrin::protobuf::SystemLogEntry& entry) {
  return {entry.component_index().begin(), entry.component_index().end()};
}
