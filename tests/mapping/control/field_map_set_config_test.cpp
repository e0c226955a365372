/*
 * Checks which edits of a field's configuration call for its prescription or its boundary map to
 * be loaded again. Each case copies a fully filled base message, makes one edit and compares the
 * two, once the table has said whether seeding or sidedress mode applies. The answer is a pair of
 * separate flags, so a case also proves that the other map is left alone.
 */
#include "mapping/control/field_map_set_config.h"

#include <gtest/gtest.h>

#include <functional>

#include "ClientFarmFieldConfig.pb.h"

namespace {

using FieldMessage = veltrin::protobuf::FieldConfig;

// One row of the table: the mode, an edit applied to a copy of the base message, and the two flags
// expected from comparing base and copy.
struct FieldMapSetConfigCase {
  const char* name;
  bool sidedress;
  std::function<void(FieldMessage&)> change;
  bool prescription;
  bool boundary;
};

// Fills the seeding and the sidedress settings alike, so that an edit to the mode not in use is a
// real difference that must be ignored, and not one between empty values.
FieldMessage field_map_set_config_base() {
  FieldMessage field;
  field.set_uuid("6f1c2a4e-0000-4000-8000-000000000001");
  field.set_prescription_name("rx");
  // One attribute with one tank is the least that lets the rows edit inside the nested lists;
  // mutable_prescription_attribute(0) and mutable_tank(0) need these elements to exist.
  auto* tank = field.add_prescription_attribute()->add_tank();
  tank->set_motor_mask(3);
  tank->set_attribute("RATE");
  field.set_boundary_name("b");
  field.set_boundary_attribute("in");
  field.set_sidedress_prescription_name("srx");
  field.set_sidedress_prescription_attribute("N");
  field.set_sidedress_boundary_name("sb");
  field.set_sidedress_boundary_attribute("sin");
  field.set_kdose_prescription_name("k");
  field.add_kdose_prescription_attribute("K1");
  field.set_insecticide_prescription_name("i");
  field.add_insecticide_prescription_attribute("I1");
  return field;
}

// Seeding mode looks at the plain prescription and boundary, sidedress mode at the sidedress ones:
// a new boundary name "b2" sets the boundary flag in the first mode and nothing in the second.
// Insecticide edits count as prescription changes in both. Lists are compared by length and by
// element, so adding an empty tank is a change, and so is a motor mask going from 3 to 1.
TEST(FieldMapSetConfig, ChangesFollowTheModeAndOnlyTheSameField) {
  const FieldMapSetConfigCase cases[] = {
      {"nothing", false, [](FieldMessage&) {}, false, false},
      {"other field", false,
       [](FieldMessage& f) {
         // With another uuid the message is about a different field, so neither flag is set
         // although both names differ too.
         f.set_uuid("6f1c2a4e-0000-4000-8000-000000000002");
         f.set_prescription_name("other");
         f.set_boundary_name("other");
       },
       false, false},
      {"rx name", false, [](FieldMessage& f) { f.set_prescription_name("rx2"); }, true, false},
      {"attribute count", false, [](FieldMessage& f) { f.add_prescription_attribute(); }, true, false},
      {"tank count", false, [](FieldMessage& f) { f.mutable_prescription_attribute(0)->add_tank(); }, true, false},
      {"motor mask", false,
       [](FieldMessage& f) { f.mutable_prescription_attribute(0)->mutable_tank(0)->set_motor_mask(1); }, true, false},
      {"tank attribute", false,
       [](FieldMessage& f) { f.mutable_prescription_attribute(0)->mutable_tank(0)->set_attribute("X"); }, true, false},
      {"boundary name", false, [](FieldMessage& f) { f.set_boundary_name("b2"); }, false, true},
      {"boundary attribute", false, [](FieldMessage& f) { f.set_boundary_attribute("out"); }, false, true},
      {"sidedress rx ignored", false, [](FieldMessage& f) { f.set_sidedress_prescription_name("x"); }, false, false},
      {"kdose name", false, [](FieldMessage& f) { f.set_kdose_prescription_name("k2"); }, true, false},
      {"kdose list", false, [](FieldMessage& f) { f.add_kdose_prescription_attribute("K2"); }, true, false},
      {"insecticide element", false, [](FieldMessage& f) { f.set_insecticide_prescription_attribute(0, "I2"); }, true,
       false},
      {"sd nothing", true, [](FieldMessage&) {}, false, false},
      {"sd seeding rx ignored", true, [](FieldMessage& f) { f.set_prescription_name("rx2"); }, false, false},
      {"sd seeding boundary ignored", true, [](FieldMessage& f) { f.set_boundary_name("b2"); }, false, false},
      {"sd rx name", true, [](FieldMessage& f) { f.set_sidedress_prescription_name("x"); }, true, false},
      {"sd rx attribute", true, [](FieldMessage& f) { f.set_sidedress_prescription_attribute("P"); }, true, false},
      {"sd boundary name", true, [](FieldMessage& f) { f.set_sidedress_boundary_name("x"); }, false, true},
      {"sd boundary attribute", true, [](FieldMessage& f) { f.set_sidedress_boundary_attribute("x"); }, false, true},
      {"sd insecticide name", true, [](FieldMessage& f) { f.set_insecticide_prescription_name("i2"); }, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, so an edit from one row cannot reach the next.
    const FieldMessage held = field_map_set_config_base();
    FieldMessage incoming = held;
    c.change(incoming);
    // The held message goes first and the incoming one second; the edit was made to the incoming
    // copy alone.
    const auto changes = veltrin::mapping::field_map_changes(held, incoming, c.sidedress);
    EXPECT_EQ(changes.prescription, c.prescription);
    EXPECT_EQ(changes.boundary, c.boundary);
  }
}

}  // namespace
