/*
 * Runs each job body on its own thread and keeps the running jobs in one process-wide list behind
 * a mutex. A start first joins jobs that have finished, so the list does not grow with every job,
 * then adds the new one. A stop raises a flag that waits and checks inside the bodies read, and
 * joins all the threads.
 */
#include "fieldmap/field_map_jobs.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "event/runnable.h"

namespace {

struct Job {
  std::unique_ptr<veltrin::event::Runnable> runnable;
  // Shared with the thread's lambda, so the flag lives until both sides have let go of it.
  std::shared_ptr<std::atomic<bool>> done;
};

struct Jobs {
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::vector<Job> running;
};

Jobs &jobs() {
  static Jobs instance;
  return instance;
}

// Joins the jobs whose body has returned. Called with the mutex held; a
// finished job's thread takes no lock on its way out.
void join_finished(Jobs &j) {
  std::erase_if(j.running, [](Job &job) {
    if (!job.done->load())
      return false;
    job.runnable->stop();
    return true;
  });
}

} // namespace

bool start_field_map_job(const std::string &name, std::function<void()> body) {
  Jobs &j = jobs();
  std::lock_guard<std::mutex> lock(j.mutex);
  if (j.stopping)
    return false;
  join_finished(j);
  auto done = std::make_shared<std::atomic<bool>>(false);
  auto runnable = std::make_unique<veltrin::event::Runnable>(name);
  if (!runnable->start([body = std::move(body), done] {
        body();
        // Set only after body has returned, so join_finished does not hold the mutex through a
        // running body.
        done->store(true);
      })) {
    std::printf("Failed to create thread: %s\n", name.c_str());
    return false;
  }
  j.running.push_back({std::move(runnable), std::move(done)});
  return true;
}

bool field_map_job_wait(int64_t microseconds) {
  Jobs &j = jobs();
  std::unique_lock<std::mutex> lock(j.mutex);
  // The predicate is tested before sleeping as well, so a stop already under way ends the wait at
  // once. The mutex is free during the sleep.
  return !j.wake.wait_for(lock, std::chrono::microseconds(microseconds),
                          [&j] { return j.stopping; });
}

bool field_map_jobs_stopping() {
  Jobs &j = jobs();
  std::lock_guard<std::mutex> lock(j.mutex);
  return j.stopping;
}

void stop_field_map_jobs() {
  Jobs &j = jobs();
  std::vector<Job> stopping;
  {
    std::lock_guard<std::mutex> lock(j.mutex);
    j.stopping = true;
    // The jobs are taken out and joined without the mutex, because a body that calls
    // field_map_job_wait or field_map_jobs_stopping needs it to finish.
    stopping.swap(j.running);
  }
  j.wake.notify_all();
  for (Job &job : stopping)
    job.runnable->stop();
  std::lock_guard<std::mutex> lock(j.mutex);
  j.stopping = false;
}
