// What the Lintrel health checks read of the data processing thread: the
// presence of the two Lintrel modules, their latest supply readings and
// hardware ids, and the figures of the six variable-rate drives.
#pragma once

#include <cstdint>

#include "dataproc/health_checks/lintrel/lintrel_test_results.h"

struct LintrelDriveFigures {
  float speed = 0;      // above 0 while the motor turns
  float stability = 0;  // a fraction
  float average_error = 0;
  float absolute_error = 0;
};

class LintrelCheckInputs {
 public:
  virtual ~LintrelCheckInputs() = default;

  // Module 0 or 1 is active; any other module is absent.
  virtual bool lnm_present(int module) const = 0;
  // The module's readings in the results' order, and its hardware id byte.
  virtual LintrelPowerReading module_reading(int module) const = 0;
  virtual uint8_t module_hardware_id(int module) const = 0;
  // Drive 0 to 5; another drive reads as standing still.
  virtual LintrelDriveFigures drive_figures(int drive) const = 0;
};

// The inputs of a system without Lintrel modules.
const LintrelCheckInputs& absent_lintrel_inputs();
