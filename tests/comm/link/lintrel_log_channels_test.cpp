// The Lintrel data logs in a working folder of their own: file names, header
// lines, the periph records' writers, the 90 s limit, and what the data
// logging thread makes of it (its packets run here, in the test's thread).
#include "comm/link/lintrel_log_channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "comm/link/comm_commands.h"
#include "comm/link/data_comm.h"
#include "comm/link/field_commands.h"
#include "datalog/data_log_files.h"
#include "datalog/data_log_packets.h"
#include "packets/comm_in_field_change.h"
#include "platform/local_time.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"
#include "util/utc_time.h"

namespace {

using namespace Comm;
namespace fs = std::filesystem;

constexpr const char* kFolder = "./data/North 40";

struct Attached {
  int channel;
  bool writer;
  bool operator==(const Attached&) const = default;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A file's lines without their "<ms>," prefix.
std::vector<std::string> unprefixed_lines(const std::string& path) {
  std::vector<std::string> lines;
  const std::regex prefix("^\\d+,");
  for (const std::string& line : lines_of(read_file_text(path))) lines.push_back(std::regex_replace(line, prefix, ""));
  return lines;
}

class LintrelLogChannelsTest : public testing::Test {
 protected:
  LintrelLogChannelsTest() {
    take_data_log_packets();
    take_log_lines();
  }

  // Runs what reached the data logging inbox, as its thread would.
  void run_data_logging() {
    for (const LogPacket& packet : take_data_log_packets()) {
      switch (packet.type) {
        case LOGGING_IN_OPEN:
          files_.data_log_open(packet.name, packet.flags);
          break;
        case LOGGING_IN_WRITE:
          files_.data_log_write(packet.name, packet.text);
          break;
        case LOGGING_IN_CLOSE:
          files_.data_log_close(packet.name);
          break;
        default:
          FAIL() << packet.type;
      }
    }
  }

  std::vector<Attached> take_attached() { return std::exchange(attached_, {}); }

  TempDir dir_;
  ScopedWorkingDir in_dir_{dir_.path()};
  ManualClock clock_;
  bool field_selected_ = true;
  std::optional<std::string> folder_ = kFolder;
  std::vector<Attached> attached_;
  LintrelLogChannels logs_{{clock_, [this] { return field_selected_; }, [this] { return folder_; },
                            [this](int channel, ThreadComm::LoggingFile* writer) {
                              attached_.push_back({channel, writer != nullptr});
                            }}};
  DataLogFiles files_;
};

TEST_F(LintrelLogChannelsTest, AutomaticLogsOpenBothChannelsWithTheirHeader) {
  clock_.set_wall_us(1'700'000'000'000'000);
  logs_.start(7);

  const std::string iso = "2023-11-14T22:13:20Z";
  const std::vector<LogPacket> expected_packets = {
      {LOGGING_IN_OPEN, DATA_LOG_TRUNCATE | DATA_LOG_MONOTONIC_MS, "./data/North 40/auto_lnm_log_data_0.csv", ""},
      {LOGGING_IN_WRITE, 0, "./data/North 40/auto_lnm_log_data_0.csv", "\n"},
      {LOGGING_IN_WRITE, 0, "./data/North 40/auto_lnm_log_data_0.csv", iso + "\n"},
      {LOGGING_IN_WRITE, 0, "./data/North 40/auto_lnm_log_data_0.csv", "Version: 2\n"},
      {LOGGING_IN_WRITE, 0, "./data/North 40/auto_lnm_log_data_0.csv", "EventCode: 7\n"},
      {LOGGING_IN_OPEN, DATA_LOG_TRUNCATE | DATA_LOG_MONOTONIC_MS, "./data/North 40/auto_lnm2_log_data_0.csv", ""},
      {LOGGING_IN_WRITE, 0, "./data/North 40/auto_lnm2_log_data_0.csv", "\n"},
      {LOGGING_IN_WRITE, 0, "./data/North 40/auto_lnm2_log_data_0.csv", iso + "\n"},
      {LOGGING_IN_WRITE, 0, "./data/North 40/auto_lnm2_log_data_0.csv", "Version: 2\n"},
      {LOGGING_IN_WRITE, 0, "./data/North 40/auto_lnm2_log_data_0.csv", "EventCode: 7\n"},
  };
  EXPECT_EQ(take_data_log_packets(), expected_packets);
  EXPECT_EQ(take_attached(), (std::vector<Attached>{{0, true}, {1, true}}));
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"COMM: enabling LNM logging for LNM 0\n",
                                                        "COMM: enabling LNM logging for LNM 1\n"}));
}

TEST_F(LintrelLogChannelsTest, ManualLogsTakeTodaysFirstFreeCounter) {
  const auto seconds = static_cast<std::time_t>(clock_.wall_us() / 1'000'000);
  std::tm local{};
  local_time(seconds, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  const std::string base = std::string(kFolder) + "/lnm_log_data_" + date;
  fs::create_directories(kFolder);
  write_file_text(base + "_000.csv", "old");
  write_file_text(base + "_001.csv", "old");

  logs_.start(0);
  logs_.lnm_logging_stop();
  run_data_logging();

  EXPECT_EQ(read_file_text(base + "_000.csv"), "old");
  EXPECT_EQ(unprefixed_lines(base + "_002.csv"),
            (std::vector<std::string>{"", format_iso8601_utc(clock_.wall_us()), "Version: 2"}));
  EXPECT_TRUE(std::regex_match(lines_of(read_file_text(base + "_002.csv"))[2], std::regex("\\d+,Version: 2")));
  EXPECT_TRUE(fs::exists(std::string(kFolder) + "/lnm2_log_data_" + date + "_000.csv"));
}

TEST_F(LintrelLogChannelsTest, FifthAutomaticLogOverwritesTheFourth) {
  for (int event = 1; event <= 5; ++event) {
    logs_.start(event);
    logs_.lnm_logging_stop();
    run_data_logging();
  }
  for (int number = 0; number < 4; ++number) {
    SCOPED_TRACE(number);
    const int event = number == 3 ? 5 : number + 1;
    for (const char* base : {"auto_lnm_log_data", "auto_lnm2_log_data"}) {
      const std::string path = std::string(kFolder) + "/" + base + "_" + std::to_string(number) + ".csv";
      const std::vector<std::string> lines = unprefixed_lines(path);
      ASSERT_EQ(lines.size(), 4u) << path;
      EXPECT_EQ(lines[3], "EventCode: " + std::to_string(event));
    }
  }
  EXPECT_FALSE(fs::exists(std::string(kFolder) + "/auto_lnm_log_data_4.csv"));
}

TEST_F(LintrelLogChannelsTest, NothingBeforeAFieldIsSelected) {
  field_selected_ = false;
  logs_.start(3);
  EXPECT_TRUE(take_data_log_packets().empty());
  EXPECT_TRUE(take_attached().empty());
  EXPECT_TRUE(take_log_lines().empty());

  clock_.advance_us(100'000'000);
  logs_.check_time_limit();
  EXPECT_TRUE(take_attached().empty());
}

TEST_F(LintrelLogChannelsTest, SecondEnableIsIgnoredOnBothChannels) {
  logs_.start(0);
  take_data_log_packets();
  take_attached();
  take_log_lines();

  logs_.start(4);
  EXPECT_TRUE(take_data_log_packets().empty());
  EXPECT_TRUE(take_attached().empty());
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"COMM: ignoring LNM logging request for LNM 0\n",
                                                        "COMM: ignoring LNM logging request for LNM 1\n"}));
}

TEST_F(LintrelLogChannelsTest, StopClearsBothWritersThenClosesTheFiles) {
  logs_.start(2);
  const std::vector<LogPacket> opened = take_data_log_packets();
  take_attached();

  logs_.lnm_logging_stop();
  EXPECT_EQ(take_attached(), (std::vector<Attached>{{0, false}, {1, false}}));
  EXPECT_EQ(take_data_log_packets(), (std::vector<LogPacket>{{LOGGING_IN_CLOSE, 0, opened.front().name, ""},
                                                             {LOGGING_IN_CLOSE, 0, opened.back().name, ""}}));

  logs_.lnm_logging_stop();  // nothing open: the flags are cleared again, nothing closed
  EXPECT_EQ(take_attached(), (std::vector<Attached>{{0, false}, {1, false}}));
  EXPECT_TRUE(take_data_log_packets().empty());
}

TEST_F(LintrelLogChannelsTest, LogsEndNinetySecondsAfterTheirStart) {
  logs_.start(0);
  take_data_log_packets();
  take_attached();

  clock_.advance_us(90'000'000);
  logs_.check_time_limit();
  EXPECT_TRUE(take_attached().empty());

  clock_.advance_us(1);
  logs_.check_time_limit();
  EXPECT_EQ(take_attached(), (std::vector<Attached>{{0, false}, {1, false}}));
  EXPECT_EQ(take_data_log_packets().size(), 2u);

  clock_.advance_us(100'000'000);
  logs_.check_time_limit();
  EXPECT_TRUE(take_attached().empty());
}

TEST_F(LintrelLogChannelsTest, RefusedFolderOpensNoFile) {
  folder_ = std::nullopt;
  logs_.start(1);
  logs_.start(0);
  EXPECT_TRUE(take_data_log_packets().empty());
  EXPECT_TRUE(take_attached().empty());
}

TEST_F(LintrelLogChannelsTest, FileNamesOfEachChannelAndKind) {
  EXPECT_EQ(logs_.lnm_log_file_name(0, "./data/f", true), "./data/f/auto_lnm_log_data_0.csv");
  EXPECT_EQ(logs_.lnm_log_file_name(1, "./data/f", true), "./data/f/auto_lnm2_log_data_0.csv");
  EXPECT_TRUE(std::regex_match(logs_.lnm_log_file_name(0, "./data/f", false),
                               std::regex("\\./data/f/lnm_log_data_\\d{4}-\\d\\d-\\d\\d_000\\.csv")));
  EXPECT_TRUE(std::regex_match(logs_.lnm_log_file_name(1, "./data", false),
                               std::regex("\\./data/lnm2_log_data_\\d{4}-\\d\\d-\\d\\d_000\\.csv")));
  EXPECT_EQ(logs_.lnm_log_file_name(2, "./data/f", true), "");
  EXPECT_EQ(logs_.lnm_log_file_name(-1, "./data/f", false), "");
}

// The thread's commands reach the logs, and a field folder that would lead
// out of "./data" opens nothing.
class LintrelLogCommandsTest : public testing::Test {
 protected:
  LintrelLogCommandsTest() {
    while (auto* command = ThreadComm::comm_in_pop()) delete command;
    take_data_log_packets();
    take_log_lines();
    comm_.lintrel_logs = &logs_;
  }
  ~LintrelLogCommandsTest() override { take_log_lines(); }

  void post(ThreadComm::CommInPacket* command) {
    ThreadComm::post_comm_in(command);
    data_comm_process_commands(comm_);
  }
  void change_field(const std::string& folder) {
    veltrin::protobuf::ClientFarmFieldSingleConfig record;
    record.mutable_field()->set_uuid(folder);
    post(new ThreadComm::comm_in_field_change(record));
  }
  void enable(int event_code) { post(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_ENABLE_LNM_LOGGING, event_code)); }

  TempDir dir_;
  ScopedWorkingDir in_dir_{dir_.path()};
  ManualClock clock_;
  DataComm comm_{clock_};
  std::vector<Attached> attached_;
  LintrelLogChannels logs_{{clock_, [this] { return comm_.field_selected; },
                            [this] { return field_folder_path(comm_); },
                            [this](int channel, ThreadComm::LoggingFile* writer) {
                              attached_.push_back({channel, writer != nullptr});
                            }}};
};

std::vector<std::string> opened_names(const std::vector<LogPacket>& packets) {
  std::vector<std::string> names;
  for (const LogPacket& packet : packets) {
    if (packet.type == LOGGING_IN_OPEN) names.push_back(packet.name);
  }
  return names;
}

TEST_F(LintrelLogCommandsTest, EnableAfterAFieldChangeLogsIntoTheFieldsFolder) {
  enable(6);
  EXPECT_TRUE(take_data_log_packets().empty());

  change_field("North 40");
  enable(6);
  EXPECT_EQ(opened_names(take_data_log_packets()),
            (std::vector<std::string>{"./data/North 40/auto_lnm_log_data_0.csv",
                                      "./data/North 40/auto_lnm2_log_data_0.csv"}));

  post(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_DISABLE_LNM_LOGGING, 0));
  EXPECT_EQ(take_data_log_packets().size(), 2u);  // both closed
}

TEST_F(LintrelLogCommandsTest, FolderLeadingOutOfTheDataFolderOpensNothing) {
  for (const char* folder : {"../escape", "..", "a/b", "/tmp"}) {
    SCOPED_TRACE(folder);
    change_field(folder);
    enable(1);
    enable(0);
    EXPECT_TRUE(take_data_log_packets().empty());
    EXPECT_EQ(std::count(attached_.begin(), attached_.end(), Attached{0, true}), 0);
  }
}

}  // namespace
