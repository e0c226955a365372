// The jump to the system status window while modules update: once when an
// update starts, again only after more than 10 s without an updating flag.
#pragma once

#include <cstdint>

class StatusOutputs;

class DiagJump {
 public:
  explicit DiagJump(StatusOutputs& outputs) : outputs_(outputs) {}

  // A flag that is not set changes nothing; a set flag always becomes the
  // last jump time, whether it jumped or not.
  void jump_to_diag_page_if_needed(bool updating, int64_t now_us);

 private:
  StatusOutputs& outputs_;
  int64_t last_jump_us_ = 0;
};
