// The kDose object of the data processing thread: the products' status
// records filled from the configuration and the kDose packets, their manual
// rates and variable-rate mode, and the records' posts to the GUI.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "config/change_set/config_ref.h"
#include "dataproc/monitors/kdose/kdose_manual_rates.h"
#include "dataproc/monitors/kdose/kdose_status_config.h"
#include "dataproc/monitors/kdose/kdose_status_diagnostics.h"
#include "dataproc/monitors/kdose/kdose_status_packets.h"

class KDoseFlow {
 public:
  // The full data reset.
  void reset(const veltrin::config::ConfigRef& config, const system_info_data& info, int64_t now_us) {
    kdose_reset(status_, config.config(), info, now_us);
  }
  void configure(const veltrin::config::ConfigRef& config, const system_info_data& info, int64_t now_us) {
    kdose_apply_config(status_, config.config(), info, now_us);
  }
  // The operator's changes; the GUI sees them at once.
  void set_mode(const veltrin::config::ConfigRef& config, int product, int mode, int64_t now_us) {
    kdose_set_vr_mode(status_, config.config(), product, mode, now_us);
    kdose_post_gui_status(status_, now_us);
  }
  void set_rate(const veltrin::config::ConfigRef& config, int section, int product, float rate, int64_t now_us) {
    if (kdose_set_manual_rate(status_, config.config(), product, section, rate, now_us))
      kdose_post_gui_status(status_, now_us);
  }
  void adjust_rate(const veltrin::config::ConfigRef& config, int section, int product, float amount, int64_t now_us) {
    kdose_adjust_manual_rate(status_, config.config(), product, section, amount, now_us);
    kdose_post_gui_status(status_, now_us);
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
      status_.kdose_dirty = true;
    }
  }
  // A sharing peer's section rates.
  void set_section_rates_from_peer(const ThreadComm::DcBodyHeader& packet) {
    kdose_set_section_rates_from_peer(status_, packet);
  }
  // Every 200 ms: the module map, and the GUI post when due.
  void step(const system_info_data& info, int64_t now_us) {
    kdose_map_modules(status_, info);
    kdose_post_gui_status_throttled(status_, now_us);
  }
  void process_status(const veltrin::config::ConfigRef& config, const ThreadComm::DcBodyHeader& packet) {
    kdose_process_status(status_, packet, kdose_pump_module(config.config()));
  }
  void process_srm_status(const ThreadComm::DcBodyHeader& packet) { kdose_set_module_speeds(status_, packet); }
  void process_vr_state(const veltrin::config::ConfigRef& config, const ThreadComm::DcBodyHeader& packet,
                        const system_info_data& info) {
    kdose_process_vr_state(status_, packet, config.config(), info);
  }
  void process_diagnostics(const ThreadComm::DcBodyHeader& packet, const veltrin::config::ConfigRef& config,
                           int64_t now_us, const system_info_data& info) {
    kdose_process_diagnostics(status_, packet, config.config(), now_us, info);
  }

 private:
  KDoseStatus status_;
};
