// The ids of the main window's 202 windows and the few that code names.
#pragma once

#include <cstdint>

namespace Gui {

inline constexpr int kWindowCount = 202;
inline constexpr int kDashboardWindow = 0;
// The test stand's run screen.
inline constexpr int32_t kTestStandDashboardWindow = 1;
inline constexpr int kNotesWindow = 2;
inline constexpr int kTouchScreenCalWindow = 3;
inline constexpr int32_t kRowDetailsWindow = 5;
inline constexpr int kSplashWindow = 9;
inline constexpr int kSetupTabWindow = 11;
inline constexpr int kDisplayBrightnessWindow = 53;
inline constexpr int kCalvexUltraConfigWindow = 59;
inline constexpr int kDiagnosticsWindow = 88;
inline constexpr int kLastDiagnosticsWindow = 107;
inline constexpr int kSystemLogWindow = 157;
inline constexpr int kKDoseHdControlWindow = 194;

inline bool is_window_id(int id) { return id >= 0 && id < kWindowCount; }

}  // namespace Gui
