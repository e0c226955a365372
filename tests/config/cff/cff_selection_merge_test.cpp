// Selection, the default field, field add and merge, and the change record.
#include <gtest/gtest.h>

#include "config/cff/operations/cff_edit.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/operations/cff_merge.h"
#include "config/cff/operations/cff_selection.h"
#include "config/cff/cff_test_support.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

// Fixes the arguments shared by the selection tests. The 1000 comes back as last_modified_time of
// a field the call creates, and the prefix "Field" is joined with the number "0" to make the name
// Field0.
void ensure(CffStore& s, bool* changed = nullptr) {
  ensure_selected_field(s, 0, 1000, changed, "Default Client", "Default Farm", "Field");
}

TEST(CffSelection, EmptyStoreGetsDefaultClientFarmAndField0) {
  CffStore s;
  bool changed = false;
  ensure(s, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(paths(s), (std::vector<std::string>{"Default Client/Default Farm/Field0"}));
  const pb::FieldConfig* f = selected_field(s);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->selected());
  EXPECT_EQ(f->number(), "0");
  EXPECT_EQ(f->last_modified_time(), 1000);
  // 36 is the length of a UUID in text form: 32 hexadecimal digits and four hyphens.
  EXPECT_EQ(f->uuid().size(), 36u);
  // Cleared by hand so that the second call is judged on its own: with a valid selection in place
  // it must report no change.
  changed = false;
  ensure(s, &changed);
  EXPECT_FALSE(changed);
}

TEST(CffSelection, DefaultFieldRevivesDeletedField0) {
  CffStore s;
  // Name and number both equal what a default field would get, so the deleted entry stands exactly
  // where the new one would go.
  put(s, "Default Client", "Default Farm", "Field0", "U0", "0")->set_deleted(true);
  ensure(s);
  // paths() lists deleted fields too, so a count of 1 shows that no second Field0 was added beside
  // the old one. The kept uuid U0 confirms the reuse.
  EXPECT_EQ(paths(s).size(), 1u);
  EXPECT_EQ(selected_field(s)->uuid(), "U0");
  EXPECT_FALSE(selected_field(s)->deleted());
}

TEST(CffSelection, MovesOffDeletedEntriesToLiveFields) {
  CffStore s;
  put(s, "A", "F", "a", "U1")->set_selected(true);
  put(s, "B", "G", "b", "U2");
  // put() touches the tree alone, so a test must set the position itself. The indexes are client,
  // farm and field, in that order.
  s.selected = FieldIndex{0, 0, 0};
  // Client 0 is A, which holds the selected field. The field's own deleted flag is not set by the
  // test, so the search must also look at the client above it.
  delete_client(s, 0, 1);
  bool changed = false;
  ensure(s, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(selected_field(s)->uuid(), "U2");
  EXPECT_TRUE(selected_field(s)->selected());
}

TEST(CffSelection, PositionWithoutFlagGetsTheFlag) {
  CffStore s;
  put(s, "A", "F", "a", "U1");
  // The selection is kept twice, as this position and as a flag on the field. Here the two
  // disagree, and bringing them together counts as a change although the position stays put.
  s.selected = FieldIndex{0, 0, 0};
  bool changed = false;
  ensure(s, &changed);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(selected_field(s)->selected());
}

TEST(CffSelection, SelectCarriesConfiguredLiquidOnce) {
  CffStore s;
  pb::FieldConfig* a = put(s, "A", "F", "a", "U1");
  a->add_liquid_product()->set_blend_name("Blend");
  a->set_selected(true);
  pb::FieldConfig* b = put(s, "A", "F", "b", "U2");
  b->set_prescription_name("rx");
  s.selected = FieldIndex{0, 0, 0};
  bool changed = false;
  bool seed = false;
  // Preset to true, unlike seed, so that the false expected below proves the output is written and
  // not merely left alone.
  bool kdose = true;
  ASSERT_TRUE(select_field(s, "U2", &changed, &seed, &kdose, nullptr));
  EXPECT_TRUE(changed);
  EXPECT_TRUE(seed);
  EXPECT_FALSE(kdose);
  // Field b had no liquid product of its own, so it receives the one of field a, which was
  // selected before it.
  EXPECT_EQ(s.config.client(0).farm(0).field(1).liquid_product(0).blend_name(), "Blend");
  EXPECT_FALSE(s.config.client(0).farm(0).field(0).selected());
  changed = false;
  ASSERT_TRUE(select_field(s, "U2", &changed, nullptr, nullptr, nullptr));
  EXPECT_FALSE(changed);
  // Field a still has its own product, so going back must not append a copy: the size stays 1, not
  // 2.
  ASSERT_TRUE(select_field(s, "U1", &changed, nullptr, nullptr, nullptr));
  EXPECT_EQ(s.config.client(0).farm(0).field(0).liquid_product_size(), 1);
  EXPECT_FALSE(select_field(s, "nope", &changed, nullptr, nullptr, nullptr));
  deselect_field(s);
  // An index of -1 stands for no selection.
  EXPECT_EQ(s.selected.field, -1);
}

TEST(CffMerge, OlderOrEqualCopyChangesNothingAndReturnsStoredState) {
  CffStore s;
  pb::FieldConfig* stored = put(s, "A", "F", "a", "U1", "", 50);
  stored->set_tillage("disk");
  // The stored copy has time 50. An equal time (50) loses just as an older one (49) does, so a
  // sent copy must be strictly newer to be stored.
  for (int64_t time : {50, 49}) {
    SCOPED_TRACE(time);
    auto in = single("A", "F", "a", "U1", time);
    in.mutable_field()->set_tillage("strip");
    bool store_changed = false;
    // The call succeeds even though nothing is stored: it writes the stored state back into the
    // message, so "strip" turns into "disk" there.
    ASSERT_TRUE(merge_field(s, &in, 0, false, false, false, &store_changed, nullptr, kNameExact,
                            false, nullptr));
    EXPECT_FALSE(store_changed);
    EXPECT_EQ(in.field().tillage(), "disk");
    EXPECT_EQ(s.config.client(0).farm(0).field(0).tillage(), "disk");
  }
}

TEST(CffMerge, NewerCopyReplacesWholeListsOnlyWhenItHasThem) {
  CffStore s;
  pb::FieldConfig* stored = put(s, "A", "F", "a", "U1", "", 10);
  stored->add_crop()->mutable_ryzel()->set_name("Corn");
  stored->add_crop()->mutable_ryzel()->set_name("Soy");
  // Time 11 beats the stored 10, so the copy is accepted, yet its missing crop list is not taken
  // as an order to delete the two stored crops.
  auto empty = single("A", "F", "a", "U1", 11);
  ASSERT_TRUE(merge_field(s, &empty, 0, false, false, false, nullptr, nullptr, kNameExact, false, nullptr));
  EXPECT_EQ(s.config.client(0).farm(0).field(0).crop_size(), 2);
  auto one = single("A", "F", "a", "U1", 12);
  // A list with entries replaces the stored one as a whole: Corn and Soy give way to Wheat,
  // leaving 1 crop and not 3.
  one.mutable_field()->add_crop()->mutable_ryzel()->set_name("Wheat");
  ASSERT_TRUE(merge_field(s, &one, 0, false, false, false, nullptr, nullptr, kNameExact, false, nullptr));
  ASSERT_EQ(s.config.client(0).farm(0).field(0).crop_size(), 1);
  EXPECT_EQ(s.config.client(0).farm(0).field(0).crop(0).ryzel().name(), "Wheat");
  // An accepted merge leaves the uuid here, where collect_changes later picks it up.
  EXPECT_TRUE(s.changed_uuids.contains("U1"));
}

TEST(CffMerge, AddRevivesDeletedNamesakeOnlyInCaseInsensitiveMode) {
  for (uint8_t mode : {kNameCaseInsensitive, kNameExact}) {
    SCOPED_TRACE(static_cast<int>(mode));
    CffStore s;
    put(s, "A", "F", "north", "U1")->set_deleted(true);
    // The message has no uuid, so the name is all that can tie it to the stored field, and it
    // differs from "north" by case.
    auto in = single("A", "F", "North");
    ASSERT_TRUE(add_field(s, &in, 5, false, true, false, mode, false));
    if (mode == kNameCaseInsensitive) {
      // The revived field takes the sent spelling but keeps its old uuid.
      EXPECT_EQ(paths(s), (std::vector<std::string>{"A/F/North"}));
      EXPECT_EQ(s.config.client(0).farm(0).field(0).uuid(), "U1");
      EXPECT_FALSE(s.config.client(0).farm(0).field(0).deleted());
    } else {
      // In exact mode the names differ, so a new field joins the deleted one; paths() counts both.
      EXPECT_EQ(paths(s).size(), 2u);
    }
  }
}

TEST(CffMerge, AddRefusesConflicts) {
  CffStore s;
  put(s, "A", "F", "a", "U1");
  // A uuid already in the store is refused even under a free name; below, a live field of the same
  // name is refused even without a uuid.
  auto same_uuid = single("A", "F", "b", "U1");
  EXPECT_FALSE(add_field(s, &same_uuid, 5, false, true, false, kNameExact, false));
  auto same_name = single("A", "F", "a");
  EXPECT_FALSE(add_field(s, &same_name, 5, false, true, false, kNameExact, false));
  EXPECT_EQ(paths(s).size(), 1u);
}

TEST(CffMerge, NewerCopyNamingAnotherClientMovesThereWithTheSelection) {
  CffStore s;
  put(s, "A", "F", "a", "U1", "", 1)->set_selected(true);
  put(s, "A", "F", "b", "U2", "", 1);
  s.selected = FieldIndex{0, 0, 0};
  // The current field is b, while the selected one is a, so the move of a has to correct both
  // positions.
  s.current = FieldIndex{0, 0, 1};
  auto in = single("New", "Farm", "a", "U1", 2);
  // This farm sits inside the sent client message, apart from the message's own farm. It would
  // reach the store if the client were copied whole.
  in.mutable_client()->add_farm()->set_name("junk");
  bool current_updated = false;
  ASSERT_TRUE(merge_field(s, &in, 0, true, false, false, nullptr, &current_updated, kNameExact, false, nullptr));
  EXPECT_EQ(paths(s), (std::vector<std::string>{"A/F/b", "New/Farm/a"}));
  EXPECT_EQ(s.selected, (FieldIndex{1, 0, 0}));
  // Taking a out of A/F shifts b from index 1 to 0. The position must follow or it would point
  // past the end of the list.
  EXPECT_EQ(s.current, (FieldIndex{0, 0, 0}));
  // The index changed but still means field b, so this is not reported as an update of the current
  // field.
  EXPECT_FALSE(current_updated);
  EXPECT_TRUE(s.config.client(1).farm(0).field(0).selected());
  EXPECT_EQ(s.config.client(1).farm_size(), 1);  // only name and flag of the sent client are copied
}

TEST(CffMerge, TakingTheSelectionMovesIt) {
  CffStore s;
  put(s, "A", "F", "a", "U1", "", 1)->set_selected(true);
  put(s, "A", "F", "b", "U2", "", 1);
  s.selected = FieldIndex{0, 0, 0};
  // The time equals the stored one, so the selection can move without the copy being newer.
  auto in = single("A", "F", "b", "U2", 1);
  in.mutable_field()->set_selected(true);
  bool selection_changed = false;
  ASSERT_TRUE(merge_field(s, &in, 0, false, false, false, nullptr, nullptr, kNameExact, false, &selection_changed));
  EXPECT_FALSE(selection_changed);
  // Differs from the call above in the tenth argument alone, which decides whether the sent
  // selected flag may take the selection over.
  ASSERT_TRUE(merge_field(s, &in, 0, false, false, false, nullptr, nullptr, kNameExact, true, &selection_changed));
  EXPECT_TRUE(selection_changed);
  EXPECT_EQ(s.selected, (FieldIndex{0, 0, 1}));
  EXPECT_FALSE(s.config.client(0).farm(0).field(0).selected());
}

TEST(CffChanges, CollectsFieldsOrWholeStore) {
  CffStore s;
  put(s, "A", "F", "a", "U1");
  put(s, "B", "G", "b", "U2");
  pb::ClientFarmFieldConfig out;
  // put() bypasses the change record, so fresh fields are not reported.
  collect_changes(s, &out);
  EXPECT_EQ(out.client_size(), 0);

  mark_field_changed(s, field_at(s, 1, 0, 0), 77, true);
  // A uuid that no field bears is skipped while collecting, and it is still cleared from the
  // record.
  s.changed_uuids.insert("gone");
  collect_changes(s, &out);
  ASSERT_EQ(out.client_size(), 1);
  EXPECT_EQ(out.client(0).name(), "B");
  ASSERT_EQ(out.client(0).farm(0).field_size(), 1);
  EXPECT_EQ(out.client(0).farm(0).field(0).last_modified_time(), 77);
  EXPECT_TRUE(s.changed_uuids.empty());

  // A rename concerns more than one field's record, so it marks the whole store: B is sent too,
  // though it was not renamed.
  ASSERT_TRUE(rename_client(s, "A", "Z", 1));
  collect_changes(s, &out);
  // The same message is reused and held one client before. A count of 2 and not 3 shows that it is
  // emptied first.
  EXPECT_EQ(out.client_size(), 2);
  EXPECT_FALSE(s.all_changed);
}

TEST(CffChanges, GroupsChangedFieldsUnderTheirClientsAndFarmsInUuidOrder) {
  CffStore s;
  put(s, "A", "F", "a", "U3");
  put(s, "A", "G", "b", "U1");
  put(s, "B", "F", "c", "U2");
  put(s, "A", "F", "d", "U4")->set_deleted(true);
  // Shares U1 with field b. The first field in store order is the one collected, so this twin
  // stays out.
  put(s, "B", "F", "twin of b", "U1");
  put(s, "B", "F", "unchanged", "U5");
  s.config.mutable_client(0)->mutable_farm(1)->set_deleted(true);
  s.changed_uuids = {"U4", "U3", "U2", "U1", "gone"};
  pb::ClientFarmFieldConfig out;
  collect_changes(s, &out);
  std::vector<std::string> collected;
  for (const auto& c : out.client()) {
    for (const auto& f : c.farm()) {
      for (const auto& field : f.field()) {
        // A trailing "-" marks a deleted entry at its level, which shows that the flags of
        // clients, farms and fields travel along.
        collected.push_back(c.name() + (c.deleted() ? "-" : "") + "/" + f.name() + (f.deleted() ? "-" : "") + "/" +
                            field.name() + (field.deleted() ? "-" : ""));
      }
    }
  }
  // Taking the uuids in order, U1 opens A/G, U2 opens B/F, then U3 and U4 join A under a new farm
  // F. Clients and farms thus stand in the order they were first needed, each one once.
  EXPECT_EQ(collected, (std::vector<std::string>{"A/G-/b", "A/F/a", "A/F/d-", "B/F/c"}));
}

}  // namespace
