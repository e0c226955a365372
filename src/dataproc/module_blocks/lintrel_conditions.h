// The condition-driven Lintrel events: from the modules' data, the system
// state and the configuration, the periodic step sets the states of codes
// 701, 744, 775, 780, 786 and 787 in the modules' event-state areas (the
// event objects then post the changes) and raises 707 once per run. Also
// the drive counts and active-row markers the GUI block carries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "dataproc/module_blocks/lintrel_events.h"

struct system_info_data;
struct vr_drive_state_t;
struct GuiLintrelBlock;

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

// The drive counts and first, middle and last active rows of the block.
void fill_lintrel_planter_fields(const veltrin::config::PlanterConfig& config, GuiLintrelBlock& block);

struct LintrelConditionInputs {
  const veltrin::config::PlanterConfig& config;
  const system_info_data& info;
  const vr_drive_state_t& drives;
  float ground_speed_mph = 0.0f;
  int64_t now_us = 0;
  bool force = false;  // a module reset or a field change is pending
};

class LintrelConditions {
 public:
  void step(const LintrelConditionInputs& in, GuiLintrelBlock& block, const LintrelEventPoster& poster);

 private:
  void lift_switch_step(const LintrelConditionInputs& in, GuiLintrelBlock& block);
  void height_step(const LintrelConditionInputs& in, GuiLintrelBlock& block);
  void comm_errors_step(const LintrelConditionInputs& in, GuiLintrelBlock& block);
  void orientation_step(const LintrelConditionInputs& in, GuiLintrelBlock& block);
  void motor_configured_step(const LintrelConditionInputs& in, const LintrelEventPoster& poster);

  std::optional<int64_t> lift_switch_stuck_since_;
  std::optional<int64_t> lift_switch_working_since_;
  std::optional<int64_t> height_out_since_;
  std::array<std::optional<int64_t>, kLintrelModules> comm_errors_since_;
  std::optional<int64_t> orientation_differs_since_;
  bool orientation_latched_ = false;
  bool motor_not_configured_raised_ = false;
};
