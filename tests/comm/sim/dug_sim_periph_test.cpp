// The simulated display-unit gateway: its answers to reset and boot, the
// gateway data packets of location records and the CAN statistics packet
// of diagnostics records.
#include "comm/sim/dug_sim_periph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/framing/incab_packet.h"
#include "sim_packets.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;

constexpr uint32_t kDugSimTestResetKey = 0xBE;
constexpr uint32_t kDugSimTestBootKey = 0xE5;

veltrin::protobuf::SystemLocationData dug_sim_location(uint32_t speed_x1000, bool stable, uint32_t switches) {
  veltrin::protobuf::SystemLocationData location;
  location.set_radar_speed_x1000(speed_x1000);
  location.mutable_status()->set_radar_stable(stable);
  location.set_incab_switch_status(switches);
  return location;
}

// A gateway told to boot, its reset identify taken.
void dug_sim_boot(Comm::DugSimPeriph& gateway) {
  gateway.handle_packet(display_message(kDugSimTestResetKey, 13, {1}));
  gateway.handle_packet(display_message(kDugSimTestBootKey, 13));
  ASSERT_TRUE(next_of(gateway, 0).has_value());
  ASSERT_TRUE(gateway.application_running());
}

TEST(DugSimPeriph, AResetForItsAddressQueuesTheIdentifyWithTheFirstVersionEntry) {
  Comm::DugSimPeriph gateway;
  gateway.set_version_entries({Comm::FirmwareVersion{0x1234, 2, 5, 7}, Comm::FirmwareVersion{0xFFFF, 9, 9, 9}});
  gateway.handle_packet(display_message(kDugSimTestResetKey, 13, {1}));

  const auto identify = next_of(gateway, 0);
  ASSERT_TRUE(identify.has_value());
  const uint32_t id = Comm::incab_id(*identify);
  EXPECT_EQ(Comm::incab_group(id), 15);
  EXPECT_EQ(Comm::incab_src_addr(id), 13);
  EXPECT_EQ(Comm::can_key(id), 0xE0u);
  EXPECT_EQ(Comm::pdu_specific(id), 0);
  EXPECT_EQ(data_of(*identify), (std::vector<uint8_t>{0xD0, 0x34, 0x12, 2, 5, 7, 0, 0, 0, 0}));
  EXPECT_FALSE(next_of(gateway, 0).has_value());
}

TEST(DugSimPeriph, ResetAndBootForAnotherAddressOrOfAnotherKindAreIgnored) {
  struct Case {
    const char* what;
    std::vector<uint8_t> packet;
  };
  const Case cases[] = {
      {"reset for address 12", display_message(kDugSimTestResetKey, 12, {1})},
      {"boot for address 12", display_message(kDugSimTestBootKey, 12)},
      {"broadcast", display_message(0xFEE0, 13)},
      {"damaged: header cut short", std::vector<uint8_t>{0xD4, 0, 0xBE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Comm::DugSimPeriph gateway;
    dug_sim_boot(gateway);
    gateway.handle_packet(c.packet);
    EXPECT_FALSE(next_of(gateway, 0).has_value());
    EXPECT_TRUE(gateway.application_running());
  }
}

TEST(DugSimPeriph, AfterAResetLocationsGiveNothingUntilABootForItsAddress) {
  Comm::DugSimPeriph gateway;
  dug_sim_boot(gateway);
  gateway.handle_packet(display_message(kDugSimTestResetKey, 13, {1}));
  EXPECT_FALSE(gateway.application_running());
  ASSERT_TRUE(next_of(gateway, 0).has_value());  // the identify

  gateway.handle_packet(display_message(kDugSimTestBootKey, 12));
  EXPECT_FALSE(gateway.application_running());
  gateway.handle_packet(display_message(kDugSimTestBootKey, 13));
  EXPECT_TRUE(gateway.application_running());
}

TEST(DugSimPeriph, ALocationGivesAGatewayDataPacket) {
  struct Case {
    const char* what;
    veltrin::protobuf::SystemLocationData location;
    std::vector<uint8_t> data;
  };
  veltrin::protobuf::SystemLocationData no_radar;
  no_radar.set_incab_switch_status(0x1A5);
  const Case cases[] = {
      {"15 mph, stable", dug_sim_location(15000, true, 0x03), {0x98, 0x88, 0x03, 120, 0, 0, 0x81}},
      {"15 mph, not stable", dug_sim_location(15000, false, 0x03), {0x98, 0x08, 0x03, 120, 0, 0, 0x81}},
      {"no radar speed: not present, stable by default, low switch byte", no_radar, {0, 0x80, 0xA5, 120, 0, 0, 0x80}},
      {"speed past the field: held at its top",
       dug_sim_location(4'000'000'000u, false, 0),
       {0xFF, 0x7F, 0, 120, 0, 0, 0x81}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Comm::DugSimPeriph gateway;
    gateway.add_location(c.location);
    const auto packet = next_of(gateway, 0);
    ASSERT_TRUE(packet.has_value());
    const uint32_t id = Comm::incab_id(*packet);
    EXPECT_EQ(Comm::can_key(id), 0x1C2u);
    EXPECT_EQ(Comm::data_page(id), 1);
    EXPECT_EQ(Comm::incab_src_addr(id), 13);
    EXPECT_EQ(data_of(*packet), c.data);
  }
}

TEST(DugSimPeriph, TheSwitchOverrideReplacesTheRecordedSwitchStatus) {
  Comm::DugSimPeriph gateway;
  gateway.set_switch_override(0x0F);
  gateway.add_location(dug_sim_location(0, true, 0x30));
  const auto packet = next_of(gateway, 0);
  ASSERT_TRUE(packet.has_value());
  EXPECT_EQ(data_of(*packet)[2], 0x0F);
}

TEST(DugSimPeriph, AGatewayDataPacketGoesOutBeforeADueDiagnosticsPacket) {
  Comm::DugSimPeriph gateway;
  veltrin::protobuf::DiagnosticData diagnostics;
  diagnostics.set_can_bus_a_comm_error_pct_x10(10);
  gateway.add_diagnostics(100, diagnostics);
  gateway.add_location(dug_sim_location(1000, true, 0));

  const auto first = next_of(gateway, 500);
  const auto second = next_of(gateway, 500);
  ASSERT_TRUE(first.has_value() && second.has_value());
  EXPECT_EQ(Comm::can_key(Comm::incab_id(*first)), 0x1C2u);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(*second)), 0x1C3u);
}

TEST(DugSimPeriph, ADiagnosticsRecordGivesOneThreeBusCanStatisticsPacketWhenDue) {
  struct Case {
    const char* what;
    std::optional<uint32_t> bus_a;
    std::optional<uint32_t> bus_b;
    std::vector<uint8_t> data;
  };
  const Case cases[] = {
      {"both buses", 1000, 500, {255, 255, 127, 127, 0, 0, 0, 0, 0}},
      {"bus A only", 40, std::nullopt, {10, 10, 0, 0, 0, 0, 0, 0, 0}},
      {"past 100 %: held at 255", 0xFFFFFFFFu, 2000, {255, 255, 255, 255, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Comm::DugSimPeriph gateway;
    veltrin::protobuf::DiagnosticData diagnostics;
    if (c.bus_a) diagnostics.set_can_bus_a_comm_error_pct_x10(*c.bus_a);
    if (c.bus_b) diagnostics.set_can_bus_b_comm_error_pct_x10(*c.bus_b);
    gateway.add_diagnostics(2000, diagnostics);

    EXPECT_FALSE(next_of(gateway, 1999).has_value());
    const auto packet = next_of(gateway, 2000);
    ASSERT_TRUE(packet.has_value());
    const uint32_t id = Comm::incab_id(*packet);
    EXPECT_EQ(Comm::pdu_format(id), 0xC3);
    EXPECT_EQ(Comm::data_page(id), 1);
    EXPECT_EQ(Comm::incab_group(id), 15);
    EXPECT_EQ(Comm::incab_src_addr(id), 13);
    EXPECT_EQ(Comm::packet_length(*packet), Comm::kIncabHeaderLength + 9 + 2);
    EXPECT_EQ(data_of(*packet), c.data);
    EXPECT_FALSE(next_of(gateway, 5000).has_value());
  }
}

TEST(DugSimPeriph, ADiagnosticsRecordWithoutBusFiguresGivesNoPacket) {
  Comm::DugSimPeriph gateway;
  veltrin::protobuf::DiagnosticData diagnostics;
  diagnostics.add_srm()->set_srm_index(3);
  gateway.add_diagnostics(0, diagnostics);
  EXPECT_FALSE(next_of(gateway, 1'000'000).has_value());
}

}  // namespace
