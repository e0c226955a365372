// The network state machine turn by turn over a scripted machine: routes,
// modems, the lock, requests in each state, aborts and restarts.
#include "network/network_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/network_state.h"
#include "network_test_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Steps the network state machine by hand, one turn() at a time, over a scripted machine, so that
// the state after each turn and the logged transitions can be checked exactly. A turn looks at the
// route, detects or dials a modem when no route is up, and takes up a pending request.
// start_upload() and start_download() leave a request for the next turn, and giving the lock back
// with lock(0) asks for a restart in the same way. The order of requests, releases and turns
// therefore decides the result.
class NetworkMachineTest : public NetworkTest {
 protected:
  int turn() {
    machine_.turn();
    return machine_.status().state;
  }
  // Brings the machine to CONNECTED_IDLE over an Ethernet route.
  void connect() {
    system_.route_table = ScriptedNetwork::kEthernetRoutes;
    ASSERT_EQ(turn(), NETWORK_STATE_CONNECTED_IDLE);
  }

  // Built on system_ from the base fixture, which exists before it and outlives it, so a test can
  // change routes and devices between turns.
  NetworkMachine machine_{system_};
};

TEST_F(NetworkMachineTest, ADesktopStaysDisconnectedWithoutLookingForModems) {
  system_.route_readable = false;
  system_.devices = {"/dev/ttyUSB0"};
  opt::x86 = 1;
  // Neither the listed device nor repeated turns matter: the x86 option is decided before a device
  // is looked at.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(turn(), NETWORK_STATE_DISCONNECTED);
  EXPECT_EQ(system_.device_checks, 0);
  EXPECT_TRUE(system_.started.empty());
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(NetworkMachineTest, ARouteConnectsAndItsLossDisconnects) {
  opt::d_network = 1;
  system_.route_table = ScriptedNetwork::kEthernetRoutes;
  EXPECT_EQ(turn(), NETWORK_STATE_CONNECTED_IDLE);
  // Staying in a state logs nothing, so three turns leave two lines.
  EXPECT_EQ(turn(), NETWORK_STATE_CONNECTED_IDLE);
  system_.route_table = ScriptedNetwork::kNoRoutes;
  EXPECT_EQ(turn(), NETWORK_STATE_DISCONNECTED);
  EXPECT_EQ(take_log_lines(),
            (Lines{"network state transition: NETWORK_STATE_DISCONNECTED -> NETWORK_STATE_CONNECTED_IDLE\n",
                   "network state transition: NETWORK_STATE_CONNECTED_IDLE -> NETWORK_STATE_DISCONNECTED\n"}));
}

TEST_F(NetworkMachineTest, TheLockIsExclusiveAndGivingItBackRestarts) {
  EXPECT_TRUE(machine_.lock(1));
  EXPECT_FALSE(machine_.lock(2));
  EXPECT_EQ(take_log_lines(), Lines{"ERROR: network is locked\n"});
  EXPECT_TRUE(machine_.lock(0));
  EXPECT_TRUE(machine_.lock(0));  // also when not locked
  EXPECT_TRUE(machine_.lock(2));

  // Switched on only here, so the earlier lock(0) calls add no lockNetwork line to the expected
  // log.
  opt::d_detailed_log = 1;
  EXPECT_TRUE(machine_.lock(0));
  system_.route_table = ScriptedNetwork::kEthernetRoutes;
  EXPECT_EQ(turn(), NETWORK_STATE_CONNECTED_IDLE);  // the restart decides by the route
  EXPECT_EQ(take_log_lines(),
            (Lines{"lockNetwork(0)\n",
                   "network state transition: NETWORK_STATE_DISCONNECTED -> NETWORK_STATE_CONNECTED_IDLE\n"}));
}

TEST_F(NetworkMachineTest, AnUploadRunsOneTurnAndEndsInATransferError) {
  opt::d_network = 1;
  EXPECT_FALSE(machine_.start_upload("/data/early.zip"));  // disconnected
  connect();
  take_log_lines();
  ASSERT_TRUE(machine_.start_upload("/data/field.zip"));
  EXPECT_EQ(take_log_lines(), Lines{"startNetworkUpload(/data/field.zip)\n"});
  // This turn takes up the request accepted before it. While the transfer runs, a second request
  // of either kind is refused.
  EXPECT_EQ(turn(), NETWORK_STATE_UPLOADING);
  EXPECT_FALSE(machine_.start_upload("/data/other.zip"));
  EXPECT_FALSE(machine_.start_download("update", "/tmp/update"));
  EXPECT_EQ(turn(), NETWORK_STATE_ERROR_TRANSFER);
  const NetworkStatus status = machine_.status();
  EXPECT_EQ(status.progress, 0);
  EXPECT_FALSE(status.status_text.empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(turn(), NETWORK_STATE_ERROR_TRANSFER);  // until a restart

  // A request accepted now is dropped by the restart.
  EXPECT_TRUE(machine_.start_upload("/data/late.zip"));
  EXPECT_TRUE(machine_.lock(0));
  EXPECT_EQ(turn(), NETWORK_STATE_CONNECTED_IDLE);
  EXPECT_EQ(turn(), NETWORK_STATE_CONNECTED_IDLE);
  machine_.clear_status_text();
  EXPECT_TRUE(machine_.status().status_text.empty());
}

// A reader that polls the state must never see the end of an earlier
// transfer as the end of its own, nor lose a request made after a release.
TEST_F(NetworkMachineTest, ANewRequestReplacesAFinishedTransferAndOutlivesAnEarlierRelease) {
  connect();
  ASSERT_TRUE(machine_.lock(1));
  ASSERT_TRUE(machine_.start_download("first", "/tmp/first"));
  EXPECT_EQ(turn(), NETWORK_STATE_DOWNLOADING);
  EXPECT_EQ(turn(), NETWORK_STATE_ERROR_TRANSFER);

  // Released and taken again before the restart's turn.
  EXPECT_TRUE(machine_.lock(0));
  EXPECT_TRUE(machine_.lock(1));
  // Made after the release, this request survives the restart's turn, unlike one made before it.
  // The old ERROR_TRANSFER is gone from the status at once, not only after the turn.
  ASSERT_TRUE(machine_.start_download("second", "/tmp/second"));
  EXPECT_EQ(machine_.status().state, NETWORK_STATE_CONNECTED_IDLE);
  EXPECT_EQ(turn(), NETWORK_STATE_DOWNLOADING);
  EXPECT_EQ(turn(), NETWORK_STATE_ERROR_TRANSFER);

  // Without a release, too.
  ASSERT_TRUE(machine_.start_upload("/data/field.zip"));
  EXPECT_EQ(machine_.status().state, NETWORK_STATE_CONNECTED_IDLE);
  EXPECT_EQ(turn(), NETWORK_STATE_UPLOADING);
}

// Each row lists the transitions of one turn in order. The route is checked first, then the
// upload, then the download, so with both pending the machine passes through UPLOADING and ends in
// DOWNLOADING.
TEST_F(NetworkMachineTest, RequestsInOneTurn) {
  struct Case {
    const char* what;
    bool upload;
    bool download;
    bool route_lost;
    bool abort;
    Lines transitions;
  };
  const char* const kDisconnected = "NETWORK_STATE_DISCONNECTED";
  const char* const kIdle = "NETWORK_STATE_CONNECTED_IDLE";
  const char* const kUploading = "NETWORK_STATE_UPLOADING";
  const char* const kDownloading = "NETWORK_STATE_DOWNLOADING";
  auto line = [](const char* from, const char* to) {
    return std::string("network state transition: ") + from + " -> " + to + "\n";
  };
  const Case cases[] = {
      {"download", false, true, false, false, {line(kIdle, kDownloading)}},
      {"both: the download wins", true, true, false, false, {line(kIdle, kUploading), line(kUploading, kDownloading)}},
      {"route lost with an upload pending", true, false, true, false,
       {line(kIdle, kDisconnected), line(kDisconnected, kUploading)}},
      {"abort before the turn", true, false, false, true, {line(kIdle, kUploading)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedNetwork system;
    system.route_table = ScriptedNetwork::kEthernetRoutes;
    NetworkMachine machine(system);
    // Requests are refused while disconnected, so the machine is brought to idle first, and the
    // route is taken away only after the request was accepted.
    machine.turn();
    EXPECT_TRUE(!c.upload || machine.start_upload("up"));
    EXPECT_TRUE(!c.download || machine.start_download("what", "where"));
    EXPECT_TRUE(!c.abort || machine.abort_transfer());
    if (c.route_lost) system.route_table = ScriptedNetwork::kNoRoutes;
    // Logging is on for this turn alone, which keeps the connecting turn and the final turn out of
    // the compared lines.
    opt::d_network = 1;
    machine.turn();
    opt::d_network = 0;
    EXPECT_EQ(take_log_lines(), c.transitions);
    machine.turn();
    EXPECT_EQ(machine.status().state, NETWORK_STATE_ERROR_TRANSFER);
  }
}

TEST_F(NetworkMachineTest, AModemIsDialledEveryTurnUntilARouteComes) {
  system_.devices = {"/dev/ttyUSB0"};
  system_.can_start = false;  // no daemon installed
  // The first turn only finds the modem; dialling begins with the next, which is why four turns
  // give three starts.
  EXPECT_EQ(turn(), NETWORK_STATE_CONNECTING_MODEM);
  EXPECT_FALSE(machine_.start_upload("up"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(turn(), NETWORK_STATE_CONNECTING_MODEM);
    EXPECT_EQ(take_log_lines(), Lines{"Error executing pppd\n"});
  }
  EXPECT_EQ(system_.started.size(), 3u);

  system_.can_start = true;
  system_.after_sleep = [](ScriptedNetwork& s) {
    // The route comes during the fifth sleep of a single dial, so this one turn goes from
    // CONNECTING_MODEM to CONNECTED_IDLE.
    if (s.sleeps == 5) s.route_table = "ppp0\t0000000A\n";
  };
  EXPECT_EQ(turn(), NETWORK_STATE_CONNECTED_IDLE);
  EXPECT_EQ(system_.sleeps, 5);
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(NetworkMachineTest, AnUnpluggedModemDisconnects) {
  system_.devices = {"/dev/ttyACM0"};
  EXPECT_EQ(turn(), NETWORK_STATE_CONNECTING_MODEM);
  system_.after_sleep = [](ScriptedNetwork& s) { s.devices.clear(); };
  EXPECT_EQ(turn(), NETWORK_STATE_CONNECTING_MODEM);  // the dial ended at once
  EXPECT_EQ(system_.sleeps, 1);
  // The missing device is noticed by the next turn, which disconnects without another dial.
  EXPECT_EQ(turn(), NETWORK_STATE_DISCONNECTED);
  EXPECT_EQ(system_.started.size(), 1u);
}

// The option leaves the route check alone: without a route no device is looked at, and an Ethernet
// route still connects.
TEST_F(NetworkMachineTest, DisableNetworkStopsOnlyModemDetection) {
  opt::disable_network = 1;
  system_.devices = {"/dev/ttyUSB6"};
  EXPECT_EQ(turn(), NETWORK_STATE_DISCONNECTED);
  system_.route_table = ScriptedNetwork::kEthernetRoutes;
  EXPECT_EQ(turn(), NETWORK_STATE_CONNECTED_IDLE);
  EXPECT_EQ(system_.device_checks, 0);
}

}  // namespace
