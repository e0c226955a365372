/*
 * Keeps a process-wide set of pointers to live watchers, which syslog_notify_watchers walks to
 * update their flags and counts. One mutex guards both the set and the watchers' changing fields,
 * so a watcher cannot leave the set halfway through a notification.
 */
#include "syslog/event_watcher.h"

#include <mutex>
#include <set>

#include "syslog/system_event_log.h"

namespace {

std::mutex& watchers_mutex() {
  static std::mutex mutex;
  return mutex;
}

// Guarded by watchers_mutex().
std::set<SyslogEventWatcher*>& watchers() {
  static std::set<SyslogEventWatcher*> registered;
  return registered;
}

}  // namespace

SyslogEventWatcher::SyslogEventWatcher(int32_t first_code, int32_t last_code, bool counting, bool activations_only)
    : first_code_(first_code), last_code_(last_code), counting_(counting), activations_only_(activations_only) {
  std::lock_guard<std::mutex> lock(watchers_mutex());
  watchers().insert(this);
}

SyslogEventWatcher::~SyslogEventWatcher() {
  std::lock_guard<std::mutex> lock(watchers_mutex());
  watchers().erase(this);
}

void SyslogEventWatcher::syslog_watcher_rearm() {
  // Waits before taking the mutex: the log thread needs it in syslog_notify_watchers, so waiting
  // with it held could block both threads. An old trigger survives this call until
  // syslog_watcher_clear_triggered.
  syslog_request_sync();
  std::lock_guard<std::mutex> lock(watchers_mutex());
  first_code_ = 0;
  last_code_ = kSyslogWatchLastCode;
  activations_only_ = true;
  counting_ = false;
}

void SyslogEventWatcher::syslog_watcher_clear_triggered() {
  std::lock_guard<std::mutex> lock(watchers_mutex());
  triggered_ = false;
}

bool SyslogEventWatcher::syslog_watcher_triggered() {
  syslog_request_sync();
  std::lock_guard<std::mutex> lock(watchers_mutex());
  return triggered_;
}

bool SyslogEventWatcher::syslog_watcher_triggered_so_far() {
  std::lock_guard<std::mutex> lock(watchers_mutex());
  return triggered_;
}

void syslog_notify_watchers(int32_t event_code, bool active) {
  std::lock_guard<std::mutex> lock(watchers_mutex());
  for (SyslogEventWatcher* watcher : watchers()) {
    if (event_code < watcher->first_code_ || event_code > watcher->last_code_) continue;
    if (watcher->counting_) {
      if (active) {
        ++watcher->count_;
        // After two starts, the first end leaves a count of 1 and the flag set; the second brings
        // 0 and clears it. An end without a counted start is held at 0, so the next start still
        // counts as 1.
        watcher->triggered_ = true;
      } else if (--watcher->count_ <= 0) {
        watcher->count_ = 0;
        watcher->triggered_ = false;
      }
    } else if (active || !watcher->activations_only_) {
      watcher->triggered_ = true;
    }
  }
}
