// The SRM device table's bytes, its merge and the offset identities.
#include "comm/periph/srm_device_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Comm::SrmDeviceTable;
using Comm::SrmTableEntry;

TEST(SrmDeviceTableTest, EachRecordIsLittleEndianSerialThenFlags) {
  SrmDeviceTable table{};
  table[0] = {0x04030201, 0x0605, 0x0807};
  table[54] = {0xFFFFFFFF, 0x1234, Comm::kSrmEntryPresent};
  const auto bytes = Comm::srm_table_bytes(table);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 8, bytes.end()),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0x01, 0x00}));
  EXPECT_EQ(Comm::srm_table_from_bytes(bytes), table);
}

TEST(SrmDeviceTableTest, OnlyExactlyFourHundredFortyBytesMakeATable) {
  for (std::size_t size : {std::size_t{0}, std::size_t{8}, std::size_t{439}, std::size_t{441}}) {
    const std::vector<uint8_t> bytes(size, 0xFF);
    EXPECT_FALSE(Comm::srm_table_from_bytes(bytes)) << size;
  }
}

TEST(SrmDeviceTableTest, MergeKeepsKnownModulesTheRunDidNotFind) {
  const uint16_t present = Comm::kSrmEntryPresent;
  const uint16_t found = Comm::kSrmEntryFound;
  const uint16_t mark = Comm::kSrmEntryBootMark;
  struct Case {
    const char* name;
    SrmTableEntry result;
    SrmTableEntry previous;
    SrmTableEntry merged;
  };
  const Case cases[] = {
      {"found this run",
       {1, 0, uint16_t(present | found)},
       {2, 0, uint16_t(present | found)},
       {1, 0, uint16_t(present | found)}},
      {"known but absent", {}, {2, 3, uint16_t(present | found | mark | 0x180)}, {2, 3, uint16_t(present | 0x180)}},
      {"unknown and absent", {}, {2, 3, found}, {}},
  };
  for (const Case& c : cases) {
    SrmDeviceTable result{};
    SrmDeviceTable previous{};
    result[7] = c.result;
    previous[7] = c.previous;
    Comm::merge_srm_device_table(result, previous);
    EXPECT_EQ(result[7], c.merged) << c.name;
  }
}

TEST(SrmDeviceTableTest, AnOffsetCarriesIntoTheHighPartAndKeepsTheFlags) {
  const SrmTableEntry entry{0xFFFFFFFE, 0x0001, Comm::kSrmEntryPresent};
  EXPECT_EQ(Comm::entry_with_offset(entry, 1), (SrmTableEntry{0xFFFFFFFF, 0x0001, Comm::kSrmEntryPresent}));
  EXPECT_EQ(Comm::entry_with_offset(entry, 3), (SrmTableEntry{0x00000001, 0x0002, Comm::kSrmEntryPresent}));
  EXPECT_EQ(Comm::entry_with_offset({0xFFFFFFFF, 0xFFFF, 0}, 1), (SrmTableEntry{0, 0, 0}));
}

}  // namespace
