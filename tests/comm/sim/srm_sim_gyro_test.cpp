// The simulated head module's gyro: the yaw of the display's turns and the
// forward acceleration of the replayed drive's speed changes in its aux
// data, read by the driver's own decoders, and its answer to the gyro
// offset request.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/drivers/row_module_messages.h"
#include "comm/drivers/srm_gyro_relay.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/srm_sim_periph.h"
#include "packets/planter_control_packets.h"
#include "sim_packets.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;

constexpr uint32_t kGyroTestGpsTimeKey = 0xF2A7;
constexpr uint32_t kGyroTestConfigKey = 0xF2B8;
constexpr uint32_t kGyroTestAuxDataKey = 0xF2A8;
constexpr uint32_t kGyroTestOffsetKey = 210;
constexpr uint32_t kGyroTestKRotorConfigKey = 169;
// The head module, not yet addressed: 32 + its index 0.
constexpr uint8_t kGyroTestHeadAddress = 32;

std::vector<uint8_t> gyro_test_gps(uint16_t speed_fps_x100, int16_t radius_ft_x100) {
  const auto radius = static_cast<uint16_t>(radius_ft_x100);
  return display_message(kGyroTestGpsTimeKey, 0,
                         {static_cast<uint8_t>(speed_fps_x100), static_cast<uint8_t>(speed_fps_x100 >> 8), 0, 0,
                          static_cast<uint8_t>(radius), static_cast<uint8_t>(radius >> 8), 0, 0});
}

// A whole GPS time message: the fix delay_ms before it was sent, straight on.
std::vector<uint8_t> gyro_test_fix(uint16_t speed_fps_x100, uint32_t delay_ms) {
  const auto word = static_cast<uint16_t>(delay_ms / 2 << 4);
  return display_message(kGyroTestGpsTimeKey, 0,
                         {static_cast<uint8_t>(speed_fps_x100), static_cast<uint8_t>(speed_fps_x100 >> 8), 0, 0, 0xFF,
                          0x7F, static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
}

// The display's kRotor configuration to the head module: bit 2 of its flags word, below the bar.
std::vector<uint8_t> gyro_test_mounting(bool below_bar) {
  std::vector<uint8_t> data(38, 0);
  data[20] = below_bar ? 0x04 : 0x00;
  return display_message(kGyroTestKRotorConfigKey, kGyroTestHeadAddress, data);
}

std::vector<uint8_t> gyro_test_request() { return display_message(kGyroTestConfigKey, 0, {1, 0, 0x10, 0x27}); }

struct GyroMessages {
  std::vector<std::vector<uint8_t>> aux;
  std::vector<std::vector<uint8_t>> offsets;
};

GyroMessages gyro_messages(Comm::SrmSimPeriph& module) {
  module.queue_srm_status(0, 1, veltrin::protobuf::SrmData_SrmDataDetails());
  GyroMessages out;
  while (const std::optional<Comm::SimPacket> packet = next_of(module, 1)) {
    const uint32_t key = Comm::can_key(Comm::incab_id(*packet));
    if (key == kGyroTestAuxDataKey) out.aux.push_back(data_of(*packet));
    if (key == kGyroTestOffsetKey) out.offsets.push_back(data_of(*packet));
  }
  return out;
}

TEST(SrmSimGyroTest, TheHeadModuleReportsTheTurnRateOfTheDisplaysTurns) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> sent;
    int16_t yaw_x100;
    unsigned status;
  };
  // 7.33 ft/s on a 20 ft radius is 0.3665 rad/s, 21.00 degrees a second.
  // The display's radius is negative in a right turn (its heading grows);
  // the gyro's yaw is negative there above the bar (the default), positive
  // below it, as the display's kRotor configuration tells.
  const Case cases[] = {
      {"nothing heard: straight, not zeroed", {}, 0, 1},
      {"straight on", {gyro_test_gps(733, 0x7FFF)}, 0, 1},
      {"a right turn above the bar", {gyro_test_gps(733, -2000)}, -2100, 1},
      {"a left turn above the bar", {gyro_test_gps(733, 2000)}, 2100, 1},
      {"a right turn below the bar", {gyro_test_mounting(true), gyro_test_gps(733, -2000)}, 2100, 1},
      {"a left turn below the bar", {gyro_test_mounting(true), gyro_test_gps(733, 2000)}, -2100, 1},
      {"told above the bar again",
       {gyro_test_mounting(true), gyro_test_mounting(false), gyro_test_gps(733, -2000)},
       -2100,
       1},
      {"a short configuration keeps the mounting",
       {gyro_test_mounting(true),
        display_message(kGyroTestKRotorConfigKey, kGyroTestHeadAddress, std::vector<uint8_t>(21, 0)),
        gyro_test_gps(733, -2000)},
       2100,
       1},
      {"held straight to the left", {gyro_test_gps(733, -32767)}, 0, 1},
      {"zeroed, then turning", {gyro_test_request(), gyro_test_gps(733, 2000)}, 2100, 2},
      {"handed a kept zero", {display_message(kGyroTestConfigKey, 0, {0, 0, 0x88, 0x13})}, 0, 2},
      {"handed no zero", {gyro_test_request(), display_message(kGyroTestConfigKey, 0, {0, 0, 0, 0})}, 0, 1},
      {"a short message: its speed of 0 taken, no radius",
       {gyro_test_gps(733, 2000), display_message(kGyroTestGpsTimeKey, 0, {0, 0})},
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::SrmSimPeriph module{0, 1, Comm::FirmwareVersion{}};
    module.set_gyro(true);
    for (const auto& packet : c.sent) module.receive(packet, true);
    const GyroMessages messages = gyro_messages(module);
    ASSERT_EQ(messages.aux.size(), 1u);
    int16_t yaw = 0;
    ASSERT_TRUE(gyro_yaw_of_aux_data(messages.aux[0], &yaw));
    EXPECT_EQ(yaw, c.yaw_x100);
    EXPECT_EQ((messages.aux[0][2] >> 4) & 3, c.status);
  }
}

TEST(SrmSimGyroTest, AnOffsetRequestIsAnsweredByTheHeadModuleOnlyWithASuccessfulZero) {
  Comm::SrmSimPeriph head{0, 1, Comm::FirmwareVersion{}};
  head.set_gyro(true);
  head.receive(gyro_test_request(), true);
  const auto answer = next_of(head, 0);
  ASSERT_TRUE(answer);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(*answer)), kGyroTestOffsetKey);
  // Result 0 (zeroed) and 50.00 % in hundredths.
  EXPECT_EQ(data_of(*answer), (std::vector<uint8_t>{0, 0, 0x88, 0x13, 0, 0, 0, 0}));

  Comm::SrmSimPeriph row{1, 2, Comm::FirmwareVersion{}};
  row.receive(gyro_test_request(), true);
  EXPECT_FALSE(next_of(row, 0));
  EXPECT_TRUE(gyro_messages(row).aux.empty());
  // The kept zero handed over is no request.
  head.receive(display_message(kGyroTestConfigKey, 0, {0, 0, 0x10, 0x27}), true);
  EXPECT_TRUE(gyro_messages(head).offsets.empty());
}

// The gyro record the display's relay posts from the module's status report at report_us.
std::optional<PlanterControlSrmGyroPacket> reported_gyro(Comm::SrmSimPeriph& module, uint64_t report_us) {
  module.queue_srm_status(report_us, 1, veltrin::protobuf::SrmData_SrmDataDetails());
  std::optional<std::vector<uint8_t>> aux;
  while (const std::optional<Comm::SimPacket> packet = next_of(module, report_us)) {
    if (Comm::can_key(Comm::incab_id(*packet)) == kGyroTestAuxDataKey) aux = data_of(*packet);
  }
  if (!aux) return std::nullopt;
  std::optional<PlanterControlSrmGyroPacket> posted;
  Comm::SrmGyroRelay relay([&](std::span<const uint8_t> bytes) {
    PlanterControlSrmGyroPacket packet;
    if (bytes.size() < sizeof packet) return false;
    std::memcpy(&packet, bytes.data(), sizeof packet);
    posted = packet;
    return true;
  });
  relay.on_aux_data(static_cast<int64_t>(report_us), *aux);
  return posted;
}

// A replayed location whose GPS fix is at fps (stored as thousandths of a mile an hour).
veltrin::protobuf::SystemLocationData gyro_test_location(double fps) {
  veltrin::protobuf::SystemLocationData location;
  location.mutable_gps()->set_speed_x1000(static_cast<uint32_t>(std::lround(fps * 3600.0 / 5280.0 * 1000.0)));
  return location;
}

// A fix the replay queues: due at time_us, at fps.
struct GyroTestFix {
  uint64_t time_us;
  double fps;
};

TEST(SrmSimGyroTest, TheForwardAccelerationIsTheSpeedChangeOverTheReplayedFixesOfTheLastSecond) {
  struct Case {
    const char* name;
    std::vector<GyroTestFix> queued;
    uint64_t report_us;
    int16_t accel_x30000;
  };
  // 30000 = 1 g (32.174 ft/s^2), the 0.2 degree nose-up mounting adds 105.
  // 3 ft/s^2 is 2797, 1.5 ft/s^2 1398.
  const Case cases[] = {
      {"nothing queued: gravity alone", {}, 1'000'000, 105},
      {"standing", {{1'000'000, 0}, {1'200'000, 0}}, 1'250'000, 105},
      {"starting at 3 ft/s^2", {{1'000'000, 0}, {1'200'000, 0.6}}, 1'250'000, 2902},
      {"stopping at 3 ft/s^2", {{1'000'000, 7.33}, {1'200'000, 6.73}}, 1'250'000, -2692},
      {"over the last second's fixes", {{1'000'000, 0}, {1'200'000, 0.6}, {1'400'000, 0.6}}, 1'450'000, 1503},
      {"steady for a second after starting",
       {{1'000'000, 0}, {1'200'000, 0.6}, {1'600'000, 0.6}, {2'200'000, 0.6}},
       2'250'000,
       105},
      {"fixes 2 s apart tell nothing", {{1'000'000, 0}, {3'000'000, 0.6}}, 3'050'000, 105},
      {"no fix for over a second: held speed", {{1'000'000, 0}, {1'200'000, 0.6}}, 2'300'000, 105},
      {"a fix queued ahead is not read before it is due",
       {{1'000'000, 0}, {1'200'000, 0.6}, {1'400'000, 1.8}},
       1'250'000,
       2902},
      {"a replay opened again drops what the last queued ahead",
       {{1'000'000, 0}, {1'200'000, 0.6}, {1'400'000, 1.2}, {1'100'000, 0}, {1'300'000, 0}},
       1'350'000,
       105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::SrmSimPeriph module{0, 1, Comm::FirmwareVersion{}};
    module.set_gyro(true);
    for (const GyroTestFix& fix : c.queued) module.queue_motion(fix.time_us, gyro_test_location(fix.fps));
    // Polled as the bus does, forgetting the fixes the last second left behind.
    for (uint64_t at = 0; at < c.report_us; at += 50'000) EXPECT_FALSE(next_of(module, at));
    const std::optional<PlanterControlSrmGyroPacket> posted = reported_gyro(module, c.report_us);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->valid_b, 1);
    EXPECT_NEAR(posted->yaw_b, c.accel_x30000, 1);
    EXPECT_EQ(posted->yaw_a, 0);
  }
}

TEST(SrmSimGyroTest, OnlyTheHeadModuleReadsTheReplayedMotionAndALocationOfUnknownSpeedIsNoFix) {
  Comm::SrmSimPeriph head{0, 1, Comm::FirmwareVersion{}};
  head.set_gyro(true);
  head.queue_motion(1'000'000, gyro_test_location(0));
  // A GPS reading's speed is -1 when not known.
  head.queue_motion(1'200'000, veltrin::protobuf::SystemLocationData());
  const std::optional<PlanterControlSrmGyroPacket> posted = reported_gyro(head, 1'250'000);
  ASSERT_TRUE(posted);
  EXPECT_NEAR(posted->yaw_b, 105, 1);

  Comm::SrmSimPeriph row{1, 2, Comm::FirmwareVersion{}};
  row.queue_motion(1'000'000, gyro_test_location(0));
  row.queue_motion(1'200'000, gyro_test_location(0.6));
  EXPECT_FALSE(reported_gyro(row, 1'250'000)) << "a module without the gyro reports none";
}

TEST(SrmSimGyroTest, DisplayMessagesThatComeBunchedAfterAGapReadAsTheEvenlySpacedOnes) {
  // A start at 3 ft/s^2 (2797, and 105 of the mounting): the replay queues
  // its fixes 200 ms apart. The display's GPS time messages of them come
  // each as its fix falls due, or, on a starved machine that read the
  // fixes late and together, all at once after a gap, their stated ages
  // 30 ms apart.
  const std::vector<GyroTestFix> start = {
      {1'000'000, 0}, {1'200'000, 0.6}, {1'400'000, 1.2}, {1'600'000, 1.8}, {1'800'000, 2.4}};
  constexpr uint64_t kHeardBunchedUs = 1'840'000;
  constexpr uint64_t kReportUs = 1'850'000;
  const auto accel_of = [&](bool bunched) -> std::optional<int16_t> {
    Comm::SrmSimPeriph module{0, 1, Comm::FirmwareVersion{}};
    module.set_gyro(true);
    for (const GyroTestFix& fix : start) module.queue_motion(fix.time_us, gyro_test_location(fix.fps));
    if (bunched) {
      EXPECT_FALSE(next_of(module, kHeardBunchedUs));
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
      if (!bunched) {
        EXPECT_FALSE(next_of(module, start[i].time_us));
      }
      const auto age_ms = static_cast<uint32_t>(bunched ? 30 * (start.size() - i) : 0);
      module.receive(gyro_test_fix(static_cast<uint16_t>(std::lround(start[i].fps * 100)), age_ms), true);
    }
    const std::optional<PlanterControlSrmGyroPacket> posted = reported_gyro(module, kReportUs);
    if (!posted) return std::nullopt;
    return posted->yaw_b;
  };
  const std::optional<int16_t> even = accel_of(false);
  const std::optional<int16_t> bunched = accel_of(true);
  ASSERT_TRUE(even && bunched);
  EXPECT_NEAR(*even, 2902, 1);
  EXPECT_EQ(*bunched, *even);
}

TEST(SrmSimGyroTest, AReportQueuedAheadOfItsTimeTellsTheGyroAsItIsWhenItGoesOut) {
  // The replay queues status records seconds ahead: the turn, the start
  // and the zero heard meanwhile are in the report.
  Comm::SrmSimPeriph module{0, 1, Comm::FirmwareVersion{}};
  module.set_gyro(true);
  module.queue_srm_status(6'000'000, 1, veltrin::protobuf::SrmData_SrmDataDetails());
  module.queue_motion(5'600'000, gyro_test_location(0));
  module.queue_motion(5'800'000, gyro_test_location(0.6));
  EXPECT_FALSE(next_of(module, 5'600'000));
  module.receive(gyro_test_fix(0, 0), true);
  EXPECT_FALSE(next_of(module, 5'800'000));
  module.receive(gyro_test_request(), true);
  module.receive(display_message(kGyroTestGpsTimeKey, 0, {60, 0, 0, 0, 0x30, 0xF8, 0, 0}), true);
  std::optional<std::vector<uint8_t>> aux;
  while (const std::optional<Comm::SimPacket> packet = next_of(module, 6'000'000)) {
    if (Comm::can_key(Comm::incab_id(*packet)) == kGyroTestAuxDataKey) aux = data_of(*packet);
  }
  ASSERT_TRUE(aux);
  int16_t yaw = 0;
  ASSERT_TRUE(gyro_yaw_of_aux_data(*aux, &yaw));
  // 0.6 ft/s on a 20 ft radius (-2000) to the right is 1.72 degrees a second, negative above the bar.
  EXPECT_EQ(yaw, -172);
  EXPECT_EQ((*aux)[2], 4 | 2 << 4) << "kind 4, zeroed";
  // 0 to 0.6 ft/s in 0.2 s: 3 ft/s^2, 2797, and 105 of the mounting.
  EXPECT_NEAR(static_cast<int16_t>((*aux)[3] | (*aux)[4] << 8), 2902, 1);
}

}  // namespace
