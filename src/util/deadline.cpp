#include "util/deadline.h"

namespace {
constexpr uint64_t kDefaultPeriodUs = 1000000;
}  // namespace

void deadline_start(Deadline* deadline, uint64_t now) {
  deadline->next = now;
  deadline->period = kDefaultPeriodUs;
  deadline->periodic = true;
}

void deadline_set_period(Deadline* deadline, uint64_t period) {
  deadline->period = period;
  deadline->periodic = true;
}

void deadline_arm(Deadline* deadline, uint64_t time, bool exact) {
  deadline->next = exact ? time : time + deadline->period;
}

bool deadline_due(Deadline* deadline, uint64_t now) {
  if (now < deadline->next) return false;
  if (deadline->period == 0) {
    deadline->next = now;
  } else if (deadline->periodic) {
    deadline->next += deadline->period * ((now - deadline->next) / deadline->period + 1);
  } else {
    deadline->next += deadline->period;
  }
  return true;
}
