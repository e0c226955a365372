// The kDose flow alarms: the baseline store fed from the diagnostics and
// variable-rate state packets, and the evaluation that closes each second
// of module time. It writes the row, product and tank states, averages and
// target groups into the products' status records, raises the alarm and
// alert flags, logs the detailed lines and jumps to the screens the crop
// entry asks for.
#pragma once

#include <cstdint>

#include "dataproc/monitors/kdose/kdose_flow_baseline.h"
#include "dataproc/monitors/kdose/kdose_status.h"

namespace veltrin::config {
class PlanterConfig;
}
namespace ThreadComm {
struct DcLiquidStatusPacket;
struct DcVrReportPacket;
}  // namespace ThreadComm

// The in-cab status byte's hold bit.
inline constexpr uint8_t kKDoseIncabHoldBit = 0x80;

// The windows the evaluation jumps to.
inline constexpr int32_t kKDoseDashboardWindow = 0;
inline constexpr int32_t kKDoseMeridoxProduct1Window = 167;
inline constexpr int32_t kKDoseMeridoxProduct2Window = 168;
inline constexpr int32_t kKDoseHDControlWindow = 194;
inline constexpr int32_t kKDoseMeridoxControlWindow = 195;

// What the evaluation reads besides the store and the status records.
struct KDoseFlowAlarmInputs {
  const veltrin::config::PlanterConfig& config;
  float ground_speed = 0.0f;
  bool incab_hold = false;
  bool lifted = false;
  int64_t now_us = 0;  // data-processing time
};

// A diagnostics packet, after the status records took it: the rows'
// running and failure flags, monitored values and learnt-target samples.
void kdose_flow_sample_diagnostics(KDoseFlowBaseline& store, const KDoseStatus& status,
                                   const ThreadComm::DcLiquidStatusPacket& packet,
                                   const veltrin::config::PlanterConfig& config);
// A variable-rate state packet: each row's target, its section's rate.
void kdose_flow_sample_targets(KDoseFlowBaseline& store, const KDoseStatus& status,
                               const ThreadComm::DcVrReportPacket& packet);
// Closes the tick: states into the records, flags, log lines and jumps;
// then opens the next tick. meridox_sensors: the last diagnostics packet,
// which tells the rows with a Meridox sensor.
void kdose_evaluate_flow_alarms(KDoseFlowBaseline& store, KDoseStatus& status,
                                const ThreadComm::DcLiquidStatusPacket& meridox_sensors,
                                const KDoseFlowAlarmInputs& in);
// A diagnostics packet: sampled, then evaluated when its module time
// starts a new second.
void kdose_flow_after_diagnostics(KDoseFlowBaseline& store, KDoseStatus& status,
                                  const ThreadComm::DcLiquidStatusPacket& packet, const KDoseFlowAlarmInputs& in);
