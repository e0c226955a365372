#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/periph/srm_config_slot.h"
#include "periph_srm_test_support.h"

namespace srm_device_test {
namespace {

struct SlotCase {
  const char* name;
  bool enabled;
  bool changed;  // the payload differs from the copy last sent
  bool pending;
  bool force;
  bool sent;
};

TEST(SrmConfigSlotTest, SendsWhenForcedOrChanged) {
  const std::vector<SlotCase> cases = {
      {"disabled", false, true, true, true, false},     {"idle", true, true, false, false, false},
      {"pending same", true, false, true, false, false}, {"pending changed", true, true, true, false, true},
      {"forced same", true, false, false, true, true},   {"forced and pending", true, false, true, true, true}};
  for (const SlotCase& c : cases) {
    Comm::SrmConfigSlot<170, 2> slot;
    slot.enable();
    slot.payload = {1, 2};
    slot.set_pending();
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    ASSERT_EQ(slot.send(packet), 12);  // now {1, 2} is the copy last sent
    Comm::SrmConfigSlot<170, 2> other;
    Comm::SrmConfigSlot<170, 2>& s = c.enabled ? slot : other;
    s.payload = c.changed ? std::array<uint8_t, 2>{3, 4} : std::array<uint8_t, 2>{1, 2};
    if (c.pending) s.set_pending();
    if (c.force) s.set_force();
    packet = {};
    const int length = s.send(packet);
    EXPECT_EQ(length > 0, c.sent) << c.name;
    if (c.sent) {
      EXPECT_EQ(Comm::can_key(Comm::incab_id(packet)), 170u) << c.name;
      EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 8, packet.begin() + 10), std::vector<uint8_t>(s.payload.begin(), s.payload.end()));
    }
    EXPECT_FALSE(s.pending() && c.enabled) << c.name;
    EXPECT_EQ(s.send(packet), 0) << c.name;  // sent once only
  }
}

TEST(SrmConfigSlotTest, APacketTooSmallKeepsTheSlotDue) {
  Comm::SrmConfigSlot<169, 38> slot;
  slot.enable();
  slot.payload[0] = 1;
  slot.set_pending();
  std::array<uint8_t, 20> small{};
  EXPECT_EQ(slot.send(small), 0);
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  EXPECT_EQ(slot.send(packet), 48);
}

class PeriphSrmConfigTest : public PeriphSrmTest {
 protected:
  PeriphSrmConfigTest() {
    veltrin::config::PlanterConfig::Planter* planter = config_.mutable_planter();
    planter->set_num_rows(8);
    for (int r = 0; r < 8; ++r) {
      planter->add_row_active(true);
      planter->add_row_y_offset(0.0f);
    }
    ThreadComm::row_module_map_update(row_map_, config_);
    mark_present();
    device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  }

  std::vector<uint32_t> drain_keys() {
    std::vector<uint32_t> keys;
    while (const auto r = request()) {
      keys.push_back(r->key);
      if (keys.size() > 20) break;
    }
    return keys;
  }

  veltrin::config::PlanterConfig config_;
};

TEST_F(PeriphSrmConfigTest, ChangedMessagesGoOutOnceInOrderAndRequestsResendThem) {
  device_.configure_from_planter(config_);
  const std::vector<uint32_t> keys = drain_keys();
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front(), 170u);
  const std::vector<uint32_t> order = {170, 175, 169, 171, 173, 201, 215, 71, 51};
  std::size_t at = 0;
  for (uint32_t key : keys) {
    while (at < order.size() && order[at] != key) ++at;
    EXPECT_LT(at, order.size()) << "key " << key << " out of order";
  }
  device_.configure_from_planter(config_);  // nothing changed
  EXPECT_TRUE(drain_keys().empty());
  receive(234, {0, 170, 0});
  receive(234, {0, 153, 0});  // the liquid messages are not enabled here
  EXPECT_EQ(drain_keys(), std::vector<uint32_t>{170});
}

}  // namespace
}  // namespace srm_device_test
