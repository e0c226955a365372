/*
 * Starts each job through the installed runner or, without one, on a detached thread that posts a
 * non-empty finish to the GTK thread.
 */
#include "gui/window/data_jobs.h"

#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "gui/window/gui_thread.h"
#include "util/threading/background_jobs.h"

namespace Gui {

namespace {

std::mutex data_job_runner_mutex;
DataJobRunner data_job_runner;

void run_on_own_thread(DataJob job) {
  // The ticket is made before the thread starts and lives as long as the closure.
  std::thread([job = std::move(job), ticket = threading::BackgroundJobTicket()] {
    DataJobFinish finish = job();
    if (finish) post_to_gui_thread(std::move(finish));
  }).detach();
}

}  // namespace

bool run_data_job(DataJob job) {
  DataJobRunner runner;
  {
    // Copied so that the lock is free while the runner works: one that runs jobs at once may
    // re-enter run_data_job.
    std::lock_guard<std::mutex> lock(data_job_runner_mutex);
    runner = data_job_runner;
  }
  try {
    if (runner) {
      runner(std::move(job));
    } else {
      run_on_own_thread(std::move(job));
    }
    return true;
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "Failed to create thread: %s\n", error.what());
    return false;
  }
}

void set_data_job_runner(DataJobRunner runner) {
  std::lock_guard<std::mutex> lock(data_job_runner_mutex);
  data_job_runner = std::move(runner);
}

}  // namespace Gui
