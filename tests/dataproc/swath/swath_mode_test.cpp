// The swath control mode through loop iterations, its report to data
// processing, the swath log's opening and closing, its lines from the
// planter model, and the swath data deletion request.
#include "dataproc/swath/swath_mode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "datalog/data_log_packets.h"
#include "dataproc/control_model/planter_control_model.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/dc_swath_mode_packet.h"
#include "packets/mapping_control_packets.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr char kSwathModeUuid[] = "9a0b1c2d-3e4f-4a5b-8c6d-7e8f90a1b2c3";
constexpr char kSwathModePath[] = "./data/9a0b1c2d-3e4f-4a5b-8c6d-7e8f90a1b2c3/swath.csv";
// Much shorter than a full uuid, yet it gets a log of its own: the name has to be a plain folder
// name, not a well-formed uuid.
constexpr char kSwathModeOtherUuid[] = "0f1e2d3c";
constexpr char kSwathModeOtherPath[] = "./data/0f1e2d3c/swath.csv";
// A fixed time of 90 s in microseconds, which each report must carry in its header.
constexpr int64_t kSwathModeNowUs = 90'000'000;

// Pops until the queue returns null, so it is empty afterwards. Each packet is copied before it is
// released, which keeps the returned reports valid. The copy takes the packet to be a mode report;
// the test that reads them checks the header's type.
std::vector<ThreadComm::DcSwathControlModePacket> take_swath_mode_reports() {
  std::vector<ThreadComm::DcSwathControlModePacket> reports;
  while (void* packet = ThreadComm::data_comm_packet_pop()) {
    ThreadComm::DcSwathControlModePacket report{};
    std::memcpy(&report, packet, sizeof report);
    reports.push_back(report);
    release_packet(packet);
  }
  return reports;
}

// These packets go back through their own release function, after the copy has been made.
std::vector<MappingControlValuePacket> take_swath_mode_mapping() {
  std::vector<MappingControlValuePacket> packets;
  while (void* packet = ThreadComm::mapping_control_in_pop()) {
    packets.push_back(*static_cast<const MappingControlValuePacket*>(packet));
    release_mapping_control_packet(packet);
  }
  return packets;
}

// One loop iteration's bookkeeping; the auto-load step leaves the mode.
int32_t swath_mode_iterate(SwathMode& mode, bool lintrel_present, int32_t autoload_active = 0) {
  // The order matters: before_autoload() works out the mode from lintrel's presence, and
  // after_autoload() makes the mode it is handed current and reports a change. Passing the value
  // on unaltered stands for an auto-load step that changes nothing.
  const int32_t effective = mode.before_autoload(lintrel_present);
  return mode.after_autoload(effective, autoload_active, kSwathModeNowUs);
}

class SwathModeTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    drain();
  }
  void TearDown() override {
    // Closing can post a log packet, so it comes before the drain.
    mode_.close();
    drain();
    CleanOptionsTest::TearDown();
  }

  static void drain() {
    // The results are dropped; the calls matter because they empty the queues and release the
    // packets.
    take_swath_mode_reports();
    take_swath_mode_mapping();
    take_data_log_packets();
  }

  int32_t iterate(bool lintrel_present, int32_t autoload_active = 0) {
    return swath_mode_iterate(mode_, lintrel_present, autoload_active);
  }

  SwathMode mode_;
};

// The two lintrel steps run a whole loop iteration, while the request and switch steps call the
// mode directly, between iterations.
enum class SwathModeStep {
  kLintrel,
  kNoLintrel,
  kRequest,
  kRequestOtherAutoload,
  kRequestRefused,
  kSwitchOn,
  kSwitchOff
};

struct SwathModeStepCase {
  SwathModeStep step;
  int32_t value;     // the requested mode
  int32_t expected;  // the current mode after the step
};

struct SwathModeCase {
  const char* name;
  std::vector<SwathModeStepCase> steps;
};

TEST_F(SwathModeTest, ModeRulesTable) {
  using S = SwathModeStep;
  // Two memories show here. When lintrel returns, mode 3 comes back as 3, but 1 comes back as 2.
  // The in-cab switch forces 1 and remembers the mode before it: after 4, a second switch-on does
  // not replace the 4 with 1, so switching off gives 4. A second iteration without lintrel
  // likewise leaves the remembered 3 alone. Ignored requests are not kept for later: asking for 3
  // while off still gives 2 once lintrel appears.
  const SwathModeCase cases[] = {
      {"requests_outside_0_to_4_ignored",
       {{S::kLintrel, 0, 2}, {S::kRequest, 5, 2}, {S::kRequest, -1, 2}, {S::kRequest, 4, 4}, {S::kLintrel, 0, 4}}},
      {"requests_ignored_while_off",
       {{S::kRequest, 3, 0}, {S::kLintrel, 0, 2}, {S::kNoLintrel, 0, 0}, {S::kRequest, 4, 0}, {S::kLintrel, 0, 2}}},
      {"request_needs_matching_autoload_and_permission",
       {{S::kLintrel, 0, 2}, {S::kRequestOtherAutoload, 3, 2}, {S::kRequestRefused, 3, 2}, {S::kRequest, 3, 3}}},
      {"incab_switch_returns_to_the_earlier_mode",
       {{S::kLintrel, 0, 2},
        {S::kRequest, 4, 4},
        {S::kSwitchOn, 0, 1},
        {S::kLintrel, 0, 1},
        {S::kSwitchOn, 0, 1},
        {S::kSwitchOff, 0, 4},
        {S::kSwitchOff, 0, 4}}},
      {"incab_switch_returns_to_2_from_1",
       {{S::kLintrel, 0, 2},
        {S::kRequest, 1, 1},
        {S::kNoLintrel, 0, 0},
        {S::kLintrel, 0, 2},
        {S::kRequest, 1, 1},
        {S::kSwitchOff, 0, 2}}},
      {"incab_switch_ignored_while_off", {{S::kSwitchOn, 0, 0}, {S::kLintrel, 0, 2}, {S::kSwitchOff, 0, 2}}},
      {"lintrel_lost_in_mode_3_and_back",
       {{S::kLintrel, 0, 2}, {S::kRequest, 3, 3}, {S::kNoLintrel, 0, 0}, {S::kNoLintrel, 0, 0}, {S::kLintrel, 0, 3}}},
      {"lintrel_lost_under_the_switch_comes_back_as_2",
       {{S::kLintrel, 0, 2}, {S::kRequest, 3, 3}, {S::kSwitchOn, 0, 1}, {S::kNoLintrel, 0, 0}, {S::kLintrel, 0, 2}}},
  };
  for (const SwathModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new mode for each case, as remembered modes would otherwise carry over into the next one.
    SwathMode mode;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const SwathModeStepCase& s = c.steps[i];
      switch (s.step) {
        case S::kLintrel:
          EXPECT_EQ(swath_mode_iterate(mode, true), s.expected);
          break;
        case S::kNoLintrel:
          EXPECT_EQ(swath_mode_iterate(mode, false), s.expected);
          break;
        case S::kRequest:
          // A request counts only when its second and third arguments are equal and the last is
          // true. Here 0 matches 0; in the next step 1 does not.
          mode.on_mode_request(s.value, 0, 0, true);
          break;
        case S::kRequestOtherAutoload:
          mode.on_mode_request(s.value, 1, 0, true);
          break;
        case S::kRequestRefused:
          mode.on_mode_request(s.value, 0, 0, false);
          break;
        case S::kSwitchOn:
          mode.on_incab_switch(0x01);
          break;
        case S::kSwitchOff:
          // Only bit 0 matters: 0xFE has all the other bits set and still reads as switched off.
          mode.on_incab_switch(0xFE);
          break;
      }
      // Requests and switch changes must show here at once, with no loop iteration in between.
      EXPECT_EQ(mode.current_mode(), s.expected);
    }
  }
}

TEST_F(SwathModeTest, TheAutoloadStepsModeBecomesCurrent) {
  iterate(true);
  const int32_t effective = mode_.before_autoload(true);
  EXPECT_EQ(effective, 2);
  // The auto-load step may hand back a different mode from the one it got. Here 2 went in and 4
  // comes out, and the next before_autoload() starts from 4.
  EXPECT_EQ(mode_.after_autoload(4, 1, kSwathModeNowUs), 4);
  EXPECT_EQ(mode_.current_mode(), 4);
  EXPECT_EQ(mode_.before_autoload(true), 4);
}

TEST_F(SwathModeTest, TheModeIsReportedOnlyWhenItOrTheAutoloadFlagChanges) {
  struct Case {
    bool lintrel;
    int32_t autoload;
    bool reported;
    int32_t mode;
  };
  // One mode runs through all the rows, so their order matters. The fifth stays in mode 2 but
  // raises the flag from 0 to 1 and is reported; the last keeps the flag and drops from 2 to 0.
  const Case cases[] = {
      {false, 0, true, 0},  // the first iteration always reports
      {false, 0, false, 0}, {true, 0, true, 2},  {true, 0, false, 2},
      {true, 1, true, 2},   {true, 1, false, 2}, {false, 1, true, 0},
  };
  for (const Case& c : cases) {
    iterate(c.lintrel, c.autoload);
    const std::vector<ThreadComm::DcSwathControlModePacket> reports = take_swath_mode_reports();
    // ASSERT rather than EXPECT, because reports[0] is read below and must exist.
    ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
    if (!c.reported) continue;
    EXPECT_EQ(reports[0].header.type, ThreadComm::DC_PACKET_TYPE_SWATH_CONTROL_MODE);
    EXPECT_EQ(reports[0].header.time, kSwathModeNowUs);
    EXPECT_EQ(reports[0].mode, c.mode);
    EXPECT_EQ(reports[0].autoload_active, c.autoload);
  }
}

TEST_F(SwathModeTest, AFieldChangeOpensTheLogUnderAnyOfTheThreeOptions) {
  // The options come in two types, plain int and std::atomic<int>, so each type has its own
  // pointer, and a case sets at most one of them.
  struct Case {
    const char* name;
    int* option;
    std::atomic<int>* switched_option;
  };
  const Case cases[] = {{"create_swath_csv", nullptr, &opt::create_swath_csv},
                        {"d_mapping", &opt::d_mapping, nullptr},
                        {"d_detailed_log", &opt::d_detailed_log, nullptr},
                        {"none", nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwathMode mode;
    int unused = 0;
    std::atomic<int> unused_switch{0};
    // A case without this kind of option sets a local variable instead, which the mode never sees.
    // The locals are declared first so that they outlive the scoped objects using them.
    ScopedOption on(c.option != nullptr ? *c.option : unused, 1);
    ScopedOption switched_on(c.switched_option != nullptr ? *c.switched_option : unused_switch, 1);
    mode.on_field_change(kSwathModeUuid, true);
    // Closing posts a packet only when a log is open, so the last case expects an empty list even
    // though it closes too.
    mode.close();
    const std::vector<LogPacket> expected = {{LOGGING_IN_OPEN, 0, kSwathModePath, ""},
                                             {LOGGING_IN_CLOSE, 0, kSwathModePath, ""}};
    const bool opens = c.option != nullptr || c.switched_option != nullptr;
    EXPECT_EQ(take_data_log_packets(), opens ? expected : std::vector<LogPacket>{});
  }
}

TEST_F(SwathModeTest, TheSameFieldAgainChangesTheLogOnlyWhenItDoesNotMatchTheOptions) {
  const LogPacket open_first{LOGGING_IN_OPEN, 0, kSwathModePath, ""};
  const LogPacket close_first{LOGGING_IN_CLOSE, 0, kSwathModePath, ""};
  {
    // The option lasts only to the end of this block, so the call after it finds an open log with
    // no option on.
    ScopedOption csv(opt::create_swath_csv, 1);
    // The result says whether the call opened or closed a log, not whether the field is new: the
    // same field gives true below once the options have changed.
    EXPECT_TRUE(mode_.on_field_change(kSwathModeUuid, true));
    EXPECT_EQ(take_data_log_packets(), std::vector<LogPacket>{open_first});
    // Open and wanted: nothing.
    EXPECT_FALSE(mode_.on_field_change(kSwathModeUuid, false));
    EXPECT_TRUE(take_data_log_packets().empty());
  }
  // Open and no longer wanted: closed.
  EXPECT_TRUE(mode_.on_field_change(kSwathModeUuid, false));
  EXPECT_EQ(take_data_log_packets(), std::vector<LogPacket>{close_first});
  // Closed and not wanted: nothing.
  EXPECT_FALSE(mode_.on_field_change(kSwathModeUuid, false));
  EXPECT_TRUE(take_data_log_packets().empty());
  ScopedOption mapping(opt::d_mapping, 1);
  // Closed and wanted: opened.
  EXPECT_TRUE(mode_.on_field_change(kSwathModeUuid, false));
  EXPECT_EQ(take_data_log_packets(), std::vector<LogPacket>{open_first});
  // Another field: the open log is closed first.
  EXPECT_TRUE(mode_.on_field_change(kSwathModeOtherUuid, true));
  EXPECT_EQ(take_data_log_packets(),
            (std::vector<LogPacket>{close_first, {LOGGING_IN_OPEN, 0, kSwathModeOtherPath, ""}}));
}

TEST_F(SwathModeTest, AResetStartsTheFieldsLogEmptyWhenAnOptionIsOn) {
  // No option is on, so nothing opens, but the uuid is kept: the later resets open this field's
  // path without being given it again.
  mode_.on_field_change(kSwathModeUuid, true);
  mode_.on_log_reset();
  EXPECT_TRUE(take_data_log_packets().empty());
  EXPECT_TRUE(take_log_lines().empty());

  ScopedOption csv(opt::create_swath_csv, 1);
  // The first reset finds no open log and posts only an open; the second has to close that one
  // first. Both open with DATA_LOG_TRUNCATE, where a field change passes 0.
  mode_.on_log_reset();
  mode_.on_log_reset();
  EXPECT_EQ(take_data_log_packets(),
            (std::vector<LogPacket>{{LOGGING_IN_OPEN, DATA_LOG_TRUNCATE, kSwathModePath, ""},
                                    {LOGGING_IN_CLOSE, 0, kSwathModePath, ""},
                                    {LOGGING_IN_OPEN, DATA_LOG_TRUNCATE, kSwathModePath, ""}}));
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"swath.csv reset", "swath.csv reset"}));
}

TEST_F(SwathModeTest, AUuidThatIsNoPlainFolderNameOpensNoLog) {
  ScopedOption csv(opt::create_swath_csv, 1);
  // The uuid becomes a folder below ./data, so separators, blanks, the empty name and the two dot
  // names are refused; some of them would lead to another folder.
  for (const char* uuid : {"../x", "a/b", "", ".", "..", "x\\y", "/abc", "ab cd"}) {
    SCOPED_TRACE(uuid);
    // Each round needs an open log for the refused uuid to close. If it stayed open, lines for the
    // new field would go on into the earlier field's file.
    mode_.on_field_change(kSwathModeUuid, true);
    take_data_log_packets();
    take_log_lines();
    mode_.on_field_change(uuid, true);
    EXPECT_EQ(take_data_log_packets(), (std::vector<LogPacket>{{LOGGING_IN_CLOSE, 0, kSwathModePath, ""}}));
    EXPECT_EQ(take_log_line_texts(),
              std::vector<std::string>{"swath.csv: the field's uuid is no plain folder name, no swath log"});
    // The refused change must also drop the earlier uuid; with the option still on, a reset would
    // otherwise open that field's log again.
    mode_.on_log_reset();
    EXPECT_TRUE(take_data_log_packets().empty());
    mode_.write_line(PlanterLocationRecord{}, PlanterControlModel{}, RateCommand{});
    EXPECT_TRUE(take_data_log_packets().empty());
  }
}

TEST_F(SwathModeTest, LinesTakeTheModelsTextsAndTheMotorControlRows) {
  ScopedOption csv(opt::create_swath_csv, 1);
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(2);
  // This drive system makes the model electric, as asserted below. Together with the motor control
  // command, that makes the two rows the source of the fourth string.
  config.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  for (int r = 0; r < 2; ++r) {
    config.mutable_planter()->add_row_active(true);
    config.mutable_planter()->add_row_y_offset(15.0f * static_cast<float>(r));
  }
  PlanterControlModel model;
  model.configure(veltrin::config::ConfigRef(std::make_shared<const veltrin::config::PlanterConfig>(config),
                                             std::make_shared<const veltrin::config::CTDependencyList>()),
                  0);
  ASSERT_TRUE(model.electric_drives);
  PlanterLocationRecord record;
  record.planter_rows = 2;
  record.map_x = 7;
  record.map_y = 8;
  record.rows[1].plant_state = 1;
  record.rows[1].swath_state = 1;
  record.rows[1].edge_distance_ft = 20.0f;
  record.rows[0].edge_distance_ft = 20.0f;
  ThreadComm::comm_in_srm_motor_control command;
  // A single command on the second tank turns row 1 on and leaves row 0 off, which prints as 10.
  command.drives[1].tanks[1].command = 4;

  mode_.write_line(record, model, RateCommand{.motor_control = &command});
  EXPECT_TRUE(take_data_log_packets().empty()) << "no log open";
  mode_.on_field_change(kSwathModeUuid, true);
  take_data_log_packets();
  mode_.write_line(record, model, RateCommand{.motor_control = &command});
  // The outer texts are asked of the model, so the test does not fix their wording. Both edges are
  // 20 ft away, beyond the 10 ft look-ahead, so neither swath string inverts a row.
  const std::string expected =
      model.swath_position_line() + ",7,8,0.0000,10,10,10,10," + model.rows.seeds.seed_count_line() + "\n";
  EXPECT_EQ(take_data_log_packets(), (std::vector<LogPacket>{{LOGGING_IN_WRITE, 0, kSwathModePath, expected}}));
}

TEST_F(SwathModeTest, DeletionRequestsArePostedAtMostOnceIn20Seconds) {
  ScopedOption logged(opt::d_planter_control, 1);
  struct Case {
    int64_t now_us;
    bool posted;
  };
  // The 20 s run from the last request posted, not the last one made: 25'000'001 is only about 10
  // s after the refused request but just over 20 s after the first. From there, 36 s is about 11 s
  // on and 46 s about 21 s. The first goes out at 5 s, so a clock starting at 0 does not count as
  // an earlier post.
  const Case cases[] = {
      {5'000'000, true},    // the first request goes out at once
      {15'000'000, false},  // 10 s later
      {25'000'000, false},  // exactly 20 s later
      {25'000'001, true},   // more than 20 s later
      {36'000'000, false}, {46'000'000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now_us);
    mode_.note_delete_request(c.now_us);
    mode_.end_of_iteration(c.now_us);
    const std::vector<MappingControlValuePacket> packets = take_swath_mode_mapping();
    ASSERT_EQ(packets.size(), c.posted ? 1u : 0u);
    EXPECT_EQ(take_log_line_texts(), c.posted ? std::vector<std::string>{"Sent MAPPING_CONTROL_IN_DELETE_SWATH_DATA"}
                                              : std::vector<std::string>{});
    if (!c.posted) continue;
    EXPECT_EQ(packets[0].type, MAPPING_CONTROL_IN_DELETE_SWATH_DATA);
    EXPECT_EQ(packets[0].value, 1);
  }
}

TEST_F(SwathModeTest, TheDeletionLogLineNeedsADebugOption) {
  mode_.note_delete_request(kSwathModeNowUs);
  // Noting the request posts it by itself when the interval allows; end_of_iteration() has not run
  // here. The packet goes out with or without a debug option.
  EXPECT_EQ(take_swath_mode_mapping().size(), 1u);
  EXPECT_TRUE(take_log_lines().empty());
}

}  // namespace
