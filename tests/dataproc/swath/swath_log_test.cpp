// The swath log's line: position, the rows' bit strings last row first, the
// fourth string from the fix's command, and where the line goes.
#include "dataproc/swath/swath_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "datalog/data_log_packets.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"

namespace {

using SwathLogSettings = veltrin::config::PlanterConfig_SwathControl;

// The uuid doubles as a folder name: open_for_field() is given only the uuid, and the packets that
// follow must carry the path below, with ./data/ before it and /swath.csv after it.
constexpr char kSwathLogUuid[] = "5d1e0c2a-88b4-4f1e-a0c3-7e9b2d4f6a10";
constexpr char kSwathLogPath[] = "./data/5d1e0c2a-88b4-4f1e-a0c3-7e9b2d4f6a10/swath.csv";

// Rows count up from 0 here while the printed strings start with the last row, so row 0's value is
// the rightmost character of each string.
void swath_log_row(PlanterLocationRecord& record, int row, int plant, int swath, float edge_ft) {
  record.rows[row].plant_state = plant;
  record.rows[row].swath_state = swath;
  record.rows[row].edge_distance_ft = edge_ft;
}

// Three rows: row 0 planting its swath with the edge exactly 10 ft ahead,
// row 1 with the edge exactly here, row 2 off with the edge 5 ft ahead. A
// fourth row lies beyond the planter's rows.
PlanterLocationRecord swath_log_record() {
  PlanterLocationRecord record;
  record.planter_rows = 3;
  record.map_x = 1000;
  record.map_y = 2000;
  record.heading = 90.5f;
  // Microseconds, printed as seconds with six decimals: this value becomes 1700000012.000345 when
  // a line has no leading text.
  record.reference.gps_time_us = 1'700'000'012'000'345;
  swath_log_row(record, 0, 0, 1, 10.0f);
  swath_log_row(record, 1, 0, 1, 0.0f);
  swath_log_row(record, 2, 1, 0, 5.0f);
  // With planter_rows at 3, nothing from this row may be printed. A writer that ran past the count
  // would put an extra 1 at the front of all three strings.
  swath_log_row(record, 3, 1, 1, 50.0f);
  return record;
}

class SwathLogTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    take_data_log_packets();
  }
  void TearDown() override {
    // Closing a log that a test left open posts a close packet, so it has to come before the
    // drain; the other way round, that packet would stay in the queue.
    log_.close();
    take_data_log_packets();
    CleanOptionsTest::TearDown();
  }

  // Opens the log and takes the open packet out of the queue, which written() relies on, as it
  // accepts only write packets. The queue must be empty beforehand, because a leftover packet
  // would make the list longer than the one expected.
  void open() {
    log_.open_for_field(kSwathLogUuid, 0);
    EXPECT_EQ(take_data_log_packets(), (std::vector<LogPacket>{{LOGGING_IN_OPEN, 0, kSwathLogPath, ""}}));
  }

  // The texts written to the swath log since the last call.
  static std::vector<std::string> written() {
    std::vector<std::string> texts;
    for (const LogPacket& packet : take_data_log_packets()) {
      EXPECT_EQ(packet.type, LOGGING_IN_WRITE);
      EXPECT_EQ(packet.name, kSwathLogPath);
      texts.push_back(packet.text);
    }
    return texts;
  }

  SwathLog log_;
};

TEST_F(SwathLogTest, TheLineGivesThePositionAndTheRowsLastRowFirst) {
  ScopedOption csv(opt::create_swath_csv, 1);
  open();
  // The empty braces pass default outputs, so the line has three bit strings and no fourth.
  log_.write_line(swath_log_record(), "LEAD", "TRAIL", {});
  // Plant states 0,0,1; the swath at 0 ft: row 1 inverted at exactly 0 ft;
  // at 10 ft: rows 0 and 1 inverted, row 2 too (5 ft).
  EXPECT_EQ(written(), std::vector<std::string>{"LEAD,1000,2000,90.5000,100,001,100,TRAIL\n"});
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(SwathLogTest, WithoutTextsTheLineStartsWithTheGpsTimeAndEndsAfterTheBits) {
  ScopedOption csv(opt::create_swath_csv, 1);
  open();
  PlanterLocationRecord record = swath_log_record();
  // With no rows the three strings are empty but keep their separators, hence the three commas at
  // the end. An empty trailing text adds no comma of its own.
  record.planter_rows = 0;
  log_.write_line(record, "", "", {});
  EXPECT_EQ(written(), std::vector<std::string>{"1700000012.000345,1000,2000,90.5000,,,\n"});
}

TEST_F(SwathLogTest, TheOptionsDecideWhereTheLineGoes) {
  struct Case {
    const char* name;
    int create_swath_csv;
    int d_mapping;
    int d_detailed_log;
    bool written;
    bool logged;
  };
  const Case cases[] = {
      {"csv", 1, 0, 0, true, false},      {"mapping", 0, 1, 0, false, true},
      {"detailed", 0, 0, 1, false, true}, {"csv_and_mapping", 1, 1, 0, true, true},
      {"none", 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is opened before the options are set, so opening does not depend on them at this
    // level; write_line() is what consults them.
    open();
    ScopedOption csv(opt::create_swath_csv, c.create_swath_csv);
    ScopedOption mapping(opt::d_mapping, c.d_mapping);
    ScopedOption detailed(opt::d_detailed_log, c.d_detailed_log);
    log_.write_line(swath_log_record(), "LEAD", "TRAIL", {});
    const std::string line = "LEAD,1000,2000,90.5000,100,001,100,TRAIL";
    // The file's text ends in a newline, while the log line carries the same text behind a prefix
    // and without the newline. With csv and mapping both on, the line goes to both places.
    EXPECT_EQ(written(), c.written ? std::vector<std::string>{line + "\n"} : std::vector<std::string>{});
    EXPECT_EQ(take_log_line_texts(),
              c.logged ? std::vector<std::string>{"swath: " + line} : std::vector<std::string>{});
    log_.close();
    // Takes out the close packet, which would otherwise fail the packet check in the next round's
    // open().
    take_data_log_packets();
  }
}

TEST_F(SwathLogTest, AClosedLogWritesNothing) {
  ScopedOption csv(opt::create_swath_csv, 1);
  ScopedOption mapping(opt::d_mapping, 1);
  // This write meets a log that was never opened, the later one a log opened and closed again. As
  // d_mapping is on too, a closed log must also keep the line out of the log lines.
  log_.write_line(swath_log_record(), "LEAD", "TRAIL", {});
  open();
  log_.close();
  EXPECT_EQ(take_data_log_packets(), (std::vector<LogPacket>{{LOGGING_IN_CLOSE, 0, kSwathLogPath, ""}}));
  log_.write_line(swath_log_record(), "LEAD", "TRAIL", {});
  EXPECT_TRUE(take_data_log_packets().empty());
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(SwathLogTest, AMotorControlCommandShowsTheRowsItDrivesNow) {
  ScopedOption csv(opt::create_swath_csv, 1);
  open();
  ThreadComm::comm_in_srm_motor_control command;
  // Row 0: an event ahead, tank A commanded. Row 1: the event due now and
  // no next command. Row 2: due now, tank B's next command. Row 3: an event
  // ahead and only a next command.
  command.drives[0].distance_ft_x100 = 500;
  command.drives[0].tanks[0].command = 10;
  command.drives[1].distance_ft_x100 = 0;
  command.drives[1].tanks[0].command = 10;
  command.drives[2].distance_ft_x100 = 0;
  // The second tank alone turns row 2 on, so looking at the first tank only would give the wrong
  // bit.
  command.drives[2].tanks[1].next_command = 7;
  command.drives[3].distance_ft_x100 = 500;
  command.drives[3].tanks[0].next_command = 9;
  command.drives[4].tanks[0].command = 3;  // beyond the count
  // This count sets the length of the fourth string, apart from the record's 3 rows: the first
  // three strings have 3 characters and this one has 4.
  const SwathLogOutputs outputs{
      .source = SwathLogOutputs::Source::kMotorControl, .count = 4, .motor_control = &command};
  log_.write_line(swath_log_record(), "LEAD", "TRAIL", outputs);
  // From the right, 0101 is row 0 on, 1 off, 2 on, 3 off. With the event ahead the present command
  // counts (10 for row 0, none for row 3); at distance 0 the next command has taken over (none for
  // row 1, 7 for row 2).
  EXPECT_EQ(written(), std::vector<std::string>{"LEAD,1000,2000,90.5000,100,001,100,0101,TRAIL\n"});
}

TEST_F(SwathLogTest, SvOutputsAreOnWhenOnWithAChangeAheadOrOffWithTheChangeDueNow) {
  ScopedOption csv(opt::create_swath_csv, 1);
  open();
  ThreadComm::comm_in_sv_events command;
  // The top bit means off and the low bits give the distance to the change in tenths of a foot, so
  // 0x8005 is off with the change 0.5 ft ahead. At distance 0 the state after the change is the
  // one shown.
  command.rows[0] = 0x8000;  // off, change due now
  command.rows[1] = 0x0005;  // on, change 0.5 ft ahead
  command.rows[2] = 0x8005;  // off, change ahead
  command.rows[3] = 0x0000;  // on, change due now
  command.rows[4] = 0x0005;  // beyond the count
  SwathLogOutputs outputs{.source = SwathLogOutputs::Source::kSvOutputs, .count = 4, .sv = &command};
  log_.write_line(swath_log_record(), "LEAD", "TRAIL", outputs);
  // Without a command the string keeps its length and is filled with zeros, so the line still has
  // the same columns.
  outputs.sv = nullptr;
  log_.write_line(swath_log_record(), "LEAD", "TRAIL", outputs);
  EXPECT_EQ(written(), (std::vector<std::string>{"LEAD,1000,2000,90.5000,100,001,100,0011,TRAIL\n",
                                                 "LEAD,1000,2000,90.5000,100,001,100,0000,TRAIL\n"}));
}

// An electric drive with a motor control command wins over the control style. Otherwise style and
// clutch type decide together: row clutches need the electric type and driveline disconnects the
// three-output harness. The other pairs tried here give no source and a count of 0.
TEST(SwathLogOutputsTest, ElectricDrivesShowTheRowsAndSwitchedStylesTheirOutputs) {
  struct Case {
    const char* name;
    bool electric;
    bool motor_control;
    SwathLogSettings::ControlStyle style;
    SwathLogSettings::ClutchType clutch;
    int num_rows;
    int swath_outputs;
    SwathLogOutputs::Source source;
    int count;
  };
  using Source = SwathLogOutputs::Source;
  // The count is the planter's rows for motor control and the swath outputs for sv, held to 54 in
  // both: 60 rows and 80 outputs each come out as 54.
  const Case cases[] = {
      {"electric_rows", true, true, SwathLogSettings::CONTROL_DISABLED, SwathLogSettings::CLUTCH_TYPE_DISABLED, 16, 8,
       Source::kMotorControl, 16},
      {"electric_rows_held_to_54", true, true, SwathLogSettings::CONTROL_DISABLED,
       SwathLogSettings::CLUTCH_TYPE_DISABLED, 60, 8, Source::kMotorControl, 54},
      {"electric_without_command", true, false, SwathLogSettings::CONTROL_ROW_CLUTCHES,
       SwathLogSettings::CLUTCH_TYPE_ELECTRIC, 16, 8, Source::kSvOutputs, 8},
      {"row_clutches_electric", false, false, SwathLogSettings::CONTROL_ROW_CLUTCHES,
       SwathLogSettings::CLUTCH_TYPE_ELECTRIC, 16, 8, Source::kSvOutputs, 8},
      {"row_clutches_air", false, false, SwathLogSettings::CONTROL_ROW_CLUTCHES, SwathLogSettings::CLUTCH_TYPE_AIR, 16,
       8, Source::kNone, 0},
      {"disconnects_three_output", false, false, SwathLogSettings::CONTROL_DRIVELINE_DISCONNECTS,
       SwathLogSettings::CLUTCH_TYPE_THREE_OUTPUT_HARNESS, 16, 80, Source::kSvOutputs, 54},
      {"disconnects_electric", false, false, SwathLogSettings::CONTROL_DRIVELINE_DISCONNECTS,
       SwathLogSettings::CLUTCH_TYPE_ELECTRIC, 16, 8, Source::kNone, 0},
      {"no_electric_motor_command", false, true, SwathLogSettings::CONTROL_DISABLED,
       SwathLogSettings::CLUTCH_TYPE_DISABLED, 16, 8, Source::kNone, 0},
  };
  ThreadComm::comm_in_srm_motor_control motor_control;
  ThreadComm::comm_in_sv_events sv;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(static_cast<uint32_t>(c.num_rows));
    config.mutable_swath_control()->set_control_style(c.style);
    config.mutable_swath_control()->set_clutch_type(c.clutch);
    // sv is passed in every case, so the pointer checks below show that a command which is not the
    // chosen source is left null in the result.
    const SwathLogOutputs outputs =
        swath_log_outputs(config, c.electric, c.swath_outputs, c.motor_control ? &motor_control : nullptr, &sv);
    EXPECT_EQ(outputs.source, c.source);
    EXPECT_EQ(outputs.count, c.count);
    EXPECT_EQ(outputs.motor_control, c.source == Source::kMotorControl ? &motor_control : nullptr);
    EXPECT_EQ(outputs.sv, c.source == Source::kSvOutputs ? &sv : nullptr);
  }
}

}  // namespace
