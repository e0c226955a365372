// The kDose and insecticide prescription rules, "S/" names, the attribute
// log and the prescription event text.
#include "config/cff/prescriptions/cff_prescriptions.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/prescriptions/prescription_event_text.h"
#include "support/debug_log_lines.h"

namespace {

using namespace FieldConfig;

// Tests the prescription rules directly on messages and a local store, with no setter or link
// between. The field built here carries one kDose and one insecticide attribute even when the
// names are empty, so a cleared list can be told from one that was kept. The rule test uses it
// alone, while the drop test copies it into a store, because a drop also records the uuid and
// marks the views.
pb::FieldConfig prescriptions_field(const char* seeding, const char* kdose, const char* insecticide) {
  pb::FieldConfig field;
  field.set_uuid("AAAA");
  field.set_prescription_name(seeding);
  field.set_kdose_prescription_name(kdose);
  field.add_kdose_prescription_attribute("K");
  field.set_insecticide_prescription_name(insecticide);
  field.add_insecticide_prescription_attribute("I");
  return field;
}

}  // namespace

class CffPrescriptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { init_store(store_); }
  CffStore store_;
};

TEST(CffPrescriptionNamesTest, ServiceNamesBeginWithSSlash) {
  // Only the beginning counts, so "M/S/rx" is not a service name although it contains "S/".
  const struct {
    const char* name;
    bool service;
  } cases[] = {{"S/rx", true}, {"S/", true}, {"S", false}, {"", false}, {"s/rx", false}, {"M/S/rx", false}};
  for (const auto& c : cases) EXPECT_EQ(has_s_prescription(c.name), c.service) << c.name;
}

TEST(CffPrescriptionNamesTest, KdoseAndInsecticideFollowTheSeedingPrescription) {
  // kDose is bound by the seeding name, insecticide by both seeding and kDose, and an empty name
  // binds nothing. With kDose "Rx1" and no seeding, "Rx2" is therefore allowed for kDose but not
  // for insecticide. An empty proposal, which removes a prescription, is allowed.
  const struct {
    const char* seeding;
    const char* kdose;
    const char* proposed;
    bool kdose_allowed;
    bool insecticide_allowed;
  } cases[] = {
      {"", "", "Rx1", true, true},     {"Rx1", "", "Rx1", true, true}, {"Rx1", "", "Rx2", false, false},
      {"", "Rx1", "Rx2", true, false}, {"Rx1", "Rx1", "", true, true}, {"Rx1", "Rx2", "Rx1", true, false},
      {"", "Rx2", "Rx2", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.seeding) + "|" + c.kdose + "|" + c.proposed);
    const pb::FieldConfig field = prescriptions_field(c.seeding, c.kdose, "");
    EXPECT_EQ(kdose_prescription_is_allowed(field, c.proposed), c.kdose_allowed);
    EXPECT_EQ(insecticide_prescription_is_allowed(field, c.proposed), c.insecticide_allowed);
  }
}

TEST_F(CffPrescriptionsTest, MismatchedPrescriptionsAreDroppedAndRecorded) {
  const struct {
    const char* seeding;
    const char* kdose;
    const char* insecticide;
    bool kdose_kept;
    bool insecticide_kept;
  } cases[] = {
      {"Rx2", "Rx1", "Rx1", false, false}, {"Rx1", "Rx1", "Rx1", true, true}, {"", "Rx1", "Rx2", true, false},
      {"Rx1", "", "", true, true},         {"", "", "Rx3", true, true},       {"Rx2", "", "Rx1", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.seeding) + "|" + c.kdose + "|" + c.insecticide);
    // A new store for each row, otherwise a uuid recorded by an earlier drop would still be in
    // changed_uuids.
    init_store(store_);
    // The assignment below replaces the whole message, so the modification time becomes 0, which
    // is what rows without a drop expect at the end.
    pb::FieldConfig* field = cff_test::put(store_, "C", "F", "North", "AAAA");
    *field = prescriptions_field(c.seeding, c.kdose, c.insecticide);
    store_.farm_view_dirty = 0;
    store_.nearby_view_dirty = 0;
    int32_t kdose_mode = kRateModeUnchanged;
    int32_t insecticide_mode = kRateModeUnchanged;
    // kDose goes first because the insecticide rule reads the kDose name that is left. The result
    // is true when the prescription was kept.
    EXPECT_EQ(drop_mismatched_kdose_prescription(store_, field, 1234, &kdose_mode), c.kdose_kept);
    EXPECT_EQ(drop_mismatched_insecticide_prescription(store_, field, 1234, &insecticide_mode), c.insecticide_kept);
    // The mode is written only on a drop; a kept prescription leaves the caller's value as it was.
    EXPECT_EQ(kdose_mode, c.kdose_kept ? kRateModeUnchanged : kRateModeManual);
    EXPECT_EQ(insecticide_mode, c.insecticide_kept ? kRateModeUnchanged : kRateModeManual);
    EXPECT_EQ(field->kdose_prescription_name().empty(), !c.kdose_kept || std::string(c.kdose).empty());
    EXPECT_EQ(field->kdose_prescription_attribute_size(), c.kdose_kept ? 1 : 0);
    EXPECT_EQ(field->insecticide_prescription_attribute_size(), c.insecticide_kept ? 1 : 0);
    const bool dropped = !c.kdose_kept || !c.insecticide_kept;
    EXPECT_EQ(field->last_modified_time(), dropped ? 1234 : 0);
    EXPECT_EQ(store_.changed_uuids.count("AAAA"), dropped ? 1u : 0u);
    EXPECT_EQ(store_.farm_view_dirty, dropped ? 1 : 0);
    EXPECT_EQ(store_.nearby_view_dirty, dropped ? 1 : 0);
  }
}

TEST(CffPrescriptionLogTest, AttributesAreLoggedPerTankWithTheirMotorMask) {
  pb::FieldConfig field;
  auto* first = field.add_prescription_attribute();
  auto* tank0 = first->add_tank();
  // 0x201 sets bits 9 and 0, printed as a 1 at each end because motor 9 comes first.
  tank0->set_motor_mask(0x201);
  tank0->set_attribute("Pop");
  // A tank without a mask or without a text is still logged, with zeros or with nothing after
  // "attribute=". Entries are counted from 1 but tanks from 0.
  first->add_tank()->set_attribute("Other");
  field.add_prescription_attribute()->add_tank()->set_motor_mask(0x3FF);
  take_log_lines();
  log_prescription_attributes(field);
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{"Prescription Attribute 1: tank=0 mask=1 0 0 0 0 0 0 0 0 1  attribute=Pop",
                                      "Prescription Attribute 1: tank=1 mask=0 0 0 0 0 0 0 0 0 0  attribute=Other",
                                      "Prescription Attribute 2: tank=0 mask=1 1 1 1 1 1 1 1 1 1  attribute="}));
}

TEST(CffPrescriptionEventTextTest, NameAfterItsLastSlashAndNineDigitCoordinates) {
  // "S/" has nothing after its slash, so the whole name is used. Nine significant digits are kept,
  // not nine decimals: 123456789.4 loses its fraction, while -0.000123456789 keeps all its digits.
  const struct {
    const char* name;
    GpsMonitorPosition position;
    const char* text;
  } cases[] = {
      {"S/orders/Rx 1", {41.123456789, -93.5}, "id;Rx 1;uuid;41.1234568;-93.5"},
      {"S/", {0.0, 0.0}, "id;S/;uuid;0;0"},
      {"plain", {-0.000123456789, 123456789.4}, "id;plain;uuid;-0.000123456789;123456789"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(prescription_event_text("id", c.name, "uuid", c.position), c.text);
  }
}
