// The configuration manager's part in a new system mode: the mode kept for
// the next start and the configuration in force sent out again.
#include "config_manager/system_mode_request.h"

#include <gtest/gtest.h>

#include <mutex>

#include "config/display/display_config.h"
#include "config_manager/config_manager.h"
#include "manager_test_support.h"

namespace config_test {
namespace {

int8_t system_mode_request_saved() {
  DisplayConfig copy;
  get_display_config(&copy);
  return copy.saved_system_mode;
}

class SystemModeRequestTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    load_factory_defaults();
    drain_everything();
  }
  // The display configuration is shared by the whole process, so the saved mode is put back to its
  // default under the mutex; otherwise it would carry over into later tests.
  void TearDown() override {
    ManagerTest::TearDown();
    std::lock_guard lock(display_config_mutex);
    display_config = display_config_defaults;
  }
};

TEST_F(SystemModeRequestTest, AModeUpToFourIsKeptAndTheConfigurationSentAgain) {
  ASSERT_TRUE(ThreadComm::config_manager_set_system_mode(2));
  EXPECT_EQ(system_mode_request_saved(), 2);
  const PostedPackets posted = take_posted_packets();
  ASSERT_EQ(posted.distributed.size(), 1u);
  // Compares addresses, not contents: the configuration sent out must be the very object in force,
  // not an equal copy.
  EXPECT_EQ(&posted.distributed[0].config(), &ThreadComm::config_in_force().config());

  ASSERT_TRUE(ThreadComm::config_manager_set_system_mode(4));
  EXPECT_EQ(system_mode_request_saved(), 4);
  drain_everything();
}

TEST_F(SystemModeRequestTest, OtherModesAreIgnored) {
  // 5 is the first value above the range. The saved mode is an int8_t, in which 255 would turn
  // into -1, so both are tried as separate int values.
  for (const int mode : {5, -1, 255}) {
    EXPECT_FALSE(ThreadComm::config_manager_set_system_mode(mode)) << mode;
  }
  // Still the 0 that the defaults loaded in SetUp hold.
  EXPECT_EQ(system_mode_request_saved(), 0);
  EXPECT_TRUE(take_posted_packets().distributed.empty());
}

}  // namespace
}  // namespace config_test
