/*
 * Runs the swath check as a state machine that takes at most one step per update_state call.
 * States 2 and 3 cycle all sections, 4 to 6 turn on one section at a time and note its rows, 8 and
 * 7 cycle them again, and 9 to 11 end the run in 12 (complete) or 13 (canceled). Seed reports add
 * to seed_counters_ between calls, and record_rows turns the sums into row marks before the next
 * section clears them.
 */
#include "dataproc/health_checks/lintrel/lintrel_manual_swath_test.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/swath/swath_outputs.h"
#include "packets/gui_packets.h"

namespace {

constexpr int64_t kSwathFirstWaitUs = 10'000'000;
constexpr int64_t kSwathCycleUs = 500'000;
constexpr int64_t kSwathFirstSectionWaitUs = 2'000'000;
constexpr int64_t kSwathSectionUs = 1'000'000;
constexpr int64_t kSwathLastCyclesWaitUs = 1'000'000;
constexpr int kSwathCycles = 2;
constexpr int kSwathSeedsDetected = 3;
constexpr double kSwathTieBreak = 10000.0;

}  // namespace

void LintrelManualSwathTest::start_test(const veltrin::config::ConfigRef& config) {
  if (hardware_present() && (state_ == 0 || state_ == 12 || state_ == 13)) {
    config_ = config;
    state_ = 1;
  }
  update_state();
}

void LintrelManualSwathTest::stop_test() {
  // The update that follows finishes the run in the same call and leaves state 13.
  state_ = 10;
  update_state();
}

void LintrelManualSwathTest::process_new_seeds(std::span<const uint8_t> counts) {
  const int section = record_.current_section;
  if (state_ != 5 || section < 0 || section >= kLintrelSwathSections) return;
  const int rows = std::min<int>(kLintrelPlanterRows, static_cast<int>(counts.size()));
  for (int row = 0; row < rows; ++row) {
    if (lintrel_counting_row(planter_config(), row)) {
      seed_counters_[static_cast<std::size_t>(row)] += counts[static_cast<std::size_t>(row)];
    }
  }
}

int LintrelManualSwathTest::section_count() const {
  // The minimum is taken on the unsigned count, before the cast, so a huge configured value cannot
  // turn negative.
  return static_cast<int>(std::min<uint32_t>(planter_config().swath_control().section_count(), kLintrelSwathSections));
}

void LintrelManualSwathTest::update_state() {
  const int64_t now = now_us();
  // A state set in the switch below gets its entry time here on the next call, so its wait is
  // counted from that call.
  if (take_state_change(now)) {
    if (state_ == 12) record_completion();
    LINTREL_LOG("LNM ManualSwath Test:  state -> %d", state_);
  }
  const int64_t in_state = in_state_us(now);
  switch (state_) {
    case 1:
      _start();
      break;
    case 2:
      if (in_state < (first_cycles_ == 0 ? kSwathFirstWaitUs : kSwathCycleUs)) break;
      _send_clutches(-1, 1, 1);
      record_.test_state = 2;
      state_ = 3;
      break;
    case 3:
      // waited_more_than is true from exactly the given time on: at 500,000 µs the test is 500,000
      // > 499,999.
      if (!waited_more_than(now, kSwathCycleUs)) break;
      ++first_cycles_;
      _send_clutches(-1, 0, 0);
      state_ = first_cycles_ < kSwathCycles ? 2 : 4;
      break;
    case 4:
      next_section(now);
      break;
    case 5:
      if (!waited_more_than(now, kSwathSectionUs)) break;
      record_rows();
      _send_clutches(-1, 0, 0);
      state_ = 6;
      break;
    case 6:
      if (waited_more_than(now, kSwathSectionUs)) state_ = 4;
      break;
    case 8:
      if (in_state < (last_cycles_ == 0 ? kSwathLastCyclesWaitUs : kSwathCycleUs)) break;
      _send_clutches(-1, 1, 1);
      state_ = 7;
      break;
    case 7:
      if (!waited_more_than(now, kSwathCycleUs)) break;
      ++last_cycles_;
      if (last_cycles_ >= kSwathCycles) {
        state_ = 9;
        break;
      }
      _send_clutches(-1, 0, 0);
      state_ = 8;
      break;
    case 9:
    case 10:
    case 11:
      _finish();
      break;
    default:
      if (state_ > 14) {
        state_ = 0;
        record_.test_state = 0;
      }
      break;
  }
  _send_data_to_gui();
}

void LintrelManualSwathTest::_start() {
  record_ = GuiLnmManualSwathTestRecord{};
  record_.test_date = wall_s();
  record_.current_section = -1;
  first_cycles_ = 0;
  last_cycles_ = 0;
  order_.clear();
  position_ = order_.cend();
  sections_begun_ = false;
  for (int i = 0; i < section_count(); ++i) {
    // The map sorts by key, which gives the running order, and drops a key it already holds. The
    // small share of the index keeps sections with equal offsets apart: sections 2 and 5 at 1.5
    // get the keys 1.5002 and 1.5005.
    order_.emplace(veltrin::config::swath_section_centre_offset(planter_config(), i) + i / kSwathTieBreak, i);
  }
  if (!hardware_present() || !swath_sections_configured() || order_.empty()) {
    LINTREL_LOG("LNM ManualSwath Test:  no LNMs or swath sections are present");
    state_ = 11;
    return;
  }
  _send_clutches(-1, 0, 0);
  post_start(kCode);
  record_.test_state = 1;
  state_ = 2;
}

void LintrelManualSwathTest::next_section(int64_t now) {
  // Only the first section waits here; the later ones have had their pause in state 6.
  if (!sections_begun_ && !waited_more_than(now, kSwathFirstSectionWaitUs)) return;
  seed_counters_.fill(0);
  if (!sections_begun_) {
    position_ = order_.cbegin();
    sections_begun_ = true;
  } else if (position_ != order_.cend()) {
    ++position_;
  }
  // Past the last section the iterator is at the end, which gives -1 and sends the run on to the
  // closing cycles.
  record_.current_section = position_ == order_.cend() ? -1 : position_->second;
  const int section = record_.current_section;
  if (section >= 0 && section < section_count() && section < kLintrelSwathSections) {
    _send_clutches(section, 1, 0);
    state_ = 5;
  } else {
    state_ = 8;
  }
}

void LintrelManualSwathTest::record_rows() {
  const int section = record_.current_section;
  if (section < 0 || section >= kLintrelSwathSections) return;
  auto& rows = record_.rows_detected[static_cast<std::size_t>(section)];
  for (int row = 0; row < kLintrelPlanterRows; ++row) {
    // Marks are stored at row + 1, so row 0 lands in element 1 and the inner array needs
    // kLintrelPlanterRows + 1 elements. Two seeds leave a row unmarked, three mark it.
    if (seed_counters_[static_cast<std::size_t>(row)] >= kSwathSeedsDetected)
      rows[static_cast<std::size_t>(row) + 1] = 1;
  }
}

void LintrelManualSwathTest::_finish() {
  // Without the hardware the run never started planter control.
  if (state_ != 11) {
    post_stop(kCode);
    _send_clutches(-1, 1, 1);
  }
  if (state_ == 9) {
    post_result_event("Swath: Complete");
    record_.test_state = 3;
    state_ = 12;
    return;
  }
  post_result_event("Swath: Canceled");
  // Read before state_ becomes 13: a stop by the user (10) gives 4, a failed start (11) gives 5.
  record_.test_state = state_ == 10 ? 4 : 5;
  state_ = 13;
}

void LintrelManualSwathTest::_send_clutches(int index, uint8_t selected, uint8_t others) {
  LintrelOutputBytes clutches{};
  // An index of -1 matches no output, so every output gets the value in others.
  for (int i = 0; i < kLintrelOutputs; ++i) clutches[static_cast<std::size_t>(i)] = i == index ? selected : others;
  post_clutches(0, clutches);
  LINTREL_LOG("LNM ManualSwath Test Clutches: %s", lintrel_bytes_text(clutches).c_str());
}

void LintrelManualSwathTest::_send_data_to_gui() {
  // The record is sent only with a change of state_, so a step that edits the record must also
  // move the state.
  send_gui_on_change(GUI_DATA_IN_LNM_MANUAL_SWATH_TEST, &record_, sizeof record_);
}
