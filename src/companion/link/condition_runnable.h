// ConditionRunnable: a worker thread that sleeps until work is signalled.
// Each signal sets the pending flag under the runnable's mutex; the thread
// clears it and runs the work once, outside the mutex, so a signaller never
// waits for the work to finish. Signals that come while the work runs make
// it run once more afterwards.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "event/runnable.h"

namespace veltrin::event {

class ConditionRunnable : public Runnable {
 public:
  explicit ConditionRunnable(const std::string& name);
  // Stops the thread.
  ~ConditionRunnable() override;

  // Starts the thread with the work to run after each signal.
  bool start(std::function<void()> work);
  // Runs change under the mutex, then sets pending and wakes the thread.
  void signal(const std::function<void()>& change = nullptr);
  // Runs action under the mutex.
  void locked(const std::function<void()>& action);
  // Stop request, wake, join. The work does not run again.
  void stop();

 private:
  void loop(const std::function<void()>& work);

  bool pending_ = false;
  std::mutex mutex_;
  std::condition_variable condition_;
};

}  // namespace veltrin::event
