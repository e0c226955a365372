// The Lintrel motor stability check: planter control runs the seeding
// drives at 3, 7, 3 and 7 mph (the swath clutches engaged for the first
// two subtests when swath control is configured); at the end of each
// subtest every turning drive's stability and speed errors are recorded,
// and a drive that does not turn counts as stalled. Calibration id and code 8.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/health_checks/lintrel/lintrel_check.h"

namespace ThreadComm {
struct DcVrReportPacket;
}
namespace veltrin::config {
class PlanterConfig_VariableRate_DriveSection;
}

class LintrelStabilityTest : public LintrelCheck {
 public:
  static constexpr int32_t kCode = 8;
  static constexpr std::array<float, kLintrelStabilitySubtests> kSubtestSpeedsMph{3.0f, 7.0f, 3.0f, 7.0f};
  static constexpr std::array<int64_t, kLintrelStabilitySubtests> kDefaultLengthsUs{40'000'000, 20'000'000, 20'000'000,
                                                                                    20'000'000};

  explicit LintrelStabilityTest(const LintrelCheckContext& context) : LintrelCheck(context) {}

  void start_test(const veltrin::config::ConfigRef& config);
  void stop_test();
  // Takes nothing from the packet; ticks.
  void process_variable_rate_state(const ThreadComm::DcVrReportPacket& packet);
  void update_state();

  const LintrelStabilityTestResults& record() const { return record_; }
  const std::array<int64_t, kLintrelStabilitySubtests>& subtest_lengths_us() const { return lengths_us_; }

 private:
  void _start();
  void lengthen_subtests(const veltrin::config::PlanterConfig_VariableRate_DriveSection& drive);
  void _run_subtest(int64_t now);
  void check_stalls();
  void record_subtest(int subtest);
  void _next_subtest();
  void _finish();
  void _send_clutches(uint8_t value);
  void _send_data_to_gui();

  LintrelStabilityTestResults record_;
  int sent_progress_ = -1;
  bool clutches_commanded_ = false;
  std::array<int64_t, kLintrelStabilitySubtests> lengths_us_ = kDefaultLengthsUs;
};
