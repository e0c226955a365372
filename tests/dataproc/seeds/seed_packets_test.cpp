// The seed packets other than the row calculation: what each takes from its
// packet and the order of the bookkeeping it runs.
#include "dataproc/seeds/seed_packets.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <vector>

#include "dataproc/seeds/seed_test_stand.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_new_seed_packet.h"
#include "packets/dc_tk_packets.h"

namespace {

constexpr uint8_t kSeedPacketPlanting = 1u << 2;

ThreadComm::DcNominalSpacingPacket seed_packet_spacing(uint16_t word, uint16_t scale) {
  ThreadComm::DcNominalSpacingPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_NOMINAL_SPACING_DATA;
  for (uint16_t& nominal : packet.nominal) nominal = word;
  packet.extra[0] = scale;
  packet.extra[1] = scale;
  return packet;
}

// Sample and planting flag, the seed feeds, then the planting figures.
std::vector<std::string> seed_packet_new_seed_calls() {
  return {"set_planting",           "planting_state_step",        "counters_new_seeds",
          "srm_events_new_seeds",   "swath_clutch_cal_new_seeds", "lintrel_checks_new_seeds",
          "population_calculation", "vr_gear_ratio_cal_report"};
}

void seed_packet_sections(SeedTestStand& stand, std::initializer_list<int32_t> sections) {
  auto* list = stand.config.mutable_variable_rate()->mutable_row_section();
  list->Clear();
  for (int32_t section : sections) list->Add(section);
}

}  // namespace

TEST(SeedPacketsTest, NominalSpacingGivesTheRowsNominalRate) {
  SeedTestStand stand;
  seed_packet_sections(stand, {0});
  SeedContext ctx = stand.context();
  handle_nominal_spacing_packet(ctx, seed_packet_spacing(1250, 100), 9'000);
  EXPECT_EQ(stand.seeds.row_spacing_words[0], 1250);
  EXPECT_FLOAT_EQ(stand.seeds.row_nominal_rate[0], 0.8f);

  // With the row spacing of 30 in the rate makes the population sample.
  handle_singulation_adj_packet(ctx);
  EXPECT_EQ(stand.seeds.row_population_sums[0], 13939);
  EXPECT_EQ(stand.seeds.row_population_samples[0], 1);
}

TEST(SeedPacketsTest, NominalSpacingDrivesHalvesAndSkippedRows) {
  struct Case {
    const char* name;
    int32_t section;
    int drive;  // -1: the row keeps its figure
    int half;
  };
  const Case cases[] = {
      {"section 0", 0, 0, 0},    {"section 2", 2, 2, 0},    {"section 3", 3, 3, 1}, {"section 5", 5, 5, 1},
      {"serial 6", 6, 0, 0},     {"serial 7", 7, 1, 0},     {"serial 8", 8, 3, 1},  {"serial 9", 9, 4, 1},
      {"section 10", 10, -1, 0}, {"section -1", -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeedTestStand stand;
    seed_packet_sections(stand, {c.section});
    stand.seeds.row_nominal_rate.fill(0.25f);
    ThreadComm::DcNominalSpacingPacket packet{};
    for (int drive = 0; drive < ThreadComm::kNominalSpacingRows; ++drive) {
      packet.nominal[drive] = static_cast<uint16_t>(0x4000 | (100 * (drive + 1)));
    }
    packet.extra[0] = 10;
    packet.extra[1] = 20;
    SeedContext ctx = stand.context();
    handle_nominal_spacing_packet(ctx, packet, 1);
    if (c.drive < 0) {
      EXPECT_EQ(stand.seeds.row_spacing_words[0], kNoSpacingWord);
      EXPECT_FLOAT_EQ(stand.seeds.row_nominal_rate[0], 0.25f);
    } else {
      const float value = 100.0f * static_cast<float>(c.drive + 1);
      const float scale = c.half == 0 ? 10.0f : 20.0f;
      EXPECT_EQ(stand.seeds.row_spacing_words[0], packet.nominal[c.drive]);
      EXPECT_FLOAT_EQ(stand.seeds.row_nominal_rate[0], 1000.0f / value / scale * 100.0f);
    }
    // Rows beyond the section list keep theirs.
    EXPECT_EQ(stand.seeds.row_spacing_words[1], kNoSpacingWord);
    EXPECT_FLOAT_EQ(stand.seeds.row_nominal_rate[1], 0.25f);
  }
}

TEST(SeedPacketsTest, NominalSpacingWithoutScaleOrValueGivesNoRate) {
  struct Case {
    uint16_t word;
    uint16_t scale;
  };
  for (const Case c : {Case{1250, 0}, Case{0xC000, 100}}) {
    SCOPED_TRACE(c.word);
    SeedTestStand stand;
    seed_packet_sections(stand, {0, 0});
    stand.seeds.row_nominal_rate.fill(0.25f);
    SeedContext ctx = stand.context();
    handle_nominal_spacing_packet(ctx, seed_packet_spacing(c.word, c.scale), 1);
    EXPECT_EQ(stand.seeds.row_spacing_words[1], c.word);
    EXPECT_FLOAT_EQ(stand.seeds.row_nominal_rate[1], 0.0f);
  }
}

TEST(SeedPacketsTest, NominalSpacingSamplesAndClearsThePendingFlag) {
  SeedTestStand stand;
  seed_packet_sections(stand, {1, 1, 1});
  stand.seeds.nominal_spacing_pending = 1;
  ThreadComm::DcNominalSpacingPacket packet = seed_packet_spacing(700, 50);
  packet.flag = 1;
  packet.smallest = 650;
  packet.zero = 3;
  SeedContext ctx = stand.context();
  handle_nominal_spacing_packet(ctx, packet, 4'000);
  EXPECT_EQ(stand.seeds.nominal_spacing_pending, 0);
  EXPECT_EQ(stand.seeds.spacing_samples, std::deque<int32_t>{650});
  EXPECT_EQ(stand.seeds.last_sample_extra, 3);
  EXPECT_EQ(stand.seeds.last_planting_time_us, 4'000);
  EXPECT_EQ(stand.seeds.row_spacing_words[2], 700);
  EXPECT_EQ(stand.seeds.row_spacing_words[3], kNoSpacingWord);
}

TEST(SeedPacketsTest, NewSeedRunsTheBookkeepingInOrder) {
  SeedTestStand stand;
  stand.seeds.singulation_adj_received = 1;
  ThreadComm::DcTkNewSeedPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_NEW_SEED;
  packet.header.time = 123;
  for (int row = 0; row < ThreadComm::kTkPacketRows; ++row) {
    packet.seconds[row] = 0.5f;
    packet.new_seeds[row] = 2;
    packet.shaft_word[row] = 900;
  }
  packet.flag = 1;
  packet.average_s = 0.75f;
  packet.average_time = 880;
  packet.highest_tier = 2;
  SeedContext ctx = stand.context();
  handle_new_seed_packet(ctx, packet, 5'000);

  EXPECT_EQ(stand.services.calls, seed_packet_new_seed_calls());
  EXPECT_EQ(stand.seeds.singulation_adj_received, 0);
  EXPECT_EQ(stand.seeds.nominal_spacing_pending, 1);
  EXPECT_EQ(stand.seeds.row_spacing_words[0], 900);
  EXPECT_EQ(stand.seeds.last_spacing_sample, 880);
  EXPECT_EQ(stand.services.swath_last_sample, 880);  // sampled before counting
  EXPECT_EQ(stand.seeds.total_seeds, 32);
  EXPECT_FLOAT_EQ(stand.seeds.row_weighted_counts[0], 0.5f);
  EXPECT_FLOAT_EQ(stand.seeds.total_area, 0.75f);
  ASSERT_EQ(stand.services.reports.size(), 1u);
  const PlantingFiguresReport& report = stand.services.reports[0];
  EXPECT_EQ(report.time_us, 5'000);
  EXPECT_EQ(report.kind, ThreadComm::DC_PACKET_TYPE_NEW_SEED);
  EXPECT_EQ(report.packet_time_us, 123);
  EXPECT_EQ(report.planting, 1);
  EXPECT_EQ(report.sample, 880);
  EXPECT_EQ(report.extra, 2);
  EXPECT_EQ(stand.services.update_counts[0][0], 2);  // counted before the hand-over
  EXPECT_EQ(stand.seeds.row_update_seed_counts[0], 0);
}

TEST(SeedPacketsTest, SrmNewSeedRunsTheBookkeepingInOrder) {
  SeedTestStand stand;
  stand.seeds.nominal_spacing_pending = 1;
  ThreadComm::DcNewSeedPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_SRM_NEW_SEED_DATA;
  packet.header.time = 456;
  for (int row = 0; row < ThreadComm::kNewSeedRows; ++row) {
    packet.seed_count[row] = 3;
    packet.seed_period[row] = 0x4000 | 500;
    packet.status[row] = kSeedPacketPlanting;
    packet.population_div5[row] = 6400.0f;
  }
  packet.status[1] = 0;
  packet.planting = 1;
  packet.summary_value = 510;
  packet.summary_level = 1;
  SeedContext ctx = stand.context();
  handle_srm_new_seed_packet(ctx, packet, 6'000);

  EXPECT_EQ(stand.services.calls, seed_packet_new_seed_calls());
  EXPECT_EQ(stand.seeds.nominal_spacing_pending, 0);
  EXPECT_EQ(stand.seeds.row_spacing_words[0], 0x4000 | 500);
  EXPECT_EQ(stand.seeds.last_spacing_sample, 510);
  EXPECT_EQ(stand.seeds.total_seeds, 48);
  EXPECT_FLOAT_EQ(stand.seeds.row_weighted_counts[0], 1.0f);
  EXPECT_FLOAT_EQ(stand.seeds.row_weighted_counts[1], 0.0f);  // not planting
  EXPECT_EQ(stand.seeds.row_population_sums[0], 32000);
  EXPECT_EQ(stand.seeds.row_population_samples[1], 0);  // no spacing fallback for SRM reports
  EXPECT_EQ(stand.seeds.singulation_adj_received, 1);
  ASSERT_EQ(stand.services.reports.size(), 1u);
  EXPECT_EQ(stand.services.reports[0].kind, ThreadComm::DC_PACKET_TYPE_SRM_NEW_SEED_DATA);
  EXPECT_EQ(stand.services.reports[0].packet_time_us, 456);
  EXPECT_EQ(stand.services.reports[0].sample, 510);
}

TEST(SeedPacketsTest, RowStatusHandsTheKeptSamplesToThePlantingFigures) {
  SeedTestStand stand;
  stand.info.system_status = 0;  // row status runs on a system that is not ready
  stand.info.planting = 1;
  stand.seeds.last_spacing_sample = 640;
  stand.seeds.last_sample_extra = 5;
  ThreadComm::DcTkRowStatusPacket packet{};
  packet.header.time = 789;
  packet.status[4] = 0x1A;
  packet.flags = 0x02;
  SeedContext ctx = stand.context();
  handle_row_status_packet(ctx, packet, 7'000);
  ASSERT_EQ(stand.services.reports.size(), 1u);
  const PlantingFiguresReport& report = stand.services.reports[0];
  EXPECT_EQ(report.kind, ThreadComm::DC_PACKET_TYPE_ROW_STATUS_DATA);
  EXPECT_EQ(report.time_us, 7'000);
  EXPECT_EQ(report.packet_time_us, 789);
  ASSERT_EQ(report.row_data.size(), 54u);
  EXPECT_EQ(report.row_data[4], 0x1A);
  EXPECT_EQ(report.spacing_words.data(), stand.seeds.row_spacing_words.data());
  EXPECT_EQ(report.row_flag, 1);
  EXPECT_EQ(report.planting, 1);
  EXPECT_EQ(report.sample, 640);
  EXPECT_EQ(report.extra, 5);
}
