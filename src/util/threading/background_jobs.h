// Counts the jobs that run on threads of their own and are never joined, so
// that the program's end can wait for them before it destroys what they use
// (the threads' inboxes, the log).
#pragma once

#include <chrono>

namespace threading {

// Held for as long as one such job may run: taken before its thread is
// created, let go when the job is done. Movable, so that it can travel with
// the job to its thread.
class BackgroundJobTicket {
 public:
  BackgroundJobTicket();
  ~BackgroundJobTicket();
  BackgroundJobTicket(BackgroundJobTicket&& other) noexcept;
  BackgroundJobTicket& operator=(BackgroundJobTicket&&) = delete;
  BackgroundJobTicket(const BackgroundJobTicket&) = delete;
  BackgroundJobTicket& operator=(const BackgroundJobTicket&) = delete;

 private:
  bool held_ = true;
};

// Waits until no ticket is held or `limit` has passed; returns how many are
// still held.
int wait_for_background_jobs(std::chrono::milliseconds limit);

}  // namespace threading
