// The event definition table: for every event code with a row, its system
// and component, whether it lasts, its status level, its flags and its four
// texts. Constant data, read from any thread without a lock.
#pragma once

#include <cstdint>

#include "i18n/text_spec.h"

struct system_log_event_definition_t {
  int32_t code = 0;
  int32_t system_id = 0;
  int32_t component_id = 0;     // 0: the system itself
  bool lasting = false;         // active until posted inactive; else instantaneous
  int32_t status_level = 0;     // 0, 2, 4 or 6: what an active event lends to its component's status
  bool spare_flag = false;      // carried, read by nobody
  bool popup = false;           // a post that asks for a popup raises one
  bool switches_off = false;    // becoming active asks for the system to be switched off
  bool allows_restart = false;  // with switches_off: the system may be switched on again
  TextSpec title;               // heads the event's text, untranslated, trailing blanks kept
  TextSpec popup_text;
  TextSpec description;
  TextSpec action;
};

// The row of the code, or null for codes without one: 0, negative codes,
// section end markers, the gaps between sections and the codes left empty
// inside them. Allocates nothing.
const system_log_event_definition_t* syslog_lookup_event(int32_t code);
