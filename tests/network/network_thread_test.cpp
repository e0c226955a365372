// The network thread's life: its start and end lines, and an end asked for
// before the first turn.
#include "network/network_thread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network_test_fixture.h"

namespace {

TEST_F(NetworkTest, TheThreadEndsWhenAskedBeforeItsFirstTurn) {
  network_stop_flag().clear();
  network_thread_request_stop();
  EXPECT_TRUE(network_thread_stop_requested());
  EXPECT_EQ(network_thread(nullptr), nullptr);
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{"Starting network thread...\n", "Shutting down network thread...\n"}));
  network_stop_flag().clear();
}

TEST_F(NetworkTest, TheNetworkIsUnavailableWhenSwitchedOff) {
  opt::disable_network = 1;
  EXPECT_FALSE(network_available());
}

}  // namespace
