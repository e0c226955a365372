// The recorded connector traffic: data-set files, slot checks, response
// frames with their live seed and CRCs, the limits on what a line may hold.
#include "comm/drivers/tk_traffic_sim.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "comm/buses/rs485_response.h"
#include "comm/rs485_test_support.h"
#include "support/debug_log_lines.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "support/numbered.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "thread_comm/queue_packet.h"

namespace {

using Comm::TkSimRequest;
using Comm::TkSimState;
using Comm::TkTrafficSim;

using Bytes = std::vector<uint8_t>;

std::string tk_sim_list(const Bytes& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) text += numbered(i > 0 ? "," : "", bytes[i]);
  return text;
}

// A response frame of total bytes: start byte, data-2 length n, a marker
// byte (5) and i & 0xFF elsewhere, as a file writes it (CRC places too).
Bytes tk_sim_frame(std::size_t total, uint8_t data2_length, uint8_t marker = 0) {
  Bytes frame(total);
  std::iota(frame.begin(), frame.end(), uint8_t{0});
  frame[0] = Comm::kRs485ResponseStart;
  if (total > 5) frame[5] = marker;
  if (total > 22) frame[22] = data2_length;
  return frame;
}

// A line for slot_digit: the frame in three chunks, then live-seed rows.
std::string tk_sim_line(const std::string& marker, const Bytes& frame, const std::vector<Bytes>& live_seed = {}) {
  const std::size_t third = frame.size() / 3;
  std::string line = marker + ";" + tk_sim_list(Bytes(frame.begin(), frame.begin() + static_cast<long>(third))) +
                     ";" + tk_sim_list(Bytes(frame.begin() + static_cast<long>(third),
                                             frame.begin() + static_cast<long>(2 * third))) +
                     ";" + tk_sim_list(Bytes(frame.begin() + static_cast<long>(2 * third), frame.end()));
  for (const Bytes& row : live_seed) line.append(";").append(tk_sim_list(row));
  return line;
}

// A request frame with up to three command items.
Bytes tk_sim_request(const std::vector<std::array<uint8_t, 3>>& items) {
  Bytes frame(Comm::kRs485RequestHeaderSize, 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::copy(items[i].begin(), items[i].end(), frame.begin() + Comm::kRs485CommandOffset + 5 * static_cast<long>(i));
  }
  return frame;
}

// Whether the debug log holds the line.
bool tk_sim_logged(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text + "\n") != lines.end();
}

// Whether the row bus takes the frame as a whole, checked response.
bool tk_sim_bus_accepts(const Bytes& frame) {
  RecordingHooks hooks;
  Comm::rs485_periph periph(hooks);
  const Comm::Rs485Check check = Comm::check_rs485_response(frame, periph, {.check_header = false});
  return check.good && check.expected == static_cast<int>(frame.size());
}

class TkTrafficSimTest : public ::testing::Test {
 protected:
  TkTrafficSimTest() : working_(folder_.path()) {
    std::filesystem::create_directory("simdata");
    take_log_lines();
  }
  ~TkTrafficSimTest() override {
    while (ThreadComm::CommInPacket* left = ThreadComm::comm_in_pop()) delete left;
  }

  static void write_mode(const std::string& name, const std::string& mode, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    write_file_text("simdata/sim_" + name + "_tk_" + mode + ".txt", text);
  }

  // Opens data set "set" and starts the simulator as the driver does.
  void start(const std::vector<std::string>& lines) {
    write_mode("set", "off", lines);
    ASSERT_EQ(sim_.tk_sim_open("set"), "set");
    sim_.tk_sim_set_state(TkSimState::kOpenOnNextUse);
  }

  // The response to a request with items, as the frame the bus receives.
  Bytes respond(const std::vector<std::array<uint8_t, 3>>& items, int slot = 0, int set = 0) {
    TkTrafficSim::tk_sim_note_request(request_, tk_sim_request(items));
    std::array<uint8_t, Comm::kRs485ReadSize> buffer{};
    const int length = sim_.tk_sim_get_response(request_, buffer, slot, set);
    if (length <= 0) return {};
    return Bytes(buffer.begin(), buffer.begin() + length);
  }

  TempDir folder_;
  ScopedWorkingDir working_;
  TkTrafficSim sim_;
  TkSimRequest request_;
};

constexpr std::array<uint8_t, 3> kTkSimAnyCommand = {9, 0, 0};

TEST_F(TkTrafficSimTest, ALineAnswersTheSlotOfItsDigitAndOtherLinesAreSkipped) {
  start({tk_sim_line("1", tk_sim_frame(26, 0, 1)), tk_sim_line("9", tk_sim_frame(26, 0)),
         tk_sim_line("2", tk_sim_frame(26, 0, 2)), tk_sim_line("9", tk_sim_frame(26, 0))});
  const Bytes frame = respond({kTkSimAnyCommand}, 7);
  ASSERT_EQ(frame.size(), 26u);
  EXPECT_EQ(frame[5], 2);
  const auto lines = take_log_lines();
  EXPECT_TRUE(tk_sim_logged(lines, "Warning, sim file line=2 file_slot = 1, comm slot = 7"));
  EXPECT_TRUE(tk_sim_logged(lines, "getting another line from the sim file"));
}

TEST_F(TkTrafficSimTest, FramesCarryTheLiveSeedOfTheRequestedRowAndFreshCrcs) {
  const Bytes thirty = tk_sim_frame(30, 0);
  const Bytes row3 = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49};
  const Bytes with_data2 = tk_sim_frame(26 + 5 + 6, 3);
  start({tk_sim_line("0", thirty, {{1}, {2}, row3}), tk_sim_line("0", thirty, {{1}, {2}, row3}),
         tk_sim_line("0", thirty, {{1}, {2}, row3}), tk_sim_line("0", thirty, {{1}, {2}, row3}),
         tk_sim_line("0", with_data2), tk_sim_line("0", thirty)});
  // Each line pair serves sets 0 and 1: the cases take turns.
  struct Case {
    const char* what;
    std::vector<std::array<uint8_t, 3>> items;
    std::size_t length;
    Bytes data3;  // the third block without its CRC
  };
  const Case cases[] = {
      {"row 0 asked first: header widened to 4", {{3, 0, 77}}, 26 + 6, {77, 0, 28, 0xF0 | 29}},
      {"row 0 again: the line's block", {{3, 0, 77}}, 26 + 4, {26, 27}},
      {"row 3: its buffer less the CRC, header widened", {{0, 0, 0}, {3, 3, 5}}, 26 + 10, {5, 3, 42, 0xF0 | 43, 44, 45, 46, 47}},
      {"no live seed: no third block", {kTkSimAnyCommand}, 26, {}},
      {"data-2 block only", {kTkSimAnyCommand}, 26 + 5, {}},
  };
  int set = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes frame = respond(c.items, 0, set);
    set = 1 - set;
    ASSERT_EQ(frame.size(), c.length);
    EXPECT_TRUE(tk_sim_bus_accepts(frame));
    EXPECT_EQ(frame[23], static_cast<uint8_t>(c.data3.size()));
    const std::size_t start = frame[22] > 0 ? 28u + frame[22] : 26u;
    EXPECT_EQ(Bytes(frame.begin() + static_cast<long>(start), frame.begin() + static_cast<long>(start + c.data3.size())),
              c.data3);
  }
  EXPECT_FALSE(request_.response_expected);
  EXPECT_FALSE(request_.live_seed_row_changed);
}

TEST_F(TkTrafficSimTest, ThePreferredModeFallsBackToTheModeZeroLinesOnceItsFileEnds) {
  write_mode("set", "light", {tk_sim_line("0", tk_sim_frame(26, 0, 30)), tk_sim_line("0", tk_sim_frame(26, 0, 31))});
  start({tk_sim_line("0", tk_sim_frame(26, 0, 10)), tk_sim_line("0", tk_sim_frame(26, 0, 11)),
         tk_sim_line("0", tk_sim_frame(26, 0, 12)), tk_sim_line("0", tk_sim_frame(26, 0, 13))});
  sim_.tk_sim_set_nbm_mode(2);
  EXPECT_EQ(respond({kTkSimAnyCommand}, 0, 0)[5], 30);
  EXPECT_EQ(respond({kTkSimAnyCommand}, 0, 1)[5], 31);
  EXPECT_EQ(respond({kTkSimAnyCommand}, 0, 0)[5], 12);
  EXPECT_EQ(respond({kTkSimAnyCommand}, 0, 1)[5], 13);
}

TEST_F(TkTrafficSimTest, LinesBeyondTheFrameLimitsAreRefusedOrCut) {
  Bytes data2_too_long = tk_sim_frame(26, 200);
  Bytes live_seed_81(81, 7);
  Bytes short_data2 = tk_sim_frame(30, 10);  // the block needs 40 bytes
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::array<uint8_t, 3>> items;
    std::size_t length;  // 0: refused, the next line answers
  };
  const Case cases[] = {
      {"data-2 length over 144", tk_sim_line("0", data2_too_long), {kTkSimAnyCommand}, 0},
      {"more values than a frame holds", tk_sim_line("0", tk_sim_frame(253, 0)), {kTkSimAnyCommand}, 0},
      {"live seed of 81 values: cut to 80", tk_sim_line("0", tk_sim_frame(26, 0), {live_seed_81}), {{3, 1, 0}},
       26 + 80},
      {"live seed row 16: nothing copied", tk_sim_line("0", tk_sim_frame(40, 0), std::vector<Bytes>(16, live_seed_81)),
       {{3, 16, 0}}, 26 + 14},
      {"frame shorter than its blocks: no third block", tk_sim_line("0", short_data2), {kTkSimAnyCommand}, 26 + 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim_ = TkTrafficSim();
    request_ = {};
    start({c.line, tk_sim_line("9", tk_sim_frame(26, 0)), tk_sim_line("0", tk_sim_frame(26, 0, 99))});
    const Bytes frame = respond(c.items);
    if (c.length == 0) {
      ASSERT_EQ(frame.size(), 26u);
      EXPECT_EQ(frame[5], 99);
      continue;
    }
    ASSERT_EQ(frame.size(), c.length);
    EXPECT_TRUE(tk_sim_bus_accepts(frame));
  }
}

TEST_F(TkTrafficSimTest, ExhaustedDataStopsTheSimulatorAndAsksForARestartOnce) {
  start({tk_sim_line("0", tk_sim_frame(26, 0)), tk_sim_line("0", tk_sim_frame(26, 0))});
  ASSERT_EQ(respond({kTkSimAnyCommand}).size(), 26u);
  take_log_lines();
  EXPECT_TRUE(respond({kTkSimAnyCommand}).empty());
  EXPECT_EQ(sim_.state(), TkSimState::kOff);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Reached end of RS-485 simulation data, resetting comm layer\n"});
  ThreadComm::CommInPacket* restart = ThreadComm::comm_in_pop();
  ASSERT_NE(restart, nullptr);
  EXPECT_EQ(restart->type(), ThreadComm::COMM_IN_SIM_MODE);
  EXPECT_EQ(ThreadComm::comm_in_word0(*restart), 1);
  delete restart;
  EXPECT_TRUE(respond({kTkSimAnyCommand}).empty());
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
}

TEST_F(TkTrafficSimTest, ASystemConfigurationAnswerMustStartWithMinusAndStaysAskedUntilOneDoes) {
  start({tk_sim_line("0", tk_sim_frame(26, 0)), tk_sim_line("0", tk_sim_frame(26, 0)),
         tk_sim_line("-1", tk_sim_frame(26 + 19, 17, 3))});
  EXPECT_TRUE(respond({{11, 0, 0}, {3, 1, 1}}).empty());
  EXPECT_TRUE(request_.system_config);
  const auto lines = take_log_lines();
  EXPECT_TRUE(tk_sim_logged(lines, "ERROR, GET_SYSTEM_CONFIG, sim data should start with '-1', actual data '0;'"));
  std::array<uint8_t, Comm::kRs485ReadSize> buffer{};
  const int length = sim_.tk_sim_get_response(request_, buffer, 0, 0);
  ASSERT_EQ(length, 26 + 19);
  EXPECT_EQ(buffer[5], 3);
  EXPECT_FALSE(request_.system_config);
}

TEST_F(TkTrafficSimTest, DataSetNamesStayInsideTheSimulationFolder) {
  write_mode("data", "off", {});
  for (const std::string name : {"", "../x", "a/b", "a\\b", "..", "/etc/x"}) {
    SCOPED_TRACE(name);
    TkTrafficSim sim;
    EXPECT_EQ(sim.tk_sim_open(name), "data");
    EXPECT_EQ(sim.path(0), "./simdata/sim_data_tk_off.txt");
  }
  TkTrafficSim sim;
  EXPECT_EQ(sim.tk_sim_open("missing"), "data");
  sim.tk_sim_build_paths("field");
  EXPECT_EQ(sim.path(3), "./simdata/sim_field_tk_heavy.txt");
}

TEST_F(TkTrafficSimTest, AMissingDefaultDataSetMakesEveryResponseAnError) {
  EXPECT_EQ(sim_.tk_sim_open("missing"), "data");
  sim_.tk_sim_set_state(TkSimState::kOpenOnNextUse);
  TkTrafficSim::tk_sim_note_request(request_, tk_sim_request({kTkSimAnyCommand}));
  std::array<uint8_t, Comm::kRs485ReadSize> buffer{};
  EXPECT_EQ(sim_.tk_sim_get_response(request_, buffer, 0, 0), -1);
  EXPECT_EQ(sim_.tk_sim_get_response(request_, buffer, 0, 0), -1);
  const auto lines = take_log_lines();
  EXPECT_TRUE(tk_sim_logged(lines, "Error opening sample data, ./simdata/sim_data_tk_off.txt"));
}

TEST_F(TkTrafficSimTest, TheModeChangesOnlyToAValidOtherMode) {
  ScopedOption quiet(opt::d_detailed_log, 0);
  sim_.tk_sim_set_nbm_mode(5);
  sim_.tk_sim_set_nbm_mode(-1);
  sim_.tk_sim_set_nbm_mode(3);
  sim_.tk_sim_set_nbm_mode(3);
  EXPECT_EQ(sim_.nbm_mode(), 3);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "Error, tk_sim_set_nbm_mode mode is greater than SIM_NBM_MODES_COUNT\n",
                                  "Error, tk_sim_set_nbm_mode mode is greater than SIM_NBM_MODES_COUNT\n",
                                  "TK: switching sim to mode heavy\n",
                              }));
}

TEST_F(TkTrafficSimTest, StateChangesAreLoggedUnderTheStateOrSimulationOptions) {
  ScopedOption quiet(opt::d_detailed_log, 0);
  struct Case {
    int* option;
    std::vector<std::string> lines;
  };
  const Case cases[] = {{nullptr, {}},
                        {&opt::d_tk_state, {"TK SIM: state change 0 -> 2\n"}},
                        {&opt::debug_sim, {"TK SIM: state change 0 -> 2\n"}},
                        {&opt::d_detailed_log, {"TK SIM: state change 0 -> 2\n"}}};
  for (const Case& c : cases) {
    ScopedOption on(c.option != nullptr ? *c.option : opt::d_tk_state, c.option != nullptr ? 1 : 0);
    TkTrafficSim sim;
    sim.tk_sim_set_state(TkSimState::kOpenOnNextUse);
    sim.tk_sim_set_state(TkSimState::kOpenOnNextUse);
    EXPECT_EQ(take_log_lines(), c.lines);
  }
}

TEST(TkTrafficSimRequestTest, TheRequestItemsSayWhatTheResponseMustHold) {
  struct Case {
    const char* what;
    Bytes frame;
    bool response, system_config, live_seed, changed;
    int row;
  };
  const Case cases[] = {
      {"no command", tk_sim_request({}), false, false, false, false, 0},
      {"configuration stops the scan", tk_sim_request({{11, 0, 0}, {3, 4, 9}}), true, true, false, false, 0},
      {"live seed in the third item", tk_sim_request({{1, 0, 0}, {0, 0, 0}, {3, 4, 9}}), true, false, true, true, 4},
      {"an item cut off by the frame's end", Bytes{0xD4, 0, 0, 3, 4}, false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TkSimRequest request;
    TkTrafficSim::tk_sim_note_request(request, c.frame);
    EXPECT_EQ(request.response_expected, c.response);
    EXPECT_EQ(request.system_config, c.system_config);
    EXPECT_EQ(request.live_seed, c.live_seed);
    EXPECT_EQ(request.live_seed_row_changed, c.changed);
    EXPECT_EQ(request.live_seed_row, c.row);
  }
  TkSimRequest request;
  TkTrafficSim::tk_sim_note_request(request, tk_sim_request({{3, 4, 9}}));
  request.live_seed_row_changed = false;
  TkTrafficSim::tk_sim_note_request(request, tk_sim_request({{3, 4, 10}}));
  EXPECT_FALSE(request.live_seed_row_changed);
  EXPECT_EQ(request.live_seed_value, 10);
  TkTrafficSim::tk_sim_note_request(request, tk_sim_request({{3, 5, 10}}));
  EXPECT_TRUE(request.live_seed_row_changed);
}

}  // namespace
