// The network thread's life: its start and end lines, an end asked for
// before the first turn and one asked for during the pause between turns.
#include "network/network_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "network/network_state.h"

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

// A thread that sat out its pause would end a minute after its first turn.
TEST_F(NetworkTest, AStopAskedForDuringThePauseEndsTheThreadBeforeItsNextTurn) {
  system_.route_table = ScriptedNetwork::kEthernetRoutes;
  NetworkMachine machine(system_);
  StopFlag stop;
  std::promise<void> ended;
  std::thread thread([&] {
    run_network_thread(machine, stop, std::chrono::minutes(1));
    ended.set_value();
  });
  while (machine.status().state != NETWORK_STATE_CONNECTED_IDLE) std::this_thread::yield();
  stop.request();
  EXPECT_EQ(ended.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  thread.join();
  take_log_lines();
}

TEST_F(NetworkTest, TheNetworkIsUnavailableWhenSwitchedOff) {
  opt::disable_network = 1;
  EXPECT_FALSE(network_available());
}

}  // namespace
