// What the companion link hands to the program while a test runs: every
// packet dispatched from a companion (source 0xA0) and every connection
// event, received on an event dispatcher of the test's own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "companion/companion_message_ids.h"
#include "event/event_info.h"
#include "event/event_subscription.h"

namespace link_test {

struct Dispatched {
  veltrin::event::EventInfo info;
  std::vector<uint8_t> payload;
};

// Whether the condition holds within timeout_ms, checked every few
// milliseconds: for states of other threads that nothing signals.
inline bool eventually(const std::function<bool()>& condition, int timeout_ms = 5000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class LinkRecorder {
 public:
  LinkRecorder() {
    veltrin::event::EventInfo from_companion;
    from_companion.tag1 = veltrin::companion::kCompanionSource;
    Record* record = record_.get();
    subscription_.add(record_, from_companion, [record](const veltrin::event::WrapperPtr& wrapper) {
      const ByteBuffer& payload = wrapper->buffer();
      const uint8_t* bytes = payload.readPointer();
      record->add([&](Record& r) {
        r.frames.push_back({wrapper->info(), bytes == nullptr ? std::vector<uint8_t>()
                                                              : std::vector<uint8_t>(bytes, bytes + payload.remaining())});
      });
    });
    for (const uint32_t id : {veltrin::companion::kLinkConnectedId, veltrin::companion::kLinkConnectedAfterId,
                              veltrin::companion::kLinkDisconnectedId}) {
      veltrin::event::EventInfo link_event;
      link_event.id = id;
      subscription_.add(record_, link_event, [record, id](const veltrin::event::WrapperPtr&) {
        record->add([id](Record& r) { r.events.push_back(id); });
      });
    }
  }
  ~LinkRecorder() { subscription_.unsubscribeAll(); }
  LinkRecorder(const LinkRecorder&) = delete;
  LinkRecorder& operator=(const LinkRecorder&) = delete;

  std::vector<Dispatched> frames() {
    std::lock_guard<std::mutex> lock(record_->mutex);
    return record_->frames;
  }
  std::vector<uint32_t> events() {
    std::lock_guard<std::mutex> lock(record_->mutex);
    return record_->events;
  }
  std::size_t count(uint32_t event_id) {
    std::lock_guard<std::mutex> lock(record_->mutex);
    std::size_t n = 0;
    for (const uint32_t id : record_->events) n += id == event_id ? 1 : 0;
    return n;
  }
  // Whether at least n events of the id, or n frames, have come within the time.
  bool waitForEvents(uint32_t event_id, std::size_t n, int timeout_ms = 5000) {
    return waitFor([&](Record& r) {
      std::size_t seen = 0;
      for (const uint32_t id : r.events) seen += id == event_id ? 1 : 0;
      return seen >= n;
    }, timeout_ms);
  }
  bool waitForFrames(std::size_t n, int timeout_ms = 5000) {
    return waitFor([n](Record& r) { return r.frames.size() >= n; }, timeout_ms);
  }

 private:
  struct Record {
    void add(const std::function<void(Record&)>& change) {
      std::lock_guard<std::mutex> lock(mutex);
      change(*this);
      changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Dispatched> frames;
    std::vector<uint32_t> events;
  };

  bool waitFor(const std::function<bool(Record&)>& condition, int timeout_ms) {
    std::unique_lock<std::mutex> lock(record_->mutex);
    return record_->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                     [&] { return condition(*record_); });
  }

  std::shared_ptr<Record> record_ = std::make_shared<Record>();
  veltrin::event::EventSubscription subscription_{veltrin::event::EventInfo{}, "link-test", false};
};

}  // namespace link_test
