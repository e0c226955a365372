// What the Lintrel health checks share: numbered states with the state last
// acted on and last sent to the GUI, the entry time of the state, the
// configuration snapshot, their log lines, and the packets they post to
// planter control, the GUI, the event log and the configuration.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/change_set/config_ref.h"
#include "dataproc/health_checks/lintrel_check_inputs.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

class ClockSource;
class HealthCheckOutputs;
class LintrelTestHolder;

// The debug lines of the Lintrel checks: with d_lnm_health_check or d_detailed_log.
bool lintrel_check_logging();

#define LINTREL_LOG(format, ...)                                                                                      \
  do {                                                                                                                \
    if (lintrel_check_logging()) debug_printf(DLOG_TS format "\n", get_current_time_us() __VA_OPT__(, ) __VA_ARGS__); \
  } while (0)

// What every Lintrel check is built with.
struct LintrelCheckContext {
  ClockSource& clock;
  HealthCheckOutputs& outputs;
  const LintrelCheckInputs& inputs;
  LintrelTestHolder& results;
};

inline constexpr int kLintrelOutputs = 54;
using LintrelOutputBytes = std::array<uint8_t, kLintrelOutputs>;

class LintrelCheck {
 public:
  static constexpr int32_t kResultEvent = 788;  // EVENT_CODE_LINTREL_TEST_OR_CAL
  static constexpr int64_t kSecondUs = 1'000'000;

  LintrelCheck(const LintrelCheck&) = delete;
  LintrelCheck& operator=(const LintrelCheck&) = delete;

  int state() const { return state_; }
  void update_config(const veltrin::config::ConfigRef& config) { config_ = config; }

 protected:
  explicit LintrelCheck(const LintrelCheckContext& context) : context_(context) {}
  ~LintrelCheck() = default;

  int64_t now_us() const;
  int32_t wall_s() const;
  bool lnm_present(int module) const { return context_.inputs.lnm_present(module); }
  const LintrelCheckInputs& inputs() const { return context_.inputs; }
  LintrelTestHolder& results() const { return context_.results; }
  const veltrin::config::PlanterConfig& planter_config() const { return config_.config(); }
  // Swath control neither disabled nor hydraulic drive, with sections.
  bool swath_sections_configured() const;

  // A state not yet acted on: its entry time becomes now; true once per change.
  bool take_state_change(int64_t now);
  // More than seconds x 1,000,000 - 1 µs passed since the state was entered.
  bool waited_more_than(int64_t now, int64_t us) const { return now - entry_us_ > us - 1; }
  int64_t in_state_us(int64_t now) const { return now - entry_us_; }
  // The record to the GUI; its state becomes the one last sent.
  void post_gui(int32_t type, const void* record, std::size_t size);
  // The record to the GUI when the state differs from the one last sent.
  void send_gui_on_change(int32_t type, const void* record, std::size_t size);

  void post_start(int32_t code, float speed = -1.0f);
  void post_stop(int32_t code);
  void post_clutches(int32_t mode, const LintrelOutputBytes& values);
  // The motor bytes, 4 zero bytes, the flag bytes.
  void post_motors(const LintrelOutputBytes& motors, const LintrelOutputBytes& flags);
  void post_sensor_outputs(int32_t value);
  void post_result_event(const std::string& text);
  // The configuration's Lintrel completion time, now.
  void record_completion();

  int state_ = 0;
  int acted_state_ = -1;
  int sent_state_ = -1;
  int64_t entry_us_ = 0;
  veltrin::config::ConfigRef config_;

 private:
  LintrelCheckContext context_;
};

// A row whose seeds count: below num_rows, within the row_active list and active.
bool lintrel_counting_row(const veltrin::config::PlanterConfig& config, int row);

// Each byte as "%d", one after the other, for the outputs' log lines.
std::string lintrel_bytes_text(const LintrelOutputBytes& values);
