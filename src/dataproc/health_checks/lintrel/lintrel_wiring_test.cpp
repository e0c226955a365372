/*
 * Steps a numbered state machine through the wiring run, one handler per tick, and builds one
 * record that is offered to the GUI after each tick. A run goes from start (1) through priming (2)
 * to the swath loop (3, then 4 and 5 in turn), the motor loop (6, then 7 and 8 in turn) and
 * _finish (9); 10 is a cancel and 13 a missing module. Seed reports arrive between ticks:
 * process_new_seeds adds them to the row counters and raises all_expected_seen_, which check_step
 * reads to close a step early. Edits to clutches_ and motors_ go out only through _send_clutches
 * and _send_motors.
 */
#include "dataproc/health_checks/lintrel/lintrel_wiring_test.h"

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "dataproc/health_checks/lintrel/lintrel_test_holder.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_packets.h"

namespace {

using WiringSwath = veltrin::config::PlanterConfig_SwathControl;
using WiringDriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Priming lasts at least this long, however soon the rows deliver.
constexpr int64_t kWiringPrimeUs = 4'000'000;
// Both loops wait this long before each step, the first one included.
constexpr int64_t kWiringStepGapUs = 3'000'000;
constexpr uint32_t kWiringMinSeedFactor = 18;

}  // namespace

// The limit is the seed interval times one and a half revolutions of seeds, but at least 18 seeds.
// At 100 ms and 40 seeds per revolution the factor is 60 and the limit 6,000,000 us; at 10 seeds
// the factor 15 is raised to 18, giving 1,800,000 us. An interval of 0 gives 0, which check_step
// takes as no limit of its own.
int64_t LintrelWiringTest::step_time_limit_us(int32_t interval_ms, uint32_t seeds_per_revolution) {
  const uint32_t factor = std::max(kWiringMinSeedFactor, seeds_per_revolution * 150 / 100);
  const float product = static_cast<float>(interval_ms) * 1000.0f * static_cast<float>(factor);
  // Far beyond the step's limit either way; keeps the conversion defined.
  constexpr float kBound = 1e12f;
  return static_cast<int64_t>(std::clamp(product, -kBound, kBound));
}

void LintrelWiringTest::start_test(const veltrin::config::ConfigRef& config) {
  // A new run begins only from idle (0), complete (14) or canceled (15), so a second start during
  // a run keeps the run and its configuration and merely ticks.
  if (lnm_present(0) && (state_ == 0 || state_ == 14 || state_ == 15)) {
    config_ = config;
    state_ = 1;
  }
  update_state();
}

void LintrelWiringTest::stop_test() {
  // The update_state call below runs _finish at once, so the outputs are restored and state 15 is
  // reached before this returns.
  state_ = 10;
  update_state();
}

void LintrelWiringTest::process_variable_rate_state(const ThreadComm::DcVrReportPacket& packet) {
  // The flag matters only while priming and the interval only to the limit in check_step. _start
  // resets neither, so a run begins with the latest report's values.
  autoload_ = (packet.flags & ThreadComm::kVrReportAutoloadActive) != 0;
  interval_ms_ = packet.seed_interval_ms;
  update_state();
}

void LintrelWiringTest::update_state() {
  const int64_t now = now_us();
  if (take_state_change(now)) {
    // _finish sets 14 inside the switch below, after this check, so the completion is recorded on
    // the following tick.
    if (state_ == 14) record_completion();
    LINTREL_LOG("LNM Wiring Test:  state -> %d", state_);
  }
  switch (state_) {
    case 1:
      _start();
      break;
    case 2:
      _prepare(now);
      break;
    case 3:
      set_up_sections();
      break;
    case 4:
      _next_section(now);
      break;
    case 5:
      check_step(now, Step::Sections);
      break;
    case 6:
      set_up_motors();
      break;
    case 7:
      _next_motor(now);
      break;
    case 8:
      check_step(now, Step::Motors);
      break;
    case 9:
    case 10:
    case 13:
      _finish();
      break;
    default:
      // The remaining states up to 16, among them idle, complete and canceled, rest here with the
      // record left as it is.
      if (state_ > 16) {
        state_ = 0;
        record_.test_state = 0;
      }
      break;
  }
  _send_data_to_gui();
}

int LintrelWiringTest::row_section_under_test(int row) const {
  const WiringSwath& swath = planter_config().swath_control();
  if (row >= swath.row_swath_section_size()) return -1;
  const int section = swath.row_swath_section(row);
  // With a section count of 0, as when swath control is disabled, every row gives -1.
  return section >= 0 && section < kLintrelSwathSections && section < record_.swath_section_count ? section : -1;
}

bool LintrelWiringTest::seeding_drive(int drive) const {
  const auto& drives = veltrin::config::active_drive_sections(planter_config());
  // The bounds come first because Get must not be called with an index outside the list.
  return drive >= 0 && drive < kLintrelDriveMotors && drive < drives.size() &&
         drives.Get(drive).state() == WiringDriveSection::VR_DRIVE_STATE_SEEDING;
}

int LintrelWiringTest::row_seeding_drive(int row) const {
  const auto& rate = planter_config().variable_rate();
  if (row >= rate.row_section_size()) return -1;
  const int drive = rate.row_section(row);
  return seeding_drive(drive) ? drive : -1;
}

void LintrelWiringTest::clear_seed_counters() {
  seed_counters_.fill(0);
  // Cleared together with the counters: a flag left over from the last step would make check_step
  // close the next one on its first tick.
  all_expected_seen_ = false;
}

void LintrelWiringTest::_start() {
  record_.clear();
  record_.test_date = wall_s();
  // Presence is asked again here because the module was last checked in start_test; 13 leads to
  // _finish without any start message having been sent.
  if (!lnm_present(0)) {
    LINTREL_LOG("LNM Wiring Test:  no LNMs are present");
    state_ = 13;
    return;
  }
  clear_seed_counters();
  const WiringSwath& swath = planter_config().swath_control();
  record_.swath_section_count =
      swath.control_style() != WiringSwath::CONTROL_DISABLED
          ? static_cast<int32_t>(std::min<uint32_t>(swath.section_count(), kLintrelSwathSections))
          : 0;
  // Priming runs with every clutch and motor on; _prepare then turns off those that are no longer
  // needed.
  clutches_.fill(1);
  motors_.fill(1);
  _send_clutches();
  _send_motors();
  LINTREL_LOG("LNM Wiring Test:  sending PLANTER_CONTROL_IN_START_CAL_OR_TEST");
  post_start(kCode);
  record_.test_state = 1;
  state_ = 2;
}

void LintrelWiringTest::_prepare(int64_t now) {
  const WiringSwath& swath = planter_config().swath_control();
  if (autoload_ && record_.swath_section_count > 0 && swath.control_style() != WiringSwath::CONTROL_DISABLED) {
    // A section or drive keeps waiting while at least one of its counting rows has fewer than 3
    // seeds. If section 2 serves rows 4 and 5 with counts 3 and 1, row 5 keeps its clutch on until
    // two more seeds are counted.
    std::array<bool, kLintrelSwathSections> section_waits{};
    std::array<bool, kLintrelDriveMotors> drive_waits{};
    for (int row = 0; row < kLintrelPlanterRows; ++row) {
      if (!lintrel_counting_row(planter_config(), row) ||
          seed_counters_[static_cast<std::size_t>(row)] >= kSeedsDetected)
        continue;
      const int section = row_section_under_test(row);
      if (section >= 0) section_waits[static_cast<std::size_t>(section)] = true;
      const int drive = row_seeding_drive(row);
      if (drive >= 0) drive_waits[static_cast<std::size_t>(drive)] = true;
    }
    bool changed = false;
    for (int section = 0; section < record_.swath_section_count; ++section) {
      uint8_t& clutch = clutches_[static_cast<std::size_t>(section)];
      // Outputs only go from 1 to 0 here, so nothing turned off during priming comes back on. A
      // section with no counting row goes off on the first pass.
      if (clutch == 1 && !section_waits[static_cast<std::size_t>(section)]) {
        clutch = 0;
        changed = true;
      }
    }
    for (int drive = 0; drive < kLintrelDriveMotors; ++drive) {
      uint8_t& motor = motors_[static_cast<std::size_t>(drive)];
      if (motor == 1 && !drive_waits[static_cast<std::size_t>(drive)]) {
        motor = 0;
        changed = true;
      }
    }
    if (changed) {
      _send_clutches();
      _send_motors();
    }
  }
  // Time alone ends priming; rows still short of seeds do not hold it up.
  if (in_state_us(now) < kWiringPrimeUs) return;
  if (swath_sections_configured() && record_.swath_section_count > 0) {
    state_ = 3;
    record_.test_state = 3;
  } else {
    // The skipped section part counts as passed, since _finish needs both flags at 1 for an
    // overall pass.
    record_.swath_section_test_passed = 1;
    state_ = 6;
    record_.test_state = 2;
  }
}

void LintrelWiringTest::set_up_sections() {
  // _next_section increments before it looks, so -1 makes section 0 the first candidate.
  record_.active_swath_section = -1;
  record_.swath_section_total = 0;
  record_.swath_section_test_passed = 1;
  clutches_.fill(0);
  _send_clutches();
  const auto& drives = veltrin::config::active_drive_sections(planter_config());
  // One section can hold rows of several drives, so its time limit uses the largest seeds per
  // revolution among the seeding drives.
  largest_seeds_per_revolution_ = 0;
  for (int i = 0; i < drives.size() && i < kLintrelDriveMotors; ++i) {
    if (seeding_drive(i))
      largest_seeds_per_revolution_ = std::max(largest_seeds_per_revolution_, drives.Get(i).seeds_per_revolution());
  }
  // All motors run during the section steps, so the clutches alone decide which rows should
  // deliver.
  motors_.fill(1);
  _send_motors();
  state_ = 4;
}

template <typename Serves>
bool LintrelWiringTest::expect_rows(LintrelWiringSectionResult& entry, Serves serves) const {
  bool any = false;
  for (int row = 0; row < kLintrelPlanterRows; ++row) {
    if (!lintrel_counting_row(planter_config(), row) || !serves(row)) continue;
    // Marks are only ever set here; the run relies on record_.clear() in _start for zeroed rows.
    entry.rows_expected[static_cast<std::size_t>(row)] = 1;
    any = true;
  }
  entry.enabled = any ? 1 : 0;
  entry.tested = 0;
  entry.passed = any ? 1 : 0;
  return any;
}

void LintrelWiringTest::_next_section(int64_t now) {
  if (!waited_more_than(now, kWiringStepGapUs)) return;
  // Drops the counts of priming or of the previous step, so that each section has to reach 3 seeds
  // afresh.
  clear_seed_counters();
  int& index = record_.active_swath_section;
  // Sections without expected rows are passed over in the same tick, with no wait and no test. If
  // only sections 0 and 2 have rows, the index goes from 0 through 1 to 2; past the last section
  // the motor part begins.
  for (;;) {
    ++index;
    if (index < 0 || index >= kLintrelSwathSections) {
      state_ = 6;
      record_.test_state = 2;
      return;
    }
    LintrelWiringSectionResult& entry = record_.swath_sections[static_cast<std::size_t>(index)];
    if (expect_rows(entry, [this, index](int row) { return row_section_under_test(row) == index; })) break;
  }
  clutches_.fill(0);
  clutches_[static_cast<std::size_t>(index)] = 1;
  _send_clutches();
  state_ = 5;
}

// Mirrors set_up_sections with the roles swapped: every clutch is on and every motor off, so the
// one motor turned on later decides which rows deliver.
void LintrelWiringTest::set_up_motors() {
  record_.active_drive_motor_section = -1;
  record_.drive_motor_section_total = 0;
  record_.drive_motor_test_passed = 1;
  clutches_.fill(1);
  _send_clutches();
  motors_.fill(0);
  _send_motors();
  state_ = 7;
}

void LintrelWiringTest::_next_motor(int64_t now) {
  if (!waited_more_than(now, kWiringStepGapUs)) return;
  clear_seed_counters();
  const int drives = veltrin::config::active_drive_sections(planter_config()).size();
  int& index = record_.active_drive_motor_section;
  for (;;) {
    ++index;
    // The active list may hold fewer drives than the record has entries, so the loop ends at the
    // smaller of the two; 9 then completes the run.
    if (index < 0 || index >= kLintrelDriveMotors || index >= drives) {
      state_ = 9;
      return;
    }
    LintrelWiringSectionResult& entry = record_.drive_motor_sections[static_cast<std::size_t>(index)];
    // A drive that is not seeding serves no row.
    if (expect_rows(entry, [this, index](int row) { return row_seeding_drive(row) == index; })) break;
  }
  motors_.fill(0);
  motors_[static_cast<std::size_t>(index)] = 1;
  _send_motors();
  state_ = 8;
}

void LintrelWiringTest::process_new_seeds(std::span<const uint8_t> counts) {
  const bool priming = state_ == 2;
  const bool sections =
      state_ == 5 && record_.active_swath_section >= 0 && record_.active_swath_section < kLintrelSwathSections;
  const bool motors = state_ == 8 && record_.active_drive_motor_section >= 0 &&
                      record_.active_drive_motor_section < kLintrelDriveMotors;
  // Seeds that arrive in other states, such as during the gap between steps, are dropped rather
  // than credited to a step.
  if (!priming && !sections && !motors) return;
  // A short report leaves the remaining rows unchanged, and bytes beyond the last planter row are
  // ignored.
  const int rows = std::min<int>(kLintrelPlanterRows, static_cast<int>(counts.size()));
  for (int row = 0; row < rows; ++row) {
    if (lintrel_counting_row(planter_config(), row))
      seed_counters_[static_cast<std::size_t>(row)] += counts[static_cast<std::size_t>(row)];
  }
  // Priming has no entry to fill; _prepare reads the counters directly.
  if (priming) return;
  LintrelWiringSectionResult& entry =
      sections ? record_.swath_sections[static_cast<std::size_t>(record_.active_swath_section)]
               : record_.drive_motor_sections[static_cast<std::size_t>(record_.active_drive_motor_section)];
  const auto& planter = planter_config().planter();
  const int listed = std::min(kLintrelPlanterRows, planter.row_active_size());
  bool pending = false;
  for (int row = 0; row < listed; ++row) {
    if (!planter.row_active(row)) continue;
    const auto at = static_cast<std::size_t>(row);
    // Counts add up over reports, so 2 seeds and then 1 mark the row. Rows that were not expected
    // are marked too, which lets check_step see seeds on the wrong row.
    if (seed_counters_[at] >= kSeedsDetected) {
      entry.rows_detected[at] = 1;
    } else if (entry.rows_expected[at] != 0) {
      pending = true;
    }
  }
  if (!pending) all_expected_seen_ = true;
}

void LintrelWiringTest::check_step(int64_t now, Step step) {
  const bool sections = step == Step::Sections;
  const int index = sections ? record_.active_swath_section : record_.active_drive_motor_section;
  uint32_t seeds_per_revolution = largest_seeds_per_revolution_;
  if (!sections) {
    const auto& drives = veltrin::config::active_drive_sections(planter_config());
    seeds_per_revolution = seeding_drive(index) ? drives.Get(index).seeds_per_revolution() : 0;
  }
  // A section always uses the computed limit, while a drive that is no longer seeding gets 0 and
  // so only the fixed step limit.
  const int64_t limit = sections || seeding_drive(index) ? step_time_limit_us(interval_ms_, seeds_per_revolution) : 0;
  const int64_t elapsed = in_state_us(now);
  // The step closes once all expected rows have delivered, at its own limit, or after 15 s,
  // whichever comes first. A computed 18 s is thus cut to 15 s, and a limit of 0 leaves just the
  // 15 s.
  if (!all_expected_seen_ && elapsed < kStepLimitUs && (limit <= 0 || elapsed < limit)) return;
  const int entries = sections ? kLintrelSwathSections : kLintrelDriveMotors;
  if (index < 0 || index >= entries) return;
  LintrelWiringSectionResult& entry = sections ? record_.swath_sections[static_cast<std::size_t>(index)]
                                               : record_.drive_motor_sections[static_cast<std::size_t>(index)];
  int32_t& step_passed = sections ? record_.swath_section_test_passed : record_.drive_motor_test_passed;
  std::string marks;
  for (int row = 0; row < kLintrelPlanterRows; ++row) {
    const auto at = static_cast<std::size_t>(row);
    marks += ' ';
    marks += std::to_string(entry.rows_expected[at]);
    marks += std::to_string(entry.rows_detected[at]);
    // Either mismatch fails: a pair logged as 10 is an expected row without seeds, 01 a row that
    // delivered without being expected. The overall flag stays 0 for the rest of this part,
    // whatever later steps show.
    if (entry.rows_expected[at] != entry.rows_detected[at]) {
      entry.passed = 0;
      step_passed = 0;
    }
  }
  entry.tested = 1;
  if (sections) {
    LINTREL_LOG("LNM Wiring Test Clutch %d Seeds: %s", index, marks.c_str());
    ++record_.swath_section_total;
    // The tested output goes off before the gap, so the wait in _next_section runs with this
    // clutch closed down.
    clutches_[static_cast<std::size_t>(index)] = 0;
    _send_clutches();
    state_ = 4;
  } else {
    LINTREL_LOG("LNM Wiring Test Motor %d Seeds: %s", index, marks.c_str());
    ++record_.drive_motor_section_total;
    motors_[static_cast<std::size_t>(index)] = 0;
    _send_motors();
    state_ = 7;
  }
}

void LintrelWiringTest::_finish() {
  // Without a module the run never started planter control.
  if (state_ != 13) {
    LINTREL_LOG("LNM Wiring Test:  sending PLANTER_CONTROL_IN_STOP_CAL_OR_TEST");
    post_stop(kCode);
    // Every clutch and motor byte is put back to 1, since the steps leave them mostly off.
    clutches_.fill(1);
    motors_.fill(1);
    _send_clutches();
    _send_motors();
  }
  if (state_ == 9) {
    const bool passed = record_.drive_motor_test_passed == 1 && record_.swath_section_test_passed == 1;
    post_result_event(passed ? "Wiring: Passed" : "Wiring: Failed");
    record_.test_state = 4;
    state_ = 14;
    // Only a completed run is stored; a canceled one, or one without a module, changes just the
    // live record.
    results().store(record_);
    return;
  }
  post_result_event("Wiring: Canceled");
  record_.test_state = state_ == 13 ? 8 : 5;
  state_ = 15;
}

void LintrelWiringTest::_send_clutches() {
  post_clutches(0, clutches_);
  LINTREL_LOG("LNM Wiring Test Clutches: %s", lintrel_bytes_text(clutches_).c_str());
}

// motors_ holds one byte per drive but the message wants one per row, so each row takes the byte
// of its drive. With only motor 1 on, the rows of drive 1 get 1 and the others 0, as do rows
// without a valid drive.
void LintrelWiringTest::_send_motors() {
  LintrelOutputBytes rows{};
  for (int row = 0; row < kLintrelOutputs; ++row) {
    const int drive = veltrin::config::row_drive_section(planter_config(), row);
    rows[static_cast<std::size_t>(row)] =
        drive >= 0 && drive < kLintrelDriveMotors ? motors_[static_cast<std::size_t>(drive)] : 0;
  }
  post_motors(rows, LintrelOutputBytes{});
  LINTREL_LOG("LNM Wiring Test Motors: %s   0000", lintrel_bytes_text(rows).c_str());
}

void LintrelWiringTest::_send_data_to_gui() {
  send_gui_on_change(GUI_DATA_IN_LNM_WIRING_TEST, &record_, sizeof record_);
}
