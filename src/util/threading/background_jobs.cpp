#include "util/threading/background_jobs.h"

#include <condition_variable>
#include <mutex>

namespace threading {
namespace {

struct BackgroundJobCount {
  std::mutex mutex;
  std::condition_variable none_left;
  int held = 0;
};

// Never destroyed: a job still running while the process ends lets its
// ticket go after the static objects are gone.
BackgroundJobCount& job_count() {
  static auto* count = new BackgroundJobCount;
  return *count;
}

}  // namespace

BackgroundJobTicket::BackgroundJobTicket() {
  BackgroundJobCount& count = job_count();
  std::lock_guard<std::mutex> lock(count.mutex);
  ++count.held;
}

BackgroundJobTicket::BackgroundJobTicket(BackgroundJobTicket&& other) noexcept : held_(other.held_) {
  other.held_ = false;
}

BackgroundJobTicket::~BackgroundJobTicket() {
  if (!held_) return;
  BackgroundJobCount& count = job_count();
  std::lock_guard<std::mutex> lock(count.mutex);
  if (--count.held == 0) count.none_left.notify_all();
}

int wait_for_background_jobs(std::chrono::milliseconds limit) {
  BackgroundJobCount& count = job_count();
  std::unique_lock<std::mutex> lock(count.mutex);
  count.none_left.wait_for(lock, limit, [&count] { return count.held == 0; });
  return count.held;
}

}  // namespace threading
