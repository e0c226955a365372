// The Lintrel manual swath check: after ten seconds it cycles all swath
// sections twice, turns the sections on one at a time from left to right
// recording which rows deliver seeds, and cycles them twice more. It
// judges nothing and keeps nothing in the test log. Calibration id and code 7.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>

#include "dataproc/health_checks/lintrel/lintrel_check.h"

class LintrelManualSwathTest : public LintrelCheck {
 public:
  static constexpr int32_t kCode = 7;

  explicit LintrelManualSwathTest(const LintrelCheckContext& context) : LintrelCheck(context) {}

  void start_test(const veltrin::config::ConfigRef& config);
  void stop_test();
  // The per-row counts of a new-seed report, taken in state 5 only.
  void process_new_seeds(std::span<const uint8_t> counts);
  void update_state();

  const GuiLnmManualSwathTestRecord& record() const { return record_; }

 private:
  using SectionOrder = std::map<double, int>;

  bool hardware_present() const { return lnm_present(0); }
  void _start();
  void next_section(int64_t now);
  void record_rows();
  void _finish();
  int section_count() const;
  void _send_clutches(int index, uint8_t selected, uint8_t others);
  void _send_data_to_gui();

  GuiLnmManualSwathTestRecord record_;
  SectionOrder order_;
  SectionOrder::const_iterator position_ = order_.cend();
  bool sections_begun_ = false;
  int first_cycles_ = 0;
  int last_cycles_ = 0;
  std::array<int32_t, kLintrelPlanterRows> seed_counters_{};
};
