/*
 * Runs a body on its own std::thread and ends it in two steps: request_stop raises the run's flag,
 * then join collects the thread. Each start makes a fresh Run that the thread shares, so a
 * detached thread can still report its end. A thread whose body has returned stays joinable, so
 * start refuses until join has been called.
 */
#include "mapping/control/mapping_thread_link_impl.h"

#include <system_error>
#include <utility>

namespace veltrin::mapping {

MappingControlThreadLink::MappingControlThreadLink(Body body, SeasonSource season, Wake wake)
    : body_(std::move(body)), season_(std::move(season)), wake_(std::move(wake)) {}

// A thread still running is stopped and joined rather than left to end the
// program.
MappingControlThreadLink::~MappingControlThreadLink() {
  if (thread_.joinable()) {
    request_stop();
    thread_.join();
  }
}

bool MappingControlThreadLink::start(std::string* error) {
  if (thread_.joinable()) {
    *error = "already running";
    return false;
  }
  auto run = std::make_shared<Run>();
  const int32_t season = season_();
  try {
    thread_ = std::thread([body = body_, run, season] {
      body(season, run->stop);
      std::lock_guard<std::mutex> hold(run->lock);
      run->ended = true;
      run->ended_signal.notify_all();
    });
  } catch (const std::system_error& failure) {
    *error = failure.what();
    return false;
  }
  run_ = std::move(run);
  return true;
}

void MappingControlThreadLink::request_stop() {
  if (!run_) return;
  // The flag goes up before the wake, so a body woken from its wait finds the stop already
  // requested.
  run_->stop.request();
  if (wake_) wake_();
}

bool MappingControlThreadLink::join(std::chrono::milliseconds limit) {
  if (!thread_.joinable()) return true;
  bool ended = false;
  {
    std::unique_lock<std::mutex> hold(run_->lock);
    // The predicate lets a body that ended before this call count at once, even with a limit of 0.
    ended = run_->ended_signal.wait_for(hold, limit, [this] { return run_->ended; });
  }
  if (!ended) {
    thread_.detach();
    left_running_ = true;
    return false;
  }
  thread_.join();
  return true;
}

}  // namespace veltrin::mapping
