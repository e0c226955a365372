#include "mapping/control/field_map_set_release.h"

#include <gtest/gtest.h>

#include "mapping/control/fake_field_map_set_services.h"
#include "packets/planter_control_map_packets.h"
#include "support/debug_log_lines.h"

namespace {

TEST(FieldMapSetRelease, AnsweredReleaseCompletesWithoutALogLine) {
  take_log_lines();
  FakeFieldMapSetServices services;
  EXPECT_TRUE(veltrin::mapping::release_planter_map(services, kPlanterControlMapSwath));
  EXPECT_EQ(services.released_kinds, std::vector<int32_t>{kPlanterControlMapSwath});
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Map release not answered"), 0);
}

TEST(FieldMapSetRelease, UnansweredReleaseEndsAtTheLimitWithOneLogLine) {
  take_log_lines();
  FakeFieldMapSetServices services;
  services.answer_releases = false;
  services.wait_limit_ms = 0;
  EXPECT_FALSE(veltrin::mapping::release_planter_map(services, kPlanterControlMapPlantable));
  EXPECT_EQ(services.released_kinds, std::vector<int32_t>{kPlanterControlMapPlantable});
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Map release not answered"), 1);
}

// A late answer goes to the queue the packet still shares, never to a
// queue its sender has left.
TEST(FieldMapSetRelease, LateAnswerAfterTimeOutIsHarmless) {
  FakeFieldMapSetServices services;
  services.answer_releases = false;
  services.wait_limit_ms = 0;
  ASSERT_FALSE(veltrin::mapping::release_planter_map(services, kPlanterControlMapSwath));
  answer_map_reset(*static_cast<PlanterControlResetMapPacket*>(services.planter_packets.front()));
  take_log_lines();
}

}  // namespace
