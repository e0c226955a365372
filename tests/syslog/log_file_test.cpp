// The system log file: its exact lines, the save through the temporary
// file and what a failed save leaves, a full storage reported, and the load
// of whole, cut, damaged and missing files.
#include "syslog/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "io/storage_full.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/small_folder.h"
#include "support/temp_dir.h"
#include "test_event_codes.h"

namespace {

// Runs the save and load of the event store against real files in a temporary folder and compares
// the bytes, entries and log lines that result. Tests fill a store through syslog_process_event
// and save it, or write a log file by hand, then load into a store and check what arrived. The
// fixture's two path helpers name the files that save and load work on, so a test can plant, read
// or block either one. Failures are forced with file size limits, folders standing where files
// should be, and a small file system filled to the brim.
constexpr char kLogFileHeader[] =
    "# Database Format = 2\n"
    "# Display Unit Software Version = 2017.1.3\n"
    "# Display Unit Hardware Version = 3\n"
    "# Display Unit Serial Number = 1234567\n";

// Hardware version and serial number must agree with the last two lines of kLogFileHeader, since
// the saved text is compared as a whole.
constexpr SyslogDisplayUnitInfo kLogFileDisplayUnit{3, 1234567};

// The record leaves combined_component_indexes unset, yet the saved line for row 2 ends in "2,":
// the row set comes from the store while it processes the event, not from this helper.
SyslogEventRecord file_row_failure(int32_t row) {
  SyslogEventRecord record;
  record.event_code = kRowFailure;
  record.system_id = 4;
  record.component_index = row;
  record.active = true;
  record.start_time_absolute = 1'700'000'000'000'000;
  record.start_absolute_valid = true;
  record.text = "cut";
  return record;
}

// An event that is over at once: it is not active, and its start and end are the same moment. The
// component index of -1 is written to the file as it stands, and the row set stays empty.
SyslogEventRecord file_grounded(const std::string& details) {
  SyslogEventRecord record;
  record.event_code = kDaisyGrounded;
  record.component_index = -1;
  record.start_time_absolute = 5'000'000;
  record.end_time_absolute = 5'000'000;
  record.details = details;
  return record;
}

class LogFileTest : public BusTest {
 protected:
  // Throws away log lines left from before the test, because several tests compare the complete
  // list of lines and would fail on a stale one.
  void SetUp() override { take_log_lines(); }

  // Both names have to stay equal to the ones syslog_save and syslog_load use, as the tests plant
  // and look for files under them.
  std::string log_path() const { return dir_.file("system_log.txt"); }
  std::string temp_path() const { return dir_.file("system_log_temp.txt"); }

  TempDir dir_;
  SyslogEventStore store_;
};

// Pins the format field by field: twelve fields, each ended by a tab, the last one included. A tab
// inside the details would split the field, so "b"<tab>c is expected back with a blank in its
// place, while the quotes stay as they are. The rows are a list with a comma after each number,
// and an empty set leaves an empty field.
TEST_F(LogFileTest, SavesTheHeaderAndOneTabEndedLinePerEntry) {
  store_.syslog_process_event(file_row_failure(2));
  store_.syslog_process_event(file_grounded("a \"b\"\tc"));
  ASSERT_TRUE(syslog_save(store_, kLogFileDisplayUnit, dir_.path()));
  EXPECT_EQ(read_file_text(log_path()),
            std::string(kLogFileHeader) +
                "5\tY\t4\t0\t2\t1700000000000000\tY\t0\tN\tcut\t\t2,\t\n"
                "6\tN\t0\t0\t-1\t5000000\tN\t5000000\tN\t\ta \"b\" c\t\t\n");
  // A finished save has renamed the temporary file to the log file, so nothing may be left under
  // the temporary name.
  EXPECT_FALSE(std::filesystem::exists(temp_path()));
}

TEST_F(LogFileTest, TheLoadGivesBackWhatWasSavedWithNewIdsAndNoTimesSinceStartUp) {
  store_.syslog_process_event(file_grounded("first"));
  SyslogEventRecord failure = file_row_failure(7);
  // A value other than 0, so that the check for 0 after the load shows that this time is not
  // carried through the file.
  failure.start_time_since_startup = 99;
  store_.syslog_process_event(failure);
  store_.syslog_process_event(file_grounded("last"));
  store_.syslog_purge();
  ASSERT_TRUE(syslog_save(store_, kLogFileDisplayUnit, dir_.path()));

  SyslogEventStore loaded;
  ASSERT_TRUE(syslog_load(loaded, dir_.path()));
  ASSERT_EQ(loaded.events().size(), 3u);
  uint32_t id = 0;
  // Walks the saved store in step with the loaded one, which also checks that the order of entries
  // survives the file.
  auto saved = store_.events().begin();
  for (const SyslogEventRecord& entry : loaded.events()) {
    SCOPED_TRACE(id);
    // The new store numbers its entries from 0, so the three get 0, 1 and 2. The increment happens
    // here, after SCOPED_TRACE has taken the value for its message.
    EXPECT_EQ(entry.internal_id, id++);
    EXPECT_EQ(entry.start_time_since_startup, 0);
    EXPECT_EQ(entry.event_code, saved->event_code);
    EXPECT_EQ(entry.active, saved->active);
    EXPECT_EQ(entry.start_time_absolute, saved->start_time_absolute);
    EXPECT_EQ(entry.details, saved->details);
    EXPECT_EQ(entry.combined_component_indexes, saved->combined_component_indexes);
    ++saved;
  }
  // The loaded active row failure is indexed and listed like a posted one.
  EXPECT_NE(loaded.active_event(kRowFailure, 7), nullptr);
  // The two grounded entries do not count as row failures.
  EXPECT_EQ(loaded.row_failure_count(), 1u);
}

// Each file: the codes of the entries loaded, and whether the load reports
// the whole file read.
TEST_F(LogFileTest, KeepsTheLinesBeforeACutOrBadOne) {
  // A complete line of twelve tab-ended fields with code 6; the one below has code 7, so the codes
  // alone tell which lines were loaded.
  const std::string line = "6\tN\t0\t0\t-1\t1\tN\t1\tN\ttext\tdetails\t\t\n";
  const std::string other = "7\tN\t0\t0\t-1\t1\tN\t1\tN\t\t\t\t\n";
  struct Case {
    const char* name;
    std::string text;
    std::vector<int32_t> codes;
    bool whole;
  };
  // Two kinds of damage are told apart. Text after the last line end counts as a cut: it is
  // dropped and the load still reports true. A line that has its end but a bad field stops the
  // load with false, and the good line after it is not read either, hence {6} and not {6, 7}. The
  // code 4294967302 is 2^32 + 6, which would pass as a 6 if it were narrowed to 32 bits without a
  // check.
  const Case cases[] = {
      {"header only", kLogFileHeader, {}, true},
      {"empty", "", {}, true},
      {"two lines", kLogFileHeader + line + other, {6, 7}, true},
      {"carriage returns", "# header\r\n6\tN\t0\t0\t-1\t1\tN\t1\tN\t\t\t3,4,\t\r\n", {6}, true},
      {"blank lines", "\n" + line + "\r\n\n" + other, {6, 7}, true},
      {"last line without its end", line + other.substr(0, other.size() - 1), {6}, true},
      {"last line cut in a number", line + "7\tN\t0\t0\t-1\t12", {6}, true},
      {"comment without its end", line + "# cut", {6}, true},
      {"letter for the system id", line + "7\tN\tx\t0\t-1\t1\tN\t1\tN\t\t\t\t\n" + other, {6}, false},
      {"too few fields", line + "7\tN\t0\t0\n" + other, {6}, false},
      {"no tab after the rows", line + "7\tN\t0\t0\t-1\t1\tN\t1\tN\t\t\t3,\n" + other, {6}, false},
      {"empty flag", "7\t\t0\t0\t-1\t1\tN\t1\tN\t\t\t\t\n", {}, false},
      {"code beyond 32 bits", "4294967302\tN\t0\t0\t-1\t1\tN\t1\tN\t\t\t\t\n", {}, false},
      {"time beyond 64 bits", "6\tN\t0\t0\t-1\t99999999999999999999\tN\t1\tN\t\t\t\t\n", {}, false},
      {"number with a blank", "6 \tN\t0\t0\t-1\t1\tN\t1\tN\t\t\t\t\n", {}, false},
      {"row that is no number", "5\tN\t4\t0\t3\t1\tN\t1\tN\t\t\t3,x,\t\n", {}, false},
      {"empty row", "5\tN\t4\t0\t3\t1\tN\t1\tN\t\t\t3,,\t\n", {}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    write_file_text(log_path(), test.text);
    // A new store for each case keeps the entries of one case out of the codes of the next.
    SyslogEventStore loaded;
    EXPECT_EQ(syslog_load(loaded, dir_.path()), test.whole);
    std::vector<int32_t> codes;
    for (const SyslogEventRecord& entry : loaded.events()) codes.push_back(entry.event_code);
    EXPECT_EQ(codes, test.codes);
  }
  // The failing cases above have logged too, so their lines are dropped before the exact line for
  // a single bad file is checked.
  take_log_lines();
  write_file_text(log_path(), "x\n");
  SyslogEventStore loaded;
  syslog_load(loaded, dir_.path());
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"SYSLOG: Failed to parse log file\n"});
}

// The 9 has no comma after it and is left out without failing the load. Both -1 and 2147483647,
// the largest 32-bit value, are accepted as rows.
TEST_F(LogFileTest, ReadsTheRowsUpToTheLastComma) {
  write_file_text(log_path(), "5\tN\t4\t0\t3\t1\tN\t1\tN\t\t\t3,-1,2147483647,9\t\n");
  ASSERT_TRUE(syslog_load(store_, dir_.path()));
  ASSERT_EQ(store_.events().size(), 1u);
  EXPECT_EQ(store_.events().front().combined_component_indexes, (std::set<int32_t>{-1, 3, 2147483647}));
}

TEST_F(LogFileTest, ReadsALongerFileOnlyUpToItsLimitAsIfCutThere) {
  const std::string line = "6\tN\t0\t0\t-1\t1\tN\t1\tN\t\t\t\t\n";
  // The division rounds down to the number of whole lines under the limit. One line is 23 bytes,
  // so a limit of 100 bytes, for instance, would hold 4 lines and 8 bytes of a fifth, which is
  // dropped like any last line without its end.
  const std::size_t lines_within = kSyslogFileMaxBytes / line.size();
  std::string text;
  // Ten lines more than fit, so the file is certain to pass the limit.
  for (std::size_t i = 0; i < lines_within + 10; ++i) text += line;
  write_file_text(log_path(), text);
  ASSERT_TRUE(syslog_load(store_, dir_.path()));
  EXPECT_EQ(store_.events().size(), lines_within);
}

TEST_F(LogFileTest, TakesOverTheTemporaryFileOnlyWhenTheLogFileIsMissing) {
  const std::string temporary = std::string(kLogFileHeader) + "6\tN\t0\t0\t-1\t1\tN\t1\tN\t\t\t\t\n";
  write_file_text(temp_path(), temporary);
  ASSERT_TRUE(syslog_load(store_, dir_.path()));
  EXPECT_EQ(store_.events().size(), 1u);
  // The temporary file was renamed and not just read: its text now stands under the log file's
  // name and the temporary name is gone.
  EXPECT_EQ(read_file_text(log_path()), temporary);
  EXPECT_FALSE(std::filesystem::exists(temp_path()));
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"SYSLOG: Loading temporary file because the normal file did not exist\n"});

  // Beside a log file, a temporary one is what a failed save left.
  write_file_text(temp_path(), temporary + temporary);
  SyslogEventStore beside;
  ASSERT_TRUE(syslog_load(beside, dir_.path()));
  EXPECT_EQ(beside.events().size(), 1u);
}

TEST_F(LogFileTest, AMissingFileLoadsNothingAndSaysSo) {
  EXPECT_FALSE(syslog_load(store_, dir_.path()));
  EXPECT_TRUE(store_.events().empty());
  // The whole list is compared, so the missing file gives exactly this one line and no word about
  // a temporary file.
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"SYSLOG: Error opening system log file " + log_path() + "\n"});
}

TEST_F(LogFileTest, TheSavePurgesTheStoreFirst) {
  // The loop runs to kSyslogMaxEvents inclusive and so posts one entry too many, which the save
  // has to remove from the store itself and not just leave out of the file.
  for (std::size_t i = 0; i <= kSyslogMaxEvents; ++i) store_.syslog_process_event(file_grounded(""));
  ASSERT_TRUE(syslog_save(store_, kLogFileDisplayUnit, dir_.path()));
  EXPECT_EQ(store_.events().size(), kSyslogMaxEvents);
  SyslogEventStore loaded;
  ASSERT_TRUE(syslog_load(loaded, dir_.path()));
  EXPECT_EQ(loaded.events().size(), kSyslogMaxEvents);
}

// A save that fails part way keeps the earlier log file whole and leaves no
// temporary file that a later load could take for the log.
TEST_F(LogFileTest, AFailedSaveKeepsTheEarlierFile) {
  store_.syslog_process_event(file_grounded("kept"));
  ASSERT_TRUE(syslog_save(store_, kLogFileDisplayUnit, dir_.path()));
  const std::string earlier = read_file_text(log_path());
  // With the "kept" entry this makes 51 events, the number expected in the error line below.
  for (int i = 0; i < 50; ++i) store_.syslog_process_event(file_grounded("a longer details text to fill the file"));
  take_log_lines();

  {
    // Ten bytes more than the earlier file needs: the header and first entry still fit, and the
    // write breaks off among the 50 new entries. The limit ends with this block, before the later
    // saves, which must fail for other reasons.
    const FileSizeLimit full_drive(earlier.size() + 10);
    EXPECT_FALSE(syslog_save(store_, kLogFileDisplayUnit, dir_.path()));
  }
  EXPECT_EQ(read_file_text(log_path()), earlier);
  EXPECT_FALSE(std::filesystem::exists(temp_path()));
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 1u);
  // rfind from position 0 tests for a prefix; the time that follows differs from run to run and
  // cannot be compared.
  EXPECT_EQ(lines[0].rfind("SYSLOG: An error occurred writing the system log (51 events) to storage (time ", 0), 0u)
      << lines[0];

  // The log file cannot be replaced: a folder holding a file took its place.
  std::filesystem::remove(log_path());
  // A file cannot be renamed onto a folder, so the write succeeds and the last step of the save
  // fails. The file inside also keeps the folder from being removed as an empty one.
  std::filesystem::create_directory(log_path());
  write_file_text(log_path() + "/inside", "x");
  EXPECT_FALSE(syslog_save(store_, kLogFileDisplayUnit, dir_.path()));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"SYSLOG: Failed to rename file to new name\n"});
  EXPECT_FALSE(std::filesystem::exists(temp_path()));

  // The temporary file cannot be made.
  std::filesystem::create_directory(temp_path());
  EXPECT_FALSE(syslog_save(store_, kLogFileDisplayUnit, dir_.path()));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"SYSLOG: Error opening system log file " + log_path() + "\n"});
}

// Counts the calls, so a test can tell no notice, one notice and a repeated one apart.
class CountingStorageNotice : public veltrin::io::StorageFullNotice {
 public:
  void storage_full() override { ++raised; }
  int raised = 0;
};

// A save on a really full storage fails and tells the operator once; a
// file grown past its size limit is another failure and tells nothing.
TEST_F(LogFileTest, AFullStorageFailsTheSaveAndRaisesTheStorageNoticeOnce) {
  for (int i = 0; i < 20; ++i) store_.syslog_process_event(file_grounded("details"));
  CountingStorageNotice notice;
  veltrin::io::set_storage_full_notice(&notice);
  {
    // The header alone is 140 bytes, so the save is sure to pass this limit.
    const FileSizeLimit too_large(100);
    EXPECT_FALSE(syslog_save(store_, kLogFileDisplayUnit, dir_.path()));
  }
  EXPECT_EQ(notice.raised, 0);
  // The callback reports by number which check failed, and 0 means all passed. The notice count is
  // still 0 when it starts: the first save must raise it to 1, and the second must fail as well
  // but leave it at 1.
  const SmallFolderResult result = run_over_small_folder(dir_.path(), 64 * 1024, [this, &notice] {
    if (!fill_folder(dir_.path())) return 1;
    if (syslog_save(store_, kLogFileDisplayUnit, dir_.path()) || notice.raised != 1) return 2;
    if (syslog_save(store_, kLogFileDisplayUnit, dir_.path()) || notice.raised != 1) return 3;
    if (std::filesystem::exists(temp_path())) return 4;
    return 0;
  });
  // The notice is a local object, so it is unregistered before it goes out of scope. This has to
  // come before GTEST_SKIP, which returns from the test at once.
  veltrin::io::set_storage_full_notice(nullptr);
  take_log_lines();
  if (result.run == SmallFolderRun::kUnavailable) GTEST_SKIP() << "no mount namespace for a small file system here";
  EXPECT_EQ(result.run, SmallFolderRun::kPassed) << "failed check " << result.code;
}

}  // namespace
