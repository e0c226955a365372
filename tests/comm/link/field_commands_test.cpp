// The field commands in a working folder of their own: which log files the
// deletion takes, when a field change resets the link, and names that
// would lead out of "./data" or "./simdata".
#include "comm/link/field_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comm/link/comm_commands.h"
#include "link_test_support.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "thread_comm/queue_packet.h"

namespace {

using namespace Comm;
namespace fs = std::filesystem;

// The folder goes into the uuid, since that is what the field commands use as the folder name
// under "./data"; the name itself serves to find the simulation file.
veltrin::protobuf::ClientFarmFieldSingleConfig field_named(const std::string& name, const std::string& folder) {
  veltrin::protobuf::ClientFarmFieldSingleConfig record;
  record.mutable_field()->set_name(name);
  record.mutable_field()->set_uuid(folder);
  return record;
}

// Commands run on the test's own thread through the process-wide queue. SetUp empties that queue,
// because data_comm_process_commands would otherwise also carry out what an earlier test left
// there.
class FieldCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    while (auto* command = ThreadComm::comm_in_pop()) delete command;
    take_log_lines();
    comm_.gps = &gps_;
  }
  void TearDown() override { take_log_lines(); }

  // Goes through the queue rather than calling the handler, and has taken full effect when it
  // returns.
  void change_field(const std::string& name, const std::string& folder) {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_field_change(field_named(name, folder)));
    data_comm_process_commands(comm_);
  }

  TempDir dir_;
  ScopedWorkingDir in_dir_{dir_.path()};
  ManualClock clock_;
  DataComm comm_{clock_};
  link_test::RecordingGps gps_;
};

TEST_F(FieldCommandsTest, DeletingLogsTakesEveryFileStartingWithALintrelPrefixAndThePamLog) {
  fs::create_directories("data/North 40");
  // The prefix alone decides: whatever follows it, be it nothing, a digit or an extension, the
  // file goes.
  const std::vector<std::string> doomed = {"lnm_log_data", "lnm_log_data_0.csv", "auto_lnm_log_data.csv",
                                           "lnm2_log_data7", "auto_lnm2_log_data_x"};
  // Near misses: the prefix in the middle of the name, a prefix one letter short, one that breaks
  // off early, and one in capitals, as the match is case-sensitive.
  const std::vector<std::string> kept = {"my_lnm_log_data.csv", "lnm_log_dat", "auto_lnm", "LNM_LOG_DATA", "notes.txt"};
  for (const auto& name : doomed) write_file_text("data/North 40/" + name, "x");
  for (const auto& name : kept) write_file_text("data/North 40/" + name, "x");
  write_file_text("data/North 40/pam_log.log", "x");
  comm_.field = field_named("North 40", "North 40");

  ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_DELETE_LOGGING, 0));
  data_comm_process_commands(comm_);

  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator("data/North 40")) left.push_back(entry.path().filename().string());
  // Directory iteration has no defined order, so both lists are sorted before they are compared.
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  // pam_log.log is in neither list, so equality here also proves that it was deleted.
  EXPECT_EQ(left, expected);

  auto lines = take_log_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "COMM: delete logging files\n");
  // The heading has a fixed place at the front and is checked by itself; the remaining lines
  // follow directory order and are sorted first.
  lines.erase(lines.begin());
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> deleted;
  for (const auto& name : doomed) deleted.push_back("COMM: Deleting ./data/North 40/" + name + "\n");
  std::sort(deleted.begin(), deleted.end());
  // The expected lines come from doomed alone, so the removal of pam_log.log must leave no line in
  // the log.
  EXPECT_EQ(lines, deleted);
}

TEST_F(FieldCommandsTest, AFieldFolderThatCannotBeOpenedIsSkippedSilently) {
  comm_.field = field_named("Gone", "Gone");
  delete_field_logs(comm_);
  EXPECT_TRUE(take_log_lines().empty());
}

// With ".." as its folder, "./data/.." is the working folder itself, where a file with a matching
// log name lies ready to be deleted if the check fails.
TEST_F(FieldCommandsTest, NamesThatLeadOutOfTheirFolderAreRefusedAndNothingIsTouched) {
  fs::create_directories("data");
  fs::create_directories("simdata");
  write_file_text("lnm_log_data.csv", "outside ./data");
  write_file_text("sim_x.dat", "outside ./simdata");
  comm_.field = field_named("../sim_x", "..");
  delete_field_logs(comm_);
  EXPECT_TRUE(fs::exists("lnm_log_data.csv"));

  choose_simulation_file(comm_);
  EXPECT_FALSE(comm_.modes.simulation_file);
  EXPECT_EQ(comm_.simulation_file, "");
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{"COMM: warning, field folder \"..\" is not a plain file name, not used\n",
                                      "COMM: warning, field name \"../sim_x\" is not a plain file name, not used\n"}));
  // The receiver is still told about the refused name, but as an empty one, so it does not keep an
  // earlier simulation file.
  EXPECT_EQ(gps_.calls, std::vector<std::string>{"sim file "});
}

TEST_F(FieldCommandsTest, AFieldChangeResetsOnlyInSimulationModeWhenTheSimulationFileAppearsOrGoes) {
  // A reset is recognised by its log line, so its logging is switched on for this test.
  ScopedOption reset_log(opt::d_reset, 1);
  fs::create_directories("simdata");
  write_file_text("simdata/sim_Demo.dat", "recorded field");
  struct Step {
    int simulation_mode;
    std::string field;
    bool file;
    bool resets;
  };
  // The steps build on each other and their order matters. The second one clears the file while
  // simulation mode is off, so that the third sees it appear and resets; without it the file would
  // already be known from the first step.
  const Step steps[] = {
      {0, "Demo", true, false},                             // a file, but not in simulation mode
      {0, "Plain", false, false}, {1, "Demo", true, true},  // the file appears in simulation mode
      {1, "Demo", true, false},                             // unchanged
      {1, "Plain", false, true},                            // the file goes
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.field);
    // Set before the field change, which looks at the mode to decide on a reset.
    comm_.modes.simulation_mode = step.simulation_mode;
    change_field(step.field, step.field);
    EXPECT_EQ(comm_.modes.simulation_file, step.file);
    EXPECT_EQ(comm_.simulation_file, step.file ? "./simdata/sim_Demo.dat" : "");
    EXPECT_TRUE(comm_.field_selected);
    EXPECT_EQ(comm_.field.field().name(), step.field);
    // Taking the lines also empties the log, so a reset in one step is not counted again in the
    // next.
    const auto lines = take_log_lines();
    const bool reset = std::any_of(lines.begin(), lines.end(),
                                   [](const std::string& line) { return line.starts_with("RESET: data_comm"); });
    EXPECT_EQ(reset, step.resets);
  }
}

// Logging is stopped before it starts again in the new folder, and the simulation file follows
// last. "South" and "South 1" differ so that a mix-up of name and folder shows.
TEST_F(FieldCommandsTest, AFieldChangeMovesRunningGpsLoggingToTheNewFieldFolder) {
  comm_.gps_logging = true;
  change_field("South", "South 1");
  EXPECT_EQ(gps_.calls, (std::vector<std::string>{"log off", "log on ./data/South 1", "sim file South"}));
  gps_.calls.clear();
  comm_.gps_logging = false;
  // With logging off, a field change must not start it; only the simulation file is passed on.
  change_field("West", "West");
  EXPECT_EQ(gps_.calls, std::vector<std::string>{"sim file West"});

  // The field's own folder is its uuid, not its unique name.
  gps_.calls.clear();
  comm_.gps_logging = true;
  veltrin::protobuf::ClientFarmFieldSingleConfig record = field_named("Field", "04B2BDDF-8A5A");
  // Name, unique name and uuid all differ here, so the expected path can come from the uuid alone.
  record.mutable_field()->set_unique_name("Field0");
  ThreadComm::post_comm_in(new ThreadComm::comm_in_field_change(record));
  data_comm_process_commands(comm_);
  EXPECT_EQ(gps_.calls, (std::vector<std::string>{"log off", "log on ./data/04B2BDDF-8A5A", "sim file Field"}));
}

}  // namespace
