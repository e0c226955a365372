// What a configuration tells the variable-rate mode states: the configured
// products, the saved operator modes and hybrid request of the first
// configuration only, and the row that drives each insecticide section.
#include "dataproc/vr_mode/vr_config_inputs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>

#include "PlanterConfig.pb.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "options/options.h"

namespace {

using veltrin::config::PlanterConfig;
using VrcDriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using VrcSerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using VrcInsecticide = veltrin::config::PlanterConfig_Insecticide;
using VrcVariableRate = veltrin::config::PlanterConfig_VariableRate;

// The five states with every input but the configuration's set, so that a
// configured product derives automatic (vmode 2) and an unconfigured one 0.
struct VrcStates {
  VRControlMode seeding{"seeding"};
  VRControlMode liquid{"liquid"};
  std::array<VRControlMode, 2> kdose{VRControlMode{"kDose 0"}, VRControlMode{"kDose 1"}};
  VRControlMode insecticide{"insecticide"};

  VrcStates() {
    for (VRControlMode* mode : all()) {
      mode->set_ln(1);
      mode->set_safety();
      mode->set_loc_usable(1);
      mode->set_rx_loaded(1);
    }
  }
  // The order matches the vr_conf column of the product table and the result of vmodes(), so
  // arrays can be compared element by element. A new product has to take the same place in all
  // three.
  std::array<VRControlMode*, 5> all() { return {&seeding, &liquid, &kdose[0], &kdose[1], &insecticide}; }
  // The kDose entries point into this object, so a view must not outlive the VrcStates it came
  // from.
  VrModeStates view() { return {seeding, liquid, {&kdose[0], &kdose[1]}, insecticide}; }
  // Reading a vmode derives it from the inputs set so far, so no separate derive() call is needed
  // after a configuration is applied.
  std::array<int, 5> vmodes() {
    return {seeding.vmode(), liquid.vmode(), kdose[0].vmode(), kdose[1].vmode(), insecticide.vmode()};
  }
};

class VrConfigInputsTest : public ::testing::Test {
 protected:
  // Options are shared by the whole process, so they are reset before and after each test to keep
  // one test's settings out of the next.
  void SetUp() override { reset_options_to_defaults(); }
  void TearDown() override { reset_options_to_defaults(); }
};

// Adds to the planting list. In sidedress mode that list is passed over, and the sidedress list
// has to be filled instead.
void vrc_add_section(PlanterConfig& config, VrcDriveSection::State state) {
  config.mutable_variable_rate()->add_planting_drive_section()->set_state(state);
}

// Each case fills an empty configuration and applies it to fresh states as a later one (false),
// which keeps saved operator modes out of the result. Both the stored vr_conf and the mode derived
// from it are checked.
TEST_F(VrConfigInputsTest, ConfiguredProductsTable) {
  struct Case {
    const char* name;
    std::function<void(PlanterConfig&)> build;
    std::array<int, 5> vr_conf;  // seeding, liquid, kDose 0, kDose 1, insecticide
  };
  const Case cases[] = {
      {"nothing configured", [](PlanterConfig&) {}, {0, 0, 0, 0, 0}},
      {"a seeding section",
       [](PlanterConfig& c) { vrc_add_section(c, VrcDriveSection::VR_DRIVE_STATE_SEEDING); },
       {1, 0, 0, 0, 0}},
      {"an enabled serial drive",
       [](PlanterConfig& c) {
         // The first drive keeps its default state, so the expected 1 comes from the second: the
         // search has to go past a drive that is not enabled.
         c.mutable_variable_rate()->add_planting_serial_drive();
         c.mutable_variable_rate()->add_planting_serial_drive()->set_state(VrcSerialDrive::VR_SERIAL_STATE_ENABLED);
       },
       {1, 0, 0, 0, 0}},
      {"a fifth serial drive does not count",
       [](PlanterConfig& c) {
         // Four drives in the default state take indices 0 to 3, which puts the enabled one at
         // index 4, just past the last that counts.
         for (int i = 0; i < 4; ++i) c.mutable_variable_rate()->add_planting_serial_drive();
         c.mutable_variable_rate()->add_planting_serial_drive()->set_state(VrcSerialDrive::VR_SERIAL_STATE_ENABLED);
       },
       {0, 0, 0, 0, 0}},
      {"fluid", [](PlanterConfig& c) { vrc_add_section(c, VrcDriveSection::VR_DRIVE_STATE_FLUID); }, {0, 1, 0, 0, 0}},
      {"granular after a seeding section",
       [](PlanterConfig& c) {
         // A granular section counts for the liquid product, as a fluid one does, and the seeding
         // section ahead of it does not end the scan.
         vrc_add_section(c, VrcDriveSection::VR_DRIVE_STATE_SEEDING);
         vrc_add_section(c, VrcDriveSection::VR_DRIVE_STATE_GRANULAR);
       },
       {1, 1, 0, 0, 0}},
      {"a seventh section does not count",
       [](PlanterConfig& c) {
         // Six disabled sections take indices 0 to 5, so the seeding section lands at index 6 and
         // seeding stays unconfigured.
         for (int i = 0; i < 6; ++i) vrc_add_section(c, VrcDriveSection::VR_DRIVE_STATE_DISABLED);
         vrc_add_section(c, VrcDriveSection::VR_DRIVE_STATE_SEEDING);
       },
       {0, 0, 0, 0, 0}},
      {"the sidedress lists in sidedress mode",
       [](PlanterConfig& c) {
         // This planting section is the bait: seeding must come out 0 because sidedress mode reads
         // the other list.
         vrc_add_section(c, VrcDriveSection::VR_DRIVE_STATE_SEEDING);
         c.mutable_variable_rate()->set_config_mode(VrcVariableRate::VR_CONFIG_SIDEDRESS);
         c.mutable_variable_rate()->add_sidedress_drive_section()->set_state(VrcDriveSection::VR_DRIVE_STATE_FLUID);
       },
       {0, 1, 0, 0, 0}},
      {"kDose products with and without sections",
       [](PlanterConfig& c) {
         // A product's place in the list is its kDose index, and having an entry is not enough: 0
         // sections leaves kDose 0 off while 3 sections turns kDose 1 on.
         c.mutable_fertility()->add_product()->set_section_count(0);
         c.mutable_fertility()->add_product()->set_section_count(3);
       },
       {0, 0, 0, 1, 0}},
      {"an insecticide section naming a product",
       [](PlanterConfig& c) {
         // The first section names no product, so the 1 depends on the scan reaching the second.
         c.mutable_insecticide()->set_insecticide_system(VrcInsecticide::KROTOR_INSECTICIDE);
         c.mutable_insecticide()->add_section();
         c.mutable_insecticide()->add_section()->mutable_product()->set_id(7);
       },
       {0, 0, 0, 0, 1}},
      {"insecticide product id 0 names none",
       [](PlanterConfig& c) {
         c.mutable_insecticide()->set_insecticide_system(VrcInsecticide::OTHER);
         c.mutable_insecticide()->add_section()->mutable_product()->set_id(0);
       },
       {0, 0, 0, 0, 0}},
      {"an insecticide product without the insecticide system",
       [](PlanterConfig& c) { c.mutable_insecticide()->add_section()->mutable_product()->set_id(7); },
       {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    c.build(config);
    VrcStates states;
    apply_vr_configuration(config, false, states.view());
    const std::array<int, 5> vr_conf{states.seeding.vr_conf(), states.liquid.vr_conf(), states.kdose[0].vr_conf(),
                                     states.kdose[1].vr_conf(), states.insecticide.vr_conf()};
    EXPECT_EQ(vr_conf, c.vr_conf);
    std::array<int, 5> expected_vmodes{};
    // For example, the granular case with vr_conf {1, 1, 0, 0, 0} must derive {2, 2, 0, 0, 0}.
    for (std::size_t i = 0; i < expected_vmodes.size(); ++i) expected_vmodes[i] = c.vr_conf[i] != 0 ? 2 : 0;
    EXPECT_EQ(states.vmodes(), expected_vmodes);
  }
}

TEST_F(VrConfigInputsTest, AConfigurationWithoutDrivesTakesBackTheSeedingMode) {
  PlanterConfig seeding;
  vrc_add_section(seeding, VrcDriveSection::VR_DRIVE_STATE_SEEDING);
  VrcStates states;
  apply_vr_configuration(seeding, true, states.view());
  ASSERT_EQ(states.seeding.vmode(), 2);

  // The same states get a second, empty configuration. The 1 left by the first must be overwritten
  // with 0, which an update that merely sets what it finds would miss.
  apply_vr_configuration(PlanterConfig{}, false, states.view());
  EXPECT_EQ(states.seeding.vr_conf(), 0);
  EXPECT_EQ(states.seeding.vmode(), 0);
}

// Every product configured and every saved mode set to mode.
PlanterConfig vrc_saved_modes(int mode) {
  PlanterConfig config;
  vrc_add_section(config, VrcDriveSection::VR_DRIVE_STATE_SEEDING);
  vrc_add_section(config, VrcDriveSection::VR_DRIVE_STATE_FLUID);
  auto* rate = config.mutable_variable_rate();
  // The cast lets the table below use plain numbers, including values such as 4 that must not be
  // taken as an operator's choice.
  rate->set_saved_seeding_mode(static_cast<VrcVariableRate::VRMode>(mode));
  rate->set_saved_liquid_mode(static_cast<VrcVariableRate::VRMode>(mode));
  for (int k = 0; k < 2; ++k) {
    auto* product = config.mutable_fertility()->add_product();
    // One section is enough to configure the product; with none its vmode would be 0 whatever mode
    // was saved.
    product->set_section_count(1);
    product->set_saved_vr_mode(static_cast<VrcVariableRate::VRMode>(mode));
  }
  auto* insecticide = config.mutable_insecticide();
  insecticide->set_insecticide_system(VrcInsecticide::KROTOR_INSECTICIDE);
  insecticide->add_section()->mutable_product()->set_id(3);
  insecticide->set_saved_vr_mode(static_cast<VrcVariableRate::VRMode>(mode));
  return config;
}

TEST_F(VrConfigInputsTest, SavedModesOfTheFirstConfigurationTable) {
  struct Case {
    int saved;
    bool first;
    int vmode;  // every product
  };
  const Case cases[] = {
      {3, true, 3},   // manual taken
      {3, false, 2},  // a later configuration leaves the operator's mode
      {4, true, 2},   // automatic hold is not an operator mode
      {1, true, 2},  {0, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "saved " << c.saved << (c.first ? " first" : " later"));
    VrcStates states;
    apply_vr_configuration(vrc_saved_modes(c.saved), c.first, states.view());
    EXPECT_EQ(states.vmodes(), (std::array<int, 5>{c.vmode, c.vmode, c.vmode, c.vmode, c.vmode}));
  }

  // The operator's automatic choice (2) of the first configuration replaces an earlier manual one.
  VrcStates states;
  // Manual is set first so that the 2 has to come from the configuration; fresh states would
  // derive 2 without it.
  for (VRControlMode* mode : states.all()) mode->set_user_mode(3);
  apply_vr_configuration(vrc_saved_modes(2), true, states.view());
  EXPECT_EQ(states.vmodes(), (std::array<int, 5>{2, 2, 2, 2, 2}));
}

TEST_F(VrConfigInputsTest, HybridRequestOfTheFirstConfigurationOnly) {
  struct Case {
    VrcVariableRate::KsortHybridControlMode mode;
    bool first;
    int hmode;
  };
  const Case cases[] = {
      {VrcVariableRate::VR_KSORT_HYBRID_CONTROL_MODE_MANUAL, true, 1},
      {VrcVariableRate::VR_KSORT_HYBRID_CONTROL_MODE_MANUAL, false, 0},
      {VrcVariableRate::VR_KSORT_HYBRID_CONTROL_MODE_AUTOMATIC_HOLD, true, 0},
      {VrcVariableRate::VR_KSORT_HYBRID_CONTROL_MODE_VARIABLE, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << (c.first ? " first" : " later"));
    PlanterConfig config;
    // No drive is configured here, so vmode is 0 throughout, yet hmode still follows the request.
    config.mutable_variable_rate()->set_ksort_hybrid_control_mode(c.mode);
    VrcStates states;
    apply_vr_configuration(config, c.first, states.view());
    EXPECT_EQ(states.seeding.hmode(), c.hmode);
  }
  // A request of 1 is withdrawn by a first configuration asking 0.
  VrcStates states;
  states.seeding.set_h_request(1);
  // Reading hmode also derives it, so the request is in force before the configuration withdraws
  // it.
  ASSERT_EQ(states.seeding.hmode(), 1);
  apply_vr_configuration(PlanterConfig{}, true, states.view());
  EXPECT_EQ(states.seeding.hmode(), 0);
}

// An insecticide configuration whose section 0 enables the given rows.
PlanterConfig vrc_insecticide(int num_rows, std::initializer_list<float> offsets, std::initializer_list<bool> enabled) {
  PlanterConfig config;
  // The row count and the offset list are set independently, so a case can have rows without
  // offsets or offsets beyond the last row.
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(num_rows));
  for (float offset : offsets) config.mutable_planter()->add_row_y_offset(offset);
  auto* insecticide = config.mutable_insecticide();
  insecticide->set_insecticide_system(VrcInsecticide::KROTOR_INSECTICIDE);
  auto* section = insecticide->add_section();
  for (bool on : enabled) section->add_rows_enabled(on);
  return config;
}

// The cases fix one rule: take the distinct offsets of the usable enabled rows in ascending order
// and pick the middle, or the lower of two middles. With 30, 0, 20, 10 the order is 0, 10, 20, 30,
// the lower middle is 10, and that is row 3. Rows are 0-based positions in the configuration, not
// in the sorted order, and -1 means no row.
TEST_F(VrConfigInputsTest, InsecticideSectionRowTable) {
  // A NaN compares false with every number, so it has no place in an ascending order and its row
  // has to be left out.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    PlanterConfig config;
    int row;
  };
  const Case cases[] = {
      {"offsets 0, 10, 20, 30 pick 10", vrc_insecticide(4, {30, 0, 20, 10}, {true, true, true, true}), 3},
      {"an odd count picks the middle", vrc_insecticide(3, {5, -5, 0}, {true, true, true}), 2},
      {"disabled rows do not count", vrc_insecticide(4, {0, 10, 20, 30}, {false, true, true, true}), 2},
      {"equal offsets count once, as the lowest row",
       vrc_insecticide(5, {0, 10, 10, 20, 30}, {true, true, true, true, true}), 1},
      {"rows beyond num_rows do not count", vrc_insecticide(2, {0, 10, 20, 30}, {true, true, true, true}), 0},
      {"rows without an offset do not count", vrc_insecticide(4, {0, 10}, {true, true, true, true}), 0},
      {"a NaN offset does not count", vrc_insecticide(3, {0, nan, 10}, {true, true, true}), 0},
      {"no enabled rows", vrc_insecticide(4, {0, 10, 20, 30}, {false, false}), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The configuration has one section, so the other three entries must be -1.
    EXPECT_EQ(insecticide_section_rows(c.config), (std::array<int, 4>{c.row, -1, -1, -1}));
  }
}

TEST_F(VrConfigInputsTest, InsecticideSectionRowsPerSectionAndSystem) {
  PlanterConfig config = vrc_insecticide(60, {}, {true});
  // Each offset equals its row number, so the expected row is simply the lower middle of the
  // enabled row numbers.
  for (int r = 0; r < 60; ++r) config.mutable_planter()->add_row_y_offset(static_cast<float>(r));
  auto* insecticide = config.mutable_insecticide();
  insecticide->add_section();  // no rows
  auto* third = insecticide->add_section();
  // Rows 50 to 53 give 51 as the lower middle. If all ten enabled rows up to 59 counted, it would
  // be 54.
  for (int r = 0; r < 60; ++r) third->add_rows_enabled(r >= 50);  // 50 to 53 count
  auto* fourth = insecticide->add_section();
  for (int r = 0; r < 4; ++r) fourth->add_rows_enabled(r == 3);
  // Row 0 is enabled here, but the result has four entries, so this section must leave them
  // unchanged.
  insecticide->add_section()->add_rows_enabled(true);  // a fifth section has no drive
  EXPECT_EQ(insecticide_section_rows(config), (std::array<int, 4>{0, -1, 51, 3}));

  // The sections and their rows are still present; the system setting alone turns every entry to
  // -1.
  insecticide->set_insecticide_system(VrcInsecticide::NONE);
  EXPECT_EQ(insecticide_section_rows(config), (std::array<int, 4>{-1, -1, -1, -1}));
}

}  // namespace
