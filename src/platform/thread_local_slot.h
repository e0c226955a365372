// A thread-local slot holding one pointer per thread, created at run time
// (so a slot can belong to an object rather than to a static). With a
// destructor, a thread's non-null value is passed to it when that thread
// ends; values still held when the slot itself goes are not.
#pragma once

#include <pthread.h>

template <typename T>
class ThreadLocalSlot {
 public:
  explicit ThreadLocalSlot(void (*destructor)(void*) = nullptr) {
    valid_ = pthread_key_create(&key_, destructor) == 0;
  }
  ~ThreadLocalSlot() {
    if (valid_) pthread_key_delete(key_);
  }
  ThreadLocalSlot(const ThreadLocalSlot&) = delete;
  ThreadLocalSlot& operator=(const ThreadLocalSlot&) = delete;

  bool valid() const { return valid_; }
  T* get() const { return valid_ ? static_cast<T*>(pthread_getspecific(key_)) : nullptr; }
  bool set(T* value) { return valid_ && pthread_setspecific(key_, value) == 0; }

 private:
  pthread_key_t key_{};
  bool valid_ = false;
};
