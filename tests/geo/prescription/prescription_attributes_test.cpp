// Tests of the prescription attribute table: defaults, one attribute for
// every motor, motors out of range, and the logged assignment.
#include "geo/prescription/prescription_attributes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "logging/logger.h"
#include "support/named_log_capture.h"

namespace veltrin::mapping {
namespace {

// Builds small attribute tables by hand and reads them back through the motor and index lookups,
// the text function and the log. A motor leads to an attribute index, and that index to a name and
// a product type. An index without an attribute, -1 included, gives an empty name and type 0, and
// 0 is also the type whose text is Seeding.
TEST(PrescriptionAttributesTest, ADefaultTableHasNoAttributesAndNoMotorFollowsOne) {
  const PrescriptionAttributeTable table;
  EXPECT_EQ(table.attribute_count(), 0);
  for (int32_t motor = 0; motor <= 27; ++motor) EXPECT_EQ(table.attribute_for_motor(motor), -1);
  for (int32_t index : {-1, 0, 1}) {
    EXPECT_EQ(table.name_at(index), "");
    EXPECT_EQ(table.product_type_at(index), 0);
  }
}

TEST(PrescriptionAttributesTest, OneAttributeIsFollowedByEveryMotor) {
  const PrescriptionAttributeTable table("Potash", kProductGranular);
  EXPECT_EQ(table.attribute_count(), 1);
  EXPECT_EQ(table.attribute_for_motor(0), 0);
  EXPECT_EQ(table.attribute_for_motor(27), 0);
  EXPECT_EQ(table.name_at(0), "Potash");
  EXPECT_EQ(table.product_type_at(0), kProductGranular);
  EXPECT_EQ(table.name_at(1), "");
  // Motors run from 0 to 27. A motor outside that range throws, while an index outside the table
  // only gives an empty name.
  EXPECT_THROW(table.attribute_for_motor(28), std::out_of_range);
  EXPECT_THROW(table.attribute_for_motor(-1), std::out_of_range);
}

TEST(PrescriptionAttributesTest, LogsOneLinePerMotorWithTheTypeText) {
  PrescriptionAttributeTable table("Potash", kProductGranular);
  table.attributes.push_back({"Starter", kProductFluid});
  // The constructor pointed all motors at attribute 0, so these two lines make the only
  // exceptions: one valid second attribute and one motor without any.
  table.motor_attribute[3] = 1;
  table.motor_attribute[4] = -1;
  NamedLogCapture capture("orv.test.prescription_attributes", 1);
  table.log_attributes(veltrin::logging::Logger("orv.test.prescription_attributes"));
  const auto records = capture.take_records();
  ASSERT_EQ(records.size(), 28u);
  EXPECT_EQ(records[5].message, "Motor 5 = Potash (Granular)");
  EXPECT_EQ(records[3].message, "Motor 3 = Starter (Fluid)");
  // Index -1 gives an empty name, hence the two spaces, and type 0, hence Seeding.
  EXPECT_EQ(records[4].message, "Motor 4 =  (Seeding)");
  EXPECT_EQ(records[5].source, "../src/PrescriptionAttributes");
  EXPECT_EQ(records[5].line, 63);
}

TEST(PrescriptionAttributesTest, TypeTexts) {
  EXPECT_STREQ(product_type_text(0), "Seeding");
  EXPECT_STREQ(product_type_text(1), "Fluid");
  EXPECT_STREQ(product_type_text(2), "Granular");
  EXPECT_STREQ(product_type_text(3), "Insecticide");
  EXPECT_STREQ(product_type_text(4), "Unknown");
  EXPECT_STREQ(product_type_text(-1), "Unknown");
}

}  // namespace
}  // namespace veltrin::mapping
