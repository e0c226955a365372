// What the Lintrel health checks read, over the thread's system record, its
// Lintrel module block and its variable-rate drive state.
#pragma once

#include "dataproc/health_checks/lintrel_check_inputs.h"

class LintrelBlock;
struct vr_drive_state_t;

class ThreadLintrelInputs final : public LintrelCheckInputs {
 public:
  // The block is set once the thread's module blocks exist.
  void set_block(const LintrelBlock* block) { block_ = block; }
  // The drive state that the Lintrel modules' data fills.
  void set_drives(const vr_drive_state_t* drives) { drives_ = drives; }

  bool lnm_present(int module) const override;
  LintrelPowerReading module_reading(int module) const override;
  uint8_t module_hardware_id(int module) const override;
  LintrelDriveFigures drive_figures(int drive) const override;

 private:
  const LintrelBlock* block_ = nullptr;
  const vr_drive_state_t* drives_ = nullptr;
};
