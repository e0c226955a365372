#include "util/threading/runner.h"

#include <glib.h>

#include <cstdio>

namespace threading {
namespace {

gpointer run_and_delete(gpointer data) {
  Runnable* job = static_cast<Runnable*>(data);
  job->run();
  delete job;
  return nullptr;
}

}  // namespace

Runner::~Runner() {
  if (thread_ != nullptr) g_thread_unref(thread_);
}

bool Runner::create_thread() {
  GError* error = nullptr;
  thread_ = g_thread_try_new(nullptr, run_and_delete, job_, &error);
  if (thread_ != nullptr) return true;
  std::fprintf(stderr, "Failed to create thread: %s\n", error != nullptr ? error->message : "");
  if (error != nullptr) g_error_free(error);
  return false;
}

}  // namespace threading
