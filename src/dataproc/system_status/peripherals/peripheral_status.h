// The peripheral module tracking of the data processing thread: the
// statistics and information packets of the modules, and the check every
// cycle that runs the family checks every 250 ms and publishes the system
// information record every 500 ms.
#pragma once

#include <cstdint>
#include <span>

#include "dataproc/system_status/peripherals/diag_jump.h"
#include "dataproc/system_status/peripherals/family_checks.h"
#include "dataproc/system_status/peripherals/lnm_liquid_state.h"

namespace ThreadComm {
struct DcSrmInfoPacket;
}  // namespace ThreadComm
class PeripheralCheckHooks;

class PeripheralStatus {
 public:
  // The three outlive this object.
  PeripheralStatus(system_info_data& record, StatusOutputs& outputs, PeripheralCheckHooks& hooks);

  void check_peripherals(const veltrin::config::PlanterConfig& config, int32_t module_reset, int32_t field_changed,
                         int64_t now_us);

  void process_basic_periph_stats(std::span<const uint8_t> body, int32_t* field_map_stop, int64_t now_us);
  void process_rs485_periph_stats(std::span<const uint8_t> body, int32_t* field_map_stop, int64_t now_us);
  // The connectors' 72 information bytes, or null (see connector_srm_info.h).
  void process_tk_info(const uint8_t* info);
  void process_srm_info(const ThreadComm::DcSrmInfoPacket* packet);
  void reset_peripheral_info();

 private:
  system_info_data& record_;
  StatusOutputs& outputs_;
  PeripheralCheckHooks& hooks_;
  DiagJump diag_jump_;
  LnmLiquidState lnm_state_;
  FamilyChecks families_;
  int64_t last_check_us_ = 0;
  int64_t last_publish_us_ = 0;
};
