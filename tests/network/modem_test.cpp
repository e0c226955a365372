// The route test, modem detection with its options, the daemon's argument
// vector and dialling, over a scripted machine.
#include "network/modem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/network_state.h"
#include "network_test_fixture.h"

namespace {

using Argv = std::vector<std::string>;

// Runs the modem functions against a scripted machine, which supplies the route table and device
// files, counts device checks and sleeps, and records the daemon commands started. Detection turns
// the devices present into a modem type, the type selects the daemon's argument vector, and
// dialling starts that command and then waits for a route. The options are globals, so the tests
// that depend on them set them for each case.
TEST(NetworkStateNamesTest, OneNamePerStateInOrder) {
  const std::pair<NetworkState, const char*> states[] = {
      {NETWORK_STATE_DISCONNECTED, "NETWORK_STATE_DISCONNECTED"},
      {NETWORK_STATE_CONNECTING_MODEM, "NETWORK_STATE_CONNECTING_MODEM"},
      {NETWORK_STATE_CONNECTED_IDLE, "NETWORK_STATE_CONNECTED_IDLE"},
      {NETWORK_STATE_UPLOADING, "NETWORK_STATE_UPLOADING"},
      {NETWORK_STATE_DOWNLOADING, "NETWORK_STATE_DOWNLOADING"},
      {NETWORK_STATE_UPLOADED, "NETWORK_STATE_UPLOADED"},
      {NETWORK_STATE_DOWNLOADED, "NETWORK_STATE_DOWNLOADED"},
      {NETWORK_STATE_ERROR_TRANSFER, "NETWORK_STATE_ERROR_TRANSFER"},
  };
  // A state added without a row here fails on the count; each row is then looked up by its enum
  // value, so the name array has to keep the enum's order.
  ASSERT_EQ(std::size(states), static_cast<std::size_t>(NETWORK_STATE_COUNT));
  for (const auto& [state, name] : states) EXPECT_STREQ(network_state_desc[state], name);
}

TEST_F(NetworkTest, RouteTestLooksForPointToPointOrEthernet) {
  struct Case {
    const char* what;
    bool readable;
    std::string table;
    bool up;
  };
  // The table text is searched, not parsed, as the "xyzeth" row shows: the letters count wherever
  // they stand. An unreadable table counts as no route.
  const Case cases[] = {
      {"no table", false, "", false},
      {"header only", true, ScriptedNetwork::kNoRoutes, false},
      {"empty", true, "", false},
      {"ethernet", true, ScriptedNetwork::kEthernetRoutes, true},
      {"point to point", true, "ppp0\t0000000A\n", true},
      {"wireless only", true, "wlan0\t00000000\n", false},
      {"anywhere in the text", true, "xyzeth", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    system_.route_readable = c.readable;
    system_.route_table = c.table;
    EXPECT_EQ(network_route_up(system_), c.up);
  }
}

TEST_F(NetworkTest, ModemDetectionFollowsTheTableUnlessSwitchedOff) {
  struct Case {
    std::set<std::string> devices;
    int x86;
    int disable_network;
    int type;
  };
  // Type 0 goes with ttyUSB6, 1 with ttyUSB0 and 2 with ttyACM0, tried in that order, so ttyUSB6
  // wins when all three are present.
  const Case cases[] = {
      {{}, 0, 0, kNoModem},
      {{"/dev/ttyUSB6"}, 0, 0, 0},
      {{"/dev/ttyUSB0"}, 0, 0, 1},
      {{"/dev/ttyACM0"}, 0, 0, 2},
      {{"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyUSB6"}, 0, 0, 0},  // the table's order decides
      {{"/dev/ttyACM0", "/dev/ttyUSB0"}, 0, 0, 1},
      {{"/dev/ttyUSB1", "/dev/ttyS0"}, 0, 0, kNoModem},
      {{"/dev/ttyUSB0"}, 1, 0, kNoModem},
      {{"/dev/ttyUSB0"}, 0, 1, kNoModem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " x86 " << c.x86 << " disable " << c.disable_network);
    system_.devices = c.devices;
    system_.device_checks = 0;
    opt::x86 = c.x86;
    opt::disable_network = c.disable_network;
    EXPECT_EQ(detect_modem(system_), c.type);
    // The options must be tested before the device files; checking them afterwards would give the
    // same type but a nonzero count.
    if (c.x86 || c.disable_network) {
      EXPECT_EQ(system_.device_checks, 0);  // not even looked for
    }
  }
}

TEST(PppdArgumentsTest, FixedVectorPerModem) {
  EXPECT_EQ(pppd_arguments(0), (Argv{"/usr/sbin/pppd", "call", "sierra_gsm885"}));
  EXPECT_EQ(pppd_arguments(1), (Argv{"/usr/sbin/pppd", "call", "telecom"}));
  EXPECT_EQ(pppd_arguments(2), (Argv{"/usr/sbin/pppd", "call", "verizonacm"}));
  EXPECT_TRUE(pppd_arguments(kNoModem).empty());
  EXPECT_TRUE(pppd_arguments(-1).empty());
}

TEST_F(NetworkTest, DiallingWaitsForTheRouteAtMostAMinute) {
  // The sleep count runs upward from 0, so -1 never matches it and the event does not happen.
  constexpr int kNever = -1;
  struct Case {
    const char* what;
    bool can_start;
    bool route_at_start;
    int route_after_sleeps;
    int unplugged_after_sleeps;
    bool dialled;
    int sleeps;
  };
  // The route is looked at once more after the 60th sleep: a route at 60 is a success, one at 61
  // comes too late. A daemon that cannot start ends the dial with no sleep.
  const Case cases[] = {
      {"route at once", true, true, kNever, kNever, true, 0},
      {"route after three seconds", true, false, 3, kNever, true, 3},
      {"route in the last second", true, false, 60, kNever, true, 60},
      {"no route within a minute", true, false, 61, kNever, false, 60},
      {"modem unplugged", true, false, kNever, 2, false, 2},
      {"no daemon", false, false, 1, kNever, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedNetwork system;
    system.can_start = c.can_start;
    system.devices = {"/dev/ttyUSB0"};
    if (c.route_at_start) system.route_table = ScriptedNetwork::kEthernetRoutes;
    // Runs after the sleep has been counted, so a route set for 3 is there when the third sleep
    // ends.
    system.after_sleep = [&c](ScriptedNetwork& s) {
      if (s.sleeps == c.route_after_sleeps) s.route_table = ScriptedNetwork::kEthernetRoutes;
      if (s.sleeps == c.unplugged_after_sleeps) s.devices.clear();
    };
    EXPECT_EQ(dial_modem(system, 1), c.dialled);
    EXPECT_EQ(system.sleeps, c.sleeps);
    // The command is expected in every case, so the daemon is started even when a route already
    // exists, and a failed start is recorded too.
    EXPECT_EQ(system.started, (std::vector<Argv>{{"/usr/sbin/pppd", "call", "telecom"}}));
    EXPECT_EQ(take_log_lines(), c.can_start ? std::vector<std::string>{}
                                            : std::vector<std::string>{"Error executing pppd\n"});
  }
}

TEST_F(NetworkTest, DiallingIsLoggedWithTheNetworkOption) {
  system_.route_table = ScriptedNetwork::kEthernetRoutes;
  // Either option alone turns the line on; the reset before each one keeps them from being on
  // together.
  for (int* option : {&opt::d_network, &opt::d_detailed_log}) {
    reset_options_to_defaults();
    *option = 1;
    EXPECT_TRUE(dial_modem(system_, 2));
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Network: dialing modem type 2\n"});
  }
  reset_options_to_defaults();
  EXPECT_TRUE(dial_modem(system_, 2));
  EXPECT_TRUE(take_log_lines().empty());
}

}  // namespace
