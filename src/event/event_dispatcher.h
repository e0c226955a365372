// EventDispatcher: delivers wrapper events on a thread of its own to the
// callbacks whose filter selects them. The queue has no limit; each
// dispatcher gets its own clone of every wrapper, so the callbacks of one
// dispatcher may move its buffer's read position freely: every matching
// callback starts reading where the first one did.
//
// Each callback names its owner, held weakly and held strongly for the
// length of each call: an owner is never destroyed while one of its
// callbacks runs, and once it is gone its callbacks call nothing. Calls run
// without the callbacks lock, so adding or removing a callback never waits;
// a call begun on another thread may still finish after its removal, its
// owner alive. A callback may itself add or remove callbacks of any
// dispatcher.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "event/event_callback.h"
#include "event/event_info.h"
#include "event/runnable.h"

namespace veltrin::event {

class EventDispatcher : public Runnable {
 public:
  // Not started: the owner calls start().
  explicit EventDispatcher(const std::string& name);
  // Stops the worker, dropping waiting wrappers and every callback.
  ~EventDispatcher() override;

  // Sets the stop flag, wakes a worker waiting in take() and joins it.
  void stop();

  // The new callback's id; 0 (nothing registered) once stopping. The
  // function is called only while its owner lives.
  uint32_t addCallback(const std::shared_ptr<const void>& owner, const EventInfo& filter, WrapperFunction function);
  void removeCallback(uint32_t id);
  void clearCallbacks();
  std::size_t callbackCount();

  // Queues the wrapper unless stopping.
  void post(const WrapperPtr& wrapper);
  // The oldest wrapper; when none waits, waits once (until a wrapper or a
  // stop comes) and takes it. Empty when stopping or still none.
  WrapperPtr take();
  // Calls every callback whose filter selects the wrapper, in the order
  // they were added, each reading the buffer from the same place.
  void deliver(const WrapperPtr& wrapper);

  void run() override;

 private:
  // The callback with the lowest id above the given one, or null.
  std::shared_ptr<EventCallback> callbackAfter(uint32_t id);

  std::map<uint32_t, std::shared_ptr<EventCallback>> callbacks_;
  std::mutex callbacks_mutex_;
  std::deque<WrapperPtr> queue_;
  std::mutex queue_mutex_;
  std::condition_variable condition_;
};

}  // namespace veltrin::event
