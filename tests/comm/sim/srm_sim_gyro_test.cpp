// The simulated head module's gyro: the yaw of the display's turns in its
// aux data, read by the driver's own decoder, and its answer to the gyro
// offset request.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/drivers/row_module_messages.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/srm_sim_periph.h"
#include "sim_packets.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;

constexpr uint32_t kGyroTestGpsTimeKey = 0xF2A7;
constexpr uint32_t kGyroTestConfigKey = 0xF2B8;
constexpr uint32_t kGyroTestAuxDataKey = 0xF2A8;
constexpr uint32_t kGyroTestOffsetKey = 210;

std::vector<uint8_t> gyro_test_gps(uint16_t speed_fps_x100, int16_t radius_ft_x100) {
  const auto radius = static_cast<uint16_t>(radius_ft_x100);
  return display_message(kGyroTestGpsTimeKey, 0,
                         {static_cast<uint8_t>(speed_fps_x100), static_cast<uint8_t>(speed_fps_x100 >> 8), 0, 0,
                          static_cast<uint8_t>(radius), static_cast<uint8_t>(radius >> 8), 0, 0});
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
  const Case cases[] = {
      {"nothing heard: straight, not zeroed", {}, 0, 1},
      {"straight on", {gyro_test_gps(733, 0x7FFF)}, 0, 1},
      {"a right turn", {gyro_test_gps(733, 2000)}, 2100, 1},
      {"a left turn", {gyro_test_gps(733, -2000)}, -2100, 1},
      {"held straight to the left", {gyro_test_gps(733, -32767)}, 0, 1},
      {"zeroed, then turning", {gyro_test_request(), gyro_test_gps(733, 2000)}, 2100, 2},
      {"handed a kept zero", {display_message(kGyroTestConfigKey, 0, {0, 0, 0x88, 0x13})}, 0, 2},
      {"handed no zero", {gyro_test_request(), display_message(kGyroTestConfigKey, 0, {0, 0, 0, 0})}, 0, 1},
      {"a short message: its speed of 0 taken, no radius", {gyro_test_gps(733, 2000), display_message(kGyroTestGpsTimeKey, 0, {0, 0})},
       0, 1},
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

}  // namespace
