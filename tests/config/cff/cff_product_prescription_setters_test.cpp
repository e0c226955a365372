// The kDose and insecticide prescription setters: the rule that binds them
// to the seeding prescription, their messages, what they store and the rate
// modes they hand on for the selected field.
#include "config/cff/cff_product_prescription_setters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/cff/cff_prescription_fixture.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

const char kProductRxKdoseRefusal[] =
    "Error:  The system currently only supports kDose HD variable rate control if the kDose HD prescription is the "
    "same as the seeding prescription.";
const char kProductRxInsecticideRefusal[] =
    "Error:  The system currently only supports kRotor Insecticide variable rate control if the kRotor Insecticide "
    "prescription is the same as the seeding prescription.";
const std::string kProductRxLongText(64, 'p');

// A field's three prescription names before a setter runs.
struct ProductRxNames {
  const char* seeding;
  const char* kdose;
  const char* insecticide;
};

class CffProductPrescriptionSettersTest : public CffPrescriptionFixture {
 protected:
  void give(const char* uuid, const ProductRxNames& names) {
    pb::FieldConfig* target = mutable_field(uuid);
    target->set_prescription_name(names.seeding);
    target->set_kdose_prescription_name(names.kdose);
    target->clear_kdose_prescription_attribute();
    target->add_kdose_prescription_attribute("old");
    target->set_insecticide_prescription_name(names.insecticide);
    target->clear_insecticide_prescription_attribute();
    target->add_insecticide_prescription_attribute("old");
    target->set_last_modified_time(5);
    take_calls();
    rx_links.mode_changes.clear();
  }

  // The kDose and insecticide modes handed on, or {-1, -1} when none were.
  std::pair<int32_t, int32_t> handed_on() const {
    if (rx_links.mode_changes.empty()) return {kRateModeUnchanged, kRateModeUnchanged};
    EXPECT_EQ(rx_links.mode_changes.size(), 1u);
    EXPECT_EQ(rx_links.mode_changes[0].seeding_mode, kRateModeUnchanged);
    return {rx_links.mode_changes[0].kdose_mode, rx_links.mode_changes[0].insecticide_mode};
  }
};

TEST_F(CffProductPrescriptionSettersTest, KdosePrescription) {
  const struct {
    const char* what;
    const char* uuid;
    ProductRxNames before;
    std::string name;
    std::vector<std::string> attributes;
    int32_t result;
    std::string message;
    std::pair<int32_t, int32_t> modes;
    bool insecticide_removed;
  } cases[] = {
      {"assigned as the seeding one", "AAAA", {"Rx1", "", ""}, "Rx1", {"N", "P"}, 1, "", {2, -1}, false},
      {"other than the seeding one", "AAAA", {"Rx1", "", ""}, "Rx2", {}, 0, kProductRxKdoseRefusal, {-1, -1}, false},
      {"no seeding prescription", "AAAA", {"", "", ""}, "Rx2", {"N"}, 1, "", {2, -1}, false},
      {"removed", "AAAA", {"Rx1", "Rx1", ""}, "", {}, 1, "", {3, -1}, false},
      {"the same again", "AAAA", {"Rx1", "Rx1", ""}, "Rx1", {"N"}, 1, "", {-1, -1}, false},
      {"insecticide no longer matches", "AAAA", {"", "Rx1", "Rx1"}, "Rx2", {}, 1, "", {-1, 3}, true},
      {"insecticide still matches", "AAAA", {"", "", "Rx2"}, "Rx2", {}, 1, "", {2, -1}, false},
      {"not the selected field", "BBBB", {"", "", "Rx1"}, "Rx2", {}, 1, "", {-1, -1}, true},
      {"name of 64",
       "AAAA",
       {"", "", ""},
       kProductRxLongText,
       {},
       0,
       "Error setting the kDose prescription, check that the prescription name is less than 63 characters.",
       {-1, -1},
       false},
      {"second attribute of 64",
       "AAAA",
       {"", "", ""},
       "Rx1",
       {"N", kProductRxLongText, "\"q\""},
       0,
       "Error setting the kDose prescription, check that the prescription attribute is less than 63 characters.",
       {-1, -1},
       false},
      {"unknown field", "ZZZZ", {"", "", ""}, "Rx1", {}, 0, "Error locating the specified field.", {-1, -1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const char* target = c.result == 1 ? c.uuid : "AAAA";
    give(target, c.before);
    const std::string before = field(target).SerializeAsString();
    std::string error;
    bool insecticide_removed = !c.insecticide_removed;
    EXPECT_EQ(set_field_kdose_prescription(c.uuid, c.name, c.attributes, &error, &insecticide_removed), c.result);
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(insecticide_removed, c.insecticide_removed);
    EXPECT_EQ(handed_on(), c.modes);
    if (c.result == 1) {
      const pb::FieldConfig& after = field(target);
      EXPECT_EQ(after.kdose_prescription_name(), c.name);
      EXPECT_EQ(std::vector<std::string>(after.kdose_prescription_attribute().begin(),
                                         after.kdose_prescription_attribute().end()),
                c.attributes);
      EXPECT_EQ(after.insecticide_prescription_name().empty(), c.insecticide_removed || c.before.insecticide[0] == 0);
      EXPECT_GT(after.last_modified_time(), 5);
      EXPECT_EQ(rx_saves(), 1);
    } else {
      EXPECT_EQ(field(target).SerializeAsString(), before);
      EXPECT_EQ(rx_saves(), 0);
    }
  }
}

TEST_F(CffProductPrescriptionSettersTest, InsecticidePrescription) {
  const struct {
    const char* what;
    const char* uuid;
    ProductRxNames before;
    std::string name;
    std::vector<std::string> attributes;
    int32_t result;
    std::string message;
    int32_t mode;
  } cases[] = {
      {"assigned as the seeding one", "AAAA", {"Rx1", "", ""}, "Rx1", {"I"}, 1, "", 2},
      {"assigned as seeding and kDose", "AAAA", {"Rx1", "Rx1", ""}, "Rx1", {}, 1, "", 2},
      {"other than the seeding one", "AAAA", {"Rx1", "", ""}, "Rx2", {}, 0, kProductRxInsecticideRefusal, -1},
      {"other than the kDose one", "AAAA", {"", "Rx1", ""}, "Rx2", {}, 0, kProductRxInsecticideRefusal, -1},
      {"neither set", "AAAA", {"", "", ""}, "Rx3", {"I", "J"}, 1, "", 2},
      {"removed", "AAAA", {"Rx1", "Rx1", "Rx1"}, "", {}, 1, "", 3},
      {"removed where none was", "AAAA", {"Rx1", "", ""}, "", {}, 1, "", -1},
      {"the same again", "AAAA", {"", "", "Rx1"}, "Rx1", {}, 1, "", -1},
      {"not the selected field", "BBBB", {"", "", ""}, "Rx1", {}, 1, "", -1},
      {"name of 64",
       "AAAA",
       {"", "", ""},
       kProductRxLongText,
       {},
       0,
       "Error setting the kRotor Insecticide prescription, check that the prescription name is less than 63 "
       "characters.",
       -1},
      {"attribute of 64",
       "AAAA",
       {"", "", ""},
       "Rx1",
       {kProductRxLongText},
       0,
       "Error setting the kRotor Insecticide prescription, check that the prescription attribute is less than 63 "
       "characters.",
       -1},
      {"unknown field", "ZZZZ", {"", "", ""}, "Rx1", {}, 0, "Error locating the specified field.", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const char* target = c.result == 1 ? c.uuid : "AAAA";
    give(target, c.before);
    const std::string before = field(target).SerializeAsString();
    std::string error;
    EXPECT_EQ(set_field_insecticide_prescription(c.uuid, c.name, c.attributes, &error), c.result);
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(handed_on(), std::make_pair(kRateModeUnchanged, c.mode));
    if (c.result == 1) {
      const pb::FieldConfig& after = field(target);
      EXPECT_EQ(after.insecticide_prescription_name(), c.name);
      EXPECT_EQ(std::vector<std::string>(after.insecticide_prescription_attribute().begin(),
                                         after.insecticide_prescription_attribute().end()),
                c.attributes);
      EXPECT_EQ(after.kdose_prescription_name(), c.before.kdose);
      EXPECT_GT(after.last_modified_time(), 5);
      EXPECT_EQ(rx_saves(), 1);
    } else {
      EXPECT_EQ(field(target).SerializeAsString(), before);
      EXPECT_EQ(rx_saves(), 0);
    }
  }
}

}  // namespace
