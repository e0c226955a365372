// The variable-rate inputs a configuration sets and the variable-rate report
// (DC 36) to the data processing thread. Each fix's rates are copied into
// the held report and force it out at the end of that loop iteration;
// without fixes a report goes out at the end of every iteration once more
// than 2 s have passed since the last forced one. After each send the held
// report starts again from zeros.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/control_ports/control_ports.h"
#include "packets/dc_vr_report_packet.h"

class MotionPeakHold;

class VrReport final : public VrReportPort {
 public:
  static constexpr int64_t kUnforcedPeriodUs = 2'000'000;

  // The auto-load, the check strip and the gyro peak hold of the thread.
  VrReport(const Autoload& autoload, CheckStrip& check_strip, const MotionPeakHold& gyro);

  void on_config(const veltrin::config::ConfigRef& config, bool first, VrModeStates vr) override;
  void on_fix_outputs(const RateCommand& command, const RateFixResult& result) override;
  void end_of_iteration(int64_t now_us, VrModeStates vr) override;
  void release() override;
  std::array<int, 4> insecticide_section_rows() const override { return insecticide_rows_; }

 private:
  void fill_header(int64_t now_us, VrModeStates vr);
  void post();

  const Autoload& autoload_;
  CheckStrip& check_strip_;
  const MotionPeakHold& gyro_;
  ThreadComm::DcVrReportPacket report_{};
  bool forced_ = false;
  int64_t last_forced_us_ = 0;
  std::array<int, 4> insecticide_rows_{-1, -1, -1, -1};
};
