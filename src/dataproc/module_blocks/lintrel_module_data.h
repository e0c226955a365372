// One Lintrel module's data as the GUI block shows it and as the legacy
// field-map record keeps it: the two parts of the module's data packet
// (control data and 50 Hz data) scaled into the block's value positions and
// copied raw, unscaled, into a 94-byte copy whose offsets belong to the
// field-map file format; and the CPM packets that patch that copy.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "packets/gui_lintrel_block.h"

namespace ThreadComm {
struct DcCpmTrueSpeedPacket;
struct DcCpmAccelsPacket;
}  // namespace ThreadComm

inline constexpr std::size_t kLintrelPartBytes = 48;
inline constexpr std::size_t kLintrelRawBytes = 94;
using LintrelRawCopy = std::array<uint8_t, kLintrelRawBytes>;

// Offsets of the raw copy (little-endian).
namespace lintrel_raw {
inline constexpr std::size_t kVelocities = 0;      // 3 words: positions 12-14
inline constexpr std::size_t kEventDistances = 6;  // 2 words
inline constexpr std::size_t kAccels = 10;         // 3 words: positions 20-22
inline constexpr std::size_t kForwardAccel = 16;   // position 23; bit 15 position 24
inline constexpr std::size_t kBaselineAccel = 18;  // position 25
inline constexpr std::size_t kStopSpeed = 20;
inline constexpr std::size_t kClutch = 22;  // 6 bytes: the two 24-bit clutch values
inline constexpr std::size_t kStatus = 28;  // positions 10, 15-17
inline constexpr std::size_t kOilTemp = 29;
inline constexpr std::size_t kVoltBytes = 30;    // positions 0, 7, 2, 5
inline constexpr std::size_t kBatteryAmps = 34;  // 2 words: positions 4, 6
inline constexpr std::size_t kProtected12v = 38;
inline constexpr std::size_t kGyros = 40;  // 2 words: positions 19, 18
inline constexpr std::size_t kHz50Drive = 44;
inline constexpr std::size_t kControlDrives = 60;  // 32 bytes
inline constexpr std::size_t kHeight = 92;         // bits 0-14; bit 15 position 10
inline constexpr uint16_t kHeightLifted = 0x8000;
}  // namespace lintrel_raw

// The configuration's lift-switch percentages.
struct LintrelLiftCalibration {
  float lowered_percent = 0.0f;
  float lifted_percent = 0.0f;
};

void store_lintrel_control_part(std::span<const uint8_t, kLintrelPartBytes> part, LintrelLiftCalibration calibration,
                                GuiLintrelModule& module, LintrelRawCopy& raw);
void store_lintrel_hz50_part(std::span<const uint8_t, kLintrelPartBytes> part, GuiLintrelModule& module,
                             LintrelRawCopy& raw);
// Bit 15 of the trailing word takes the module's lift flag (position 10).
void mark_lintrel_raw_lifted(const GuiLintrelModule& module, LintrelRawCopy& raw);

void patch_lintrel_raw_true_speed(const ThreadComm::DcCpmTrueSpeedPacket& packet, LintrelRawCopy& raw);
void patch_lintrel_raw_accels(const ThreadComm::DcCpmAccelsPacket& packet, LintrelRawCopy& raw);

uint16_t lintrel_raw_word(const LintrelRawCopy& raw, std::size_t offset);
