// The forced system event's countdown.
#include "dataproc/health_checks/forced_event.h"

#include <algorithm>
#include <cstdint>

#include "options/options.h"
#include "syslog/event_definition.h"
#include "syslog/event_status_range.h"

void ForcedEvent::step(bool ready) {
  const int32_t code = opt::d_forced_event_code_id;
  if (code <= 0 || !ready || syslog_lookup_event(code) == nullptr) {
    event_status_set_forced_code(0);
    countdown_ = kReadySteps;
    return;
  }
  // 0 once a period of 0 has turned the code on: it stays.
  if (countdown_ == 0 || --countdown_ > 0) return;
  event_status_set_forced_code(event_status_forced_code() == code ? 0 : code);
  countdown_ = std::max(opt::d_forced_event_code_period, 0);
}
