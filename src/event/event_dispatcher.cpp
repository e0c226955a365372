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

uint32_t EventDispatcher::addCallback(const EventInfo& filter, WrapperFunction function) {
  if (isStopped()) return 0;
  auto callback = std::make_shared<EventCallback>(EventCallback{EventCallback::nextId(), filter, std::move(function)});
  std::lock_guard<std::recursive_mutex> lock(callbacks_mutex_);
  callbacks_[callback->id] = callback;
  return callback->id;
}

void EventDispatcher::removeCallback(uint32_t id) {
  std::lock_guard<std::recursive_mutex> lock(callbacks_mutex_);
  callbacks_.erase(id);
}

void EventDispatcher::clearCallbacks() {
  std::lock_guard<std::recursive_mutex> lock(callbacks_mutex_);
  callbacks_.clear();
}

std::size_t EventDispatcher::callbackCount() {
  std::lock_guard<std::recursive_mutex> lock(callbacks_mutex_);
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

void EventDispatcher::deliver(const WrapperPtr& wrapper) {
  if (!wrapper) return;
  ByteBuffer& buffer = wrapper->buffer();
  std::lock_guard<std::recursive_mutex> lock(callbacks_mutex_);
  // Each step looks the next id up afresh, so a callback may add or remove
  // callbacks; the one running is kept alive by this reference.
  for (auto it = callbacks_.begin(); it != callbacks_.end();) {
    const std::shared_ptr<EventCallback> callback = it->second;
    if (wrapper->info().matches(callback->filter) && callback->function) {
      buffer.mark();
      callback->function(wrapper);
      buffer.rewind();
    }
    it = callbacks_.upper_bound(callback->id);
  }
}

void EventDispatcher::run() {
  while (!isStopped()) {
    if (WrapperPtr wrapper = take()) deliver(wrapper);
  }
}

}  // namespace veltrin::event
