// The Lintrel setup/wiring check: with planter control in test mode it
// primes the meters while the auto-load switches are held, then turns on
// one swath section and later one drive motor at a time and compares the
// rows that deliver seeds with the rows the configuration gives it.
// Calibration id and code 6.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dataproc/health_checks/lintrel/lintrel_check.h"

namespace ThreadComm {
struct DcVrReportPacket;
}

class LintrelWiringTest : public LintrelCheck {
 public:
  static constexpr int32_t kCode = 6;
  // Seeds on a row that count as the row delivering.
  static constexpr int kSeedsDetected = 3;
  static constexpr int64_t kStepLimitUs = 15'000'000;

  explicit LintrelWiringTest(const LintrelCheckContext& context) : LintrelCheck(context) {}

  void start_test(const veltrin::config::ConfigRef& config);
  void stop_test();
  // Takes the auto-load flag and the seed interval; ticks.
  void process_variable_rate_state(const ThreadComm::DcVrReportPacket& packet);
  // The per-row counts of a new-seed report (one byte per row).
  void process_new_seeds(std::span<const uint8_t> counts);
  void update_state();

  const LintrelWiringTestResults& record() const { return record_; }
  // The time a section or motor step waits for its rows, for a seed
  // interval and a drive's seeds per revolution.
  static int64_t step_time_limit_us(int32_t interval_ms, uint32_t seeds_per_revolution);

 private:
  enum class Step { Sections, Motors };

  void _start();
  void _prepare(int64_t now);
  void set_up_sections();
  void _next_section(int64_t now);
  void set_up_motors();
  void _next_motor(int64_t now);
  void check_step(int64_t now, Step step);
  void _finish();

  // The row's swath section below swath_section_count, or -1.
  int row_section_under_test(int row) const;
  // The row's seeding drive of the active list, or -1.
  int row_seeding_drive(int row) const;
  bool seeding_drive(int drive) const;
  // Marks the counting rows that serves(row) holds for as the entry's
  // expected rows; the entry is enabled, untested and passing when it has
  // one (then true), else all three are 0.
  template <typename Serves>
  bool expect_rows(LintrelWiringSectionResult& entry, Serves serves) const;
  void clear_seed_counters();
  void _send_clutches();
  void _send_motors();
  void _send_data_to_gui();

  LintrelWiringTestResults record_;
  bool autoload_ = false;
  int32_t interval_ms_ = 0;
  std::array<int32_t, kLintrelPlanterRows> seed_counters_{};
  bool all_expected_seen_ = false;
  LintrelOutputBytes clutches_{};
  std::array<uint8_t, kLintrelDriveMotors> motors_{};
  uint32_t largest_seeds_per_revolution_ = 0;
};
