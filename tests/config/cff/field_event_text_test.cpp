// The event text of a field: its prescription id, the prescription's file
// name, its uuid and the position with 9 significant digits.
#include "config/cff/prescriptions/field_event_text.h"

#include <gtest/gtest.h>

#include "ClientFarmFieldConfig.pb.h"

namespace {

TEST(FieldEventText, JoinsTheFieldsPrescriptionAndUuidWithThePosition) {
  veltrin::protobuf::FieldConfig field;
  field.set_uuid("3f2a9c1e-0b7d-4e55-9a61-2c8d5e4f7a10");
  field.set_fendrix_rx_id("RX-2041");
  field.set_prescription_name("S/orders/North corn");
  field.set_name("North 40");
  EXPECT_EQ(field_event_text(field, 41.5234567891, -93.61234567891),
            "RX-2041;North corn;3f2a9c1e-0b7d-4e55-9a61-2c8d5e4f7a10;41.5234568;-93.6123457");
}

TEST(FieldEventText, AFieldWithoutPrescriptionGivesEmptyParts) {
  EXPECT_EQ(field_event_text(veltrin::protobuf::FieldConfig(), 0.0, 0.0), ";;;0;0");
}

}  // namespace
