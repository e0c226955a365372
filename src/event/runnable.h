// Runnable: the worker-thread base of the event system. It owns at most one
// thread, keeps a stop flag under its own mutex, and stops in the order
// set flag, wake the worker (through the owner's function), join.
//
// A worker body checks isStopped() at the top of every iteration and waits
// only in ways the owner's wake function can interrupt.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace veltrin::event {

class Runnable {
 public:
  explicit Runnable(const std::string& name);
  // Owners call stop() first. A thread still joinable here (stop failed to
  // join it) is joined, or detached when destruction runs on that thread.
  virtual ~Runnable();
  Runnable(const Runnable&) = delete;
  Runnable& operator=(const Runnable&) = delete;

  // Clears the flag and starts a thread that runs body once. False, with
  // nothing started, when a thread is already held or cannot be created.
  bool start(std::function<void()> body);
  // start() on this object's run().
  bool start();

  // Sets the flag, calls wake on this thread (outside the mutex; an empty
  // function is skipped), then joins the thread when one is held. Called on
  // the worker's own thread it cannot join: the flag is set and the thread
  // stays held, to be stopped again from another thread.
  void stop(const std::function<void()>& wake);
  void stop();

  bool isStopped();

  // Waits for the thread to end without touching the flag. False when no
  // thread is held or when called on the worker's own thread.
  bool join();

  // Whether the caller runs on the thread this object started and has not
  // yet joined.
  bool onOwnThread() const;

  const std::string& getName() const { return name_; }

  // The worker body used by start(); the base returns at once.
  virtual void run() {}

 private:
  // Joins the held thread unless it is the calling thread.
  bool joinThread();

  std::thread thread_;
  // thread_'s id while it is held; read by other threads without the join race.
  std::atomic<std::thread::id> thread_id_{};
  std::string name_;
  std::mutex mutex_;
  bool stopped_ = false;
};

}  // namespace veltrin::event
