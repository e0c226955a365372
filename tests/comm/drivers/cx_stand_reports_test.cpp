// The test stand's planter-feature status and module samples: which bytes
// of the planter-wide packet the stand's flags set, and when a sample is
// fresh or stale.
#include "comm/drivers/cx_stand_reports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Comm::CxStandPresence;
using CxsrBytes = std::vector<uint8_t>;

constexpr int64_t kCxsrNow = 123'456'789;

// Copying the packet to raw bytes lets the test check positions, so a shifted field fails even
// where the field names still match.
CxsrBytes cxsr_feature_bytes(const CxStandPresence& presence) {
  const auto packet = Comm::cx_feature_packet(kCxsrNow, presence);
  CxsrBytes bytes(sizeof packet);
  std::memcpy(bytes.data(), &packet, sizeof packet);
  return bytes;
}

// The expected packet: bit 2 in bytes 6 and 7 of every entry, then the named bytes.
CxsrBytes cxsr_expected(std::vector<std::pair<std::size_t, uint8_t>> set) {
  // 801 bytes are 31 bytes in front plus 55 entries of 14 bytes (31 + 770).
  CxsrBytes bytes(801, 0);
  bytes[0] = 80;
  std::memcpy(&bytes[8], &kCxsrNow, sizeof kCxsrNow);
  for (std::size_t entry = 0; entry < 55; ++entry) {
    bytes[31 + entry * 14 + 6] = 0x04;
    bytes[31 + entry * 14 + 7] = 0x04;
  }
  // The named bytes are written last, so they may replace the 0x04 that the loop put into an
  // entry: byte 37 is byte 6 of entry 0.
  for (const auto& [at, value] : set) bytes[at] = value;
  return bytes;
}

struct CxsrFeatureCase {
  const char* name;
  CxStandPresence presence;
  std::vector<std::pair<std::size_t, uint8_t>> set;
};

TEST(CxStandReportsTest, FeaturePacketSetsOnlyTheStandsBytes) {
  // The presence lists the module, drives 0 and 1, then the belt. An absent part reads 0x04 and a
  // present one 0x07. Bytes 16 and 31 follow the module, 18 either drive, 20 the belt, and 37 and
  // 38 the single drives.
  const std::vector<CxsrFeatureCase> cases = {
      {"nothing yet", {}, {{16, 0x04}, {18, 0x04}, {20, 0x04}, {31, 0x04}}},
      {"module up", {true, {false, false}, false}, {{16, 0x07}, {18, 0x04}, {20, 0x04}, {31, 0x07}}},
      {"drive 1 and belt", {true, {false, true}, true}, {{16, 0x07}, {18, 0x07}, {20, 0x07}, {31, 0x07}, {38, 0x07}}},
      {"drive 0 without the module",
       {false, {true, false}, false},
       {{16, 0x04}, {18, 0x07}, {20, 0x04}, {31, 0x04}, {37, 0x07}}},
  };
  for (const CxsrFeatureCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cxsr_feature_bytes(c.presence), cxsr_expected(c.set));
  }
}

TEST(CxStandReportsTest, SampleKeepsItsBytesForThreeSeconds) {
  Comm::CxStandSample sample;
  EXPECT_TRUE(sample.stale);
  const CxsrBytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Nine bytes are offered but the length says six, so bytes 6 and 7 of the sample stay zero.
  sample.keep(data, 6, 1'000'000);
  EXPECT_FALSE(sample.stale);
  EXPECT_EQ(sample.bytes, (std::array<uint8_t, 8>{1, 2, 3, 4, 5, 6, 0, 0}));
  // An age of exactly 3 s still counts as fresh; one microsecond more makes the sample stale.
  EXPECT_FALSE(sample.expire(4'000'000));
  EXPECT_TRUE(sample.expire(4'000'001));
  EXPECT_TRUE(sample.stale);
  // expire() returns true just on the change to stale, which lets a caller report the loss once.
  EXPECT_FALSE(sample.expire(9'000'000));
}

TEST(CxStandReportsTest, StaleSrmStatusIsZeroWithTheStaleMark) {
  Comm::CxStandSample sample;
  sample.keep(CxsrBytes{0, 13, 0, 0, 0x34, 0x52, 40, 60}, 8, 0);
  // Bytes 4 and 5 form 0x5234 low byte first; its top four bits are the source, 5.
  EXPECT_EQ(Comm::cx_srm_status_packet(kCxsrNow, sample).modules[0].source_and_stale, 5);
  sample.stale = true;
  const auto packet = Comm::cx_srm_status_packet(kCxsrNow, sample);
  ThreadComm::DcSrmStatusPacket expected{};
  expected.header = {ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA, 0, kCxsrNow};
  expected.modules[0].source_and_stale = 0x10;
  // The sample still holds its old bytes here, so the full compare shows that none of them reach
  // the packet once it is stale.
  EXPECT_EQ(std::memcmp(&packet, &expected, sizeof packet), 0);
}

}  // namespace
