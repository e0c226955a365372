// Waits, for a bounded time, for the completion callback of a file write
// that another thread performs. The callback keeps the shared state alive,
// so a late completion never touches freed memory.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class CompletionWait {
 public:
  static constexpr std::chrono::seconds kLimit{5};

  CompletionWait();
  // The callback to hand to the writer; it may run on any thread, any time.
  std::function<void(const std::string* error)> callback() const;
  // True when the callback ran within the limit.
  bool wait(std::chrono::milliseconds limit = kLimit) const;

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable done_changed;
    bool done = false;
  };
  std::shared_ptr<State> state_;
};
