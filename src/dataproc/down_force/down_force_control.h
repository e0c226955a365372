// The down-force control of the data processing thread and its health
// check. The control keeps its enable flags, figures and the boundary-hold
// word the thread and the field-map records read; no control runs on this
// build, so enabled and running stay 0 until a command enables it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dataproc/monitors/neighbour_inputs.h"

namespace DataProc {
class SrmEvents;
}

struct DownForceStatus {
  int32_t control_enabled = 0;
  int32_t boundary_hold = 0;
};

class DownForceControl {
 public:
  static constexpr std::size_t kBoundaryHoldOffset = 16;

  int32_t enabled = 0;
  int32_t running = 0;
  DownForceStatus status;

  void init() {
    enabled = 0;
    running = 0;
  }
  void enable(int flag) { enabled = flag != 0 ? 1 : 0; }
  void apply_config(const veltrin::config::ConfigRef& /*config*/, int /*flag*/) {}
  void refresh() {}
  void set_control_word(int32_t /*word*/) {}
  // Stores the packet's boundary-hold word.
  void set_boundary_hold(const ThreadComm::DcBodyHeader& packet);
  void process_kv_data(const ThreadComm::DcBodyHeader& /*packet*/, const veltrin::config::ConfigRef& /*config*/,
                       bool /*protobuf_format*/) {}
  void process_cpm_adf_status(const ThreadComm::DcBodyHeader& /*packet*/,
                              const veltrin::config::ConfigRef& /*config*/) {}
  void process_adf_data(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_srm_status(const ThreadComm::DcBodyHeader& /*packet*/) {}
  // Every 50 ms.
  void step(const PlanterLiftState& /*lift_state*/, int32_t /*planter_control_status*/, int32_t /*kv_planting_value*/,
            const DataProc::SrmEvents& /*srm_events*/, const veltrin::config::ConfigRef& /*config*/) {}
};

class DownForceHealthCheck {
 public:
  void start(int /*kind*/, bool /*kalvorn*/) {}
  void stop() {}
};
