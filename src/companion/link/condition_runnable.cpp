// The signalled worker thread.
#include "companion/link/condition_runnable.h"

#include <utility>

namespace veltrin::event {

ConditionRunnable::ConditionRunnable(const std::string& name) : Runnable(name) {}

ConditionRunnable::~ConditionRunnable() { stop(); }

bool ConditionRunnable::start(std::function<void()> work) {
  return Runnable::start([this, work = std::move(work)] { loop(work); });
}

void ConditionRunnable::signal(const std::function<void()>& change) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (change) change();
    pending_ = true;
  }
  condition_.notify_all();
}

void ConditionRunnable::locked(const std::function<void()>& action) {
  std::lock_guard<std::mutex> lock(mutex_);
  action();
}

void ConditionRunnable::stop() {
  // The stop request is set before the wake, so the woken thread sees it.
  Runnable::stop([this] { signal(); });
}

void ConditionRunnable::loop(const std::function<void()>& work) {
  while (!isStopped()) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      condition_.wait(lock, [this] { return pending_; });
      pending_ = false;
    }
    if (isStopped()) break;
    work();
  }
}

}  // namespace veltrin::event
