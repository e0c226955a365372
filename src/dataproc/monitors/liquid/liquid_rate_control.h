// A liquid rate controller of the data processing thread: it integrates the
// ground distance and the measured flow into the applied rate, smooths rate
// and pressure, compares them with the target and the crop's limits, raises
// the liquid events 790 and 791 and keeps the GUI's liquid status record.
// One object serves planting (states 0 active, 1 inactive), one
// side-dressing (2 active, 3 inactive). Every call passes the time in µs.
#pragma once

#include <cstdint>

#include "dataproc/field_map/debounced_flag.h"
#include "packets/gui_live_records.h"
#include "util/time_window_average.h"

namespace veltrin::config {
class PlanterConfig;
}

// Event 789: no flow reported for more than 10 s, raised once per episode
// until a reset call. One object serves both controllers.
class LiquidNoFlowEvent {
 public:
  static constexpr int32_t kCode = 789;

  // flag 1 without reset runs the timer; any other call clears the event,
  // restarts the timer and, with reset, ends the episode.
  void update(bool no_flow, bool reset, int64_t now_us);
  // A module reset: clears the event and ends the episode.
  void reset() { update(false, true, 0); }
  bool raised() const { return raised_; }

 private:
  bool raised_ = false;
  bool latched_ = false;
  bool timing_ = false;
  int64_t start_us_ = 0;
};

// The flow and pressure readings of one report.
struct LiquidFlowReading {
  bool flow_present = false;
  float flow = 0.0f;
  bool pressure_present = false;
  float pressure = 0.0f;  // psi
};

// What a VR state report says of the liquid drive.
struct LiquidVrReading {
  uint8_t vr_mode = 0;
  uint8_t second_vr_mode = 0;
  double target_rate = 0.0;
  double second_rate = 0.0;
  int32_t drive_value = 0;
  bool no_flow = false;  // the report's flag bit 4
  bool has_drive = true;  // the rates and drive value are the liquid drive's
};

// What a Lintrel module report says of the liquid drive and its pump.
struct LiquidModuleReading {
  bool drive_configured = false;
  bool drive_report = false;  // the report is the drive's module's
  bool flag_bit0 = false;
  bool flag_bit4 = false;
  bool section_active = false;
  bool pump_report = false;  // module 0 with fresh pump figures
  float pump_flow = 0.0f;
  float pump_pressure = 0.0f;  // psi
};

class LiquidRateControl {
 public:
  static constexpr int kPlantingActive = 0;
  static constexpr int kPlantingInactive = 1;
  static constexpr int kSidedressActive = 2;
  static constexpr int kSidedressInactive = 3;
  static constexpr double kMaxManualRate = 500.0;
  static constexpr int32_t kLowRateEvent = 790;
  static constexpr int32_t kUnderRateEvent = 791;

  LiquidRateControl(int initial_state, LiquidNoFlowEvent& no_flow);

  int state() const { return state_; }
  const GuiLiquidStatusRecord& report() const { return report_; }

  void set_operating_mode(int mode, const veltrin::config::PlanterConfig& config, int64_t now_us);
  // Whether the planter is planting now; event 791 watches only then.
  void set_planting(bool planting) { planting_ = planting; }
  // Clears the readings and sends the report; an active controller takes
  // the saved rate and mode when it has none and sends its manual rate.
  void restart(const veltrin::config::PlanterConfig& config, int64_t now_us);
  // A flow and pressure report: the rate step in an active state, then the
  // alarm step; the report goes out at most once a second.
  void on_flow_reading(const LiquidFlowReading& reading, const veltrin::config::PlanterConfig& config,
                       int64_t now_us);
  // The row modules' readings: taken by the planting object only.
  void on_row_status(const LiquidFlowReading& reading, const veltrin::config::PlanterConfig& config, int64_t now_us);
  void on_vr_state(const LiquidVrReading& reading, int64_t now_us);
  // Whether the liquid drive's section reports a measurement of 3.0 or more.
  void set_section_active(bool active) { section_active_ = active; }
  // A Lintrel module report: the drive's flags and, side-dressing, the
  // pump's flow and pressure with the rate and alarm steps.
  void on_sv_data(const LiquidModuleReading& reading, const veltrin::config::PlanterConfig& config, int64_t now_us);
  void on_speed(float speed_mph, int64_t now_us);
  // The planted share of the width under swath control (1.0 when off); a
  // restart sets it back to 1.0.
  void set_width_factor(float factor) { width_factor_ = factor; }
  // 1 when the rate is taken; outside 0 to 500 a popup says why.
  int set_manual_rate(double rate, int64_t now_us);
  // A sharing peer's manual rate: taken within 0 to 500, not sent on.
  void set_manual_rate_from_peer(double rate);
  void set_vr_mode(int mode, int64_t now_us);
  bool is_applying() const { return report_.applied_rate > 0.25 * report_.target_rate; }
  float applied_volume() const { return report_.applied_volume; }

 private:
  bool active() const { return state_ == kPlantingActive || state_ == kSidedressActive; }
  void clear_report(const veltrin::config::PlanterConfig& config);
  void distance_step(float new_speed, int64_t now_us);
  void rate_step(const veltrin::config::PlanterConfig& config, int64_t now_us);
  void alarm_step(const veltrin::config::PlanterConfig& config, int64_t now_us);
  void low_rate_step(int64_t now_us);
  void under_rate_step(int64_t now_us);
  void send_report(int64_t now_us);
  void send_report_if_due(int64_t now_us);
  void send_manual_rate(int32_t mode, int64_t now_us) const;

  int state_;
  int last_mode_ = -1;
  LiquidNoFlowEvent& no_flow_;
  GuiLiquidStatusRecord report_{};
  int64_t gui_time_us_ = 0;
  int64_t rate_window_us_ = 1'000'000;
  int64_t pressure_window_us_ = 1'000'000;
  TimeWindowAverage rate_window_{rate_window_us_, 0.0f};
  TimeWindowAverage pressure_window_{pressure_window_us_, 0.0f};
  float width_factor_ = 1.0f;
  float distance_ft_ = 0.0f;
  float speed_mph_ = 0.0f;
  int64_t speed_time_us_ = 0;
  int64_t rate_time_us_ = 0;
  DebouncedFlag alarm_filter_;
  DebouncedFlag low_rate_filter_;
  DebouncedFlag under_rate_filter_;
  bool section_active_ = false;
  bool planting_ = false;
  bool event_790_ = false;
  bool event_791_ = false;
};
