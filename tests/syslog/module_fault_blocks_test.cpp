// The module fault blocks: a test of the table against the event codes and
// the bit-to-code mapping of reports.
#include <gtest/gtest.h>

#include <vector>

#include "SystemLog.pb.h"
#include "syslog/event_definition.h"
#include "syslog/module_fault_blocks.h"

using namespace veltrin::protobuf;

// Checks the table of module fault blocks, which turns the bits of a module's fault report into
// event codes. The first test compares first code and report length of the listed blocks with the
// protobuf event codes, then asks fault_code_of_bit for every bit of each report. A bit without an
// event gives a negative result and is passed over; any other code must be valid and have a
// definition. The second test pins the edges of single bits and of whole reports given to
// fault_codes.
TEST(ModuleFaultBlocksTest, TableMatchesTheEventCodes) {
  struct Expected {
    ModuleFaultBlock block;
    int32_t first;
    uint32_t bytes;
  };
  const Expected table[] = {
      {ModuleFaultBlock::kNimbrel, SystemLog_EventCode_EVENT_CODE_NIMBREL_MODULE_FIRST_BITMASK_EVENT, 9},
      {ModuleFaultBlock::kLintrel, SystemLog_EventCode_EVENT_CODE_LINTREL_SECTION_START, 10},
      {ModuleFaultBlock::kInCab, SystemLog_EventCode_EVENT_CODE_INCAB_FIRST_BITMASK_EVENT, 1},
      {ModuleFaultBlock::kSrm, SystemLog_EventCode_EVENT_CODE_SRM_MODULE_SECTION_START, 8},
      {ModuleFaultBlock::kKRotorModule, SystemLog_EventCode_EVENT_CODE_SRM_KROTOR_MODULE_SECTION_START, 4},
      {ModuleFaultBlock::kKRotorTank, SystemLog_EventCode_EVENT_CODE_SRM_KROTOR_TANK_SECTION_START, 2},
      {ModuleFaultBlock::kVellox, SystemLog_EventCode_EVENT_CODE_SRM_VELLOX_MODULE_SECTION_START, 8},
      {ModuleFaultBlock::kKDoseEvents, SystemLog_EventCode_EVENT_CODE_SRM_DU_KDOSE_EVENTS_PACKET_SECTION_START, 7},
  };
  for (const Expected& e : table) {
    const FaultBlockInfo& info = fault_block_info(e.block);
    SCOPED_TRACE(info.first_code);
    EXPECT_EQ(info.block, e.block);
    EXPECT_EQ(info.first_code, e.first);
    EXPECT_EQ(info.report_bytes, e.bytes);
    // Every code a bit can reach is an event code with a definition or
    // a place that no event uses.
    for (uint32_t bit = 0; bit < info.report_bytes * 8; ++bit) {
      const int32_t code = fault_code_of_bit(e.block, bit);
      if (code < 0) continue;
      EXPECT_TRUE(SystemLog_EventCode_IsValid(code)) << code;
      EXPECT_NE(syslog_lookup_event(code), nullptr) << code;
    }
  }
}

// A code is the block's first code plus the bit number: 503 + 66 = 569. Bit 67 still lies in the 9
// report bytes (72 bits) but has no event, while bit 80 of kLintrel lies past its 10 bytes; both
// give -1.
TEST(ModuleFaultBlocksTest, BitsMapInsideTheBlockAndTheReport) {
  EXPECT_EQ(fault_code_of_bit(ModuleFaultBlock::kNimbrel, 0), 503);
  EXPECT_EQ(fault_code_of_bit(ModuleFaultBlock::kNimbrel, 66), 569);
  EXPECT_EQ(fault_code_of_bit(ModuleFaultBlock::kNimbrel, 67), -1);
  EXPECT_EQ(fault_code_of_bit(ModuleFaultBlock::kLintrel, 79), 779);
  EXPECT_EQ(fault_code_of_bit(ModuleFaultBlock::kLintrel, 80), -1);
  EXPECT_EQ(fault_code_of_bit(ModuleFaultBlock::kSrm, 37), 937);
  EXPECT_EQ(fault_code_of_bit(ModuleFaultBlock::kSrm, 38), -1);  // the section's end marker is no event
  EXPECT_EQ(fault_code_of_bit(ModuleFaultBlock::kKDoseEvents, 55), 1363);

  // Bits count from the lowest of each byte. 0x81 sets bits 0 and 7, giving 503 and 510. Byte 8
  // sets bits 64 to 71, of which 64 to 66 have events, 567 to 569. The last two bytes lie beyond
  // the 9 of the report and add nothing.
  const std::vector<uint8_t> report = {0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(fault_codes(ModuleFaultBlock::kNimbrel, report), (std::vector<int32_t>{503, 510, 567, 568, 569}));
  EXPECT_EQ(fault_codes(ModuleFaultBlock::kInCab, std::vector<uint8_t>{0xFF, 0xFF}),
            (std::vector<int32_t>{803, 804, 805, 806, 807, 808}));
  EXPECT_TRUE(fault_codes(ModuleFaultBlock::kVellox, {}).empty());
}
