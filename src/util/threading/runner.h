// Starts one background job on a thread of its own and forgets it: the
// thread runs the job once and then deletes it, holding a background job
// ticket until then.
#pragma once

struct _GThread;

namespace threading {

// A job for a Runner, created on the heap by the caller.
class Runnable {
 public:
  virtual ~Runnable() = default;
  virtual void run() = 0;
};

// Lives on its creator's stack for the call of create_thread only.
class Runner {
 public:
  explicit Runner(Runnable* job) : job_(job) {}
  // Neither stops, joins nor deletes the job; only lets go of the thread.
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // True: from here on the job belongs to the new thread, which deletes it
  // after run(). False: no thread could be created; the reason went to
  // standard error and the job, unrun, is still the caller's.
  bool create_thread();

 private:
  Runnable* job_;
  _GThread* thread_ = nullptr;
};

}  // namespace threading
