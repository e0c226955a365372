// The test stand's row-module driver while running: each status message
// and its DC packet, short messages, stale samples, the drive and belt
// presence with its delays, and the module's requests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comm/drivers/cx_stand_harness.h"
#include "comm/drivers/cx_ultra_srm.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "support/scoped_option.h"

namespace {

using namespace cx_stand_test;

// Each test here starts with the driver in RUNNING and with the posts and log lines of the
// bring-up already dropped, so what it finds comes from its own messages.
class CxUltraSrmReadTest : public CxStandHarness {
 protected:
  void SetUp() override {
    start();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // driver that did not come up.
    ASSERT_TRUE(run_to(Comm::CXULTRA_SRM_STATE_RUNNING));
    // These 100 ms let the messages and posts that follow the change to RUNNING go out before they
    // are dropped.
    run_for(100'000);
    // take_dc() clears the posts of all types, whatever type is asked for, so it also serves to
    // empty the list.
    take_dc(0);
    take_log_lines();
  }

  int64_t now() { return clock_.monotonic_us(); }
  // Runs the driver's write side until it has nothing to send, without moving the clock or feeding
  // the simulated module. The timed checks therefore run at exactly the time a test has set.
  void tick() {
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    while (stand_.get_write_data(packet) != 0) {
    }
  }
};

// W of bytes 0-3 little-endian, then the rest.
Bytes cxr_words(uint32_t first, uint32_t second) {
  Bytes bytes;
  for (uint32_t word : {first, second}) {
    // The low byte goes first: 0x4D78 becomes 78 4D 00 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
  }
  return bytes;
}

// minimum is the shortest data length the driver accepts for the message. expected is a function
// because the packet carries the time of receipt, which is not known when the table is built.
struct CxrStatusCase {
  const char* name;
  uint32_t key;
  Bytes data;
  std::size_t minimum;
  int32_t type;
  std::function<Bytes(int64_t now)> expected;
  std::string line;
};

TEST_F(CxUltraSrmReadTest, EachStatusMessageBecomesItsDcPacketAndLogLine) {
  ScopedOption log(opt::d_srm, 1);
  const std::vector<CxrStatusCase> cases = {
      {"SRM status",
       0xF2A4,
       {0x00, 13, 0x00, 0x00, 0x34, 0x52, 40, 60},
       8,
       ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA,
       [](int64_t now) {
         ThreadComm::DcSrmStatusPacket p{};
         p.header = {ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA, 0, now};
         // The last two values come from the word 0x5234: source 5 in the top four bits and speed
         // 0x234 = 564 in the low twelve.
         p.modules[0] = {13, 40, 60, 5, 0x234};
         return body_of(p);
       },
       "CXUltraSrm: SRM Status: 13V p40% c60% source=5 speed=564\n"},
      {"kRotor status of drive 1",
       0xA7,
       {0x40, 0x04, 0x10, 0x00, 0x20, 0x00},
       6,
       ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_STATUS,
       [](int64_t now) {
         ThreadComm::DcKrotorStatusPacket p{};
         p.header = {ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_STATUS, 0, now};
         // The top two bits of byte 0 select the drive: 0x40 >> 6 = 1. The 16 from byte 2 and the
         // 32 from byte 4 stand in the entry in the opposite order.
         p.entries[0][1] = {4, 0, 32, 16};
         return body_of(p);
       },
       "CXUltraSrm: kRotor Status[0] State=0 Cmd=0\n"},
      {"kRotor diagnostics of drive 1", 0xAC, cxr_words((300u << 12) | (500u << 22) | (1u << 6), 0x4D78), 8,
       ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS,
       [](int64_t now) {
         ThreadComm::DcKrotorDiagnosticsPacket p{};
         p.header = {ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS, 0, now};
         // The first word holds the drive from bit 6, 300 from bit 12 and 500 from bit 22. 0x4D78
         // of the second word is split into its low byte 0x78 and its high byte 0x4D.
         p.entries[0][1] = {0, 300, 500, 0x78, 0x4D, {0, 0}};
         return body_of(p);
       },
       "CXUltraSrm: kRotor Diag[0] Stability=0, Voltage=0, Current=0, DutyCycle=0\n"},
      {"Vellox status",
       0x92,
       {0, 0x10, 0x27, 0x20, 0x4E, 0, 0, 0},
       8,
       ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_STATUS,
       [](int64_t now) {
         ThreadComm::DcVelloxStatusPacket p{};
         p.header = {ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_STATUS, 0, now};
         // The values start at the odd offset 1: 10 27 is 0x2710 = 10000 and 20 4E is 0x4E20 =
         // 20000.
         p.rows[0] = {10000, 20000};
         return body_of(p);
       },
       "CXUltraSrm: VLX Status 10000,20000\n"},
      {"Vellox diagnostics", 0xB0, cxr_words((111u << 12) | (222u << 22), 333u | (444u << 10) | (555u << 20)), 8,
       ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS,
       [](int64_t now) {
         ThreadComm::DcVelloxDiagnosticsPacket p{};
         p.header = {ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS, 0, now};
         // Five ten-bit values: two in the first word from bits 12 and 22, three in the second
         // from bits 0, 10 and 20.
         p.rows[0] = {111, 222, 333, 444, 555};
         return body_of(p);
       },
       "CXUltraSrm: VLX Diag 111,222,333,444,555\n"},
  };
  for (const CxrStatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One byte less than the minimum must post nothing, which pins the length check to its exact
    // limit.
    receive(module_message(c.key, Bytes(c.data.begin(), c.data.begin() + static_cast<long>(c.minimum - 1))));
    EXPECT_TRUE(take_dc(c.type).empty()) << "short message";
    // Drops whatever the short message logged, so that at(0) below is the first line of the full
    // one.
    take_log_lines();
    receive(module_message(c.key, c.data));
    const std::vector<Bytes> posted = take_dc(c.type);
    ASSERT_EQ(posted.size(), 1u);
    // The clock stands still between receive() and this line, so now() equals the time in the
    // packet.
    EXPECT_EQ(posted[0], c.expected(now()));
    EXPECT_EQ(take_log_lines().at(0), c.line);
  }
}

TEST_F(CxUltraSrmReadTest, StatusThatFallsSilentIsReportedAgainWithZerosThreeSecondsLater) {
  receive(module_message(0xF2A4, {0x00, 13, 0x00, 0x00, 0x34, 0x52, 40, 60}));
  ASSERT_EQ(take_dc(ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA).size(), 1u);
  const int64_t received = now();
  // At exactly 3 s the status is still fresh, so the write pass posts nothing; the stale packet
  // comes one microsecond later.
  clock_.set_monotonic_us(received + 3'000'000);
  tick();
  EXPECT_TRUE(take_dc(ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA).empty());
  clock_.set_monotonic_us(received + 3'000'001);
  tick();
  const std::vector<Bytes> stale = take_dc(ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA);
  ASSERT_EQ(stale.size(), 1u);
  ThreadComm::DcSrmStatusPacket expected{};
  expected.header = {ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA, 0, now()};
  expected.modules[0].source_and_stale = 0x10;
  EXPECT_EQ(stale[0], body_of(expected));
  // The loss is reported once: five more silent seconds bring no second stale packet.
  clock_.advance_us(5'000'000);
  tick();
  EXPECT_TRUE(take_dc(ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA).empty());
}

TEST_F(CxUltraSrmReadTest, KrotorMessagesOfHigherDrivesStoreNothing) {
  // 0x80 >> 6 gives drive 2, while the stand has drives 0 and 1. The status is dropped without a
  // post.
  receive(module_message(0xA7, {0x80, 0x04, 1, 2, 3, 4}));
  EXPECT_TRUE(link_test::KeptDcPackets::posted.empty());
  // The diagnostics differ from the status: a packet is still posted for drive 2, but with its
  // entries all zero.
  receive(module_message(0xAC, cxr_words((300u << 12) | (2u << 6), 0x4D78)));
  const std::vector<Bytes> posted = take_dc(ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS);
  ASSERT_EQ(posted.size(), 1u);
  ThreadComm::DcKrotorDiagnosticsPacket empty{};
  empty.header = {ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS, 0, now()};
  EXPECT_EQ(posted[0], body_of(empty));
  // The drive 2 status carried state 4, which makes drive 0 or 1 present; here it must leave the
  // presence unchanged, so no feature packet follows.
  tick();
  EXPECT_TRUE(take_dc(ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS).empty());
}

TEST_F(CxUltraSrmReadTest, DriveIsPresentAtOnceAndAbsentThreeSecondsAfterItLeavesState4) {
  // Byte 37 is byte 6 of the first entry (31 + 6) and stands for drive 0; byte 18 is the drive
  // feature of the planter as a whole.
  constexpr std::size_t kCxrDrive0Byte = 37;
  constexpr std::size_t kCxrDriveFeatureByte = 18;
  receive(module_message(0xA7, {0x00, 0x04, 0, 0, 0, 0}));
  // Drops the kRotor status post; the feature packet is posted later, by the write pass in tick().
  take_dc(0);
  tick();
  std::vector<Bytes> features = take_dc(ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0][kCxrDrive0Byte], 0x07);
  EXPECT_EQ(features[0][kCxrDriveFeatureByte], 0x07);

  // The delay counts from the first message with another state than 4, here state 2 in byte 1.
  const int64_t left = now();
  receive(module_message(0xA7, {0x00, 0x02, 0, 0, 0, 0}));
  clock_.set_monotonic_us(left + 2'000'000);
  receive(module_message(0xA7, {0x00, 0x02, 0, 0, 0, 0}));  // a repeat does not restart the delay
  clock_.set_monotonic_us(left + 2'999'999);
  tick();
  EXPECT_TRUE(take_dc(ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS).empty());
  // The drive turns absent at exactly 3 s, whereas a status sample of that age would still be
  // fresh.
  clock_.set_monotonic_us(left + 3'000'000);
  tick();
  features = take_dc(ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0][kCxrDrive0Byte], 0x04);
  EXPECT_EQ(features[0][kCxrDriveFeatureByte], 0x04);
}

TEST_F(CxUltraSrmReadTest, BeltIsPresentOnItsFirstStatusAndStays) {
  // Receiving the message is what counts for the belt; its data may be all zero.
  receive(module_message(0x92, {0, 0, 0, 0, 0, 0, 0, 0}));
  tick();
  std::vector<Bytes> features = take_dc(ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0][20], 0x07);
  // Ten seconds is far past the 3 s limit of the samples, yet the belt stays present and no new
  // feature packet is posted.
  clock_.advance_us(10'000'000);
  tick();
  EXPECT_TRUE(take_dc(ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS).empty());
}

TEST_F(CxUltraSrmReadTest, ModuleRequestForcesItsConfigurationMessage) {
  // Sends whatever is still pending, so that the one message counted below is the answer to the
  // request.
  tick();
  receive(module_message(0xEA, {0xA9, 0xA9}));  // too short
  receive(module_message(0xEA, {0xAB, 0xAB, 0x00}));
  // sent_ still holds the packets of the bring-up, which would spoil the count.
  sent_.clear();
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  int size = 0;
  while ((size = stand_.get_write_data(packet)) != 0) sent_.emplace_back(packet.begin(), packet.begin() + size);
  ASSERT_EQ(sent_.size(), 1u);
  // The id is built from 0xF8000000 for the group and transmit flag, the key 0xAB, and 0x20 for
  // the module's address 32.
  EXPECT_EQ(Comm::incab_id(sent_[0]), 0xF800AB20u);
  EXPECT_EQ(data_of(sent_[0]), (Bytes{10, 20}));
}

}  // namespace
