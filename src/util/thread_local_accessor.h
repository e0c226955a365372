// One pointer per thread in a slot owned by an object: TlsKey is the bare
// slot, ThreadLocalAccessor the typed one the configuration manager keeps
// each thread's configuration copy in. The values belong to their threads'
// users; replacing one does not free the old (read it with get, store the
// new one, then free the old). Create and destroy either while no other
// thread uses it.
#pragma once

#include <memory>
#include <optional>

#include "platform/thread_local_slot.h"

class TlsKey {
 public:
  TlsKey() { slot_.emplace(); }
  TlsKey(const TlsKey&) = delete;
  TlsKey& operator=(const TlsKey&) = delete;

  // Gives the slot back early; destruction then frees nothing, so a slot
  // index handed out again in between is left to its new owner. False when
  // no valid slot was held.
  bool free() {
    const bool held = slot_.has_value() && slot_->valid();
    slot_.reset();
    return held;
  }

  // Null when nothing is stored on this thread or the slot is gone.
  void* get() const { return slot_.has_value() ? slot_->get() : nullptr; }
  bool set(void* value) { return slot_.has_value() && slot_->set(value); }

 private:
  std::optional<ThreadLocalSlot<void>> slot_;
};

namespace veltrin::thread {

template <typename T>
class ThreadLocalAccessor {
 public:
  // With a destructor, each thread's value is handed to it when the thread ends.
  explicit ThreadLocalAccessor(void (*destructor)(void*) = nullptr)
      : slot_(std::make_unique<ThreadLocalSlot<T>>(destructor)) {}
  virtual ~ThreadLocalAccessor() = default;
  ThreadLocalAccessor(const ThreadLocalAccessor&) = delete;
  ThreadLocalAccessor& operator=(const ThreadLocalAccessor&) = delete;

  // False when no slot could be allocated; get then gives null and set fails.
  bool valid() const { return slot_->valid(); }

  // The calling thread's pointer; null until this thread stores one.
  T* get() const { return slot_->get(); }
  bool set(T* value) { return slot_->set(value); }

 private:
  std::unique_ptr<ThreadLocalSlot<T>> slot_;
};

}  // namespace veltrin::thread
