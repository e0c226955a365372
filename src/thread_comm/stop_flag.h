// The stop flag of a polling worker thread: 0 while the thread should run,
// set to 1 under its own mutex to ask it to end.
#pragma once

#include <mutex>

class StopFlag {
 public:
  void request() {
    std::lock_guard<std::mutex> lock(mutex_);
    flag_ = 1;
  }
  bool requested() {
    std::lock_guard<std::mutex> lock(mutex_);
    return flag_ != 0;
  }
  // Makes the thread runnable again before it is started.
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    flag_ = 0;
  }

 private:
  std::mutex mutex_;
  int flag_ = 0;
};
