// The row calculation packet: when singulation cannot be judged, the order
// of its calls, the processed seed data event, the seed fields of the
// pending legacy record and the work done while the system is not ready.
#include "dataproc/seeds/row_calculation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/seeds/seed_test_stand.h"
#include "fieldmap/planting_log_data.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using veltrin::config::PlanterConfig_Crop;
using veltrin::config::PlanterConfig_Planter;

constexpr int64_t kRowCalcPacketTimeUs = 1'234'567'890'123;

struct RowCalcStand : SeedTestStand {
  bool processed_format = true;
  float ground_speed = 0.0f;
  int32_t not_applicable = 0;
  int32_t unstable = 0;
  int64_t record_time_us = 0;
  planting_log_data_t record{};
  bool record_pending = true;
  ThreadComm::DcRowCalcPacket packet{};

  RowCalcStand() {
    population.planter_interval_ms = 25;
    population.target_spacing_ft = 1.0f;
    info.planting = 1;
    packet.header.type = ThreadComm::DC_PACKET_TYPE_ROW_CALC;
    packet.header.time = kRowCalcPacketTimeUs;
  }

  PlanterConfig_Crop& crop() {
    if (config.crop_size() == 0) config.add_crop();
    return *config.mutable_crop(0);
  }

  void run() {
    SeedContext seeds_ctx = context();
    RowCalcContext ctx{seeds_ctx,
                       processed_format,
                       ground_speed,
                       not_applicable,
                       unstable,
                       record_time_us,
                       record_pending ? &record : nullptr};
    handle_row_calc_packet(ctx, packet, 50'000);
  }

  std::vector<std::shared_ptr<veltrin::event::ProcessedSeedDataEvent>> seed_events() const {
    std::vector<std::shared_ptr<veltrin::event::ProcessedSeedDataEvent>> events;
    for (const auto& event : services.events) {
      events.push_back(std::dynamic_pointer_cast<veltrin::event::ProcessedSeedDataEvent>(event));
    }
    return events;
  }
};

}  // namespace

TEST(RowCalculationTest, WhenSingulationCannotBeJudged) {
  constexpr auto kOn = PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ON;
  constexpr auto kAlways = PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ALWAYS;
  struct Case {
    const char* name;
    int16_t seed_time_ms;
    bool electric;
    PlanterConfig_Crop::SingulationSpacingDisplayMode mode;
    uint8_t crop_flag;
    float spacing_ft;
    int16_t planting;
    float speed;
    int32_t not_applicable;
    int32_t pause;
  };
  const Case cases[] = {
      {"no nominal seed time", 0, false, kOn, 0, 1.0f, 1, 0.0f, 1, 0},
      {"25 ms is 40 seeds per second", 25, false, kOn, 0, 1.0f, 1, 0.0f, 0, 0},
      {"24 ms is too fast", 24, false, kOn, 0, 1.0f, 1, 0.0f, 1, 1},
      {"electric drives at 22 ms", 22, true, kOn, 0, 1.0f, 1, 0.0f, 1, 1},
      {"electric drives at 23 ms", 23, true, kOn, 0, 1.0f, 1, 0.0f, 0, 0},
      {"always shown at 24 ms", 24, false, kAlways, 0, 1.0f, 1, 0.0f, 0, 0},
      {"always shown with close seeds", 25, false, kAlways, 0, 0.1f, 1, 0.0f, 0, 0},
      {"always shown without seed time", 0, false, kAlways, 0, 1.0f, 1, 0.0f, 1, 0},
      {"not applicable for the crop", 25, false, kOn, 1, 1.0f, 1, 0.0f, 1, 0},
      {"seeds closer than the misplacement threshold", 25, false, kOn, 0, 0.3f, 1, 0.0f, 1, 1},
      {"seeds just wider than the threshold", 25, false, kOn, 0, 0.34f, 1, 0.0f, 0, 0},
      {"not planting at 1.0 mph", 25, false, kOn, 0, 1.0f, 0, 1.0f, 0, 0},
      {"not planting at 1.01 mph", 25, false, kOn, 0, 1.0f, 0, 1.01f, 1, 0},
      {"planting at speed", 25, false, kOn, 0, 1.0f, 1, 6.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowCalcStand stand;
    stand.not_applicable = 1 - c.not_applicable;  // the figure is replaced, not kept
    stand.population.planter_interval_ms = c.seed_time_ms;
    stand.population.target_spacing_ft = c.spacing_ft;
    stand.population.misplacement_disabled = c.crop_flag;
    if (c.electric) stand.config.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
    stand.crop().set_singulation_spacing_display_mode(c.mode);
    stand.crop().set_moderate_misplacement_threshold(4.0f);
    stand.info.planting = c.planting;
    stand.ground_speed = c.speed;
    stand.run();
    EXPECT_EQ(stand.not_applicable, c.not_applicable);
    EXPECT_EQ(stand.services.quality_not_applicable, c.not_applicable);
    EXPECT_EQ(stand.services.quality_pause, c.pause);
    EXPECT_EQ(stand.record.map_status & kMapStatusSingulationNotApplicable,
              c.not_applicable != 0 ? kMapStatusSingulationNotApplicable : 0);
  }
}

TEST(RowCalculationTest, ReadySystemRunsEveryStepInOrder) {
  RowCalcStand stand;
  stand.crop().set_singulation_spacing_display_mode(PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_OFF);
  stand.packet.tail[0] = 0x01;
  stand.packet.block_seeds[0] = 4;
  stand.packet.block_seeds[15] = 1;
  stand.packet.block_seeds[16] = 9;  // beyond the planter's rows
  stand.run();
  EXPECT_EQ(stand.services.calls,
            (std::vector<std::string>{"active_row_counter_step", "update_quality_blocks", "field_summary_update_pass",
                                      "publish", "peak_tracker_row_calc_step", "population_update_and_send",
                                      "counters_new_seeds", "srm_events_new_seeds", "swath_clutch_cal_new_seeds",
                                      "lintrel_checks_new_seeds", "counters_add_seeds"}));
  EXPECT_EQ(stand.services.update_pass_time, 25);
  EXPECT_TRUE(stand.services.peak_stable);
  EXPECT_TRUE(stand.services.peak_display_off);
  EXPECT_EQ(stand.record_time_us, kRowCalcPacketTimeUs);
  EXPECT_EQ(stand.seeds.total_seeds, 5);
  EXPECT_FLOAT_EQ(stand.seeds.row_weighted_counts[0], 1.0f);
  EXPECT_FLOAT_EQ(stand.seeds.total_area, 1.0f);
  EXPECT_EQ(stand.seeds.last_new_seed_time_us, 50'000);

  // Without the new-seed flag the packet's seeds are not counted.
  RowCalcStand quiet;
  quiet.packet.block_seeds[0] = 4;
  quiet.run();
  EXPECT_EQ(quiet.seeds.total_seeds, 0);
  EXPECT_EQ(quiet.services.calls.back(), "counters_add_seeds");
}

TEST(RowCalculationTest, NotReadyOrNotMonitoringSkipsTheFigures) {
  struct Case {
    const char* name;
    int32_t system_status;
    int32_t replay_lookup;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"not ready", 0, 0, {"counters_add_seeds"}},
      {"no seed monitoring", 2, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowCalcStand stand;
    stand.info.system_status = c.system_status;
    stand.replay_lookup = c.replay_lookup;
    stand.population.planter_interval_ms = 0;
    stand.record.map_status = 0x40;
    stand.packet.tail[0] = 0x01;
    stand.packet.block_seeds[0] = 4;
    stand.packet.entries[0][0] = 0x11;
    stand.run();
    EXPECT_EQ(stand.services.calls, c.calls);
    EXPECT_EQ(stand.not_applicable, 0);
    EXPECT_EQ(stand.record_time_us, 0);
    EXPECT_EQ(stand.record.map_status, 0x40);
    EXPECT_EQ(stand.record.row_calc[0][0], 0);
    EXPECT_EQ(stand.record.time_sec, 0u);
    EXPECT_EQ(stand.seeds.total_seeds, 0);  // new seeds of row calculations wait for a ready system
  }
}

TEST(RowCalculationTest, ProcessedSeedDataEventFields) {
  RowCalcStand stand;
  stand.population.planter_interval_ms = 0;  // not applicable
  RowQualitySummary& summary = stand.services.summary;
  summary.singulation_state = 3;
  summary.singulation_avg_pct = 97.25f;
  summary.singulation_low_row = 0;
  summary.skips_avg_pct = 1.5f;
  summary.doubles_avg_pct = 0.0f;
  summary.spacing_state = 1;
  summary.good_spacing_avg_pct = 88.0f;
  summary.good_spacing_low_row = 4;
  stand.run();
  auto events = stand.seed_events();
  ASSERT_EQ(events.size(), 1u);
  ASSERT_NE(events[0], nullptr);
  EXPECT_EQ(events[0]->timeUs(), kRowCalcPacketTimeUs);
  const veltrin::protobuf::ProcessedSeedData& message = events[0]->message();
  EXPECT_EQ(message.monotonic_time_usec(), static_cast<uint64_t>(kRowCalcPacketTimeUs));
  EXPECT_TRUE(message.singulation_not_applicable());
  EXPECT_FALSE(message.has_singulation_unstable());
  EXPECT_EQ(message.singulation_state(), veltrin::protobuf::STATE_ALERT);
  EXPECT_EQ(message.singulation_pct_x10(), 973u);
  EXPECT_FALSE(message.has_singulation_low_row());  // the first row is not sent
  EXPECT_EQ(message.skips_pct_x10(), 15u);
  EXPECT_FALSE(message.has_doubles_pct_x10());
  EXPECT_FALSE(message.has_spacing_state());
  EXPECT_EQ(message.good_spacing_pct_x10(), 880u);
  EXPECT_EQ(message.good_spacing_low_row(), 4u);

  // Applicable but made unstable by the quality blocks; no low row at all.
  RowCalcStand unstable;
  unstable.services.unstable_to_set = 1;
  unstable.services.summary.singulation_low_row = -1;
  unstable.services.summary.good_spacing_low_row = 2;
  unstable.run();
  events = unstable.seed_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(unstable.unstable, 1);
  EXPECT_TRUE(events[0]->message().singulation_unstable());
  EXPECT_FALSE(events[0]->message().has_singulation_not_applicable());
  EXPECT_EQ(events[0]->message().monotonic_time_usec(), static_cast<uint64_t>(kRowCalcPacketTimeUs));
  EXPECT_FALSE(events[0]->message().has_singulation_low_row());
  EXPECT_FALSE(unstable.services.peak_stable);
}

TEST(RowCalculationTest, EventOnlyWhenProcessedDataIsWanted) {
  struct Case {
    bool processed_format;
    int force_protobuf;
    int companion;
    bool published;
  };
  const Case cases[] = {
      {false, 0, 0, false},
      {true, 0, 0, true},
      {false, 1, 0, true},
      {false, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.processed_format << c.force_protobuf << c.companion);
    ScopedOption force(opt::force_protobuf_field_map, c.force_protobuf);
    ScopedOption companion(opt::send_companion_data, c.companion);
    RowCalcStand stand;
    stand.processed_format = c.processed_format;
    stand.run();
    EXPECT_EQ(stand.services.events.size(), c.published ? 1u : 0u);
    EXPECT_EQ(stand.record_time_us, kRowCalcPacketTimeUs);  // the record is filled either way
  }
}

TEST(RowCalculationTest, FillsTheSeedFieldsOfThePendingLegacyRecord) {
  struct Case {
    uint8_t map_status_before;
    int32_t unstable;
    int16_t seed_time_ms;  // 0 makes singulation not applicable
    uint8_t map_status_after;
  };
  const Case cases[] = {
      {0xF3, 1, 25, 0xF7},
      {0xFF, 0, 0, 0xFB},
      {0x0C, 0, 25, 0x00},
      {0x00, 1, 0, 0x0C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.map_status_before} << " -> " << int{c.map_status_after});
    RowCalcStand stand;
    stand.services.unstable_to_set = c.unstable;
    stand.population.planter_interval_ms = c.seed_time_ms;
    stand.record.map_status = c.map_status_before;
    stand.record.planting_status = 0xFFFFFFFE;
    for (int row = 0; row < ThreadComm::kRowCalcRows; ++row) {
      for (int b = 0; b < 8; ++b) stand.packet.entries[row][b] = static_cast<uint8_t>(row + b);
      stand.packet.block_counts[row] = static_cast<uint16_t>(0x1000 + row);
      stand.packet.block_duration_ms[row] = static_cast<uint16_t>(250 + row);
      stand.packet.block_seeds[row] = static_cast<uint8_t>(200 + row);
    }
    stand.run();
    const planting_log_data_t& record = stand.record;
    EXPECT_EQ(record.time_sec, 1'234'567u);
    EXPECT_EQ(record.time_usec, 890'123u);
    EXPECT_EQ(std::memcmp(record.row_calc, stand.packet.entries, sizeof record.row_calc), 0);
    EXPECT_EQ(record.new_seeds[0], 200);
    EXPECT_EQ(record.new_seeds[53], 253);  // widened, all 54 rows
    EXPECT_EQ(record.row_calc2[53], 0x1000 + 53);
    EXPECT_EQ(record.new_seed_time[7], 257);
    EXPECT_EQ(record.map_status, c.map_status_after);
    EXPECT_EQ(record.planting_status, 0xFFFFFFFEu);  // not a field of the row calculation
  }
}

TEST(RowCalculationTest, WithoutAPendingRecordOnlyTheTimeIsKept) {
  RowCalcStand stand;
  stand.record_pending = false;
  stand.run();
  EXPECT_EQ(stand.record_time_us, kRowCalcPacketTimeUs);
  EXPECT_EQ(stand.record.time_sec, 0u);
}

TEST(RowCalculationTest, RowLinesWithNewSeedAndDumpDebugging) {
  take_log_lines();
  {
    ScopedOption newseed(opt::d_newseed, 1);
    RowCalcStand stand;
    stand.run();
    EXPECT_TRUE(take_log_lines().empty());  // d_dump off
  }
  ScopedOption newseed(opt::d_newseed, 1);
  ScopedOption dump(opt::d_dump, 1);
  RowCalcStand stand;
  stand.packet.block_seeds[3] = 7;
  stand.packet.block_duration_ms[3] = 250;
  stand.run();
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 54u);
  EXPECT_EQ(lines[3], "Field map row 3 new seeds = 7 in 250 ms\n");
  EXPECT_EQ(lines[53], "Field map row 53 new seeds = 0 in 0 ms\n");
}
