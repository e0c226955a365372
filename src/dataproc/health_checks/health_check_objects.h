// The health-check tests and calibrations the data processing thread owns.
// Each takes its start, stop and configuration requests and its 50 ms
// update; the kRotor tests run, the others stand in until they are built.
// HealthCheckObjects holds them in the thread's order.
#pragma once

#include <cstdint>

#include "dataproc/health_checks/krotor_insecticide_voltage_current_test.h"
#include "dataproc/health_checks/krotor_voltage_current_test.h"
#include "dataproc/monitors/neighbour_inputs.h"

class HealthCheck {
 public:
  void start(const veltrin::config::ConfigRef& /*config*/) {}
  void stop() {}
  void configure(const veltrin::config::ConfigRef& /*config*/) {}
};

// A check whose 50 ms update needs nothing.
class PlainHealthCheck : public HealthCheck {
 public:
  void update_state() {}
};

// A check whose 50 ms update reads the in-cab switches and the system information.
class ModuleHealthCheck : public HealthCheck {
 public:
  void update_state(uint8_t /*incab_switches*/, const system_info_data& /*info*/) {}
};

class LintrelPowerTest : public PlainHealthCheck {};
class LintrelStabilityTest : public PlainHealthCheck {};
class LintrelWiringTest : public PlainHealthCheck {};
class LintrelManualSwathTest : public PlainHealthCheck {};
class LintrelOrientationTest : public PlainHealthCheck {
 public:
  void set_speed(float /*speed*/) {}
};
class LintrelHydraulicMotorPurge : public ModuleHealthCheck {};
class KalvornAirPurgeTest : public ModuleHealthCheck {};
class KalvornAppliedForceTest : public ModuleHealthCheck {};
class KalvornVoltageCurrentTest : public ModuleHealthCheck {};
class KalvornAdvancedAppliedForceTest : public ModuleHealthCheck {};
class VelloxVoltageCurrentTest : public ModuleHealthCheck {};
class KDoseQuickTest : public ModuleHealthCheck {
 public:
  void process_kdose_status_data(int64_t /*now_us*/) {}
};
class KDosePumpCalibration : public ModuleHealthCheck {
 public:
  void process_kdose_status_data() {}
  void step() {}
};
class SystemVoltageCurrentTest : public ModuleHealthCheck {};
class KRotorInsecticideCalibrationTest : public ModuleHealthCheck {};

struct HealthCheckObjects {
  static constexpr int64_t kTickUs = 50'000;

  explicit HealthCheckObjects(ClockSource& clock = system_clock_source(),
                              HealthCheckOutputs& outputs = default_health_check_outputs())
      : krotor_voltage_current(clock, outputs), krotor_insecticide_voltage_current(clock, outputs) {}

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

 private:
  int64_t last_tick_us_ = 0;
};
