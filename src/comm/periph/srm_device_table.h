// The SRM device table: one 8-byte identity record per row module slot
// (55), as the daisy chain finds them and the configuration keeps them.
// On the wire and in storage it is 440 bytes, each record little-endian:
// serial low (32 bits), serial high (16 bits), flags (16 bits).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Comm {

inline constexpr int kSrmTableEntries = 55;
inline constexpr std::size_t kSrmTableEntryBytes = 8;
inline constexpr std::size_t kSrmTableBytes = kSrmTableEntries * kSrmTableEntryBytes;

// Flag bits of a record (bits 48 and up of the 64-bit identity record).
inline constexpr uint16_t kSrmEntryPresent = 1u << 0;
inline constexpr uint16_t kSrmEntryFound = 1u << 1;
inline constexpr uint16_t kSrmEntryBootMark = 1u << 2;
// What the module found on its row, as its configuration answers report.
inline constexpr int kSrmEntryLiquidPortShift = 3;  // ports 0 and 1: bits 3 and 4
inline constexpr uint16_t kSrmEntryDownForceKind1 = 1u << 7;
inline constexpr uint16_t kSrmEntryDownForceKind2 = 1u << 8;
inline constexpr int kSrmEntrySeedSensorShift = 9;  // kind 0 to 4 in bits 9 to 12
inline constexpr uint16_t kSrmEntrySeedSensorMask = 0xFu << kSrmEntrySeedSensorShift;
inline constexpr int kSrmEntryDriveShift = 13;  // drives 0 and 1: bits 13 and 14

struct SrmTableEntry {
  uint32_t serial_low = 0;
  uint16_t serial_high = 0;
  uint16_t flags = 0;

  bool present() const { return (flags & kSrmEntryPresent) != 0; }
  bool found() const { return (flags & kSrmEntryFound) != 0; }
  bool same_serial(const SrmTableEntry& other) const {
    return serial_low == other.serial_low && serial_high == other.serial_high;
  }
  // The 48-bit serial as one number (high part above the low part).
  uint64_t identity() const { return (uint64_t{serial_high} << 32) | serial_low; }
  // The 64-bit identity record: the serial, the flags in bits 48 to 63.
  uint64_t record() const { return identity() | (uint64_t{flags} << 48); }

  bool operator==(const SrmTableEntry&) const = default;
};

using SrmDeviceTable = std::array<SrmTableEntry, kSrmTableEntries>;

std::array<uint8_t, kSrmTableBytes> srm_table_bytes(const SrmDeviceTable& table);
// The table of 440 bytes; none for any other length.
std::optional<SrmDeviceTable> srm_table_from_bytes(std::span<const uint8_t> bytes);

// Keeps in result every module of previous that this run did not find:
// a present previous entry where result has none is copied with its found
// bit and the boot mark cleared.
void merge_srm_device_table(SrmDeviceTable& result, const SrmDeviceTable& previous);

// The entry whose serial is n more than entry's, the carry going into the
// high part (the identities of simulated extra modules).
SrmTableEntry entry_with_offset(const SrmTableEntry& entry, uint32_t n);

}  // namespace Comm
