// The Benchmark Strips of a prescription-planted field: test strips whose
// population follows fixed values for one or two passes. Strips 0 and 1 are
// points delivered with the prescription and begin when the planter, in
// automatic rate mode, comes within 1.5 working widths of one not yet
// planted; strip 2 is a prescription zone whose value of 5,000,000 or more
// encodes two pass populations, and begins when the rate control meets it.
// Each strip's progress is reported to the active field.
//
// States: IDLE; PREP_LOWERED / PREP_LIFTED while the planter finishes the
// pass that leads to the strip; ACTIVE_LOWERED / ACTIVE_LIFTED while the
// strip's passes are planted. A lowering after a turn of 120 degrees or more
// since the last state change starts the strip, or its next pass, or
// completes it; a lowering without a turn returns to the lowered state.
// Any cancel goes back to IDLE. Owned and called by the planter control
// thread only.
#pragma once

#include <cstdint>
#include <string>

#include "dataproc/check_strip/check_strip_status_sink.h"
#include "packets/check_strip_location.h"
#include "platform/clock_source.h"

struct PlanterLocationRecord;

namespace veltrin::config {
class PlanterConfig;
}

namespace veltrin::protobuf {
class FieldConfig;
}

// Prescription values from this one up encode the two pass populations.
inline constexpr double kCheckStripEncodedBase = 5'000'000.0;

class CheckStrip {
 public:
  enum CheckStripState : int32_t {
    STATE_IDLE = 0,
    STATE_PREP_LOWERED = 1,
    STATE_PREP_LIFTED = 2,
    STATE_ACTIVE_LOWERED = 3,
    STATE_ACTIVE_LIFTED = 4,
  };

  // Examines approaches on a grid of whole seconds from the clock's now.
  explicit CheckStrip(CheckStripStatusSink& sink = field_check_strip_status_sink(),
                      ClockSource& clock = system_clock_source());

  // Values outside the five states are ignored.
  void set_state(int32_t new_state);
  // Arms strip index (0 to 2) for the rate channel owner_key.
  void start(int32_t index, uintptr_t owner_key);
  // A GPS fix: looks for the approach of a located strip once a second.
  void on_gps_fix(int64_t now_us, const PlanterLocationRecord& record);
  // The active field: a new uuid cancels the strip under way; the field's
  // status list marks the located strips completed or not.
  void check_completed(const veltrin::protobuf::FieldConfig& field);
  // Working width and the scale of encoded populations.
  void set_multiplier(const veltrin::config::PlanterConfig& config);
  // 1: encoded populations are per hectare.
  void set_metric_units(int32_t flag);
  // The two located strips, or none; cancels a strip under way.
  void set_locations(const CheckStripLocation* two_or_null);
  // Once per loop pass with the planter's lift state.
  void on_lift_change(bool lifted);
  // The seeding rate mode (2 automatic, 4 automatic without location); any
  // other mode cancels a strip under way.
  void on_vr_mode_change(int32_t vr_mode);
  // A prescription value of 5,000,000 or more for the rate channel owner_key.
  void start_rx_strip(double value, uintptr_t owner_key);
  void cancel();

  bool is_active() const;
  // -1 when no strip is planted; the pass population for the strip's
  // owner; 0 for another key.
  double pass_population(uintptr_t key) const;

  CheckStripState state() const { return state_; }
  int32_t active_index() const { return active_index_; }
  int32_t pass() const { return pass_; }
  const CheckStripLocation& location(int index) const { return locations_[index]; }
  float width_ft() const { return width_ft_; }
  double multiplier() const { return multiplier_; }

 private:
  void report(int32_t status);
  bool approached(int index, const PlanterLocationRecord& record, float limit) const;

  CheckStripStatusSink& sink_;
  CheckStripState state_ = STATE_IDLE;
  CheckStripLocation locations_[3] = {};
  int64_t next_check_us_ = 0;
  int32_t active_index_ = -1;
  uintptr_t owner_key_ = UINTPTR_MAX;
  int32_t pass_ = -1;
  int32_t lifted_ = 1;
  float heading_at_change_ = 0.0f;
  float heading_ = 0.0f;
  float width_ft_ = 0.0f;
  std::string field_uuid_;
  int32_t vr_mode_ = 0;
  int32_t metric_ = 0;
  double multiplier_ = 100.0;
};
