// The popups of popup-flagged system events: built on the posting thread,
// handed to the GUI as copies, with two buttons that acknowledge the
// event, open a screen, change the configuration or reset a service
// counter.
#pragma once

#include <atomic>
#include <cstdint>

#include "syslog/event_definition.h"
#include "packets/syslog_event_record.h"

// Window ids of the screens the popups open.
enum SyslogPopupScreen : int32_t {
  SYSLOG_SCREEN_DRIVE_MOTOR_SETUP = 40,
  SYSLOG_SCREEN_LNM_ORIENTATION = 62,
  SYSLOG_SCREEN_DOWN_FORCE_CONTROL = 76,
  SYSLOG_SCREEN_LINTREL_DIAGNOSTICS = 79,
  SYSLOG_SCREEN_SYSTEM_LOG = 157,
};

class EventPopups {
 public:
  // Posts the popup of an event that is being posted, through the installed
  // GUI links: nothing when there are none, when the definition is absent
  // or not popup-flagged, or when its popup text is empty once translated.
  // The end of a lasting event withdraws its popup if that still waits.
  void show(const SyslogEventRecord& event, const system_log_event_definition_t* definition);

 private:
  // Set by the first unconfigured-motor popup; only that one offers the
  // drive motor setup.
  std::atomic_flag unconfigured_motor_shown_;
};

// The popups of the program's posts.
void syslog_show_event_popup(const SyslogEventRecord& event, const system_log_event_definition_t* definition);
