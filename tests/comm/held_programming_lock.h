// Holds the firmware programming lock for a scope, as a programmer at work does.
#pragma once

#include "comm/programmer/programming_lock.h"

class HeldProgrammingLock {
 public:
  HeldProgrammingLock() { Comm::take_programming_lock(this); }
  ~HeldProgrammingLock() { Comm::release_programming_lock(this); }
  HeldProgrammingLock(const HeldProgrammingLock&) = delete;
  HeldProgrammingLock& operator=(const HeldProgrammingLock&) = delete;
};
