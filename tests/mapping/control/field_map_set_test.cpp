#include "mapping/control/field_map_set.h"

#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "mapping/control/fake_field_map_loaders.h"
#include "mapping/control/fake_field_map_set_services.h"
#include "mapping/control/map_view_hooks.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/drawing/drawing_fixture.h"
#include "mapping/drawing/planted_blocks.h"
#include "mapping/drawing/seed_sample.h"
#include "packets/mapping_control_packets.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

using veltrin::mapping::FieldMapSet;
using veltrin::mapping::LatLon;
using veltrin::mapping::SeedSample;

constexpr char kFieldMapSetUuid[] = "6f1c2a4e-0000-4000-8000-0000000000f5";
const LatLon kFieldMapSetCoverage{41.5, -93.5};

// Writes one full tile of coverage at the field into map.
void field_map_set_cover(veltrin::mapping::TileMap& map) {
  const auto pixel = kFieldMapSetCoverage.to_pixel(20);
  const auto tile = map.get_tile(veltrin::mapping::TilePoint{pixel.x >> 8, pixel.y >> 8});
  const auto buffer = tile->begin_write();
  buffer->fill(1);
  if (tile->end_write(buffer)) tile->merge();
  ASSERT_TRUE(map.write_tile(tile));
}

struct FieldMapSetViewHooks : veltrin::mapping::MapViewHooks {
  void mark_all_dirty() override { ++all_dirty; }
  int all_dirty = 0;
};

class FieldMapSetTest : public ::testing::Test {
 protected:
  FieldMapSetTest() : working_(folder_.path()), set_(state_, services_, &loaders_) {
    state_.view = &view_;
    state_.current_season = 2026;
    take_log_lines();
  }

  std::string field_file(const char* name) const { return folder_.path() + "/data/" + kFieldMapSetUuid + "/" + name; }
  bool exists(const char* name) const { return g_file_test(field_file(name).c_str(), G_FILE_TEST_EXISTS) != FALSE; }

  void select_field(const char* uuid = kFieldMapSetUuid) {
    MappingControlFieldPacket packet{MAPPING_CONTROL_IN_FIELD_CHANGED, {}};
    packet.selected_field.mutable_field()->set_uuid(uuid);
    ASSERT_TRUE(set_.handle(packet.type, &packet));
  }

  void send_value(int32_t type, int32_t value) {
    MappingControlValuePacket packet{type, value};
    ASSERT_TRUE(set_.handle(type, &packet));
    set_.after_packet();
  }

  void cover_planted_tile() { field_map_set_cover(*set_.coverage().planted()); }

  SeedSample record_at(double north_ft, uint8_t mode = 0) const {
    LatLon here;
    here.moved_by_ft(0.0, north_ft, kFieldMapSetCoverage);
    SeedSample record;
    record.reliable = 1;
    record.swath_data_mode = mode;
    record.position = here.to_map_point();
    return record;
  }

  TempDir folder_;
  ScopedWorkingDir working_;
  FakeFieldMapSetServices services_;
  FieldMapSetViewHooks view_;
  FakeFieldMapLoaders loaders_;
  veltrin::mapping::MappingControlState state_;
  FieldMapSet set_;
};

TEST_F(FieldMapSetTest, ChosenFieldLoadsItsMapsAndHandsTheSwathMapOver) {
  select_field();
  EXPECT_TRUE(set_.planted_map_open());
  EXPECT_TRUE(exists("planted.tm"));
  EXPECT_TRUE(exists("overplanted.tm"));
  EXPECT_NE(set_.planted_dirty(), nullptr);
  EXPECT_EQ(services_.planter_count(PLANTER_CONTROL_IN_INITIALIZE_MAP_SWATH), 1);
  // Every close asks planter control to let go of the coverage first.
  EXPECT_GE(services_.planter_count(PLANTER_CONTROL_IN_RESET_MAP), 1);
  for (int32_t kind : services_.released_kinds) EXPECT_EQ(kind, kPlanterControlMapSwath);
  EXPECT_GE(view_.all_dirty, 1);
  // The maps of the field before are closed first, then this field's load.
  EXPECT_EQ(loaders_.calls, (std::vector<std::string>{"reset vr", "reset plantable", "prescription ", "boundary  0"}));
}

TEST_F(FieldMapSetTest, AFieldWhosePassLinesAreNotSavedSaysSo) {
  const std::string version_3 = std::string("\x03\x00\x00\x00\x01\x00\x00\x00", 8) + std::string(8, '\x07');
  struct Case {
    const char* name;
    std::string bytes;
    int told;
  };
  const Case cases[] = {
      {"another version", "\x04" + version_3.substr(1), 1},
      {"this version", version_3, 0},
      {"cut short", version_3.substr(0, 13), 0},
  };
  const std::string path = field_file("passlines.vec");
  ASSERT_EQ(g_mkdir_with_parents((folder_.path() + "/data/" + kFieldMapSetUuid).c_str(), 0777), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file_text(path, c.bytes);
    take_log_lines();
    select_field();
    const auto lines = take_log_line_texts();
    EXPECT_EQ(count_lines_containing(lines, std::string("Field ") + kFieldMapSetUuid +
                                                ": its pass lines are not saved; new ones are kept until the field "
                                                "closes"),
              c.told);
    EXPECT_EQ(count_lines_containing(lines, "is of version 4, not 3"), c.told);
    if (c.told == 1) {
      EXPECT_EQ(read_file_text(path), c.bytes);
    }
    select_field("");
  }
}

TEST_F(FieldMapSetTest, WithoutAFieldNothingLoads) {
  select_field("");
  EXPECT_FALSE(set_.planted_map_open());
  const auto lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "WARNING, field name not set for line between pass raster"), 1);
  EXPECT_EQ(count_lines_containing(lines, "failed to load maps: resetting swath maps"), 1);
  EXPECT_EQ(services_.planter_count(PLANTER_CONTROL_IN_INITIALIZE_MAP_SWATH), 0);
}

TEST_F(FieldMapSetTest, SidedressRecordsSwitchToTheirOwnFiles) {
  select_field();
  state_.mapping_disabled = true;
  set_.on_location(record_at(0.0, veltrin::mapping::kSwathModeSidedress));
  EXPECT_TRUE(exists("planted-lnl.tm"));
  EXPECT_TRUE(exists("overplanted-lnl.tm"));
  EXPECT_FALSE(state_.mapping_disabled);
  // Back in planting mode the planting files are used again.
  g_remove(field_file("planted.tm").c_str());
  set_.on_location(record_at(0.0, 0));
  EXPECT_TRUE(exists("planted.tm"));
}

TEST_F(FieldMapSetTest, ScheduledDeleteResetsNearCoverageAndDisablesMappingForFarCoverage) {
  struct Row {
    const char* name;
    double north_ft;
    bool auto_reset;
  } rows[] = {{"within a mile", 1000.0, true}, {"two miles away", 10560.0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeFieldMapSetServices services;
    veltrin::mapping::MappingControlState state;
    state.view = &view_;
    FieldMapSet set(state, services);
    MappingControlFieldPacket field{MAPPING_CONTROL_IN_FIELD_CHANGED, {}};
    field.selected_field.mutable_field()->set_uuid(kFieldMapSetUuid);
    set.handle(field.type, &field);
    field_map_set_cover(*set.coverage().planted());
    MappingControlValuePacket schedule{MAPPING_CONTROL_IN_DELETE_SWATH_DATA, 1};
    set.handle(schedule.type, &schedule);
    set.after_packet();
    EXPECT_EQ(services.delete_logging_codes.size(), 0u);
    // A fix that cannot be used leaves the decision for later.
    SeedSample unusable = record_at(row.north_ft);
    unusable.reliable = 0;
    set.on_location(unusable);
    set.on_location(record_at(row.north_ft));
    set.after_packet();
    if (row.auto_reset) {
      EXPECT_EQ(services.delete_swath_events, 1);
      EXPECT_EQ(services.sharing, std::vector<std::string>{std::string("44:\x01", 4)});
      EXPECT_EQ(services.planter_count(PLANTER_CONTROL_IN_RESET_SWATH_LOG), 1);
      EXPECT_EQ(services.delete_logging_codes, std::vector<int32_t>{17});
      EXPECT_TRUE(set.coverage().planted()->extents().empty);
      EXPECT_FALSE(state.mapping_disabled);
    } else {
      EXPECT_TRUE(state.mapping_disabled);
      EXPECT_FALSE(state.far_away_notice_shown);
      EXPECT_EQ(services.delete_swath_events, 0);
      EXPECT_FALSE(set.coverage().planted()->extents().empty);
      // A later delete on request enables mapping again, announced as such.
      MappingControlValuePacket now{MAPPING_CONTROL_IN_DELETE_SWATH_DATA, 0};
      set.handle(now.type, &now);
      set.after_packet();
      EXPECT_FALSE(state.mapping_disabled);
      EXPECT_EQ(services.delete_swath_events, 0);
      EXPECT_EQ(services.sharing, std::vector<std::string>{std::string("44:\x00", 4)});
      EXPECT_TRUE(set.coverage().planted()->extents().empty);
    }
    const auto lines = take_log_line_texts();
    EXPECT_EQ(count_lines_containing(lines, "Scheduling delete of swath data"), 1);
    EXPECT_EQ(count_lines_containing(lines, "Peforming auto-reset of swath maps"), row.auto_reset ? 1 : 0);
    EXPECT_EQ(count_lines_containing(lines, "Disabling mapping in demo mode"), row.auto_reset ? 0 : 1);
  }
}

TEST_F(FieldMapSetTest, DeleteWhileBusyRemovesAndAnnouncesNothing) {
  select_field();
  cover_planted_tile();
  set_.reset_all();
  send_value(MAPPING_CONTROL_IN_SWATH_MAPS_BUSY, 0);
  EXPECT_FALSE(set_.planted_map_open());
  services_.sharing.clear();
  send_value(MAPPING_CONTROL_IN_DELETE_SWATH_DATA, 0);
  EXPECT_TRUE(exists("planted.tm"));
  EXPECT_EQ(services_.planter_count(PLANTER_CONTROL_IN_RESET_SWATH_LOG), 0);
  EXPECT_EQ(services_.delete_swath_events, 0);
  EXPECT_TRUE(services_.sharing.empty());
  EXPECT_TRUE(services_.delete_logging_codes.empty());
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Swath maps busy, delete skipped"), 1);
  // Ready loads the kept coverage again.
  send_value(MAPPING_CONTROL_IN_SWATH_MAPS_READY, 0);
  ASSERT_TRUE(set_.planted_map_open());
  EXPECT_FALSE(set_.coverage().planted()->extents().empty);
}

TEST_F(FieldMapSetTest, UnansweredReleaseStillClosesTheMaps) {
  select_field();
  services_.answer_releases = false;
  services_.wait_limit_ms = 0;
  take_log_lines();
  send_value(MAPPING_CONTROL_IN_RESET_SWATH_MAPS, 0);
  EXPECT_FALSE(set_.planted_map_open());
  EXPECT_EQ(set_.planted_dirty(), nullptr);
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Map release not answered"), 1);
}

TEST_F(FieldMapSetTest, SettingsOfAnotherFieldReplaceTheFieldButReloadNothing) {
  select_field();
  MappingControlFieldPacket other{MAPPING_CONTROL_IN_FIELD_CONFIG, {}};
  other.selected_field.mutable_field()->set_uuid("6f1c2a4e-0000-4000-8000-0000000000f6");
  other.selected_field.mutable_field()->set_prescription_name("rx");
  set_.handle(other.type, &other);
  EXPECT_EQ(loaders_.count("prescription"), 1);
  // Now the same field: its prescription change reloads it.
  other.selected_field.mutable_field()->set_prescription_name("rx2");
  set_.handle(other.type, &other);
  EXPECT_EQ(loaders_.count("prescription rx2"), 1);
  EXPECT_EQ(loaders_.count("boundary"), 1);
}

TEST_F(FieldMapSetTest, NewSeasonPromptsAboutOldCoverageOnce) {
  select_field();
  const int32_t map_season = set_.coverage().season();
  send_value(MAPPING_CONTROL_IN_CURRENT_SEASON, map_season);
  EXPECT_TRUE(services_.popups.empty());
  send_value(MAPPING_CONTROL_IN_CURRENT_SEASON, map_season + 1);
  send_value(MAPPING_CONTROL_IN_CURRENT_SEASON, map_season + 1);
  EXPECT_EQ(services_.popups.size(), 1u);
  EXPECT_EQ(state_.current_season, map_season + 1);
}

TEST_F(FieldMapSetTest, PlanterSettingsSetTheEdgeProbeFactorRowWidthAndCorrectionLevel) {
  select_field();
  state_.target_seed_spacing_ft = 0.5f;
  set_.ensure_blocks([](veltrin::mapping::PlantedBlocks&, int32_t) {});
  ASSERT_NE(set_.planted_blocks(), nullptr);
  ASSERT_NE(set_.overplanted_blocks(), nullptr);
  ASSERT_NE(set_.overplant_detector(), nullptr);
  EXPECT_FLOAT_EQ(set_.planted_blocks()->edge_probe_factor(), 1.5f);
  for (veltrin::mapping::PlantedBlocks* blocks : {set_.planted_blocks(), set_.overplanted_blocks()}) {
    EXPECT_FLOAT_EQ(blocks->history_distance_ft(), 0.5f);
  }
  auto config = std::make_shared<veltrin::config::PlanterConfig>();
  config->mutable_advanced()->set_pass_closure_mode(
      veltrin::config::PlanterConfig::Advanced::PASS_CLOSURE_MODE_ENHANCED);
  config->mutable_gps()->set_correction_level(veltrin::config::PlanterConfig::GPS::GPS_CORRECTION_LEVEL_HIGH);
  config->mutable_planter()->set_row_spacing(30.0f);
  MappingControlPlanterConfigPacket packet{MAPPING_CONTROL_IN_PLANTER_CONFIG,
                                           veltrin::config::ConfigRef(config, nullptr)};
  set_.handle(packet.type, &packet);
  EXPECT_FLOAT_EQ(set_.planted_blocks()->edge_probe_factor(), 3.0f);
  // The overplanted map's tracker never probes.
  EXPECT_FLOAT_EQ(set_.overplanted_blocks()->edge_probe_factor(), 1.5f);
  EXPECT_FLOAT_EQ(state_.row_width_ft, 2.5f);
  EXPECT_EQ(state_.correction_level, 1);
}

TEST_F(FieldMapSetTest, ARestartSetsBothTrackersRestartTime) {
  select_field();
  set_.ensure_blocks([](veltrin::mapping::PlantedBlocks&, int32_t) {});
  set_.restart_at(123'000'000);
  EXPECT_EQ(set_.planted_blocks()->restart_time_us(), 123'000'000u);
  EXPECT_EQ(set_.overplanted_blocks()->restart_time_us(), 123'000'000u);
}

TEST_F(FieldMapSetTest, RecordsAlongAPassLeaveAPlantedFileCoveringIt) {
  select_field();
  set_.ensure_blocks([](veltrin::mapping::PlantedBlocks& blocks, int32_t) {
    blocks.get_write_cache()->set_writer([](const auto& map, const auto& tile) { map->write_tile(tile); });
  });
  for (int k = 0; k < 8; ++k) {
    set_.planted_blocks()->update(veltrin::mapping::testing::drawing_sample(10.0 + k, 10.0 * k), 0);
  }
  // Closing the set writes the cached tiles out before letting go of the map.
  set_.reset_all();
  const auto map = veltrin::mapping::open_read_only_tile_map(field_file("planted.tm"));
  ASSERT_NE(map, nullptr);
  for (double east = 5.0; east < 70.0; east += 10.0) {
    EXPECT_TRUE(veltrin::mapping::testing::drawing_planted(*map, east, 0.0)) << east;
  }
  EXPECT_FALSE(veltrin::mapping::testing::drawing_planted(*map, 30.0, 100.0));
}

TEST_F(FieldMapSetTest, PrescriptionAndBoundaryPacketsLoadAndCloseThoseMaps) {
  MappingControlFieldPacket field{MAPPING_CONTROL_IN_FIELD_CHANGED, {}};
  field.selected_field.mutable_field()->set_uuid(kFieldMapSetUuid);
  field.selected_field.mutable_field()->set_prescription_name("F/rx");
  field.selected_field.mutable_field()->set_boundary_name("F/edge");
  ASSERT_TRUE(set_.handle(field.type, &field));
  loaders_.calls.clear();
  for (int32_t type : {MAPPING_CONTROL_IN_LOAD_PRESCRIPTION, MAPPING_CONTROL_IN_LOAD_BOUNDARY,
                       MAPPING_CONTROL_IN_RESET_VR_MAP, MAPPING_CONTROL_IN_RESET_PLANTABLE_MAP}) {
    MappingControlValuePacket packet{type, 0};
    EXPECT_TRUE(set_.handle(type, &packet));
  }
  // Closing: the coverage, then the plantable and the prescription map.
  set_.reset_all();
  EXPECT_EQ(loaders_.calls, (std::vector<std::string>{"prescription F/rx", "boundary F/edge 0", "reset vr",
                                                      "reset plantable", "reset plantable", "reset vr"}));
}

TEST_F(FieldMapSetTest, OtherPacketsAreNotTheSets) {
  MappingControlValuePacket packet{MAPPING_CONTROL_IN_NOP, 0};
  EXPECT_FALSE(set_.handle(packet.type, &packet));
}

}  // namespace
