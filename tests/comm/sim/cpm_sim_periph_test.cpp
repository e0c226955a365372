// The simulated control module against the real control-module driver:
// it boots the driver into running and keeps it there, and its wheel
// weights and cylinder forces, as the driver posts them, follow the
// display's weight-management messages.
#include "comm/sim/cpm_sim_periph.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "comm/drivers/cpm_driver_harness.h"
#include "packets/dc_cpm_packets.h"
#include "sim_packets.h"
#include "support/clean_bus.h"

namespace {

using sim_test::display_message;

constexpr int64_t kFrameUs = 10'000;
constexpr uint32_t kConfigStateKey = 0x88;
constexpr uint32_t kAppliedForceCommandKey = 0x89;

// The module and the driver, exchanging their messages in 10 ms frames.
struct CpmSimLoop {
  void run_for(int64_t duration_us) {
    const int64_t end = rig.clock_.monotonic_us() + duration_us;
    while (rig.clock_.monotonic_us() < end) {
      const auto now = static_cast<uint64_t>(rig.clock_.monotonic_us());
      Comm::SimPacket in{};
      while (module.next_packet(now, in)) rig.cpm().process_read_data(in);
      while (const std::optional<CpmSent> sent = rig.write()) {
        module.handle_packet(sim_test::incab_test_packet(sent->id, sent->data));
      }
      rig.clock_.advance_us(kFrameUs);
    }
  }

  // The last DC packet of type posted since the last call.
  template <typename Packet>
  std::optional<Packet> last_posted(int32_t type) {
    std::optional<Packet> last;
    for (const std::vector<uint8_t>& body : rig.posted_.take_dc()) {
      int32_t posted_type = 0;
      std::memcpy(&posted_type, body.data(), sizeof posted_type);
      if (posted_type != type || body.size() < sizeof(Packet)) continue;
      last.emplace();
      std::memcpy(&*last, body.data(), sizeof(Packet));
    }
    return last;
  }

  CpmHarness rig;
  Comm::CpmSimPeriph module;
};

class CpmSimPeriphTest : public BusTest {};

TEST_F(CpmSimPeriphTest, TheDriverBootsItAndStaysRunningWithoutALoss) {
  CpmSimLoop loop;
  loop.rig.cpm().enable(1);
  loop.run_for(2'000'000);
  ASSERT_EQ(loop.rig.cpm().state(), Comm::CPM_STATE_RUNNING);
  loop.run_for(12'000'000);
  EXPECT_EQ(loop.rig.cpm().state(), Comm::CPM_STATE_RUNNING);
  EXPECT_EQ(loop.rig.cpm().lost_count(), 0);
  EXPECT_TRUE(loop.rig.features_.features().cpm.present);
}

TEST_F(CpmSimPeriphTest, WheelWeightsAndCylinderForcesFollowTheWeightManagementMessages) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> messages;
    std::array<float, 3> forces;     // left wing, right wing, hitch
    std::array<int16_t, 8> weights;  // each section's actual and target
  };
  const auto config_state = [](uint8_t flags, uint8_t max_off_code) {
    return display_message(kConfigStateKey, Comm::kCpmAddress, {flags, max_off_code, 0, 0});
  };
  // Left wing 500 lb, right wing -200 lb, hitch 1000 lb: (f + 12000) / 100 and (f + 6000) / 50.
  const std::vector<uint8_t> manual = display_message(kAppliedForceCommandKey, Comm::kCpmAddress, {125, 118, 140});
  const Case cases[] = {
      {"at rest", {}, {0, 0, 0}, {3000, 3000, 3000, 3000, 5000, 5000, 5000, 5000}},
      {"manual commands", {config_state(0x01, 16), manual}, {500, -200, 1000},
       {3500, 3500, 2800, 2800, 4000, 4000, 4700, 4700}},
      {"automatic: the hitch takes the 800 lb off", {manual, config_state(0x03, 16)}, {0, 0, 800},
       {3000, 3000, 3000, 3000, 4600, 4600, 4600, 4600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CpmSimLoop loop;
    loop.rig.cpm().enable(1);
    loop.run_for(1'000'000);
    for (const std::vector<uint8_t>& message : c.messages) loop.module.handle_packet(message);
    loop.rig.posted_.take_dc();
    loop.run_for(500'000);
    const auto forces =
        loop.last_posted<ThreadComm::DcCpmAppliedForcePacket>(ThreadComm::DC_PACKET_TYPE_CPM_APPLIED_FORCE_STATUS_DATA);
    ASSERT_TRUE(forces.has_value());
    EXPECT_EQ((std::array<float, 3>{forces->left_wing_force, forces->right_wing_force, forces->hitch_force}),
              c.forces);
    loop.run_for(500'000);
    const auto weights =
        loop.last_posted<ThreadComm::DcCpmWheelWeightPacket>(ThreadComm::DC_PACKET_TYPE_CPM_WHEEL_WEIGHT_STATUS_DATA);
    ASSERT_TRUE(weights.has_value());
    std::array<int16_t, 8> got{};
    std::memcpy(got.data(), weights->weights, sizeof got);
    EXPECT_EQ(got, c.weights);
  }
}

}  // namespace
