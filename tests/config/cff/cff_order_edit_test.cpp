// Canonical order, unique names and the edits that change the tree's shape.
#include <gtest/gtest.h>

#include "config/cff/operations/cff_edit.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/store/cff_order.h"
#include "config/cff/cff_test_support.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

// Checks the order of the tree, the names and number values derived for fields, and the edits that
// add, rename, delete, remove or move entries. Sorting and editing shift indexes, so the tests
// watch the store's selected and current positions along with the tree. They also watch how a
// change is recorded, either by the uuid of a field or by the flag for the whole store.
TEST(CffOrder, FieldsByNameThenNumberValueThenNumberText) {
  CffStore s;
  put(s, "b", "F", "Field2", "U1", "7");
  put(s, "b", "F", "Field10", "U2", "5");
  put(s, "b", "F", "Field2", "U3", "007");
  put(s, "B", "F", "x", "U4");
  put(s, "a", "F", "x", "U5");
  sort(s, nullptr);
  // Names compare character by character, not by numeric value: "Field10" comes before "Field2",
  // and capital "B" before "a".
  EXPECT_EQ(paths(s), (std::vector<std::string>{"B/F/x", "a/F/x", "b/F/Field10", "b/F/Field2", "b/F/Field2"}));
  // "007" and "7" both have the value 7, so the text breaks the tie and "007" comes first.
  EXPECT_EQ(s.config.client(2).farm(0).field(1).number(), "007");
  EXPECT_EQ(s.config.client(2).farm(0).field(2).number(), "7");
}

TEST(CffOrder, SelectionAndCurrentAfterSort) {
  CffStore s;
  put(s, "A", "F", "z", "U1")->set_selected(true);
  put(s, "A", "F", "m", "U2");
  put(s, "A", "F", "a", "U3")->set_selected(true);
  s.current = FieldIndex{0, 0, 1};
  sort(s, nullptr);
  // Two fields carry the selected flag. After sorting, "a" comes first and keeps it, while "z"
  // loses it and is recorded as changed.
  EXPECT_EQ(s.selected, (FieldIndex{0, 0, 0}));
  EXPECT_TRUE(s.config.client(0).farm(0).field(0).selected());
  EXPECT_FALSE(s.config.client(0).farm(0).field(2).selected());
  EXPECT_TRUE(s.changed_uuids.contains("U1"));
  EXPECT_EQ(s.current, (FieldIndex{0, 0, 1}));  // followed "m"

  CffStore none;
  put(none, "A", "F", "b", "U1");
  put(none, "A", "F", "a", "U2");
  sort(none, nullptr);
  // With no flag set, the position falls back to the first field, but the field itself is not
  // flagged.
  EXPECT_EQ(none.selected, (FieldIndex{0, 0, 0}));
  EXPECT_FALSE(none.config.client(0).farm(0).field(0).selected());
}

TEST(CffOrder, UniqueNameAndNumberValue) {
  struct Case {
    const char* name;
    // Characters other than ASCII letters and digits are dropped at both ends and become one
    // underscore each inside: the space and the bracket before "east" give two.
    const char* unique;
  } cases[] = {{"  North 40 (east) ", "North_40__east"}, {"", ""}, {"!!", ""}, {"A-B", "A_B"}, {"\xc3\xa9t\xc3\xa9", "t"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pb::FieldConfig f;
    f.set_name(c.name);
    update_unique_name(&f);
    EXPECT_EQ(f.unique_name(), c.unique);
  }
  EXPECT_EQ(number_value("007"), 7);
  // Parsing skips leading blanks and stops at the first character that is no digit. Text without a
  // number gives 0, and a value too large is held at INT64_MAX.
  EXPECT_EQ(number_value("abc"), 0);
  EXPECT_EQ(number_value(" -12x"), -12);
  EXPECT_EQ(number_value("99999999999999999999999"), INT64_MAX);
}

TEST(CffEdit, AddClientRevivesInCaseInsensitiveMode) {
  CffStore s;
  add_client(s, "Acme", true, false, kNameExact);
  // The flag is reset before each call, so a later check sees only what that call did.
  s.all_changed = false;
  add_client(s, "ACME", false, true, kNameCaseInsensitive);
  // The existing entry is reused and takes the new spelling, so no second client appears.
  ASSERT_EQ(s.config.client_size(), 1);
  EXPECT_EQ(s.config.client(0).name(), "ACME");
  EXPECT_FALSE(s.config.client(0).deleted());
  EXPECT_TRUE(s.all_changed);
  s.all_changed = false;
  add_client(s, "acme", false, true, kNameCaseInsensitive);  // live: nothing
  EXPECT_FALSE(s.all_changed);
  add_client(s, "acme", false, true, kNameExact);  // another client in exact mode
  EXPECT_EQ(s.config.client_size(), 2);
}

TEST(CffEdit, RenameClientAbsorbsDeletedNamesake) {
  CffStore s;
  put(s, "A", "north", "F", "U1");
  put(s, "b", "North", "G", "U2");
  put(s, "b", "South", "H", "U3");
  s.config.mutable_client(1)->set_deleted(true);
  ASSERT_TRUE(rename_client(s, "A", "B", 100));
  // The deleted "b" gives its farms to the renamed client. "North" matches "north" without regard
  // to case, so F and G end up in one farm under the renamed client's spelling, and "South" comes
  // over whole.
  EXPECT_EQ(paths(s), (std::vector<std::string>{"B/South/H", "B/north/F", "B/north/G"}));
  EXPECT_TRUE(s.all_changed);
  EXPECT_EQ(s.config.client(0).farm(1).field(0).last_modified_time(), 100);

  // Same name in the target farm: refused, nothing changed.
  CffStore clash;
  put(clash, "A", "north", "F", "U1");
  put(clash, "b", "North", "f", "U2");
  clash.config.mutable_client(1)->set_deleted(true);
  // F and f clash two levels below the client, so comparing the whole serialised tree would reveal
  // a merge that stopped halfway.
  const std::string before = clash.config.SerializeAsString();
  EXPECT_FALSE(rename_client(clash, "A", "B", 100));
  EXPECT_EQ(clash.config.SerializeAsString(), before);

  // A live namesake refuses; the client itself is no namesake.
  CffStore live;
  put(live, "Acme", "F", "x");
  put(live, "Beta", "F", "y");
  EXPECT_FALSE(rename_client(live, "Acme", "beta", 1));
  EXPECT_TRUE(rename_client(live, "Acme", "ACME", 1));
  EXPECT_EQ(live.config.client(0).name(), "ACME");
  EXPECT_FALSE(rename_client(live, "Nobody", "X", 1));
  EXPECT_FALSE(rename_client(live, "ACME", "", 1));
}

TEST(CffEdit, RenameFarmTakesFieldsOfDeletedNamesake) {
  CffStore s;
  put(s, "A", "Old", "x", "U1");
  put(s, "A", "new", "y", "U2");
  s.config.mutable_client(0)->mutable_farm(1)->set_deleted(true);
  ASSERT_TRUE(rename_farm(s, "A", "Old", "New", 5));
  EXPECT_EQ(paths(s), (std::vector<std::string>{"A/New/x", "A/New/y"}));
  put(s, "A", "Other", "z", "U3");
  // The namesake is live this time and matches without regard to case, so the rename is refused.
  EXPECT_FALSE(rename_farm(s, "A", "Other", "NEW", 5));
}

TEST(CffEdit, SoftDeletionClearsCurrentFromItsLevel) {
  CffStore s;
  put(s, "A", "F", "a", "U1")->set_selected(true);
  put(s, "A", "G", "b", "U2");
  s.selected = FieldIndex{0, 0, 0};
  s.current = FieldIndex{0, 0, 0};
  delete_farm(s, 0, 0, 42);
  // The current position falls back to the client, while the selected position keeps its indexes
  // although the field loses its flag. Nothing moves in the tree, so the other indexes stay valid.
  EXPECT_EQ(s.current, (FieldIndex{0, -1, -1}));
  EXPECT_EQ(s.selected, (FieldIndex{0, 0, 0}));
  const pb::FieldConfig& a = s.config.client(0).farm(0).field(0);
  EXPECT_TRUE(a.deleted());
  EXPECT_FALSE(a.selected());
  EXPECT_EQ(a.last_modified_time(), 42);
  EXPECT_TRUE(s.changed_uuids.contains("U1"));
  EXPECT_FALSE(s.all_changed);
  delete_client(s, 0, 43);
  EXPECT_EQ(s.current, FieldIndex{});
  // Deleting a client also flags the fields below it, here in the farm that was still live.
  EXPECT_TRUE(s.config.client(0).farm(1).field(0).deleted());
  delete_field(s, 9, 9, 9, 1);  // invalid: nothing
}

TEST(CffEdit, RemovalMovesPositions) {
  // A position inside the removed entry is cut off from that level down, one behind it moves down
  // by one, and others stay. For example, removing farm 0 turns {0, 1, 0} into {0, 0, 0}.
  struct Case {
    const char* what;
    FieldIndex removed;
    FieldIndex before;
    FieldIndex after;
  } cases[] = {
      {"client at", {0, -1, -1}, {0, 1, 1}, {-1, -1, -1}},
      {"client behind", {0, -1, -1}, {1, 0, 0}, {0, 0, 0}},
      {"farm at", {1, 0, -1}, {1, 0, 0}, {1, -1, -1}},
      {"farm behind", {0, 0, -1}, {0, 1, 0}, {0, 0, 0}},
      {"farm other client", {0, 0, -1}, {1, 0, 0}, {1, 0, 0}},
      {"field at", {0, 1, 0}, {0, 1, 0}, {0, 1, -1}},
      {"field behind", {0, 1, 0}, {0, 1, 1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CffStore s;
    put(s, "A", "F", "a");
    put(s, "A", "G", "b");
    put(s, "A", "G", "c");
    put(s, "B", "H", "d");
    s.selected = c.before;
    s.current = c.before;
    // The first level holding -1 tells which kind of removal the case means.
    if (c.removed.farm < 0) {
      remove_client(s, c.removed.client);
    } else if (c.removed.field < 0) {
      remove_farm(s, c.removed.client, c.removed.farm);
    } else {
      remove_field(s, c.removed.client, c.removed.farm, c.removed.field);
    }
    EXPECT_EQ(s.selected, c.after);
    EXPECT_EQ(s.current, c.after);
    EXPECT_TRUE(s.all_changed);
  }
}

TEST(CffEdit, RemoveEmptyClientOnlyWithoutLiveFields) {
  CffStore s;
  put(s, "A", "F", "a")->set_deleted(true);
  put(s, "B", "G", "b");
  // B still has a live field and stays. A holds only a deleted one, so the client goes with
  // everything in it.
  remove_empty_client(s, "B", "G");
  EXPECT_EQ(s.config.client_size(), 2);
  remove_empty_client(s, "A", "F");
  ASSERT_EQ(s.config.client_size(), 1);
  EXPECT_EQ(s.config.client(0).name(), "B");
}

TEST(CffEdit, MoveFieldKeepsPositionsOnTheField) {
  CffStore s;
  put(s, "A", "F", "a", "U1");
  put(s, "A", "F", "b", "U2");
  put(s, "A", "G", "c", "U3");
  s.current = FieldIndex{0, 0, 0};
  s.selected = FieldIndex{0, 0, 1};
  // The selection is held both as a position and as a flag on the field, so both are set.
  s.config.mutable_client(0)->mutable_farm(0)->mutable_field(1)->set_selected(true);
  ASSERT_TRUE(move_field(s, 0, 0, 0, 0, 1));
  EXPECT_EQ(paths(s), (std::vector<std::string>{"A/F/b", "A/G/a", "A/G/c"}));
  // "a" sorts before "c" in its new farm, so the current position follows it to {0, 1, 0}. In the
  // old farm "b" moves up from 1 to 0, and the selected position goes with it.
  EXPECT_EQ(s.current, (FieldIndex{0, 1, 0}));
  EXPECT_EQ(s.selected, (FieldIndex{0, 0, 0}));
  EXPECT_TRUE(s.changed_uuids.contains("U1"));
  // Within its own farm the field stays reachable.
  ASSERT_TRUE(move_field(s, 0, 1, 0, 0, 1));
  EXPECT_EQ(field_at(s, s.current.client, s.current.farm, s.current.field)->uuid(), "U1");
  // A source farm or target client that does not exist makes the move fail.
  EXPECT_FALSE(move_field(s, 0, 5, 0, 0, 1));
  EXPECT_FALSE(move_field(s, 0, 0, 0, 3, 0));
}

}  // namespace
