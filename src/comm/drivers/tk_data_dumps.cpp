/*
 * Turns row-calculation and row-unit packets into text lines for the debug log. Both functions
 * limit the row count to the packet's capacity, so a negative count gives no lines and a large one
 * cannot read past the entries. Each entry is read by byte offset through a ModuleRecord, and the
 * packet's separate per-row arrays supply the remaining values. The caller gets the lines in row
 * order.
 */
#include "comm/drivers/tk_data_dumps.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "comm/module_record.h"
#include "util/string_printf.h"

namespace Comm {

std::vector<std::string> tk_calc_dump_lines(const ThreadComm::DcRowCalcPacket& packet, int rows) {
  std::vector<std::string> lines;
  for (int row = 0; row < std::clamp(rows, 0, ThreadComm::kRowCalcRows); ++row) {
    const auto r = static_cast<std::size_t>(row);
    const ModuleRecord entry(packet.entries[r]);
    // The first five bytes hold four 10-bit values. The fourth spans bits 30 to 39, so byte 4 must
    // be joined above the 32-bit word: with top word bits 2 and byte 4 equal to 1 it reads 4 + 2 =
    // 6.
    const uint64_t word = entry.word32(0) | (uint64_t{entry.byte(4)} << 32);
    // Four 4-bit counts, lowest first: 0x4321 prints as 1 2 3 4.
    const uint16_t counts = packet.block_counts[r];
    std::string line;
    string_printf(&line, "row[%i]: %u %u %u %u %u %u  %u %u %u  %u %u %u %u\n", row, bit_field(word, 0, 10),
                  bit_field(word, 10, 10), bit_field(word, 20, 10), bit_field(word, 30, 10), entry.byte(5),
                  entry.byte(6), entry.byte(7), packet.block_seeds[r], packet.block_duration_ms[r],
                  bit_field(counts, 0, 4), bit_field(counts, 4, 4), bit_field(counts, 8, 4), bit_field(counts, 12, 4));
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> tk_rum_dump_lines(const ThreadComm::DcRowUnitPacket& packet, int rows) {
  std::vector<std::string> lines;
  for (int row = 0; row < std::clamp(rows, 0, ThreadComm::kRowUnitRows); ++row) {
    std::array<uint8_t, sizeof(ThreadComm::DcRowUnitEntryA)> bytes{};
    std::memcpy(bytes.data(), &packet.entries[row], bytes.size());
    const ModuleRecord e(bytes);
    // Bit 7 of byte 4 is the flag decode_tk_rum_record reads as valid; rows without it give no
    // line at all.
    if ((e.byte(4) & 0x80u) == 0) continue;
    std::string line;
    string_printf(&line, "RUM[%i]: 1: %i %i 2: %i %i %i %i %i 3: %i %i 4: %i %i (%.2f) 5: %i %i\n", row, e.byte(1),
                  e.word16(2), e.byte(4), e.byte(5), e.byte(6), e.byte(7), e.word16(8), e.byte(10), e.word16(11),
                  e.byte(13), e.word16(14), static_cast<double>(packet.average_lbs[row]), e.byte(16), e.word16(17));
    lines.push_back(std::move(line));
    // The move leaves the string's content unspecified, so it is cleared before reuse.
    line.clear();
    // Bit 7 of byte 31 selects the net-force layout. The groups then split differently: byte 28
    // opens group 9 instead of closing group 8.
    const bool net_force = (e.byte(31) & 0x80u) != 0;
    if (net_force) {
      string_printf(&line, " 6: %i %i 7: %i %i 8b: %i %i 9: %i %i 10b: %i %i %i %i\n", e.byte(19), e.word16(20),
                    e.byte(22), e.word16(23), e.byte(25), e.word16(26), e.byte(28), e.byte(29), e.byte(30),
                    e.byte(31) & 0x7F, e.byte(0), e.byte(4) & 0x3F);
    } else {
      string_printf(&line, " 6: %i %i 7: %i %i 8: %i %i %i 9: %i %i 10: %i %i %i %i\n", e.byte(19), e.word16(20),
                    e.byte(22), e.word16(23), e.byte(25), e.word16(26), e.byte(28), e.byte(29), e.byte(30),
                    e.byte(31) & 0x7F, e.byte(0), e.byte(4) & 0x3F, e.byte(5));
    }
    lines.push_back(std::move(line));
    if (net_force) {
      line.clear();
      // Each byte counts steps of 10 from -1000: 0 gives -1000, 100 gives 0 and 255 gives 1550.
      string_printf(&line, " NetAF: %d %d %d %d %d\n", e.byte(23) * 10 - 1000, e.byte(24) * 10 - 1000,
                    e.byte(28) * 10 - 1000, e.byte(29) * 10 - 1000, e.byte(30) * 10 - 1000);
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace Comm
