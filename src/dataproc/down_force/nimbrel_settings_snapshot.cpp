/*
 * Holds a guarded pointer to the published log and passes snapshot requests on to it.
 */
#include "dataproc/down_force/nimbrel_settings_snapshot.h"

#include <mutex>

#include "dataproc/down_force/nimbrel_log.h"

namespace {

std::mutex published_mutex;
NimbrelLog* published = nullptr;

}  // namespace

void publish_nimbrel_log(NimbrelLog& log) {
  const std::lock_guard lock(published_mutex);
  published = &log;
}

void withdraw_nimbrel_log(const NimbrelLog& log) {
  const std::lock_guard lock(published_mutex);
  if (published == &log) published = nullptr;
}

int nimbrel_settings_snapshot(NimbrelHourCounters& out) {
  const std::lock_guard lock(published_mutex);
  if (published == nullptr) {
    out = NimbrelHourCounters{};
    return 0;
  }
  // Called with published_mutex still held, which makes withdraw_nimbrel_log wait until this read
  // is over.
  return published->settings_snapshot(out);
}
