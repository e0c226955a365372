// The row tables of the kDose level-two diagnostic screen: the row events
// that mark an encoder fault, and the encoder counts of a row module, each
// with the row event that marks it failed. Built at compile time, read-only.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "packets/kdose_status_record.h"

struct KDoseEncoderCount {
  int32_t event_code;
  std::string (*print)(const KDoseModuleStatus& module);
};

// Events 1340 to 1343: the total and low flow turbines jammed, the low flow
// turbine overspeed 1 and 2.
extern const std::span<const int32_t> kdose_encoder_fault_events;
// The low count beside event 1341, then the total count beside event 1340.
extern const std::span<const KDoseEncoderCount> kdose_encoder_counts;
