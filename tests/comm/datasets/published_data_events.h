// Test helper: the messages of every event of type E published on the
// event bus while it exists, in publication order, received on a
// dispatcher of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "event/event_bus.h"

template <typename E>
class PublishedDataEvents {
 public:
  using Message = std::remove_cvref_t<decltype(std::declval<const E&>().message())>;

  PublishedDataEvents() { bus().subscribe<E>(events_, &Events::receive, "datasets-test"); }
  ~PublishedDataEvents() { bus().unsubscribeAll(events_.get()); }
  PublishedDataEvents(const PublishedDataEvents&) = delete;
  PublishedDataEvents& operator=(const PublishedDataEvents&) = delete;

  // The messages published since the last call, once everything published
  // before the call has been delivered: a marker event follows them
  // through the queue. The bus drops what finds its queue full, so the
  // marker is published again until one arrives; each call's markers carry
  // a round of their own.
  std::vector<Message> take() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::unique_lock<std::mutex> lock(events_->mutex);
    const uint8_t round = ++events_->round;
    while (!events_->marked) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the marker event was not delivered";
        break;
      }
      lock.unlock();
      auto marker = std::make_shared<E>();
      marker->setTag1(kMarkerTag);
      marker->setTag2(round);
      bus().publish(marker);
      lock.lock();
      events_->arrived.wait_for(lock, std::chrono::milliseconds(200), [this] { return events_->marked; });
    }
    events_->marked = false;
    return std::exchange(events_->list, {});
  }

 private:
  static constexpr uint8_t kMarkerTag = 0x5A;

  static veltrin::event::EventBus& bus() { return veltrin::event::EventBus::instance(); }

  // The receiving side, shared with the bus's calls.
  struct Events {
    void receive(E* event) {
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
    std::vector<Message> list;
    bool marked = false;
    uint8_t round = 0;  // of the markers the current call waits for
  };

  std::shared_ptr<Events> events_ = std::make_shared<Events>();
};
