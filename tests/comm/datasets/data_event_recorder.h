// Test helper: copies of the data-set events published while it exists,
// received on a dispatcher of its own. take() publishes a marker behind
// them and waits for it, so it returns everything published before.
// ScopedCompanionOff switches the data events off for a scope.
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

#include "comm/datasets/data_set_events.h"
#include "config_manager/companion_comm.h"
#include "event/event_bus.h"

// Subscribes to three kinds of data-set event and copies each message into a state shared between
// the dispatcher's handlers and the test. take() publishes a kDose event with a reserved sequence
// number, waits until the handler sees it, then moves the collected messages out. This works
// because the three subscriptions name the same dispatcher and rely on it delivering in publish
// order. The recorder has to exist before the events it should catch are published.
class DataEventRecorder {
 public:
  struct Taken {
    std::vector<veltrin::protobuf::kDoseData> kdose;
    std::vector<veltrin::protobuf::RowLiquidData> row_liquid;
    std::vector<veltrin::protobuf::SrmData> srm;
  };

  DataEventRecorder() {
    // The handlers capture this shared pointer instead of the recorder, so the state lives as long
    // as any handler still holds it.
    auto state = state_;
    bus().subscribe<veltrin::event::kDoseDataEvent>(
        state_, std::function<void(veltrin::event::kDoseDataEvent*)>([state](veltrin::event::kDoseDataEvent* event) {
          std::lock_guard<std::mutex> lock(state->mutex);
          // The marker is not recorded, so a test must not publish a kDose message with this
          // sequence number itself.
          if (event->message().sequence_number() == kMarker) {
            state->marked = true;
            state->arrived.notify_all();
          } else {
            state->taken.kdose.push_back(event->message());
          }
        }),
        kDispatcher);
    bus().subscribe<veltrin::event::RowLiquidDataEvent>(
        state_,
        std::function<void(veltrin::event::RowLiquidDataEvent*)>([state](veltrin::event::RowLiquidDataEvent* e) {
          std::lock_guard<std::mutex> lock(state->mutex);
          state->taken.row_liquid.push_back(e->message());
        }),
        kDispatcher);
    bus().subscribe<veltrin::event::SrmDataEvent>(
        state_, std::function<void(veltrin::event::SrmDataEvent*)>([state](veltrin::event::SrmDataEvent* e) {
          std::lock_guard<std::mutex> lock(state->mutex);
          state->taken.srm.push_back(e->message());
        }),
        kDispatcher);
  }
  ~DataEventRecorder() { bus().unsubscribeAll(state_.get()); }
  DataEventRecorder(const DataEventRecorder&) = delete;
  DataEventRecorder& operator=(const DataEventRecorder&) = delete;

  Taken take() {
    auto marker = std::make_shared<veltrin::event::kDoseDataEvent>();
    marker->message().set_sequence_number(kMarker);
    bus().publish(marker);
    std::unique_lock<std::mutex> lock(state_->mutex);
    // The predicate also covers a marker that arrived before the wait began. After 20 seconds the
    // test is marked as failed, but take() still returns what has arrived.
    if (!state_->arrived.wait_for(lock, std::chrono::seconds(20), [this] { return state_->marked; })) {
      ADD_FAILURE() << "the marker event was not delivered";
    }
    // Cleared under the lock so that the next take() waits for its own marker.
    state_->marked = false;
    // Leaves an empty record behind, so a second take() returns only what came later.
    return std::exchange(state_->taken, {});
  }

 private:
  static constexpr uint32_t kMarker = 0xFFFF'FFFF;
  static constexpr const char* kDispatcher = "data-set-events-test";

  // The mutex guards both marked and taken, which the handlers write and take() reads.
  struct State {
    std::mutex mutex;
    std::condition_variable arrived;
    bool marked = false;
    Taken taken;
  };

  static veltrin::event::EventBus& bus() { return veltrin::event::EventBus::instance(); }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Turns companion communication off for a scope.
class ScopedCompanionOff {
 public:
  ScopedCompanionOff() { ThreadComm::set_companion_comm_active(false); }
  // Switches to on rather than back to an earlier state, so an inner scope would end an outer one
  // early.
  ~ScopedCompanionOff() { ThreadComm::set_companion_comm_active(true); }
  ScopedCompanionOff(const ScopedCompanionOff&) = delete;
  ScopedCompanionOff& operator=(const ScopedCompanionOff&) = delete;
};
