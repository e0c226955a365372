// The live-seed monitor and the live seed data subscriber list of the data
// processing thread. They take their packets and requests and do nothing
// with them yet: live seed data is not collected on this build.
#pragma once

#include <cstdint>

#include "dataproc/monitors/neighbour_inputs.h"

class LiveSeedMonitor {
 public:
  void reset() {}
  void process_live_seed_data(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_ls_live_seed(const ThreadComm::DcBodyHeader& /*packet*/, int64_t /*master_time_offset_us*/) {}
  void process_cx_live_seed(const ThreadComm::DcBodyHeader& /*packet*/) {}
};

class LiveSeedData {
 public:
  void start(int /*module_or_row*/, int /*request*/, int /*flag*/, int64_t /*subscriber_key*/) {}
  void stop(int64_t /*subscriber_key*/) {}
};
