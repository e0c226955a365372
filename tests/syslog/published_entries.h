// Test helper: every SystemLogEntry published on the event bus while it
// exists, in publication order, received on a dispatcher of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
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
  // The bus drops what finds its queue full, so the marker is published
  // again until one arrives; each call's markers carry a round of their own
  // so that a late copy from an earlier call is not taken for this one's.
  std::vector<veltrin::protobuf::SystemLogEntry> take() {
    syslog_request_sync();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::unique_lock<std::mutex> lock(entries_->mutex);
    const uint8_t round = ++entries_->round;
    while (!entries_->marked) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the marker event was not delivered";
        break;
      }
      lock.unlock();
      auto marker = std::make_shared<veltrin::event::SystemLogEntryEvent>();
      marker->setTag1(kMarkerTag);
      marker->setTag2(round);
      bus().publish(marker);
      lock.lock();
      entries_->arrived.wait_for(lock, std::chrono::milliseconds(200), [this] { return entries_->marked; });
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
        if (event->getTag2() != round) return;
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
    uint8_t round = 0;  // of the markers the current call waits for
  };

  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

// The component indexes an entry carries, in order.
inline std::vector<uint32_t> component_indexes(const veltrin::protobuf::SystemLogEntry& entry) {
  return {entry.component_index().begin(), entry.component_index().end()};
}
