// The connector driver's readiness report becomes the information record
// whole: the last connector's last channel byte included.
#include "comm/link/tk_comm_ready.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

TEST(TkCommReadyTest, TheInformationRecordKeepsEveryByteOfTheReport) {
  Comm::TkReadyInfo info{};
  std::iota(info.begin(), info.end(), uint8_t{1});
  info.back() = 0x5A;  // #2B's channel 15
  const Comm::TkInfoRecord record = Comm::tk_info_record(info);
  ASSERT_EQ(record.size(), info.size());
  EXPECT_TRUE(std::equal(record.begin(), record.end(), info.begin()));
  EXPECT_EQ(record[71], 0x5A);
}

}  // namespace
