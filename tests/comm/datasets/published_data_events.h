// Test helper: the payloads of every event of class E published on the
// event bus while it exists, in publication order.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "event/event_bus.h"

// Subscribes to one event class for as long as the object lives and gathers the payloads in a
// mutex-guarded record that the bus callback fills. take() publishes marker events and waits until
// one of its own round arrives, then hands over the list and leaves it empty. This relies on the
// bus delivering the marker after the payloads published before it.
template <typename E>
class PublishedDataEvents {
 public:
  using Message = std::remove_cvref_t<decltype(std::declval<E&>().message())>;

  PublishedDataEvents() {
    Received* received = received_.get();
    bus().template subscribe<E>(received_, std::function<void(E*)>([received](E* event) { received->take(event); }),
                                "data-set-events-test");
  }
  ~PublishedDataEvents() { bus().unsubscribeAll(received_.get()); }
  PublishedDataEvents(const PublishedDataEvents&) = delete;
  PublishedDataEvents& operator=(const PublishedDataEvents&) = delete;

  // The payloads published since the last call: a marker event published
  // after them shows that all of them have been delivered.
  std::vector<Message> take() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::unique_lock<std::mutex> lock(received_->mutex);
    const uint8_t round = ++received_->round;
    while (!received_->marked) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the marker event was not delivered";
        break;
      }
      // Released while publishing, since delivery takes the same mutex. A marker that does not
      // arrive within 200 ms is followed by another, until the 20 second limit records a failure
      // and the payloads received so far are returned.
      lock.unlock();
      auto marker = std::make_shared<E>();
      marker->setTag1(kMarkerTag);
      marker->setTag2(round);
      bus().publish(marker);
      lock.lock();
      received_->arrived.wait_for(lock, std::chrono::milliseconds(200), [this] { return received_->marked; });
    }
    received_->marked = false;
    return std::exchange(received_->list, {});
  }

 private:
  static constexpr uint8_t kMarkerTag = 0xA5;

  static veltrin::event::EventBus& bus() { return veltrin::event::EventBus::instance(); }

  struct Received {
    void take(E* event) {
      std::lock_guard<std::mutex> lock(mutex);
      if (event->getTag1() == kMarkerTag) {
        // A repeated marker from an earlier call may arrive late; its round differs, so it cannot
        // end the current wait too soon.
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
    uint8_t round = 0;
  };

  std::shared_ptr<Received> received_ = std::make_shared<Received>();
};
