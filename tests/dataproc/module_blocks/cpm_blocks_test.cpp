/*
 * Feeds module packets and system state into one CpmBlocks object and checks the vacuum and wheel
 * weight blocks it posts for the GUI, along with its sample queue and the command it sends. The
 * packet updates change the stored blocks, and a block is posted again only if its content
 * differs. The two step functions track whether the hardware is there and clear the data once it
 * is gone. The tests collect posts between steps, so the order of calls decides which step a post
 * is credited to.
 */
#include "dataproc/module_blocks/cpm_blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/module_blocks/module_block_posts.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "packets/comm_in_cpm_packets.h"
#include "packets/dc_cpm_packets.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_PlanterControl;

// Index into feature_status of the entry that the cycle step looks at for the planter control
// feature.
constexpr std::size_t kCpmPcsFeature = 6;

class CpmBlocksTest : public module_block_posts::ModuleBlockPostsTest {
 protected:
  // Reading the posts also removes them, so a call returns only what was posted since the previous
  // one. An extra call in the middle of a test would swallow posts that a later check expects.
  std::vector<GuiCpmVacuumControlBlock> vacuum_posts() {
    return posted<GuiCpmVacuumControlBlock>(GUI_DATA_IN_CCS_PRESSURE);
  }
  std::vector<GuiCpmWheelWeightBlock> wheel_posts() {
    return posted<GuiCpmWheelWeightBlock>(GUI_DATA_IN_WEIGHT_MANAGEMENT);
  }

  // The two flags are sent as separate bytes and the reading goes in the first value. The rest of
  // the packet is zero.
  void report_vacuum(float measured, bool vacuum_present, bool pressure_present) {
    ThreadComm::DcCpmVacCcsStatusPacket packet{};
    packet.flags[0] = vacuum_present ? 1 : 0;
    packet.flags[1] = pressure_present ? 1 : 0;
    packet.values[0] = measured;
    blocks_.update_cpm_vacuum(packet);
  }

  void report_wheel_weights(std::array<int16_t, 8> weights) {
    ThreadComm::DcCpmWheelWeightPacket packet{};
    std::copy(weights.begin(), weights.end(), packet.weights);
    blocks_.update_cpm_wheel_weight(packet);
  }

  CpmBlocks blocks_;
};

// The target is 15. Readings 5.5 away on either side are alarms, those 1.5 away are alerts, and
// 15.9, which is 0.9 away, is normal. One of the two presence flags is enough for a comparison,
// and with neither the status is no data. In manual mode the target is ignored, so even 20.5 is
// normal.
TEST_F(CpmBlocksTest, ControlStatusComparesTheMeasuredVacuumWithTheAutomaticTarget) {
  const std::vector<std::tuple<float, bool, bool, PlanterConfig_PlanterControl::VacuumControlMode, int32_t>> cases = {
      {20.5f, true, false, PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_AUTO, kCpmAlarm},
      {9.5f, true, false, PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_AUTO, kCpmAlarm},
      {16.5f, true, false, PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_AUTO, kCpmAlert},
      {13.5f, false, true, PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_AUTO, kCpmAlert},
      {15.9f, true, false, PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_AUTO, kCpmNormal},
      {20.5f, true, false, PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_MANUAL, kCpmNormal},
      {20.5f, false, false, PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_AUTO, kCpmNoData},
  };
  for (const auto& [measured, vacuum, pressure, mode, status] : cases) {
    SCOPED_TRACE(testing::Message() << measured << " " << vacuum << pressure << " mode " << mode);
    PlanterConfig config;
    config.mutable_planter_control()->set_vacuum_control_mode(mode);
    config.mutable_planter_control()->set_vacuum_control_auto_target(15.0f);
    // The reading must be stored before the PCS packet arrives, because the configuration with
    // mode and target is handed over only in that later call.
    report_vacuum(measured, vacuum, pressure);
    ThreadComm::DcCpmPcsStatusPacket pcs{};
    pcs.fields[0] = 1;
    // Status values sit one place lower in the block than in the packet: field 1 lands in entry 0
    // and field 4 in entry 3.
    pcs.fields[1] = 9;
    pcs.fields[4] = 1;
    blocks_.update_cpm_pcs(pcs, config);
    EXPECT_EQ(blocks_.vacuum_control().control_status, status);
    EXPECT_FLOAT_EQ(blocks_.vacuum_control().measured_vacuum, measured);
    EXPECT_EQ(blocks_.vacuum_control().pcs_status[0], 9);
    EXPECT_EQ(blocks_.vacuum_control().pcs_status[3], 1);
  }
}

TEST_F(CpmBlocksTest, BlocksArePostedOnlyWhenTheyChange) {
  report_vacuum(12.0f, true, false);
  const std::vector<GuiCpmVacuumControlBlock> first = vacuum_posts();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].vacuum_present, 1);
  // The same reading again, followed by an explicit request to post, must still produce nothing.
  report_vacuum(12.0f, true, false);
  blocks_.post_cpm_status_if_changed();
  EXPECT_TRUE(vacuum_posts().empty());

  report_wheel_weights({100, 0, 0, 0, 0, 0, 0, 0});
  report_wheel_weights({100, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(wheel_posts().size(), 1u);
  ThreadComm::DcCpmAppliedForcePacket force{};
  force.left_wing_force = -1200.0f;
  force.hitch_force = 450.0f;
  // Both force packets are identical, so only the first one posts. Forces and wheel weights share
  // one block, which is why the weight of 100 reported earlier shows up in this post too.
  blocks_.update_cpm_applied_force(force);
  blocks_.update_cpm_applied_force(force);
  const std::vector<GuiCpmWheelWeightBlock> posts = wheel_posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].applied_force[0], -1200);
  EXPECT_EQ(posts[0].applied_force[2], 450);
  EXPECT_FLOAT_EQ(posts[0].wheel_weights[0], 100.0f);
}

// Converting a float outside the int range is undefined in C++, so the value has to be limited
// first. The upper end is 2147483520, the largest float below 2^31, while -2^31 is exact as a
// float. NaN becomes 0, and fractions are cut off toward zero, so -12000.7 gives -12000.
TEST_F(CpmBlocksTest, AppliedForcesOutsideTheIntRangeAreHeldAtItsEnds) {
  const std::vector<std::pair<float, int32_t>> cases = {
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {1e20f, 2147483520},
      {-1e20f, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<float>::infinity(), 2147483520},
      {-12000.7f, -12000},
  };
  for (const auto& [force, stored] : cases) {
    SCOPED_TRACE(force);
    ThreadComm::DcCpmAppliedForcePacket packet{};
    packet.right_wing_force = force;
    blocks_.update_cpm_applied_force(packet);
    EXPECT_EQ(blocks_.wheel_weight().applied_force[1], stored);
  }
}

TEST_F(CpmBlocksTest, SampleQueueKeepsTheNewestRecordsOldestFirst) {
  std::array<uint8_t, 12> out{};
  // A record is four bytes, one for every second weight, starting with the first. The values fit
  // (weight + 1000) / 50: -1000 gives 0, 250 gives 25, 11750 gives 255 and 0 gives 20. The 1s in
  // between are not used.
  report_wheel_weights({-1000, 1, 250, 1, 11750, 1, 0, 1});
  EXPECT_EQ(blocks_.pop_cpm_samples(out), 1);
  EXPECT_EQ((std::array<uint8_t, 4>{out[0], out[1], out[2], out[3]}), (std::array<uint8_t, 4>{0, 25, 255, 20}));
  EXPECT_EQ(blocks_.pop_cpm_samples(out), 0);

  // Four records go into a queue that keeps three, so the one for -1000 is lost. The others start
  // with the bytes 1, 2 and 3, since each weight is 50 higher than the one before.
  for (int16_t first : {-1000, -950, -900, -850}) report_wheel_weights({first, 0, 0, 0, 0, 0, 0, 0});
  // The fill value overwrites the bytes of the earlier pop, so the checks below cannot pass on
  // leftovers.
  out.fill(0xEE);
  ASSERT_EQ(blocks_.pop_cpm_samples(out), 3);
  EXPECT_EQ(out[0], 1) << "the oldest record kept is the second one";
  EXPECT_EQ(out[4], 2);
  EXPECT_EQ(out[8], 3);
  EXPECT_EQ(blocks_.pop_cpm_samples(out), 0);
}

TEST_F(CpmBlocksTest, CycleStepFollowsThePlanterControlFeature) {
  system_info_data info;
  blocks_.cpm_cycle_step(info);
  ASSERT_EQ(wheel_posts().size(), 1u) << "the first pass posts the defaults";
  blocks_.cpm_cycle_step(info);
  EXPECT_TRUE(wheel_posts().empty());

  // Detecting the feature does not post by itself. The present flag goes out with the next weight
  // report, which is why both steps together give a single post.
  info.feature_status[kCpmPcsFeature] = kFeatureDetected;
  blocks_.cpm_cycle_step(info);
  report_wheel_weights({300, 0, 0, 0, 0, 0, 0, 0});
  const std::vector<GuiCpmWheelWeightBlock> with_pcs = wheel_posts();
  ASSERT_EQ(with_pcs.size(), 1u);
  EXPECT_EQ(with_pcs[0].present, 1);

  // A feature that is configured but no longer detected counts as lost. The block is cleared and
  // posted once, and the sample queued by the 300 report is thrown away with it.
  info.feature_status[kCpmPcsFeature] = kFeatureConfigured;
  blocks_.cpm_cycle_step(info);
  const std::vector<GuiCpmWheelWeightBlock> lost = wheel_posts();
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].present, 0);
  EXPECT_EQ(lost[0].wheel_weights[0], 0.0f);
  std::array<uint8_t, 12> out{};
  EXPECT_EQ(blocks_.pop_cpm_samples(out), 0) << "the queue is emptied";
}

TEST_F(CpmBlocksTest, ControlStepFollowsTheCpmState) {
  system_info_data info;
  info.cpm.periph_state = PERIPH_ACTIVE;
  blocks_.cpm_control_step(info);
  ASSERT_EQ(vacuum_posts().size(), 1u) << "the first pass posts the defaults";
  // This second pass adds no post. The single post counted below comes from the vacuum report,
  // although the window also covers this step.
  blocks_.cpm_control_step(info);
  EXPECT_EQ(blocks_.vacuum_control().present, 1);
  report_vacuum(14.0f, true, true);
  EXPECT_EQ(vacuum_posts().size(), 1u);

  // Losing the module resets the stored reading of 14 to 0 and posts that once. Further passes in
  // the lost state stay silent.
  info.cpm.periph_state = PERIPH_LOST;
  blocks_.cpm_control_step(info);
  const std::vector<GuiCpmVacuumControlBlock> lost = vacuum_posts();
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].present, 0);
  EXPECT_EQ(lost[0].measured_vacuum, 0.0f);
  blocks_.cpm_control_step(info);
  EXPECT_TRUE(vacuum_posts().empty());
}

// A command is sent for false as well, with all bits clear, so switching off is an explicit
// message and not the absence of one. True sets bit 1, the value 0x02.
TEST_F(CpmBlocksTest, ExecCommandCarriesTheFlagInBitOne) {
  CpmBlocks::send_cpm_exec_command(true);
  CpmBlocks::send_cpm_exec_command(false);
  const auto sent = commands<ThreadComm::comm_in_cpm_exec_command>();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].flags, 0x02);
  EXPECT_EQ(sent[1].flags, 0x00);
}

}  // namespace
