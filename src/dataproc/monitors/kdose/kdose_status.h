// The kDose products' status records as the data processing thread keeps
// them, with what it remembers between packets and GUI posts.
#pragma once

#include <cstdint>

#include "packets/kdose_status_record.h"

struct KDoseStatus : KDoseStatusRecord {
  // The records changed since the last GUI post.
  bool kdose_dirty = false;
  int64_t last_gui_post_us = 0;
  // The time of the previous diagnostics packet; 0 before the first.
  int64_t last_packet_time_us = 0;
  // The first reset takes the sections' manual rates from the configuration.
  bool first_reset = true;
};
