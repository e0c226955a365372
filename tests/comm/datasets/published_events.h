// Test helper: the payloads of every event of one type published on the
// event bus while it exists, in publication order, received on a
// dispatcher of its own. take() waits for a marker event published after
// the call, so every event published before it has arrived.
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

template <typename Event>
class PublishedEvents {
 public:
  using Message = std::decay_t<decltype(std::declval<const Event&>().message())>;

  PublishedEvents() { bus().subscribe<Event>(received_, &Received::receive, "datasets-test"); }
  ~PublishedEvents() { bus().unsubscribeAll(received_.get()); }
  PublishedEvents(const PublishedEvents&) = delete;
  PublishedEvents& operator=(const PublishedEvents&) = delete;

  // The payloads published since the last call.
  std::vector<Message> take() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::unique_lock<std::mutex> lock(received_->mutex);
    const uint8_t round = ++received_->round;
    while (!received_->marked) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the marker event was not delivered";
        break;
      }
      lock.unlock();
      auto marker = std::make_shared<Event>();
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
    void receive(Event* event) {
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

  std::shared_ptr<Received> received_ = std::make_shared<Received>();
};
