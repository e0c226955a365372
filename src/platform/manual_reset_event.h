// A manual-reset event: once set it stays set, waking every waiter, until
// it is reset. Setting an event that is already set costs one atomic load,
// so producers may set it after every post.
#pragma once

#include <atomic>
#include <cstdint>

class ManualResetEvent {
 public:
  static constexpr int64_t kInfinite = -1;

  ManualResetEvent() = default;
  ManualResetEvent(const ManualResetEvent&) = delete;
  ManualResetEvent& operator=(const ManualResetEvent&) = delete;

  void set();
  void reset();
  bool is_set() const;

  // Waits until the event is set or timeout_ms has passed (kInfinite: no
  // limit). Returns true when the event is set.
  bool wait(int64_t timeout_ms = kInfinite);

 private:
  std::atomic<int32_t> state_{0};
  std::atomic<int32_t> waiters_{0};
};
