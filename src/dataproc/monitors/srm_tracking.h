// The SRM and row trackers of the data processing thread: SRM events and
// presence. They take their packets and steps; the events and judgements
// they would make are not built yet.
#pragma once

#include <cstdint>

#include "dataproc/monitors/neighbour_inputs.h"

namespace DataProc {

class SrmEvents {
 public:
  void reset() {}
  void notify(int /*code*/) {}
  // The 200 ms SRM communication check.
  void srm_comm_failure_text(const veltrin::config::ConfigRef& /*config*/) {}
  void process_srm_events_packet(const ThreadComm::DcBodyHeader& /*packet*/,
                                 const veltrin::config::ConfigRef& /*config*/) {}
  void process_srm_krotor_events_packet(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_srm_vellox_events_packet(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_kdose_events_packet(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_krotor_diagnostics(const ThreadComm::DcBodyHeader& /*packet*/) {}
};

}  // namespace DataProc

class SrmRowTracker {
 public:
  void configure(const veltrin::config::ConfigRef& /*config*/) {}
  void step_5s(const system_info_data& /*info*/) {}
  // Every configured SRM is present; always so while presence is not tracked.
  int32_t all_present() const { return 1; }
};
