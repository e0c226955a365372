// The Lintrel orientation check: the operator drives above 4 mph, keeps
// driving for 10 s and stops; the check watches the first module's forward
// and vertical accelerations and its early-start flag and judges the
// module's mounting against the configured orientation. Calibration id and
// code 9.
#pragma once

#include <cstdint>

#include "dataproc/health_checks/lintrel/lintrel_check.h"

namespace ThreadComm {
struct DcSvDataPacket;
}

class LintrelOrientationTest : public LintrelCheck {
 public:
  static constexpr int32_t kCode = 9;

  explicit LintrelOrientationTest(const LintrelCheckContext& context) : LintrelCheck(context) {}

  void start_test(const veltrin::config::ConfigRef& config);
  void stop_test();
  // The ground speed (mph) of each speed packet.
  void process_speed(float mph);
  void process_lnm_data(const ThreadComm::DcSvDataPacket& packet);
  void update_state();

  const LintrelOrientationTestResults& record() const { return record_; }

 private:
  void _finish();
  bool passed() const;
  void _send_data_to_gui();

  LintrelOrientationTestResults record_;
  bool send_now_ = false;
};
