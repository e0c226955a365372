// The field-map writer's recording: queue limits and clearing, opening,
// continuing and splitting files, headers that cannot be written and the
// unfinished files removed at start-up, the drive check, the system-log
// backlog spliced into the first record of a file, and records that cannot
// be written whole.
#include <glib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "io/storage_full.h"
#include "mapping/recording/field_map_writer_fixture.h"
#include "packets/data_proc_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/small_folder.h"
#include "thread_comm/thread_inboxes.h"

using veltrin::event::FieldMapLegacyDataEvent;
using veltrin::event::FieldMapRestartEvent;
using veltrin::event::FieldMapSidedressDataEvent;
using veltrin::protobuf::FieldMapDataSet;

namespace {

// A missing file gives -1 and not 0, so it cannot be mistaken for an empty one.
int64_t writer_test_file_size(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? static_cast<int64_t>(status.st_size) : -1;
}

// The names in the folder, sorted.
std::vector<std::string> writer_test_names(const std::string& folder) {
  std::vector<std::string> names;
  // A folder that cannot be opened gives an empty list, the same as an empty folder.
  if (GDir* dir = g_dir_open(folder.c_str(), 0, nullptr)) {
    while (const char* name = g_dir_read_name(dir)) names.emplace_back(name);
    g_dir_close(dir);
  }
  // Folder entries come in no fixed order, and callers compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Matches whole lines. Captured lines keep their newline, so the text has to end in one as well.
bool writer_test_has_line(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line == text) return true;
  }
  return false;
}

}  // namespace

class FieldMapWriterTest : public FieldMapWriterFixture {};

TEST_F(FieldMapWriterTest, QueueLimitFollowsTheGpsFrequency) {
  // Before any location arrives the limit is already the highest one, 25.
  EXPECT_EQ(writer_->queueLimit(), 25);
  const struct {
    uint32_t frequency;
    int limit;
  } cases[] = {{0, 5}, {1, 5}, {2, 10}, {4, 20}, {5, 25}, {10, 25}};
  // The limit is five times the frequency, held between 5 and 25: 0 gives 5, 4 gives 20, and 10
  // gives 25 instead of 50.
  for (const auto& c : cases) {
    location(c.frequency);
    EXPECT_EQ(writer_->queueLimit(), c.limit) << c.frequency;
  }
}

TEST_F(FieldMapWriterTest, ClearingKeepsTwiceTheLimitAndAStartKeepsTheLimit) {
  location(10);
  // With no file open the records stay queued. Record i carries time i and log entry 1000 + i, so
  // both can be traced later.
  for (uint32_t i = 0; i < 60; ++i) send(located(i, {1000 + i}));
  EXPECT_EQ(writer_->queuedRecords(), 60u);  // cleared at the first event only
  // Just over five seconds, after which the next event clears the queue again. Frequency 10 means
  // a limit of 25, so 50 records stay and the oldest ten, 0 to 9, go.
  clock_.advance_us(5'000'001);
  location(10);
  EXPECT_EQ(writer_->queuedRecords(), 50u);
  // Opening a file cuts the queue to the limit itself: of records 10 to 59 the last 25 stay, so
  // the file begins with record 35.
  start();
  ASSERT_TRUE(writer_->isOpen());
  const std::vector<FieldMapDataSet> records = records_of(data_file(0));
  ASSERT_EQ(records.size(), 25u);
  EXPECT_EQ(records.front().location(0).monotonic_time_usec(), 35u);
  // The 35 dropped records' entries reach the file through the backlog,
  // ahead of the first record's own entry.
  ASSERT_EQ(records.front().system_log_event_size(), 36);
  EXPECT_EQ(records.front().system_log_event(0).internal_id(), 1000u);
  EXPECT_EQ(records.front().system_log_event(34).internal_id(), 1034u);
  EXPECT_EQ(records.front().system_log_event(35).internal_id(), 1035u);
}

TEST_F(FieldMapWriterTest, ThreeStartsInADayGiveOneContinuedFile) {
  for (uint64_t run = 0; run < 3; ++run) {
    start();
    send(located(run * 10));
    send(located(run * 10 + 1));
    stop();
    EXPECT_FALSE(writer_->isOpen());
  }
  // Three runs of two records each, all on the same clock date, end up in file 000, and the next
  // number is never used.
  EXPECT_EQ(records_of(data_file(0)).size(), 6u);
  EXPECT_FALSE(g_file_test(data_file(1).c_str(), G_FILE_TEST_EXISTS));
}

TEST_F(FieldMapWriterTest, RestartWithNewFileOpensTheNextNumberWithoutContinuing) {
  start();
  send(located(1));
  // The first argument asks for a new file whatever the size of the current one. The
  // size-dependent restart, with the arguments 0 and 1, is tested below.
  deliver<FieldMapRestartEvent>(1, 0, FieldMapHeaderInfo());
  ASSERT_TRUE(writer_->isOpen());
  EXPECT_EQ(writer_->path(), data_file(1));
  send(located(2));
  stop();
  // One record in each file shows that the first was closed with its record and that nothing was
  // carried over into the second.
  EXPECT_EQ(records_of(data_file(0)).size(), 1u);
  EXPECT_EQ(records_of(data_file(1)).size(), 1u);
}

TEST_F(FieldMapWriterTest, RestartSplitsOnlyAFileAboveTheSplitSize) {
  // The split size is 3 x 1024 x 1024 = 3,145,728 bytes, and a file has to exceed it: at exactly
  // that size the restart goes on in the same file, one byte more opens another.
  const struct {
    int64_t size;
    bool split;
  } cases[] = {{3'145'728, false}, {3'145'729, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // A field of its own gives each case a fresh file, untouched by the case before.
    const std::string field = "split-" + std::to_string(c.size);
    start(field);
    const std::string first = writer_->path();
    const int64_t header = writer_test_file_size(first);
    // Fills the file to exactly c.size: the header is already there and each record has a
    // four-byte length in front. With a header of 500 bytes, a record of 3,145,224 bytes makes 500
    // + 4 + 3,145,224 = 3,145,728.
    writer_->processEvent(raw_record(static_cast<std::size_t>(c.size - header - 4)));
    ASSERT_EQ(writer_test_file_size(first), c.size);
    deliver<FieldMapRestartEvent>(0, 1, FieldMapHeaderInfo());
    EXPECT_EQ(writer_->path() != first, c.split);
    // Whether or not it splits, the restart adds nothing to the first file.
    EXPECT_EQ(writer_test_file_size(first), c.size);
    stop();
  }
}

TEST_F(FieldMapWriterTest, AFileIsNotContinuedWhenPackedOrCut) {
  // Each damage function changes the folder between two starts of the same day, which would
  // otherwise continue file 000. The lone byte 0x09 is less than a four-byte record length, so
  // that file ends inside a record.
  const struct {
    const char* name;
    void (*damage)(const std::string& previous);
  } cases[] = {
      {"packed form exists", [](const std::string& previous) { write_file_text(previous + ".lz", "LZIP"); }},
      {"ends inside a record",
       [](const std::string& previous) { std::ofstream(previous, std::ios::app | std::ios::binary) << "\x09"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first letter of the case name keeps the cases apart: field-p and field-e.
    const std::string field = std::string("field-") + c.name[0];
    start(field);
    send(located(1));
    stop();
    c.damage(data_file(0, field));
    start(field);
    EXPECT_EQ(writer_->path(), data_file(1, field));
    stop();
  }
}

TEST_F(FieldMapWriterTest, AHeaderThatCannotBeWrittenLeavesNoFile) {
  ASSERT_EQ(g_mkdir_with_parents("./data/field-1", 0777), 0);
  // In a process started afresh: a forked copy of this threaded process
  // can block for ever on a lock another thread held at the fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In the threadsafe style the child process runs the test again from its top down to
  // EXPECT_EXIT, with a fixture of its own. The parent sees only the exit code, so each check in
  // here has to feed into it.
  const auto on_a_full_drive = [this] {
    // A drive that takes 100 bytes of a file and no more.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    // The limit holds for the whole process, and lowering the hard limit as well cannot be undone
    // without privileges, so it may only be set in the child.
    setrlimit(RLIMIT_FSIZE, &limit);
    bool opened = false;
    // Repeated, so that something left behind by one failed start would show up in the next or in
    // the final folder listing.
    for (int attempt = 0; attempt < 3; ++attempt) {
      start();
      opened = opened || writer_->isOpen();
      stop();
    }
    // Ends the child at once, without running destructors or exit handlers. Code 0 means that no
    // start opened a file and that the folder is empty.
    std::_Exit(!opened && writer_test_names("./data/field-1").empty() ? 0 : 1);
  };
  EXPECT_EXIT(on_a_full_drive(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(writer_test_names("./data/field-1"), std::vector<std::string>{});
  start();
  EXPECT_TRUE(writer_->isOpen());
  // The parent has no size limit, and its first file still gets number 000.
  EXPECT_EQ(writer_->path(), data_file(0));
  EXPECT_EQ(writer_test_names("./data/field-1"), std::vector<std::string>{"field_map_2017_04_28_000.dat"});
}

TEST_F(FieldMapWriterTest, StartUpRemovesTheDataFilesLeftWithoutAHeader) {
  start();
  send(located(1));
  stop();
  const std::string header = read_file_text(data_file(0));
  // Despite its name, header holds the whole file with its record; header_only stops right after
  // the "[Data]" line, seven characters long.
  const std::string header_only = header.substr(0, header.find("[Data]\n") + 7);
  ASSERT_EQ(g_mkdir_with_parents("./data/field-2", 0777), 0);
  // Removed are field-map .dat files that are empty or break off before the "[Data]" line, and a
  // leftover .dat.header file even when its text is complete. Kept are files with a whole header,
  // packed files, files of other names and a file of 1 MiB (1 << 20 bytes) that has no such line
  // at all.
  const struct {
    const char* path;
    std::string content;
    bool kept;
  } cases[] = {
      {"./data/field-1/field_map_2017_04_27_000.dat", "", false},
      {"./data/field-1/field_map_2017_04_27_001.dat", header.substr(0, 40), false},
      {"./data/field-1/field_map_2017_04_27_002.dat.header", header_only, false},
      {"./data/field-2/field_map_2017_04_27_000.dat", "", false},
      {"./data/field-1/field_map_2017_04_27_003.dat", header_only, true},
      {"./data/field-1/field_map_2017_04_28_000.dat", header, true},
      {"./data/field-1/field_map_2017_04_27_004.dat.lz", "", true},
      {"./data/field-1/field_summary_0001.dat", "", true},
      {"./data/field-1/notes.dat", "", true},
      {"./data/field-1/field_map_2017_04_27_005.dat", std::string(1 << 20, 'x'), true},
  };
  for (const auto& c : cases) write_file_text(c.path, c.content);
  // Throws away the lines logged by the start and stop above, so that the comparison at the end
  // sees only those of initialize().
  take_log_lines();
  writer_->initialize();
  // Takes a packet out of the data-proc inbox and releases it, so that it is not left queued after
  // this test.
  release_data_proc_packet(ThreadComm::data_proc_in_pop());
  std::vector<std::string> removed;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(g_file_test(c.path, G_FILE_TEST_EXISTS) != 0, c.kept);
    if (g_file_test(c.path, G_FILE_TEST_EXISTS)) {
      // EXPECT_TRUE on the comparison keeps the 1 MiB content out of a failure message.
      EXPECT_TRUE(read_file_text(c.path) == c.content);
    }
    if (!c.kept)
      removed.push_back(std::string("FieldMapWriter: removed ") + c.path + ", a data file without its header\n");
  }
  std::vector<std::string> lines = take_log_lines();
  // Sorting both sides leaves the order of the folder scan open. Equality also means that nothing
  // else was logged.
  std::sort(lines.begin(), lines.end());
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(lines, removed);
}

TEST_F(FieldMapWriterTest, AFullDriveFailsTheOpenAndIsReportedUntilACheckPasses) {
  take_log_lines();
  drive_use = 96.0f;
  const std::string full = "Insufficient drive space on . for field map data (96% used).";
  start();
  EXPECT_FALSE(writer_->isOpen());
  start();
  EXPECT_FALSE(writer_->isOpen());
  std::vector<std::string> lines = take_log_lines();
  // Both refused starts report the full drive, since no check has passed in between.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), full + "\n"), 2);
  drive_use = 50.0f;
  start();
  EXPECT_TRUE(writer_->isOpen());
  stop();
  // The drive fills up again after a passed check. The start is still refused, but this message is
  // not logged another time.
  drive_use = 96.0f;
  start();
  EXPECT_FALSE(writer_->isOpen());
  lines = take_log_lines();
  EXPECT_FALSE(writer_test_has_line(lines, full + "\n"));
}

TEST_F(FieldMapWriterTest, AnEmptyFieldUuidLeavesTheWriterClosed) {
  take_log_lines();
  start("");
  EXPECT_FALSE(writer_->isOpen());
  EXPECT_TRUE(writer_test_has_line(take_log_lines(), "Invalid field UUID.\n"));
}

TEST_F(FieldMapWriterTest, BacklogIsSplicedBeforeTheFirstRecordsOwnLogPart) {
  // A record dropped before the start leaves its entry 7 in the backlog.
  location(1);
  send(located(1, {7}));
  // Six records wait against a limit of 5 (frequency 1), so the start drops record 1 and record 2
  // becomes the first in the file.
  for (uint64_t i = 2; i <= 6; ++i) send(located(i));
  start();
  stop();
  const std::string text = read_file_text(data_file(0));
  const std::string body = text.substr(text.find("[Data]\n") + 7);
  // Record 2 has no log entries of its own, so its bytes in the file should be its location
  // followed directly by the backlog.
  const FieldMapDataSet first = located(2);
  const std::string own = first.SerializeAsString();
  FieldMapDataSet backlog_set;
  *backlog_set.add_system_log_event() = located(0, {7}).system_log_event(0);
  const std::string backlog = backlog_set.SerializeAsString();
  const uint32_t length = static_cast<uint32_t>(own.size() + backlog.size());
  // The length is written low byte first: 300 would be 2C 01 00 00. It has to count the backlog
  // too, or a reader would take the spliced bytes for the next record's length.
  const std::string prefix{static_cast<char>(length), static_cast<char>(length >> 8), static_cast<char>(length >> 16),
                           static_cast<char>(length >> 24)};
  EXPECT_EQ(body.substr(0, 4 + length), prefix + own + backlog);
  const std::vector<FieldMapDataSet> records = records_of(data_file(0));
  ASSERT_EQ(records.size(), 5u);
  ASSERT_EQ(records[0].system_log_event_size(), 1);
  EXPECT_EQ(records[0].system_log_event(0).internal_id(), 7u);
  // The backlog goes into the first record only and is not repeated in the next.
  EXPECT_EQ(records[1].system_log_event_size(), 0);
}

TEST_F(FieldMapWriterTest, BacklogGoesBeforeTheRecordsOwnEntries) {
  location(1);
  send(located(1, {7}));
  // Records 2 to 6 carry entries 22 to 26, so the first record in the file has entry 22 of its
  // own.
  for (uint64_t i = 2; i <= 6; ++i) send(located(i, {static_cast<uint32_t>(20 + i)}));
  start();
  stop();
  const std::vector<FieldMapDataSet> records = records_of(data_file(0));
  ASSERT_EQ(records.size(), 5u);
  ASSERT_EQ(records[0].system_log_event_size(), 2);
  EXPECT_EQ(records[0].system_log_event(0).internal_id(), 7u);
  EXPECT_EQ(records[0].system_log_event(1).internal_id(), 22u);
  // Only the dropped record's log entry is saved: its location is lost, and the first record still
  // has just its own.
  EXPECT_EQ(records[0].location_size(), 1);
}

TEST_F(FieldMapWriterTest, OlderRecordsAreWrittenOnlyToTheirKindOfFile) {
  start(kField, 1);
  const int64_t size = writer_test_file_size(data_file(0));
  deliver<FieldMapLegacyDataEvent>(planting_log_data_t{});
  deliver<FieldMapSidedressDataEvent>(std::array<uint8_t, 200>{});
  // A protobuf file takes neither of the older kinds, so its size does not change.
  EXPECT_EQ(writer_test_file_size(data_file(0)), size);
  stop();

  start("sidedress", 0, veltrin::event::FieldMapStartEvent::kSidedressFormat);
  const int64_t sidedress = writer_test_file_size(data_file(0, "sidedress"));
  std::array<uint8_t, 200> bytes{};
  // A marked first byte shows below that the record starts directly after the header.
  bytes[0] = 0x5A;
  deliver<FieldMapSidedressDataEvent>(bytes);
  deliver<FieldMapLegacyDataEvent>(planting_log_data_t{});
  // Exactly 200 bytes more: the sidedress record is written without a length in front, and the
  // legacy record that follows is ignored.
  EXPECT_EQ(writer_test_file_size(data_file(0, "sidedress")), sidedress + 200);
  EXPECT_EQ(read_file_text(data_file(0, "sidedress")).substr(static_cast<std::size_t>(sidedress), 1), "\x5A");
  stop();

  start("rows", 0);
  const int64_t rows = writer_test_file_size(data_file(0, "rows"));
  deliver<FieldMapLegacyDataEvent>(planting_log_data_t{});
  EXPECT_GT(writer_test_file_size(data_file(0, "rows")), rows);
  // rfind with position 0 looks only at the start of the text, so these must be the file's very
  // first lines.
  EXPECT_EQ(read_file_text(data_file(0, "rows")).rfind("[Field Map]\nfile_format=16\nfile_revision=8\n", 0), 0u);
  stop();
}

// A record the drive cannot take is cut off again and counts as dropped:
// the file still ends on a whole record and the record's system-log entry
// waits in the backlog for the next file.
TEST_F(FieldMapWriterTest, ARecordThatCannotBeWrittenIsCutOffAndDropped) {
  start();
  send(located(1));
  const int64_t whole = writer_test_file_size(data_file(0));
  // In a process started afresh, as above.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto on_a_full_drive = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    // Leaves 40 bytes of room after the last whole record: too few for the big record, enough for
    // the small one sent after it.
    const rlimit limit{static_cast<rlim_t>(whole + 40), static_cast<rlim_t>(whole + 40)};
    setrlimit(RLIMIT_FSIZE, &limit);
    FieldMapDataSet big = located(2, {55});
    // Each location takes at least 8 bytes in the record, so these twenty alone need 160 or more.
    for (int i = 0; i < 20; ++i) big.add_location()->set_monotonic_time_usec(1'000'000'000 + i);
    send(big);
    const bool noted = writer_->logCollector().find(55) != nullptr;
    writer_->processEvent(raw_record(10));  // fits: 14 bytes
    const std::string text = read_file_text(data_file(0));
    // The small record has to follow the last whole one directly, its length 10 in four bytes and
    // then its ten bytes. A remainder of the big record would change both size and text. The
    // literal contains zero bytes, hence its explicit length of 4.
    const bool cut_off =
        writer_test_file_size(data_file(0)) == whole + 14 &&
        text.substr(static_cast<std::size_t>(whole)) == std::string("\x0A\0\0\0", 4) + std::string(10, '\x2A');
    std::_Exit(noted && writer_->isOpen() && cut_off ? 0 : 1);
  };
  EXPECT_EXIT(on_a_full_drive(), ::testing::ExitedWithCode(0), "");
}

// Counts the calls, so that a notice raised twice differs from one raised once.
class CountingStorageNotice : public veltrin::io::StorageFullNotice {
 public:
  void storage_full() override { ++raised; }
  int raised = 0;
};

// On a really full storage the records are dropped, the file stays open on
// its last whole record, and the operator is told once.
TEST_F(FieldMapWriterTest, AFullStorageDropsTheRecordsAndRaisesTheStorageNoticeOnce) {
  std::filesystem::create_directory("data");
  FieldMapDataSet large = located(2, {55});
  // At least 8,000 bytes of locations, so that a little room left after filling the folder cannot
  // take the record.
  for (int i = 0; i < 1000; ++i) large.add_location()->set_monotonic_time_usec(1'000'000'000 + i);
  CountingStorageNotice notice;
  veltrin::io::set_storage_full_notice(&notice);
  // The body reports by number: 0 when all is well, otherwise the check that failed, which the
  // message at the end prints as result.code.
  const SmallFolderResult result = run_over_small_folder("data", 256 * 1024, [&] {
    start();
    send(located(1));
    const int64_t whole = writer_test_file_size(data_file(0));
    if (!writer_->isOpen() || notice.raised != 0) return 1;
    if (!fill_folder("data")) return 2;
    send(large);
    if (notice.raised != 1 || writer_->logCollector().find(55) == nullptr) return 3;
    // A second failing record is dropped like the first, but must not raise the notice again.
    send(large);
    if (notice.raised != 1 || !writer_->isOpen()) return 4;
    // The unchanged size shows that whatever was written of either large record was cut off again.
    if (writer_test_file_size(data_file(0)) != whole) return 5;
    return 0;
  });
  // The notice is a local object, so it is unregistered before the skip below can leave the test.
  veltrin::io::set_storage_full_notice(nullptr);
  if (result.run == SmallFolderRun::kUnavailable) GTEST_SKIP() << "no mount namespace for a small file system here";
  EXPECT_EQ(result.run, SmallFolderRun::kPassed) << "failed check " << result.code;
}

TEST_F(FieldMapWriterTest, AnOlderRecordThatCannotBeWrittenIsCutOff) {
  start("sidedress", 0, veltrin::event::FieldMapStartEvent::kSidedressFormat);
  const std::string path = data_file(0, "sidedress");
  const int64_t header = writer_test_file_size(path);
  // In a process started afresh, as above.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto on_a_full_drive = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    // Room for one record of 200 bytes and half of another. These records have no length in front,
    // so a piece left behind would shift the ones written after it; the file has to end at header
    // + 200.
    const rlimit limit{static_cast<rlim_t>(header + 300), static_cast<rlim_t>(header + 300)};
    setrlimit(RLIMIT_FSIZE, &limit);
    deliver<FieldMapSidedressDataEvent>(std::array<uint8_t, 200>{});
    deliver<FieldMapSidedressDataEvent>(std::array<uint8_t, 200>{});  // 100 bytes fit, then cut off
    std::_Exit(writer_test_file_size(path) == header + 200 ? 0 : 1);
  };
  EXPECT_EXIT(on_a_full_drive(), ::testing::ExitedWithCode(0), "");
}
