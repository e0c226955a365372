// The replay behind the population recalculation: the row-calculation
// record a replayed record makes, the GPS reading it gives, the averager's
// sums over the distance the GPS filter gives each record, the trim when a
// drive's commanded value changes, and whole files recalculated through it.
#include "dataproc/replay/population_replayer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "config/field_data/configuration_keys.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/legacy_file_builder.h"
#include "fieldmap/legacy_record_bytes.h"
#include "fieldmap/legacy_record_decode.h"
#include "support/temp_dir.h"

namespace {

constexpr double kReplayLatitudeStep = 0.0001;  // about 36.4 ft north
constexpr double kReplayStepFt = 36.4;
constexpr uint8_t kReplayFixWithEightSatellites = 0x80 | (8 << 3);

// Four rows; row 0 plants, row 1 is muted, row 2's status says it does not
// plant, row 3's seed time is too short to count.
std::unique_ptr<planting_log_data_t> population_replay_record(int step, uint16_t seeds) {
  auto r = std::make_unique<planting_log_data_t>();
  clear_legacy_record(r.get());
  r->time_sec = 1'000 + step;
  r->gps_time = 1'300'000'000u + step;
  r->latitude = 41.5 + step * kReplayLatitudeStep;
  r->longitude = -93.25;
  r->speed = 5.0f;
  r->gps_info = kReplayFixWithEightSatellites;
  r->row_count = 4;
  r->planting_status = 1;
  for (int row = 0; row < 4; ++row) {
    r->new_seeds[row] = seeds;
    r->new_seed_time[row] = 100;
  }
  r->row_muted[1] = 1;
  r->row_status[2] = 0;
  r->new_seed_time[3] = 40;
  return r;
}

}  // namespace

// A planter of four active rows.
FieldMapConfigHolder four_row_planter() {
  FieldMapConfigHolder holder;
  holder.planter = std::make_shared<veltrin::config::PlanterConfig>();
  holder.planter->mutable_planter()->set_num_rows(4);
  holder.planter->mutable_planter()->mutable_row_active()->Resize(4, true);
  return holder;
}

TEST(PopulationReplayer, RecordsBecomeRowCalculationRecords) {
  auto r = population_replay_record(0, 12);
  r->nominal_spacing = 70;
  r->row_muted[1] = 1;
  const LocationRecord seeds = PopulationReplayer::seed_record(*r, 1.25f, 9.5f);
  EXPECT_EQ(seeds.elapsed_s, 1.25f);
  EXPECT_EQ(seeds.distance_ft, 9.5f);
  EXPECT_EQ(seeds.planter_seed_time_s, 1.25f);
  EXPECT_EQ(seeds.planter_seed_interval_ms, 70);
  EXPECT_EQ(seeds.planting, 1);
  EXPECT_EQ(seeds.row_seed_counts[0], 12);
  EXPECT_FLOAT_EQ(seeds.row_seed_time_s[0], 0.1f);
  EXPECT_FLOAT_EQ(seeds.row_seed_time_s[3], 0.04f);
  EXPECT_EQ(seeds.row_bytes[0], 0b10) << "planting";
  EXPECT_EQ(seeds.row_bytes[1], 0b11) << "muted and planting";
  EXPECT_EQ(seeds.row_bytes[2], 0b00) << "not planting";
  EXPECT_EQ(seeds.row_seed_counts[4], 0) << "beyond the record's rows";
}

TEST(PopulationReplayer, RecordGivesTheGpsReading) {
  auto r = population_replay_record(0, 0);
  r->gps_time = 1'300'000'000u;
  r->gps_heading = static_cast<uint16_t>(-123);
  r->altitude = 2'505;
  r->gps_hdop = 15;
  r->speed = 6.5f;
  const Comm::GpsFix fix = PopulationReplayer::gps_fix(*r);
  EXPECT_EQ(fix.unit, 0);
  EXPECT_EQ(fix.gps_time, 1'300'000'000'000'000);
  EXPECT_EQ(fix.position_time, fix.gps_time);
  EXPECT_DOUBLE_EQ(fix.latitude, 41.5);
  EXPECT_DOUBLE_EQ(fix.longitude, -93.25);
  EXPECT_FLOAT_EQ(fix.heading, -12.3f);
  EXPECT_FLOAT_EQ(fix.altitude, 250.5f);
  EXPECT_FLOAT_EQ(fix.hdop, 1.5f);
  EXPECT_FLOAT_EQ(fix.speed, 6.5f);
  EXPECT_EQ(fix.satellites, 8);
  EXPECT_EQ(fix.fix_quality, 1);
  EXPECT_NE(fix.events & Comm::kGpsEventValidPosition, 0);
  r->gps_info = 8 << 3;  // no fix
  const Comm::GpsFix no_fix = PopulationReplayer::gps_fix(*r);
  EXPECT_EQ(no_fix.events & Comm::kGpsEventValidPosition, 0);
  EXPECT_EQ(no_fix.fix_quality, 0);
}

TEST(PopulationReplayer, SeedsOverTheFilteredDistance) {
  const FieldMapConfigHolder holder = four_row_planter();
  PopulationReplayer replayer;
  // The first reading has no distance yet, nor a record before it.
  replayer.replay(*population_replay_record(0, 10), holder);
  EXPECT_EQ(replayer.row_sums(0).c, 0.0);
  replayer.replay(*population_replay_record(1, 12), holder);
  replayer.replay(*population_replay_record(2, 14), holder);
  // Row 0 plants; row 1 is muted, row 2 does not plant, row 3's seed time
  // is too short to count.
  const RowPopulationSums sums = replayer.row_sums(0);
  EXPECT_EQ(sums.u, 26.0);
  EXPECT_NEAR(sums.v, 0.2, 1e-6) << "seconds of seed time";
  EXPECT_NEAR(sums.c, 2.0, 0.01) << "seconds of distance time";
  EXPECT_NEAR(sums.w, 2 * kReplayStepFt, 0.5);
  for (int row : {1, 2, 3, 4, 53}) EXPECT_EQ(replayer.row_sums(row).c, 0) << row;
  EXPECT_EQ(replayer.row_sums(-1).c, 0);
  EXPECT_EQ(replayer.row_sums(54).c, 0);
}

TEST(PopulationReplayer, RecordsWithoutDistanceOrPlantingAddNothing) {
  struct Case {
    const char* name;
    void (*change)(planting_log_data_t&);
  };
  const Case cases[] = {
      {"no fix", [](planting_log_data_t& r) { r.gps_info = 8 << 3; }},
      {"planter not planting", [](planting_log_data_t& r) { r.planting_status = 0; }},
      {"no row seed time long enough", [](planting_log_data_t& r) { r.new_seed_time[0] = 49; }},
  };
  const FieldMapConfigHolder holder = four_row_planter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopulationReplayer replayer;
    replayer.replay(*population_replay_record(0, 10), holder);
    replayer.replay(*population_replay_record(1, 12), holder);
    auto third = population_replay_record(2, 14);
    c.change(*third);
    replayer.replay(*third, holder);
    EXPECT_NEAR(replayer.row_sums(0).c, 1.0, 0.01);
    EXPECT_EQ(replayer.row_sums(0).u, 12.0);
  }
}

TEST(PopulationReplayer, ChangedCommandedValueTrimsTheHistory) {
  // Four drive sections and three serial drives configured; both module
  // slots decoded. Each slot holds three drives' int16 values at 94, 96 and
  // 98 and two serial drives' at 100 and 102: slot 0 carries sections 0-2
  // and serials 0-1, slot 1 sections 3-5 and serials 2-3.
  struct Case {
    const char* name;
    int slot;
    int offset;
    int16_t before;
    int16_t after;
    bool cleared;
  };
  const Case cases[] = {
      {"drive section value changes", 0, 94, 5, 6, true},
      {"a change in the high byte only", 0, 94, 0x105, 0x205, true},
      {"third drive of the first module", 0, 98, 300, 340, true},
      {"serial drive changes", 0, 100, 5, 6, true},
      {"second serial drive of the first module", 0, 102, 5, 6, true},
      {"first drive of the second module is section 3", 1, 94, 5, 6, true},
      {"first serial of the second module is serial 2", 1, 100, 5, 6, true},
      {"same value", 0, 94, 300, 300, false},
      {"from 0", 0, 94, 0, 6, false},
      {"to 0", 0, 94, 5, 0, false},
      {"section 4 not configured", 1, 96, 5, 6, false},
      {"serial 3 not configured", 1, 102, 5, 6, false},
  };
  const FieldMapConfigHolder holder = four_row_planter();
  auto* vr = holder.planter->mutable_variable_rate();
  for (int i = 0; i < 4; ++i) vr->add_planting_drive_section();
  for (int i = 0; i < 3; ++i) vr->add_planting_serial_drive();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopulationReplayer replayer;
    for (int step = 0; step < 3; ++step) {
      auto r = population_replay_record(step, 10);
      r->lintrel_status = 0b1010;  // two modules, two valid
      const auto value = static_cast<uint16_t>(step < 2 ? c.before : c.after);
      r->lintrel[c.slot][c.offset] = static_cast<uint8_t>(value & 0xFF);
      r->lintrel[c.slot][c.offset + 1] = static_cast<uint8_t>(value >> 8);
      replayer.replay(*r, holder);
    }
    // After the trim an old sample leaves with each update even below the
    // window: only the newest one stays.
    EXPECT_NEAR(replayer.row_sums(0).v, c.cleared ? 0.1 : 0.2, 1e-6);
  }
}

namespace {

struct ReplayFile {
  TempDir dir;
  std::string path = dir.file("map.dat");
  std::string content;

  explicit ReplayFile(const std::string& software) {
    content = legacy_header({"file_format=16", "file_revision=8", "display_unit_software_version=" + software});
    for (int step = 0; step < 3; ++step) {
      auto r = population_replay_record(step, 10);
      r->population[0] = 34'000;
      content += written(*r);
    }
    write_file_text(path, content);
  }
};

bool replay_output_exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

}  // namespace

TEST(PopulationReplayer, FilesOfTheListedVersionsAreRecalculatedThroughTheReplay) {
  ReplayFile untouched("8.51.53");
  FieldMapParser parser(untouched.path, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  PopulationReplayer replayer;
  EXPECT_EQ(parser.recalculate_population(untouched.dir.file("out.dat"), replayer), 0);
  EXPECT_FALSE(replay_output_exists(untouched.dir.file("out.dat")));
  EXPECT_EQ(read_file_text(untouched.path), untouched.content);

  // The header's planter keys are not read: no row is active, every
  // population becomes 0.
  ReplayFile rewritten("8.51.54");
  FieldMapParser again(rewritten.path, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  PopulationReplayer fresh;
  const std::string output = rewritten.dir.file("out.dat");
  EXPECT_EQ(again.recalculate_population(output, fresh), 1);
  EXPECT_EQ(fresh.row_sums(0).c, 0.0);
  FieldMapParser reader(output, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  FieldMapConfigHolder holder;
  ASSERT_EQ(reader.read_header(holder, nullptr, nullptr, nullptr, nullptr), 1);
  auto record = std::make_unique<planting_log_data_t>();
  int records = 0;
  for (int64_t offset = 0; reader.read_record(record.get(), 1, &offset) == 1; offset = 0) {
    EXPECT_EQ(record->population[0], 0u);
    EXPECT_EQ(record->new_seeds[0], 10);
    ++records;
  }
  EXPECT_EQ(records, 3);
}
