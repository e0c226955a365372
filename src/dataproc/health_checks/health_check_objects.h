// The health-check tests and calibrations the data processing thread owns.
// Each takes its start, stop and configuration requests and its 50 ms
// update. HealthCheckObjects holds them in the thread's order, with the
// holder of the Lintrel results.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "dataproc/health_checks/kalvorn/kalvorn_tests.h"
#include "dataproc/health_checks/kdose/kdose_pump_calibration.h"
#include "dataproc/health_checks/kdose/kdose_quick_test.h"
#include "dataproc/health_checks/krotor/krotor_insecticide_calibration_test.h"
#include "dataproc/health_checks/krotor/krotor_insecticide_voltage_current_test.h"
#include "dataproc/health_checks/krotor/krotor_voltage_current_test.h"
#include "dataproc/health_checks/lintrel/lintrel_hydraulic_motor_purge.h"
#include "dataproc/health_checks/lintrel/lintrel_manual_swath_test.h"
#include "dataproc/health_checks/lintrel/lintrel_orientation_test.h"
#include "dataproc/health_checks/lintrel/lintrel_power_test.h"
#include "dataproc/health_checks/lintrel/lintrel_stability_test.h"
#include "dataproc/health_checks/lintrel/lintrel_test_holder.h"
#include "dataproc/health_checks/lintrel/lintrel_wiring_test.h"
#include "dataproc/health_checks/system_voltage/system_voltage_current_test.h"
#include "dataproc/health_checks/vellox/vellox_voltage_current_test.h"
#include "dataproc/monitors/shared/neighbour_inputs.h"

struct HealthCheckObjects {
  static constexpr int64_t kTickUs = 50'000;

  // The Lintrel checks read the inputs; nothing is read at construction.
  explicit HealthCheckObjects(ClockSource& clock = system_clock_source(),
                              HealthCheckOutputs& outputs = default_health_check_outputs(),
                              const LintrelCheckInputs& lintrel_inputs = absent_lintrel_inputs(),
                              std::string lintrel_log_path = LintrelTestLog::kDefaultPath)
      : lintrel_results(outputs, std::move(lintrel_log_path)),
        lintrel_context{clock, outputs, lintrel_inputs, lintrel_results},
        lintrel_power(lintrel_context),
        lintrel_stability(lintrel_context),
        lintrel_wiring(lintrel_context),
        lintrel_manual_swath(lintrel_context),
        lintrel_orientation(lintrel_context),
        lintrel_hydraulic_motor_purge(lintrel_context),
        kalvorn_air_purge(clock, outputs),
        kalvorn_applied_force(clock, outputs),
        kalvorn_voltage_current(clock, outputs),
        kalvorn_advanced_applied_force(clock, outputs),
        krotor_voltage_current(clock, outputs),
        vellox_voltage_current(clock, outputs),
        kdose_quick(clock, outputs),
        kdose_pump_calibration(clock, outputs),
        system_voltage_current(clock, outputs),
        krotor_insecticide_voltage_current(clock, outputs),
        krotor_insecticide_calibration(clock, outputs) {
    lintrel_results.clear();
  }

  LintrelTestHolder lintrel_results;
  // What the Lintrel checks below are built with.
  LintrelCheckContext lintrel_context;
  LintrelPowerTest lintrel_power;
  LintrelStabilityTest lintrel_stability;
  LintrelWiringTest lintrel_wiring;
  LintrelManualSwathTest lintrel_manual_swath;
  LintrelOrientationTest lintrel_orientation;
  LintrelHydraulicMotorPurge lintrel_hydraulic_motor_purge;
  KalvornAirPurgeTest kalvorn_air_purge;
  KalvornAppliedForceTest kalvorn_applied_force;
  KalvornVoltageCurrentTest kalvorn_voltage_current;
  KalvornAdvancedAppliedForceTest kalvorn_advanced_applied_force;
  KRotorVoltageCurrentTest krotor_voltage_current;
  VelloxVoltageCurrentTest vellox_voltage_current;
  KDoseQuickTest kdose_quick;
  KDosePumpCalibration kdose_pump_calibration;
  SystemVoltageCurrentTest system_voltage_current;
  KRotorInsecticideVoltageCurrentTest krotor_insecticide_voltage_current;
  KRotorInsecticideCalibrationTest krotor_insecticide_calibration;

  // The update of every check, in the order above, when more than 50 ms
  // passed since the last one.
  void update_all(uint8_t incab_switches, const system_info_data& info, int64_t now_us);
  // A new configuration for every check that keeps one.
  void configure_all(const veltrin::config::ConfigRef& config);
  // The per-row counts of a new-seed report: the wiring check, and the
  // manual swath check while it records a section.
  void lintrel_new_seeds(std::span<const uint8_t> counts);
  // The program ends: the checks that change the configuration for a run
  // stop and restore it.
  void shutdown();
  // A variable-rate state packet: the power, stability and wiring checks.
  void lintrel_variable_rate_state(const ThreadComm::DcVrReportPacket& packet);

 private:
  int64_t last_tick_us_ = 0;
};
