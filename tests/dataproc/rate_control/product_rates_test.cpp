// Liquid and granular drive commands and the motor speed limit, kDose
// section rates and their swath events, and the insecticide rate per row.
#include "dataproc/rate_control/product_rates.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/autoload/autoload_test_support.h"
#include "dataproc/control_ports/rate_records.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/rate_control/drive_enables.h"
#include "dataproc/rate_control/prescription_lookahead.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "geo/map_point.h"
#include "geo/prescription/index_table.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/numbered.h"
#include "support/scoped_option.h"

namespace {

using veltrin::config::PlanterConfig;
using ProductRatesDrive = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using ProductRatesFertility = veltrin::config::PlanterConfig_Fertility;
using ProductRatesProduct = veltrin::config::PlanterConfig_Fertility_Product;

// Equal to 10,000 ft in hundredths, the value event_distance_ft_x100 gives when there is no change
// ahead.
constexpr uint32_t kProductRatesNoEvent = 1'000'000;

// A planter 30 ft wide with one liquid drive section: pump ratio 1, gear 1,
// 300 rpm at most (5 rev/s).
PlanterConfig product_rates_liquid_planter(ProductRatesDrive::State state) {
  PlanterConfig config;
  config.mutable_planter()->set_effective_planter_width(30.0f);
  ProductRatesDrive* drive = config.mutable_variable_rate()->add_planting_drive_section();
  drive->set_state(state);
  drive->set_pump_liquid_ratio(1.0f);
  drive->set_gear_ratio(1.0f);
  // 300 rpm at gear ratio 1 gives a top speed of 300 / 60 = 5 rev/s, which is where the limited
  // commands in the tests below come from.
  drive->set_max_pump_rpm(300);
  return config;
}

// Two swath sections of 15 ft each; the second is off when half_off.
void product_rates_two_sections(PlanterLocationRecord& fix, bool first_on, bool second_on) {
  // The two widths add up to the 30 ft of the liquid planter, so switching one section off leaves
  // exactly half. A nonzero plt means the section is on.
  fix.section_count = 2;
  fix.sections[0].state.width = 15.0f;
  fix.sections[0].plt = first_on ? 1 : 0;
  fix.sections[1].state.width = 15.0f;
  fix.sections[1].plt = second_on ? 1 : 0;
}

// Derives the mode with every input given: user_mode 2 automatic, 3 manual.
void product_rates_set_mode(VRControlMode& mode, int32_t user_mode) {
  // A mode that never gets these inputs counts as not present, and its product then has no base
  // rate.
  mode.set_ln(1);
  mode.set_vr_conf(1);
  mode.set_safety();
  mode.set_loc_usable(1);
  mode.set_rx_loaded(1);
  mode.set_user_mode(user_mode);
}

// Everything rate control hands the product steps at one fix.
struct ProductRatesRig {
  // Tests change these members directly and then call a step with a fresh context(). The fix
  // starts zeroed and the modes unconfigured, so a case has to set up whatever it relies on.
  PlanterConfig config;
  PlanterLocationRecord fix{};
  DriveEnables enables;
  PrescriptionLookahead rx;
  VRControlMode seeding{"seeding"};
  VRControlMode liquid{"liquid"};
  VRControlMode kdose0{"kdose 0"};
  VRControlMode kdose1{"kdose 1"};
  VRControlMode insecticide{"insecticide"};
  AutoloadRig autoload;
  RateRecords records;
  int32_t active_cal = 0;
  bool prescription_allowed = false;
  bool simulated = false;

  // Call this again for each step, after the changes to the rig: the active calibration and the
  // two flags are handed over as they stand at the call. The kDose modes go in as pointers to
  // members, so the rig must outlive the context.
  ProductRateContext context() {
    return ProductRateContext{config,
                              fix,
                              enables,
                              rx,
                              VrModeStates{seeding, liquid, {&kdose0, &kdose1}, insecticide},
                              autoload.autoload,
                              active_cal,
                              1,
                              prescription_allowed,
                              simulated,
                              0.2f};
  }
};

// Fertility with kDose: two enabled products "Starter", default 5 gal/ac,
// two sections of two rows each on a 4-row planter whose rows have swath
// sections 0 to 3.
void product_rates_kdose_planter(PlanterConfig& config) {
  config.mutable_planter()->set_num_rows(4);
  ProductRatesFertility* fertility = config.mutable_fertility();
  fertility->set_fertility_system(ProductRatesFertility::FERTILITY_SYSTEM_KDOSE);
  for (int k = 0; k < 2; ++k) {
    ProductRatesProduct* product = fertility->add_product();
    product->set_enabled(true);
    product->set_blend_name("Starter");
    product->set_control_style(ProductRatesProduct::CONTROL_STYLE_KDOSE);
    product->set_section_count(2);
    product->set_default_rate(5.0f);
    for (int r = 0; r < 4; ++r) {
      // Rows 0 and 1 make section 0, rows 2 and 3 section 1.
      product->add_row_section(r / 2);
      product->add_row_enabled(true);
    }
  }
  // Row r sits on swath section r, so a test can switch a single row through fix.sections[r].
  for (int r = 0; r < 4; ++r) config.mutable_swath_control()->add_row_swath_section(r);
}

// The command is the ground travel per motor revolution. At 5 gal/ac and 30 ft a gallon lasts
// 43560 / 5 / 30 = 290.4 ft, and a revolution pumps 1/128 of it: 2.269 ft, or 227 hundredths.
// Granular drives divide by 16 instead, giving 18.15 ft or 1815.
TEST(ProductRatesTest, LiquidCommandTable) {
  const struct {
    const char* name;
    ProductRatesDrive::State state;
    double rate;
    int mode;
    double max_speed;  // rev/s; -1 takes the configuration's
    // Mode 0 counts hundredths of a foot and mode 1 ten-thousandths: at 4 gal/ac a revolution
    // covers 2.8359 ft, which is 28359 in mode 1. The command has 16 bits, so larger travels are
    // held at 65535.
    uint16_t command;
    // Set to 1 when the rate asks for more revolutions than the motor can make. At 7.33 ft/s and 5
    // rev/s a revolution covers at least 1.466 ft, so 10 gal/ac, which needs 1.134 ft, is held to
    // 147, or to 14660 in mode 1.
    int32_t limited;
  } cases[] = {
      {"fluid 5 gal/ac", ProductRatesDrive::VR_DRIVE_STATE_FLUID, 5.0, 0, -1.0, 227, 0},
      {"fluid 10 gal/ac is held to the motor's top speed", ProductRatesDrive::VR_DRIVE_STATE_FLUID, 10.0, 0, -1.0, 147,
       1},
      {"fluid 10 gal/ac, row drive mode 1", ProductRatesDrive::VR_DRIVE_STATE_FLUID, 10.0, 1, -1.0, 14660, 1},
      {"fluid 4 gal/ac, row drive mode 1", ProductRatesDrive::VR_DRIVE_STATE_FLUID, 4.0, 1, -1.0, 28359, 0},
      {"no top speed: no limit", ProductRatesDrive::VR_DRIVE_STATE_FLUID, 10.0, 0, 0.0, 113, 0},
      {"granular 5 lb/ac travels 1/16 per revolution", ProductRatesDrive::VR_DRIVE_STATE_GRANULAR, 5.0, 0, -1.0, 1815,
       0},
      {"granular 100 lb/ac is limited", ProductRatesDrive::VR_DRIVE_STATE_GRANULAR, 100.0, 0, -1.0, 147, 1},
      {"a seeding section has no liquid command", ProductRatesDrive::VR_DRIVE_STATE_SEEDING, 5.0, 0, -1.0, 0, 0},
      {"rate 0", ProductRatesDrive::VR_DRIVE_STATE_FLUID, 0.0, 0, -1.0, 0, 0},
      {"negative rate", ProductRatesDrive::VR_DRIVE_STATE_FLUID, -5.0, 0, -1.0, 0, 0},
      {"NaN rate", ProductRatesDrive::VR_DRIVE_STATE_FLUID, std::nan(""), 0, -1.0, 0, 0},
      {"a tiny rate is held to 65535", ProductRatesDrive::VR_DRIVE_STATE_FLUID, 1e-9, 1, -1.0, 65535, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanterConfig config = product_rates_liquid_planter(c.state);
    const PlanterLocationRecord fix{};
    // For a seeding section the search finds no liquid motor and returns the 0.0 passed in, which
    // means no limit.
    const double max_speed = c.max_speed < 0.0 ? max_liquid_motor_speed(config, 0.0) : c.max_speed;
    // Starts at neither 0 nor 1, so the check below also proves that the flag is written when the
    // command is 0.
    int32_t limited = -1;
    // The speed of 733 is in hundredths of a foot per second, 5 mph.
    EXPECT_EQ(liquid_drive_command(config, fix, 0, c.rate, c.mode, 733, max_speed, &limited), c.command);
    EXPECT_EQ(limited, c.limited);
  }
}

TEST(ProductRatesTest, LiquidCommandOfAMissingDriveIsZeroAndTheFlagIsOptional) {
  const PlanterConfig config = product_rates_liquid_planter(ProductRatesDrive::VR_DRIVE_STATE_FLUID);
  const PlanterLocationRecord fix{};
  EXPECT_EQ(liquid_drive_command(config, fix, 1, 5.0, 0, 733, 5.0, nullptr), 0);
  EXPECT_EQ(liquid_drive_command(config, fix, -1, 5.0, 0, 733, 5.0, nullptr), 0);
  // The limit still applies when the caller does not ask for the flag.
  EXPECT_EQ(liquid_drive_command(config, fix, 0, 10.0, 0, 733, 5.0, nullptr), 147);
}

// The planting list holds a seeding section at the same index and the planter is 30 ft wide.
// Reading the planting drives would give 0, and the planter's width would give 227, so 113 needs
// both the sidedress drive and the sidedress width.
TEST(ProductRatesTest, SidedressTakesItsOwnWidthAndDrives) {
  PlanterConfig config = product_rates_liquid_planter(ProductRatesDrive::VR_DRIVE_STATE_SEEDING);
  config.mutable_variable_rate()->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  config.mutable_sidedress()->set_effective_width(60.0f);
  ProductRatesDrive* drive = config.mutable_variable_rate()->add_sidedress_drive_section();
  drive->set_state(ProductRatesDrive::VR_DRIVE_STATE_FLUID);
  drive->set_pump_liquid_ratio(1.0f);
  drive->set_gear_ratio(1.0f);
  const PlanterLocationRecord fix{};
  // 43560 / 5 / 60 ft per gallon, 1/128 of it per revolution.
  EXPECT_EQ(liquid_drive_command(config, fix, 0, 5.0, 0, 733, 0.0, nullptr), 113);
}

// With 15 ft on, a gallon lasts 580.8 ft and a revolution covers 4.5375 ft, or 454. With
// everything off there is no width to divide by, and the command is 0. The top speed of 0 keeps
// the motor limit out of these figures.
TEST(ProductRatesTest, LiquidSwathControlScalesTheCommandByTheWidthThatIsOn) {
  const struct {
    const char* name;
    bool swath_control;
    bool first_on;
    bool second_on;
    uint16_t command;
  } cases[] = {
      {"half the width off doubles the travel", true, true, false, 454},
      {"all on", true, true, true, 227},
      {"all off", true, false, false, 0},
      {"without liquid swath control the width is whole", false, true, false, 227},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = product_rates_liquid_planter(ProductRatesDrive::VR_DRIVE_STATE_FLUID);
    config.mutable_swath_control()->set_liquid_swath_control_enabled(c.swath_control);
    PlanterLocationRecord fix{};
    product_rates_two_sections(fix, c.first_on, c.second_on);
    EXPECT_EQ(liquid_drive_command(config, fix, 0, 5.0, 0, 733, 0.0, nullptr), c.command);
  }
}

// The speed is max rpm * gear ratio / 60, so 300 * 2 / 60 = 10 rev/s. Seeding and disabled
// sections are passed over although they carry the same figures. When no section fits, the second
// argument comes back, here 2.5.
TEST(ProductRatesTest, TopMotorSpeedComesFromTheFirstLiquidOrGranularSection) {
  using State = ProductRatesDrive::State;
  const struct {
    const char* name;
    std::vector<State> states;
    double speed;
  } cases[] = {
      {"fluid first", {ProductRatesDrive::VR_DRIVE_STATE_FLUID}, 300.0 * 2.0 / 60.0},
      {"granular after seeding and disabled",
       {ProductRatesDrive::VR_DRIVE_STATE_SEEDING, ProductRatesDrive::VR_DRIVE_STATE_DISABLED,
        ProductRatesDrive::VR_DRIVE_STATE_GRANULAR},
       10.0},
      {"none keeps the previous", {ProductRatesDrive::VR_DRIVE_STATE_SEEDING}, 2.5},
      {"a seventh section is not searched", std::vector<State>(6, ProductRatesDrive::VR_DRIVE_STATE_SEEDING), 2.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    for (State state : c.states) {
      ProductRatesDrive* drive = config.mutable_variable_rate()->add_planting_drive_section();
      drive->set_state(state);
      drive->set_max_pump_rpm(300);
      drive->set_gear_ratio(2.0f);
    }
    if (c.states.size() == 6) {
      // The one liquid section is the seventh, behind six seeding ones and past the end of the
      // search, so the previous speed must stay.
      config.mutable_variable_rate()->add_planting_drive_section()->set_state(ProductRatesDrive::VR_DRIVE_STATE_FLUID);
    }
    EXPECT_DOUBLE_EQ(max_liquid_motor_speed(config, 2.5), c.speed);
  }
}

TEST(ProductRatesTest, DesktopKeepsTheModuleSpeedAtFiveMiles) {
  {
    // The inner block ends this option before the next one is set. While it is on, the speed read
    // from the module is ignored and 733 is returned for 0 as well as for 1200.
    ScopedOption desktop(opt::x86, 1);
    EXPECT_EQ(kept_module_speed(0), 733);
    EXPECT_EQ(kept_module_speed(1200), 733);
  }
  ScopedOption device(opt::x86, 0);
  EXPECT_EQ(kept_module_speed(1200), 1200);
}

// A product needs to exist, be enabled and have a blend not named "Disabled", and the planter
// needs kDose control somewhere. The index is checked as well: -1 and a removed product simply
// take no part.
TEST(ProductRatesTest, WhichKdoseProductsTakePart) {
  const struct {
    const char* name;
    std::function<void(PlanterConfig&)> change;
    int product;
    bool takes_part;
  } cases[] = {
      {"configured product", [](PlanterConfig&) {}, 1, true},
      {"blend named Disabled",
       [](PlanterConfig& c) { c.mutable_fertility()->mutable_product(1)->set_blend_name("Disabled"); }, 1, false},
      {"not enabled", [](PlanterConfig& c) { c.mutable_fertility()->mutable_product(0)->set_enabled(false); }, 0,
       false},
      {"no kDose control anywhere",
       [](PlanterConfig& c) {
         // Both the fertility system and the control style of every product have to change here,
         // since either one is enough to count as kDose control.
         c.mutable_fertility()->set_fertility_system(ProductRatesFertility::FERTILITY_SYSTEM_MERIDOX);
         for (auto& p : *c.mutable_fertility()->mutable_product()) {
           p.set_control_style(ProductRatesProduct::CONTROL_STYLE_MERIDOX);
         }
       },
       0, false},
      {"kDose HD control style without the system",
       [](PlanterConfig& c) {
         // Product 0 has its own control style disabled and still takes part: the kDose HD style
         // of product 1 shows that the planter has kDose control, and the question is asked for
         // the planter as a whole.
         c.mutable_fertility()->set_fertility_system(ProductRatesFertility::FERTILITY_SYSTEM_NONE);
         c.mutable_fertility()->mutable_product(1)->set_control_style(ProductRatesProduct::CONTROL_STYLE_KDOSE_HD);
         c.mutable_fertility()->mutable_product(0)->set_control_style(ProductRatesProduct::CONTROL_STYLE_DISABLED);
       },
       0, true},
      {"a missing product", [](PlanterConfig& c) { c.mutable_fertility()->mutable_product()->RemoveLast(); }, 1, false},
      {"negative product", [](PlanterConfig&) {}, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    product_rates_kdose_planter(config);
    c.change(config);
    EXPECT_EQ(kdose_product_takes_part(config, c.product), c.takes_part);
  }
}

// Manual mode takes the operator's rate, and the default of 5 when that is 0. Automatic mode takes
// the remembered rate if use_current_rate is set and the memory is not negative or NaN, otherwise
// the default. A remembered 0 is kept as a real rate, unlike a manual 0.
TEST(ProductRatesTest, KdoseBaseRateTable) {
  const struct {
    const char* name;
    int32_t user_mode;  // 0: the mode is never configured (not present)
    float manual;
    float memory;
    bool use_current;
    std::function<void(ProductRatesRig&)> change;
    float section0;
  } cases[] = {
      {"manual rate", 3, 7.0f, 3.0f, true, [](ProductRatesRig&) {}, 7.0f},
      {"manual without a rate takes the default", 3, 0.0f, 3.0f, true, [](ProductRatesRig&) {}, 5.0f},
      {"automatic keeps the current rate", 2, 7.0f, 3.0f, true, [](ProductRatesRig&) {}, 3.0f},
      {"automatic keeps a current rate of 0", 2, 7.0f, 0.0f, true, [](ProductRatesRig&) {}, 0.0f},
      {"automatic with a negative memory", 2, 7.0f, -1.0f, true, [](ProductRatesRig&) {}, 5.0f},
      {"automatic with a NaN memory", 2, 7.0f, std::numeric_limits<float>::quiet_NaN(), true, [](ProductRatesRig&) {},
       5.0f},
      {"automatic without use_current_rate", 2, 7.0f, 3.0f, false, [](ProductRatesRig&) {}, 5.0f},
      {"mode not present", 0, 7.0f, 3.0f, true, [](ProductRatesRig&) {}, 0.0f},
      {"master plant off", 3, 7.0f, 3.0f, true, [](ProductRatesRig& r) { r.kdose0.set_master_off(1); }, 0.0f},
      {"simulated GPS", 3, 7.0f, 3.0f, true, [](ProductRatesRig& r) { r.simulated = true; }, 0.0f},
      {"blend named Disabled", 3, 7.0f, 3.0f, true,
       [](ProductRatesRig& r) { r.config.mutable_fertility()->mutable_product(0)->set_blend_name("Disabled"); }, 0.0f},
      {"the section's rows all off", 3, 7.0f, 3.0f, true,
       [](ProductRatesRig& r) {
         // Section 0 consists of rows 0 and 1. It loses its rate when both are off; the next case
         // shows that one enabled row is enough to keep it.
         r.config.mutable_fertility()->mutable_product(0)->set_row_enabled(0, false);
         r.config.mutable_fertility()->mutable_product(0)->set_row_enabled(1, false);
       },
       0.0f},
      {"one of the section's rows on", 3, 7.0f, 3.0f, true,
       [](ProductRatesRig& r) { r.config.mutable_fertility()->mutable_product(0)->set_row_enabled(0, false); }, 7.0f},
      {"a section without rows", 3, 7.0f, 3.0f, true,
       [](ProductRatesRig& r) {
         // Moving both rows to section 1 leaves section 0 empty. An empty section keeps its rate,
         // because it has no row that is switched off.
         r.config.mutable_fertility()->mutable_product(0)->set_row_section(0, 1);
         r.config.mutable_fertility()->mutable_product(0)->set_row_section(1, 1);
       },
       7.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rig = std::make_unique<ProductRatesRig>();
    product_rates_kdose_planter(rig->config);
    // This matters in automatic mode alone; the manual cases pass with it set and still take the
    // manual rate.
    rig->config.mutable_fertility()->mutable_product(0)->set_use_current_rate(c.use_current);
    if (c.user_mode != 0) product_rates_set_mode(rig->kdose0, c.user_mode);
    for (ProductRowLocation& row : rig->fix.products[0].rows) {
      // The row record stores floats as their bit patterns in integer fields: value_a is the
      // remembered rate, value_b the manual one.
      row.value_a = std::bit_cast<uint32_t>(c.memory);
      row.value_b = std::bit_cast<uint32_t>(c.manual);
    }
    c.change(*rig);
    rig->records.has_kdose = true;
    // Set beforehand to show that the base pass clears the off flag. The swath step decides about
    // it afterwards.
    rig->records.kdose[0].sections[0].off = 1;
    kdose_base_rates(rig->context(), rig->records);
    const ThreadComm::SrmKdoseSection& section = rig->records.kdose[0].sections[0];
    EXPECT_EQ(section.rate, c.section0);
    // The base pass knows of no change ahead, so the next rate equals the current one and the
    // distance says no event. The later steps overwrite these when they find something.
    EXPECT_EQ(section.next_rate, c.section0);
    EXPECT_EQ(section.distance_ft_x100, kProductRatesNoEvent);
    EXPECT_EQ(section.off, 0u);
    EXPECT_EQ(rig->records.kdose[0].sections[2].rate, 0.0f) << "beyond section_count";
  }
}

// With has_kdose left false the step must return without touching the sections, although the
// product is configured and in manual mode. The 9 written beforehand has to survive.
TEST(ProductRatesTest, KdoseBaseRatesNeedTheKdoseRecords) {
  auto rig = std::make_unique<ProductRatesRig>();
  product_rates_kdose_planter(rig->config);
  product_rates_set_mode(rig->kdose0, 3);
  rig->records.kdose[0].sections[0].rate = 9.0f;
  kdose_base_rates(rig->context(), rig->records);
  EXPECT_EQ(rig->records.kdose[0].sections[0].rate, 9.0f);
}

// Simulated GPS normally gives a base rate of 0, as the table above shows. During the test,
// product 1 runs at its target rates all the same, while product 0 stays at 0.
TEST(ProductRatesTest, AKdoseTestRunsOnlyTheProductUnderTestEvenOnSimulatedGps) {
  auto rig = std::make_unique<ProductRatesRig>();
  product_rates_kdose_planter(rig->config);
  product_rates_set_mode(rig->kdose0, 3);
  product_rates_set_mode(rig->kdose1, 3);
  rig->autoload.apply(autoload_electric_planter());
  std::array<float, kAutoloadRows> targets{};
  std::array<uint8_t, kAutoloadRows> row_enabled{};
  // The targets are indexed by kDose section, not by row: targets[1] comes out as the rate of
  // section 1, which holds rows 2 and 3.
  targets[0] = 10.0f;
  targets[1] = 6.0f;
  CalibrationStart start;
  start.cal_id = 24;
  start.speed = 4.5f;
  start.override = 1;
  start.kdose_product = 1;
  start.kdose_target_rate = &targets;
  start.kdose_row_enabled = &row_enabled;
  rig->autoload.autoload.start_calibration(start);
  // The calibration has to be taken up by an autoload pass before the rates are asked for; the
  // check after it stops the test if it is not active.
  rig->autoload.pass_at(0, 0);
  ASSERT_NE(rig->autoload.autoload.state().active, 0);
  rig->simulated = true;
  rig->records.has_kdose = true;
  kdose_base_rates(rig->context(), rig->records);
  EXPECT_EQ(rig->records.kdose[0].sections[0].rate, 0.0f);
  EXPECT_EQ(rig->records.kdose[1].sections[0].rate, 10.0f);
  EXPECT_EQ(rig->records.kdose[1].sections[1].rate, 6.0f);
}

// Product 0 with one section of rows 0 and 1 on swath sections 0 and 1; the
// section's rate is 5 with no event ahead before the swath step.
struct ProductRatesCoverageRig : ProductRatesRig {
  explicit ProductRatesCoverageRig(ProductRatesProduct::CoveragePattern pattern) {
    product_rates_kdose_planter(config);
    // This takes rows 2 and 3 out of play. They stay in the product's row lists, but rows from
    // num_rows on are not looked at.
    config.mutable_planter()->set_num_rows(2);
    ProductRatesProduct* product = config.mutable_fertility()->mutable_product(0);
    product->set_coverage_pattern(pattern);
    product->set_section_count(1);
    fix.section_count = 2;
    records.has_kdose = true;
    // Both rates are 5 before the swath step, so a 0 in either one was put there by the swath
    // events.
    records.kdose[0].sections[0].rate = 5.0f;
    records.kdose[0].sections[0].next_rate = 5.0f;
  }
  // Sets whether swath section s is on now and in how many feet it changes.
  void swath(int s, bool on, float distance_ft) {
    fix.sections[s].plt = on ? 1 : 0;
    fix.sections[s].adte = distance_ft;
  }
};

// Two rows share one section and the coverage pattern settles their disagreement. Under-apply
// turns the section off if either row is off, over-apply keeps it on if either is on, and the
// split follows the majority and, on a tie, the smaller sum of distances. A section that is on
// gets next rate 0, one that is off gets rate 0 and its own rate as the next.
TEST(ProductRatesTest, KdoseCoverageTable) {
  using Pattern = ProductRatesProduct::CoveragePattern;
  constexpr Pattern kUnder = ProductRatesProduct::COVERAGE_PATTERN_UNDER_APPLY;
  constexpr Pattern kOver = ProductRatesProduct::COVERAGE_PATTERN_OVER_APPLY;
  constexpr Pattern kSplit = ProductRatesProduct::COVERAGE_PATTERN_SPLIT_50_50;
  const struct {
    const char* name;
    Pattern pattern;
    bool on0;
    float ft0;
    bool on1;
    float ft1;
    uint32_t off;
    float rate;
    float next_rate;
    // In hundredths of a foot. The split takes the mean over the rows of the chosen state: (10 +
    // 30) / 2 = 20 ft when both are on, but 10 ft when a single off row at 10 wins against an on
    // row at 20. Under-apply takes the nearer change of two on rows and the farther of two off
    // rows; over-apply takes the nearer of two off rows.
    uint32_t distance;
  } cases[] = {
      {"split: a tie goes to the smaller distance sum", kSplit, false, 10.0f, true, 20.0f, 1, 0.0f, 5.0f, 1000},
      {"split: both on, turning off at the mean", kSplit, true, 10.0f, true, 30.0f, 0, 5.0f, 0.0f, 2000},
      {"split: both off, turning on at the mean", kSplit, false, 10.0f, false, 30.0f, 1, 0.0f, 5.0f, 2000},
      {"split: equal sums keep the first", kSplit, true, 10.0f, false, 10.0f, 0, 5.0f, 0.0f, 1000},
      {"split: equal sums keep the first, off", kSplit, false, 10.0f, true, 10.0f, 1, 0.0f, 5.0f, 1000},
      {"under: one row off turns the section off", kUnder, true, 10.0f, false, 20.0f, 1, 0.0f, 5.0f, 2000},
      {"under: both on, the nearer change", kUnder, true, 10.0f, true, 30.0f, 0, 5.0f, 0.0f, 1000},
      {"under: both off, the farther change", kUnder, false, 10.0f, false, 30.0f, 1, 0.0f, 5.0f, 3000},
      {"under: off then on keeps off", kUnder, false, 10.0f, true, 5.0f, 1, 0.0f, 5.0f, 1000},
      {"over: on then off, the farther change", kOver, true, 10.0f, false, 20.0f, 0, 5.0f, 0.0f, 2000},
      {"over: off then on takes the on row", kOver, false, 10.0f, true, 20.0f, 0, 5.0f, 0.0f, 2000},
      {"over: both off, the nearer change", kOver, false, 10.0f, false, 30.0f, 1, 0.0f, 5.0f, 1000},
      {"a negative distance is 0", kUnder, true, -1.0f, true, 30.0f, 0, 5.0f, 0.0f, 0},
      {"changes beyond 10,000 ft are no event", kUnder, true, 20000.0f, true, 30000.0f, 0, 5.0f, 5.0f,
       kProductRatesNoEvent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rig = std::make_unique<ProductRatesCoverageRig>(c.pattern);
    rig->swath(0, c.on0, c.ft0);
    rig->swath(1, c.on1, c.ft1);
    // The fix is passed on its own as well because the step writes the remembered rates into its
    // rows.
    combine_kdose_swath(rig->context(), rig->records, rig->fix);
    const ThreadComm::SrmKdoseSection& section = rig->records.kdose[0].sections[0];
    EXPECT_EQ(section.off, c.off);
    EXPECT_EQ(section.rate, c.rate);
    EXPECT_EQ(section.next_rate, c.next_rate);
    EXPECT_EQ(section.distance_ft_x100, c.distance);
    // The row remembers 5 even where the section is off and its rate is 0. Storing the rate after
    // the swath events would leave a 0 in memory, which automatic mode would later take as the
    // current rate.
    EXPECT_EQ(std::bit_cast<float>(rig->fix.products[0].rows[0].value_a), 5.0f) << "memory before the swath events";
  }
}

// The rig below has both rows off, which would normally give off 1, rate 0 and an event at 20 ft.
// The cases that keep the default off 0 and rate 5 therefore show that the swath state was not
// applied.
TEST(ProductRatesTest, KdoseSwathCasesThatMoveNoEvent) {
  const struct {
    const char* name;
    std::function<void(ProductRatesCoverageRig&)> change;
    uint32_t off = 0;
    float rate = 5.0f;
  } cases[] = {
      {"a section without a rate only takes the off flag",
       [](ProductRatesCoverageRig& r) { r.records.kdose[0].sections[0] = ThreadComm::SrmKdoseSection{}; }, 1, 0.0f},
      {"swath sections beyond the fix's", [](ProductRatesCoverageRig& r) { r.fix.section_count = 0; }},
      {"negative and too large swath sections",
       [](ProductRatesCoverageRig& r) {
         // One index below and one above the valid range; both rows must be skipped without
         // reading outside the fix's sections.
         r.config.mutable_swath_control()->set_row_swath_section(0, -1);
         r.config.mutable_swath_control()->set_row_swath_section(1, 60);
       }},
      {"rows beyond num_rows", [](ProductRatesCoverageRig& r) { r.config.mutable_planter()->set_num_rows(0); }},
      {"a Meridox product",
       [](ProductRatesCoverageRig& r) {
         r.config.mutable_fertility()->mutable_product(0)->set_control_style(
             ProductRatesProduct::CONTROL_STYLE_MERIDOX);
       }},
      {"swath control disabled",
       [](ProductRatesCoverageRig& r) {
         r.config.mutable_fertility()->mutable_product(0)->set_swath_control_style(
             ProductRatesProduct::SWATH_CONTROL_STYLE_DISABLED);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rig = std::make_unique<ProductRatesCoverageRig>(ProductRatesProduct::COVERAGE_PATTERN_UNDER_APPLY);
    // Under-apply with two off rows would take the farther change, 2000, so a case that wrongly
    // applied the swath state could not pass.
    rig->swath(0, false, 10.0f);
    rig->swath(1, false, 20.0f);
    c.change(*rig);
    combine_kdose_swath(rig->context(), rig->records, rig->fix);
    const ThreadComm::SrmKdoseSection& section = rig->records.kdose[0].sections[0];
    EXPECT_EQ(section.off, c.off);
    EXPECT_EQ(section.rate, c.rate);
    EXPECT_EQ(section.distance_ft_x100, kProductRatesNoEvent);
  }
}

// With dual ends, rows 0 and 1 decide together for section 0, and rows 2 and 3 for section 3. Each
// pair has one row on and one off, so under-apply turns both sections off at the farther change,
// 20 and 40 ft. With single rows the outer rows decide alone and stay on.
TEST(ProductRatesTest, DualEndsJoinTheOuterRowPairs) {
  const struct {
    const char* name;
    ProductRatesProduct::SwathControlStyle style;
    uint32_t off0;
    uint32_t distance0;
    uint32_t off3;
    uint32_t distance3;
  } cases[] = {
      {"dual ends", ProductRatesProduct::SWATH_CONTROL_STYLE_DUAL_ENDS, 1, 2000, 1, 4000},
      {"single rows", ProductRatesProduct::SWATH_CONTROL_STYLE_SINGLE_ROW, 0, 1000, 0, 4000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rig = std::make_unique<ProductRatesRig>();
    product_rates_kdose_planter(rig->config);
    ProductRatesProduct* product = rig->config.mutable_fertility()->mutable_product(0);
    product->set_coverage_pattern(ProductRatesProduct::COVERAGE_PATTERN_UNDER_APPLY);
    product->set_swath_control_style(c.style);
    product->set_section_count(4);
    // Each row gets a section of its own, so a change in section 0 or 3 caused by an inner row can
    // come from the pairing alone.
    for (int r = 0; r < 4; ++r) product->set_row_section(r, r);
    rig->fix.section_count = 4;
    const bool on[] = {true, false, false, true};
    for (int s = 0; s < 4; ++s) {
      rig->fix.sections[s].plt = on[s] ? 1 : 0;
      // The changes lie at 10, 20, 30 and 40 ft. For section 3 the distance is 4000 under both
      // styles, so there the off flag tells them apart.
      rig->fix.sections[s].adte = 10.0f * static_cast<float>(s + 1);
    }
    rig->records.has_kdose = true;
    for (int j = 0; j < 4; ++j) rig->records.kdose[0].sections[j].rate = 5.0f;
    combine_kdose_swath(rig->context(), rig->records, rig->fix);
    EXPECT_EQ(rig->records.kdose[0].sections[0].off, c.off0);
    EXPECT_EQ(rig->records.kdose[0].sections[0].distance_ft_x100, c.distance0);
    EXPECT_EQ(rig->records.kdose[0].sections[3].off, c.off3);
    EXPECT_EQ(rig->records.kdose[0].sections[3].distance_ft_x100, c.distance3);
  }
}

// The tie of one off and one on row goes to the off row with its 10 ft, hence a rate of 0 now and
// 5 in 10 ft. Product 1 is named "Disabled" so that it adds no line.
TEST(ProductRatesTest, KdoseDebugLineOfEachConfiguredSection) {
  auto rig = std::make_unique<ProductRatesCoverageRig>(ProductRatesProduct::COVERAGE_PATTERN_SPLIT_50_50);
  rig->config.mutable_fertility()->mutable_product(1)->set_blend_name("Disabled");
  rig->swath(0, false, 10.0f);
  rig->swath(1, true, 20.0f);
  // Drops lines left over from setting up the rig, so the exact comparison below sees the swath
  // step's output alone.
  take_log_lines();
  {
    ScopedOption trace(opt::d_kdose, 1);
    combine_kdose_swath(rig->context(), rig->records, rig->fix);
  }
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"kDose 0 0:  0.000 -> 5.000 in 10.00 ft (1000)"});
}

// Rows 0 to 3 at y -45, -15, 15 and 45 in; insecticide on every row from
// section 1 (3 lb/ac: rows 0 to 2) and section 2 (4 lb/ac: row 3); section 0
// names rows 0 and 1 but has no calibration mass. Every seed record
// commands its drive now and next.
struct ProductRatesInsecticideRig : ProductRatesRig {
  ProductRatesInsecticideRig() {
    config.mutable_planter()->set_num_rows(4);
    auto* settings = config.mutable_insecticide();
    settings->set_enabled(true);
    const bool section_rows[3][4] = {
        {true, true, false, false}, {true, true, true, false}, {false, false, false, true}};
    const double mass[] = {0.0, 1.0, 1.0};
    // The 9 of section 0 belongs to rows 0 and 1 but must never appear in a result: without a
    // calibration mass the section is passed over and the next section naming the row is used.
    const double rate[] = {9.0, 3.0, 4.0};
    for (int i = 0; i < 3; ++i) {
      auto* section = settings->add_section();
      section->set_cal_mass(mass[i]);
      section->set_application_rate(rate[i]);
      for (bool row : section_rows[i]) section->add_rows_enabled(row);
    }
    const float y[] = {-45.0f, -15.0f, 15.0f, 45.0f};
    for (int r = 0; r < 4; ++r) {
      settings->add_rows_enabled(true);
      settings->add_non_seeding_row_enabled(false);
      config.mutable_planter()->add_row_active(true);
      config.mutable_planter()->add_row_y_offset(y[r]);
    }
    records.record_count = 4;
    // Insecticide runs only where the seed drive is commanded, so each record needs a nonzero
    // command now and next for its row to get a rate.
    for (int r = 0; r < 4; ++r) {
      records.drives[r].tanks[0].command = 100;
      records.drives[r].tanks[0].next_command = 100;
    }
  }
  std::array<float, 4> rates() const {
    return {records.drives[0].insecticide_rate, records.drives[1].insecticide_rate, records.drives[2].insecticide_rate,
            records.drives[3].insecticide_rate};
  }
  std::array<float, 4> next_rates() const {
    return {records.drives[0].next_insecticide_rate, records.drives[1].next_insecticide_rate,
            records.drives[2].next_insecticide_rate, records.drives[3].next_insecticide_rate};
  }
};

using ProductRatesFour = std::array<float, 4>;

// A row gets the application rate of the first section that names it and has a calibration mass.
// It gets 0 when insecticide is off, the row is not enabled for it, no section names it or its
// seed drive stands still. Current and next rates are equal because the seed commands do not
// change.
TEST(ProductRatesTest, InsecticideRateOfEachRowFromItsSection) {
  const struct {
    const char* name;
    std::function<void(ProductRatesInsecticideRig&)> change;
    ProductRatesFour rates;
  } cases[] = {
      {"sections with a calibration mass", [](ProductRatesInsecticideRig&) {}, {3, 3, 3, 4}},
      {"insecticide off",
       [](ProductRatesInsecticideRig& r) { r.config.mutable_insecticide()->set_enabled(false); },
       {0, 0, 0, 0}},
      {"a row without insecticide",
       [](ProductRatesInsecticideRig& r) { r.config.mutable_insecticide()->set_rows_enabled(2, false); },
       {3, 3, 0, 4}},
      {"a row in no section",
       [](ProductRatesInsecticideRig& r) { r.config.mutable_insecticide()->mutable_section(2)->clear_rows_enabled(); },
       {3, 3, 3, 0}},
      {"a seed record that stops now and next",
       [](ProductRatesInsecticideRig& r) {
         // Drive 1 loses its only command and its row drops to 0. Drive 2 swaps tank 0 for tank 1
         // and keeps its rate, so a command on either tank counts as planting.
         r.records.drives[1].tanks[0] = ThreadComm::SrmTankCommand{};
         r.records.drives[2].tanks[1].command = 100;
         r.records.drives[2].tanks[1].next_command = 100;
         r.records.drives[2].tanks[0] = ThreadComm::SrmTankCommand{};
       },
       {3, 0, 3, 4}},
      {"records beyond the count", [](ProductRatesInsecticideRig& r) { r.records.record_count = 2; }, {3, 3, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rig = std::make_unique<ProductRatesInsecticideRig>();
    c.change(*rig);
    insecticide_rates(rig->context(), rig->records);
    EXPECT_EQ(rig->rates(), c.rates);
    EXPECT_EQ(rig->next_rates(), c.rates);
  }
}

// The two rates are gated separately, the current one by the command and the next one by the next
// command. Row 0 therefore stops at the event while row 3 starts there.
TEST(ProductRatesTest, InsecticideNextRateFollowsTheSeedNextCommand) {
  auto rig = std::make_unique<ProductRatesInsecticideRig>();
  rig->records.drives[0].tanks[0].next_command = 0;
  rig->records.drives[3].tanks[0].command = 0;
  insecticide_rates(rig->context(), rig->records);
  EXPECT_EQ(rig->rates(), (ProductRatesFour{3, 3, 3, 0}));
  EXPECT_EQ(rig->next_rates(), (ProductRatesFour{0, 3, 3, 4}));
}

// A row that sows no seed cannot take its cue from its own drive. It follows the nearest seeding
// row instead, so what drive 1 commands has no effect in either case.
TEST(ProductRatesTest, ANonSeedingInsecticideRowFollowsItsNearestSeedingRow) {
  const struct {
    const char* name;
    bool row1_seeds;
    bool row2_seeds;
    float row1_rate;
  } cases[] = {
      {"its own drive stops, the nearest seeding row plants", false, true, 3.0f},
      {"its own drive plants, the nearest seeding row stops", true, false, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rig = std::make_unique<ProductRatesInsecticideRig>();
    // Row 1 sows nothing: rows 0 and 2 are 30 in away, row 2 nearer the centre line.
    rig->config.mutable_insecticide()->set_non_seeding_row_enabled(1, true);
    // The nearest seeding row is worked out from the configuration, so this must run after the row
    // has been marked as non-seeding.
    rig->enables.configure(rig->config);
    rig->records.drives[1].tanks[0].command = c.row1_seeds ? 100 : 0;
    // Drive 0 keeps commanding in both cases. The 0 expected in the second one thus shows that the
    // tie between rows 0 and 2 went to row 2, at 15 in from the centre rather than 45.
    rig->records.drives[2].tanks[0].command = c.row2_seeds ? 100 : 0;
    insecticide_rates(rig->context(), rig->records);
    EXPECT_EQ(rig->records.drives[1].insecticide_rate, c.row1_rate);
  }
}

// During calibrations 21 and 22 the selected rows get the requested 30 rpm in place of a rate,
// with nothing to follow. This works with insecticide switched off and does not depend on the
// row's section.
TEST(ProductRatesTest, InsecticideCalibrationRunsTheSelectedRowsOnly) {
  for (int cal : {21, 22}) {
    SCOPED_TRACE(cal);
    auto rig = std::make_unique<ProductRatesInsecticideRig>();
    rig->config.mutable_insecticide()->set_enabled(false);
    rig->autoload.apply(autoload_electric_planter());
    std::array<uint8_t, kAutoloadRows> rows{};
    rows[0] = 1;
    rows[2] = 1;
    CalibrationStart start;
    start.cal_id = cal;
    start.speed = 4.5f;
    start.override = 1;
    start.insecticide_rows = &rows;
    start.insecticide_rpm = 30.0f;
    rig->autoload.autoload.start_calibration(start);
    rig->autoload.pass_at(0, 0);
    // The steps read the running calibration from the context, so the rig has to be told of it
    // separately from the autoload.
    rig->active_cal = cal;
    take_log_lines();
    {
      ScopedOption trace(opt::d_planter_control, 1);
      insecticide_rates(rig->context(), rig->records);
    }
    EXPECT_EQ(rig->rates(), (ProductRatesFour{30, 0, 30, 0}));
    EXPECT_EQ(rig->next_rates(), (ProductRatesFour{0, 0, 0, 0}));
    const std::string name = cal == 21 ? "INSECTICIDE_CALIBRATION" : "INSECTICIDE_VOLTAGE_CURRENT";
    const std::vector<std::string> lines = take_log_line_texts();
    // One line per row, the rows that were not selected included.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Liquid Rate: " + name + " curr_enabled=1 next_enabled=0 rate=30.00");
    EXPECT_EQ(lines[1], "Liquid Rate: " + name + " curr_enabled=0 next_enabled=0 rate=0.00");

    // The context no longer names a calibration, but the load started above is still running. The
    // selected rows go back to their section's 3 lb/ac, the others stay at 0 and no next rate is
    // given.
    rig->active_cal = 0;
    rig->config.mutable_insecticide()->set_enabled(true);
    insecticide_rates(rig->context(), rig->records);
    EXPECT_EQ(rig->rates(), (ProductRatesFour{3, 0, 3, 0})) << "a running load keeps the selected rows' own rate";
    EXPECT_EQ(rig->next_rates(), (ProductRatesFour{0, 0, 0, 0}));
  }
}

// Prescription fixture: elements stand on the equator at longitude 0 and
// head east over a zoom-20 zone map whose zone is `west` up to
// `boundary_px` pixels east of them and `east` from there on.
constexpr uint32_t kProductRatesOrigin23 = 1u << 30;
constexpr uint32_t kProductRatesZoom = 20;

// Paints vertical bands, so the zone depends on dx alone. One row of tiles is enough because a
// walk due east never leaves the origin's pixel row.
std::shared_ptr<veltrin::mapping::MemoryTileMap> product_rates_zone_map(uint8_t west, uint8_t east, int boundary_px) {
  using namespace veltrin::mapping;
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, kProductRatesZoom));
  const uint32_t origin_px = kProductRatesOrigin23 >> (23 - kProductRatesZoom);
  const uint32_t origin_tile = origin_px / kTileSide;
  // The look-ahead reaches about 100 ft (some 200 pixels) east of the origin.
  for (uint32_t tx = origin_tile - 1; tx <= origin_tile + 4; ++tx) {
    const std::shared_ptr<Tile> tile = map->get_tile(TilePoint{tx, origin_tile});
    const std::shared_ptr<TileData> buffer = tile->begin_write();
    for (uint32_t px = 0; px < kTileSide; ++px) {
      // Signed arithmetic is needed here: the tile west of the origin has negative offsets, which
      // would wrap round to huge values in 32 unsigned bits and be painted as the east zone.
      const int64_t dx = int64_t{tx} * kTileSide + px - origin_px;
      for (uint32_t py = 0; py < kTileSide; ++py)
        buffer->segment.data[py * kTileSide + px] = dx < boundary_px ? west : east;
    }
    if (tile->end_write(buffer)) tile->merge();
  }
  return map;
}

// Zone z holds values[z] for every attribute but the one named: column
// `attribute` of zone z is column[z]. Zone 0 is no zone.
std::shared_ptr<veltrin::mapping::IndexTable> product_rates_zone_table(int attribute,
                                                                       const std::vector<double>& column) {
  using namespace veltrin::mapping;
  PrescriptionAttributeTable attributes;
  for (int32_t m = 0; m <= kLastMotor; ++m) {
    attributes.attributes.push_back({numbered("R", m), kProductFluid});
    attributes.motor_attribute[m] = m;
  }
  auto table = std::make_shared<IndexTable>(attributes);
  for (std::size_t z = 0; z < column.size(); ++z) {
    // The other columns hold 1000 + z, far from any expected rate, so reading a wrong attribute
    // shows at once. They also keep the rows different when two zones share a value in the tested
    // column, so that each zone keeps its own index.
    std::vector<double> row(kLastMotor + 1, 1000.0 + static_cast<double>(z));
    row[static_cast<std::size_t>(attribute)] = column[z];
    table->find_or_add(row);
  }
  return table;
}

void product_rates_place_east(veltrin::planting::planter_model::PlanterElementState& element) {
  using namespace veltrin::planting::planter_model;
  element.map_x = kProductRatesOrigin23;
  element.map_y = kProductRatesOrigin23;
  element.heading = 90.0f;
  // These are the flags a prescription needs to be read here; clearing STATE_LOCATION_OK alone is
  // enough to fall back to the base rate.
  element.flags = STATE_VALID | STATE_LOCATION_OK | STATE_FORWARD;
}

// Hundredths of a foot to a boundary `pixels` ahead.
uint32_t product_rates_ahead_ft_x100(int pixels) {
  // Uses the same conversion as the steps under test: 40 pixels at about 0.4898 ft are 19.59 ft,
  // or 1959.
  return event_distance_ft_x100(
      static_cast<float>(pixels * veltrin::mapping::ground_resolution(0.0, kProductRatesZoom)));
}

// The pass replaces the base rates of 5 where the zone has a usable value. The current and next
// rates are treated apart: if the next zone has none, its boundary still becomes the event, but
// the next rate stays at the base value.
TEST(ProductRatesTest, KdosePrescriptionTable) {
  const struct {
    const char* name;
    uint8_t west;
    uint8_t east;
    // Product 1 reads attribute 21. Index 0 is a placeholder, since the maps here use zones 1 and
    // 2.
    std::vector<double> column;  // attribute 21 per zone
    std::function<void(ProductRatesRig&)> change;
    float rate;
    float next_rate;
    bool boundary;  // the distance is the boundary's, else no event
  } cases[] = {
      {"one zone", 1, 1, {-1, 6.5}, [](ProductRatesRig&) {}, 6.5f, 6.5f, false},
      {"a zone boundary ahead", 1, 2, {-1, 6.5, 8.0}, [](ProductRatesRig&) {}, 6.5f, 8.0f, true},
      {"no rate in the next zone keeps the base next rate",
       1,
       2,
       {-1, 6.5, -1},
       [](ProductRatesRig&) {},
       6.5f,
       5.0f,
       true},
      {"NaN in the zone keeps the base rate", 1, 1, {-1, std::nan("")}, [](ProductRatesRig&) {}, 5.0f, 5.0f, false},
      {"large values are plain rates",
       1,
       1,
       {-1, 5'000'000.0},
       [](ProductRatesRig&) {},
       5'000'000.0f,
       5'000'000.0f,
       false},
      {"manual mode",
       1,
       2,
       {-1, 6.5, 8.0},
       [](ProductRatesRig& r) { product_rates_set_mode(r.kdose1, 3); },
       5.0f,
       5.0f,
       false},
      {"the pass is not allowed",
       1,
       2,
       {-1, 6.5, 8.0},
       [](ProductRatesRig& r) { r.prescription_allowed = false; },
       5.0f,
       5.0f,
       false},
      {"the section's location is not usable",
       1,
       2,
       {-1, 6.5, 8.0},
       [](ProductRatesRig& r) {
         r.fix.products[1].rows[0].state.set(veltrin::planting::planter_model::STATE_LOCATION_OK, false);
       },
       5.0f,
       5.0f,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rig = std::make_unique<ProductRatesRig>();
    product_rates_kdose_planter(rig->config);
    product_rates_set_mode(rig->kdose1, 2);
    rig->prescription_allowed = true;
    // The boundary at 40 pixels is a multiple of the 4-pixel step, so the tenth step lands on it
    // exactly and the expected distance needs no allowance.
    rig->rx.install(product_rates_zone_map(c.west, c.east, 40), product_rates_zone_table(21, c.column));
    // Section 0 is looked up from the location of row 0, its first row; the other rows are left
    // without a location.
    product_rates_place_east(rig->fix.products[1].rows[0].state);
    c.change(*rig);
    rig->records.has_kdose = true;
    // The state the base pass would leave behind: 5 now, 5 next and no event.
    rig->records.kdose[1].sections[0] = ThreadComm::SrmKdoseSection{5.0f, 5.0f, kProductRatesNoEvent, 0};
    kdose_prescription(rig->context(), rig->records);
    const ThreadComm::SrmKdoseSection& section = rig->records.kdose[1].sections[0];
    EXPECT_EQ(section.rate, c.rate);
    EXPECT_EQ(section.next_rate, c.next_rate);
    EXPECT_EQ(section.distance_ft_x100, c.boundary ? product_rates_ahead_ft_x100(40) : kProductRatesNoEvent);
  }
}

// A drive record has room for one event, so the seed and insecticide changes compete for it and
// the nearer one wins. The loser must not show its change at the winner's distance: its next value
// is set to, or left at, the current one.
TEST(ProductRatesTest, InsecticidePrescriptionMergesIntoTheRecordsEvent) {
  const uint32_t boundary = product_rates_ahead_ft_x100(40);
  const struct {
    const char* name;
    uint8_t west;
    uint8_t east;
    uint32_t record_zone;  // set by the seed pass, 0 none
    uint32_t record_distance;
    float rate;
    float next_rate;
    uint32_t distance;      // the record's afterwards
    // When the insecticide boundary wins, the seed command does not change at that point, so the
    // next command becomes the current 100 and the next rate the current 30000. Otherwise the 50
    // and 0 set below stay.
    uint16_t next_command;  // seed tank 0's afterwards
  } cases[] = {
      {"a boundary before the seed event becomes the record's event", 1, 2, 0, kProductRatesNoEvent, 2.5f, 4.0f,
       boundary, 100},
      {"a nearer seed event keeps the insecticide rate", 1, 2, 0, 1000, 2.5f, 2.5f, 1000, 50},
      {"one zone: no event", 1, 1, 0, kProductRatesNoEvent, 2.5f, 2.5f, kProductRatesNoEvent, 50},
      {"the seed pass's zones are taken", 1, 1, 2, 1500, 4.0f, 4.0f, 1500, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rig = std::make_unique<ProductRatesInsecticideRig>();
    // Automatic mode lets the prescription replace the 3 lb/ac of section 1, so a 3 in the results
    // would mean that the zone was not used.
    product_rates_set_mode(rig->insecticide, 2);
    rig->prescription_allowed = true;
    // Row 0 takes insecticide section 1: attribute 25.
    rig->rx.install(product_rates_zone_map(c.west, c.east, 40), product_rates_zone_table(25, {-1, 2.5, 4.0}));
    product_rates_place_east(rig->fix.rows[0].state);
    rig->records.record_count = 1;
    ThreadComm::MotorDriveRecord& drive = rig->records.drives[0];
    drive.tanks[0] = ThreadComm::SrmTankCommand{30000.0, 0.0, 100, 50};
    // A zone already in the record takes the place of the look-ahead: the map shows zone 1 with
    // 2.5 all over, yet record zone 2 gives 4.0.
    drive.zone = c.record_zone;
    drive.next_zone = c.record_zone;
    drive.distance_ft_x100 = c.record_distance;
    insecticide_rates(rig->context(), rig->records);
    EXPECT_EQ(drive.insecticide_rate, c.rate);
    EXPECT_EQ(drive.next_insecticide_rate, c.next_rate);
    EXPECT_EQ(drive.distance_ft_x100, c.distance);
    EXPECT_EQ(drive.tanks[0].next_command, c.next_command);
    EXPECT_EQ(drive.tanks[0].next_rate, c.next_command == 100 ? 30000.0 : 0.0);
  }
}

}  // namespace
