/*
 * Runs a body on one thread and ends it cooperatively: stop sets a flag that the body has to poll,
 * then joins. mutex_ guards that flag and also holds a new thread back until start has finished.
 * After a successful join the object can be started again.
 */
#include "event/runnable.h"

#include <system_error>
#include <utility>

namespace veltrin::event {

Runnable::Runnable(const std::string& name) : name_(name) {}

Runnable::~Runnable() {
  if (!thread_.joinable()) return;
  if (thread_.get_id() == std::this_thread::get_id()) {
    // Destroyed from inside its own body: nothing can wait for it here.
    thread_id_.store(std::thread::id());
    // A std::thread that is still joinable when destroyed calls std::terminate, so it has to be
    // let go.
    thread_.detach();
  } else {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopped_ = true;
    }
    thread_.join();
    thread_id_.store(std::thread::id());
  }
}

bool Runnable::start(std::function<void()> body) {
  // A body that has already returned still leaves the thread joinable, so join or stop must come
  // before the next start.
  if (thread_.joinable()) return false;
  // Held until the thread is stored: a body that stops or destroys this object
  // waits for start to finish touching it.
  std::unique_lock<std::mutex> lock(mutex_);
  stopped_ = false;
  try {
    thread_ = std::thread([this, body = std::move(body)] {
      { std::lock_guard<std::mutex> started(mutex_); }
      thread_id_.store(std::this_thread::get_id());
      body();
    });
    thread_id_.store(thread_.get_id());
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

bool Runnable::start() {
  return start([this] { run(); });
}

void Runnable::stop(const std::function<void()>& wake) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  // The flag is already set, so a woken worker sees it, and mutex_ is free, so the worker's
  // isStopped() cannot block against this call.
  if (wake) wake();
  joinThread();
}

void Runnable::stop() { stop(std::function<void()>()); }

bool Runnable::isStopped() {
  std::lock_guard<std::mutex> lock(mutex_);
  return stopped_;
}

bool Runnable::join() { return joinThread(); }

bool Runnable::onOwnThread() const { return thread_id_.load() == std::this_thread::get_id(); }

bool Runnable::joinThread() {
  if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return false;
  try {
    thread_.join();
  } catch (const std::system_error&) {
    return false;
  }
  // The system may reuse a finished thread's id, and a stale one would make onOwnThread() true on
  // an unrelated thread.
  thread_id_.store(std::thread::id());
  return true;
}

}  // namespace veltrin::event
