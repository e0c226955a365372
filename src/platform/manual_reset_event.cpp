/*
 * Builds the event on a Linux futex whose word is state_, 1 when set and 0 when not. waiters_
 * counts the threads in or about to enter the sleep, so set() makes the wake system call only when
 * someone may need it.
 */
#include "platform/manual_reset_event.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

namespace {

int64_t monotonic_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Sleeps while *word equals expected, at most timeout_ms (negative: no limit).
void futex_wait(std::atomic<int32_t>* word, int32_t expected, int64_t timeout_ms) {
  timespec ts{};
  timespec* timeout = nullptr;
  if (timeout_ms >= 0) {
    ts.tv_sec = static_cast<time_t>(timeout_ms / 1000);
    ts.tv_nsec = static_cast<long>((timeout_ms % 1000) * 1000000);
    timeout = &ts;
  }
  syscall(SYS_futex, reinterpret_cast<int32_t*>(word), FUTEX_WAIT_PRIVATE, expected, timeout, nullptr, 0);
}

void futex_wake_all(std::atomic<int32_t>* word) {
  syscall(SYS_futex, reinterpret_cast<int32_t*>(word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace

// The kernel reads the atomic as a plain 32-bit word, so the casts in the futex calls depend on
// this.
static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t) && std::atomic<int32_t>::is_always_lock_free);

void ManualResetEvent::set() {
  if (state_.load() == 1) return;
  // The state is stored before waiters_ is read, while wait() raises waiters_ before the kernel
  // compares the word. Either set() sees the waiter or the futex finds 1 and does not sleep;
  // swapping either order could lose a wake-up.
  state_.store(1);
  if (waiters_.load() > 0) futex_wake_all(&state_);
}

void ManualResetEvent::reset() { state_.store(0); }

bool ManualResetEvent::is_set() const { return state_.load() == 1; }

bool ManualResetEvent::wait(int64_t timeout_ms) {
  // A fixed deadline keeps early wake-ups from stretching the total wait.
  const int64_t deadline = timeout_ms == kInfinite ? 0 : monotonic_ms() + timeout_ms;
  for (;;) {
    if (state_.load() == 1) return true;
    int64_t remaining = kInfinite;
    if (timeout_ms != kInfinite) {
      remaining = deadline - monotonic_ms();
      if (remaining <= 0) return false;
    }
    waiters_.fetch_add(1);
    // This can return early, for instance on a signal, so the loop tests the state again rather
    // than trusting the return.
    futex_wait(&state_, 0, remaining);
    waiters_.fetch_sub(1);
  }
}
