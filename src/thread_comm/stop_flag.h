// The stop flag of a polling worker thread: 0 while the thread should run,
// set to 1 under its own mutex to ask it to end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class StopFlag {
 public:
  void request() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      flag_ = 1;
    }
    requested_signal_.notify_all();
  }
  bool requested() {
    std::lock_guard<std::mutex> lock(mutex_);
    return flag_ != 0;
  }
  // The pause of a thread between its turns: sleeps up to period, less when
  // a stop is asked for meanwhile.
  template <typename Rep, typename Period>
  void wait_for(std::chrono::duration<Rep, Period> period) {
    std::unique_lock<std::mutex> lock(mutex_);
    requested_signal_.wait_for(lock, period, [this] { return flag_ != 0; });
  }
  // Makes the thread runnable again before it is started.
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    flag_ = 0;
  }

 private:
  std::mutex mutex_;
  std::condition_variable requested_signal_;
  int flag_ = 0;
};
