// The SRM peripheral table of the configuration: for each of the 55 chain
// positions, the peripheral found there last (its 48-bit serial number and
// flags in one 64-bit entry), its "[SRM Peripherals]" text section, the
// merge with a discovered table and the one-line text form of the logs.
// Pure functions over a given table; the process-wide table lives in
// config_manager/srm_periph_settings.h.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace veltrin::config {

inline constexpr int kSrmPeriphEntries = 55;
using SrmPeripheralTable = std::array<uint64_t, kSrmPeriphEntries>;

// Bits of an entry.
inline constexpr uint64_t kSrmPeriphSerialMask = (uint64_t{1} << 48) - 1;
inline constexpr uint64_t kSrmPeriphPresent = uint64_t{1} << 48;
inline constexpr uint64_t kSrmPeriphDaisyChain = uint64_t{1} << 49;
inline constexpr uint64_t kSrmPeriphDiscoveryState = uint64_t{1} << 50;
inline constexpr uint64_t kSrmPeriphKdose1Expected = uint64_t{1} << 53;
inline constexpr uint64_t kSrmPeriphKdose2Expected = uint64_t{1} << 54;
inline constexpr int kSrmPeriphKvShift = 55;  // 2 bits
inline constexpr int kSrmPeriphSsShift = 57;  // 4 bits
inline constexpr int kSrmPeriphEdShift = 61;  // 3 flags, bits 61 to 63

inline constexpr const char* kSrmPeriphSection = "[SRM Peripherals]";
// A line of the section is split into at most this many columns.
inline constexpr int kSrmPeriphMaxColumns = 50;
// The section's keys, in writing order.
inline constexpr int kSrmPeriphKeyCount = 3;
inline constexpr std::array<const char*, kSrmPeriphKeyCount> kSrmPeriphKeys = {"serial_number", "kdose_1_expected",
                                                                               "kdose_2_expected"};

// What one load has read of the section so far.
struct SrmPeriphReadState {
  bool header_read = false;
  int header_columns = 0;
  int matched_keys = 0;
  std::array<int, kSrmPeriphKeyCount> columns{-1, -1, -1};
};

// Reads one line of the section. The first line of a load (*section_seen
// false) clears the table and the state and sets *section_seen. The first
// line is the header naming the key of each tab-separated column; each
// later line with as many columns as the header fills the first entry not
// present (a line beyond 55 present entries is dropped) and makes it
// present. A header naming no key makes the section's lines ignored.
void read_srm_periph_line(SrmPeripheralTable& table, SrmPeriphReadState& state, bool* section_seen,
                          std::string_view line);

// Writes the section line, then, when some entry is present, the header and
// one line per present entry in position order.
void write_srm_periph_section(std::FILE* file, const SrmPeripheralTable& table);

// Fills each position of destination that is not present with the source
// entry when that one is present, its daisy-chain and discovery bits clear.
void srm_periph_merge(SrmPeripheralTable* destination, const SrmPeripheralTable& source);

// "{" entry "}, " for each of the 55 positions: "MISSING", or "serial=...,
// daisy_chain=..., KV=..., SS=..., ED=..." for a present entry.
std::string srm_periph_text(const SrmPeripheralTable& table);

}  // namespace veltrin::config
