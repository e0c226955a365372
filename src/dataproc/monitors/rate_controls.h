// The rate-control objects of the data processing thread: the two liquid
// rate controllers and kDose flow. They keep the values the thread reads; their control is not
// built yet, so they take their commands and packets and change nothing
// else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

// kDose flow monitoring; keeps the variable-rate mode it was given.
class KDoseFlow {
 public:
  static constexpr std::size_t kModeOffset = 16;

  void reset(const system_info_data& /*info*/) {}
  void configure(const veltrin::config::ConfigRef& /*config*/, const system_info_data& /*info*/) {}
  void set_mode(int /*product*/, int /*mode*/) {}
  void set_rate(int /*section*/, int /*product*/, float /*rate*/) {}
  void adjust_rate(int /*section*/, int /*product*/, float /*amount*/) {}
  // Flow monitoring runs; never on this build.
  bool active() const { return false; }
  void step(int64_t /*now_us*/) {}
  void alarms_step(const system_info_data& /*info*/) {}
  void process_status(const system_info_data& /*info*/, const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_srm_status(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_diagnostics(const ThreadComm::DcBodyHeader& /*packet*/, const veltrin::config::ConfigRef& /*config*/,
                           int64_t /*now_us*/, const system_info_data& /*info*/, uint8_t /*incab_switches*/,
                           const PlanterLiftState& /*lift_state*/) {}
  void set_variable_rate_mode(int32_t mode) { variable_rate_mode_ = mode; }
  int32_t variable_rate_mode() const { return variable_rate_mode_; }

 private:
  int32_t variable_rate_mode_ = 0;
};
