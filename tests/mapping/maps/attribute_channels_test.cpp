// Which prescription attribute each rate channel follows, from the field's
// settings and the kinds of the product systems.
#include "mapping/maps/attribute_channels.h"

#include <gtest/gtest.h>

#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/planter/planter_config_init.h"

namespace veltrin::mapping {
namespace {

using DriveSection = config::PlanterConfig_VariableRate_DriveSection;

// Adds one attribute entry with two tanks to the field. An empty name stands for a tank that
// follows nothing and gets motor mask 0. add_tank() must come before mutable_tank() with the same
// index, which would otherwise be out of range.
void follow(protobuf::FieldConfig& field, uint32_t motor_mask, const std::string& tank0, const std::string& tank1) {
  auto* attribute = field.add_prescription_attribute();
  attribute->add_tank()->set_motor_mask(tank0.empty() ? 0 : motor_mask);
  attribute->mutable_tank(0)->set_attribute(tank0);
  attribute->add_tank()->set_motor_mask(tank1.empty() ? 0 : motor_mask);
  attribute->mutable_tank(1)->set_attribute(tank1);
}

// Motor channels are numbered 2*motor + tank, so motor 3 with tank 1 is channel 7. Channels from
// 20 on belong to the product prescriptions and are followed only if that prescription has the
// name passed in.
TEST(AttributeChannelsTest, ChannelsFollowTheFieldsMotorsAndItsProductPrescriptions) {
  config::PlanterConfig config;
  config::initialise_planter_config(&config, false);
  // Section 2 decides the kind of motor 2, so the attribute "N" below becomes a fluid one.
  config.mutable_variable_rate()->mutable_planting_drive_section(2)->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  protobuf::FieldConfig field;
  field.set_prescription_name("F/rx");
  field.set_kdose_prescription_name("F/rx");
  follow(field, 0b1, "RATE", "");     // motor 0, tank 0
  follow(field, 0b100, "N", "");      // motor 2 (a fluid drive), tank 0
  follow(field, 0b1000, "", "RATE");  // motor 3, tank 1: shares the seeding RATE
  // Six products for four channels, 20 to 23: K5 and K6 find no channel and are not added to the
  // table.
  for (const char* product : {"K1", "K2", "K3", "K4", "K5", "K6"}) field.add_kdose_prescription_attribute(product);
  // No insecticide prescription name is set yet, so this attribute must be ignored in the first
  // half.
  field.add_insecticide_prescription_attribute("RATE");

  // Starts with an entry of another kind to show that assigning replaces the old content of the
  // table.
  PrescriptionAttributeTable table("stale", kProductGranular);
  assign_from_configuration(table, field, config, "F/rx");
  // RATE, N and K1 to K4. The second RATE shares the first entry, and "stale" is gone.
  ASSERT_EQ(table.attribute_count(), 6);
  EXPECT_EQ(table.name_at(table.attribute_for_motor(0)), "RATE");
  EXPECT_EQ(table.product_type_at(table.attribute_for_motor(0)), kProductSeeding);
  EXPECT_EQ(table.attribute_for_motor(7), table.attribute_for_motor(0));
  // Motor 2, tank 0 is channel 4.
  EXPECT_EQ(table.name_at(table.attribute_for_motor(4)), "N");
  EXPECT_EQ(table.product_type_at(table.attribute_for_motor(4)), kProductFluid);
  // Motor 0, tank 1 was given an empty name, and -1 means that the channel follows no attribute.
  EXPECT_EQ(table.attribute_for_motor(1), -1);
  EXPECT_EQ(table.name_at(table.attribute_for_motor(20)), "K1");
  EXPECT_EQ(table.name_at(table.attribute_for_motor(23)), "K4");
  EXPECT_EQ(table.product_type_at(table.attribute_for_motor(23)), kProductFluid);
  // The insecticide prescription is another file: its channels follow nothing.
  EXPECT_EQ(table.attribute_for_motor(24), -1);

  // The roles are swapped: the insecticide now comes from the prescription asked for and the other
  // products from a different one.
  field.set_insecticide_prescription_name("F/rx");
  field.set_kdose_prescription_name("F/other");
  PrescriptionAttributeTable insecticide;
  assign_from_configuration(insecticide, field, config, "F/rx");
  EXPECT_EQ(insecticide.attribute_for_motor(20), -1);
  EXPECT_EQ(insecticide.name_at(insecticide.attribute_for_motor(24)), "RATE");
  EXPECT_EQ(insecticide.product_type_at(insecticide.attribute_for_motor(24)), kProductInsecticide);
  // Both are named "RATE", but an entry is shared only if the product kind matches as well.
  EXPECT_NE(insecticide.attribute_for_motor(24), insecticide.attribute_for_motor(0)) << "another kind";
}

struct KindCase {
  const char* name;
  // Serves as the bit position in the motor mask and as the index of the product system.
  int32_t type;  // product type bit
  DriveSection::State state;
  // The list is resized to exactly this length, so a type at or past it has no system.
  int32_t systems;  // product systems configured
  int32_t expected_kind;
};

// The attribute takes the kind of the product system at its type's index. Seeding is the fallback
// when the type is past 5 or the list is too short: type 4 with four systems has no index 4.
TEST(AttributeChannelsTest, TheKindIsTheProductSystemsUpToTypeFive) {
  const KindCase cases[] = {
      {"fluid system", 2, DriveSection::VR_DRIVE_STATE_FLUID, 9, kProductFluid},
      {"granular system", 5, DriveSection::VR_DRIVE_STATE_GRANULAR, 9, kProductGranular},
      {"seeding system", 1, DriveSection::VR_DRIVE_STATE_SEEDING, 9, kProductSeeding},
      {"a fluid system past type 5", 6, DriveSection::VR_DRIVE_STATE_FLUID, 9, kProductSeeding},
      {"no system of the type", 4, DriveSection::VR_DRIVE_STATE_FLUID, 4, kProductSeeding},
  };
  for (const KindCase& c : cases) {
    config::PlanterConfig config;
    config::initialise_planter_config(&config, false);
    auto* systems = config.mutable_variable_rate()->mutable_planting_drive_section();
    while (systems->size() < c.systems) systems->Add();
    while (systems->size() > c.systems) systems->RemoveLast();
    // The check keeps Mutable() in range for the case in which the type has no system.
    if (c.type < c.systems) systems->Mutable(c.type)->set_state(c.state);
    protobuf::FieldConfig field;
    // Uses the second tank, so the attribute belongs on the odd channel: type 5 gives channel 11,
    // and channel 10 stays empty.
    follow(field, 1u << c.type, "", "RATE");
    PrescriptionAttributeTable table;
    assign_from_configuration(table, field, config, "F/rx");
    ASSERT_EQ(table.attribute_count(), 1) << c.name;
    EXPECT_EQ(table.attribute_for_motor(2 * c.type + 1), 0) << c.name;
    EXPECT_EQ(table.attribute_for_motor(2 * c.type), -1) << c.name;
    EXPECT_EQ(table.product_type_at(0), c.expected_kind) << c.name;
    // The field names no product prescription, so channels 20 to 27 must all stay without an
    // attribute.
    for (int32_t channel = 20; channel <= 27; ++channel) EXPECT_EQ(table.attribute_for_motor(channel), -1) << c.name;
  }
}

// The sidedress table holds a single attribute, found on channel 27.
TEST(AttributeChannelsTest, TheSidedressAttributeIsOfTheLiquidDrivesKind) {
  config::PlanterConfig config;
  // The config has no drive sections at all here, and the kind falls back to fluid.
  const PrescriptionAttributeTable fluid = sidedress_attribute_selector("NH3", config);
  EXPECT_EQ(fluid.attribute_count(), 1);
  EXPECT_EQ(fluid.attribute_for_motor(27), 0);
  EXPECT_EQ(fluid.product_type_at(0), kProductFluid);
  // The first section added gets index 0, and its state now decides the kind.
  config.mutable_variable_rate()->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_GRANULAR);
  EXPECT_EQ(sidedress_attribute_selector("NH3", config).product_type_at(0), kProductGranular);
}

}  // namespace
}  // namespace veltrin::mapping
