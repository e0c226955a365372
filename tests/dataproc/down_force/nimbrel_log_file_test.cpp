// The Nimbrel log export: its bytes, its reload, what a damaged or foreign
// file loads, and the export's failures: a nearly full drive, a missing
// data folder and a full file system that keeps the last good file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dataproc/down_force/down_force_fixture.h"
#include "dataproc/down_force/nimbrel_log.h"
#include "dataproc/down_force/nimbrel_log_packets.h"
#include "support/debug_log_lines.h"
#include "support/small_folder.h"
#include "support/temp_dir.h"

namespace {

// The serial must lie in the range the log takes as a Nimbrel module, 9800000 to 9899999. It also
// appears in the file's name and header.
constexpr uint32_t kFileModuleSerial = 9'812'345;

// The bytes fill() must produce. Each log has four columns, so a data row is the hour plus 20
// cells, and a log without an entry for that hour leaves its four empty. Hour 1 has data in log 3
// alone, hence twelve empty cells before 35.50. Auto Control Hours is the sum of the four totals,
// 20.0 + 10.0 + 30.0 + 40.0 = 100.0.
const char kExported[] =
    "[Nimbrel Log Data]\n"
    "file_format=1\n"
    "display_unit_software_version=2017.1.3\n"
    "display_unit_hardware_version=3\n"
    "display_unit_serial_number=1234\n"
    "nimbrel_serial_number=9812345\n"
    "[Hour Counter Data]\n"
    "Planting Hours,Tank Fills,Compressor On Time,Tank Limited Hours,Auto Control Hours,Standard Total Control "
    "Hours,Light Total Control Hours,Heavy Total Control Hours,Custom Total Control Hours,Manual Total Control "
    "Hours,Standard Stable Control Hours,Light Stable Control Hours,Heavy Stable Control Hours,Custom Stable "
    "Control Hours,H2O Filter Service Hours,Compressor Service Hours\n"
    "12.3,160,4.0,1.2,100.0,20.0,10.0,30.0,40.0,2.0,2.2,1.1,3.3,4.4,1.5,1.6\n"
    "[Log Data]\n"
    "Planting Hours,Tank Avg Press (psi),Tank Leak Rate (psi/min),Tank Fill Rate (psi/min),Tank Usage Rate "
    "(min/tank),Compressor Voltage Drop (V),Compressor Duty Cycle,Compressor Max Temp (F),Compressor Min Temp "
    "(F),Valve Down Inc Duty Cycle,Valve Down Vent Duty Cycle,Valve Lift Inc Duty Cycle,Valve Lift Vent Duty "
    "Cycle,Down Circuit Avg Press (psi),Down Circuit Max Press (psi),Down Circuit Min Press (psi),Down Circuit "
    "Down Ratio,Lift Circuit Avg Press (psi),Lift Circuit Max Press (psi),Lift Circuit Min Press (psi),Lift "
    "Circuit Lift Ratio\n"
    "0,130.50,-0.40,--,6.50,,,,,,,,,,,,,,,,\n"
    "1,,,,,,,,,,,,,35.50,55.20,20.10,0.97,,,,\n"
    "2,100.00,0.30,20.00,7.00,,,,,,,,,,,,,,,,\n";

class NimbrelLogFileTest : public ::testing::Test {
 protected:
  NimbrelLogFileTest() {
    in_.module_present = true;
    in_.serial_number = kFileModuleSerial;
    in_.display_hardware_version = 3;
    in_.display_serial_number = 1234;
    in_.used_percent = 40.0f;
    // The export makes the Nimbrel folder below this one itself.
    std::filesystem::create_directory(data_);
    // Drains the lines logged before the test, so that the counts of lines below cover the test's
    // own.
    take_log_lines();
  }
  ~NimbrelLogFileTest() override { take_log_lines(); }

  void tick(NimbrelLog& log) {
    in_.now_us += 50'000;
    log.request_pages(in_);
  }

  // The module's counters, two complete logs and one still being paged.
  void fill(NimbrelLog& log, float used_percent = 40.0f) {
    // The first tick makes the log take the module, whose serial names the file. The answers below
    // then trigger the export from on_log_data, with no call to export_file.
    tick(log);
    log.on_log_data(nimbrel_hour_counters({123, 40, 15, 16, 160, 12, 0, 11, 22, 33, 44, 20, 100, 200, 300, 400}).header,
                    used_percent);
    // Two rows are fewer than the five of a full page, so this page completes log 0. The 32767
    // means no value and is written as "--".
    log.on_log_data(nimbrel_log_page(0, 0, 2, {{0, {1305, -4, 32767, 65}}, {2, {1000, 3, 200, 70}}}).header, used_percent);
    // The module sends the ratio first, while the file has it last: 97, 355, 552, 201 becomes
    // 35.50,55.20,20.10,0.97.
    log.on_log_data(nimbrel_log_page(3, 0, 1, {{1, {97, 355, 552, 201}}}).header, used_percent);
    // A full page of a log with 20 entries leaves log 1 unfinished. Its rows must stay out of the
    // file, so hours 3 and 4 get no row at all.
    log.on_log_data(
        nimbrel_log_page(1, 0, 20, {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 1}}, {2, {1, 1, 1, 1}}, {3, {1, 1, 1, 1}}, {4, {1, 1, 1, 1}}})
            .header,
        used_percent);
  }

  std::string file() const { return data_ + "/Nimbrel/Nimbrel_9812345_Log.csv"; }

  TempDir dir_;
  // Initialised from dir_, so it has to be declared after it.
  const std::string data_ = dir_.file("data");
  RecordingDownForceOutputs outputs_;
  NimbrelLogInputs in_;
};

TEST_F(NimbrelLogFileTest, TheExportHoldsTheCountersAndOneRowPerHourOfTheCompleteLogs) {
  NimbrelLog log(outputs_, data_);
  fill(log);
  EXPECT_EQ(read_file_text(file()), kExported);
  EXPECT_FALSE(std::filesystem::exists(file() + ".tmp"));
  // export_file returns 1 when the file is up to date as well as after a write, and 0 when the
  // data could not be written.
  EXPECT_EQ(log.export_file(40.0f), 1) << "nothing new: nothing to do";
}

TEST_F(NimbrelLogFileTest, TheSameModuleSeenAgainGetsItsExportedEntriesBack) {
  {
    // The inner scope destroys the first log, so whatever the second one holds must come from the
    // file.
    NimbrelLog log(outputs_, data_);
    fill(log);
  }
  NimbrelLog again(outputs_, data_);
  tick(again);
  const std::vector<NimbrelLogEntry> tank = *again.entries(0);
  ASSERT_EQ(tank.size(), 2u);
  // Rows rise by hour in the file but entries are held newest first, so hour 2 comes before hour
  // 0.
  EXPECT_EQ(tank[0], (NimbrelLogEntry{2, {100.0f, 0.3f, 20.0f, 7.0f}}));
  EXPECT_EQ(tank[1], (NimbrelLogEntry{0, {130.5f, -0.4f, 10000.0f, 6.5f}})) << "\"--\" reads back as no value";
  EXPECT_EQ(again.entries(3)->size(), 1u);
  EXPECT_TRUE(again.entries(1)->empty()) << "a log still being paged was not written";

  // Another module's file is its own; a swap writes the old module's file first.
  in_.serial_number = 9'800'001;
  tick(again);
  EXPECT_TRUE(again.entries(0)->empty());
  EXPECT_EQ(read_file_text(file()), kExported);
}

// Reads text as the file of module kFileModuleSerial into empty logs.
NimbrelLogs read_text(const std::string& text) {
  NimbrelLogs logs{};
  // The const_cast is sound because the stream is opened for reading and does not write to the
  // string.
  std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  read_nimbrel_log_file(file, kFileModuleSerial, logs);
  std::fclose(file);
  return logs;
}

std::string header(const std::string& format = "1", const std::string& serial = "9812345") {
  // The word "titles" takes the place of the column titles: the reader passes over that line
  // without comparing it to the real ones.
  return "[Nimbrel Log Data]\nfile_format=" + format + "\nnimbrel_serial_number=" + serial + "\n[Log Data]\ntitles\n";
}

// A data line with one value for every cell of every log.
std::string row(const std::string& index, const std::string& value = "1.25") {
  std::string line = index;
  // Twenty cells are the four values of each of the five logs.
  for (int i = 0; i < 20; ++i) line += "," + value;
  return line + "\n";
}

TEST(NimbrelLogReadTest, ForeignDamagedOrOutOfRangeFilesAndLinesLoadNothing) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t tank_entries;
  };
  const std::string too_long = std::string(1001, '7') + "\n";
  // Some rows turn on one step. 2147483648 is one more than a signed 32-bit integer holds, and
  // 65535 is the last 16-bit index. Of the indices 5, 3, 5, 6 the second and third do not exceed
  // the last one taken, which leaves two entries. "nan", "inf" and "0x1p3" would pass strtod, yet
  // must not count as numbers here.
  const Case cases[] = {
      {"whole", header() + row("0") + row("1"), 2},
      {"another module", header("1", "9812346") + row("0"), 0},
      {"another format", header("2") + row("0"), 0},
      {"format out of range", header("10001") + row("0"), 0},
      {"serial out of range", header("1", "2147483648") + row("0"), 0},
      {"serial not a number", header("1", "98x") + row("0"), 0},
      {"no log data", "file_format=1\nnimbrel_serial_number=9812345\n" + row("0"), 0},
      {"value cut at a control character", header("1", "9812345\x01junk") + row("0"), 1},
      {"blanks and comments", "# made by hand\n" + header(" 1 ", " 9812345 ") + "# hour 0\n" + row(" 0 "), 1},
      {"an overlong line is skipped", header() + too_long + row("0"), 1},
      {"index out of range", header() + row("-1") + row("65536") + row("x") + row("65535"), 1},
      {"indices must rise", header() + row("5") + row("3") + row("5") + row("6"), 2},
      {"three cells are not enough", header() + "0,1,2,3\n" + row("1"), 1},
      {"not numbers", header() + row("0", "abc") + row("1", "nan") + row("2", "inf") + row("3", "0x1p3"), 0},
      {"CRLF line ends", header() + "0,1,2,3,4\r\n", 1},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NimbrelLogs logs = read_text(c.text);
    EXPECT_EQ(logs[0].entries.size(), c.tank_entries);
    // Entries read from the file count as exported already, for every log.
    for (const NimbrelLogState& log : logs) EXPECT_EQ(log.exported_count, log.entries.size());
  }
}

TEST(NimbrelLogReadTest, CellsAreQuotedTrimmedBoundedOrNoValue) {
  // The quoted comma must not split its cell, or the later logs would shift by one. A bad cell
  // costs its own log the entry and leaves the rest of the line usable.
  const NimbrelLogs logs = read_text(header() + "7, \"1.5\" ,--,\"2,5\",4,1e9,-1e9,3,4,,,,,5,6,7,8,1,2,3\n");
  ASSERT_EQ(logs[0].entries.size(), 0u) << "\"2,5\" is no number";
  ASSERT_EQ(logs[1].entries.size(), 1u);
  // Values are limited to 10000 either way. The upper limit equals the mark for no value, so 1e9
  // reads the same as "--".
  EXPECT_EQ(logs[1].entries[0], (NimbrelLogEntry{7, {10000.0f, -10000.0f, 3.0f, 4.0f}}));
  EXPECT_TRUE(logs[2].entries.empty());
  EXPECT_EQ(logs[3].entries[0].values, (std::array<float, 4>{5, 6, 7, 8}));
  EXPECT_TRUE(logs[4].entries.empty()) << "three cells";

  std::string nines;
  for (int i = 0; i < 16; ++i) nines += ",9";
  const NimbrelLogs quoted = read_text(header() + "8,\"1.5\",--,\" 2 \",4" + nines + "\n");
  EXPECT_EQ(quoted[0].entries[0], (NimbrelLogEntry{8, {1.5f, 10000.0f, 2.0f, 4.0f}}));
}

TEST_F(NimbrelLogFileTest, ANearlyFullDriveWritesNothingAndSaysSoOncePerRun) {
  NimbrelLog log(outputs_, data_);
  // Each answer in fill() may attempt an export at 96 percent, and the call below attempts
  // another. Together they must log a single line, which names the folder above the data folder.
  fill(log, 96.0f);
  EXPECT_EQ(log.export_file(96.0f), 0);
  EXPECT_FALSE(std::filesystem::exists(file()));
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(
                lines, "Insufficient drive space on " + dir_.path() + " to export Nimbrel log data (96% used)."),
            1);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(log.export_file(40.0f), 1) << "the data stayed in memory";
  EXPECT_EQ(read_file_text(file()), kExported);
}

TEST_F(NimbrelLogFileTest, AMissingDataFolderIsCreatedAndTakesTheExport) {
  // One missing level is created because its parent exists. For "missing/data" the parent is
  // absent too, so that export fails.
  std::filesystem::remove(data_);
  NimbrelLog log(outputs_, data_);
  fill(log);
  EXPECT_EQ(read_file_text(file()), kExported);

  const std::string nowhere = dir_.file("missing/data");
  NimbrelLog lost(outputs_, nowhere);
  fill(lost);
  EXPECT_EQ(lost.export_file(40.0f), 0);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Data log directory (" + nowhere + ") does not exist."), 1);
}

TEST_F(NimbrelLogFileTest, AnExportThatCannotFinishLeavesTheLastGoodFile) {
  // The small file system covers dir_, so the data folder has to be made again inside it. The
  // callback reports a failed check by its return number, which the last expectation prints.
  const SmallFolderResult result = run_over_small_folder(dir_.path(), 64 * 1024, [&] {
    std::filesystem::create_directory(data_);
    NimbrelLog log(outputs_, data_);
    fill(log);
    if (read_file_text(file()) != kExported) return 1;
    // The space is used up after the first export, so that a good file exists for the failing one
    // to threaten.
    if (!fill_folder(dir_.path())) return 2;
    // 200 full pages bring hours 10 to 1009, and the single row after them completes the log. The
    // new file needs over a thousand more rows than the old one.
    for (uint16_t page = 0; page < 200; ++page) {
      std::vector<NimbrelLogRow> rows;
      for (int i = 0; i < 5; ++i) rows.push_back({static_cast<uint16_t>(10 + page * 5 + i), {1, 2, 3, 4}});
      log.on_log_data(nimbrel_log_page(2, page, 2000, rows).header, 40.0f);
    }
    log.on_log_data(nimbrel_log_page(2, 200, 2000, {{2000, {1, 2, 3, 4}}}).header, 40.0f);
    if (log.export_file(40.0f) != 0) return 3;
    if (read_file_text(file()) != kExported) return 4;
    // The partly written temporary file must be removed after the failure too.
    if (std::filesystem::exists(file() + ".tmp")) return 5;
    return 0;
  });
  if (result.run == SmallFolderRun::kUnavailable) GTEST_SKIP() << "no mount namespace for a small file system here";
  EXPECT_EQ(result.run, SmallFolderRun::kPassed) << "failed check " << result.code;
}

}  // namespace
