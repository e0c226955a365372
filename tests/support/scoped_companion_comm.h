// Test helper: companion communication switched on or off for a scope,
// then put back as it was.
#pragma once

#include "config_manager/companion_comm.h"

class ScopedCompanionComm {
 public:
  explicit ScopedCompanionComm(bool active) : previous_(ThreadComm::companion_comm_active()) {
    ThreadComm::set_companion_comm_active(active);
  }
  ~ScopedCompanionComm() { ThreadComm::set_companion_comm_active(previous_); }
  ScopedCompanionComm(const ScopedCompanionComm&) = delete;
  ScopedCompanionComm& operator=(const ScopedCompanionComm&) = delete;

 private:
  bool previous_;
};
