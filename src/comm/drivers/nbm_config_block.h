// The 64-byte configuration block of the down-force module: filled from the
// planter configuration and from the words of the planter control's
// sub-commands, each source writing only its own bytes and bits, and sent
// with its CRC on the row bus or bare through the gateway.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace veltrin::config {
class PlanterConfig;
}

namespace Comm {

inline constexpr std::size_t kNbmConfigBlockSize = 64;
// The block and its CRC-16/CCITT-FALSE, low byte first.
inline constexpr std::size_t kNbmConfigRequestSize = kNbmConfigBlockSize + 2;

// The control-mode code and the condition bits.
inline constexpr std::size_t kNbmControlModeByte = 1;
inline constexpr std::size_t kNbmConditionByte = 11;

using NbmConfigBlock = std::array<uint8_t, kNbmConfigBlockSize>;
// Words 1 to 6 of a sub-command (words[0] = word 1).
using NbmCommandWords = std::array<int32_t, 6>;

// The control-mode code of byte 1 from the down-force control mode and gain.
uint8_t nbm_control_mode_code(int control_mode, int control_gain);

// Bytes 0, 1, 7, 8, 11 bit 7, 12 to 34, 38, 39 and 41 from the configuration.
void nbm_fill_planter_config(NbmConfigBlock& block, const veltrin::config::PlanterConfig& config);
// Sub-command 1: bits 4 and 2 of byte 11, bytes 35 to 37.
void nbm_fill_control_data(NbmConfigBlock& block, const NbmCommandWords& words);
// Sub-command 2: bits 0, 1 and 3 of byte 11, byte 40.
void nbm_fill_status_data(NbmConfigBlock& block, const NbmCommandWords& words);
// Sub-command 3: bytes 2 to 6, bits 5 and 6 of byte 11.
void nbm_fill_down_force_data(NbmConfigBlock& block, const NbmCommandWords& words);
// Sub-command 6: bytes 9 and 10.
void nbm_fill_voltage_data(NbmConfigBlock& block, const NbmCommandWords& words);

// The row-bus request data: the block and its CRC.
std::array<uint8_t, kNbmConfigRequestSize> nbm_config_request(const NbmConfigBlock& block);

// Logs every labelled field of the block.
void log_nbm_config_block(const NbmConfigBlock& block, int64_t log_time);

}  // namespace Comm
