// The process-wide diagnostic test values the hidden logging screen sets,
// as each is kept from the number entered: out-of-range entries are
// clamped or replaced by the value's off state, never refused.
#pragma once

namespace Gui {

inline constexpr int kNoForcedMissingSystem = -1;
inline constexpr int kLastForcedMissingSystemType = 28;
inline constexpr int kFirstForcedEventPeriod = 30;
inline constexpr int kLastForcedEventPeriod = 120;
inline constexpr int kMostFakeSrms = 53;

// -1 outside -1..28.
int kept_missing_system_type(int entered);
// 0 when negative or not a defined system-log event code.
int kept_event_code(int entered);
// 0 for 0 or less, 30 for 1..29, 120 above 120.
int kept_event_period(int entered);
// 0 when negative, at most 53.
int kept_fake_srms(int entered);

}  // namespace Gui
