// The kRotor insecticide monitor and rates of the data processing thread:
// the insecticide meters' states gathered from the module packets and the
// variable-rate state into one record for the screens (GUI packet 96, at
// most every 100 ms when changed), the insecticide variable-rate mode and
// the manual application rates of up to four insecticide sections, which
// live in the configuration and change through change sets.
#pragma once

#include <cstdint>

#include "dataproc/monitors/shared/neighbour_inputs.h"
#include "packets/krotor_insecticide_status.h"

namespace veltrin::config {
class PlanterConfig;
}

struct KRotorInsecticide {
  // A meter is active while kRotor packets came within this time.
  static constexpr int64_t kMeterExpiryUs = 5'000'000;
  static constexpr int64_t kGuiPeriodUs = 100'000;
  static constexpr int kMaxSections = 4;

  KRotorInsecticideStatus status{};
  int64_t last_meter_update = 0;
  int64_t last_gui_post_us = 0;
  bool dirty = false;
};

void krotor_insecticide_refresh_config(KRotorInsecticide& state, const veltrin::config::PlanterConfig& config);
// Sections 1 to 3 take section 0's rate.
void krotor_insecticide_equalise_rates(const veltrin::config::PlanterConfig& config);
void krotor_insecticide_process_module_status(KRotorInsecticide& state, const ThreadComm::DcBodyHeader& packet,
                                              const veltrin::config::PlanterConfig& config,
                                              const system_info_data& info);
void krotor_insecticide_process_meter_status(KRotorInsecticide& state, const ThreadComm::DcBodyHeader& packet,
                                             const veltrin::config::PlanterConfig& config, int64_t now_us,
                                             const system_info_data& info);
void krotor_insecticide_process_meter_diagnostics(KRotorInsecticide& state, const ThreadComm::DcBodyHeader& packet,
                                                  const veltrin::config::PlanterConfig& config, int64_t now_us,
                                                  const system_info_data& info);
void krotor_insecticide_process_insecticide_status(KRotorInsecticide& state, const ThreadComm::DcBodyHeader& packet);
void krotor_insecticide_process_vr_state(KRotorInsecticide& state, const ThreadComm::DcBodyHeader& packet);
// Every 200 ms: expires the meters' active bits and posts a changed record.
void krotor_insecticide_tick(KRotorInsecticide& state, const veltrin::config::PlanterConfig& config, int64_t now_us);
void krotor_insecticide_post_gui(KRotorInsecticide& state, int64_t now_us);
void krotor_insecticide_reset(KRotorInsecticide& state, int64_t now_us);

void krotor_insecticide_set_vr_mode(KRotorInsecticide& state, int32_t mode,
                                    const veltrin::config::PlanterConfig& config, int64_t now_us);
// Section -1: every section. A rate outside the section rate's limits is ignored.
void krotor_insecticide_set_rate(KRotorInsecticide& state, int32_t section,
                                 const veltrin::config::PlanterConfig& config, double rate, int64_t now_us);
// The rate moved by delta and held within the limits.
void krotor_insecticide_adjust_rate(KRotorInsecticide& state, int32_t section,
                                    const veltrin::config::PlanterConfig& config, double delta, int64_t now_us);
