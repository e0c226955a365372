// Test helper: the payload of every event of one event class published on
// the event bus while it exists, in publication order, received on a
// dispatcher of its own. Payload reads it from an event: by default the
// message of a protobuf event class.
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

// The message of a protobuf event.
struct ProtobufEventMessage {
  template <typename Event>
  auto operator()(Event& event) const {
    return event.message();
  }
};

template <typename Event, typename Payload = ProtobufEventMessage>
class PublishedEvents {
 public:
  using Message = std::decay_t<decltype(Payload{}(std::declval<Event&>()))>;

  explicit PublishedEvents(const char* dispatcher_name) {
    bus().template subscribe<Event>(state_, &State::receive, dispatcher_name);
  }
  ~PublishedEvents() { bus().unsubscribeAll(state_.get()); }
  PublishedEvents(const PublishedEvents&) = delete;
  PublishedEvents& operator=(const PublishedEvents&) = delete;

  // The payloads published since the last call, once everything published
  // before the call has been delivered: a marker event follows them through
  // the queue. The bus drops what finds its queue full, so the marker is
  // published again until one arrives; each call's markers carry a round of
  // their own so that a late copy from an earlier call is not taken for this
  // one's, also one that came between the two calls.
  std::vector<Message> take() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::unique_lock<std::mutex> lock(state_->mutex);
    const uint8_t round = ++state_->round;
    state_->marked = false;
    while (!state_->marked) {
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
      state_->arrived.wait_for(lock, std::chrono::milliseconds(200), [this] { return state_->marked; });
    }
    return std::exchange(state_->list, {});
  }

 private:
  static constexpr uint8_t kMarkerTag = 0x5E;
  static veltrin::event::EventBus& bus() { return veltrin::event::EventBus::instance(); }

  // The receiving side, shared with the bus's calls.
  struct State {
    void receive(Event* event) {
      std::lock_guard<std::mutex> lock(mutex);
      if (event->getTag1() == kMarkerTag) {
        if (event->getTag2() != round) return;
        marked = true;
        arrived.notify_all();
      } else {
        list.push_back(Payload{}(*event));
      }
    }
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Message> list;
    bool marked = false;
    uint8_t round = 0;  // of the markers the current call waits for
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};
