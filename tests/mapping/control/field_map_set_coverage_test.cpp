#include "mapping/control/field_map_set_coverage.h"

#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <fstream>

#include "ClientFarmFieldConfig.pb.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/storage/tile_file_header.h"
#include "geo/tiles/memory_tile_map.h"
#include "mapping/control/fake_field_map_set_services.h"
#include "mapping/drawing/seed_sample.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

using veltrin::mapping::CoverageMaps;

constexpr char kCoverageTestUuid[] = "6f1c2a4e-0000-4000-8000-0000000000c1";

class FieldMapSetCoverageTest : public ::testing::Test {
 protected:
  FieldMapSetCoverageTest() : working_(folder_.path()) {
    field_.set_uuid(kCoverageTestUuid);
    take_log_lines();
  }

  std::string field_file(const char* name) const { return folder_.path() + "/data/" + kCoverageTestUuid + "/" + name; }

  // Stamps the planted file of the field with year and month.
  void date_planted_file(uint16_t year, uint16_t month) {
    CoverageMaps maps(services_);
    ASSERT_TRUE(maps.load_planted(field_, false, 1));
    maps.release_planted();
    std::fstream file(field_file("planted.tm"), std::ios::in | std::ios::out | std::ios::binary);
    const uint8_t bytes[] = {static_cast<uint8_t>(month), static_cast<uint8_t>(month >> 8), static_cast<uint8_t>(year),
                             static_cast<uint8_t>(year >> 8)};
    file.seekp(veltrin::mapping::tile_file::header_v12::kMonthOffset);
    file.write(reinterpret_cast<const char*>(bytes), 2);
    file.seekp(veltrin::mapping::tile_file::header_v12::kYearOffset);
    file.write(reinterpret_cast<const char*>(bytes + 2), 2);
  }

  TempDir folder_;
  ScopedWorkingDir working_;
  veltrin::protobuf::FieldConfig field_;
  FakeFieldMapSetServices services_;
};

TEST_F(FieldMapSetCoverageTest, FileNamesFollowTheMode) {
  for (const bool sidedress : {false, true}) {
    SCOPED_TRACE(sidedress);
    CoverageMaps maps(services_);
    ASSERT_TRUE(maps.load_planted(field_, sidedress, 1));
    ASSERT_TRUE(maps.load_overplanted(field_, sidedress));
    EXPECT_EQ(g_file_test(field_file(sidedress ? "planted-lnl.tm" : "planted.tm").c_str(), G_FILE_TEST_EXISTS), TRUE);
    EXPECT_EQ(g_file_test(field_file(sidedress ? "overplanted-lnl.tm" : "overplanted.tm").c_str(), G_FILE_TEST_EXISTS),
              TRUE);
    EXPECT_EQ(maps.planted()->format.zoom, 20u);
    EXPECT_EQ(maps.planted()->format.bits_per_pixel, 1u);
    EXPECT_EQ(maps.cloud()->format.zoom, 20u);
    EXPECT_NE(maps.planted_dirty(), nullptr);
    EXPECT_NE(maps.cloud_dirty(), nullptr);
  }
  EXPECT_STREQ(veltrin::mapping::coverage_file_names(true).pass_lines, "passlines-lnl.vec");
  EXPECT_STREQ(veltrin::mapping::coverage_file_names(false).pass_lines, "passlines.vec");
}

TEST_F(FieldMapSetCoverageTest, MapsReachTheIoSlotsAndLeaveThem) {
  CoverageMaps maps(services_);
  ASSERT_TRUE(maps.load_planted(field_, false, 1));
  ASSERT_TRUE(maps.load_overplanted(field_, false));
  maps.release_planted();
  maps.release_overplanted();
  ASSERT_EQ(services_.io_maps.size(), 4u);
  EXPECT_EQ(services_.io_maps[0].slot, 0);
  EXPECT_TRUE(services_.io_maps[0].has_map);
  EXPECT_EQ(services_.io_maps[0].uuid, kCoverageTestUuid);
  EXPECT_EQ(services_.io_maps[1].slot, 1);
  EXPECT_TRUE(services_.io_maps[1].has_map);
  EXPECT_FALSE(services_.io_maps[2].has_map);
  EXPECT_EQ(services_.io_maps[2].uuid, "");
  EXPECT_EQ(services_.io_maps[3].slot, 1);
  EXPECT_FALSE(services_.io_maps[3].has_map);
  EXPECT_EQ(maps.planted(), nullptr);
  EXPECT_EQ(maps.cloud(), nullptr);
  EXPECT_EQ(maps.planted_dirty(), nullptr);
  EXPECT_EQ(maps.season(), 0);
}

TEST_F(FieldMapSetCoverageTest, WithoutAFieldNothingLoadsAndEachMapWarns) {
  field_.clear_uuid();
  CoverageMaps maps(services_);
  EXPECT_FALSE(maps.load_planted(field_, false, 1));
  EXPECT_FALSE(maps.load_overplanted(field_, false));
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"WARNING, field name not set for planted raster",
                                                             "WARNING, field name not set for overplanted raster"}));
  EXPECT_TRUE(services_.io_maps.empty());
}

TEST_F(FieldMapSetCoverageTest, AFileThatCannotBeMadeIsAnError) {
  // A folder where the file should be: neither opened nor moved aside.
  ASSERT_EQ(g_mkdir_with_parents(field_file("planted.tm").c_str(), 0777), 0);
  CoverageMaps maps(services_);
  EXPECT_FALSE(maps.load_planted(field_, false, 1));
  EXPECT_EQ(count_lines_containing(take_log_lines(), "ERROR mapping ./data/"), 1);
  EXPECT_EQ(maps.planted(), nullptr);
}

TEST_F(FieldMapSetCoverageTest, OldCoveragePromptsOncePerLoadOutsideTestStandMode) {
  struct Row {
    const char* name;
    uint16_t year;
    uint16_t month;
    uint32_t start_month;
    int32_t season;
    uint8_t mode;
    bool prompt;
  } rows[] = {
      {"same season", 2026, 5, 1, 2026, 0, false},
      {"earlier year", 2025, 5, 1, 2026, 0, true},
      {"month before the season start", 2026, 2, 3, 2026, 0, true},
      {"month at the season start", 2026, 3, 3, 2026, 0, false},
      {"later season than asked", 2027, 5, 1, 2026, 0, false},
      {"no season yet", 2025, 5, 1, 0, 0, false},
      {"test stand", 2025, 5, 1, 2026, veltrin::mapping::kSwathModeTestStand, false},
      {"sidedress", 2025, 5, 1, 2026, veltrin::mapping::kSwathModeSidedress, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    date_planted_file(row.year, row.month);
    FakeFieldMapSetServices services;
    CoverageMaps maps(services);
    ASSERT_TRUE(maps.load_planted(field_, false, row.start_month));
    maps.check_old_coverage(row.season, row.mode);
    maps.check_old_coverage(row.season, row.mode);
    ASSERT_EQ(services.popups.size(), row.prompt ? 1u : 0u);
    if (row.prompt) {
      EXPECT_EQ(services.popups[0],
                "It appears that you have old coverage maps for this field. It is recommended that you delete last "
                "year's data.");
      EXPECT_EQ(services.last_action.window, 67);
      EXPECT_EQ(services.last_action.first, -1);
      EXPECT_EQ(services.last_action.second, 3);
      // A new load asks again.
      ASSERT_TRUE(maps.load_planted(field_, false, row.start_month));
      maps.check_old_coverage(row.season, row.mode);
      EXPECT_EQ(services.popups.size(), 2u);
    }
  }
}

TEST_F(FieldMapSetCoverageTest, DrawnCoverageEndsThePrompt) {
  date_planted_file(2020, 6);
  CoverageMaps maps(services_);
  ASSERT_TRUE(maps.load_planted(field_, false, 1));
  EXPECT_EQ(maps.season(), 2020);
  maps.mark_prompt_done();
  maps.check_old_coverage(2026, 0);
  EXPECT_TRUE(services_.popups.empty());
}

}  // namespace
