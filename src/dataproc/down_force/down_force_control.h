// The downforce objects of the data processing thread: the rows' load
// status (DownForceRows over the DownForceStatus block), the control
// supervision (DownForceSupervisor over the DownForceControlState block) and the
// Nimbrel module's data with its health checks (DownForceHealthCheck); the
// load sensors' zero offsets are LoadSensorZeroing's.
#pragma once

#include <cstdint>
#include <string>

#include "dataproc/down_force/down_force_outputs.h"
#include "dataproc/down_force/row_load/down_force_status.h"
#include "dataproc/down_force/control/down_force_supervisor.h"
#include "dataproc/down_force/nimbrel/nimbrel_module_data.h"
#include "dataproc/down_force/row_load/zero_offsets.h"
#include "platform/clock_source.h"

namespace ThreadComm {
struct DcBodyHeader;
}  // namespace ThreadComm

// What the module-data handler reads of the thread's state.
struct NimbrelDataInputs {
  int32_t system_mode = 0;
  bool demo = false;
  bool nimbrel_present = false;
  bool publishing = false;  // electric drives, Kalvorn, or a companion or protobuf option
  bool metric = false;      // the display shows metric units
  NimbrelDataFlags hours;
};

// The Nimbrel health checks: the display follows the module through a
// check's steps one module data packet at a time, takes the measured values
// at fixed step counters, reports each part's result as a system event and
// the outcome by popup. The check's state lives in the control block.
class DownForceHealthCheck {
 public:
  explicit DownForceHealthCheck(DownForceOutputs& outputs = default_down_force_outputs(),
                                ClockSource& clock = system_clock_source())
      : outputs_(outputs), clock_(clock) {}

  // PROC_CMD_START_DOWN_FORCE_HEALTH_CHECK; a refusal shows its popup.
  void start(int32_t type, bool kalvorn, DownForceSupervisor& control);
  // PROC_CMD_STOP_DOWN_FORCE_HEALTH_CHECK.
  void cancel(DownForceSupervisor& control);
  // DC_PACKET_TYPE_KV_DATA.
  void on_module_data(const ThreadComm::DcBodyHeader& packet, const veltrin::config::PlanterConfig& config,
                      const NimbrelDataInputs& in, DownForceSupervisor& control);

  // The screens' line of an active check: 0 without one; 1 with out null,
  // else 1 with the text written.
  static int progress_text(const DownForceControlState& block, std::string* out);

 private:
  // What one packet asks the operator, at most one shown, in this order.
  struct Popups {
    std::string summary;
    bool compressor_lines = false;
    bool vent_tank = false;
  };

  void advance(const NimbrelModuleReading& reading, bool metric, DownForceControlState& block, Popups& popups);
  void report_part(int32_t step, bool metric, const DownForceControlState& block);
  void finish_step(bool metric, DownForceControlState& block);
  void show(const Popups& popups);

  DownForceOutputs& outputs_;
  ClockSource& clock_;
  int32_t last_state_ = 0;  // the check's state after the previous packet
};
