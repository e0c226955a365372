// The seeding and sidedress prescription setters: their checks and
// messages, what they store, the rate modes they hand on for the selected
// field and the event of a replaced service prescription.
#include "config/cff/field_setters/cff_prescription_setters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/cff/prescriptions/cff_attributes.h"
#include "config/cff/cff_prescription_fixture.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

// Calls the seeding and sidedress setters with tables of inputs and compares the stored field, the
// error text and the recorded link calls with each row. The store and the recorder live for a
// whole test, so rows run in order on what earlier rows left, except where a loop first writes its
// own starting values. take_calls() empties the call list as it reads it, while mode_changes and
// events are separate lists that the loops clear themselves. Modification times start at 5, so a
// value above 5 means that a call stamped the field.
const std::string kRxSetterLongText(64, 'x');

// AAAA is the selected field in each test unless the test selects another, and TearDown fails the
// test if a mode change or event was recorded while the store's lock could not be taken.
class CffPrescriptionSettersTest : public CffPrescriptionFixture {};

TEST_F(CffPrescriptionSettersTest, SeedingPrescriptionSwitchesTheSelectedFieldsRateMode) {
  // The order of the rows matters. Each empty name removes the "Rx1" that an earlier row gave the
  // same field; run first, it would match the field's empty prescription and count as no change,
  // so no mode would be handed on.
  const struct {
    const char* uuid;
    const char* name;
    int32_t field_mode;
    int32_t handed_on;  // the seeding mode handed on, or -1 for no hand-over
  } cases[] = {
      {"AAAA", "Rx1", kRateModeAutomatic, kRateModeAutomatic},
      {"AAAA", "", kRateModeManual, kRateModeManual},
      {"BBBB", "Rx1", kRateModeAutomatic, kRateModeUnchanged},
      {"BBBB", "", kRateModeManual, kRateModeUnchanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.uuid) + " '" + c.name + "'");
    rx_links.mode_changes.clear();
    std::string error;
    // The id and both removal outputs are optional and may be null. A null id means that the
    // prescription has none.
    EXPECT_EQ(set_field_prescription(c.uuid, c.name, "", {}, nullptr, &error, nullptr, nullptr), 1);
    EXPECT_EQ(error, "");
    EXPECT_EQ(field(c.uuid).prescription_name(), c.name);
    // The field's own mode is stored for BBBB as well. Only the hand-over depends on the
    // selection, so the two must not be merged into one condition.
    EXPECT_EQ(field(c.uuid).planter().seeding_vr_mode(), c.field_mode);
    EXPECT_GT(field(c.uuid).last_modified_time(), 5);
    if (c.handed_on == kRateModeUnchanged) {
      EXPECT_EQ(take_calls(), std::vector<std::string>({"save"}));
      EXPECT_TRUE(rx_links.mode_changes.empty());
    } else {
      // The modes go out before the save, and exactly once for a seeding change that drops no
      // other prescription.
      EXPECT_EQ(take_calls(), std::vector<std::string>({"modes", "save"}));
      ASSERT_EQ(rx_links.mode_changes.size(), 1u);
      EXPECT_EQ(rx_links.mode_changes[0].seeding_mode, c.handed_on);
      // A seeding change must not carry a mode for another product, so the remaining three stay at
      // -1.
      EXPECT_EQ(rx_links.mode_changes[0].sidedress_mode, kRateModeUnchanged);
      EXPECT_EQ(rx_links.mode_changes[0].kdose_mode, kRateModeUnchanged);
      EXPECT_EQ(rx_links.mode_changes[0].insecticide_mode, kRateModeUnchanged);
    }
  }
}

TEST_F(CffPrescriptionSettersTest, TheSamePrescriptionChangesNothingButStillSaves) {
  const std::string id = "RX-1";
  // The key is the motor and the position in the list is the tank: motor 2 gets "Low" in tank 0
  // and "High" in tank 1.
  const MotorAttributes by_motor{{2, {"Low", "High"}}};
  ASSERT_EQ(set_field_prescription("AAAA", "Rx1", "Pop", by_motor, &id, nullptr, nullptr, nullptr), 1);
  // The first call stamped the field and filled the lists. Without this reset its traces would be
  // taken for effects of the repeated call.
  mutable_field("AAAA")->set_last_modified_time(5);
  take_calls();
  rx_links.mode_changes.clear();

  EXPECT_EQ(set_field_prescription("AAAA", "Rx1", "Pop", by_motor, &id, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(field("AAAA").last_modified_time(), 5);
  EXPECT_EQ(take_calls(), std::vector<std::string>({"save"}));
  EXPECT_TRUE(rx_links.mode_changes.empty());

  // Any one of name, id and attributes differing is a change.
  const std::string other_id = "RX-2";
  // Each row differs in one thing from what the row before it stored: RX-1 becomes RX-2, then no
  // id, then "High" becomes "Mid", then Rx1 becomes Rx2. That is why the last two rows pass a null
  // id, and why moving a row would change what it tests.
  const struct {
    const char* what;
    std::function<int32_t()> set;
  } changes[] = {
      {"id",
       [&] { return set_field_prescription("AAAA", "Rx1", "Pop", by_motor, &other_id, nullptr, nullptr, nullptr); }},
      {"no id",
       [&] { return set_field_prescription("AAAA", "Rx1", "Pop", by_motor, nullptr, nullptr, nullptr, nullptr); }},
      {"attribute",
       [&] {
         return set_field_prescription("AAAA", "Rx1", "Pop", {{2, {"Low", "Mid"}}}, nullptr, nullptr, nullptr, nullptr);
       }},
      {"name",
       [&] {
         return set_field_prescription("AAAA", "Rx2", "Pop", {{2, {"Low", "Mid"}}}, nullptr, nullptr, nullptr, nullptr);
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    // Put back for each row, since the stamp of the previous row would otherwise satisfy the check
    // even if this call changed nothing.
    mutable_field("AAAA")->set_last_modified_time(5);
    EXPECT_EQ(c.set(), 1);
    EXPECT_GT(field("AAAA").last_modified_time(), 5);
    EXPECT_EQ(take_calls(), std::vector<std::string>({"modes", "save"}));
  }
  // The last three calls passed a null id, which removes the stored one rather than keeping it.
  EXPECT_EQ(field("AAAA").fendrix_rx_id(), "");
  EXPECT_EQ(prescription_attribute_for_tank(field("AAAA"), 2, 1), "Mid");
}

TEST_F(CffPrescriptionSettersTest, RefusalsLeaveTheFieldAsItWas) {
  const std::string id = "RX-1";
  ASSERT_EQ(set_field_prescription("AAAA", "Orig", "Pop", {}, &id, nullptr, nullptr, nullptr), 1);
  // A copy, not a reference: field() returns the message inside the store, which would change
  // along with a faulty write and hide it.
  const pb::FieldConfig before = field("AAAA");
  take_calls();
  const std::string long_id(37, '1');
  // The length is given because a string built from the literal alone would end at the NUL and
  // become "Rx", a name that is accepted.
  const std::string name_with_nul("Rx\0x", 4);
  const char* const name_message =
      "Error setting the prescription, check that the prescription name is less than 63 characters.";
  const char* const attribute_message =
      "Error setting the selected prescription attribute, check that the attribute name is less than 63 characters.";
  // Each row breaks one rule and keeps the others valid, so the message shows which check
  // answered. The id that is too long is the one refusal that leaves the error text empty; callers
  // have to look at the result, not at the text.
  const struct {
    const char* what;
    std::function<int32_t(std::string*)> set;
    const char* message;
  } cases[] = {
      {"name of 64",
       [&](std::string* e) {
         return set_field_prescription("AAAA", kRxSetterLongText, "", {}, &id, e, nullptr, nullptr);
       },
       name_message},
      {"quoted name",
       [&](std::string* e) { return set_field_prescription("AAAA", "\"Rx\"", "", {}, &id, e, nullptr, nullptr); },
       name_message},
      {"name with a NUL",
       [&](std::string* e) { return set_field_prescription("AAAA", name_with_nul, "", {}, &id, e, nullptr, nullptr); },
       name_message},
      {"id of 37",
       [&](std::string* e) { return set_field_prescription("AAAA", "Rx1", "", {}, &long_id, e, nullptr, nullptr); },
       ""},
      {"single attribute of 64",
       [&](std::string* e) {
         return set_field_prescription("AAAA", "Rx1", kRxSetterLongText, {}, &id, e, nullptr, nullptr);
       },
       attribute_message},
      {"attribute with a tab",
       [&](std::string* e) {
         // Texts given by motor pass the same character check as the single attribute and give the
         // same message.
         return set_field_prescription("AAAA", "Rx1", "", {{1, {"a\tb"}}}, &id, e, nullptr, nullptr);
       },
       attribute_message},
      {"motor 10",
       [&](std::string* e) {
         // Motors are numbered 0 to 9, so 10 is the first number outside the range.
         return set_field_prescription("AAAA", "Rx1", "", {{10, {"A"}}}, &id, e, nullptr, nullptr);
       },
       "An invalid motor was specified."},
      {"tank 2",
       [&](std::string* e) {
         // The third entry of a motor's list stands for tank 2, but only tanks 0 and 1 exist.
         return set_field_prescription("AAAA", "Rx1", "", {{0, {"A", "B", "C"}}}, &id, e, nullptr, nullptr);
       },
       "An invalid tank was specified."},
      {"fifth attribute",
       [&](std::string* e) {
         // Five different texts for tank 0, one more than fits. The first four are acceptable by
         // themselves, so this row also shows that they are not kept when the fifth fails.
         return set_field_prescription("AAAA", "Rx1", "", {{0, {"A"}}, {1, {"B"}}, {2, {"C"}}, {3, {"D"}}, {4, {"E"}}},
                                       &id, e, nullptr, nullptr);
       },
       "No more attributes may be assigned. Only 4 unique attributes may be assigned at one time."},
      {"unknown field",
       [&](std::string* e) { return set_field_prescription("ZZZZ", "Rx1", "", {}, &id, e, nullptr, nullptr); },
       "Error locating the specified field."},
  };
  // The rows can share one snapshot because no row may change the field. A row that did would make
  // the later ones fail too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(c.set(&error), 0);
    EXPECT_EQ(error, c.message);
    // Comparing the serialized messages covers the whole field, so a half-done write shows up,
    // such as "Rx1" stored over "Orig" before an attribute is refused.
    EXPECT_EQ(field("AAAA").SerializeAsString(), before.SerializeAsString());
  }
  EXPECT_TRUE(take_calls().empty());  // neither saved nor handed on
}

TEST_F(CffPrescriptionSettersTest, AttributesByMotorAndTankFollowTheSingleAttribute) {
  ASSERT_EQ(set_field_prescription("AAAA", "Rx1", "Pop", {{0, {"Low", "High"}}, {3, {"Low"}}, {9, {"", "Mid"}}},
                                   nullptr, nullptr, nullptr, nullptr),
            1);
  const pb::FieldConfig& north = field("AAAA");
  // "Pop" first covers all motors on tank 0, then the entries by motor replace it. Motor 8 has no
  // entry and keeps "Pop", while motor 9's empty entry for tank 0 replaces it with nothing. The
  // single attribute does not reach tank 1, so motors 3 and 8 have none there.
  const struct {
    uint32_t motor;
    uint32_t tank;
    const char* attribute;
  } cases[] = {{0, 0, "Low"}, {3, 0, "Low"}, {1, 0, "Pop"}, {9, 0, ""}, {0, 1, "High"},
               {9, 1, "Mid"}, {3, 1, ""},    {8, 0, "Pop"}, {8, 1, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(prescription_attribute_for_tank(north, c.motor, c.tank), c.attribute) << c.motor << "/" << c.tank;
  }

  // Four distinct attributes per tank fit.
  EXPECT_EQ(set_field_prescription("AAAA", "Rx1", "", {{0, {"A"}}, {1, {"B"}}, {2, {"C"}}, {3, {"D"}}, {4, {"A"}}},
                                   nullptr, nullptr, nullptr, nullptr),
            1);
  // Motor 4 repeats the text of motor 0, so five motors need only four distinct attributes. The
  // limit counts texts, not motors.
  EXPECT_EQ(prescription_attribute_for_tank(field("AAAA"), 4, 0), "A");
}

TEST_F(CffPrescriptionSettersTest, AttributeSettersOnAFieldOfTheCaller) {
  // This field belongs to no store, so the attribute setters must work on the message alone,
  // without a uuid lookup, a save or a selection.
  pb::FieldConfig scratch;
  std::string error;
  EXPECT_TRUE(set_field_single_attribute(&scratch, "Pop", &error));
  // 1023 is 0x3FF, the ten low bits: one for each of the motors 0 to 9.
  EXPECT_EQ(scratch.prescription_attribute(0).tank(0).motor_mask(), 1023u);
  EXPECT_TRUE(set_field_prescription_attribute(&scratch, 9, 1, "Deep", &error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(prescription_attribute_for_tank(scratch, 9, 1), "Deep");
  EXPECT_FALSE(set_field_prescription_attribute(&scratch, 10, 0, "A", &error));
  EXPECT_EQ(error, "An invalid motor was specified.");
  // The same string is used for each refusal, so the message must replace the previous one and not
  // be added to it.
  EXPECT_FALSE(set_field_prescription_attribute(&scratch, 0, 2, "A", &error));
  EXPECT_EQ(error, "An invalid tank was specified.");
  // A null error pointer is allowed on a refusal too. The check after it shows that the quoted
  // text did not replace "Pop".
  EXPECT_FALSE(set_field_single_attribute(&scratch, "\"Pop\"", nullptr));
  EXPECT_EQ(prescription_attribute_for_tank(scratch, 0, 0), "Pop");
}

TEST_F(CffPrescriptionSettersTest, RefreshingPutsTheSelectedFieldsPrescriptionOnAgainUnchanged) {
  const std::string id = "RX-1";
  const MotorAttributes by_motor{{2, {"Low", "High"}}};
  ASSERT_EQ(set_field_prescription("AAAA", "Rx1", "Pop", by_motor, &id, nullptr, nullptr, nullptr), 1);
  pb::FieldConfig* selected = mutable_field("AAAA");
  // Written straight into the store, because the kDose setter refuses a name that differs from the
  // seeding prescription "Rx1".
  selected->set_kdose_prescription_name("Rx9");
  selected->add_kdose_prescription_attribute("K");
  selected->set_last_modified_time(5);
  const pb::FieldConfig before = field("AAAA");
  take_calls();
  rx_links.mode_changes.clear();

  // A refresh has to take effect although name, id and attributes are the same. A plain repeated
  // call would count as no change and hand on no mode.
  EXPECT_EQ(refresh_selected_field_prescription(), 1);
  const pb::FieldConfig& after = field("AAAA");
  EXPECT_EQ(after.prescription_name(), "Rx1");
  EXPECT_EQ(after.fendrix_rx_id(), "RX-1");
  EXPECT_EQ(after.prescription_attribute_size(), before.prescription_attribute_size());
  EXPECT_EQ(prescription_attribute_for_tank(after, 2, 1), "High");
  EXPECT_EQ(after.planter().seeding_vr_mode(), kRateModeAutomatic);
  // The refresh stamps the field although its seeding prescription reads the same afterwards.
  EXPECT_GT(after.last_modified_time(), 5);
  // The kDose prescription of another name is checked again and goes.
  EXPECT_TRUE(after.kdose_prescription_name().empty());
  // The first "modes" puts the seeding mode on again, the second reports the dropped kDose
  // prescription. Both come before the one save.
  EXPECT_EQ(take_calls(), std::vector<std::string>({"modes", "modes", "save"}));
  ASSERT_EQ(rx_links.mode_changes.size(), 2u);
  EXPECT_EQ(rx_links.mode_changes[0].seeding_mode, kRateModeAutomatic);
  EXPECT_EQ(rx_links.mode_changes[1].kdose_mode, kRateModeManual);

  // Without a prescription there is nothing to put on again.
  ASSERT_EQ(clear_field_prescription("AAAA", nullptr), 1);
  // Clearing is recorded as well, so its calls are discarded before the refresh is looked at.
  take_calls();
  // Having nothing to refresh counts as success, and unlike a repeated set it does not even save.
  EXPECT_EQ(refresh_selected_field_prescription(), 1);
  EXPECT_TRUE(take_calls().empty());
}

TEST_F(CffPrescriptionSettersTest, ASeedingChangeDropsKdoseAndInsecticidePrescriptionsThatNoLongerMatch) {
  // All rows start with "Rx1" for the three products. Changing seeding to "Rx2" leaves the other
  // two without a match and drops both, on a field that is not selected too, where only the
  // hand-over is left out.
  const struct {
    const char* field_uuid;
    const char* new_seeding;
    bool kdose_removed;
    bool insecticide_removed;
    std::vector<std::string> calls;
  } cases[] = {
      {"AAAA", "Rx2", true, true, {"modes", "modes", "save"}},
      {"AAAA", "", false, false, {"modes", "save"}},  // no seeding prescription binds nothing
      {"AAAA", "Rx1", false, false, {"save"}},        // unchanged
      {"BBBB", "Rx2", true, true, {"save"}},          // not the selected field
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field_uuid) + " " + c.new_seeding);
    pb::FieldConfig* target = mutable_field(c.field_uuid);
    target->set_prescription_name("Rx1");
    target->clear_prescription_attribute();
    // One attribute entry with one bare tank. The row that sets "Rx1" again passes no attributes
    // and expects only a save, so this stored form has to compare as equal to that call.
    target->mutable_prescription_attribute()->Add();
    target->mutable_prescription_attribute(0)->add_tank();
    target->set_kdose_prescription_name("Rx1");
    target->clear_kdose_prescription_attribute();
    target->add_kdose_prescription_attribute("K");
    target->set_insecticide_prescription_name("Rx1");
    target->clear_insecticide_prescription_attribute();
    target->add_insecticide_prescription_attribute("I");
    take_calls();
    rx_links.mode_changes.clear();

    // Starts as the opposite of the expected value, so the check fails if the setter leaves the
    // output untouched, also when the answer is false.
    bool kdose_removed = !c.kdose_removed;
    bool insecticide_removed = !c.insecticide_removed;
    EXPECT_EQ(set_field_prescription(c.field_uuid, c.new_seeding, "", {}, nullptr, nullptr, &kdose_removed,
                                     &insecticide_removed),
              1);
    EXPECT_EQ(kdose_removed, c.kdose_removed);
    EXPECT_EQ(insecticide_removed, c.insecticide_removed);
    EXPECT_EQ(field(c.field_uuid).kdose_prescription_name().empty(), c.kdose_removed);
    EXPECT_EQ(field(c.field_uuid).kdose_prescription_attribute_size(), c.kdose_removed ? 0 : 1);
    EXPECT_EQ(field(c.field_uuid).insecticide_prescription_name().empty(), c.insecticide_removed);
    EXPECT_EQ(take_calls(), c.calls);
    // Three calls mean two hand-overs. The first is for seeding; the second carries both drops
    // together, with kDose and insecticide set to manual and seeding left at -1.
    if (c.calls.size() == 3) {
      ASSERT_EQ(rx_links.mode_changes.size(), 2u);
      EXPECT_EQ(rx_links.mode_changes[1].seeding_mode, kRateModeUnchanged);
      EXPECT_EQ(rx_links.mode_changes[1].kdose_mode, kRateModeManual);
      EXPECT_EQ(rx_links.mode_changes[1].insecticide_mode, kRateModeManual);
    }
  }
}

TEST_F(CffPrescriptionSettersTest, ReplacingAServicePrescriptionOfTheSelectedFieldPostsItsEvent) {
  // The latitude has more digits than the event text keeps, so the rounding to 41.1234568 shows up
  // below.
  set_gps_monitor_last_position(GpsMonitorPosition{41.123456789, -93.5});
  // The event needs three things: the field is selected, the old name begins with "S/" and the new
  // one does not. Changing from "S/Seed" to "S/Other" stays within service prescriptions and posts
  // nothing.
  const struct {
    const char* uuid;
    const char* old_name;
    const char* new_name;
    bool event;
  } cases[] = {
      {"AAAA", "S/Seed", "Field", true}, {"AAAA", "S/Seed", "", true},      {"AAAA", "S/Seed", "S/Other", false},
      {"AAAA", "Field", "Other", false}, {"AAAA", "Field", "S/New", false}, {"BBBB", "S/Seed", "Field", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.uuid) + " " + c.old_name + " -> " + c.new_name);
    pb::FieldConfig* target = mutable_field(c.uuid);
    // The old name and id are written directly, so that preparing a row does not itself go through
    // the setter and post an event.
    target->set_prescription_name(c.old_name);
    target->set_fendrix_rx_id("OLD-ID");
    take_calls();
    rx_links.events.clear();
    const std::string new_id = "NEW-ID";
    EXPECT_EQ(set_field_prescription(c.uuid, c.new_name, "", {}, &new_id, nullptr, nullptr, nullptr), 1);
    if (c.event) {
      // The event comes after the mode change and before the save.
      EXPECT_EQ(take_calls(), std::vector<std::string>({"modes", "event", "save"}));
      ASSERT_EQ(rx_links.events.size(), 1u);
      EXPECT_EQ(rx_links.events[0].first, 103);
      // The text holds the id and name of the replaced prescription, so both must be read before
      // the new ones are stored. "S/Seed" is cut to "Seed", the part after the slash.
      EXPECT_EQ(rx_links.events[0].second, std::string("OLD-ID;Seed;") + c.uuid + ";41.1234568;-93.5");
    } else {
      EXPECT_TRUE(rx_links.events.empty());
    }
  }
}

TEST_F(CffPrescriptionSettersTest, OnlyAServicePrescriptionOfTheSelectedFieldIsClearedOnRequest) {
  // The two characters "S/" are enough, even with nothing after them, and the case counts:
  // "s/seed" stays.
  const struct {
    const char* selected_name;
    bool cleared;
  } cases[] = {{"S/Seed", true}, {"S/", true}, {"S", false}, {"Field", false}, {"s/seed", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected_name);
    mutable_field("AAAA")->set_prescription_name(c.selected_name);
    // BBBB has a service name in each row, which shows that the request reaches only the selected
    // field.
    mutable_field("BBBB")->set_prescription_name("S/Other");
    take_calls();
    rx_links.mode_changes.clear();
    clear_selected_field_s_prescription();
    EXPECT_EQ(field("AAAA").prescription_name(), c.cleared ? "" : c.selected_name);
    EXPECT_EQ(field("BBBB").prescription_name(), "S/Other");
    // A clearing makes the same calls as setting an empty name over a service prescription. When
    // the name does not qualify, nothing is saved.
    EXPECT_EQ(take_calls(),
              c.cleared ? std::vector<std::string>({"modes", "event", "save"}) : std::vector<std::string>());
    if (c.cleared) {
      ASSERT_EQ(rx_links.mode_changes.size(), 1u);
      EXPECT_EQ(rx_links.mode_changes[0].seeding_mode, kRateModeManual);
    }
  }
}

TEST_F(CffPrescriptionSettersTest, TheAttributesAreLoggedWhateverTheOutcome) {
  ScopedOption vtlml(opt::d_vtlml, 1);
  // Discards lines logged before this point, since the comparison below expects the exact list.
  take_log_lines();
  EXPECT_EQ(
      set_field_prescription("AAAA", "Rx1", "", {{9, {"Deep"}}, {0, {"Low"}}}, nullptr, nullptr, nullptr, nullptr), 1);
  // Refused for its 64 characters, yet the name is still logged as it was passed.
  EXPECT_EQ(set_field_prescription("AAAA", kRxSetterLongText, "", {}, nullptr, nullptr, nullptr, nullptr), 0);
  // Motor 0 takes the first entry, motor 9 the second; the refused call
  // logs the attributes still in force.
  const std::vector<std::string> expected_lines = {
      "set_field_prescription(Rx1)\n",
      "Prescription Attribute 1: tank=0 mask=0 0 0 0 0 0 0 0 0 1  attribute=Low\n",
      "Prescription Attribute 2: tank=0 mask=1 0 0 0 0 0 0 0 0 0  attribute=Deep\n",
      "set_field_prescription(" + kRxSetterLongText + ")\n",
      "Prescription Attribute 1: tank=0 mask=0 0 0 0 0 0 0 0 0 1  attribute=Low\n",
      "Prescription Attribute 2: tank=0 mask=1 0 0 0 0 0 0 0 0 0  attribute=Deep\n",
  };
  // Masks are printed with motor 9 on the left and motor 0 on the right, so "Low" ends in 1 and
  // "Deep" begins with 1. The empty single attribute gets no line of its own.
  EXPECT_EQ(take_log_lines(), expected_lines);
  EXPECT_EQ(set_field_prescription("ZZZZ", "Rx1", "", {}, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(take_log_lines().empty());  // no field, nothing to log
}

TEST_F(CffPrescriptionSettersTest, SidedressPrescription) {
  ScopedOption shapefile(opt::d_shapefile, 1);
  take_log_lines();
  // Unlike a seeding prescription, assigning a sidedress one hands on no mode, even for the
  // selected field. Only emptying the name does, and it hands on manual.
  const struct {
    const char* uuid;
    std::string name;
    std::string attribute;
    int32_t result;
    const char* message;
    std::vector<std::string> calls;
  } cases[] = {
      {"AAAA", "SD1", "Rate", 1, "", {"save"}},
      {"AAAA", "SD1", "Rate", 1, "", {"save"}},  // stored again, also when unchanged
      {"AAAA", "", "", 1, "", {"modes", "save"}},
      {"BBBB", "", "", 1, "", {"save"}},
      {"AAAA",
       kRxSetterLongText,
       "",
       0,
       "Error setting the prescription, check that the prescription name is less than 63 characters.",
       {}},
      {"AAAA",
       "SD2",
       kRxSetterLongText,
       0,
       "Error setting the prescription, check that the prescription attribute is less than 63 characters.",
       {}},
      {"ZZZZ", "SD2", "", 0, "Error locating the specified field.", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.uuid) + " '" + c.name + "'");
    rx_links.mode_changes.clear();
    // Refused rows are checked against AAAA because "ZZZZ" has no field to look up, so its stamp
    // is put back whichever field the row names.
    mutable_field("AAAA")->set_last_modified_time(5);
    std::string error;
    EXPECT_EQ(set_field_sidedress_prescription(c.uuid, c.name, c.attribute, &error), c.result);
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(take_calls(), c.calls);
    if (c.result == 1) {
      EXPECT_EQ(field(c.uuid).sidedress_prescription_name(), c.name);
      EXPECT_EQ(field(c.uuid).sidedress_prescription_attribute(), c.attribute);
      EXPECT_GT(field(c.uuid).last_modified_time(), 5);
      // The log is read only after a stored call. Rows that succeed therefore stand before the
      // refused ones, whose lines, if there are any, stay unread.
      EXPECT_EQ(take_log_lines(), std::vector<std::string>({"set_field_sidedress_prescription(" + c.name + ")\n"}));
    } else {
      EXPECT_EQ(field("AAAA").last_modified_time(), 5);
    }
    // Two calls mean that a mode was handed on before the save. It must set the sidedress mode and
    // leave seeding alone.
    if (c.calls.size() == 2) {
      ASSERT_EQ(rx_links.mode_changes.size(), 1u);
      EXPECT_EQ(rx_links.mode_changes[0].sidedress_mode, kRateModeManual);
      EXPECT_EQ(rx_links.mode_changes[0].seeding_mode, kRateModeUnchanged);
    }
  }
}

}  // namespace
