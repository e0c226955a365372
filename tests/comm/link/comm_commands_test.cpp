// The command table: which types warn, which are dropped, what the thread
// does itself, and where the families go. Every packet is deleted.
#include "comm/link/comm_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "link_test_support.h"
#include "options/options.h"
#include "comm/sources/data_source.h"
#include "packets/comm_in_packets.h"
#include "packets/gui_popup.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/posted_popups.h"
#include "support/scoped_option.h"
#include "thread_comm/queue_packet.h"

namespace {

using namespace Comm;
using namespace ThreadComm;

// A command that counts its deletions.
class counted_cmd : public comm_in_cmd {
 public:
  // The count goes through a reference, so the counter must outlive the packet, which is deleted
  // by the code that drains the inbox and not by the test.
  counted_cmd(int32_t type, int32_t word, int& deleted) : comm_in_cmd(type, word), deleted_(deleted) {}
  ~counted_cmd() override { ++deleted_; }

 private:
  int& deleted_;
};

// The inbox, the log lines and the popups are reached through free functions and outlast one test,
// so whatever an earlier test left there has to go before the next one compares exact lists.
class CommCommandsTest : public testing::Test {
 protected:
  // A leftover command would run along with the first one posted here and add its own log lines. A
  // popped packet belongs to the caller, hence the delete.
  void SetUp() override {
    while (auto* command = comm_in_pop()) delete command;
    take_log_lines();
    comm_.gps = &gps_;
  }
  void TearDown() override { take_log_lines(); }

  // Posts type with word 0 and drains the inbox; returns the log lines.
  std::vector<std::string> run(int32_t type, int32_t word = 0) {
    // Posting and draining happen on the test's own thread, so when this returns the command has
    // run and its deletion shows in deleted_. The lines returned are those logged since the last
    // take, which is why callers can compare them exactly.
    post_comm_in(new counted_cmd(type, word, deleted_));
    data_comm_process_commands(comm_);
    return take_log_lines();
  }

  // Members are built in this order, and comm_ is given clock_, so the clock has to stay declared
  // first.
  ManualClock clock_;
  DataComm comm_{clock_};
  link_test::RecordingGps gps_;
  int deleted_ = 0;
};

// COMM_IN_SUB_NBM has a name and a number, 19, yet warns like the unknown ones. The cases -1, 32
// and 1000 lie outside the named types: 31 is COMM_IN_SET_FTRACE_MODE, so 32 is the first number
// after it, and -1 checks the lower end, since the type is signed.
TEST_F(CommCommandsTest, UndefinedTypesWarnAndTheIdleTypeIsDroppedSilently) {
  struct Case {
    int32_t type;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {COMM_IN_UNDEFINED, {"COMM: warning, unhandled comm_in: 0\n"}},
      {COMM_IN_SUB_NBM, {"COMM: warning, unhandled comm_in: 19\n"}},
      {-1, {"COMM: warning, unhandled comm_in: -1\n"}},
      {32, {"COMM: warning, unhandled comm_in: 32\n"}},
      {1000, {"COMM: warning, unhandled comm_in: 1000\n"}},
      {COMM_IN_SET_FTRACE_MODE, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The count runs on over all cases, so each one is checked by its difference: exactly one
    // deletion, neither a leak nor a double delete.
    const int before = deleted_;
    EXPECT_EQ(run(c.type), c.lines);
    EXPECT_EQ(deleted_, before + 1);
  }
  EXPECT_EQ(comm_in_pop(), nullptr);
}

// A source that records its closing and opening; opening fails on request.
class ReopenedSource final : public CloseableDataSource {
 public:
  // Both sources of a pass write to the same vector, so it shows the order of calls across sources
  // and not just within one.
  ReopenedSource(std::vector<std::string>& calls, bool opens) : calls_(calls), opens_(opens) {}
  int read(std::span<uint8_t>) override { return 0; }
  int write(std::span<const uint8_t>) override { return 0; }
  bool open() override {
    calls_.push_back("open");
    return opens_;
  }
  void close() override { calls_.push_back("close"); }

 private:
  std::vector<std::string>& calls_;
  bool opens_;
};

// Each source is closed and opened before the next is touched, giving close, open, close, open.
// The GPS reset is asked for whether or not the opening succeeds; only the ending differs, a popup
// when both opened and a log line when the second did not.
TEST_F(CommCommandsTest, RestartingPeripheralsReopensTheSourcesAndTellsOnlyWhenAllOpened) {
  for (const bool second_opens : {true, false}) {
    SCOPED_TRACE(second_opens);
    std::vector<std::string> source_calls;
    // The sources of the last pass refer to that pass's source_calls, which no longer exists, so
    // they are removed before new ones are added.
    comm_.sources.clear();
    comm_.sources.push_back(std::make_unique<ReopenedSource>(source_calls, true));
    comm_.sources.push_back(std::make_unique<ReopenedSource>(source_calls, second_opens));
    gps_.calls.clear();
    take_posted_popups();
    const auto lines = run(COMM_IN_RESET_PORT);
    EXPECT_EQ(source_calls, (std::vector<std::string>{"close", "open", "close", "open"}));
    EXPECT_NE(std::find(gps_.calls.begin(), gps_.calls.end(), "request_reset"), gps_.calls.end());
    EXPECT_EQ(lines.front(), "COMM: restarting peripheral communication\n");
    std::vector<std::string> messages;
    for (const Gui::Popup& popup : take_posted_popups()) messages.push_back(popup.message);
    if (second_opens) {
      EXPECT_EQ(messages, std::vector<std::string>{"Peripheral communication restarted."});
    } else {
      // On a failed opening the popup must stay away altogether, since it would tell the user that
      // the restart worked.
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(lines.back(), "COMM: a data source did not open again\n");
    }
  }
  comm_.sources.clear();
}

// With the switch on, the "Received command" line comes before the command's own output. A number
// without a name, such as 40, is printed as <Unknown> and still gets its warning afterwards.
TEST_F(CommCommandsTest, EachCommandIsNamedInTheLogWithTheRowBusSwitch) {
  ScopedOption rs485(opt::d_rs485, 1);
  const auto lines = run(COMM_IN_SET_FTRACE_MODE);
  EXPECT_EQ(lines, std::vector<std::string>{"Received command 31 (COMM_IN_SET_FTRACE_MODE) into data comm\n"});
  EXPECT_EQ(run(40), (std::vector<std::string>{"Received command 40 (<Unknown>) into data comm\n",
                                               "COMM: warning, unhandled comm_in: 40\n"}));
}

// The steps depend on each other, because comm_ keeps the mode between them. Going from 1 to 0
// restarts the GPS, while the second 0 finds the mode already 0 and does not.
TEST_F(CommCommandsTest, LeavingSimulationModeResetsWithTheGpsRestartAndStayingLiveDoesNot) {
  struct Step {
    int mode;
    bool gps_restart;
  };
  const Step steps[] = {{1, false}, {0, true}, {0, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.mode);
    gps_.calls.clear();
    const auto lines = run(COMM_IN_SIM_MODE, step.mode);
    EXPECT_EQ(comm_.modes.simulation_mode, step.mode);
    EXPECT_EQ(lines.front(), "COMM: set simulation mode = " + std::to_string(step.mode) + "\n");
    // For the steps 1, 0, 0 the expected values are true, true, false: the first is true through
    // the mode == 1 part below, although its gps_restart is false.
    const bool restarted = std::find(gps_.calls.begin(), gps_.calls.end(), "request_reset") != gps_.calls.end();
    // Mode 1 without a simulation file is the legacy demo, which restarts the units itself.
    EXPECT_EQ(restarted, step.gps_restart || step.mode == 1);
  }
}

// An empty list of lines means the command must log nothing, and an empty list of calls that it
// must leave the GPS units alone, as with the LNM and CAN logging rows.
TEST_F(CommCommandsTest, TheThreadsOwnCommandsLogTheirTextsAndCallTheGpsUnits) {
  ScopedOption gps_debug(opt::d_gps, 1);
  struct Case {
    int32_t type;
    std::vector<std::string> lines;
    std::vector<std::string> gps_calls;
  };
  const Case cases[] = {
      {COMM_IN_ENABLE_GPS_LOGGING, {"COMM: enabling GPS logging\n"}, {"log on ./data"}},
      {COMM_IN_DISABLE_GPS_LOGGING, {"COMM: disabling GPS logging\n"}, {"log off"}},
      {COMM_IN_CAPTURE_GPS_SNAPSHOT, {"COMM: beginning 1 second GPS snapshot\n"}, {"command 6"}},
      {COMM_IN_DISABLE_LNM_LOGGING, {"COMM: disabling LNM logging\n"}, {}},
      {COMM_IN_ENABLE_FAB_GPS, {"COMM: enabling fabricated GPS mode\n"}, {"command 9"}},
      {COMM_IN_DISABLE_FAB_GPS, {"COMM: disabling fabricated GPS mode\n"}, {"command 10"}},
      {COMM_IN_CONFIG_GPS_RECEIVER, {}, {"command 11"}},
      {COMM_IN_REINITIALIZE_GPS, {"COMM: re-initializing GPS communications\n"}, {"command 12"}},
      {COMM_IN_SET_GPS_DATE, {}, {"command 13"}},
      {COMM_IN_SET_AUTOLOAD_MODE, {"COMM: setting auto-load mode\n"}, {"command 14"}},
      {COMM_IN_ENABLE_CAN_LOG, {"COMM: enable CAN Logging\n"}, {}},
      {COMM_IN_ADVANCED_CONFIG, {}, {"command 29"}},
      {COMM_IN_SYSTEM_MODE, {}, {"command 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(comm_in_type_name(c.type));
    gps_.calls.clear();
    EXPECT_EQ(run(c.type), c.lines);
    EXPECT_EQ(gps_.calls, c.gps_calls);
  }
  // The row that disables logging comes after the one that enables it, so the flag must end up
  // false; swapping those two rows would break this check.
  EXPECT_FALSE(comm_.gps_logging);
}

// Only COMM_IN_SUB_SV gets a route here. Without one, CPM and SRM add nothing to the log, while CX
// ends with a "no handler" line.
TEST_F(CommCommandsTest, FamiliesGoToTheirRoutesAndOnlyTheOptionalDriversAreDroppedSilently) {
  ScopedOption detailed(opt::d_detailed_log, 1);
  std::vector<int32_t> routed;
  comm_.routes[COMM_IN_SUB_SV] = [&routed](CommInPacket& command) { routed.push_back(command.type()); };
  run(COMM_IN_SUB_SV, 2);
  EXPECT_EQ(routed, std::vector<int32_t>{COMM_IN_SUB_SV});

  for (int32_t type : {COMM_IN_SUB_CPM, COMM_IN_SUB_SRM}) {
    const auto lines = run(type);
    EXPECT_EQ(lines.size(), 1U) << type;  // only the "Received command" line of the detailed log
  }
  const auto lines = run(COMM_IN_SUB_CX);
  EXPECT_EQ(lines.back(), "COMM: no handler for command 20 (COMM_IN_SUB_CX)\n");
}

TEST_F(CommCommandsTest, AConnectorResetSetsTheGpsPortsUpBeforeTheConnectorDriverRuns) {
  std::vector<std::string> order;
  // The route copies the GPS calls made up to the moment it runs. Were the ports set up after the
  // driver, the copy would hold "tk driver" alone.
  comm_.routes[COMM_IN_SUB_TK] = [this, &order](CommInPacket&) {
    order = gps_.calls;
    order.push_back("tk driver");
  };
  run(COMM_IN_SUB_TK, 5);
  EXPECT_EQ(order, (std::vector<std::string>{"setup", "tk driver"}));
  gps_.calls.clear();
  // Word 4 goes to the same route but must cause no GPS call, so the port setup hangs on the word
  // and not just on the type.
  run(COMM_IN_SUB_TK, 4);
  EXPECT_TRUE(gps_.calls.empty());
}

TEST_F(CommCommandsTest, TheCanTestOverridesTheFrameLengthAndReachesItsDrivers) {
  std::vector<std::array<int32_t, 4>> routed;
  // The values are copied out because the packet is deleted once it has been processed. The cast
  // to a reference throws if a packet of another class arrives, which fails the test.
  comm_.routes[COMM_IN_CAN_TEST] = [&routed](CommInPacket& packet) {
    const auto& test = dynamic_cast<const comm_in_can_test&>(packet);
    routed.push_back({test.burst_size(), test.frame_length_ms, test.test_value_a, test.test_value_b});
  };
  post_comm_in(new comm_in_can_test(8, 10, 300, -2));
  data_comm_process_commands(comm_);
  EXPECT_EQ(comm_.frame_override_ms, 10);
  // A frame length of 0 replaces the earlier 10, so the override does not stick from one test
  // command to the next.
  post_comm_in(new comm_in_can_test(3, 0, 0, 7));
  data_comm_process_commands(comm_);
  EXPECT_EQ(comm_.frame_override_ms, 0);
  EXPECT_EQ(routed, (std::vector<std::array<int32_t, 4>>{{8, 10, 300, -2}, {3, 0, 0, 7}}));
}

}  // namespace
