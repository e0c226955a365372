// A deadline on the program clock (microseconds): one-shot or periodic.
// Periodic deadlines skip the periods missed while nobody checked.
#pragma once

#include <cstdint>

struct Deadline {
  uint64_t next = 0;
  uint64_t period = 0;
  bool periodic = false;
};

// Due now, with a one-second period, periodic.
void deadline_start(Deadline* deadline, uint64_t now);

// Sets the period and makes the deadline periodic; a period of 0 keeps a
// due deadline due at every later check.
void deadline_set_period(Deadline* deadline, uint64_t period);

// next = time when exact, else time + period.
void deadline_arm(Deadline* deadline, uint64_t time, bool exact);

// False before next; otherwise true after moving next past now (periodic:
// the first whole period after now counted from the old next; one-shot:
// one period on).
bool deadline_due(Deadline* deadline, uint64_t now);
