#include "util/threading/runner.h"

#include <glib.h>

#include <cstdio>
#include <memory>

#include "util/threading/background_jobs.h"

namespace threading {
namespace {

struct RunnerLaunch {
  Runnable* job;
  BackgroundJobTicket ticket;
};

gpointer run_and_delete(gpointer data) {
  const std::unique_ptr<RunnerLaunch> launch(static_cast<RunnerLaunch*>(data));
  launch->job->run();
  delete launch->job;
  return nullptr;
}

}  // namespace

Runner::~Runner() {
  if (thread_ != nullptr) g_thread_unref(thread_);
}

bool Runner::create_thread() {
  GError* error = nullptr;
  auto launch = std::make_unique<RunnerLaunch>(RunnerLaunch{job_, BackgroundJobTicket()});
  thread_ = g_thread_try_new(nullptr, run_and_delete, launch.get(), &error);
  if (thread_ != nullptr) {
    launch.release();
    return true;
  }
  std::fprintf(stderr, "Failed to create thread: %s\n", error != nullptr ? error->message : "");
  if (error != nullptr) g_error_free(error);
  return false;
}

}  // namespace threading
