// Values of an empty configuration, read through the generated accessors,
// and the recursion of a crop's own planter configuration.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"

using veltrin::config::PlanterConfig;

// Pins what the generated getters return for fields that nobody set, and what happens to those
// values once fields are set, cleared, serialized and parsed. Most checks start from a
// default-constructed message and follow a chain of getters; an absent submessage is read through
// its type's default instance, so reading leaves presence and encoded size untouched. The tests
// share no objects, so they can run in any order. The last two build messages with nested_crops,
// which writes a different index at each level so that a mixed-up level shows in the parsed
// result.
TEST(ConfigDefaultsTest, EmptyFilesReadAsTheDefaultMachine) {
  const PlanterConfig config;
  EXPECT_EQ(config.planter().make(), veltrin::config::PlanterConfig_Planter::PLANTER_MAKE_DEERE);
  // The number is pinned beside the name, because the wire carries the number: renumbering the
  // enum value would pass the line above and fail here.
  EXPECT_EQ(config.planter().make(), 1);
  EXPECT_EQ(config.planter().num_rows(), 16u);
  EXPECT_EQ(config.planter().row_spacing(), 30.0f);

  const veltrin::protobuf::ClientFarmFieldConfig tree;
  EXPECT_EQ(tree.file_format(), 1u);
  EXPECT_EQ(tree.file_revision(), 1u);
  const veltrin::protobuf::ClientFarmFieldSingleConfig single;
  EXPECT_EQ(single.file_format(), 1u);
  EXPECT_EQ(single.file_revision(), 1u);
  // The reads above returned the declared defaults without marking the field as set, so presence
  // still tells an absent file_format from a stored 1.
  EXPECT_FALSE(tree.has_file_format());
}

// One value per section, read through an empty root (or, for list elements,
// an empty element). Floats are compared with the float of the schema value.
TEST(ConfigDefaultsTest, EverySectionReadsItsDefaults) {
  using namespace veltrin::config;
  using Read = std::function<double(const PlanterConfig&)>;
  // One row holds a label for failure output, a reader and the value it must return. Adding a
  // field to the test means adding a row.
  struct Case {
    const char* what;
    // Every reader yields a double, so integers, floats, bools and unscoped enums share one table;
    // true becomes 1 and an enum becomes its number.
    Read read;
    // A float field is widened to double before the comparison, so a value that binary cannot hold
    // exactly needs the same rounding here: 0.1f widens to about 0.100000001, which differs from
    // the double 0.1. Values such as 142.5 are exact in both types and can stand plain, as can
    // those of double fields such as drive_ratio.
    double expected;
  };
  // Crops are a repeated field, so an empty root has no element to read from. These empty messages
  // stand in for elements; rows that capture them hold references, so they must be declared before
  // the table and outlive its use.
  const PlanterConfig_Crop crop;
  const PlanterConfig_Fertility_Product product;
  const PlanterConfig_VariableRate_DriveSection drive;
  // Readers take one of three routes: through the root passed in, through a captured empty
  // message, or through a temporary built inside the lambda. The last is fine because the number
  // is copied out before the temporary is destroyed.
  const Case cases[] = {
      {"gps.correction_mode", [](const PlanterConfig& c) { return c.gps().correction_mode(); }, 2},
      {"tractor.make", [](const PlanterConfig& c) { return c.tractor().make(); }, 3},
      {"tractor.hitch_offset.z", [](const PlanterConfig& c) { return c.tractor().hitch_offset().z(); }, 0},
      {"planter.effective_planter_width", [](const PlanterConfig& c) { return c.planter().effective_planter_width(); }, 40},
      {"planter.exit2_rows", [](const PlanterConfig& c) { return c.planter().exit2_rows(); }, 5},
      {"planter.meter_type", [](const PlanterConfig& c) { return c.planter().meter_type(); }, 9},
      {"planter.drive_system", [](const PlanterConfig& c) { return c.planter().drive_system(); }, 4},
      {"population.singulation_adjustment_meter_revs",
       [](const PlanterConfig& c) { return c.population().singulation_adjustment_meter_revs(); }, 15},
      {"variable_rate.autoload_max_rev_count",
       [](const PlanterConfig& c) { return c.variable_rate().autoload_max_rev_count(); }, 1.5},
      {"variable_rate.ksort_hybrid_mode", [](const PlanterConfig& c) { return c.variable_rate().ksort_hybrid_mode(); }, 1},
      {"drive section rows", [&](const PlanterConfig&) { return drive.rows(); }, 5},
      {"drive section gear_ratio_recommendation", [&](const PlanterConfig&) { return drive.gear_ratio_recommendation(); }, -1},
      {"drive section pump_liquid_ratio", [&](const PlanterConfig&) { return drive.pump_liquid_ratio(); }, double(0.1f)},
      {"serial drive base_population",
       [](const PlanterConfig&) { return PlanterConfig_VariableRate_SerialDrive().base_population(); }, 32000},
      {"swath_control.control_plan_sim_headlands",
       [](const PlanterConfig& c) { return c.swath_control().control_plan_sim_headlands(); }, 1},
      {"swath_control.clutch_cal_speed", [](const PlanterConfig& c) { return c.swath_control().clutch_cal_speed(); }, 6},
      {"sensors.seed.last_seed_mode", [](const PlanterConfig& c) { return c.sensors().seed().last_seed_mode(); }, 0},
      {"sensors.radar.min_speed", [](const PlanterConfig& c) { return c.sensors().radar().min_speed(); }, double(0.1f)},
      {"sensors.liquid.flow_cal_factor", [](const PlanterConfig& c) { return c.sensors().liquid().flow_cal_factor(); }, 142.5},
      {"load row gain", [](const PlanterConfig&) { return PlanterConfig_PlanterSensors_Load_Row().gain(); }, double(0.065f)},
      {"load row zero_offset", [](const PlanterConfig&) { return PlanterConfig_PlanterSensors_Load_Row().zero_offset(); }, 32000},
      {"retrovel row strain_top_gain_lbpV",
       [](const PlanterConfig&) { return PlanterConfig_PlanterSensors_Retrovel_Row().strain_top_gain_lbpv(); }, double(1.54f)},
      {"pdm.pdm_mounting_orientation", [](const PlanterConfig& c) { return c.pdm().pdm_mounting_orientation(); }, 0},
      {"srm.turn_rate_source", [](const PlanterConfig& c) { return c.srm().turn_rate_source(); }, 1},
      {"srm.alternator_active_override", [](const PlanterConfig& c) { return c.srm().alternator_active_override(); }, 1},
      {"lintrel.startup_pwm_hold_pct", [](const PlanterConfig& c) { return c.lintrel().startup_pwm_hold_pct(); }, 40},
      {"lintrel.differential_constant", [](const PlanterConfig& c) { return c.lintrel().differential_constant(); }, double(0.075f)},
      {"krotor.quick_start_delay", [](const PlanterConfig& c) { return c.krotor().quick_start_delay(); }, 2},
      {"down_force.sensor_type", [](const PlanterConfig& c) { return c.down_force().sensor_type(); }, 8},
      {"down_force.custom_margin_target", [](const PlanterConfig& c) { return c.down_force().custom_margin_target(); }, 30},
      {"nimbrel.control_min_force", [](const PlanterConfig& c) { return c.nimbrel().control_min_force(); }, -200},
      {"nimbrel control factor integral_down",
       [](const PlanterConfig&) { return PlanterConfig_Nimbrel_ControlFactors().integral_down(); }, 5},
      {"kalvorn.applied_force_min", [](const PlanterConfig& c) { return c.kalvorn().applied_force_min(); }, -450},
      {"kalvorn.air_purge_test.hold_time", [](const PlanterConfig& c) { return c.kalvorn().air_purge_test().hold_time(); }, 10},
      {"kalvorn.disable_applied_force_diagnostics",
       [](const PlanterConfig& c) { return c.kalvorn().disable_applied_force_diagnostics(); }, 1},
      {"vellox.ground_speed_offset", [](const PlanterConfig& c) { return c.vellox().ground_speed_offset(); }, double(-3.553f)},
      {"vellox row override planter_row", [](const PlanterConfig&) { return PlanterConfig_Vellox_RowOverride().planter_row(); }, -1},
      {"weight_management.wing_mech_adv", [](const PlanterConfig& c) { return c.weight_management().wing_mech_adv(); }, double(10.1f)},
      {"weight_management.hitch_mode", [](const PlanterConfig& c) { return c.weight_management().hitch_mode(); }, 1},
      {"planter_control.vacuum_control_mode", [](const PlanterConfig& c) { return c.planter_control().vacuum_control_mode(); }, 1},
      {"advanced.planting_season_start_month",
       [](const PlanterConfig& c) { return c.advanced().planting_season_start_month(); }, 1},
      {"fertility.fertility_system", [](const PlanterConfig& c) { return c.fertility().fertility_system(); }, 0},
      {"product pump_style", [&](const PlanterConfig&) { return product.pump_style(); }, 5},
      {"product control_style", [&](const PlanterConfig&) { return product.control_style(); }, 3},
      {"product coverage_pattern", [&](const PlanterConfig&) { return product.coverage_pattern(); }, 1},
      {"product pressure_sensor_voltage_range", [&](const PlanterConfig&) { return product.pressure_sensor_voltage_range(); }, 2},
      {"product saved_vr_mode", [&](const PlanterConfig&) { return product.saved_vr_mode(); }, 3},
      {"product min_rate_target_allowed_error", [&](const PlanterConfig&) { return product.min_rate_target_allowed_error(); }, 10},
      {"crop averaging_window_size", [&](const PlanterConfig&) { return crop.averaging_window_size(); }, 300},
      {"crop singulation_alert_limit", [&](const PlanterConfig&) { return crop.singulation_alert_limit(); }, 98.5},
      {"crop default_population", [&](const PlanterConfig&) { return crop.default_population(); }, 32000},
      {"crop ryzel type", [&](const PlanterConfig&) { return crop.ryzel().type(); }, 9},
      {"crop planter_config.planter.num_rows", [&](const PlanterConfig&) { return crop.planter_config().planter().num_rows(); }, 16},
      {"crop vr_drive.seeds_per_revolution", [&](const PlanterConfig&) { return crop.vr_drive().seeds_per_revolution(); }, 30},
      {"seed hybrid active", [](const PlanterConfig&) { return PlanterConfig_Crop_SeedHybrid().active(); }, -1},
      {"seed hybrid seeds_per_unit", [](const PlanterConfig&) { return PlanterConfig_Crop_SeedHybrid().seeds_per_unit(); }, 80000},
      {"seed hybrid ryzel company id",
       [](const PlanterConfig&) { return PlanterConfig_Crop_SeedHybrid().ryzel().company().id(); }, -1},
      {"crop product enable_low_pressure_warning",
       [](const PlanterConfig&) { return PlanterConfig_Crop_Product().enable_low_pressure_warning(); }, 1},
      {"sidedress.effective_width", [](const PlanterConfig& c) { return c.sidedress().effective_width(); }, 40},
      {"sidedress.frame_type", [](const PlanterConfig& c) { return c.sidedress().frame_type(); }, 0},
      {"insecticide.drive_ratio", [](const PlanterConfig& c) { return c.insecticide().drive_ratio(); }, 33.49609},
      {"insecticide.cal_volume", [](const PlanterConfig& c) { return c.insecticide().cal_volume(); }, 473.176},
      {"insecticide.saved_vr_mode", [](const PlanterConfig& c) { return c.insecticide().saved_vr_mode(); }, 3},
      {"insecticide.rows_active", [](const PlanterConfig& c) { return c.insecticide().rows_active(); }, 5},
      {"insecticide section product id",
       [](const PlanterConfig&) { return PlanterConfig_Insecticide_InsecticideSection().product().id(); }, -1},
      {"healthcheck_timestamps.kdose", [](const PlanterConfig& c) { return c.healthcheck_timestamps().kdose(); }, 0},
      {"wprism.orange_tank_z_value", [](const PlanterConfig& c) { return c.wprism().orange_tank_z_value(); }, double(0.8f)},
      {"wprism.target_transition_zone", [](const PlanterConfig& c) { return c.wprism().target_transition_zone(); }, 30},
      {"crop_active_index", [](const PlanterConfig& c) { return c.crop_active_index(); }, 0},
  };
  PlanterConfig config;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The comparison is exact, with no tolerance. EXPECT rather than ASSERT lets the remaining
    // rows run after a mismatch.
    EXPECT_EQ(c.read(config), c.expected);
  }
  // Checked after all the reads on purpose: had a getter created a submessage, even an empty one
  // would add at least a tag and a length byte.
  EXPECT_EQ(config.ByteSizeLong(), 0u);
  // String defaults sit outside the table because its readers can only return a double.
  EXPECT_EQ(product.placement_hardware_name(), "unspecified");
  // This field declares no default, and an unset string then reads as empty.
  EXPECT_EQ(product.blend_name(), "");
  EXPECT_EQ(crop.seed_hybrid_size(), 0);
}

// Covers the messages outside PlanterConfig, including defaults that differ from what the language
// would supply by itself: zero for a number, the first declared value for an enum.
TEST(ConfigDefaultsTest, OtherFilesReadTheirDefaults) {
  const veltrin::protobuf::FieldConfig field;
  // VRMode declares the automatic mode first, so without an explicit default in the schema this
  // would read as automatic.
  EXPECT_EQ(field.planter().seeding_vr_mode(), veltrin::protobuf::FieldConfig_Planter::VR_MODE_MANUAL);
  EXPECT_EQ(field.planter().seeding_vr_manual_population(), -1.0);
  // Reading two fields through planter() has not created the submessage.
  EXPECT_FALSE(field.has_planter());
  EXPECT_EQ(field.size(), 0.0);

  const veltrin::config::LiquidProduct mix;
  EXPECT_EQ(mix.total_units(), veltrin::config::LiquidProduct::GALLONS);
  const veltrin::config::LiquidProduct_Ingredient ingredient;
  // The getter passes through an absent ryzel message, so -1 comes from the default declared in
  // that nested type, not from the zero an undeclared number would give.
  EXPECT_EQ(ingredient.ryzel().id(), -1);
  EXPECT_EQ(ingredient.ryzel().company().name(), "");

  const veltrin::config::RyzelCrop crop;
  // TYPE_CORN is the first declared type, so TYPE_OTHER is returned only because the schema names
  // it as the default.
  EXPECT_EQ(crop.type(), veltrin::config::RyzelCrop::TYPE_OTHER);
  EXPECT_EQ(crop.id(), -1);
}

// Presence is tracked apart from the value: a field set to its own default still counts as set and
// is encoded, and Clear removes both value and presence.
TEST(ConfigDefaultsTest, SetToDefaultIsPresentAndClearForgetsIt) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  EXPECT_TRUE(config.planter().has_num_rows());
  EXPECT_NE(config.ByteSizeLong(), 0u);
  // A value other than the default is needed here; with 16 left in place, the read after Clear
  // could not tell a forgotten value from a kept one.
  config.mutable_planter()->set_num_rows(24);
  // A repeated field is filled as well, since it has no presence flag and must be emptied by
  // Clear.
  config.mutable_planter()->add_row_active(true);
  config.Clear();
  EXPECT_FALSE(config.has_planter());
  // The getter falls back to the declared 16, which proves that the 24 is gone.
  EXPECT_EQ(config.planter().num_rows(), 16u);
  EXPECT_EQ(config.planter().row_active_size(), 0);
  EXPECT_EQ(config.ByteSizeLong(), 0u);
}

namespace {

// A root whose first crop holds a root whose first crop holds ... `levels`
// times; each level is two nested messages (crop, planter_config).
std::string nested_crops(int levels) {
  PlanterConfig root;
  // Points at the root currently being filled. Each nested root is owned by the crop above it, so
  // the outermost message keeps the whole chain alive.
  PlanterConfig* inner = &root;
  for (int i = 0; i < levels; ++i) {
    // Numbers the roots from the outside in: with three levels the outer root gets 0, the next 1,
    // the next 2. The innermost root gets no index.
    inner->set_crop_active_index(static_cast<uint32_t>(i));
    inner = inner->add_crop()->mutable_planter_config();
  }
  // Marks the innermost root with a value other than the default 16, so that reaching it can be
  // told from reading an absent planter. With zero levels this is the outermost root itself.
  inner->mutable_planter()->set_num_rows(8);
  return root.SerializeAsString();
}

}  // namespace

// Follows a parsed chain down to its last root and then encodes it again, showing that a crop's
// configuration keeps its own values at each depth.
TEST(ConfigDefaultsTest, CropPlanterConfigNestsAndRoundTrips) {
  PlanterConfig config;
  // A failed parse ends the test here, because the crop(0) calls below need an element to exist.
  ASSERT_TRUE(config.ParseFromString(nested_crops(3)));
  // These references point into config and hold only while it is neither changed nor parsed into
  // again.
  const PlanterConfig& second = config.crop(0).planter_config();
  const PlanterConfig& third = second.crop(0).planter_config();
  EXPECT_EQ(second.crop_active_index(), 1u);
  EXPECT_EQ(third.crop_active_index(), 2u);
  // Three levels make four roots, so the one below third is the innermost and carries the 8.
  EXPECT_EQ(third.crop(0).planter_config().planter().num_rows(), 8u);
  EXPECT_EQ(third.crop(0).planter_config().crop_size(), 0);
  // The planter is present here but its row spacing was not set, so the default applies field by
  // field, not only to absent messages.
  EXPECT_EQ(third.crop(0).planter_config().planter().row_spacing(), 30.0f);
  EXPECT_EQ(config.SerializeAsString(), nested_crops(3));
}

// The protobuf parser refuses input nested deeper than its default limit of 100 messages. Each
// round of nested_crops adds two, and the planter in the innermost root adds one: 2 * 45 + 1 = 91
// fits, 2 * 55 + 1 = 111 does not.
TEST(ConfigDefaultsTest, ParsingStopsAtTheNestingLimit) {
  PlanterConfig config;
  EXPECT_TRUE(config.ParseFromString(nested_crops(45)));   // 91 levels
  EXPECT_FALSE(config.ParseFromString(nested_crops(55)));  // 111 levels
}
