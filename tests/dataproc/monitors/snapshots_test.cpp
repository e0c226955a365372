// Snapshots: the checks of a request, the command to the connectors and the
// progress for the GUI, the file written from the seed data (or without it
// when none come), and the files a day may hold.
#include "dataproc/monitors/snapshots.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/config_ref.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/monitors/monitor_posts.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/dc_tk_packets.h"
#include "packets/gui_live_records.h"
#include "support/debug_log_lines.h"
#include "support/scoped_live_field.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kWallUs = 1'777'906'800'000'000;  // 2026-05-04 15:00:00 UTC

ThreadComm::ConfigData snapshot_config(const std::string& uuid, int rows = 4, bool electric = false) {
  auto planter = std::make_shared<veltrin::config::PlanterConfig>();
  planter->mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  if (electric) planter->mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  ThreadComm::ConfigData config;
  config.config = veltrin::config::ConfigRef(planter, nullptr);
  config.selected_field.mutable_field()->set_uuid(uuid);
  return config;
}

SnapshotInputs ready_inputs() {
  SnapshotInputs in;
  in.modules_configured = true;
  in.data_drive_used_percent = 40.0f;
  in.wall_us = kWallUs;
  return in;
}

// "./data/<uuid>/<prefix>_<local date>_<nn>.dat".
std::string snapshot_path(const std::string& uuid, const char* prefix, int index) {
  const auto seconds = static_cast<std::time_t>(kWallUs / 1'000'000);
  std::tm date{};
  localtime_r(&seconds, &date);
  char name[64];
  std::snprintf(name, sizeof name, "%s_%d_%02d_%02d_%02d.dat", prefix, date.tm_year + 1900, date.tm_mon + 1,
                date.tm_mday, index);
  return "./data/" + uuid + "/" + name;
}

// The seed packet of a section: each row's seeds numbered row * 10000 + seed.
std::vector<uint8_t> seed_packet(int32_t section, int32_t seeds) {
  std::vector<uint8_t> bytes(ThreadComm::kTkSnapshotBodySize);
  ThreadComm::DcTkSnapshotHeader header{};
  header.header.type = ThreadComm::DC_PACKET_TYPE_SNAPSHOT;
  header.section = section;
  header.length = seeds;
  std::memcpy(bytes.data(), &header, sizeof header);
  for (int row = 0; row < ThreadComm::kTkSnapshotRowRoom; ++row) {
    for (int seed = 0; seed < seeds && seed < ThreadComm::kTkSnapshotMaxSamples; ++seed) {
      const auto value = static_cast<uint32_t>(row * 10000 + seed);
      std::memcpy(bytes.data() + sizeof header + static_cast<std::size_t>(row) * ThreadComm::kTkSnapshotRowBytes +
                      static_cast<std::size_t>(seed) * 4,
                  &value, 4);
    }
  }
  return bytes;
}

const ThreadComm::DcBodyHeader& as_body(const std::vector<uint8_t>& bytes) {
  return *reinterpret_cast<const ThreadComm::DcBodyHeader*>(bytes.data());
}

ThreadComm::DcTkSnapshotStatusPacket status_packet(int32_t section, int32_t acquired, int32_t expected) {
  ThreadComm::DcTkSnapshotStatusPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_SNAPSHOT_STATUS;
  packet.section = section;
  packet.samples_per_row = acquired;
  packet.length = expected;
  return packet;
}

class SnapshotTest : public testing::Test {
 protected:
  SnapshotTest() : work_(dir_.path()) { take_log_lines(); }
  ~SnapshotTest() override { take_log_lines(); }

  std::vector<std::pair<int32_t, int32_t>> commands() {
    std::vector<std::pair<int32_t, int32_t>> sent;
    for (const auto& command : posts_.commands<ThreadComm::comm_in_tk_snapshot_cmd>()) {
      sent.emplace_back(command.section, command.length);
    }
    return sent;
  }
  std::vector<std::pair<int32_t, int32_t>> progress() {
    std::vector<std::pair<int32_t, int32_t>> sent;
    for (const auto& record : posts_.gui<GuiSnapshotStatusRecord>(GUI_DATA_IN_SNAPSHOT_STATUS)) {
      sent.emplace_back(record.active, record.percent);
    }
    return sent;
  }

  TempDir dir_;
  ScopedWorkingDir work_;
  ScopedLiveField live_field_;
  MonitorPosts posts_;
  Snapshot snapshot_;
};

TEST_F(SnapshotTest, ARequestIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    int32_t type;
    bool electric;
    SnapshotInputs in;
    const char* message;
  };
  SnapshotInputs test_stand = ready_inputs();
  test_stand.system_mode = 4;
  SnapshotInputs propagating = ready_inputs();
  propagating.modules_configured = false;
  SnapshotInputs full = ready_inputs();
  full.data_drive_used_percent = 95.5f;
  const Case cases[] = {
      {"manual in the test stand mode", 1, false, test_stand, "The requested snapshot type is not available."},
      {"test stand outside its mode", 3, false, ready_inputs(), "The requested snapshot type is not available."},
      {"electric drives", 1, true, ready_inputs(), "The requested snapshot type is not available."},
      {"configuration propagating", 2, false, propagating,
       "Please wait until the previous configuration change has finished propagating through the system."},
      {"drive full", 1, false, full,
       "There is insufficient drive space for acquiring a snapshot.  Use the File & Data Transfer screen to copy "
       "field map data to a USB drive and then delete the data from the internal memory to free up additional "
       "space."},
      {"no completed test", 3, false, test_stand, "Snapshots can only be saved for the most recently completed test."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message;
    EXPECT_EQ(snapshot_.request(snapshot_config("aaaa", 4, c.electric), c.type, 0, &message, c.in), 0);
    EXPECT_EQ(message, c.message);
  }
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(snapshot_.any_active(), 0);
}

TEST_F(SnapshotTest, FiveSnapshotsRunAtOnceAndASixthIsRefused) {
  const ThreadComm::ConfigData config = snapshot_config("aaaa");
  for (int i = 0; i < 4; ++i) ASSERT_EQ(snapshot_.request_manual(config, nullptr, ready_inputs()), 1);
  ASSERT_EQ(snapshot_.request_row_failure(config, ready_inputs()), 1);
  std::string message;
  EXPECT_EQ(snapshot_.request_manual(config, &message, ready_inputs()), 0);
  EXPECT_EQ(message, "Only 5 snapshots can be acquired at the same time.");
  EXPECT_EQ(commands(), (std::vector<std::pair<int32_t, int32_t>>{{3, 1000}, {4, 1000}, {5, 1000}, {6, 1000}, {7, 300}}));
  EXPECT_EQ(progress(), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
  const auto status = status_packet(3, 430, 1000);
  snapshot_.process_status(status.header);
  // 430 of 4300 seeds expected.
  EXPECT_EQ(progress(), (std::vector<std::pair<int32_t, int32_t>>{{5, 10}}));
  snapshot_.reset();
  EXPECT_EQ(snapshot_.any_active(), 0);
  EXPECT_EQ(progress(), (std::vector<std::pair<int32_t, int32_t>>{{0, 100}}));
}

TEST_F(SnapshotTest, TheSeedDataAndGpsTrackAreWrittenUnderTheField) {
  LocationRecord location;
  location.gps_seconds = 77;
  location.latitude = 41.5;
  location.longitude = -93.6;
  location.mean_seed_count = 1.5f;
  snapshot_.add_gps_record(location, 5.0f);
  const ThreadComm::ConfigData config = snapshot_config("aaaa", 2);
  ASSERT_EQ(snapshot_.request_row_failure(config, ready_inputs()), 1);
  const std::vector<uint8_t> packet = seed_packet(3, 300);
  snapshot_.process_data(as_body(packet), config, ready_inputs());
  EXPECT_EQ(snapshot_.any_active(), 0);
  const std::string text = read_file_text(snapshot_path("aaaa", "rowfail", 0));
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.rfind("[Snapshot]\nfile_type=3\ntrigger_type=2\ntrigger_row=0\nseed_count=300\nrow_count=2\n"
                       "seed_data_length=2400\ngps_data_count=1\ngps_data_length=32\ntime_stamp=1777906800\n",
                       0),
            0u);
  const std::size_t data = text.find("[Data]\n");
  ASSERT_NE(data, std::string::npos);
  const std::string binary = text.substr(data + 7);
  ASSERT_EQ(binary.size(), 2400u + 32u);
  uint32_t last_of_row1 = 0;
  std::memcpy(&last_of_row1, binary.data() + 2396, 4);
  EXPECT_EQ(last_of_row1, 10299u);
  int32_t gps_time = 0;
  std::memcpy(&gps_time, binary.data() + 2400, 4);
  EXPECT_EQ(gps_time, 77);
}

TEST_F(SnapshotTest, ModuleProblemsEndTheSnapshotAndAreOnlyLogged) {
  const ThreadComm::ConfigData config = snapshot_config("aaaa");
  struct Case {
    const char* what;
    int32_t section;
    int32_t seeds;
    const char* line;
    int active_after;
  };
  const Case cases[] = {
      {"invalid section", 9, 1000, "Received snapshot data for an invalid snapshot section 9", 1},
      {"inactive section", 4, 1000, "Received snapshot data for an inactive snapshot section 4", 1},
      {"aborted", 3, 0, "The snapshot for section 3 was aborted", 0},
      {"wrong amount", 3, 999, "Received an unexpected amount of snapshot data (999 != 1000 seeds) for section 3", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    snapshot_.reset();
    ASSERT_EQ(snapshot_.request_manual(config, nullptr, ready_inputs()), 1);
    take_log_lines();
    snapshot_.process_data(as_body(seed_packet(c.section, c.seeds)), config, ready_inputs());
    const std::vector<std::string> lines = take_log_line_texts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.line);
    EXPECT_EQ(snapshot_.any_active(), c.active_after);
  }
  EXPECT_FALSE(fs::exists("./data/aaaa"));
}

TEST_F(SnapshotTest, WithoutDataTheTickCompletesTheFirstSnapshotWithoutSeeds) {
  const ThreadComm::ConfigData config = snapshot_config("aaaa");
  ASSERT_EQ(snapshot_.request_manual(config, nullptr, ready_inputs()), 1);
  const auto status = status_packet(3, 500, 999);
  snapshot_.process_status(status.header);
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{"Received an inconsistent snapshot expected seed count (999 != 1000) for section 3"}));
  for (int second = 1; second < 13; ++second) snapshot_.tick(config, ready_inputs());
  EXPECT_EQ(snapshot_.any_active(), 1);
  snapshot_.tick(config, ready_inputs());
  EXPECT_EQ(snapshot_.any_active(), 0);
  const std::string text = read_file_text(snapshot_path("aaaa", "snapshot", 0));
  EXPECT_NE(text.find("seed_count=0\nrow_count=4\nseed_data_length=0\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 7), "[Data]\n");
}

TEST_F(SnapshotTest, TheHundredAndFirstSnapshotOfADayWritesNoFile) {
  const ThreadComm::ConfigData config = snapshot_config("aaaa");
  fs::create_directories("./data/aaaa");
  for (int i = 0; i < 100; ++i) write_file_text(snapshot_path("aaaa", "snapshot", i), "earlier");
  ASSERT_EQ(snapshot_.request_manual(config, nullptr, ready_inputs()), 1);
  take_log_lines();
  snapshot_.process_data(as_body(seed_packet(3, 1000)), config, ready_inputs());
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"Snapshot file limit exceeded."}));
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator("./data/aaaa")) {
    ++files;
    EXPECT_EQ(read_file_text(entry.path().string()), "earlier");
  }
  EXPECT_EQ(files, 100u);
}

TEST_F(SnapshotTest, AFieldUuidThatIsNotOnePlainFolderNameIsRefused) {
  for (const char* uuid : {"..", ".", "", "a/b", "../outside"}) {
    SCOPED_TRACE(uuid);
    const ThreadComm::ConfigData config = snapshot_config(uuid);
    ASSERT_EQ(snapshot_.request_manual(config, nullptr, ready_inputs()), 1);
    take_log_lines();
    snapshot_.process_data(as_body(seed_packet(3, 1000)), config, ready_inputs());
    EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"Invalid field UUID."}));
  }
  EXPECT_TRUE(fs::is_empty("./data"));
  EXPECT_FALSE(fs::exists("./outside"));
}

}  // namespace
