// Prescription attributes by motor and tank.
#include "config/cff/prescriptions/cff_attributes.h"

#include <gtest/gtest.h>

#include "ClientFarmFieldConfig.pb.h"

namespace {

using namespace FieldConfig;
using FieldMessage = veltrin::protobuf::FieldConfig;

bool assign(FieldMessage* f, unsigned motor, unsigned tank, const std::string& text, bool* no_slot = nullptr) {
  return set_prescription_attribute(f, motor, tank, &text, no_slot);
}

TEST(CffAttributes, MotorsShareAnEntryPerAttribute) {
  FieldMessage f;
  ASSERT_TRUE(assign(&f, 0, 0, "A"));
  ASSERT_TRUE(assign(&f, 1, 0, " \"A\" "));  // cleaned to A
  ASSERT_EQ(f.prescription_attribute_size(), 1);
  EXPECT_EQ(f.prescription_attribute(0).tank(0).motor_mask(), 3u);
  EXPECT_EQ(f.prescription_attribute(0).tank(0).attribute(), "A");
  EXPECT_EQ(prescription_attribute_for_tank(f, 1, 0), "A");
  EXPECT_EQ(prescription_attribute_for_tank(f, 27, 0), "");
  EXPECT_EQ(tank_attribute(f, 0), "A");
  EXPECT_EQ(tank_attribute(f, 1), "");
}

TEST(CffAttributes, FifthAttributeHasNoSlotAndLeavesMotorWithout) {
  FieldMessage f;
  const char* names[] = {"A", "B", "C", "D"};
  for (unsigned m = 0; m < 4; ++m) ASSERT_TRUE(assign(&f, m, 0, names[m]));
  ASSERT_TRUE(assign(&f, 2, 0, "C"));
  bool no_slot = false;
  EXPECT_FALSE(assign(&f, 2, 0, "E", &no_slot));
  EXPECT_TRUE(no_slot);
  EXPECT_EQ(prescription_attribute_for_tank(f, 2, 0), "");
  EXPECT_TRUE(assign(&f, 2, 0, "D", &no_slot));
  EXPECT_FALSE(no_slot);
}

TEST(CffAttributes, EmptyingAndMovingCompactTheList) {
  FieldMessage f;
  ASSERT_TRUE(assign(&f, 3, 0, "B"));
  ASSERT_TRUE(assign(&f, 1, 0, "A"));
  ASSERT_TRUE(assign(&f, 3, 0, "A"));
  EXPECT_EQ(f.prescription_attribute(0).tank(0).attribute(), "A");
  EXPECT_EQ(f.prescription_attribute(0).tank(0).motor_mask(), (1u << 1) | (1u << 3));
  EXPECT_TRUE(attribute_is_empty(f.prescription_attribute(1)));

  FieldMessage g;
  ASSERT_TRUE(assign(&g, 0, 0, "A"));
  ASSERT_TRUE(assign(&g, 1, 0, "B"));
  ASSERT_TRUE(assign(&g, 0, 0, ""));
  EXPECT_EQ(g.prescription_attribute(0).tank(0).attribute(), "B");
  EXPECT_TRUE(attribute_is_empty(g.prescription_attribute(1)));
}

TEST(CffAttributes, TanksAreIndependentAndBoundsRefused) {
  FieldMessage f;
  ASSERT_TRUE(assign(&f, 4, 0, "A"));
  ASSERT_TRUE(assign(&f, 4, 1, "Z"));
  EXPECT_EQ(prescription_attribute_for_tank(f, 4, 0), "A");
  EXPECT_EQ(prescription_attribute_for_tank(f, 4, 1), "Z");
  const std::string before = f.SerializeAsString();
  EXPECT_FALSE(assign(&f, 10, 0, "A"));
  EXPECT_FALSE(assign(&f, 0, 2, "A"));
  EXPECT_EQ(f.SerializeAsString(), before);
  EXPECT_TRUE(set_prescription_attribute(&f, 4, 0, nullptr, nullptr));
  EXPECT_EQ(prescription_attribute_for_tank(f, 4, 0), "");
  EXPECT_EQ(prescription_attribute_for_tank(f, 4, 1), "Z");
}

TEST(CffAttributes, SingleAttributeOfOlderFiles) {
  FieldMessage f;
  ASSERT_TRUE(set_single_attribute(&f, "Rate"));
  ASSERT_EQ(f.prescription_attribute_size(), 1);
  EXPECT_EQ(f.prescription_attribute(0).tank(0).motor_mask(), 1023u);
  ASSERT_TRUE(set_single_attribute(&f, ""));
  ASSERT_EQ(f.prescription_attribute_size(), 1);
  EXPECT_TRUE(attribute_is_empty(f.prescription_attribute(0)));
}

}  // namespace
