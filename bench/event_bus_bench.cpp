// Publish-to-delivery cost of the event bus with 1 and 8 callbacks on one
// queued dispatcher, against a bare GAsyncQueue hand-off of the same shared
// pointers to a consumer thread that calls the same callbacks.
//
// Throughput: batches of kBatch events (well under the queue's bound of
// 2001, so nothing is dropped), each batch waited for until delivered.
// Latency: one event at a time, waited for until delivered.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "event/dispatcher_provider.h"
#include "event/event_bus.h"
#include "event/event_object.h"
#include "event/subscriber_callback.h"

namespace {

using veltrin::event::EventBus;
using veltrin::event::EventObject;
using veltrin::event::EventPtr;
using veltrin::event::SubscriberCallback;
using veltrin::event::SubscriberCallbackPtr;

constexpr int kBatch = 1000;

struct BenchEvent : veltrin::event::EventWrapper<0xE3000001> {
  int64_t value = 0;
};

// Reads the event's payload; the last callback of a set counts the delivery.
class CountingCallback : public SubscriberCallback {
 public:
  CountingCallback(const void* owner, std::atomic<int64_t>* delivered)
      : SubscriberCallback(owner), delivered_(delivered) {}
  void operator()(const EventPtr& event) override {
    if (const auto* bench = dynamic_cast<const BenchEvent*>(event.get())) sum_ += bench->value;
    if (delivered_ != nullptr) delivered_->fetch_add(1, std::memory_order_release);
  }

 private:
  std::atomic<int64_t>* delivered_;
  int64_t sum_ = 0;
};

struct Callbacks {
  Callbacks(int count, const void* owner) {
    for (int i = 0; i < count; ++i) {
      list.push_back(std::make_shared<CountingCallback>(owner, i == count - 1 ? &delivered : nullptr));
    }
  }
  std::atomic<int64_t> delivered{0};
  std::vector<SubscriberCallbackPtr> list;
};

std::vector<EventPtr> make_events(int count) {
  std::vector<EventPtr> events;
  for (int i = 0; i < count; ++i) {
    auto event = std::make_shared<BenchEvent>();
    event->value = i;
    events.push_back(event);
  }
  return events;
}

void wait_delivered(const std::atomic<int64_t>& delivered, int64_t target) {
  while (delivered.load(std::memory_order_acquire) < target) std::this_thread::yield();
}

// The bus with its callbacks subscribed on a dispatcher of its own.
class BusSetup {
 public:
  explicit BusSetup(int callbacks) : callbacks_(callbacks, this), name_("bench-bus-" + std::to_string(callbacks)) {
    for (const SubscriberCallbackPtr& callback : callbacks_.list) {
      EventBus::instance().subscribe(BenchEvent::TYPE, callback, name_.c_str());
    }
  }
  // Also takes the dispatcher off the bus's list, so later runs do not feed it.
  ~BusSetup() { EventBus::instance().unsubscribe(BenchEvent::TYPE, this, name_.c_str()); }

  void send(const EventPtr& event) { EventBus::instance().publish(event); }
  std::atomic<int64_t>& delivered() { return callbacks_.delivered; }

 private:
  Callbacks callbacks_;
  std::string name_;
};

// A consumer thread that pops shared pointers from a GAsyncQueue and calls
// the callbacks. Each push carries a copy of the event's shared pointer in
// a slot of a ring, so the hand-off allocates nothing.
class BareQueueSetup {
 public:
  explicit BareQueueSetup(int callbacks) : callbacks_(callbacks, this), queue_(g_async_queue_new()), slots_(kSlots) {
    consumer_ = std::thread([this] {
      for (;;) {
        auto* slot = static_cast<EventPtr*>(g_async_queue_pop(queue_));
        if (slot == &stop_) return;
        for (const SubscriberCallbackPtr& callback : callbacks_.list) (*callback)(*slot);
        slot->reset();
      }
    });
  }
  ~BareQueueSetup() {
    g_async_queue_push(queue_, &stop_);
    consumer_.join();
    g_async_queue_unref(queue_);
  }

  void send(const EventPtr& event) {
    EventPtr& slot = slots_[next_++ % kSlots];
    slot = event;
    g_async_queue_push(queue_, &slot);
  }
  std::atomic<int64_t>& delivered() { return callbacks_.delivered; }

 private:
  // More slots than events in flight: a batch is delivered before the next.
  static constexpr std::size_t kSlots = 2 * kBatch;

  Callbacks callbacks_;
  GAsyncQueue* queue_;
  std::vector<EventPtr> slots_;
  std::size_t next_ = 0;
  EventPtr stop_;
  std::thread consumer_;
};

template <typename Setup>
void throughput(benchmark::State& state) {
  Setup setup(static_cast<int>(state.range(0)));
  const std::vector<EventPtr> events = make_events(kBatch);
  int64_t sent = 0;
  for (auto _ : state) {
    for (const EventPtr& event : events) setup.send(event);
    sent += kBatch;
    wait_delivered(setup.delivered(), sent);
  }
  state.SetItemsProcessed(sent);
}

template <typename Setup>
void latency(benchmark::State& state) {
  Setup setup(static_cast<int>(state.range(0)));
  const EventPtr event = make_events(1).front();
  int64_t sent = 0;
  for (auto _ : state) {
    setup.send(event);
    wait_delivered(setup.delivered(), ++sent);
  }
  state.SetItemsProcessed(sent);
}

void BM_BusThroughput(benchmark::State& state) { throughput<BusSetup>(state); }
void BM_BusBareQueueThroughput(benchmark::State& state) { throughput<BareQueueSetup>(state); }
void BM_BusLatency(benchmark::State& state) { latency<BusSetup>(state); }
void BM_BusBareQueueLatency(benchmark::State& state) { latency<BareQueueSetup>(state); }

}  // namespace

BENCHMARK(BM_BusThroughput)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_BusBareQueueThroughput)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_BusLatency)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_BusBareQueueLatency)->Arg(1)->Arg(8)->UseRealTime();
