// The downforce objects of the data processing thread: the rows' load
// status (DownForceRows over the DownForceStatus block), the control
// supervision (DownForceSupervisor over the DownForceControl block) and the
// Nimbrel module's data with its health checks (DownForceHealthCheck); the
// load sensors' zero offsets are LoadSensorZeroing's.
#pragma once

#include <cstdint>

#include "dataproc/down_force/down_force_outputs.h"
#include "dataproc/down_force/down_force_status.h"
#include "dataproc/down_force/down_force_supervisor.h"
#include "dataproc/down_force/nimbrel_module_data.h"
#include "dataproc/down_force/zero_offsets.h"

namespace ThreadComm {
struct DcBodyHeader;
}  // namespace ThreadComm

// What the module-data handler reads of the thread's state.
struct NimbrelDataInputs {
  int32_t system_mode = 0;
  bool demo = false;
  bool nimbrel_present = false;
  bool publishing = false;  // electric drives, Kalvorn, or a companion or protobuf option
  NimbrelDataFlags hours;
};

class DownForceHealthCheck {
 public:
  explicit DownForceHealthCheck(DownForceOutputs& outputs = default_down_force_outputs()) : outputs_(outputs) {}

  void start(int /*kind*/, bool /*kalvorn*/) {}
  void stop() {}
  // DC_PACKET_TYPE_KV_DATA.
  void on_module_data(const ThreadComm::DcBodyHeader& packet, const veltrin::config::PlanterConfig& config,
                      const NimbrelDataInputs& in, DownForceSupervisor& control);

 private:
  DownForceOutputs& outputs_;
  ThreadComm::DownForceRates rates_{};
  bool rates_stored_ = false;
};
