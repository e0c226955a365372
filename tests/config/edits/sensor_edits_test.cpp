// The sensor, PDM and SRM editing operations: what each hands to the
// manager, what each refuses, and how the load and depth row lists grow.
#include "config/edits/planter/sensor_edits.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/modules/module_expected.h"
#include "ct_generated/ct_wrappers.h"
#include "support/recording_config_manager.h"

namespace {

namespace cfg = veltrin::config;
using cfg::ChangeSet;
using cfg::CTPlanterConfig;
using cfg::PlanterConfig;
using cfg::ValidationResult;
using Edit = std::function<ValidationResult(ChangeSet<CTPlanterConfig>)>;

std::vector<std::string> queued_changes(ScopedConfigManager& manager) {
  std::vector<std::string> changes;
  for (const PlanterConfig& change : manager->take_queued()) changes.push_back(change.ShortDebugString());
  return changes;
}

template <class E>
E undeclared() {
  return static_cast<E>(9);
}

TEST(SensorEditsTest, EachOneFieldEditHandsOverItsFieldAndRefusesAnUndeclaredOption) {
  struct Case {
    const char* change;  // the valid edit's change
    Edit valid;
    Edit refused;  // an undeclared number; null for fields without options
    std::string refusal;
  };
  const Case cases[] = {
      {"sensors { seed { last_seed_mode: SEED_MODE_SRM } }",
       [](auto h) {
         return cfg::set_planter_sensors_seed_last_seed_mode(
             h, cfg::PlanterConfig_PlanterSensors_Seed_SeedMode_SEED_MODE_SRM);
       },
       [](auto h) {
         return cfg::set_planter_sensors_seed_last_seed_mode(
             h, undeclared<cfg::PlanterConfig_PlanterSensors_Seed_SeedMode>());
       },
       "The last seed mode is not one of the allowable options."},
      {"sensors { seed { glimora_updates_enabled: false } }",
       [](auto h) { return cfg::set_planter_sensors_seed_glimora_updates_enabled(h, false); }, nullptr, ""},
      {"sensors { seed { sdrm_expected: true } }",
       [](auto h) { return cfg::set_planter_sensors_seed_sdrm_expected(h, true); }, nullptr, ""},
      {"sensors { radar { cal_status: CAL_STATUS_CUSTOM } }",
       [](auto h) {
         return cfg::set_planter_sensors_radar_cal_status(h, cfg::PlanterConfig_CalibrationStatus_CAL_STATUS_CUSTOM);
       },
       [](auto h) {
         return cfg::set_planter_sensors_radar_cal_status(h, undeclared<cfg::PlanterConfig_CalibrationStatus>());
       },
       "The radar calibration status is not one of the allowable options."},
      {"sensors { radar { pulses_per_foot: 12.5 } }",
       [](auto h) { return cfg::set_planter_sensors_radar_pulses_per_foot(h, 12.5f); }, nullptr, ""},
      {"sensors { radar { min_speed: 2 } }", [](auto h) { return cfg::set_planter_sensors_radar_min_speed(h, 2.0f); },
       nullptr, ""},
      {"sensors { gyro { zero_offset: 51.25 } }",
       [](auto h) { return cfg::set_planter_sensors_gyro_zero_offset(h, 51.25f); }, nullptr, ""},
      {"sensors { lift { cal_status: CAL_STATUS_CALIBRATED } }",
       [](auto h) {
         return cfg::set_planter_sensors_lift_switch_cal_status(
             h, cfg::PlanterConfig_CalibrationStatus_CAL_STATUS_CALIBRATED);
       },
       [](auto h) {
         return cfg::set_planter_sensors_lift_switch_cal_status(h, undeclared<cfg::PlanterConfig_CalibrationStatus>());
       },
       "The lift switch calibration status is not one of the allowable options."},
      {"sensors { load { auto_zero_mode: AUTO_ZERO_MODE_DISABLED } }",
       [](auto h) {
         return cfg::set_planter_sensors_load_auto_zero_mode(
             h, cfg::PlanterConfig_PlanterSensors_Load_AutoZeroMode_AUTO_ZERO_MODE_DISABLED);
       },
       [](auto h) {
         return cfg::set_planter_sensors_load_auto_zero_mode(
             h, undeclared<cfg::PlanterConfig_PlanterSensors_Load_AutoZeroMode>());
       },
       "The load sensor auto-zero mode is not one of the allowable options."},
      {"sensors { load { diag_mode: DIAG_MODE_DISABLED } }",
       [](auto h) {
         return cfg::set_planter_sensors_load_diag_mode(
             h, cfg::PlanterConfig_PlanterSensors_Load_DiagnosticMode_DIAG_MODE_DISABLED);
       },
       [](auto h) {
         return cfg::set_planter_sensors_load_diag_mode(
             h, undeclared<cfg::PlanterConfig_PlanterSensors_Load_DiagnosticMode>());
       },
       "The load sensor diagnostics mode is not one of the allowable options."},
      {"sensors { load { ground_contact_lost_lbs_threshold: 40 } }",
       [](auto h) { return cfg::set_planter_sensors_load_ground_contact_lost_lbs_threshold(h, 40); }, nullptr, ""},
      {"sensors { load { ground_contact_lost_msec_threshold: 500 } }",
       [](auto h) { return cfg::set_planter_sensors_load_ground_contact_lost_msec_threshold(h, 500); }, nullptr, ""},
      {"sensors { liquid { flow_cal_factor: 150 } }",
       [](auto h) { return cfg::set_planter_sensors_liquid_flow_cal_factor(h, 150.0f); }, nullptr, ""},
      {"sensors { liquid { flow_rate_avg_window: 5 } }",
       [](auto h) { return cfg::set_planter_sensors_liquid_flow_rate_avg_window(h, 5); }, nullptr, ""},
      {"sensors { liquid { pressure_max_psi: 250 } }",
       [](auto h) { return cfg::set_planter_sensors_liquid_pressure_max_psi(h, 250.0f); }, nullptr, ""},
      {"sensors { liquid { pressure_avg_window: 60 } }",
       [](auto h) { return cfg::set_planter_sensors_liquid_pressure_avg_window(h, 60); }, nullptr, ""},
      {"pdm { pdm_mounting_location: PDM_MOUNT_BELOW_BAR }",
       [](auto h) {
         return cfg::set_pdm_pdm_mounting_location(h, cfg::PlanterConfig_PDM_PdmMountLocation_PDM_MOUNT_BELOW_BAR);
       },
       [](auto h) {
         return cfg::set_pdm_pdm_mounting_location(h, undeclared<cfg::PlanterConfig_PDM_PdmMountLocation>());
       },
       "The PDM mounting location is not one of the allowable options."},
      {"pdm { pdm_mounting_orientation: PDM_MOUNT_FUSES_LEFT }",
       [](auto h) {
         return cfg::set_pdm_pdm_mounting_orientation(h,
                                                      cfg::PlanterConfig_PDM_PdmMountOrientation_PDM_MOUNT_FUSES_LEFT);
       },
       [](auto h) {
         return cfg::set_pdm_pdm_mounting_orientation(h, undeclared<cfg::PlanterConfig_PDM_PdmMountOrientation>());
       },
       "The PDM mounting orientation is not one of the allowable options."},
      {"srm { turn_rate_source: TURN_RATE_SOURCE_GPS_ONLY }",
       [](auto h) {
         return cfg::set_srm_turn_rate_source(h, cfg::PlanterConfig_SRM_TurnRateSource_TURN_RATE_SOURCE_GPS_ONLY);
       },
       [](auto h) { return cfg::set_srm_turn_rate_source(h, undeclared<cfg::PlanterConfig_SRM_TurnRateSource>()); },
       "The SRM turn rate mode is not one of the allowable options."},
      {"srm { turning_rate_comp_mode: TURNING_RATE_COMP_OFF }",
       [](auto h) {
         return cfg::set_srm_turning_rate_comp_mode(h,
                                                    cfg::PlanterConfig_SRM_TurningRateCompMode_TURNING_RATE_COMP_OFF);
       },
       [](auto h) {
         return cfg::set_srm_turning_rate_comp_mode(h, undeclared<cfg::PlanterConfig_SRM_TurningRateCompMode>());
       },
       "The SRM turning rate compensation mode is not one of the allowable options."},
      {"srm { radar_speed_filtering: 0.5 }", [](auto h) { return cfg::set_srm_radar_speed_filtering(h, 0.5f); },
       nullptr, ""},
      {"srm { forward_acceleration_planting_threshold: 0.125 }",
       [](auto h) { return cfg::set_srm_forward_acceleration_planting_threshold(h, 0.125f); }, nullptr, ""},
      {"srm { alternator_active_override: false }",
       [](auto h) { return cfg::set_srm_alternator_active_override(h, false); }, nullptr, ""},
      {"srm { disable_event_popups: true }", [](auto h) { return cfg::set_srm_disable_event_popups(h, true); }, nullptr,
       ""},
      {"srm { gm_updates_enabled: true }", [](auto h) { return cfg::set_srm_gm_updates_enabled(h, true); }, nullptr,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ScopedConfigManager manager;
    const ValidationResult result = c.valid(ChangeSet<CTPlanterConfig>());
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(queued_changes(manager), std::vector<std::string>{c.change});
    if (!c.refused) continue;
    ASSERT_FALSE(c.refusal.empty());
    const ValidationResult refusal = c.refused(ChangeSet<CTPlanterConfig>());
    EXPECT_FALSE(refusal.ok);
    EXPECT_EQ(refusal.message, c.refusal);
    EXPECT_TRUE(queued_changes(manager).empty());
  }
}

TEST(SensorEditsTest, RowEditsGrowTheLoadRowsWithDefaultRowsAndRefuseRowsPastTheLast) {
  struct Case {
    const char* name;
    Edit edit;
    const char* change;  // empty: refused with "Invalid row"
  };
  const std::string default_row = "row { enabled: true gain: 0.065 zero_offset: 32000 } ";
  const std::string three_defaults = default_row + default_row + default_row;
  const Case cases[] = {
      {"disable row 3", [](auto h) { return cfg::set_planter_sensors_load_row_disabled(h, 3, true); }, "disabled"},
      {"gain of row 3", [](auto h) { return cfg::set_planter_sensors_load_row_gain(h, 3, 0.25f); }, "gain"},
      {"disable row 54", [](auto h) { return cfg::set_planter_sensors_load_row_disabled(h, 54, true); }, ""},
      {"gain of row 54", [](auto h) { return cfg::set_planter_sensors_load_row_gain(h, 54, 0.25f); }, ""},
  };
  const std::string expected_disabled =
      "sensors { load { " + three_defaults + "row { enabled: false gain: 0.065 zero_offset: 32000 } } }";
  const std::string expected_gain =
      "sensors { load { " + three_defaults + "row { enabled: true gain: 0.25 zero_offset: 32000 } } }";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfigManager manager;
    {
      const ChangeSet<CTPlanterConfig> handle;
      const ValidationResult result = c.edit(handle);
      if (*c.change == '\0') {
        EXPECT_EQ(result.message, "Invalid row");
        EXPECT_EQ(handle->sensors().load().row_size(), 0);
      } else {
        EXPECT_TRUE(result.ok) << result.message;
      }
    }
    const std::vector<std::string> changes = queued_changes(manager);
    if (*c.change == '\0') {
      EXPECT_TRUE(changes.empty());
    } else {
      EXPECT_EQ(changes,
                std::vector<std::string>{std::string(c.change) == "disabled" ? expected_disabled : expected_gain});
    }
  }
}

TEST(SensorEditsTest, WholeListEditsFillAllFiftyFourLoadRows) {
  PlanterConfig stored;
  stored.mutable_sensors()->mutable_load()->add_row()->set_gain(0.1f);
  ScopedConfigManager manager(stored);
  std::array<int32_t, cfg::kSensorRowCount> offsets{};
  for (int row = 0; row < cfg::kSensorRowCount; ++row) offsets[static_cast<std::size_t>(row)] = 100 + row;
  const ChangeSet<CTPlanterConfig> handle;
  ASSERT_TRUE(cfg::set_planter_sensors_load_all_rows_gain(handle, 0.2f).ok);
  ASSERT_TRUE(cfg::set_planter_sensors_load_row_zero_offsets(handle, offsets).ok);
  const auto& rows = handle->sensors().load().row();
  ASSERT_EQ(rows.size(), cfg::kSensorRowCount);
  for (int row = 0; row < cfg::kSensorRowCount; ++row) {
    SCOPED_TRACE(row);
    EXPECT_FLOAT_EQ(rows.get(row).gain(), 0.2f);
    EXPECT_EQ(rows.get(row).zero_offset(), 100 + row);
    EXPECT_TRUE(rows.get(row).enabled());
  }
}

TEST(SensorEditsTest, ZeroOffsetsKeepEachStoredRowsGainAndEnabledFlag) {
  PlanterConfig stored;
  for (const float gain : {0.2f, 0.3f, 0.4f}) {
    auto* row = stored.mutable_sensors()->mutable_load()->add_row();
    row->set_gain(gain);
    row->set_enabled(gain != 0.3f);
  }
  ScopedConfigManager manager(stored);
  std::array<int32_t, cfg::kSensorRowCount> offsets{};
  offsets[0] = 1005;
  offsets[1] = 7;
  offsets[2] = 50000;
  {
    const ChangeSet<CTPlanterConfig> handle;
    ASSERT_TRUE(cfg::set_planter_sensors_load_row_zero_offsets(handle, offsets).ok);
    const auto& rows = handle->sensors().load().row();
    for (int row = 0; row < 3; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(rows.get(row).zero_offset(), offsets[static_cast<std::size_t>(row)]);
      EXPECT_EQ(rows.get(row).gain(), stored.sensors().load().row(row).gain());
      EXPECT_EQ(rows.get(row).enabled(), stored.sensors().load().row(row).enabled());
    }
  }
  const std::vector<PlanterConfig> committed = manager->take_queued();
  ASSERT_EQ(committed.size(), 1u);
  EXPECT_EQ(committed[0].sensors().load().row(1).ShortDebugString(), "zero_offset: 7");
}

PlanterConfig with_row_active(const std::vector<bool>& flags) {
  PlanterConfig config;
  for (bool flag : flags) config.mutable_planter()->add_row_active(flag);
  return config;
}

TEST(SensorEditsTest, SwitchedRowsSwitchTheirLoadSensorsAndOnlyThose) {
  PlanterConfig stored = with_row_active({true, true, true, true, true, true, true, false, true});
  for (int row = 0; row < 9; ++row) stored.mutable_sensors()->mutable_load()->add_row()->set_enabled(row != 7);
  stored.mutable_sensors()->mutable_load()->mutable_row(5)->set_enabled(false);  // off by hand, row unchanged
  ScopedConfigManager manager(stored);
  const ChangeSet<CTPlanterConfig> handle;
  auto* row_active = handle->mutable_planter()->mutable_row_active();
  row_active->set(3, false);
  row_active->set(7, true);
  row_active->add(false);  // beyond the stored list: not examined
  ASSERT_TRUE(cfg::apply_row_active_to_load_rows(*handle));
  const auto& rows = handle->sensors().load().row();
  ASSERT_EQ(rows.size(), 9);
  for (int row = 0; row < 9; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(rows.get(row).enabled(), row != 3 && row != 5);
  }
}

TEST(SensorEditsTest, DepthRowsAreReplacedByTheChosenRowsInOrder) {
  struct Case {
    const char* name;
    bool first;
    uint64_t rows;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {"first and rows 2, 5", true, (1ULL << 2) | (1ULL << 5), {-1, 2, 5}},
      {"nothing", false, 0, {}},
      {"last row, bits past it ignored", false, (1ULL << 53) | (1ULL << 54) | (1ULL << 63), {53}},
  };
  PlanterConfig stored;
  for (int row : {7, 8, 9, 10}) stored.mutable_sensors()->mutable_depth()->add_row()->set_planter_row(row);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfigManager manager(stored);
    {
      const ChangeSet<CTPlanterConfig> handle;
      ASSERT_TRUE(cfg::set_planter_sensors_depth_row_planter_row(handle, c.first, c.rows).ok);
    }
    const std::vector<PlanterConfig> changes = manager->take_queued();
    ASSERT_EQ(changes.size(), 1U);
    std::vector<int32_t> rows;
    for (const auto& row : changes[0].sensors().depth().row()) rows.push_back(row.planter_row());
    EXPECT_EQ(rows, c.expected);
  }
}

TEST(SensorEditsTest, LiftPercentagesWriteAllThreeEvenWhenUnchanged) {
  PlanterConfig stored;
  stored.mutable_sensors()->mutable_lift()->set_lowered_percentage(12.0f);
  ScopedConfigManager manager(stored);
  ASSERT_TRUE(cfg::set_lift_switch_percentages(ChangeSet<CTPlanterConfig>(), 12.0f, 88.0f, 45.0f).ok);
  EXPECT_EQ(queued_changes(manager),
            std::vector<std::string>{
                "sensors { lift { lowered_percentage: 12 lifted_percentage: 88 planting_percentage: 45 } }"});
}

TEST(SensorEditsTest, AveragingWindowsAreStoredSignExtended) {
  ScopedConfigManager manager;
  const ChangeSet<CTPlanterConfig> handle;
  cfg::set_planter_sensors_liquid_flow_rate_avg_window(handle, -1);
  cfg::set_planter_sensors_liquid_pressure_avg_window(handle, -2);
  EXPECT_EQ(handle->sensors().liquid().flow_rate_avg_window(), 4294967295U);
  EXPECT_EQ(handle->sensors().liquid().pressure_avg_window(), 4294967294U);
}

}  // namespace
