// The kDose and insecticide prescription setters: the rule that binds them
// to the seeding prescription, their messages, what they store and the rate
// modes they hand on for the selected field.
#include "config/cff/field_setters/cff_product_prescription_setters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/cff/cff_prescription_fixture.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

// Puts both product setters through one shared runner. A row gives the names before the call, the
// arguments and the expected outcome; a ProductRxKind supplies the setter and the functions that
// read back what it stored. For each row run() lets give() write the starting names and empty the
// recorder, makes the call, then compares the result, message, modes, stored values and number of
// saves. A refused call must leave the field byte for byte as it was and save nothing.
const char kProductRxKdoseRefusal[] =
    "Error:  The system currently only supports kDose HD variable rate control if the kDose HD prescription is the "
    "same as the seeding prescription.";
const char kProductRxInsecticideRefusal[] =
    "Error:  The system currently only supports kRotor Insecticide variable rate control if the kRotor Insecticide "
    "prescription is the same as the seeding prescription.";
// Used as a name and as an attribute; both setters refuse it in either place, each with its own
// message.
const std::string kProductRxLongText(64, 'p');

// A field's three prescription names before a setter runs.
struct ProductRxNames {
  const char* seeding;
  const char* kdose;
  const char* insecticide;
};

// One call of a product prescription setter and what it should give: the
// kDose and insecticide modes handed on (-1: none) and whether the
// insecticide prescription was dropped.
struct ProductRxCase {
  const char* what;
  const char* uuid;
  ProductRxNames before;
  std::string name;
  std::vector<std::string> attributes;
  // 1 for a stored call, 0 for a refused one. It also decides which field run() prepares and which
  // checks it makes.
  int32_t result;
  std::string message;
  std::pair<int32_t, int32_t> modes;
  bool insecticide_removed;
};

// A setter of one kind and the name and attributes it stores.
struct ProductRxKind {
  // The last argument receives whether the insecticide prescription was dropped. Both kinds take
  // it, so that run() can treat them alike.
  std::function<int32_t(const ProductRxCase&, std::string*, bool*)> set;
  std::function<std::string(const pb::FieldConfig&)> stored_name;
  std::function<std::vector<std::string>(const pb::FieldConfig&)> stored_attributes;
  // Checks the other product prescription after a stored case.
  std::function<void(const ProductRxCase&, const pb::FieldConfig&)> check_other;
};

class CffProductPrescriptionSettersTest : public CffPrescriptionFixture {
 protected:
  // Writes past the setters, so a row can start from names that the rules would refuse. Each
  // product gets the attribute "old", which a stored call has to replace even when the name stays.
  // The recorder is emptied last, leaving only what the tested call does.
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
    // A call hands on its modes in a single change at most, and a product setter never gives a
    // seeding mode in it.
    EXPECT_EQ(rx_links.mode_changes.size(), 1u);
    EXPECT_EQ(rx_links.mode_changes[0].seeding_mode, kRateModeUnchanged);
    return {rx_links.mode_changes[0].kdose_mode, rx_links.mode_changes[0].insecticide_mode};
  }

  void run(const ProductRxKind& kind, const std::vector<ProductRxCase>& cases) {
    for (const ProductRxCase& c : cases) {
      SCOPED_TRACE(c.what);
      // A refused row may name "ZZZZ", which has no field, so refusals are checked on the selected
      // field instead.
      const char* target = c.result == 1 ? c.uuid : "AAAA";
      give(target, c.before);
      // Kept as bytes, because a reference into the store would show the state after the call.
      const std::string before = field(target).SerializeAsString();
      std::string error;
      // Starts as the opposite, so the setter has to write the output. The refused kDose rows
      // expect false, which means that it is written on a refusal as well.
      bool insecticide_removed = !c.insecticide_removed;
      EXPECT_EQ(kind.set(c, &error, &insecticide_removed), c.result);
      EXPECT_EQ(error, c.message);
      EXPECT_EQ(insecticide_removed, c.insecticide_removed);
      EXPECT_EQ(handed_on(), c.modes);
      if (c.result == 1) {
        const pb::FieldConfig& after = field(target);
        EXPECT_EQ(kind.stored_name(after), c.name);
        EXPECT_EQ(kind.stored_attributes(after), c.attributes);
        EXPECT_EQ(after.prescription_name(), c.before.seeding);
        kind.check_other(c, after);
        EXPECT_GT(after.last_modified_time(), 5);
        // One save for a stored call, also when the name stayed the same or the field is not
        // selected.
        EXPECT_EQ(rx_saves(), 1);
      } else {
        EXPECT_EQ(field(target).SerializeAsString(), before);
        EXPECT_EQ(rx_saves(), 0);
      }
    }
  }
};

std::vector<std::string> product_rx_list(const google::protobuf::RepeatedPtrField<std::string>& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

TEST_F(CffProductPrescriptionSettersTest, KdosePrescription) {
  const ProductRxKind kdose{[](const ProductRxCase& c, std::string* error, bool* removed) {
                              return set_field_kdose_prescription(c.uuid, c.name, c.attributes, error, removed);
                            },
                            [](const pb::FieldConfig& f) { return f.kdose_prescription_name(); },
                            [](const pb::FieldConfig& f) { return product_rx_list(f.kdose_prescription_attribute()); },
                            [](const ProductRxCase& c, const pb::FieldConfig& after) {
                              // A new kDose name can cost the field its insecticide prescription.
                              // It is either dropped or still exactly the one from before.
                              EXPECT_EQ(after.insecticide_prescription_name(),
                                        c.insecticide_removed ? "" : c.before.insecticide);
                            }};
  // The modes follow the change between none and some: assigning to an empty name gives 2,
  // removing gives 3. Going from "Rx1" to "Rx2" hands on no kDose mode, but insecticide "Rx1" no
  // longer matches and is dropped with 3. On BBBB the drop happens too, without a hand-over. One
  // bad attribute refuses the whole list, so the valid "N" before it is not stored.
  run(kdose,
      {
          {"assigned as the seeding one", "AAAA", {"Rx1", "", ""}, "Rx1", {"N", "P"}, 1, "", {2, -1}, false},
          {"other than the seeding one",
           "AAAA",
           {"Rx1", "", ""},
           "Rx2",
           {},
           0,
           kProductRxKdoseRefusal,
           {-1, -1},
           false},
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
      });
}

TEST_F(CffProductPrescriptionSettersTest, InsecticidePrescription) {
  const ProductRxKind insecticide{
      [](const ProductRxCase& c, std::string* error, bool* removed) {
        *removed = false;  // this setter drops nothing
        // This setter has no output for a removal, since no other prescription depends on the
        // insecticide one.
        return set_field_insecticide_prescription(c.uuid, c.name, c.attributes, error);
      },
      [](const pb::FieldConfig& f) { return f.insecticide_prescription_name(); },
      [](const pb::FieldConfig& f) { return product_rx_list(f.insecticide_prescription_attribute()); },
      [](const ProductRxCase& c, const pb::FieldConfig& after) {
        // The dependence runs one way: insecticide must fit kDose, so a change of insecticide
        // leaves the kDose name alone.
        EXPECT_EQ(after.kdose_prescription_name(), c.before.kdose);
      }};
  // With no seeding prescription, kDose "Rx1" alone is enough to refuse "Rx2". Removing is allowed
  // even while seeding and kDose hold "Rx1". Removing where there was no name hands on no mode,
  // yet it is still stored: the "old" attribute goes, the field is stamped and one save follows.
  run(insecticide,
      {
          {"assigned as the seeding one", "AAAA", {"Rx1", "", ""}, "Rx1", {"I"}, 1, "", {-1, 2}, false},
          {"assigned as seeding and kDose", "AAAA", {"Rx1", "Rx1", ""}, "Rx1", {}, 1, "", {-1, 2}, false},
          {"other than the seeding one",
           "AAAA",
           {"Rx1", "", ""},
           "Rx2",
           {},
           0,
           kProductRxInsecticideRefusal,
           {-1, -1},
           false},
          {"other than the kDose one",
           "AAAA",
           {"", "Rx1", ""},
           "Rx2",
           {},
           0,
           kProductRxInsecticideRefusal,
           {-1, -1},
           false},
          {"neither set", "AAAA", {"", "", ""}, "Rx3", {"I", "J"}, 1, "", {-1, 2}, false},
          {"removed", "AAAA", {"Rx1", "Rx1", "Rx1"}, "", {}, 1, "", {-1, 3}, false},
          {"removed where none was", "AAAA", {"Rx1", "", ""}, "", {}, 1, "", {-1, -1}, false},
          {"the same again", "AAAA", {"", "", "Rx1"}, "Rx1", {}, 1, "", {-1, -1}, false},
          {"not the selected field", "BBBB", {"", "", ""}, "Rx1", {}, 1, "", {-1, -1}, false},
          {"name of 64",
           "AAAA",
           {"", "", ""},
           kProductRxLongText,
           {},
           0,
           "Error setting the kRotor Insecticide prescription, check that the prescription name is less than 63 "
           "characters.",
           {-1, -1},
           false},
          {"attribute of 64",
           "AAAA",
           {"", "", ""},
           "Rx1",
           {kProductRxLongText},
           0,
           "Error setting the kRotor Insecticide prescription, check that the prescription attribute is less than 63 "
           "characters.",
           {-1, -1},
           false},
          {"unknown field", "ZZZZ", {"", "", ""}, "Rx1", {}, 0, "Error locating the specified field.", {-1, -1}, false},
      });
}

}  // namespace
