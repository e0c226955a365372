// Event watchers: a screen embeds one to learn whether events of a code
// range occurred while it waited. The log thread notifies every registered
// watcher; other threads read and change them under one mutex.
#pragma once

#include <cstdint>

inline constexpr int32_t kSyslogWatchLastCode = 1375;

class SyslogEventWatcher {
 public:
  // Registers the watcher. Counting: starts and ends are counted, and the
  // watcher stays triggered while more started than ended. Otherwise a
  // start triggers it, and an end or an instantaneous event too unless
  // activations_only.
  explicit SyslogEventWatcher(int32_t first_code = 0, int32_t last_code = kSyslogWatchLastCode,
                              bool counting = false, bool activations_only = false);
  ~SyslogEventWatcher();
  SyslogEventWatcher(const SyslogEventWatcher&) = delete;
  SyslogEventWatcher& operator=(const SyslogEventWatcher&) = delete;

  // After every event posted before has been processed: watches every code
  // for activations only, not counting. The triggered flag stays.
  void syslog_watcher_rearm();
  void syslog_watcher_clear_triggered();
  // After every event posted before has been processed.
  bool syslog_watcher_triggered();
  // What the log thread has told so far, without waiting for it: for the
  // GTK thread, which never blocks.
  bool syslog_watcher_triggered_so_far();

 private:
  friend void syslog_notify_watchers(int32_t event_code, bool active);

  int32_t first_code_;
  int32_t last_code_;
  bool counting_;
  bool activations_only_;
  bool triggered_ = false;
  int32_t count_ = 0;
};

// Log thread: tells every watcher whose range holds the code.
void syslog_notify_watchers(int32_t event_code, bool active);
