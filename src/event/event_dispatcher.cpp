#include "event/event_dispatcher.h"

#include <utility>

namespace veltrin::event {

EventDispatcher::EventDispatcher(const std::string& name) : Runnable(name) {}

EventDispatcher::~EventDispatcher() {
  Runnable::stop([this] {
    {
      std::lock_guard<std::mutex> lock(queue_mutex_);
      queue_.clear();
    }
    condition_.notify_all();
    clearCallbacks();
  });
}

void EventDispatcher::stop() {
  Runnable::stop([this] {
    // Taking the queue lock after the flag is set means the worker is either
    // about to read the flag under that lock or already waiting to be told.
    { std::lock_guard<std::mutex> lock(queue_mutex_); }
    condition_.notify_all();
  });
}

uint32_t EventDispatcher::addCallback(const std::shared_ptr<const void>& owner, const EventInfo& filter,
                                      WrapperFunction function) {
  if (isStopped()) return 0;
  auto callback =
      std::make_shared<EventCallback>(EventCallback{EventCallback::nextId(), filter, owner, std::move(function)});
  std::lock_guard<std::mutex> lock(callbacks_mutex_);
  callbacks_[callback->id] = callback;
  return callback->id;
}

void EventDispatcher::removeCallback(uint32_t id) {
  std::lock_guard<std::mutex> lock(callbacks_mutex_);
  callbacks_.erase(id);
}

void EventDispatcher::clearCallbacks() {
  std::lock_guard<std::mutex> lock(callbacks_mutex_);
  callbacks_.clear();
}

std::size_t EventDispatcher::callbackCount() {
  std::lock_guard<std::mutex> lock(callbacks_mutex_);
  return callbacks_.size();
}

void EventDispatcher::post(const WrapperPtr& wrapper) {
  if (!wrapper || isStopped()) return;
  {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    queue_.push_back(wrapper);
  }
  condition_.notify_all();
}

WrapperPtr EventDispatcher::take() {
  if (isStopped()) return nullptr;
  std::unique_lock<std::mutex> lock(queue_mutex_);
  // The flag is read again under the queue lock, so a stop that comes
  // before the wait is not missed.
  if (queue_.empty()) condition_.wait(lock, [this] { return !queue_.empty() || isStopped(); });
  if (queue_.empty()) return nullptr;
  WrapperPtr wrapper = std::move(queue_.front());
  queue_.pop_front();
  return wrapper;
}

std::shared_ptr<EventCallback> EventDispatcher::callbackAfter(uint32_t id) {
  std::lock_guard<std::mutex> lock(callbacks_mutex_);
  const auto it = callbacks_.upper_bound(id);
  return it == callbacks_.end() ? nullptr : it->second;
}

void EventDispatcher::deliver(const WrapperPtr& wrapper) {
  if (!wrapper) return;
  ByteBuffer& buffer = wrapper->buffer();
  // Each step looks the next id up afresh, so a callback added while the
  // wrapper is handled sees it when its id comes later.
  for (auto callback = callbackAfter(0); callback; callback = callbackAfter(callback->id)) {
    if (!wrapper->info().matches(callback->filter) || !callback->function) continue;
    const std::shared_ptr<const void> owner = callback->owner.lock();
    if (!owner) continue;
    buffer.mark();
    callback->function(wrapper);
    buffer.rewind();
  }
}

void EventDispatcher::run() {
  while (!isStopped()) {
    if (WrapperPtr wrapper = take()) deliver(wrapper);
  }
}

}  // namespace veltrin::event
