// The level-two base's seed-sensor text of a planter row over the
// diagnostic model of synthetic GUI data: the maker of each row's sensor by
// the row's seed-sensor system on a planter of row modules, some rows on
// Vellox belts, and on a planter of connectors; the test stand before the
// update; and a row whose modules do not report.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_page_fixture.h"

namespace Gui::test {
namespace {

constexpr int kSeedDataType = 2;
constexpr int kSeedSensorWindow = 98;
constexpr int kSeedSlot = 1;  // the module of row 0
constexpr int kVelloxFeature = 3;
constexpr int kSeedSensorFeature = 4;
constexpr int kTestStandMode = 4;

class SeedSensorScreen final : public ConfigDiagnosticLevelTwoScreen {
 public:
  SeedSensorScreen() : ConfigDiagnosticLevelTwoScreen(kSeedSensorWindow) {}

  std::string seed_sensor(int row) const {
    std::string text;
    _format_seed_sensor(text, row);
    return text;
  }

  bool get_value_text(int, int, int, std::string*, DiagState*) override { return false; }
  bool get_column_header(int, std::string&) override { return false; }
  int get_bottom_value_count() override { return 0; }
  int get_bottom_value_id(int) override { return 0; }
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override { return _location_state(displayable); }
  bool get_status_window(int&, int&, int&) override { return false; }
  bool get_event_filter(int&, int&, int&, int, int, int) override { return false; }
  int get_system_type() const override { return kSeedDataType; }
  int get_column_count() override { return 1; }
  void update_enter_button() override {}
  void update_states() override {}
};

class SeedSensorTextTest : public LevelTwoPageTest {
 protected:
  void SetUp() override {
    LevelTwoPageTest::SetUp();
    config.mutable_sensors()->mutable_seed()->set_last_seed_mode(
        veltrin::config::PlanterConfig_PlanterSensors_Seed::SEED_MODE_SRM);
    info->row_srm.fill(0xFF);
  }

  SeedSensorScreen screen_;
};

// A planter whose rows send their seeds through row modules, some through
// their Vellox belts: each row names its own sensor's maker, the row
// modules' rows by the seed sensor kind of their device table records.
TEST_F(SeedSensorTextTest, EachRowModuleRowNamesItsOwnSensorsMaker) {
  struct Row {
    const char* name;
    int kind;  // of the module's device table record
    bool belt;
    const char* shown;
  };
  const Row rows[] = {
      {"kind 1", 1, false, "DICKEY-john"},
      {"kind 2", 2, false, "Glimora"},
      {"kind 3", 3, false, "Vellox"},
      {"kind 4", 4, false, ""},
      {"kind 0", 0, false, ""},
      {"a belt, kind 1", 1, true, "Vellox"},
      {"a belt, kind 2", 2, true, "Vellox"},
  };
  const int count = static_cast<int>(std::size(rows));
  for (int r = 0; r < count; ++r) {
    const int slot = kSeedSlot + r;
    add_module(slot, r);
    info->srm_features[slot][kSeedSensorFeature] = kFlagsReady;
    info->row_srm[r] = static_cast<uint8_t>(slot);
    set_module_flags(slot, static_cast<uint16_t>(rows[r].kind << kSeedKindShift));
    if (rows[r].belt) {
      info->srm_features[slot][kVelloxFeature] = kFlagsReady;
      info->vellox[slot].periph_state = kPeriphStateActive;
    }
  }
  refreshed(screen_);
  for (int r = 0; r < count; ++r) {
    SCOPED_TRACE(rows[r].name);
    EXPECT_EQ(screen_.diag()->row_seed_sensor_source[r], rows[r].belt ? 1 : 11) << "the row's seed-sensor system";
    EXPECT_EQ(screen_.seed_sensor(r), rows[r].shown);
  }

  // A row whose module does not report: missing, or detecting before the
  // cab controller is detected.
  EXPECT_EQ(screen_.seed_sensor(count), "missing");
  info->incab.entry = {};
  refreshed(screen_);
  EXPECT_EQ(screen_.seed_sensor(count), "detecting");
}

// Rows whose seeds come through a connector: the row's Glimora flag names
// the maker while its row record reports it.
TEST_F(SeedSensorTextTest, EachConnectorRowNamesItsMakerByItsGlimoraFlag) {
  config.mutable_sensors()->mutable_seed()->set_last_seed_mode(
      veltrin::config::PlanterConfig_PlanterSensors_Seed::SEED_MODE_TESSIK_CONN);
  *info = {};
  info->system_status = 2;
  info->incab.entry.periph_state = kPeriphStateActive;
  info->srm_row.fill(kNoRow);
  info->row_srm.fill(0xFF);
  info->tk_slots[0].periph_state = kPeriphStateActive;
  struct Row {
    uint8_t presence;
    uint8_t glimora;
    const char* shown;
  };
  const Row rows[] = {{1, 0, "DICKEY-john"}, {1, 1, "Glimora"}, {0, 1, "missing"}, {2, 0, "missing"}};
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    info->rows[r].row_presence = rows[r].presence;
    info->rows[r].unknown_code = rows[r].glimora;
  }
  refreshed(screen_);
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(screen_.diag()->row_seed_sensor_source[r], 5) << "the row's seed-sensor system";
    EXPECT_EQ(screen_.seed_sensor(static_cast<int>(r)), rows[r].shown);
  }
}

// On the test stand the text names the stand, also while the row's
// sensor is being updated.
TEST_F(SeedSensorTextTest, OnTheTestStandTheTextIsCxUltraBeforeTheUpdate) {
  add_module(kSeedSlot, 0);
  info->srm_features[kSeedSlot][kSeedSensorFeature] = kFlagsReady;
  info->row_srm[0] = kSeedSlot;
  info->glimora_updating = 1;
  refreshed(screen_);
  EXPECT_EQ(screen_.seed_sensor(0), "update");
  info->system_mode = kTestStandMode;
  refreshed(screen_);
  EXPECT_EQ(screen_.seed_sensor(0), "CXUltra");
}

}  // namespace
}  // namespace Gui::test
