/*
 * Lets one thread sleep until another reports completion through a shared flag.
 */
#include "dataproc/field_summary/files/completion_wait.h"

CompletionWait::CompletionWait() : state_(std::make_shared<State>()) {}

std::function<void(const std::string* error)> CompletionWait::callback() const {
  return [state = state_](const std::string* /*error*/) {
    {
      const std::lock_guard<std::mutex> lock(state->mutex);
      state->done = true;
    }
    state->done_changed.notify_all();
  };
}

bool CompletionWait::wait(std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(state_->mutex);
  // Checks the flag under the lock, so a callback that already ran is not missed and a spurious
  // wakeup does not end the wait.
  return state_->done_changed.wait_for(lock, limit, [this] { return state_->done; });
}
