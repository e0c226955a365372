// Look-ups, positions, copies and the field iterator of the store.
#include "config/cff/store/cff_lookup.h"

#include <gtest/gtest.h>

#include "config/cff/cff_test_support.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

// Exercises reading and positioning in the store on small trees: comparing names, finding clients,
// farms and fields, moving the current position, and making copies and lists. A position is a
// triple of client, farm and field indexes, with -1 for a level that is not set. Deletion is a
// flag and the entry stays in the tree, so several calls are tried both with and without deleted
// entries.
TEST(CffNames, MatchModes) {
  // Mode 2 is neither of the named modes and matches nothing, even identical text. Two empty names
  // do match in exact mode.
  struct Case {
    const char* a;
    const char* b;
    uint8_t mode;
    bool match;
  } cases[] = {
      {"North 40", "North 40", kNameExact, true},   {"North 40", "north 40", kNameExact, false},
      {"North 40", "north 40", kNameCaseInsensitive, true}, {"North", "North 40", kNameCaseInsensitive, false},
      {"North", "North", 2, false},                 {"", "", kNameExact, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b + " mode " + std::to_string(c.mode));
    EXPECT_EQ(names_match(c.a, c.b, c.mode), c.match);
  }
}

TEST(CffLookup, NameUniquenessFollowsModeDeletionAndSkip) {
  CffStore s;
  put(s, "A", "F", "North 40", "U1");
  put(s, "A", "F", "Old", "U2")->set_deleted(true);
  const std::string a = "A";
  const std::string f = "F";
  EXPECT_TRUE(field_name_is_unique(s, &a, &f, "north 40", false, kNameExact, FieldIndex{}));
  EXPECT_FALSE(field_name_is_unique(s, &a, &f, "north 40", false, kNameCaseInsensitive, FieldIndex{}));
  EXPECT_TRUE(field_name_is_unique(s, &a, &f, "North 40", false, 2, FieldIndex{}));
  // The last argument is a position to skip, so a field does not clash with its own name. The
  // default position skips nothing.
  EXPECT_TRUE(field_name_is_unique(s, &a, &f, "North 40", false, kNameExact, FieldIndex{0, 0, 0}));
  EXPECT_TRUE(field_name_is_unique(s, &a, &f, "Old", false, kNameExact, FieldIndex{}));
  EXPECT_FALSE(field_name_is_unique(s, &a, &f, "Old", true, kNameExact, FieldIndex{}));
  // Null client and farm names widen the search to the whole tree, while a client name with a null
  // farm limits it to that client.
  EXPECT_FALSE(field_name_is_unique(s, nullptr, nullptr, "North 40", false, kNameExact, FieldIndex{}));
  const std::string other = "B";
  EXPECT_TRUE(field_name_is_unique(s, &other, nullptr, "North 40", false, kNameExact, FieldIndex{}));
}

TEST(CffLookup, FindFarmReportsClientOfMissingFarm) {
  CffStore s;
  put(s, "A", "F", "x");
  put(s, "B", "G", "y");
  int32_t c = -1;
  int32_t f = -1;
  EXPECT_FALSE(find_farm(s, "B", "Nope", &c, &f, false, kNameExact, -1));
  // The client index is reported even though the farm is missing, so a caller can tell a missing
  // farm from a missing client.
  EXPECT_EQ(c, 1);
  EXPECT_EQ(f, -1);
  EXPECT_TRUE(find_farm(s, "B", "g", &c, &f, false, kNameCaseInsensitive, -1));
  EXPECT_EQ(f, 0);
}

TEST(CffLookup, FindFieldByUuidNameAndNumber) {
  CffStore s;
  put(s, "A", "F", "One", "U1", "");
  put(s, "A", "F", "Two", "U2", "7");
  s.current = FieldIndex{0, 0, 1};
  FieldIndex at;
  bool is_current = false;
  // Empty name, empty number: the number match takes the first field with an empty number.
  auto key = single("A", "F", "");
  EXPECT_TRUE(find_field(s, key, false, true, &at, &is_current, false, kNameExact));
  EXPECT_EQ(at, (FieldIndex{0, 0, 0}));
  // Without the number match only the empty name counts, and neither "One" nor "Two" equals it.
  EXPECT_FALSE(find_field(s, key, false, false, &at, &is_current, false, kNameExact));
  key.mutable_field()->set_number("7");
  // The key's name is still empty, so number "7" alone leads to "Two" at {0, 0, 1}, which is the
  // current position.
  EXPECT_TRUE(find_field(s, key, false, true, &at, &is_current, false, kNameExact));
  EXPECT_TRUE(is_current);
  // Names of client and farm matter unless ignored.
  auto elsewhere = single("B", "F", "two");
  EXPECT_FALSE(find_field(s, elsewhere, false, false, &at, nullptr, false, kNameCaseInsensitive));
  EXPECT_TRUE(find_field(s, elsewhere, true, false, &at, nullptr, false, kNameCaseInsensitive));
  // A uuid decides alone.
  auto by_uuid = single("Z", "Z", "Z", "U1");
  EXPECT_TRUE(find_field(s, by_uuid, false, false, &at, nullptr, false, kNameExact));
  EXPECT_EQ(at, (FieldIndex{0, 0, 0}));
  // An empty uuid is no key and finds nothing, even with deleted fields included.
  EXPECT_FALSE(find_field_by_uuid(s, "", &at, nullptr, true));
}

TEST(CffLookup, DeletedLevelsHideFieldsUnlessIncluded) {
  CffStore s;
  put(s, "A", "F", "a", "U1");
  put(s, "A", "G", "b", "U2");
  put(s, "B", "H", "c", "U3");
  // Only the farm and the client are flagged here, not their fields. A field counts as live only
  // if its farm and client are live too, which leaves 1 of 3.
  s.config.mutable_client(0)->mutable_farm(1)->set_deleted(true);
  s.config.mutable_client(1)->set_deleted(true);
  EXPECT_EQ(field_count(s, true), 3);
  EXPECT_EQ(field_count(s, false), 1);
  EXPECT_EQ(field_by_uuid(s, "U2", nullptr), nullptr);
  EXPECT_TRUE(find_field_by_uuid(s, "U3", nullptr, nullptr, true));
  EXPECT_EQ(field_count_of_client(s, "B"), 0);
  EXPECT_EQ(field_count_of_farm(s, "A", "F"), 1);
  // This count takes in the deleted farm and the farm of the deleted client.
  EXPECT_EQ(farm_count(s), 3);
}

TEST(CffLookup, PositionsAndSelectedNames) {
  CffStore s;
  put(s, "A", "F", "a", "U1");
  put(s, "B", "G", "b", "U2");
  // The position stops at the farm, and without a field no selected client name is given.
  s.selected = FieldIndex{1, 0, -1};
  EXPECT_EQ(selected_client_name(s), "");
  s.selected = FieldIndex{1, 0, 0};
  EXPECT_EQ(selected_client_name(s), "B");
  EXPECT_EQ(selected_farm_name(s), "G");

  s.current = FieldIndex{0, 0, 0};
  const std::string missing = "nope";
  EXPECT_FALSE(set_current_field(s, &missing));
  // A failed look-up leaves the current position where it was.
  EXPECT_EQ(s.current, (FieldIndex{0, 0, 0}));
  EXPECT_TRUE(set_current_farm(s, "B", "G"));
  // Choosing a farm or client resets the levels below to -1, so no field index from the old farm
  // survives.
  EXPECT_EQ(s.current, (FieldIndex{1, 0, -1}));
  EXPECT_TRUE(set_current_client(s, "A"));
  EXPECT_EQ(s.current, (FieldIndex{0, -1, -1}));
  EXPECT_TRUE(current_from_selected(s));
  EXPECT_EQ(s.current, s.selected);
  EXPECT_EQ(field_at(s, 5, 0, 0), nullptr);
  EXPECT_EQ(field_at(s, 0, 0, -1), nullptr);
}

TEST(CffLookup, FillFromSelectedReportsChangesOnly) {
  CffStore s;
  pb::ClientFarmFieldSingleConfig out;
  bool changed = false;
  // Nothing is selected and the message is already empty, so no change is reported. Below, a
  // leftover client has to be cleared, and that counts as a change.
  fill_from_selected(s, &out, &changed);
  EXPECT_FALSE(changed);
  out.mutable_client()->set_name("left over");
  fill_from_selected(s, &out, &changed);
  EXPECT_TRUE(changed);
  EXPECT_FALSE(out.has_client());
}

TEST(CffLookup, OverlayKeepsStoredValuesAndWholeLists) {
  CffStore s;
  pb::FieldConfig* stored = put(s, "A", "F", "a", "U1");
  stored->set_tillage("no-till");
  stored->add_check_strip_status(pb::FieldConfig::CHECK_STRIP_COMPLETE);
  auto in = single("X", "Y", "z");
  in.mutable_field()->set_boundary_name("only here");
  in.mutable_field()->add_check_strip_status(pb::FieldConfig::CHECK_STRIP_PREPARING);
  in.mutable_field()->add_check_strip_status(pb::FieldConfig::CHECK_STRIP_PREPARING);
  // Stored values win over incoming ones, so "a" replaces "z", while a value the store lacks
  // stays. Lists are replaced and not joined: one stored status against two incoming ones gives 1,
  // not 3.
  overlay_from_index(s, 0, 0, 0, &in);
  EXPECT_EQ(in.client().name(), "A");
  EXPECT_EQ(in.field().name(), "a");
  EXPECT_EQ(in.field().tillage(), "no-till");
  EXPECT_EQ(in.field().boundary_name(), "only here");
  ASSERT_EQ(in.field().check_strip_status_size(), 1);
  // An index out of range removes that level from the message, so no stale input passes for stored
  // data.
  overlay_from_index(s, 0, 0, 9, &in);
  EXPECT_FALSE(in.has_field());
  overlay_from_index(s, 9, 0, 0, &in);
  EXPECT_FALSE(in.has_client());
}

TEST(CffLookup, ListsSkipDeletedAndDetails) {
  CffStore s;
  pb::FieldConfig* a = put(s, "A", "F", "a", "U1", "123456789");
  a->set_prescription_name("rx");
  put(s, "A", "F", "gone", "U2")->set_deleted(true);
  put(s, "B", "G", "b", "U3");
  s.config.mutable_client(1)->set_deleted(true);
  pb::ClientFarmFieldConfig out;
  list_overview(s, &out, false);
  ASSERT_EQ(out.client_size(), 1);
  ASSERT_EQ(out.client(0).farm(0).field_size(), 1);
  // The overview carries uuid and number but leaves the prescription out.
  EXPECT_FALSE(out.client(0).farm(0).field(0).has_prescription_name());
  EXPECT_EQ(out.client(0).farm(0).field(0).uuid(), "U1");
  EXPECT_EQ(out.client(0).farm(0).field(0).number(), "123456789");
  list_overview(s, &out, true);
  EXPECT_EQ(out.client_size(), 2);
  EXPECT_EQ(out.client(0).farm(0).field_size(), 2);
  // The same message is reused, and each list call replaces its content: the two clients from
  // before shrink to the live one.
  list_client_names(s, &out);
  ASSERT_EQ(out.client_size(), 1);
  const std::string client = "A";
  list_farm_names(s, &out, &client);
  ASSERT_EQ(out.client(0).farm_size(), 1);
  EXPECT_EQ(out.client(0).farm(0).name(), "F");
}

TEST(CffLookup, NextFieldWalksFiltersAndStops) {
  CffStore s;
  put(s, "A", "F", "a1");
  put(s, "A", "G", "a2");
  put(s, "B", "F", "b1");
  put(s, "B", "F", "b2")->set_deleted(true);
  // A null client or farm means no filter at that level, so farm "F" alone finds fields under both
  // A and B.
  struct Case {
    const char* client;
    const char* farm;
    bool deleted;
    std::vector<std::string> names;
  } cases[] = {
      {nullptr, nullptr, false, {"a1", "a2", "b1"}},
      {nullptr, nullptr, true, {"a1", "a2", "b1", "b2"}},
      {"B", nullptr, true, {"b1", "b2"}},
      {nullptr, "F", false, {"a1", "b1"}},
      {"C", nullptr, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.client ? c.client : "*") + "/" + (c.farm ? c.farm : "*"));
    const std::string client = c.client ? c.client : "";
    const std::string farm = c.farm ? c.farm : "";
    // The cursor keeps the walk's place between calls, so each walk needs a fresh one.
    FieldCursor cursor;
    std::vector<std::string> seen;
    while (const pb::FieldConfig* f =
               next_field(s, &cursor, c.client ? &client : nullptr, c.farm ? &farm : nullptr, c.deleted)) {
      seen.push_back(f->name());
    }
    EXPECT_EQ(seen, c.names);
    // A finished walk stays finished, even when the filters are then lifted.
    EXPECT_EQ(next_field(s, &cursor, nullptr, nullptr, true), nullptr);
  }
  // A cursor with indexes outside the tree ends the walk and must not be used to index into it.
  FieldCursor wild{7, -3, 2147483647};
  EXPECT_EQ(next_field(s, &wild, nullptr, nullptr, true), nullptr);
}

}  // namespace
