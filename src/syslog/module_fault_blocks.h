// The blocks of event codes that mirror module fault reports: bit k (bit
// k mod 8 of byte k div 8) of a report stands for the block's first code
// plus k, while that code lies inside the block and the byte exists.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

enum class ModuleFaultBlock {
  kNimbrel,
  kLintrel,
  kInCab,
  kSrm,
  kKRotorModule,
  kKRotorTank,
  kVellox,
  kKDoseEvents,
};

struct FaultBlockInfo {
  ModuleFaultBlock block;
  int32_t first_code;  // bit 0
  int32_t end_code;    // first code past the block
  uint32_t report_bytes;
};

const FaultBlockInfo& fault_block_info(ModuleFaultBlock block);

// The code of one bit, or -1 when the bit maps to nothing.
int32_t fault_code_of_bit(ModuleFaultBlock block, uint32_t bit);

// The codes of the set bits of a report, lowest first. Bytes past the
// block's report length are ignored.
std::vector<int32_t> fault_codes(ModuleFaultBlock block, std::span<const uint8_t> report);
