// The Tessik Connector snapshot objects of the data processing thread: the
// collector of snapshot packets and the snapshot service. Snapshots are not
// taken on this build: both take their packets and steps and keep nothing.
#pragma once

#include <cstdint>
#include <string>

#include "dataproc/monitors/neighbour_inputs.h"

class SnapshotCollector {
 public:
  void process_data(const ThreadComm::DcBodyHeader& /*packet*/, const veltrin::config::ConfigRef& /*config*/) {}
  void process_status(const ThreadComm::DcBodyHeader& /*packet*/) {}
};

class SnapshotService {
 public:
  void reset() {}
  void reset_values() {}
  void reset_averages() {}
  void reset_sections() {}
  void step(int64_t /*now_us*/) {}
  void sections_step() {}
  void timing_step() {}
  // A snapshot is being acquired.
  bool active() const { return false; }
  // The text of the last snapshot; empty while none is taken.
  std::string take_text() const { return {}; }
};
