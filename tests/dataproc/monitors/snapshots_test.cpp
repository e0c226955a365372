// Snapshots: the checks of a request, the command to the connectors and the
// progress for the GUI, the file written from the seed data (or without it
// when none come), the files a day may hold, and the test stand's file of
// its last completed test.
#include "dataproc/monitors/field_records/snapshots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/monitors/monitor_posts.h"
#include "dataproc/test_stand/test_stand.h"
#include "options/version.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/dc_cx_packets.h"
#include "packets/dc_tk_packets.h"
#include "packets/gui_live_records.h"
#include "platform/local_time.h"
#include "support/debug_log_lines.h"
#include "support/scoped_live_field.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kWallUs = 1'777'906'800'000'000;  // 2026-05-04 15:00:00 UTC

// The uuid becomes the folder of the snapshot files, the row count decides how many rows of a seed
// packet are written, and an electric drive makes the request unavailable.
ThreadComm::ConfigData snapshot_config(const std::string& uuid, int rows = 4, bool electric = false) {
  auto planter = std::make_shared<veltrin::config::PlanterConfig>();
  planter->mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  if (electric)
    planter->mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  ThreadComm::ConfigData config;
  config.config = veltrin::config::ConfigRef(planter, nullptr);
  config.selected_field.mutable_field()->set_uuid(uuid);
  return config;
}

// Inputs with which an ordinary request succeeds. The refusal cases start from these and spoil a
// single thing, so the message they get can be traced to it.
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
  // The name carries the local date, so the expected one is derived with the same conversion; a
  // fixed date would fail in time zones where this moment falls on another day.
  local_time(seconds, &date);
  char name[64];
  std::snprintf(name, sizeof name, "%s_%d_%02d_%02d_%02d.dat", prefix, date.tm_year + 1900, date.tm_mon + 1,
                date.tm_mday, index);
  return "./data/" + uuid + "/" + name;
}

// The seed packet of a section: each row's seeds numbered row * 10000 + seed.
std::vector<uint8_t> seed_packet(int32_t section, int32_t seeds) {
  // The body has its full size however few seeds it announces, as the rows sit at fixed places in
  // it.
  std::vector<uint8_t> bytes(ThreadComm::kTkSnapshotBodySize);
  ThreadComm::DcTkSnapshotHeader header{};
  header.header.type = ThreadComm::DC_PACKET_TYPE_SNAPSHOT;
  header.section = section;
  header.length = seeds;
  std::memcpy(bytes.data(), &header, sizeof header);
  // Fills the rows beyond the planter's as well, so a file that took in too many of them would
  // show in its length.
  for (int row = 0; row < ThreadComm::kTkSnapshotRowRoom; ++row) {
    // The second bound keeps the writes inside a row's room when a test announces more seeds than
    // fit; the header still carries the announced number.
    for (int seed = 0; seed < seeds && seed < ThreadComm::kTkSnapshotMaxSamples; ++seed) {
      const auto value = static_cast<uint32_t>(row * 10000 + seed);
      // A row starts at a multiple of kTkSnapshotRowBytes after the header, whatever the number of
      // seeds. Copying the bytes avoids relying on the alignment of the buffer.
      std::memcpy(bytes.data() + sizeof header + static_cast<std::size_t>(row) * ThreadComm::kTkSnapshotRowBytes +
                      static_cast<std::size_t>(seed) * 4,
                  &value, 4);
    }
  }
  return bytes;
}

// A view into the vector, not a copy. A temporary vector may be passed within one call, because it
// lives until the full expression ends.
const ThreadComm::DcBodyHeader& as_body(const std::vector<uint8_t>& bytes) {
  return *reinterpret_cast<const ThreadComm::DcBodyHeader*>(bytes.data());
}

// The tests hand over just the packet's header, and the counts are reached through it, so the
// packet has to be a named object that outlives the call.
ThreadComm::DcTkSnapshotStatusPacket status_packet(int32_t section, int32_t acquired, int32_t expected) {
  ThreadComm::DcTkSnapshotStatusPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_SNAPSHOT_STATUS;
  packet.section = section;
  packet.samples_per_row = acquired;
  packet.length = expected;
  return packet;
}

// Runs a Snapshot inside a temporary working directory, so that the relative ./data paths land
// there. The test stand and the log lines are global and outlive a test, hence they are cleared
// both before and after it.
class SnapshotTest : public testing::Test {
 protected:
  SnapshotTest() : work_(dir_.path()) {
    calvex_ultra_reset_test_stand();
    take_log_lines();
  }
  ~SnapshotTest() override {
    calvex_ultra_reset_test_stand();
    take_log_lines();
  }

  std::vector<std::pair<int32_t, int32_t>> commands() {
    std::vector<std::pair<int32_t, int32_t>> sent;
    for (const auto& command : posts_.commands<ThreadComm::comm_in_tk_snapshot_cmd>()) {
      sent.emplace_back(command.section, command.length);
    }
    return sent;
  }
  // Pairs of active snapshots and percent. Reading takes the records out, so a call gives those
  // posted since the call before.
  std::vector<std::pair<int32_t, int32_t>> progress() {
    std::vector<std::pair<int32_t, int32_t>> sent;
    for (const auto& record : posts_.gui<GuiSnapshotStatusRecord>(GUI_DATA_IN_SNAPSHOT_STATUS)) {
      sent.emplace_back(record.active, record.percent);
    }
    return sent;
  }

  // The order of the members matters: the directory has to exist before work_ enters it, and being
  // destroyed in reverse order, work_ leaves it before it is removed.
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
  // Mode 4 alone makes the test stand type available. No run has been stored since the fixture
  // cleared the stand, so the last case gets past the mode check and fails for want of a completed
  // test.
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
  // A refusal leaves nothing behind: no command went to the connectors and no snapshot was begun.
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(snapshot_.any_active(), 0);
}

TEST_F(SnapshotTest, FiveSnapshotsRunAtOnceAndASixthIsRefused) {
  const ThreadComm::ConfigData config = snapshot_config("aaaa");
  for (int i = 0; i < 4; ++i) ASSERT_EQ(snapshot_.request_manual(config, nullptr, ready_inputs()), 1);
  // A row failure snapshot takes one of the same five places as the manual ones.
  ASSERT_EQ(snapshot_.request_row_failure(config, ready_inputs()), 1);
  std::string message;
  EXPECT_EQ(snapshot_.request_manual(config, &message, ready_inputs()), 0);
  EXPECT_EQ(message, "Only 5 snapshots can be acquired at the same time.");
  // Sections are given out from 3 upwards in the order of the requests. A manual snapshot asks for
  // 1000 seeds per row and a row failure for 300; the refused sixth sends no command.
  EXPECT_EQ(commands(),
            (std::vector<std::pair<int32_t, int32_t>>{{3, 1000}, {4, 1000}, {5, 1000}, {6, 1000}, {7, 300}}));
  EXPECT_EQ(progress(), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
  const auto status = status_packet(3, 430, 1000);
  // The percentage is taken over all running snapshots together: 4 x 1000 + 300 = 4300 seeds are
  // expected, and the 430 of section 3 are 10 percent of them.
  snapshot_.process_status(status.header);
  // 430 of 4300 seeds expected.
  EXPECT_EQ(progress(), (std::vector<std::pair<int32_t, int32_t>>{{5, 10}}));
  snapshot_.reset();
  EXPECT_EQ(snapshot_.any_active(), 0);
  // With nothing left running the GUI gets a closing record of 100 percent.
  EXPECT_EQ(progress(), (std::vector<std::pair<int32_t, int32_t>>{{0, 100}}));
}

TEST_F(SnapshotTest, TheSeedDataAndGpsTrackAreWrittenUnderTheField) {
  LocationRecord location;
  location.gps_seconds = 77;
  location.latitude = 41.5;
  location.longitude = -93.6;
  location.mean_seed_count = 1.5f;
  // The track is collected independently of any request; this record comes before the snapshot and
  // still goes into its file.
  snapshot_.add_gps_record(location, 5.0f);
  const ThreadComm::ConfigData config = snapshot_config("aaaa", 2);
  ASSERT_EQ(snapshot_.request_row_failure(config, ready_inputs()), 1);
  const std::vector<uint8_t> packet = seed_packet(3, 300);
  // The data completes the snapshot within this call, so the file can be read right after it.
  snapshot_.process_data(as_body(packet), config, ready_inputs());
  EXPECT_EQ(snapshot_.any_active(), 0);
  const std::string text = read_file_text(snapshot_path("aaaa", "rowfail", 0));
  ASSERT_FALSE(text.empty());
  // Looking backwards from position 0 can match at the start alone, so this is a test for a
  // prefix. The seed length is 300 seeds x 2 rows x 4 bytes = 2400.
  EXPECT_EQ(text.rfind("[Snapshot]\nfile_type=3\ntrigger_type=2\ntrigger_row=0\nseed_count=300\nrow_count=2\n"
                       "seed_data_length=2400\ngps_data_count=1\ngps_data_length=32\ntime_stamp=1777906800\n",
                       0),
            0u);
  const std::size_t data = text.find("[Data]\n");
  ASSERT_NE(data, std::string::npos);
  // Skips the 7 characters of the marker line; the rest is binary, the seeds first and then the
  // GPS records.
  const std::string binary = text.substr(data + 7);
  ASSERT_EQ(binary.size(), 2400u + 32u);
  uint32_t last_of_row1 = 0;
  // The seeds are stored row by row, so the last four of the 2400 bytes are seed 299 of row 1:
  // 10000 + 299.
  std::memcpy(&last_of_row1, binary.data() + 2396, 4);
  EXPECT_EQ(last_of_row1, 10299u);
  int32_t gps_time = 0;
  std::memcpy(&gps_time, binary.data() + 2400, 4);
  EXPECT_EQ(gps_time, 77);
}

// Data for another section says nothing about the running snapshot, so that one goes on. An abort,
// told by 0 seeds, or a wrong amount for its own section ends it.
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
    // The first two cases leave their snapshot running. Without the reset the next request would
    // get section 4 instead of the 3 that the cases count on.
    snapshot_.reset();
    ASSERT_EQ(snapshot_.request_manual(config, nullptr, ready_inputs()), 1);
    // Drops what the request logged, so that the first line left comes from the data.
    take_log_lines();
    snapshot_.process_data(as_body(seed_packet(c.section, c.seeds)), config, ready_inputs());
    const std::vector<std::string> lines = take_log_line_texts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.line);
    EXPECT_EQ(snapshot_.any_active(), c.active_after);
  }
  // Not even the folder is made, in the cases that end the snapshot included.
  EXPECT_FALSE(fs::exists("./data/aaaa"));
}

TEST_F(SnapshotTest, WithoutDataTheTickCompletesTheFirstSnapshotWithoutSeeds) {
  const ThreadComm::ConfigData config = snapshot_config("aaaa");
  ASSERT_EQ(snapshot_.request_manual(config, nullptr, ready_inputs()), 1);
  const auto status = status_packet(3, 500, 999);
  snapshot_.process_status(status.header);
  // A differing seed count in a status is reported but does not end the snapshot, which still
  // waits for its data.
  EXPECT_EQ(
      take_log_line_texts(),
      (std::vector<std::string>{"Received an inconsistent snapshot expected seed count (999 != 1000) for section 3"}));
  // Twelve ticks leave the snapshot waiting; the thirteenth, below, gives up on the data.
  for (int second = 1; second < 13; ++second) snapshot_.tick(config, ready_inputs());
  EXPECT_EQ(snapshot_.any_active(), 1);
  snapshot_.tick(config, ready_inputs());
  EXPECT_EQ(snapshot_.any_active(), 0);
  const std::string text = read_file_text(snapshot_path("aaaa", "snapshot", 0));
  EXPECT_NE(text.find("seed_count=0\nrow_count=4\nseed_data_length=0\n"), std::string::npos);
  // The text ends with the marker: there are neither seeds nor, as no location was added, GPS
  // records.
  EXPECT_EQ(text.substr(text.size() - 7), "[Data]\n");
}

TEST_F(SnapshotTest, TheHundredAndFirstSnapshotOfADayWritesNoFile) {
  const ThreadComm::ConfigData config = snapshot_config("aaaa");
  fs::create_directories("./data/aaaa");
  // Takes the indexes 00 to 99, which is every name the day has to give.
  for (int i = 0; i < 100; ++i) write_file_text(snapshot_path("aaaa", "snapshot", i), "earlier");
  ASSERT_EQ(snapshot_.request_manual(config, nullptr, ready_inputs()), 1);
  take_log_lines();
  snapshot_.process_data(as_body(seed_packet(3, 1000)), config, ready_inputs());
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"Snapshot file limit exceeded."}));
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator("./data/aaaa")) {
    ++files;
    // The old content shows that no earlier file was overwritten to make room.
    EXPECT_EQ(read_file_text(entry.path().string()), "earlier");
  }
  EXPECT_EQ(files, 100u);
}

TEST_F(SnapshotTest, AFieldUuidThatIsNotOnePlainFolderNameIsRefused) {
  // Names that would leave ./data, stay in it or reach a deeper folder. The request itself is
  // accepted; the name is refused when the file is to be written. The snapshot ends all the same,
  // as the next round gets section 3 again.
  for (const char* uuid : {"..", ".", "", "a/b", "../outside"}) {
    SCOPED_TRACE(uuid);
    const ThreadComm::ConfigData config = snapshot_config(uuid);
    ASSERT_EQ(snapshot_.request_manual(config, nullptr, ready_inputs()), 1);
    take_log_lines();
    snapshot_.process_data(as_body(seed_packet(3, 1000)), config, ready_inputs());
    EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"Invalid field UUID."}));
  }
  // is_empty throws when the path does not exist, so ./data itself has to be there, with nothing
  // in it.
  EXPECT_TRUE(fs::is_empty("./data"));
  // This is where "../outside" would lead, seen from ./data.
  EXPECT_FALSE(fs::exists("./outside"));
}

// The stand's state after a run: seeds_a and seeds_b records (interval
// 10 + i and 20 + i ms, cells i + 1 and i + 5) held for test held, the
// current record numbered current and ended at 1'700'000'000, in state
// `state`, with these runs stored.
void set_stand_after_run(uint32_t held, uint32_t current, int32_t state, int32_t seeds_a, int32_t seeds_b,
                         const std::vector<uint32_t>& stored) {
  // Held for the whole set-up, because the stand is shared and its parts have to change together.
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  // The seeds are taken in under this number. The record gets its current number only after that,
  // so two different values give a stand whose seeds belong to another test.
  stand.record.test_number = held;
  stand.record.seeds_per_test = 100;
  stand.record.set_nominal_spacing_distance = 0.5F;
  ThreadComm::DcCxLiveSeedPacket packet{};
  packet.count_a = seeds_a;
  packet.count_b = seeds_b;
  // The interval goes into the first byte alone, so it has to stay below 256; the cell is the last
  // byte of the five.
  const auto put = [](uint8_t* bytes, int interval, int cell) {
    const uint8_t entry[ThreadComm::kCxLiveSeedEntryBytes] = {static_cast<uint8_t>(interval), 0, 0x64, 0x10,
                                                              static_cast<uint8_t>(cell)};
    std::memcpy(bytes, entry, sizeof entry);
  };
  for (int i = 0; i < seeds_a; ++i) put(packet.entries_a[i], 10 + i, i + 1);
  for (int i = 0; i < seeds_b; ++i) put(packet.entries_b[i], 20 + i, i + 5);
  const CalvexCropFigures crop{500, 0.8F, 0.4F, 0.2F, 0.1F, 140.0F, 2.5F};
  // The seeds are passed as those of a running test; the state that the snapshot looks at is set
  // further down.
  stand.statistics.process_live_seeds(packet, CXULTRA_TEST_RUNNING, crop, &stand.record);
  stand.record.test_number = current;
  stand.record.test_end_time = 1'700'000'000;
  stand.status.test_state = state;
  stand.selected_test = static_cast<int32_t>(current);
  // The stored runs are copies of the current record that differ by their number, which decides
  // which run is the newest.
  for (uint32_t number : stored) {
    CalvexUltraTestRecord run = stand.record;
    run.test_number = number;
    stand.log.add_summary(run);
  }
}

SnapshotInputs test_stand_inputs() {
  SnapshotInputs in = ready_inputs();
  // Selects the test stand, where a manual request saves the completed test instead of asking the
  // connectors for seeds. The hardware version and serial number turn up in the configuration part
  // of the file.
  in.system_mode = 4;
  in.hardware_version = 5;
  in.serial_number = 8'200'001;
  return in;
}

TEST_F(SnapshotTest, ATestStandSnapshotNeedsTheNewestCompletedTestWithItsSeeds) {
  struct Case {
    const char* what;
    uint32_t held;
    uint32_t current;
    int32_t state;
    std::vector<uint32_t> stored;
    const char* message;
  };
  const char* const only_latest = "Snapshots can only be saved for the most recently completed test.";
  const Case cases[] = {
      {"test still running", 7, 7, CXULTRA_TEST_RUNNING, {7}, only_latest},
      {"no test number", 0, 0, CXULTRA_TEST_COMPLETE, {}, only_latest},
      {"a newer run is stored", 7, 7, CXULTRA_TEST_COMPLETE, {7, 8}, only_latest},
      {"the seeds are another test's", 6, 7, CXULTRA_TEST_COMPLETE, {6, 7}, "Seed data is not available."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stored runs would otherwise carry over, and run 8 of the third case would make test 7 of the
    // fourth look outdated.
    calvex_ultra_reset_test_stand();
    set_stand_after_run(c.held, c.current, c.state, 3, 2, c.stored);
    std::string message;
    EXPECT_EQ(snapshot_.request_manual(snapshot_config("aaaa"), &message, test_stand_inputs()), 0);
    EXPECT_EQ(message, c.message);
    // -1 stands for no test saved; a refusal must not mark the test as saved, or it could not be
    // saved later.
    EXPECT_EQ(snapshot_.last_saved_test(), -1);
  }
  EXPECT_FALSE(fs::exists("./data/CalvexUltra"));
  EXPECT_TRUE(commands().empty());
}

TEST_F(SnapshotTest, TheCompletedTestIsSavedOnceWithItsSeedsNewestFirst) {
  // Three seeds on one sensor and two on the other, so that the shorter one needs padding. Run 7
  // is the newest stored and the one the seeds belong to.
  set_stand_after_run(7, 7, CXULTRA_TEST_COMPLETE, 3, 2, {5, 7});
  std::string message;
  ASSERT_EQ(snapshot_.request_manual(snapshot_config("aaaa"), &message, test_stand_inputs()), 1);
  EXPECT_EQ(message, "Snapshot data was saved for test 7.");
  EXPECT_EQ(snapshot_.last_saved_test(), 7);
  // The seeds are already in the stand, so the file is written within the request and nothing is
  // left running.
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(snapshot_.any_active(), 0);

  // The folder is the test stand's and not that of the selected field. The name has the date of
  // the request, while the time stamp inside is the end of the test.
  const std::string text = read_file_text(snapshot_path("CalvexUltra", "snapshot", 0));
  // The seed count is that of the fuller sensor, and both take that much room: 2 sensors x 3 seeds
  // x 5 bytes = 30.
  EXPECT_EQ(text.rfind("[Snapshot]\nfile_type=3\ntrigger_type=3\nseed_count=3\nsensor_count=2\nseed_data_length=30\n"
                       "gps_data_count=0\ngps_data_length=0\ntime_stamp=1700000000\n[Calvex Ultra Test]\n",
                       0),
            0u);
  EXPECT_NE(text.find("\ntest_number=7\n"), std::string::npos);
  const std::string tail = "[Configuration]\ndisplay_unit_software_version=" + std::string(kOrvVersion) +
                           "\ndisplay_unit_hardware_version=5\ndisplay_unit_serial_number=8200001\n[Data]\n";
  const std::size_t data = text.find(tail);
  ASSERT_NE(data, std::string::npos);
  // The intervals 10, 11 and 12 went in by age, so 12 with cell 3 comes first. The missing third
  // seed of sensor 1 is five zero bytes at the end.
  const std::vector<uint8_t> expected = {
      12, 0, 0x64, 0x10, 3, 11, 0, 0x64, 0x10, 2, 10, 0, 0x64, 0x10, 1,  // sensor 0, newest first
      21, 0, 0x64, 0x10, 6, 20, 0, 0x64, 0x10, 5, 0,  0, 0,    0,    0,  // sensor 1, padded
  };
  const std::string binary = text.substr(data + tail.size());
  EXPECT_EQ(std::vector<uint8_t>(binary.begin(), binary.end()), expected);

  // The stand has not changed, so the refusal rests on the number of the last saved test.
  EXPECT_EQ(snapshot_.request_manual(snapshot_config("aaaa"), &message, test_stand_inputs()), 0);
  EXPECT_EQ(message, "A snapshot has already been saved for test 7.");
  EXPECT_FALSE(fs::exists(snapshot_path("CalvexUltra", "snapshot", 1)));
}

}  // namespace
