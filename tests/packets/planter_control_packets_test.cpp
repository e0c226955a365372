// Releasing a planter control packet drops every shared pointer it holds,
// and a map reset answers on the queue its sender waits on.
#include "packets/planter_control_packets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>

#include "thread_comm/message_pool.h"

namespace {

using veltrin::mapping::IndexTable;
using veltrin::mapping::TileSource;

// A shared pointer of type T that owns token (aliasing: it points nowhere),
// so the test sees through token when the packet lets go of it.
template <typename T>
std::shared_ptr<T> owning(const std::shared_ptr<int>& token) {
  // The aliasing constructor shares the token's ownership but stores a null pointer, so get()
  // returns null while the use count still rises. No real TileSource or IndexTable is needed, and
  // nothing may dereference the result. Release code that skipped pointers comparing equal to null
  // would leave the token alive and fail the test.
  return std::shared_ptr<T>(token, nullptr);
}

// One packet kind to check. The builder is a function and not a ready packet because the object
// must be constructed in place, in memory taken from the pool.
struct ControlPacketRelease {
  const char* name;
  // Builds the packet in memory, holding the token through its pointers.
  std::function<void(void* memory, const std::shared_ptr<int>& token)> build;
};

class ControlPacketReleaseTest : public testing::TestWithParam<ControlPacketRelease> {};

TEST_P(ControlPacketReleaseTest, ReleaseDropsHeldPointers) {
  PacketPool pool;
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = token;
  // The 256 bytes must be enough for the largest packet built below, since placement new does not
  // check the room.
  void* memory = pool.alloc_packet(256);
  GetParam().build(memory, token);
  // Drops the test's own reference, so from here on the packet alone keeps the token alive.
  token.reset();
  // Guards against an empty pass: if the builder had stored nothing, the token would be gone
  // already and the last check would succeed whatever the release did.
  ASSERT_FALSE(watch.expired());
  release_planter_control_packet(memory);
  EXPECT_TRUE(watch.expired());
}

// Release gets just a bare pointer, so each builder must set the type constant that belongs to the
// struct it constructs.
INSTANTIATE_TEST_SUITE_P(
    Packets, ControlPacketReleaseTest,
    testing::Values(
        ControlPacketRelease{"prescription_map",
                             [](void* memory, const std::shared_ptr<int>& token) {
                               // Two members hold the same token here, so it expires only when
                               // both have been dropped.
                               new (memory) PlanterControlPrescriptionMapPacket{PLANTER_CONTROL_IN_INITIALIZE_MAP_VR,
                                                                                owning<TileSource>(token),
                                                                                owning<IndexTable>(token)};
                             }},
        ControlPacketRelease{"prescription_table_only",
                             [](void* memory, const std::shared_ptr<int>& token) {
                               // With a null tile source the table is the sole owner, so a release
                               // that looked at the first pointer alone would be caught.
                               new (memory) PlanterControlPrescriptionMapPacket{PLANTER_CONTROL_IN_INITIALIZE_MAP_VR,
                                                                                nullptr, owning<IndexTable>(token)};
                             }},
        ControlPacketRelease{"plantable_map",
                             [](void* memory, const std::shared_ptr<int>& token) {
                               new (memory) PlanterControlPlantableMapPacket{
                                   PLANTER_CONTROL_IN_INITIALIZE_MAP_PLANTABLE, 1, owning<TileSource>(token)};
                             }},
        ControlPacketRelease{"swath_map",
                             [](void* memory, const std::shared_ptr<int>& token) {
                               new (memory) PlanterControlSwathMapPacket{PLANTER_CONTROL_IN_INITIALIZE_MAP_SWATH,
                                                                         owning<TileSource>(token)};
                             }},
        ControlPacketRelease{
            "reset_map_reply",
            [](void* memory, const std::shared_ptr<int>& token) {
              new (memory) PlanterControlResetMapPacket{PLANTER_CONTROL_IN_RESET_MAP, 4, owning<PooledInbox>(token)};
            }},
        ControlPacketRelease{"config",
                             [](void* memory, const std::shared_ptr<int>& token) {
                               auto* packet = new (memory) PlanterControlConfigPacket{PLANTER_CONTROL_IN_CONFIG, {}};
                               // The configuration is set after construction, with the token in
                               // the first of the two ConfigRef arguments and null in the second.
                               packet->config = veltrin::config::ConfigRef(
                                   owning<const veltrin::config::PlanterConfig>(token), nullptr);
                             }}),
    [](const testing::TestParamInfo<ControlPacketRelease>& param_info) { return std::string(param_info.param.name); });

TEST(ControlPacketMapReset, AnswerReachesTheSenderAfterThePacketIsGone) {
  PacketPool pool;
  auto reply = std::make_shared<PooledInbox>();
  auto* packet = new (pool.alloc_packet(sizeof(PlanterControlResetMapPacket)))
      PlanterControlResetMapPacket{PLANTER_CONTROL_IN_RESET_MAP, kPlanterControlMapSwath, reply};
  // The answer has to be posted before the release, because the packet's reference to the reply
  // queue ends there.
  answer_map_reset(*packet);
  release_planter_control_packet(packet);
  // Back to the test's own reference: the packet let go of the queue, yet the answer in it remains
  // and is popped next.
  EXPECT_EQ(reply.use_count(), 1);

  void* answer = reply->pop();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(*static_cast<const int32_t*>(answer), 1);
  release_packet(answer);
  EXPECT_EQ(reply->pop(), nullptr);  // one answer per reset
}

// A reset with a null reply pointer must be accepted quietly. The packet lives on the stack, so
// its destructor cleans it up and it must not be passed to the release function.
TEST(ControlPacketMapReset, NoQueueNoAnswer) {
  const PlanterControlResetMapPacket packet{PLANTER_CONTROL_IN_RESET_MAP, kPlanterControlMapVr, nullptr};
  answer_map_reset(packet);  // nothing to post to, nothing to crash on
  SUCCEED();
}

}  // namespace
