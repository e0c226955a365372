// The kDose rate-control object of the data processing thread: it keeps the
// values the thread reads; its flow monitoring is not built yet, so it takes
// its commands and packets and changes nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dataproc/monitors/kdose_manual_rates.h"
#include "dataproc/monitors/kdose_status_packets.h"
#include "dataproc/monitors/neighbour_inputs.h"

// kDose flow monitoring and the products' manual rates.
class KDoseFlow {
 public:
  void reset(const system_info_data& /*info*/) {}
  void configure(const veltrin::config::ConfigRef& /*config*/, const system_info_data& /*info*/) {}
  void set_mode(const veltrin::config::ConfigRef& config, int product, int mode, int64_t now_us) {
    kdose_set_vr_mode(status_, config.config(), product, mode, now_us);
  }
  void set_rate(const veltrin::config::ConfigRef& config, int section, int product, float rate, int64_t now_us) {
    kdose_set_manual_rate(status_, config.config(), product, section, rate, now_us);
  }
  void adjust_rate(const veltrin::config::ConfigRef& config, int section, int product, float amount, int64_t now_us) {
    kdose_adjust_manual_rate(status_, config.config(), product, section, amount, now_us);
  }
  const KDoseStatus& status() const { return status_; }
  // The records the flow alarm evaluation writes its states into.
  KDoseStatus& flow_alarm_status() { return status_; }
  // The field counters' two tank volume counters, as each product's tank level.
  void set_tank_levels(const std::array<double, 2>& levels) {
    for (std::size_t p = 0; p < levels.size(); ++p) {
      const auto level = static_cast<float>(levels[p]);
      if (status_.products[p].tank_level == level) continue;
      status_.products[p].tank_level = level;
      status_.dirty = true;
    }
  }
  // A sharing peer's section rates.
  void set_section_rates_from_peer(const ThreadComm::DcBodyHeader& packet) {
    kdose_set_section_rates_from_peer(status_, packet);
  }
  // Flow monitoring runs; never on this build.
  bool active() const { return false; }
  void step(int64_t /*now_us*/) {}
  void alarms_step(const system_info_data& /*info*/) {}
  void process_status(const veltrin::config::ConfigRef& config, const ThreadComm::DcBodyHeader& packet) {
    kdose_process_status(status_, packet, kdose_pump_module(config.config()));
  }
  void process_srm_status(const ThreadComm::DcBodyHeader& packet) { kdose_set_module_speeds(status_, packet); }
  void process_diagnostics(const ThreadComm::DcBodyHeader& /*packet*/, const veltrin::config::ConfigRef& /*config*/,
                           int64_t /*now_us*/, const system_info_data& /*info*/, uint8_t /*incab_switches*/,
                           const PlanterLiftState& /*lift_state*/) {}

 private:
  KDoseStatus status_;
};
