// The debug-log lines of a Lintrel module's data messages.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Comm {

// Voltages, currents and gyro of a control message (option d_lnm_control).
void log_lintrel_control(int64_t now_us, const std::string& name, std::span<const uint8_t> data);
// The two drive blocks and the status byte of a control message, and the
// drive block and flags of a 50 Hz message (options d_lnm_vr, d_detailed_log).
void log_lintrel_control_vr(int64_t now_us, const std::string& name, std::span<const uint8_t> data);
void log_lintrel_hz50_vr(int64_t now_us, const std::string& name, std::span<const uint8_t> data);
// The f, p and s bits of each row of a swath message.
void log_lintrel_swath(int64_t now_us, const std::string& name, std::span<const uint8_t> data);

}  // namespace Comm
