// The CAN test on the row modules: the test values go out once, the first
// module sends echo bursts, and echoes reach the capture with its option.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/data_comm_packets.h"
#include "periph_srm_test_support.h"
#include "support/scoped_option.h"

namespace srm_device_test {
namespace {

constexpr uint32_t kCanTestConfig = 0xF20D;
constexpr uint32_t kEchoTest = 465;

struct CanTestValuesCase {
  int32_t a;
  int32_t b;
  std::vector<uint8_t> data;
};

TEST_F(PeriphSrmTest, TestValuesGoOutOnceAndAreTraced) {
  mark_present();
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  const std::vector<CanTestValuesCase> cases = {{300, -2, {1, 0x2C, 0x01, 0xFE, 0xFF}},
                                                {0, 7, {0, 0, 0, 7, 0}},
                                                {-5, 0x12345, {0, 0xFB, 0xFF, 0x45, 0x23}}};
  for (const CanTestValuesCase& c : cases) {
    device_.set_can_test_config(ThreadComm::comm_in_can_test(4, 10, c.a, c.b));
    take_log_lines();
    const std::optional<SrmRequest> sent = request();
    ASSERT_TRUE(sent.has_value()) << c.a;
    EXPECT_EQ(sent->key, kCanTestConfig);
    EXPECT_EQ(sent->data, c.data);
    const std::vector<std::string> lines = take_log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("SRM CAN test: InCabPacket: data_len =  5, ", 0), 0u) << lines[0];
    EXPECT_FALSE(request().has_value()) << "only the first module sends echoes";
  }
}

TEST_F(PeriphSrmTest, AModuleThatDisappearedSendsNothingOnDemand) {
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());  // not present
  device_.set_can_test_config(ThreadComm::comm_in_can_test(0, 0, 1, 1));
  EXPECT_FALSE(request().has_value());
  EXPECT_EQ(device_.state(), Comm::SRM_STATE_RESET);
  mark_present();
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  const std::optional<SrmRequest> sent = request();
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->key, kCanTestConfig);  // still due once the module is back
}

struct EchoBurstCase {
  const char* name;
  int32_t burst;
  std::vector<uint32_t> keys;  // one per call, 0 for nothing sent
};

TEST_F(PeriphSrmTest, FirstModuleSendsEchoBurstsWithOneEmptyCallBetween) {
  const std::vector<EchoBurstCase> cases = {
      {"burst 3", 3, {kCanTestConfig, kEchoTest, kEchoTest, kEchoTest, 0, kEchoTest, kEchoTest, kEchoTest, 0}},
      {"no burst", 0, {kCanTestConfig, 180, 0}},
      {"negative burst", -2, {kCanTestConfig, 180, 0}}};
  for (const EchoBurstCase& c : cases) {
    Comm::PeriphSrm first(host_, 0, row_map_, entry_, clock_.monotonic_us());
    host_.features().row_module_seen(0, clock_.monotonic_us());
    first.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
    std::array<uint8_t, Comm::kIncabMaxPacketLength> ask{};
    const std::array<uint8_t, 3> versions{0, 180, 0};
    const int length = Comm::write_can_message(ask, 234, versions);
    first.process_packet(std::span(ask).first(static_cast<std::size_t>(length)), clock_.monotonic_us());
    first.set_can_test_config(ThreadComm::comm_in_can_test(c.burst, 0, 0, 0));
    std::vector<uint32_t> keys;
    std::vector<uint8_t> sequences;
    for (std::size_t call = 0; call < c.keys.size(); ++call) {
      const std::optional<SrmRequest> sent = request_from(first);
      keys.push_back(sent ? sent->key : 0);
      if (sent && sent->key == kEchoTest) {
        EXPECT_EQ(sent->destination, 32);
        ASSERT_EQ(sent->data.size(), 8u);
        EXPECT_EQ(std::vector<uint8_t>(sent->data.begin() + 1, sent->data.end()), std::vector<uint8_t>(7, 0));
        sequences.push_back(sent->data[0]);
      }
    }
    EXPECT_EQ(keys, c.keys) << c.name;
    if (c.burst == 3) {
      EXPECT_EQ(sequences, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5}));
    }
  }
}

TEST_F(PeriphSrmTest, EchoesGoToTheCaptureOnlyWithItsOption) {
  mark_present();
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  clock_.set_monotonic_us(2'000'000);
  host_.take_posted();
  receive(465, {5, 0, 0, 0, 4, 0, 0, 0});
  EXPECT_TRUE(host_.take_posted().empty());
  ScopedOption capture(opt::log_can_test_data, 1);
  receive(465, {6, 1, 0, 0, 4, 0, 0, 1});
  const std::vector<uint8_t> expected{ThreadComm::DC_PACKET_TYPE_CAN_TESTDATA, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x84, 0x1E, 0, 0,
                                      0, 0, 0, 6, 1, 0, 0, 4, 0, 0, 1};
  EXPECT_EQ(host_.take_posted(), std::vector<std::vector<uint8_t>>{expected});
}

}  // namespace
}  // namespace srm_device_test
