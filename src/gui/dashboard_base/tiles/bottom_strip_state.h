// The run screen's bottom strip: its tile ids and its state, which lives
// for the whole process. GTK thread only.
#pragma once

#include <cstdint>

namespace Gui {

// Strip tiles.
inline constexpr int32_t kFirstStripChart = 62;
inline constexpr int32_t kDownForceControlStrip = 69;
inline constexpr int32_t kReplayStatusStrip = 75;
inline constexpr int32_t kLastStripChart = 75;
inline constexpr int32_t kRowAlarmStrip = 76;
inline constexpr int32_t kFirstProductStrip = 77;
inline constexpr int32_t kSecondProductStrip = 78;
inline constexpr int32_t kFieldSummaryStrip = 79;
inline constexpr int32_t kLastPassSummaryStrip = 80;
inline constexpr int32_t kTestStandLiveSeedStrip = 81;
inline constexpr int32_t kTestStandGaugeStrip = 82;
inline constexpr int32_t kTestStandHistogramStrip = 83;
inline constexpr int32_t kBlankStrip = 85;
inline bool is_pass_summary_strip(int32_t tile) { return tile == kFieldSummaryStrip || tile == kLastPassSummaryStrip; }
// end_of_pass_summary_mode "Entire Field".
inline constexpr int kEntireFieldSummaryMode = 2;

// The bottom strip's state: the tile shown, the operator's last choice,
// the tile to restore after a summary and the last chart chosen.
struct BottomStripState {
  int32_t strip_tile = 62;
  int32_t user_strip_tile = 64;
  int32_t strip_before_summary = 62;
  int32_t last_strip = 64;
  // The dashboard scrolls its charts by itself (window 0, auto-scroll on).
  bool autoscroll_active = false;
};

BottomStripState& bottom_strip_state();
// Back to the initial state (tests).
void reset_bottom_strip_state();

}  // namespace Gui
