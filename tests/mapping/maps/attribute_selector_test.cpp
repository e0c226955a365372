// Which prescription attribute each rate channel follows, from the field's
// settings and the kinds of the drive sections.
#include "mapping/maps/attribute_selector.h"

#include <gtest/gtest.h>

#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/planter_config_init.h"

namespace veltrin::mapping {
namespace {

using DriveSection = config::PlanterConfig_VariableRate_DriveSection;

// Describes one attribute for two tanks. The tank with an empty name gets mask 0, so none of its
// motors is claimed. The tanks must be added in order, because the mutable_tank() calls refer to
// them by index.
void follow(protobuf::FieldConfig& field, uint32_t motor_mask, const std::string& tank0, const std::string& tank1) {
  auto* attribute = field.add_prescription_attribute();
  attribute->add_tank()->set_motor_mask(tank0.empty() ? 0 : motor_mask);
  attribute->mutable_tank(0)->set_attribute(tank0);
  attribute->add_tank()->set_motor_mask(tank1.empty() ? 0 : motor_mask);
  attribute->mutable_tank(1)->set_attribute(tank1);
}

// The table is returned whole by build_attribute_selector(). A motor's channel is 2*motor + tank,
// and the product prescriptions use the channels from 20 on.
TEST(AttributeSelectorTest, ChannelsFollowTheFieldsMotorsAndItsProductPrescriptions) {
  config::PlanterConfig config;
  config::initialise_planter_config(&config, false);
  // Makes motor 2 a fluid drive; the other sections keep what the initialiser gave them.
  config.mutable_variable_rate()->mutable_planting_drive_section(2)->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  protobuf::FieldConfig field;
  field.set_prescription_name("F/rx");
  // The same name as the prescription asked for, which is what lets channels 20 to 23 follow its
  // products.
  field.set_kdose_prescription_name("F/rx");
  follow(field, 0b1, "RATE", "");     // motor 0, tank 0
  follow(field, 0b100, "N", "");      // motor 2 (a fluid drive), tank 0
  follow(field, 0b1000, "", "RATE");  // motor 3, tank 1: shares the seeding RATE
  // More products than channels: K4 lands on 23, and the last two are left out.
  for (const char* product : {"K1", "K2", "K3", "K4", "K5", "K6"}) field.add_kdose_prescription_attribute(product);
  field.add_insecticide_prescription_attribute("RATE");

  const PrescriptionAttributeTable table = build_attribute_selector(field, config, "F/rx");
  // Two attributes from the motors, RATE and N, plus four products; the RATE of motor 3 reuses the
  // existing entry.
  ASSERT_EQ(table.attribute_count(), 6);
  EXPECT_EQ(table.name_at(table.attribute_for_motor(0)), "RATE");
  EXPECT_EQ(table.product_type_at(table.attribute_for_motor(0)), kProductSeeding);
  // Channel 7 is motor 3, tank 1, and channel 0 is motor 0, tank 0; both point at the same entry.
  EXPECT_EQ(table.attribute_for_motor(7), table.attribute_for_motor(0));
  EXPECT_EQ(table.name_at(table.attribute_for_motor(4)), "N");
  EXPECT_EQ(table.product_type_at(table.attribute_for_motor(4)), kProductFluid);
  // Channel 1 is the second tank of motor 0, whose name was empty.
  EXPECT_EQ(table.attribute_for_motor(1), -1);
  EXPECT_EQ(table.name_at(table.attribute_for_motor(20)), "K1");
  EXPECT_EQ(table.name_at(table.attribute_for_motor(23)), "K4");
  EXPECT_EQ(table.product_type_at(table.attribute_for_motor(23)), kProductFluid);
  // The insecticide prescription is another file: its channels follow nothing.
  EXPECT_EQ(table.attribute_for_motor(24), -1);

  // With the names exchanged, channel 24 gains its attribute and channel 20 loses its own,
  // although the attribute lists are unchanged.
  field.set_insecticide_prescription_name("F/rx");
  field.set_kdose_prescription_name("F/other");
  const PrescriptionAttributeTable insecticide = build_attribute_selector(field, config, "F/rx");
  EXPECT_EQ(insecticide.attribute_for_motor(20), -1);
  EXPECT_EQ(insecticide.name_at(insecticide.attribute_for_motor(24)), "RATE");
  EXPECT_EQ(insecticide.product_type_at(insecticide.attribute_for_motor(24)), kProductInsecticide);
  // The equal name "RATE" is not enough to share an entry, as seeding and insecticide are
  // different kinds.
  EXPECT_NE(insecticide.attribute_for_motor(24), insecticide.attribute_for_motor(0)) << "another kind";
}

// Checks the fallback first: without a drive section the attribute on channel 27 is fluid.
TEST(AttributeSelectorTest, TheSidedressAttributeIsOfTheLiquidDrivesKind) {
  config::PlanterConfig config;
  const PrescriptionAttributeTable fluid = sidedress_attribute_selector("NH3", config);
  EXPECT_EQ(fluid.attribute_count(), 1);
  EXPECT_EQ(fluid.attribute_for_motor(27), 0);
  EXPECT_EQ(fluid.product_type_at(0), kProductFluid);
  // Becomes section 0, which the selector then reads for the kind instead of using the fallback.
  config.mutable_variable_rate()->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_GRANULAR);
  EXPECT_EQ(sidedress_attribute_selector("NH3", config).product_type_at(0), kProductGranular);
}

}  // namespace
}  // namespace veltrin::mapping
