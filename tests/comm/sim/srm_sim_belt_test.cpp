// The simulated SRM's Vellox belt: the speed it runs at for the display's
// belt configuration and the speed it goes by, its status report and its
// answer to the belt's high-speed data request.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/sim/srm_sim_periph.h"
#include "sim_packets.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;

constexpr uint32_t kBeltTestLoadSpeedKey = 0xF2B1;
constexpr uint32_t kBeltTestGpsTimeKey = 0xF2A7;
constexpr uint32_t kBeltTestConfigKey = 173;
constexpr uint32_t kBeltTestRequestKey = 0xEA;
constexpr uint32_t kBeltTestHighSpeedKey = 205;
constexpr uint32_t kBeltTestStatusKey = 0x92;
constexpr uint32_t kBeltTestDiagnosticsKey = 0xB0;
constexpr uint8_t kBeltTestDevice = 12;
// Module 3, not yet addressed.
constexpr uint8_t kBeltTestAddress = 35;

std::vector<uint8_t> load_speed(uint8_t tenths_fps) { return display_message(kBeltTestLoadSpeedKey, 0, {tenths_fps}); }

std::vector<uint8_t> gps_speed(uint16_t fps_x100) {
  return display_message(kBeltTestGpsTimeKey, 0,
                         {static_cast<uint8_t>(fps_x100), static_cast<uint8_t>(fps_x100 >> 8), 0, 0, 0xFF, 0x7F, 0, 0});
}

// The belt configuration: the least ground speed and the offset in ft/s x 1000, the gain x 1000.
std::vector<uint8_t> belt_config(uint16_t min_fps_x1000, int16_t offset_fps_x1000, int16_t gain_x1000,
                                 std::size_t length = 8) {
  const auto offset = static_cast<uint16_t>(offset_fps_x1000);
  const auto gain = static_cast<uint16_t>(gain_x1000);
  std::vector<uint8_t> data = {0x22,
                               180,
                               static_cast<uint8_t>(min_fps_x1000),
                               static_cast<uint8_t>(min_fps_x1000 >> 8),
                               static_cast<uint8_t>(offset),
                               static_cast<uint8_t>(offset >> 8),
                               static_cast<uint8_t>(gain),
                               static_cast<uint8_t>(gain >> 8)};
  data.resize(length);
  return display_message(kBeltTestConfigKey, kBeltTestAddress, data);
}

TEST(SrmSimBeltTest, TheBeltRunsAtTheSpeedItsConfigurationGivesForTheSpeedItGoesBy) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> heard;
    uint32_t fps_x100;
  };
  // The planter configuration's defaults: from 0.5 mph (0.733 ft/s) on,
  // 9.156 x (speed + 5.211 ft/s); the load speed knows no minimum.
  const Case cases[] = {
      {"standing", {}, 0},
      {"planting at 5 mph", {gps_speed(733)}, 11'483},
      {"the ground speed below the least", {gps_speed(70)}, 0},
      {"the test's warm-up at 11 mph", {gps_speed(733), load_speed(161)}, 19'512},
      {"the test's first speed, 0.5 mph", {load_speed(7)}, 5'412},
      {"the test's second speed, 10 mph", {load_speed(147)}, 18'231},
      {"the load ended: the ground speed again", {load_speed(161), gps_speed(733), load_speed(0)}, 11'483},
      {"its own configuration: 5 x (3 + 2)", {belt_config(1'000, -2'000, 5'000), gps_speed(300)}, 2'500},
      {"its own least speed", {belt_config(1'000, -2'000, 5'000), gps_speed(90)}, 0},
      {"a negative belt speed stands", {belt_config(0, 2'000, 5'000), gps_speed(100)}, 0},
      {"a short configuration changes nothing", {belt_config(1'000, -2'000, 5'000, 7), gps_speed(733)}, 11'483},
      {"another module's configuration",
       {display_message(kBeltTestConfigKey, 40, {0, 0, 0, 0, 0, 0, 0x88, 0x13}), gps_speed(733)},
       11'483},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::SrmSimPeriph module{3, 3, Comm::FirmwareVersion{}};
    module.set_belt(true);
    for (const auto& packet : c.heard) module.receive(packet, true);
    EXPECT_EQ(module.belt_fps_x100(), c.fps_x100);

    // The status of the next status record: actual and commanded alike, and the diagnostics.
    module.queue_srm_status(0, 10, veltrin::protobuf::SrmData_SrmDataDetails());
    std::optional<std::vector<uint8_t>> status;
    std::optional<std::vector<uint8_t>> diagnostics;
    while (const std::optional<Comm::SimPacket> packet = next_of(module, 0)) {
      const uint32_t key = Comm::can_key(Comm::incab_id(*packet));
      if (key == kBeltTestStatusKey) status = data_of(*packet);
      if (key == kBeltTestDiagnosticsKey) diagnostics = data_of(*packet);
    }
    ASSERT_TRUE(status);
    ASSERT_GE(status->size(), 5u);
    EXPECT_EQ((*status)[1] | (*status)[2] << 8, static_cast<int>(c.fps_x100));
    EXPECT_EQ((*status)[3] | (*status)[4] << 8, static_cast<int>(c.fps_x100));
    ASSERT_TRUE(diagnostics);
    const Comm::SrmSimDriveLoad load = Comm::srm_sim_belt_load(c.fps_x100);
    const uint32_t word1 = (*diagnostics)[4] | (*diagnostics)[5] << 8 | (*diagnostics)[6] << 16 |
                           static_cast<uint32_t>((*diagnostics)[7]) << 24;
    EXPECT_EQ(word1 & 0x3FF, load.current_x100);
    EXPECT_EQ((word1 >> 10) & 0x3FF, load.duty_x1024);
  }
}

TEST(SrmSimBeltTest, AReportQueuedAheadOfItsTimeTellsTheBeltAsItRunsWhenItGoesOut) {
  // The replay queues status records seconds ahead: the load speed heard
  // meanwhile is in the report; a replayed belt record is sent as recorded.
  Comm::SrmSimPeriph module{3, 3, Comm::FirmwareVersion{}};
  module.set_belt(true);
  module.queue_srm_status(5'000'000, 10, veltrin::protobuf::SrmData_SrmDataDetails());
  module.receive(load_speed(147), true);
  std::vector<std::vector<uint8_t>> belt;
  while (const std::optional<Comm::SimPacket> packet = next_of(module, 5'000'000)) {
    const uint32_t key = Comm::can_key(Comm::incab_id(*packet));
    if (key == kBeltTestStatusKey || key == kBeltTestDiagnosticsKey) belt.push_back(data_of(*packet));
  }
  ASSERT_EQ(belt.size(), 2u);
  EXPECT_EQ(belt[0][1] | belt[0][2] << 8, 18'231);
  EXPECT_EQ(belt[0][3] | belt[0][4] << 8, 18'231);
  // 1.01 A and a duty of 705/1024, the supply 13.5 V and steady.
  const std::vector<uint8_t>& d = belt[1];
  const uint32_t word0 = d[0] | d[1] << 8 | d[2] << 16 | static_cast<uint32_t>(d[3]) << 24;
  const uint32_t word1 = d[4] | d[5] << 8 | d[6] << 16 | static_cast<uint32_t>(d[7]) << 24;
  EXPECT_EQ(word1 & 0x3FF, 101u);
  EXPECT_EQ((word1 >> 10) & 0x3FF, 705u);
  EXPECT_EQ((word0 >> 22) & 0x3FF, 540u);
  EXPECT_EQ((word0 >> 12) & 0x3FF, 1000u);

  veltrin::protobuf::VelloxData_VelloxDataDetails recorded;
  recorded.set_actual_flights_per_sec_x100(1'234);
  module.queue_belt_data(6'000'000, 11, recorded);
  module.receive(load_speed(7), true);
  std::optional<std::vector<uint8_t>> status;
  while (const std::optional<Comm::SimPacket> packet = next_of(module, 6'000'000)) {
    if (Comm::can_key(Comm::incab_id(*packet)) == kBeltTestStatusKey) status = data_of(*packet);
  }
  ASSERT_TRUE(status);
  EXPECT_EQ((*status)[1] | (*status)[2] << 8, 1'234);
}

TEST(SrmSimBeltTest, TheBeltAnswersItsHighSpeedRequestWithItsSpeedAndTheLoadOfThatSpeed) {
  struct Case {
    const char* name;
    uint8_t tenths_fps;
    // Current (average, peak), duty cycle (least, most) and speed (ft/s x 5) fields.
    std::vector<std::vector<unsigned>> fields;
  };
  // The Vellox check's speeds: 0.10 A + 0.005 A and a duty of 0.05 + 0.0035 per ft/s.
  const Case cases[] = {
      {"0.5 mph: 54.12 ft/s", 7, {{2, 37, 47}, {3, 225, 265}, {4, 271, 271}}},
      {"10 mph: 182.31 ft/s", 147, {{2, 101, 111}, {3, 685, 725}, {4, 912, 912}}},
      {"standing", 0, {{2, 5, 15}, {3, 0, 0}, {4, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::SrmSimPeriph module{3, 3, Comm::FirmwareVersion{}};
    module.set_belt(true);
    module.receive(load_speed(c.tenths_fps), true);
    module.receive(
        display_message(kBeltTestRequestKey, kBeltTestAddress, {0, kBeltTestHighSpeedKey, 0, 0x0E, 0, kBeltTestDevice}),
        true);
    std::vector<std::vector<unsigned>> fields;
    while (const std::optional<Comm::SimPacket> packet = next_of(module, 0)) {
      ASSERT_EQ(Comm::can_key(Comm::incab_id(*packet)), kBeltTestHighSpeedKey);
      const std::vector<uint8_t> data = data_of(*packet);
      uint64_t word = 0;
      for (std::size_t i = 0; i < data.size() && i < 8; ++i) word |= uint64_t{data[i]} << (8 * i);
      const auto bits = [word](int at, int width) { return static_cast<unsigned>((word >> at) & ((1u << width) - 1)); };
      EXPECT_EQ(bits(0, 8), kBeltTestDevice);
      fields.push_back({bits(8, 4), bits(16, 12), bits(28, 12)});
      if (data.size() == 8) fields.push_back({bits(12, 4), bits(40, 12), bits(52, 12)});
    }
    EXPECT_EQ(fields, c.fields);
  }
  // A belt that stands (the test stand's) reports standing at any speed.
  Comm::SrmSimPeriph stand{3, 3, Comm::FirmwareVersion{}};
  stand.set_belt(true, false);
  stand.receive(load_speed(147), true);
  EXPECT_EQ(stand.belt_fps_x100(), 0u);
  // Without a belt the module leaves the request unanswered.
  Comm::SrmSimPeriph plain{3, 3, Comm::FirmwareVersion{}};
  plain.receive(load_speed(7), true);
  plain.receive(display_message(kBeltTestRequestKey, kBeltTestAddress, {0, kBeltTestHighSpeedKey, 0, 0x0E, 0, 12}),
                true);
  EXPECT_FALSE(next_of(plain, 0));
  EXPECT_EQ(plain.belt_fps_x100(), 0u);
}

}  // namespace
