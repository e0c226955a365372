// The SRM device table's bytes and the merge of a daisy-chain run.
#include "comm/periph/srm_device_table.h"

#include "config/modules/srm_periph_table.h"

namespace Comm {

// The display reads the records with the configuration's table layout.
static_assert(kSrmEntrySeedSensorShift + 48 == veltrin::config::kSrmPeriphSsShift);
static_assert(kSrmTableEntries == veltrin::config::kSrmPeriphEntries);

std::array<uint8_t, kSrmTableBytes> srm_table_bytes(const SrmDeviceTable& table) {
  std::array<uint8_t, kSrmTableBytes> bytes{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const uint64_t word = table[i].record();
    for (std::size_t b = 0; b < kSrmTableEntryBytes; ++b) {
      // Shifting instead of copying memory fixes the byte order whatever the host: serial low goes
      // to bytes 0-3, serial high to 4-5 and the flags to 6-7.
      bytes[i * kSrmTableEntryBytes + b] = static_cast<uint8_t>(word >> (8 * b));
    }
  }
  return bytes;
}

std::optional<SrmDeviceTable> srm_table_from_bytes(std::span<const uint8_t> bytes) {
  if (bytes.size() != kSrmTableBytes) return std::nullopt;
  SrmDeviceTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    uint64_t word = 0;
    for (std::size_t b = 0; b < kSrmTableEntryBytes; ++b) {
      // The byte is widened before the shift, because shifts of 32 and more do not fit the int it
      // would otherwise be promoted to.
      word |= uint64_t{bytes[i * kSrmTableEntryBytes + b]} << (8 * b);
    }
    table[i] = {static_cast<uint32_t>(word), static_cast<uint16_t>(word >> 32), static_cast<uint16_t>(word >> 48)};
  }
  return table;
}

void merge_srm_device_table(SrmDeviceTable& result, const SrmDeviceTable& previous) {
  for (std::size_t i = 0; i < result.size(); ++i) {
    // Slots are compared by position only, so an entry present in result wins even when its serial
    // differs from the previous one.
    if (!previous[i].present() || result[i].present()) continue;
    result[i] = previous[i];
    // The present bit stays set, so the entry also survives the next merge.
    result[i].flags &= static_cast<uint16_t>(~(kSrmEntryFound | kSrmEntryBootMark));
  }
}

SrmTableEntry entry_with_offset(const SrmTableEntry& entry, uint32_t n) {
  SrmTableEntry shifted = entry;
  // The mask keeps the serial at 48 bits, so the largest serial plus 1 wraps to 0 and cannot spill
  // into the flags.
  const uint64_t serial = (entry.identity() + n) & 0xFFFF'FFFF'FFFFull;
  shifted.serial_low = static_cast<uint32_t>(serial);
  shifted.serial_high = static_cast<uint16_t>(serial >> 32);
  return shifted;
}

}  // namespace Comm
