// The Lintrel voltage/current check: with planter control in test mode it
// switches the modules' outputs through no load, the sensor outputs, each
// enabled drive motor, each swath section and full load, reads each
// module's supply voltages and currents at every stage and judges them
// against the result type's limits. Calibration id and code 5.
#pragma once

#include <cstdint>

#include "dataproc/health_checks/lintrel/lintrel_check.h"

namespace ThreadComm {
struct DcVrReportPacket;
}

class LintrelPowerTest : public LintrelCheck {
 public:
  static constexpr int32_t kCode = 5;

  explicit LintrelPowerTest(const LintrelCheckContext& context) : LintrelCheck(context) {}

  // Starts from idle or finished when Lintrel module 1 is present; ticks.
  void start_test(const veltrin::config::ConfigRef& config);
  // Cancels in any state; ticks.
  void stop_test();
  // Takes the auto-load flag; ticks.
  void process_variable_rate_state(const ThreadComm::DcVrReportPacket& packet);
  void update_state();

  const LintrelPowerTestResults& record() const { return record_; }

 private:
  void _start();
  // States 4, 6 and 14: the readings of every present module.
  void read_stage(std::array<LintrelPowerReading, kLintrelTestModules>& stage, int32_t& passed,
                  const LintrelPowerLimits& limits, const char* stage_name);
  void next_motor();
  void read_motor();
  void set_up_sections();
  void next_section(int64_t now);
  void read_section();
  void _finish();
  void _send_clutches(int index, uint8_t selected, uint8_t others);
  void _send_motors(int index, uint8_t selected, uint8_t others);
  void _send_data_to_gui();
  void go(int state, int gui_state);

  LintrelPowerTestResults record_;
  int lnm_count_ = 0;
  bool drive_configured_ = false;
  bool autoload_ = false;
  int section_mode_ = 0;
  int section_count_ = 0;
};
