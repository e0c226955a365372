// The row event flag lookup over the record of GUI data packet 77.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "packets/gui_row_event_flags.h"

namespace {

struct Lookup {
  int32_t code;
  int32_t row;
  int32_t instance;
};

// Every (code, row, instance) that names one byte, in the order the record
// stores them: block after block, row after row, then instance, then code.
std::vector<Lookup> every_byte_in_storage_order() {
  struct Block {
    int32_t first;
    int32_t last;
    std::vector<int32_t> instances;
  };
  // Each entry is one stretch of the record. With 55 rows, the blocks hold 38, 32, 32, 16, 36, 54,
  // 3, 128 and 10 bytes per row, 349 in all, and 349 * 55 = 19,195. Codes 1032 to 1047 appear
  // twice because their third instance is stored in a block of its own after the first two.
  const Block blocks[] = {{900, 937, {0}},       {1000, 1031, {0}}, {1032, 1047, {0, 1}}, {1032, 1047, {2}},
                          {1064, 1099, {0}},     {1200, 1253, {0}}, {1264, 1266, {0}},    {1300, 1363, {0, 1}},
                          {1364, 1373, {0}}};
  std::vector<Lookup> all;
  for (const Block& block : blocks) {
    for (int32_t row = 0; row < kRowEventRows; ++row) {
      for (const int32_t instance : block.instances) {
        for (int32_t code = block.first; code <= block.last; ++code) all.push_back({code, row, instance});
      }
    }
  }
  return all;
}

TEST(RowEventFlagTest, EachCodeRowAndInstanceReadsItsOwnByteOfTheFirst19195) {
  auto flags = std::make_unique<RowEventFlags>();
  flags->bytes.fill(0);
  const std::vector<Lookup> all = every_byte_in_storage_order();
  ASSERT_EQ(all.size(), 19'195u);
  // One byte is set at a time and must be read by its own triple and not by the one before, so an
  // offset that is wrong by one fails at the exact byte.
  for (std::size_t i = 0; i < all.size(); ++i) {
    flags->bytes[i] = 1;
    const Lookup& l = all[i];
    ASSERT_EQ(row_event_flag(*flags, l.code, l.row, l.instance), 1) << l.code << " row " << l.row << " i " << l.instance;
    if (i > 0) {
      const Lookup& before = all[i - 1];
      ASSERT_EQ(row_event_flag(*flags, before.code, before.row, before.instance), 0) << "byte " << i;
    }
    flags->bytes[i] = 0;
  }
}

TEST(RowEventFlagTest, RowsCodesAndInstancesOutsideTheBlocksReadZero) {
  auto flags = std::make_unique<RowEventFlags>();
  flags->bytes.fill(1);
  // Every byte is 1, so a zero can only come from a range check. The cases take the first row past
  // the end and the codes at both edges of each gap. Asking for any instance does not help row 55.
  const Lookup cases[] = {{900, -1, 0},   {900, 55, 0},   {1373, 55, 0}, {938, 0, 0},   {999, 0, 0},
                          {1048, 0, 0},   {1063, 0, 0},   {1100, 0, 0},  {1199, 0, 0},  {1254, 0, 0},
                          {1263, 0, 0},   {1267, 0, 0},   {1299, 0, 0},  {1374, 0, 0},  {-900, 0, 0},
                          {899, 0, 0},    {0, 0, 0},      {1300, 55, -1}};
  for (const Lookup& l : cases) EXPECT_EQ(row_event_flag(*flags, l.code, l.row, l.instance), 0) << l.code << " row " << l.row;
  EXPECT_EQ(row_event_flag(*flags, 901, 54, 7), 1) << "a single-instance code ignores the instance";
}

TEST(RowEventFlagTest, AnyInstanceIsOneWhenOneOfTheRowsInstancesIsSet) {
  auto flags = std::make_unique<RowEventFlags>();
  flags->bytes.fill(0);
  // Code 1040, row 3: instance 2 only.
  flags->bytes[5610 + 3 * 16 + 8] = 5;
  EXPECT_EQ(row_event_flag(*flags, 1040, 3, -1), 1);
  // An instance outside 0 to 2 means any, as -1 does, and answers 1. Naming the instance returns
  // the stored 5 itself.
  EXPECT_EQ(row_event_flag(*flags, 1040, 3, 7), 1);
  EXPECT_EQ(row_event_flag(*flags, 1040, 3, 2), 5);
  EXPECT_EQ(row_event_flag(*flags, 1040, 3, 0), 0);
  EXPECT_EQ(row_event_flag(*flags, 1040, 4, -1), 0);
  // Code 1310, row 9: instance 1 only; 2 means any for this group.
  flags->bytes[11605 + 9 * 128 + 64 + 10] = 1;
  EXPECT_EQ(row_event_flag(*flags, 1310, 9, -1), 1);
  EXPECT_EQ(row_event_flag(*flags, 1310, 9, 2), 1);
  EXPECT_EQ(row_event_flag(*flags, 1310, 9, 0), 0);
  EXPECT_EQ(row_event_flag(*flags, 1311, 9, 2), 0);
}

TEST(RowEventFlagTest, ASingleInstanceByteReadsSigned) {
  auto flags = std::make_unique<RowEventFlags>();
  flags->bytes.fill(0);
  flags->bytes[22] = -1;  // code 922, row 0: the lift supply pressure sensor is missing
  // A single-instance code returns its byte unchanged even when any instance is asked for, so -1
  // stays distinct from both 0 and 1.
  EXPECT_EQ(row_event_flag(*flags, 922, 0, -1), -1);
  EXPECT_EQ(row_event_flag(*flags, 901, 0, -1), 0);
}

}  // namespace
