// The commands the section panels post to the data processing thread: each
// call posts one packet and never waits. GTK thread only.
#pragma once

#include <cstdint>

namespace veltrin::protobuf {
class VariableRateCommand;
class SwathCommand;
class SystemCommand;
}  // namespace veltrin::protobuf

namespace Gui {

// The control modes of the rate and swath panels and of their commands.
inline constexpr int32_t kControlModeNotPresent = 0;
inline constexpr int32_t kControlModeSwitchedOff = 1;
inline constexpr int32_t kControlModeAutomatic = 2;
inline constexpr int32_t kControlModeManual = 3;
inline constexpr int32_t kControlModeAutomaticHold = 4;

// Automatic, or automatic on hold.
inline bool control_mode_automatic(int32_t mode) {
  return mode == kControlModeAutomatic || mode == kControlModeAutomaticHold;
}

// Command 16.
void post_variable_rate_command(const veltrin::protobuf::VariableRateCommand& command);
// Command 17.
void post_swath_command(const veltrin::protobuf::SwathCommand& command);
// Command 17 switching to a swath mode, sections unchanged.
void post_swath_mode(int32_t mode);
// Command 17: manual swath control with every section planting.
void post_manual_swath_all_on();
// Command 8.
void post_system_command(const veltrin::protobuf::SystemCommand& command);
// Command 8 setting the tank-level counter of a product (gallons).
void post_tank_level(int32_t product, double gallons);

}  // namespace Gui
