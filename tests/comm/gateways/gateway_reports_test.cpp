// The gateway drivers' shared builders: the radar and switch report and its
// two packets, and the data bytes of the messages sent to a gateway.
#include "comm/gateways/gateway_reports.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "packets/planter_control_packets.h"

namespace {

using Comm::RadarSwitchReport;

TEST(GatewayReports, ReadsEveryFieldOfARadarSwitchReport) {
  // 0x8000 | 1234: stable, 12.34 mph; switches 0x5A; 12.6 V; 42 pulses; 200 ms; present and valid.
  const std::vector<uint8_t> data = {0xD2, 0x84, 0x5A, 126, 42, 200, 0x81};
  const auto report = Comm::read_radar_switch_report(data);
  ASSERT_TRUE(report.has_value());
  EXPECT_FLOAT_EQ(report->radar_velocity, 12.34f);
  EXPECT_TRUE(report->stable);
  EXPECT_EQ(report->switch_status, 0x5A);
  EXPECT_FLOAT_EQ(report->voltage, 12.6f);
  EXPECT_EQ(report->pulses, 42);
  EXPECT_FLOAT_EQ(report->period_s, 0.2f);
  EXPECT_TRUE(report->radar_present);
  EXPECT_TRUE(report->switch_status_valid);

  const auto quiet = Comm::read_radar_switch_report(std::vector<uint8_t>{0xD2, 0x04, 0, 0, 0, 0, 0x7E});
  ASSERT_TRUE(quiet.has_value());
  EXPECT_FALSE(quiet->stable);
  EXPECT_FALSE(quiet->radar_present);
  EXPECT_FALSE(quiet->switch_status_valid);
}

TEST(GatewayReports, AShortReportIsNothing) {
  for (std::size_t size : {0u, 1u, 6u}) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(Comm::read_radar_switch_report(std::vector<uint8_t>(size, 0x11)).has_value());
  }
}

TEST(GatewayReports, BothReportPacketsCarryTheReportAndItsTime) {
  const auto report = Comm::read_radar_switch_report(std::vector<uint8_t>{0xD2, 0x84, 0x5A, 126, 42, 200, 0x01});
  ASSERT_TRUE(report.has_value());
  const int64_t now = 7'250'000;

  alignas(8) const ThreadComm::DcIncabDataPacket data = Comm::incab_data_packet(*report, now);
  EXPECT_EQ(data.header.type, ThreadComm::DC_PACKET_TYPE_INCAB_DATA);
  EXPECT_EQ(data.header.time, now);
  EXPECT_FLOAT_EQ(data.voltage, 12.6f);
  EXPECT_FLOAT_EQ(data.radar_velocity, 12.34f);
  EXPECT_EQ(data.pulses, 42);
  EXPECT_FLOAT_EQ(data.period_s, 0.2f);
  EXPECT_EQ(data.present, 1);
  EXPECT_EQ(data.stable, 1);
  EXPECT_EQ(data.switch_status, 0x5A);
  EXPECT_EQ(data.spare, 0);

  const ThreadComm::PlanterControlIncabStatusPacket status = Comm::incab_status_packet(*report, now);
  EXPECT_EQ(status.type, PLANTER_CONTROL_IN_INCAB_STATUS);
  EXPECT_EQ(status.seconds, 7);
  EXPECT_EQ(status.microseconds, 250'000);
  EXPECT_FLOAT_EQ(status.radar_velocity, 12.34f);
  EXPECT_EQ(status.pulses, 42);
  EXPECT_EQ(status.stable, 1);
  EXPECT_FLOAT_EQ(status.period_s, 0.2f);
  EXPECT_EQ(status.switch_status, 0x5A);
}

TEST(GatewayReports, EventPacketHasNoTimeStamp) {
  alignas(8) const ThreadComm::DcIncabEventPacket packet = Comm::incab_event_packet(0x24, 802);
  EXPECT_EQ(packet.header.type, ThreadComm::DC_PACKET_TYPE_INCAB_EVENT_DATA);
  EXPECT_EQ(packet.header.time, 0);
  EXPECT_EQ(packet.event_code, 0x24);
  EXPECT_EQ(int32_t{packet.value}, 802);  // a copy: the field is unaligned
}

struct ScalingCase {
  float pulses;
  float speed;
  std::array<uint8_t, 4> data;
};

TEST(GatewayReports, RadarScalingWordsNeverDivideByZeroNorOverflow) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const ScalingCase cases[] = {
      {75.0f, 1.0f, {133, 0, 100, 0}},      // the start values
      {0.0f, 1.0f, {0, 0, 100, 0}},         // no pulses: 0, not a division by zero
      {-5.0f, 2.5f, {0, 0, 250, 0}},
      {nan, nan, {0, 0, 0, 0}},
      {0.1f, 1000.0f, {0xFF, 0xFF, 0xFF, 0xFF}},  // clamped to 16 bits
      {40.0f, -1.0f, {250, 0, 0, 0}},
  };
  for (const ScalingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pulses << " " << c.speed);
    EXPECT_EQ(Comm::radar_scaling_data(c.pulses, c.speed), c.data);
  }
}

TEST(GatewayReports, GpsVelocityIsFeetPerSecondTimesHundredWithTwoFlagBits) {
  EXPECT_EQ(Comm::gps_velocity_word(6.0f), 880);
  EXPECT_EQ(Comm::gps_velocity_data(6.0f, 0, 0), (std::array<uint8_t, 3>{0x70, 0x03, 0x00}));
  EXPECT_EQ(Comm::gps_velocity_data(6.0f, 1, 0), (std::array<uint8_t, 3>{0x70, 0x03, 0x01}));
  EXPECT_EQ(Comm::gps_velocity_data(6.0f, 0, 7), (std::array<uint8_t, 3>{0x70, 0x03, 0x02}));
  EXPECT_EQ(Comm::gps_velocity_data(-3.0f, 1, 1), (std::array<uint8_t, 3>{0x00, 0x00, 0x03}));
  EXPECT_EQ(Comm::gps_velocity_word(1.0e6f), 65535);
}

TEST(GatewayReports, HexShaftBytesPairNibblesSecondHigh) {
  EXPECT_EQ(Comm::hex_shaft_bytes({1, 2, 3, 4, 5, 6}), (std::array<uint8_t, 3>{0x21, 0x43, 0x65}));
  EXPECT_EQ(Comm::hex_shaft_bytes({0xF1, 0x12, 0, 0xFF, 0x0A, 0}), (std::array<uint8_t, 3>{0x21, 0xF0, 0x0A}));
}

}  // namespace
