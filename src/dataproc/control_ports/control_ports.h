// What the planter control thread asks of rate control, of the swath control
// mode and log, and of the variable-rate inputs and report. The idle forms
// command nothing and report nothing; rate control installs its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "config/change_set/config_ref.h"

struct PlanterLocationRecord;
struct RateRecords;
class VRControlMode;
class Autoload;
class CheckStrip;
class PlanterControlModel;
namespace veltrin::mapping {
class TileSource;
class IndexTable;
}  // namespace veltrin::mapping
namespace veltrin::protobuf {
class FieldConfig;
}
namespace ThreadComm {
class comm_in_srm_motor_control;
class comm_in_sv_events;
}  // namespace ThreadComm

struct VrModeStates {
  VRControlMode& seeding;
  VRControlMode& liquid;
  std::array<VRControlMode*, 2> kdose;
  VRControlMode& insecticide;
};

// The command being built at this fix: one of the two is set.
struct RateCommand {
  ThreadComm::comm_in_srm_motor_control* motor_control = nullptr;
  ThreadComm::comm_in_sv_events* sv = nullptr;
};

struct RateFixInputs {
  PlanterLocationRecord& record;
  RateCommand command;
  VrModeStates vr;
  uint8_t switch_byte = 0;
  Autoload& autoload;
  int32_t active_cal = 0;
  CheckStrip& check_strip;
};

struct RateFixResult {
  int32_t speed_limited = 0;
  bool swath_delete_request = false;     // a commanded value in the deletion window
  const RateRecords* records = nullptr;  // this fix's rates, held by the rate control until its next update
};

class RateControlPort {
 public:
  virtual ~RateControlPort() = default;
  virtual void configure(const veltrin::config::ConfigRef& config) = 0;
  virtual void set_prescription(std::shared_ptr<veltrin::mapping::TileSource> map,
                                std::shared_ptr<veltrin::mapping::IndexTable> table) = 0;
  virtual void clear_prescription() = 0;
  virtual void set_module_speed(uint16_t speed) = 0;
  virtual void set_calibration_row_table(std::span<const uint8_t, 54> rows, std::span<const uint8_t, 4> serials) = 0;
  virtual void set_calibration_rows(std::span<const uint8_t> bytes, int32_t per_row) = 0;
  virtual void set_control_flag(int32_t flag) = 0;
  virtual RateFixResult update(const RateFixInputs& in) = 0;
};

// Swath control mode, swath log and swath data deletion.
class SwathModePort {
 public:
  virtual ~SwathModePort() = default;
  virtual void on_mode_request(int32_t mode, int32_t autoload_flag, int32_t autoload_active, bool change_allowed) = 0;
  virtual void on_incab_switch(uint8_t switch_byte) = 0;
  // True when the field is taken up anew (its logs reopened).
  virtual bool on_field_change(std::string_view uuid, bool uuid_changed) = 0;
  virtual void on_log_reset() = 0;
  // Before the auto-load step: Lintrel presence; returns the effective mode
  // the auto-load step may change.
  virtual int32_t before_autoload(bool lintrel_present) = 0;
  // After it: reports the mode (DC 39) and returns the current mode.
  virtual int32_t after_autoload(int32_t effective_mode, int32_t autoload_active, int64_t now_us) = 0;
  virtual int32_t current_mode() const = 0;
  virtual void write_line(const PlanterLocationRecord& record, const PlanterControlModel& model,
                          const RateCommand& command) = 0;
  virtual void note_delete_request(int64_t now_us) = 0;
  virtual void end_of_iteration(int64_t now_us) = 0;
  virtual void close() = 0;
};

// Variable-rate inputs from configurations and the status report (DC 36).
class VrReportPort {
 public:
  virtual ~VrReportPort() = default;
  virtual void on_config(const veltrin::config::ConfigRef& config, bool first, VrModeStates vr) = 0;
  virtual void on_fix_outputs(const RateCommand& command, const RateFixResult& result) = 0;
  virtual void end_of_iteration(int64_t now_us, VrModeStates vr) = 0;
  virtual void release() = 0;
  // The row of each insecticide section that gives its rate (-1 none).
  virtual std::array<int, 4> insecticide_section_rows() const = 0;
};

RateControlPort& idle_rate_control();
SwathModePort& idle_swath_mode();
VrReportPort& idle_vr_report();
