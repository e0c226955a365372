// The status tiles of one figure each: network, planting speed, planting
// hybrids, CCS pressure, acres per hour and gyro.
#include "gui/dashboard/seeding_tiles/status_tiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/dashboard_base/tiles/figure_tile_fixture.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;

constexpr int kPdmFeature = 8;
constexpr int kControlModuleFeature = 7;

class StatusTileTest : public FigureTileTest {
 protected:
  void post_speed(float mph) {
    gps_status record{};
    record.indicator = kGpsIndicatorAcceptable;
    record.current_speed = mph;
    record.tractor_speed = -1.0f;
    post_record(GUI_DATA_IN_GPS_STATE, record);
  }

  void post_width(float planter_feet, float sidedress_feet) {
    PlanterConfig config;
    config.mutable_planter()->set_effective_planter_width(planter_feet);
    config.mutable_sidedress()->set_effective_width(sidedress_feet);
    post_config(config);
  }
};

TEST_F(StatusTileTest, AcresPerHourIsSpeedTimesWidth) {
  struct Case {
    const char* name;
    int units;
    int layout;
    int slot;
    int mode;
    int32_t planting_state;
    const char* title;
    const char* value;
  };
  const Case cases[] = {
      {"imperial, wide", 0, kSixTilesLayout, 6, 0, kReplayRecordFound, "Acres Per Hour", "18.18"},
      {"imperial, small", 0, kLargeTilesLayout, 6, 0, kReplayRecordFound, "Acres\nPer Hour", "18.18"},
      {"metric", 1, kSixTilesLayout, 6, 0, kReplayRecordFound, "Hectares\nPer Hour", "7.36"},
      {"sidedress width", 0, kSixTilesLayout, 6, kSidedressMode, kReplayRecordFound, "Acres Per Hour", "12.12"},
      {"stale planting data", 0, kSixTilesLayout, 6, 0, kReplayNothingRecorded, "Acres Per Hour", "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_units(c.units);
    post_system_mode(c.mode);
    post_width(30.0f, 20.0f);
    post_speed(5.0f);
    post_planting_data_state(c.planting_state);
    DashboardAcresPerHour tile;
    place_in_cell(tile, c.layout, c.slot);
    EXPECT_EQ(text_of(tile.box(0)), c.title);
    EXPECT_EQ(shown(tile.box(1)), c.value);
    EXPECT_EQ(paint_in_cell(tile, c.layout, c.slot), 1);
    EXPECT_EQ(at_in(tile, 1, 1), status_pixel(1));
  }
}

TEST_F(StatusTileTest, GyroShowsItsStateOrTheTurnRate) {
  struct Case {
    const char* name;
    uint8_t pdm_bits;
    int32_t ready;
    uint8_t present;
    uint8_t state;
    float rate;
    const char* label;
    const char* value;
    int status;
  };
  const Case cases[] = {
      {"no PDM", 0, 2, 1, 2, 1.0f, "Gyro", "No PDM", 1},
      {"detecting", 1, 0, 1, 2, 1.0f, "Gyro", "detect", 10},
      {"no gyro record", 2, 2, 0, 2, 1.0f, "Gyro", "No PDM", 6},
      {"missing", 1, 2, 1, 0, 1.0f, "Gyro", "Missing", 6},
      {"not zeroed", 1, 2, 1, 1, 1.0f, "Gyro", "Not Zeroed", 4},
      {"left turn", 1, 2, 1, 2, -3.5f, "left turn", "3.50 deg/s", 1},
      {"right turn", 1, 2, 1, 2, 2.25f, "right turn", "2.25 deg/s", 1},
      {"straight", 1, 2, 1, 2, 0.0f, "Gyro", "0.00 deg/s", 1},
      {"invalid", 1, 2, 1, 3, 1.0f, "Gyro", "Invalid", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_info_data info{};
    info.feature_status[kPdmFeature] = c.pdm_bits;
    info.system_status = c.ready;
    post_info(info);
    vr_drive_state_t drives{};
    drives.state_low = c.present;
    drives.state_high = c.state;
    drives.gyro = c.rate;
    post_record(GUI_DATA_IN_MANUAL_RATE, drives);
    DashboardGyro tile;
    place_in_cell(tile, kSixTilesLayout, 8);
    EXPECT_EQ(text_of(tile.box(0)), c.label);
    EXPECT_EQ(shown(tile.box(1)), c.value);
    EXPECT_EQ(tile.status(), c.status);
    EXPECT_EQ(paint_in_cell(tile, kSixTilesLayout, 8), c.status);
    EXPECT_EQ(at_in(tile, 1, 1), status_pixel(c.status));
    release_at(tile, 400, 10);
    EXPECT_EQ(windows_.take_windows(), std::vector<int>{152});
    DashboardGyro small;
    place_in_cell(small, kLargeTilesLayout, 6);
    paint_in_cell(small, kLargeTilesLayout, 6);
    EXPECT_FALSE(small.box(1).cut()) << "in a small cell: " << shown(small.box(1));
  }
}

TEST_F(StatusTileTest, GyroKeepsItsLastFigureWhileThePlantingDataIsStale) {
  system_info_data info{};
  info.feature_status[kPdmFeature] = 1;
  info.system_status = 2;
  post_info(info);
  vr_drive_state_t drives{};
  drives.state_low = 1;
  drives.state_high = 1;
  post_record(GUI_DATA_IN_MANUAL_RATE, drives);
  DashboardGyro tile;
  place_in_cell(tile, kSixTilesLayout, 8);
  EXPECT_EQ(tile.status(), 4);
  post_planting_data_state(kReplayNothingRecorded);
  drives.state_high = 2;
  post_record(GUI_DATA_IN_MANUAL_RATE, drives);
  tile.update(gui_data(), false);
  EXPECT_EQ(tile.status(), 4);
  EXPECT_EQ(text_of(tile.box(0)), "Gyro");
}

TEST_F(StatusTileTest, AGyroTileWithoutAFigureIgnoresReleases) {
  // A gyro tile whose status says it shows no figure.
  struct BlankGyro : DashboardGyro {
    using DashboardButton::set_status;
  };
  BlankGyro tile;
  place_in_cell(tile, kSixTilesLayout, 8);
  for (const int status : {0, 13}) {
    tile.set_status(status);
    release_at(tile, 400, 10);
    EXPECT_EQ(windows_.take_windows(), std::vector<int>{}) << status;
  }
}

TEST_F(StatusTileTest, TwoHybridsInUseShowMixedWhileThePlantingDataIsCurrent) {
  struct Case {
    const char* name;
    std::initializer_list<int> slots;
    int32_t planting_state;
    const char* text;
  };
  const Case cases[] = {
      {"one hybrid", {1}, kReplayRecordFound, "Hybrid 1"},
      {"two hybrids", {0, 2}, kReplayRecordFound, "Mixed"},
      {"two hybrids, stale", {0, 2}, kReplayNothingRecorded, "--"},
      {"one hybrid, stale", {3}, kReplayNothingRecorded, "--"},
      {"none in use", {}, kReplayRecordFound, "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_hybrids(c.slots);
    post_planting_data_state(c.planting_state);
    DashboardPlantingHybrids tile;
    place_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_EQ(text_of(tile.box(0)), "Variety");
    EXPECT_EQ(text_of(tile.box(1)), c.text);
  }
}

TEST_F(StatusTileTest, HybridsTitleFollowsTheCropAndReleaseOpensThePlantTab) {
  PlanterConfig config;
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_type(veltrin::config::RyzelCrop::TYPE_CORN);
  auto* hybrid = crop->add_seed_hybrid();
  hybrid->set_rows(veltrin::config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL);
  hybrid->mutable_ryzel()->set_name("Long Hybrid Name For Three Lines");
  post_config(config);
  DashboardPlantingHybrids tile;
  place_in_cell(tile, kSixTilesLayout, 6);
  EXPECT_EQ(text_of(tile.box(0)), "Hybrid");
  EXPECT_EQ(text_of(tile.box(1)), "Long Hybrid Name For Three Lines");
  EXPECT_EQ(paint_in_cell(tile, kSixTilesLayout, 6), 1);
  EXPECT_EQ(at_in(tile, 1, 1), status_pixel(1));
  release_at(tile, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{11});

  // Sidedress reads the second configuration.
  post_system_mode(kSidedressMode);
  tile.update(gui_data(), false);
  EXPECT_EQ(text_of(tile.box(0)), "Variety");
  EXPECT_EQ(text_of(tile.box(1)), "--");
}

TEST_F(StatusTileTest, CcsPressureShowsInchesOfWaterOrKilopascals) {
  system_info_data info{};
  info.feature_status[kControlModuleFeature] = 0x2;
  post_info(info);
  GuiCpmVacuumControlBlock block{};
  block.present = 1;
  block.ccs_pressure = 17.3f;
  block.pcs_status[0] = 1;
  block.pcs_status[1] = 0;
  post_record(GUI_DATA_IN_CCS_PRESSURE, block);

  DashboardCCSPressure tile;
  place_in_cell(tile, kSixTilesLayout, 6);
  EXPECT_EQ(text_of(tile.box(0)), "CCS Pressure");
  EXPECT_EQ(shown(tile.box(2)), "17.3 inH2O");
  EXPECT_EQ(paint_in_cell(tile, kSixTilesLayout, 6), 1);
  EXPECT_EQ(at_in(tile, 1, 1), status_pixel(1));
  EXPECT_EQ(at_in(tile, 38, 75), kGreenPixel);  // first status bar
  EXPECT_EQ(at_in(tile, 113, 75), kRedPixel);   // second status bar

  post_units(1);
  tile.update(gui_data(), false);
  EXPECT_EQ(shown(tile.box(2)), "4.3kPa");  // 17.3 x 0.249089

  place_in_cell(tile, kLargeTilesLayout, 6);
  EXPECT_EQ(text_of(tile.box(0)), "CCS");
  EXPECT_EQ(text_of(tile.box(1)), "Pressure");
  release_at(tile, 400, 10);
  EXPECT_EQ(windows_.requests, (std::vector<std::array<int, 3>>{{138, -1, -1}}));
}

TEST_F(StatusTileTest, CcsPressureWithoutAFigureShowsThePlaceholder) {
  struct Case {
    const char* name;
    uint8_t present_bits;
    int32_t status;
    float pressure;
    int32_t planting_state;
    int tile_status;
  };
  const Case cases[] = {
      {"CCS absent", 0, 1, 17.3f, kReplayRecordFound, 0},
      {"no data", 1, 0, 17.3f, kReplayRecordFound, 0},
      {"status 13", 1, 13, 17.3f, kReplayRecordFound, 13},
      {"negative pressure", 1, 1, -0.5f, kReplayRecordFound, 1},
      {"stale planting data", 1, 1, 17.3f, kReplayNothingRecorded, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_info_data info{};
    info.feature_status[kControlModuleFeature] = c.present_bits;
    post_info(info);
    GuiCpmVacuumControlBlock block{};
    block.present = c.status;
    block.ccs_pressure = c.pressure;
    post_record(GUI_DATA_IN_CCS_PRESSURE, block);
    post_planting_data_state(c.planting_state);
    DashboardCCSPressure tile;
    place_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_EQ(shown(tile.box(2)), "--");
    EXPECT_EQ(tile.status(), c.tile_status);
    release_at(tile, 400, 10);
    EXPECT_EQ(windows_.take_windows().size(), c.tile_status == 1 ? 1u : 0u);
  }
}

TEST_F(StatusTileTest, PlantingSpeedIsShownOnlyWhileThePlantingDataIsCurrent) {
  struct Case {
    int units;
    int32_t planting_state;
    const char* value;
    const char* units_text;
  };
  const Case cases[] = {
      {0, kReplayRecordFound, "5.5", "mph"},
      {1, kReplayRecordFound, "8.9", "km/h"},
      {0, kReplayNothingRecorded, "--", "mph"},
      {0, kReplayOff, "--", "mph"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units << " " << c.planting_state);
    post_units(c.units);
    ReplayState state;
    state.kind = c.planting_state;
    state.ground_speed = 5.5f;
    post_record(GUI_DATA_IN_PLANTING_DATA_STATE, state);
    DashboardPlantingSpeed tile;
    place_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_EQ(text_of(tile.box(0)), "Planting Speed");
    EXPECT_EQ(shown(tile.box(2)), c.value);
    EXPECT_EQ(text_of(tile.box(1)), c.units_text);
  }
  post_system_mode(kSidedressMode);
  DashboardPlantingSpeed tile;
  place_in_cell(tile, kLargeTilesLayout, 6);
  EXPECT_EQ(text_of(tile.box(0)), "Planting\nSpeed");
  EXPECT_FALSE(tile.enabled());
}

TEST_F(StatusTileTest, NetworkShowsItsLabelsAndPlaceholders) {
  struct Case {
    int layout;
    int slot;
    const char* receive;
    const char* transmit;
  };
  const Case cases[] = {{kSixTilesLayout, 6, "Receive:", "Transmit:"}, {kLargeTilesLayout, 6, "Rx", "Tx"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.receive);
    DashboardNetwork tile;
    place_in_cell(tile, c.layout, c.slot);
    EXPECT_EQ(text_of(tile.box(0)), c.receive);
    EXPECT_EQ(text_of(tile.box(2)), c.transmit);
    EXPECT_EQ(shown(tile.box(1)), "--");
    EXPECT_EQ(shown(tile.box(3)), "--");
    EXPECT_EQ(paint_in_cell(tile, c.layout, c.slot), 1);
    EXPECT_EQ(at_in(tile, 1, 1), status_pixel(1));
  }
}

}  // namespace
}  // namespace Gui::test
