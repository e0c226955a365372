// The Kalvorn down-force tests that the row modules run themselves: the
// display hands every module the test's parameters, puts planter control
// into test mode, waits for the auto-load switches, enables the test on the
// modules, follows each module's status and percent, decides when the test
// is complete and records the outcome. One implementation; each test is a
// row of the table of differences (KalvornTestTraits).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "dataproc/health_checks/health_check_csv.h"
#include "dataproc/health_checks/kalvorn/kalvorn_completion.h"
#include "dataproc/health_checks/kalvorn/kalvorn_run_record.h"

class ClockSource;

namespace veltrin::config {
class ConfigRef;
}

// The states, numbered as the GUI records' test_state.
enum class KalvornState : int32_t {
  Idle,
  WaitingForAutoload,
  Active,
  Complete,
  StoppedUser,
  StoppedAutoloadReleased,
  StoppedError,
  StoppedUnknown,
};

enum class KalvornKind { AirPurge, AppliedForce, VoltageCurrent, AdvancedAppliedForce };

struct KalvornTestTraits {
  KalvornKind kind;
  const char* name;             // the log lines' prefix, ending in a space
  const char* response_name;    // "process_..._response"
  const char* complete_name;    // "APPLIED_FORCE_" and so on
  const int& debug_option;
  int payload_count;            // int32 values after the command type
  int time_divisor;             // the payload's times: 4 quarter, 5 fifth seconds
  int32_t control_code;         // planter control's test code
  int32_t sub_command;          // the row modules' command
  int32_t gui_type;
  int32_t completed_event;      // the air purge test's
  int32_t passed_event;
  int32_t failed_event;
  int32_t cancelled_event;
  bool done_at_ten;             // status 10 also finishes a module
  const char* csv_path;         // nullptr: no log
  const char* csv_name;         // the log's name on the USB drive
  const char* csv_title;
  HealthCheckTimestamp timestamp;
};

// One row module's answer.
struct KalvornResponse {
  int module = 0;
  int id = 0;
  int status = 0;
  int percent = 0;
  int32_t idle = 0;  // the voltage/current test's, hundredths of a volt
  int32_t active = 0;
};

class KalvornModuleTest {
 public:
  KalvornModuleTest(const KalvornModuleTest&) = delete;
  KalvornModuleTest& operator=(const KalvornModuleTest&) = delete;

  KalvornState state() const { return state_; }
  // The GUI packets carry it in the test's layout (kalvorn_run_record.h).
  const KalvornRunRecord& run_record() const { return run_; }

  // values: the start command's int32 values in the order of the traits.
  void start_test(const veltrin::config::ConfigRef& config, std::span<const int32_t> values);
  void stop_test();
  void update_state(uint8_t switches, const system_info_data& info);
  void update_config(const veltrin::config::ConfigRef& config);
  // Any thread: copies the log to the USB drive; true without a log.
  bool export_csv(uint32_t serial_number);

 protected:
  KalvornModuleTest(const KalvornTestTraits& traits, ClockSource& clock, HealthCheckOutputs& outputs);
  ~KalvornModuleTest() = default;

  void process_response(const KalvornResponse& response, const system_info_data& info);

 private:
  bool logging() const;
  int64_t now_us() const;
  bool waiting_or_active() const {
    return state_ == KalvornState::WaitingForAutoload || state_ == KalvornState::Active;
  }
  bool finished_status(int status) const { return status == 2 || (traits_.done_at_ten && status == 10); }
  bool has_total() const { return traits_.kind != KalvornKind::AirPurge; }
  int64_t total_us() const;
  double seconds(int value) const { return static_cast<double>(value) / traits_.time_divisor; }
  bool accepts(std::span<const int32_t> values) const;

  void _update_state();
  void act_on_state_change();
  void enter_state(KalvornState state);
  void _planter_control_start_test();
  void _planter_control_stop_test();
  void _send_testing_packet();
  void _send_data_to_gui();
  void _process_completion_results();
  void write_completion_csv();
  // The texts' parameters in seconds.
  std::string settings_text() const;
  bool post_gui_record();

  const KalvornTestTraits& traits_;
  ClockSource& clock_;
  HealthCheckOutputs& outputs_;
  HealthCheckCsvLog csv_log_;
  const system_info_data* info_ = nullptr;  // the one of the current call
  KalvornState state_ = KalvornState::Idle;
  int acted_state_ = -1;
  int64_t acted_us_ = 0;
  bool switches_ok_ = false;
  bool gui_due_ = false;
  std::array<int32_t, 4> values_{};
  int64_t last_testing_us_ = 0;
  KalvornRows rows_{};
  int64_t total_us_ = 0;
  KalvornRunRecord run_{};
};
