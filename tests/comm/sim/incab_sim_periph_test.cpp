// The simulated in-cab module: announcement, power-up status, data and CAN statistics.
#include "comm/sim/incab_sim_periph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "FieldMapData.pb.h"
#include "sim_packets.h"

namespace {

using sim_test::data_of;
using sim_test::next_of;

constexpr uint32_t kInCabTestResetId = 0x1000000;
constexpr uint32_t kInCabTestPowerUpStatusId = 0x2000004;

std::vector<uint8_t> incab_command(uint32_t id, std::vector<uint8_t> data) {
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength + data.size() + (data.empty() ? 0 : 2), 0);
  packet[1] = static_cast<uint8_t>(data.size());
  Comm::set_incab_id(packet, id);
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  return packet;
}

// The module once it has made its first announcement.
struct AnnouncedInCab {
  AnnouncedInCab() { next_of(module, 0); }
  Comm::InCabSimPeriph module;
};

TEST(InCabSimPeriphTest, AnnouncesAtStartAndAgainAfterAReset) {
  Comm::InCabSimPeriph module;
  const auto first = next_of(module, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(Comm::incab_id(*first), kInCabTestResetId);
  EXPECT_EQ(data_of(*first), std::vector<uint8_t>(5, 0));
  EXPECT_FALSE(next_of(module, 0));

  module.handle_packet(incab_command(kInCabTestResetId, {}));
  const auto again = next_of(module, 10);
  ASSERT_TRUE(again);
  EXPECT_EQ(Comm::incab_id(*again), kInCabTestResetId);
}

TEST(InCabSimPeriphTest, RunsFromItsAnnouncementUntilAReset) {
  Comm::InCabSimPeriph module;
  EXPECT_FALSE(module.application_running());
  ASSERT_TRUE(next_of(module, 0));
  EXPECT_TRUE(module.application_running());
  module.handle_packet(incab_command(kInCabTestResetId, {}));
  EXPECT_FALSE(module.application_running());
  ASSERT_TRUE(next_of(module, 10));
  EXPECT_TRUE(module.application_running());
}

TEST(InCabSimPeriphTest, SendsTheLastWholePowerUpStateOnceASecond) {
  AnnouncedInCab incab;
  const std::vector<uint8_t> state = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  incab.module.handle_packet(incab_command(0x2000005, state));
  incab.module.handle_packet(incab_command(0x2000005, std::vector<uint8_t>(11, 0xEE)));
  incab.module.handle_packet(incab_command(0x2000005, std::vector<uint8_t>(13, 0xEE)));
  std::vector<uint8_t> truncated = incab_command(0x2000005, std::vector<uint8_t>(12, 0xEE));
  truncated.resize(15);
  incab.module.handle_packet(truncated);

  EXPECT_FALSE(next_of(incab.module, 999'999));
  const auto status = next_of(incab.module, 1'000'000);
  ASSERT_TRUE(status);
  EXPECT_EQ(Comm::incab_id(*status), kInCabTestPowerUpStatusId);
  EXPECT_EQ(data_of(*status), state);
  EXPECT_FALSE(next_of(incab.module, 1'999'999));
  EXPECT_TRUE(next_of(incab.module, 2'000'000));
}

TEST(InCabSimPeriphTest, LocationRecordsBecomeDataPackets) {
  struct Case {
    const char* name;
    std::optional<uint32_t> speed;
    bool stable;
    std::optional<uint8_t> override_status;
    std::vector<uint8_t> data;
  };
  const Case cases[] = {
      {"stable radar", 5000, true, std::nullopt, {0xDD, 0x82, 0x21, 120, 0, 0, 0x81}},
      {"unstable radar", 5000, false, std::nullopt, {0xDD, 0x02, 0x21, 120, 0, 0, 0x81}},
      {"no radar", std::nullopt, false, std::nullopt, {0, 0, 0x21, 120, 0, 0, 0x80}},
      {"switch override", 0, false, 0x05, {0, 0, 0x05, 120, 0, 0, 0x81}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnnouncedInCab incab;
    veltrin::protobuf::SystemLocationData location;
    if (c.speed) location.set_radar_speed_x1000(*c.speed);
    location.mutable_status()->set_radar_stable(c.stable);
    location.set_incab_switch_status(0x21);
    if (c.override_status) incab.module.set_switch_override(*c.override_status);
    incab.module.queue_incab_data(location);
    const auto packet = next_of(incab.module, 0);
    ASSERT_TRUE(packet);
    EXPECT_EQ(Comm::incab_id(*packet), 0x2000003u);
    EXPECT_EQ(data_of(*packet), c.data);
  }
}

TEST(InCabSimPeriphTest, CanStatisticsOfBothBusesLeaveInOrderWhenDue) {
  AnnouncedInCab incab;
  veltrin::protobuf::DiagnosticData first;
  first.set_can_bus_a_comm_error_pct_x10(7);
  first.set_can_bus_b_comm_error_pct_x10(600);
  veltrin::protobuf::DiagnosticData second;
  second.set_can_bus_a_comm_error_pct_x10(1);
  incab.module.queue_can_stats(500'000, first);
  incab.module.queue_can_stats(500'000, second);

  EXPECT_FALSE(next_of(incab.module, 499'999));
  std::vector<std::vector<uint8_t>> sent;
  while (const auto packet = next_of(incab.module, 500'000)) {
    EXPECT_EQ(Comm::incab_id(*packet), 0x2000006u);
    sent.push_back(data_of(*packet));
  }
  EXPECT_EQ(sent,
            (std::vector<std::vector<uint8_t>>{
                {0, 3, 0, 4, 0, 0, 0}, {1, 0x2C, 1, 0x2C, 1, 0, 0}, {0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}}));
}

}  // namespace
