// A resend of a configuration group sends the whole configuration in force
// to the threads and the modules, and only when asked to send now.
#include "config_manager/config_group_resend.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"
#include "manager_test_support.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"

namespace config_test {
namespace {

using veltrin::config::PlanterConfig;

class ConfigGroupResendTest : public ManagerTest {};

TEST_F(ConfigGroupResendTest, SendsTheConfigurationInForceOnlyWhenAskedToSendNow) {
  load_factory_defaults();
  commit([](PlanterConfig& overlay) { overlay.mutable_nimbrel()->set_expected(true); });
  drain_everything();

  config_manager_resend_group(14, false);
  PostedPackets posted = take_posted_packets();
  EXPECT_TRUE(posted.planter_control.empty());
  EXPECT_TRUE(posted.comm_in.empty());

  config_manager_resend_group(14, true);
  posted = take_posted_packets();
  ASSERT_EQ(posted.distributed.size(), 1u);
  EXPECT_TRUE(posted.distributed[0].config().nimbrel().expected());
  EXPECT_EQ(posted.mapping_control, std::vector<int32_t>{MAPPING_CONTROL_IN_PLANTER_CONFIG});
  EXPECT_FALSE(posted.comm_in.empty()) << "the module commands";
  drain_everything();
}

}  // namespace
}  // namespace config_test
