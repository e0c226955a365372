// What the Lintrel health checks read, over the thread's system record and
// its Lintrel module block. The thread keeps no drive figures: every drive
// reads as standing still.
#pragma once

#include "dataproc/health_checks/lintrel_check_inputs.h"

class LintrelBlock;

class ThreadLintrelInputs final : public LintrelCheckInputs {
 public:
  // The block is set once the thread's module blocks exist.
  void set_block(const LintrelBlock* block) { block_ = block; }

  bool lnm_present(int module) const override;
  LintrelPowerReading module_reading(int module) const override;
  uint8_t module_hardware_id(int module) const override;
  LintrelDriveFigures drive_figures(int drive) const override;

 private:
  const LintrelBlock* block_ = nullptr;
};
