// The population recalculation of older field-map files: which files it
// touches, the rewritten records and their populations from the replay's
// sums, invalid records on the way and output that cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/field_data/configuration_keys.h"
#include "fieldmap/legacy_record_decode.h"
#include "fieldmap/record_replayer.h"
#include "legacy_file_builder.h"
#include "legacy_file_fixture.h"
#include "legacy_record_bytes.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

bool recalc_exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

// Replays nothing: hands out the sums the test set and notes the records.
class RecalcFakeReplayer final : public RecordReplayer {
 public:
  void replay(const planting_log_data_t& record, const FieldMapConfigHolder& holder) override {
    replayed.push_back(record.time_sec);
    if (rows_active > 0 && holder.planter != nullptr) {
      // For headers without planter keys: the rows are made active here.
      auto* planter = holder.planter->mutable_planter();
      planter->clear_row_active();
      for (int row = 0; row < rows_active; ++row) planter->add_row_active(true);
      planter->set_effective_row_spacing(spacing_in);
    }
  }
  RowPopulationSums row_sums(int row) const override {
    const auto found = sums.find(row);
    return found != sums.end() ? found->second : RowPopulationSums{};
  }

  std::vector<uint32_t> replayed;
  std::map<int, RowPopulationSums> sums;
  int rows_active = 0;
  float spacing_in = 30.0f;
};

std::string recalc_header(const std::string& software, int format = 16) {
  return legacy_header({"file_format=" + std::to_string(format), "file_revision=8",
                        "display_unit_software_version=" + software, "rum_rows=2"});
}

// A four-row record at time t with the populations given.
std::unique_ptr<planting_log_data_t> recalc_record(uint32_t t, std::vector<uint32_t> populations) {
  auto r = std::make_unique<planting_log_data_t>();
  clear_legacy_record(r.get());
  r->time_sec = t;
  r->gps_time = t;
  r->latitude = 41.5;
  r->longitude = -93.25;
  r->speed = 5.0f;
  r->row_count = 4;
  r->rum_count = 1;
  r->planting_status = 1;
  for (std::size_t row = 0; row < populations.size(); ++row) {
    r->population[row] = populations[row];
    r->new_seeds[row] = static_cast<uint16_t>(10 + row);
  }
  return r;
}

int32_t* recalc_rum_rows() {
  static int32_t rows[kLegacyRows] = {};
  rows[1] = 1;
  return rows;
}

std::string recalc_bytes(const planting_log_data_t& record) { return written(record, 0, recalc_rum_rows()); }

}  // namespace

TEST(PopulationRecalc, OnlyFilesOfTheListedSoftwareVersionsAreRecalculated) {
  struct Case {
    std::string software;
    int format;
    bool recalculated;
  };
  const Case cases[] = {
      {"8.51.53", 16, false},
      {"8.51.54", 16, true},
      {"8.51.86", 16, true},
      {"8.51.87", 16, false},
      {"8.80", 16, true},
      {"8.80.999", 16, true},
      {"8.81.0", 16, true},
      {"8.81.3", 16, true},
      {"8.81.4", 16, false},
      {"8.82.0", 16, false},
      {"9.51.54", 16, false},
      {"", 16, false},
      {"8.51.60", 29, true},
      // Records other than those the writer writes would not read back.
      {"8.51.60", 15, false},
      {"8.51.60", 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.software + " format " + std::to_string(c.format));
    const auto record = recalc_record(100, {500, 0, 0, 0});
    const std::string content = recalc_header(c.software, c.format) + recalc_bytes(*record);
    LegacyFile file(content);
    RecalcFakeReplayer replayer;
    const std::string output = file.dir.file("out.dat");
    EXPECT_EQ(file.parser->recalculate_population(output, replayer), c.recalculated ? 1 : 0);
    EXPECT_EQ(recalc_exists(output), c.recalculated);
    EXPECT_EQ(read_file_text(file.path), content);
    EXPECT_EQ(replayer.replayed.size(), c.recalculated ? 1u : 0u);
  }
}

TEST(PopulationRecalc, SidedressFilesAreNotRecalculated) {
  LegacyFile file("[Sidedress Field Map]\nfile_format=16\ndisplay_unit_software_version=8.51.54\n[Data]\n" +
                  std::string(200, '\0'));
  RecalcFakeReplayer replayer;
  const std::string output = file.dir.file("out.dat");
  EXPECT_EQ(file.parser->recalculate_population(output, replayer), 0);
  EXPECT_FALSE(recalc_exists(output));
}

TEST(PopulationRecalc, RecordsAreRewrittenWithTheirRecalculatedPopulations) {
  // Rows 0 to 2 active at 30 in: row 0 from its sums, row 1 without
  // samples and row 3 (not active) give 0, row 2 keeps its value.
  RecalcFakeReplayer replayer;
  replayer.rows_active = 3;
  replayer.sums[0] = {40.0, 4.0, 4.0, 4};  // 10 seeds per ft at 2.5 ft rows
  replayer.sums[2] = {1.0, 1.0, 1.0, 1};
  const uint32_t row0 = 174'240;
  const uint32_t row2 = 17'424;
  const std::string header = recalc_header("8.51.54");
  const auto a = recalc_record(100, {500, 600, row2, 700});
  const auto b = recalc_record(101, {row0, 0, row2, 0});
  LegacyFile file(header + recalc_bytes(*a) + recalc_bytes(*b));
  const std::string output = file.dir.file("out.dat");
  ASSERT_EQ(file.parser->recalculate_population(output, replayer), 1);

  const auto a_out = recalc_record(100, {row0, 0, row2, 0});
  EXPECT_EQ(read_file_text(output), header + recalc_bytes(*a_out) + recalc_bytes(*b));
  EXPECT_EQ(replayer.replayed, (std::vector<uint32_t>{100, 101}));

  // Nothing to change: the output is written, the answer is 0.
  LegacyFile same(header + recalc_bytes(*b));
  RecalcFakeReplayer again;
  again.rows_active = 3;
  again.sums = replayer.sums;
  EXPECT_EQ(same.parser->recalculate_population(same.dir.file("out.dat"), again), 0);
  EXPECT_EQ(read_file_text(same.dir.file("out.dat")), header + recalc_bytes(*b));
}

// The header's planter keys name the active rows and their spacing.
TEST(PopulationRecalc, TheActiveRowsComeFromThePlanterKeysOfTheHeader) {
  RecalcFakeReplayer replayer;
  replayer.sums[0] = {40.0, 4.0, 4.0, 4};  // 10 seeds per ft at 2.5 ft rows
  replayer.sums[2] = {1.0, 1.0, 1.0, 1};
  const uint32_t row0 = 174'240;
  const uint32_t row2 = 17'424;
  const std::string header =
      legacy_header({"file_format=16", "file_revision=8", "display_unit_software_version=8.51.54", "rum_rows=2",
                     "planter_num_rows=3", "planter_row_spacing=30", "planter_active_rows=All"});
  const auto a = recalc_record(100, {500, 600, row2, 700});
  LegacyFile file(header + recalc_bytes(*a));
  const std::string output = file.dir.file("out.dat");
  ASSERT_EQ(file.parser->recalculate_population(output, replayer), 1);
  const auto a_out = recalc_record(100, {row0, 0, row2, 0});
  EXPECT_EQ(read_file_text(output), header + recalc_bytes(*a_out));
}

TEST(PopulationRecalc, PopulationFromTheSums) {
  struct Case {
    const char* name;
    RowPopulationSums sums;
    float spacing_in;
    uint32_t population;
  };
  const Case cases[] = {
      {"one seed per ft at 30 in", {10.0, 10.0, 10.0, 10}, 30.0f, 17'424},
      {"u / v x c / w", {30.0, 3.0, 20.0, 4}, 30.0f, 34'848},
      {"truncated", {1.0, 1.0, 3.0, 1}, 30.0f, 5'808},
      {"no samples", {0.0, 0.0, 0.0, 0}, 30.0f, 0},
      {"v 0", {10.0, 0.0, 10.0, 1}, 30.0f, 0},
      {"w 0", {10.0, 1.0, 0.0, 1}, 30.0f, 0},
      {"no seeds", {0.0, 1.0, 10.0, 1}, 30.0f, 0},
      {"negative", {-5.0, 1.0, 10.0, 1}, 30.0f, 0},
      {"capped", {1e9, 1.0, 1.0, 1}, 30.0f, kMaxRecalculatedPopulation},
      {"spacing 0", {10.0, 1.0, 10.0, 1}, 0.0f, 0},
      {"spacing negative", {10.0, 1.0, 10.0, 1}, -30.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(recalculated_population(c.sums, c.spacing_in), c.population);
  }
}

TEST(PopulationRecalc, InvalidRecordsAreLeftOutAndTheRestRecalculated) {
  const std::string header = recalc_header("8.80.1");
  const auto a = recalc_record(100, {500});
  const auto b = recalc_record(101, {600});
  auto bad = recalc_record(102, {700});
  bad->time_usec = 2'000'000;  // fails its check after 8 bytes
  const std::string a_bytes = recalc_bytes(*a);
  const std::string b_bytes = recalc_bytes(*b);
  const std::string bad_bytes = recalc_bytes(*bad);
  struct Case {
    const char* name;
    std::string records;
    std::vector<uint32_t> replayed;
  };
  const Case cases[] = {
      {"invalid record between", a_bytes + bad_bytes.substr(0, 8) + b_bytes, {100, 101}},
      {"cut tail", a_bytes + b_bytes.substr(0, 30), {100}},
      {"tail of one byte", a_bytes + "\x01", {100}},
  };
  ScopedOption replay_log(opt::d_replay, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    take_log_lines();
    LegacyFile file(header + c.records);
    RecalcFakeReplayer replayer;
    const std::string output = file.dir.file("out.dat");
    EXPECT_EQ(file.parser->recalculate_population(output, replayer), 1);
    EXPECT_EQ(replayer.replayed, c.replayed);
    std::string expected = header;
    for (uint32_t t : c.replayed) expected += recalc_bytes(*recalc_record(t, {0}));
    EXPECT_EQ(read_file_text(output), expected);
    const std::vector<std::string> lines = take_log_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("Done parsing ", 0), 0u) << lines.back();
  }
}

TEST(PopulationRecalc, LogsTheChangedPopulationsOfEachRecord) {
  ScopedOption replay_log(opt::d_replay, 1);
  take_log_lines();
  const auto a = recalc_record(100, {500, 0, 7});
  LegacyFile file(recalc_header("8.51.54") + recalc_bytes(*a));
  RecalcFakeReplayer replayer;
  ASSERT_EQ(file.parser->recalculate_population(file.dir.file("out.dat"), replayer), 1);
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Calc Pop: 100.000000 4 rows 0:500->0 2:7->0\n");
}

TEST(PopulationRecalc, OutputThatCannotBeWrittenIsNoRecalculation) {
  const auto a = recalc_record(100, {500});
  const std::string content = recalc_header("8.51.54") + recalc_bytes(*a) + recalc_bytes(*a);
  LegacyFile file(content);
  RecalcFakeReplayer replayer;
  EXPECT_EQ(file.parser->recalculate_population(file.dir.file("missing/out.dat"), replayer), 0);
  // A drive that fills up within the records: the partial output goes.
  LegacyFile again(content);
  const std::string output = again.dir.file("out.dat");
  // In a process started afresh: a forked copy of this threaded process
  // can block for ever on a lock another thread held at the fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto on_a_full_drive = [&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit file_size{200, 200};
    setrlimit(RLIMIT_FSIZE, &file_size);
    RecalcFakeReplayer child_replayer;
    std::_Exit(again.parser->recalculate_population(output, child_replayer) == 0 && !recalc_exists(output) ? 0 : 1);
  };
  EXPECT_EXIT(on_a_full_drive(), ::testing::ExitedWithCode(0), "");
}
