// The rate-control objects of the data processing thread: the two liquid
// rate controllers and kDose flow. They keep the values the thread reads; their control is not
// built yet, so they take their commands and packets and change nothing
// else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dataproc/monitors/kdose_manual_rates.h"
#include "dataproc/monitors/kdose_status_packets.h"
#include "dataproc/monitors/neighbour_inputs.h"

// A liquid rate controller: kind 0 Lintrel, kind 3 sidedress.
class LiquidProductMonitor {
 public:
  static constexpr int kLintrel = 0;
  static constexpr int kSidedress = 3;
  // Speed and manual-rate packets are not given to a controller in this state.
  static constexpr int32_t kStateHeld = 1;

  explicit LiquidProductMonitor(int kind) : kind_(kind) {}

  int kind() const { return kind_; }
  int32_t state = 0;
  float swath_value = 0.0f;
  float measured_rate = 0.0f;
  float pressure = 0.0f;
  float raw_flow = 0.0f;
  float sidedress_rate = 0.0f;
  float rate = 0.0f;

  void set_system_mode(int /*mode*/, const veltrin::config::ConfigRef& /*config*/) {}
  void reset(const veltrin::config::ConfigRef& /*config*/) {}
  void set_vr_mode(int /*mode*/) {}
  void clear_speed_limit() {}
  void process_manual_rate(const ThreadComm::DcBodyHeader& /*packet*/) {}
  bool is_applying() const { return false; }

 private:
  int kind_;
};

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
