/*
 * Maps the set bits of a module's fault report to event codes through a constant table of blocks;
 * a bit must pass both the block's byte count and its end code to yield one.
 */
#include "syslog/module_fault_blocks.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Blocks that end at a section's end marker stop before it: the marker is
// no event.
constexpr std::array<FaultBlockInfo, 8> kBlocks = {{
    {ModuleFaultBlock::kNimbrel, 503, 570, 9},
    {ModuleFaultBlock::kLintrel, 700, 795, 10},
    {ModuleFaultBlock::kInCab, 803, 809, 1},
    {ModuleFaultBlock::kSrm, 900, 938, 8},
    {ModuleFaultBlock::kKRotorModule, 1000, 1032, 4},
    {ModuleFaultBlock::kKRotorTank, 1032, 1048, 2},
    {ModuleFaultBlock::kVellox, 1200, 1254, 8},
    {ModuleFaultBlock::kKDoseEvents, 1308, 1364, 7},
}};

}  // namespace

const FaultBlockInfo& fault_block_info(ModuleFaultBlock block) {
  // The enum value is the index, so kBlocks must keep the order of ModuleFaultBlock.
  return kBlocks[static_cast<std::size_t>(block)];
}

int32_t fault_code_of_bit(ModuleFaultBlock block, uint32_t bit) {
  const FaultBlockInfo& info = fault_block_info(block);
  if (bit >= info.report_bytes * 8) return -1;
  const int64_t code = int64_t{info.first_code} + bit;
  // The end code can cut into the last byte: kInCab has 8 report bits but codes 803 to 808, so bit
  // 5 gives 808 and bit 6 gives -1.
  return code < info.end_code ? static_cast<int32_t>(code) : -1;
}

std::vector<int32_t> fault_codes(ModuleFaultBlock block, std::span<const uint8_t> report) {
  std::vector<int32_t> codes;
  const std::size_t bytes = std::min<std::size_t>(report.size(), fault_block_info(block).report_bytes);
  for (std::size_t byte = 0; byte < bytes; ++byte) {
    for (uint32_t bit = 0; bit < 8; ++bit) {
      if ((report[byte] & (1u << bit)) == 0) continue;
      const int32_t code = fault_code_of_bit(block, static_cast<uint32_t>(byte * 8) + bit);
      if (code >= 0) codes.push_back(code);
    }
  }
  return codes;
}
