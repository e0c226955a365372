// Test helper: the payloads of every event of type E published on the
// event bus while it exists, in publication order, received on a
// dispatcher of its own. take() returns them once everything published
// before the call has been delivered: a marker event of its own follows
// them through the dispatcher's queue (published again while it does not
// arrive, as a full queue drops it).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "event/event_bus.h"

template <typename E>
class PublishedEvents {
 public:
  using Payload = std::remove_cvref_t<decltype(std::declval<E&>().message())>;

  explicit PublishedEvents(const char* dispatcher_name) {
    bus().subscribe<E>(events_, &Events::receive, dispatcher_name);
  }
  ~PublishedEvents() { bus().unsubscribeAll(events_.get()); }
  PublishedEvents(const PublishedEvents&) = delete;
  PublishedEvents& operator=(const PublishedEvents&) = delete;

  std::vector<Payload> take() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto marker = std::make_shared<E>();
    std::unique_lock<std::mutex> lock(events_->mutex);
    events_->markers.push_back(marker);
    events_->marked = false;
    while (!events_->marked) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the marker event was not delivered";
        break;
      }
      lock.unlock();
      bus().publish(marker);
      lock.lock();
      events_->arrived.wait_for(lock, std::chrono::milliseconds(200), [this] { return events_->marked; });
    }
    return std::exchange(events_->list, {});
  }

 private:
  static veltrin::event::EventBus& bus() { return veltrin::event::EventBus::instance(); }

  // The receiving side, shared with the bus's calls.
  struct Events {
    void receive(E* event) {
      std::lock_guard<std::mutex> lock(mutex);
      const auto is_event = [event](const std::shared_ptr<E>& marker) { return marker.get() == event; };
      if (std::find_if(markers.begin(), markers.end(), is_event) == markers.end()) {
        list.push_back(event->message());
      } else if (event == markers.back().get()) {
        marked = true;
        arrived.notify_all();
      }
    }

    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Payload> list;
    // Every marker published, kept alive so that no event takes an address of one.
    std::vector<std::shared_ptr<E>> markers;
    bool marked = false;
  };

  std::shared_ptr<Events> events_ = std::make_shared<Events>();
};
