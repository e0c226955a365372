// A resend of a configuration group sends the configuration in force to the
// modules of that group alone, and only when asked to send now.
#include "config_manager/config_group_resend.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"
#include "manager_test_support.h"
#include "packets/comm_in_packets.h"

namespace config_test {
namespace {

using veltrin::config::PlanterConfig;

// Calls config_manager_resend_group directly and judges it by the packets it leaves, collected
// with take_posted_packets and sent_packets. SetUp commits a nimbrel expected flag on top of the
// factory defaults, and the first test looks for that flag in the packet to prove that it carries
// the committed configuration. The drain at the end of SetUp comes after the commit, so packets
// from loading and committing are not counted as part of a resend.
class ConfigGroupResendTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    load_factory_defaults();
    commit([](PlanterConfig& overlay) { overlay.mutable_nimbrel()->set_expected(true); });
    drain_everything();
  }
  void TearDown() override {
    drain_everything();
    ManagerTest::TearDown();
  }
};

TEST_F(ConfigGroupResendTest, SendsTheOneCommandOfTheGroupWithTheConfigurationInForce) {
  const struct {
    int group;
    int32_t type;
    int32_t command;
  } cases[] = {
      {14, ThreadComm::COMM_IN_SUB_KV, 0},  {15, ThreadComm::COMM_IN_SUB_SV, 1},  {38, ThreadComm::COMM_IN_SUB_SRM, 0},
      {39, ThreadComm::COMM_IN_SUB_SRM, 0}, {42, ThreadComm::COMM_IN_SUB_SRM, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    config_manager_resend_group(c.group, true);
    const PostedPackets posted = take_posted_packets();
    ASSERT_EQ(posted.comm_in.size(), 1u);
    EXPECT_EQ(posted.comm_in[0].type, c.type);
    EXPECT_EQ(posted.comm_in[0].command, c.command);
    ASSERT_TRUE(posted.comm_in[0].config.has_value());
    EXPECT_TRUE(posted.comm_in[0].config->config().nimbrel().expected());
    EXPECT_TRUE(posted.planter_control.empty());
    EXPECT_TRUE(posted.mapping_control.empty());
    EXPECT_TRUE(posted.data_proc.empty());
    EXPECT_TRUE(sent_packets().take().empty());
  }
}

TEST_F(ConfigGroupResendTest, SendsNothingForAnotherGroupOrWhenNotToSendNow) {
  // Groups 14 and 42 do have a command, as the test above shows, so send_now alone holds them
  // back. The other four numbers send nothing even with send_now true, 40 among them although it
  // lies between 39 and 42.
  const struct {
    int group;
    bool send_now;
  } cases[] = {{14, false}, {42, false}, {0, true}, {13, true}, {40, true}, {-1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << " " << c.send_now);
    config_manager_resend_group(c.group, c.send_now);
    const PostedPackets posted = take_posted_packets();
    EXPECT_TRUE(posted.comm_in.empty());
    EXPECT_TRUE(posted.planter_control.empty());
    EXPECT_TRUE(posted.mapping_control.empty());
  }
}

}  // namespace
}  // namespace config_test
